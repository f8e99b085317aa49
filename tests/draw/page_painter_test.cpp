/*
 * Paints form pages onto a bare machine and reads the screen back as text, colours and single
 * pixels. Most tests go through the fixture's paint, which sets page and answers in a FormState
 * and hands its view to paint_page; one builds the view by hand to show that the painter depends
 * on nothing else. Together they pin down the order of the painting (clear, notice, page, erasing
 * of the notice) and the areas it must leave alone. Rows and columns count from 1, with cells of 6
 * by 8 pixels.
 */
#include "draw/page_painter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "draw/title_frame.hpp"
#include "form/form_state.hpp"
#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"
#include "support/screen_text.hpp"

namespace kx::test {
namespace {

// The screen and the form state live as long as one test, so repeated calls of paint draw over
// what the earlier ones left.
class Painter : public ::testing::Test {
 protected:
  Painter() { m.pc.set_graphics_mode(); }
  // Pages and slots count from 1 and the arrays from 0: slot 4 of page 1 goes to answers[0][3].
  // Slots not named keep the answer an earlier call gave them.
  void paint(int page, const std::map<int, std::string>& answers = {},
             const Font& font = form_font) {
    state.current_page = page;
    for (const auto& [slot, text] : answers) state.answers[page - 1][slot - 1] = text;
    paint_page(m.pc, font, state.page_view());
  }
  BareMachine m;
  FormState state;
};

// The expected colours leave out the background: a stretch of blanks expects the empty set, and an
// answer next to its box expects both 9 and 255.
struct CellCase {
  const char* what;
  int page;
  std::map<int, std::string> answers;  // slot -> answer
  int row, column;
  std::string text;
  std::set<int> colours;
};

TEST_F(Painter, SlotsLandInTheirCells) {
  const CellCase cases[] = {
      {"page number", 2, {}, 11, 6, " 2", {255}},
      {"\"Your Age:\" label and gap", 1, {}, 19, 1, "Your Age:  ", {255}},
      {"\"Your Age:\" empty box", 1, {}, 19, 12, "[...]", {255}},
      {"\"Your Age:\" nothing behind the box", 1, {}, 19, 17, "    ", {}},
      {"two-digit age", 1, {{4, "31"}}, 19, 13, "31", {9}},
      {"two-digit age: box", 1, {{4, "31"}}, 19, 15, ".]", {255}},
      {"\"Your Handle:\" box opens", 1, {}, 13, 15, "[.", {255}},
      {"\"Your Handle:\" box closes in column 52", 1, {}, 13, 51, ".]", {255}},
      {"\"Nodes:\" box ends in column 13", 2, {}, 17, 7, "  [...]", {255}},
      {"\"Months Up:\" on the same row", 2, {}, 17, 20, "Months Up:  [....]", {255}},
      {"blanks of an answer stay blank", 2, {{5, " a b"}}, 19, 15, " a b.", {9, 255}},
      {"\"You Have  :\" keeps its inner blanks", 3, {}, 14, 1, "You Have  :  [", {255}},
      {"mailer box", 3, {}, 18, 29, "  [....]", {255}},
      {"\"If yes...\" box under it", 3, {}, 20, 26, "?    [....]", {255}},
      {"comment slots of nine blanks", 4, {}, 20, 1, "           [.", {255}},
      {"apostrophe in an answer", 4, {{5, "it's"}}, 19, 13, "it's", {9}},
      {"empty slots draw nothing", 1, {}, 1, 1, "", {}},
      {"notice erased", 2, {}, 24, 46, "       ", {}},
      {"\"Posts per Day:\" on row 23", 2, {}, 23, 1, "Posts per Day:  [.....]", {255}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the state starts afresh. The screen still holds the page of the case before, so each
    // case also shows that nothing of that page shines through.
    state = FormState{};
    paint(c.page, c.answers);
    const int n = static_cast<int>(c.text.size());
    EXPECT_EQ(text_at(m.pc, c.row, c.column, n), c.text);
    EXPECT_EQ(colours_at(m.pc, c.row, c.column, n), c.colours);
  }
}

TEST_F(Painter, TitleFieldIsErasedByItsTenBlanks) {
  const char* const titles[] = {"           Your Info", "            BBS Info",
                                "            Net Info", "          Other Info"};
  // The order puts short titles after long ones. Titles end in column 52, so "Other Info" fills
  // columns 43 to 52 and "BBS Info" only 45 to 52; the ten blanks before it, columns 35 to 44,
  // wipe the "Ot" left over from page 4.
  for (int page : {4, 2, 1, 3, 4, 1}) {
    paint(page);
    EXPECT_EQ(text_at(m.pc, 11, 33, 20), titles[page - 1]) << page;
    EXPECT_EQ(colours_at(m.pc, 11, 33, 20), std::set<int>{255});
  }
}

TEST_F(Painter, TheFormAreaIsClearedFirst) {
  // Colour 7 fills everything from text row 11 down, so a pixel that still has it was not touched
  // by the painting.
  m.pc.fill_rectangle(0, 80, 319, 199, 7);
  paint(1);
  const auto& fb = m.pc.frame_buffer();
  // Text row 12 covers pixel rows 88 to 95, so the clearing starts in the middle of it, at 92.
  EXPECT_EQ(fb[91 * 320], 7);  // row 12's upper half is not the form's
  EXPECT_EQ(fb[92 * 320], 0);  // from here on the form area
  // Pixel row 190 is the last glyph line of text row 24: 8 * 23 + 6.
  EXPECT_EQ(fb[190 * 320 + 319], 0);
  EXPECT_EQ(fb[191 * 320], 7);
  EXPECT_EQ(fb[80 * 320], 7);  // row 11 outside the page number and title fields
}

// A font without the blank: every text stops at its first blank, so the
// notice's erasing draws nothing and shows what painting left at that place.
TEST_F(Painter, TheNoticeIsDrawnAfterTheClearAndErasedLast) {
  std::string chars(font_chars);
  chars[0] = '\x01';
  const Font no_blank(chars, GlyphTable);
  paint(2, {}, no_blank);
  // Row 24 lies inside the cleared area, so a notice drawn before the clear would be gone here.
  EXPECT_EQ(text_at(m.pc, 24, 46, 7), "Wait...");
  EXPECT_EQ(colours_at(m.pc, 24, 46, 7), std::set<int>{4});
  // With the full font the seven blanks are drawn, and the same page ends without its notice.
  paint(2);
  EXPECT_EQ(text_at(m.pc, 24, 46, 7), "       ");
}

TEST_F(Painter, PageChangesLeaveTheFrameAlone) {
  draw_title(m.pc, form_font);
  const Machine::FrameBuffer framed = m.pc.frame_buffer();
  // Pixels of columns x0-x1, rows y0-y1, as the frame left them.
  auto unchanged = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (m.pc.frame_buffer()[y * 320 + x] != framed[y * 320 + x]) return false;
      }
    }
    return true;
  };
  for (int page : {1, 2, 3, 4, 2}) {
    SCOPED_TRACE(page);
    paint(page, {{1, "answer"}});
    // The page number starts in column 6, at x = 6 * 5 = 30.
    EXPECT_TRUE(unchanged(0, 29, 80, 87));    // "Page" and the cell after it
    // The title field starts in column 33, at x = 6 * 32 = 192, so 191 is the last pixel that must
    // stay.
    EXPECT_TRUE(unchanged(48, 191, 80, 87));  // "of 4" up to the title field
    EXPECT_TRUE(unchanged(0, 319, 191, 199));
  }
}

