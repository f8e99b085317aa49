/*
 * Draws the title frame once per test on a screen full of a sentinel colour, then checks it from
 * both sides: which pixel areas still hold the sentinel, and which texts and colours stand in the
 * cells that were written.
 */
#include "draw/title_frame.hpp"

#include <gtest/gtest.h>

#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"
#include "support/screen_text.hpp"

namespace kx::test {
namespace {

class Frame : public ::testing::Test {
 protected:
  Frame() { draw_title(m.pc, form_font); }
  bool untouched(int x0, int x1, int y0, int y1) const { return m.untouched(x0, x1, y0, y1); }
  SentinelScreen m;
};

TEST_F(Frame, WritesOnlyItsCellsOnRows11And25) {
  EXPECT_TRUE(untouched(0, 319, 0, 79));
  // From below the glyphs of row 11, which end at y = 86, to just above row 25, which starts at y
  // = 192.
  EXPECT_TRUE(untouched(0, 319, 87, 191));
  EXPECT_TRUE(untouched(0, 319, 199, 199));
  EXPECT_TRUE(untouched(24, 47, 80, 86));      // columns 5-8: the page number's
  // The "4" in column 12 covers x = 66 to 70.
  EXPECT_TRUE(untouched(71, 319, 80, 86));     // behind "of 4"
  EXPECT_TRUE(untouched(126, 167, 192, 198));  // columns 22-28
  EXPECT_TRUE(untouched(311, 319, 192, 198));  // behind the "s" of "Saves" in column 52
}

TEST_F(Frame, ShowsItsTextsInTheirColours) {
  struct {
    int row, column;
    const char* text;
    std::set<int> colours;
  } const cases[] = {
      {25, 1, "Coding by V", {10}}, {25, 12, "i", {2}},
      {25, 13, "x R", {10}},        {25, 16, "a", {2}},
      {25, 17, "n/J", {10}},        {25, 20, "o", {2}},
      {25, 21, "g", {10}},          {25, 29, "<ESC> Exits, <F10> Saves", {14}},
      {11, 1, "Page", {15}},        {11, 9, "of 4", {15}},
  };
  // Row 25 is split wherever its colour changes, so each piece expects exactly one colour.
  for (const auto& c : cases) {
    const int n = static_cast<int>(std::string_view(c.text).size());
    EXPECT_EQ(text_at(m.pc, c.row, c.column, n), c.text);
    EXPECT_EQ(colours_at(m.pc, c.row, c.column, n), c.colours) << c.text;
  }
}

}  // namespace
}  // namespace kx::test
