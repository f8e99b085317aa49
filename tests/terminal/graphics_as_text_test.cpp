#include "hosts/terminal/graphics_as_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "support/run_fixture.hpp"
#include "support/screen_text.hpp"

namespace kx::test {
namespace {

// The characters of a terminal row, from a column on.
std::u32string row_text(const CellGrid& g, int row, int column, int count) {
  std::u32string s;
  for (int c = column; c < column + count; ++c) s.push_back(g.at(row, c).glyph);
  return s;
}

TEST(GraphicsAsText, EachTextRowIsOneTerminalRowCellForCell) {
  for (const TerminalSize size : {TerminalSize{80, 24}, TerminalSize{132, 43}}) {
    SCOPED_TRACE(size.columns);
    const GraphicsLayout l = layout_graphics(size, form_screen_layout);
    CellGrid g(size.columns, size.rows);
    // Page 1 with an answer typed and the cursor behind it, as the last frame shows it.
    std::vector<std::u32string> expected, shown;
    ProgramRun run({.keys_redirected = false});
    run.on_present = [&](const Machine& pc) {
      // Each graphics frame replaces both lists, so after the run they hold the last one. Frames
      // in text mode leave them alone.
      if (pc.display_mode() != DisplayMode::graphics) return;
      graphics_to_cells(pc, form_text_reader(), ColourMode::truecolor, l, g);
      expected = form_rows_as_text(pc, l.with_spare_row);
      shown.clear();
      for (std::size_t i = 0; i < expected.size(); ++i) {
        shown.push_back(
            row_text(g, l.text_top + static_cast<int>(i), l.text_left, glyph_cell::columns));
      }
      EXPECT_LE(l.text_top + static_cast<int>(expected.size()), size.rows);
    };
    run.run_keys(keys::script({{keys::fade}, keys::type("Owl")}));
    EXPECT_EQ(l.with_spare_row, size.rows >= glyph_cell::rows);
    EXPECT_LE(l.text_left + glyph_cell::columns, size.columns);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(shown[i] == expected[i]);
    }
    // "Owl" takes the offsets 15 to 17 from the left edge, which puts the cursor's block at 18.
    // The row is one further down when the spare row is shown.
    const TerminalCell& o = g.at(l.text_top + (l.with_spare_row ? 2 : 1), l.text_left + 15);
    EXPECT_EQ(o.glyph, U'O');
    EXPECT_EQ(o.foreground, 0x5555FFu);  // the answers' light blue
    EXPECT_EQ(g.at(l.text_top + (l.with_spare_row ? 2 : 1), l.text_left + 18).glyph, U'\u2588');
    // The picture keeps the 4:3 screen's shape (a pixel 1.2 times as tall as
    // wide), a cell being twice as tall as wide.
    EXPECT_NEAR(l.picture_columns / (2.0 * l.picture_rows),
                Machine::screen_width / (1.2 * form_screen_layout.picture_rows), 0.4);
    EXPECT_LE(l.picture_top + l.picture_rows, l.text_top);
  }
}

TEST(GraphicsAsText, TheFadeShowsInGreyStepsAndHiddenTextAsBlanks) {
  FirstPage run;
  const GraphicsLayout l = layout_graphics({80, 24}, form_screen_layout);
  CellGrid g(80, 24);
  // This is a reference into the grid, so each conversion below changes what it shows.
  const TerminalCell& label = g.at(l.text_top + 1, l.text_left);  // "Your Handle:"
  std::set<TerminalColour> greys;
  for (int k = 0; k <= 63; ++k) {
    // 65793 is 0x010101, so k goes into all three colour components: k = 63 gives 0x3F3F3F, full
    // white in 6-bit components.
    run.pc->set_palette_entry(form_screen_layout.fading_entry, 65793L * k);
    graphics_to_cells(*run.pc, form_text_reader(), ColourMode::truecolor, l, g);
    if (k == 0) {
      EXPECT_EQ(label.glyph, U' ') << "black text on black shows as a blank";
    } else if (label.glyph != U' ') {
      EXPECT_EQ(label.glyph, U'Y');
      greys.insert(label.foreground);
    }
  }
  EXPECT_EQ(label.foreground, 0xFFFFFFu);
  // One step is missing from the set because black text shows as a blank and adds no grey.
  EXPECT_EQ(greys.size(), static_cast<std::size_t>(fade_steps - 1));
}

// The rows of a grid as text, blanks at their ends left out, blank rows too:
// what a screen reader reads, line by line.
std::vector<std::string> spoken_lines(const CellGrid& g) {
  std::vector<std::string> lines;
  for (int r = 0; r < g.height(); ++r) {
    std::string line;
    for (int c = 0; c < g.width(); ++c) append_utf8(line, g.at(r, c).glyph);
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
  }
  return lines;
}

// With colours and without: the picture's words are there either way.
TEST(GraphicsAsPlainText, PageOneIsWordsAloneLineByLine) {
  const std::vector<std::string> expected{
      "Kestrix",
      "APPLICATION GENERATOR",
      "Kestrix is the official network of Dravenhold",
      "Page  1 of 4                               Your Info",
      "Your Handle:  [Owl.                                ]",
      "Your Real Name:  [                                 ]",
      "Your Voice Phone #  [              ]",
      "Your Age:  [   ]",
      "Coding by Vix Ran/Jog       <ESC> Exits, <F10> Saves",
  };
  for (const ColourMode mode : {ColourMode::truecolor, ColourMode::none}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const GraphicsLayout l = layout_graphics({80, 24}, form_screen_layout, TextStyle::plain);
    CellGrid g(80, 24);
    ProgramRun run({.keys_redirected = false});
    run.on_present = [&](const Machine& pc) {
      if (pc.display_mode() == DisplayMode::graphics) {
        graphics_to_cells(pc, form_text_reader(), mode, l, g);
      }
    };
    run.run_keys(keys::script({{keys::fade}, keys::type("Owl.")}));
    EXPECT_EQ(spoken_lines(g), expected);
    // Nothing is left as blocks, not even the cursor, which the terminal's own
    // cursor marks; the typed dot is an answer's, kept.
    for (int r = 0; r < g.height(); ++r) {
      for (int c = 0; c < g.width(); ++c) {
        const char32_t ch = g.at(r, c).glyph;
        EXPECT_FALSE(ch >= U'\u2580' && ch <= U'\u259F') << r << "," << c;
      }
    }
    ASSERT_TRUE(g.cursor);
    EXPECT_EQ(g.at(g.cursor->row, g.cursor->column - 1).glyph, U'.');
  }
}

TEST(GraphicsAsPlainText, APageShowsAtOnceWithNoFadeSteps) {
  FirstPage run;
  const GraphicsLayout l = layout_graphics({80, 24}, form_screen_layout, TextStyle::plain);
  CellGrid g(80, 24);
  std::set<std::vector<std::string>> shown;
  for (int k = 0; k <= 63; ++k) {
    run.pc->set_palette_entry(form_screen_layout.fading_entry, 65793L * k);
    graphics_to_cells(*run.pc, form_text_reader(), ColourMode::truecolor, l, g);
    if (k == 0) {
      // While the page is black, only the picture's words and the frame.
      EXPECT_EQ(spoken_lines(g), (std::vector<std::string>{
                                     "Kestrix",
                                     "APPLICATION GENERATOR",
                                     "Kestrix is the official network of Dravenhold",
                                     "Page    of 4",
                                     "Coding by Vix Ran/Jog       <ESC> Exits, <F10> Saves",
                                 }));
      continue;
    }
    EXPECT_EQ(g.at(l.text_top + 1, l.text_left).foreground, 0xFFFFFFu) << k;
    shown.insert(spoken_lines(g));
  }
  EXPECT_EQ(shown.size(), 1u);
}

// Back on a page, its answers show with its labels, in the same frame: not a
// fade later, which a screen reader would read as a second, changed page.
TEST(GraphicsAsPlainText, APagesAnswersShowWithItsLabels) {
  const GraphicsLayout l = layout_graphics({80, 24}, form_screen_layout, TextStyle::plain);
  CellGrid g(80, 24);
  ProgramRun run({.keys_redirected = false});
  bool typed = false;
  std::vector<std::string> without_answer;
  run.on_present = [&](const Machine& pc) {
    if (pc.display_mode() != DisplayMode::graphics) return;
    graphics_to_cells(pc, form_text_reader(), ColourMode::truecolor, l, g);
    for (const std::string& line : spoken_lines(g)) {
      if (!line.starts_with("Your Handle:")) continue;
      const bool answer = line.find("[Owl") != std::string::npos;
      typed = typed || answer;
      if (typed && !answer) without_answer.push_back(line);
    }
  };
  run.run_steps({keys::type("Owl"), {keys::page_down}, {keys::page_up}, {keys::escape}});
  EXPECT_TRUE(typed);
  EXPECT_EQ(without_answer, std::vector<std::string>{});
}

// Without colours an answer would look like its label: answers are underlined,
// in both styles, and nothing else is.
TEST(GraphicsAsText, WithoutColoursTheAnswersAreUnderlined) {
  for (const TextStyle style : {TextStyle::blocks, TextStyle::plain}) {
    const GraphicsLayout l = layout_graphics({80, 24}, form_screen_layout, style);
    CellGrid g(80, 24);
    ProgramRun run({.keys_redirected = false});
    run.on_present = [&](const Machine& pc) {
      if (pc.display_mode() == DisplayMode::graphics) {
        graphics_to_cells(pc, form_text_reader(), ColourMode::none, l, g);
      }
    };
    run.run_keys(keys::script({{keys::fade}, keys::type("Owl  Ow")}));
    std::string underlined;
    for (int r = 0; r < g.height(); ++r) {
      for (int c = 0; c < g.width(); ++c) {
        if (g.at(r, c).underline) append_utf8(underlined, g.at(r, c).glyph);
      }
    }
    // The spaces inside the answer too, so that it reads as one.
    EXPECT_EQ(underlined, "Owl  Ow") << static_cast<int>(style);
  }
}

}  // namespace
}  // namespace kx::test