// The painter draws the slots and colours it is handed, whatever table they come from.
TEST_F(Painter, DrawsTheSlotsAndColoursItIsHanded) {
  const SlotView slots[] = {
      {.label = "Ab:", .row = 14, .column = 3, .answer_column = 10, .width = 4},
      {.label = "", .row = 16, .column = 1, .answer_column = 5, .width = 9},
  };
  // Matched to the slots by position: "xy" goes to the first, "z" to the second.
  const std::string answers[] = {"xy", "z"};
  paint_page(m.pc, form_font,
             {.number = 7,
              .title = "Own",
              .slots = slots,
              .answers = answers,
              .colours = {.text = 3, .answer = 5, .notice = 6}});
  EXPECT_EQ(text_at(m.pc, 11, 6, 2), " 7");
  EXPECT_EQ(colours_at(m.pc, 11, 6, 2), std::set<int>{3});
  EXPECT_EQ(text_at(m.pc, 11, 40, 13), "          Own");
  // The box stands around the answer's cells: with answer column 10 and width 4, the brackets are
  // in columns 9 and 14, and two dots fill up what "xy" leaves free.
  EXPECT_EQ(text_at(m.pc, 14, 3, 12), "Ab:   [xy..]");
  EXPECT_EQ(colours_at(m.pc, 14, 3, 3), std::set<int>{3});
  EXPECT_EQ(colours_at(m.pc, 14, 10, 2), std::set<int>{5});
  EXPECT_EQ(colours_at(m.pc, 14, 12, 3), std::set<int>{3});
  // No label, no box: the answer alone.
  EXPECT_EQ(text_at(m.pc, 16, 1, 8), "    z   ");
  EXPECT_EQ(colours_at(m.pc, 16, 5, 1), std::set<int>{5});
}

// The sign cell makes the page number two cells wide: page 2 shows as a blank in column 6 and the
// digit in column 7.
TEST(NumberText, HasASignCellThenTheDigits) {
  EXPECT_EQ(number_text(1), " 1");
  EXPECT_EQ(number_text(4), " 4");
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(-3), "-3");
}

}  // namespace
}  // namespace kx::test
