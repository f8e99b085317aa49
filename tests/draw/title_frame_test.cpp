#include "draw/title_frame.hpp"

#include <gtest/gtest.h>

#include "form/glyph_table.hpp"
#include "support/bare_machine.hpp"
#include "support/screen_text.hpp"

namespace kx::test {
namespace {

constexpr std::uint8_t sentinel = 77;

class Frame : public ::testing::Test {
 protected:
  Frame() {
    m.pc.set_graphics_mode();
    m.pc.fill_rectangle(0, 0, 319, 199, sentinel);
    draw_title(m.pc, form_font);
  }
  // Whether every pixel of the rectangle still holds the sentinel.
  bool untouched(int x0, int x1, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (m.pc.frame_buffer()[y * 320 + x] != sentinel) return false;
      }
    }
    return true;
  }
  BareMachine m;
};

TEST_F(Frame, WritesOnlyItsCellsOnRows11And25) {
  EXPECT_TRUE(untouched(0, 319, 0, 79));
  EXPECT_TRUE(untouched(0, 319, 87, 191));
  EXPECT_TRUE(untouched(0, 319, 199, 199));
  EXPECT_TRUE(untouched(24, 47, 80, 86));      // columns 5-8: the page number's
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
  for (const auto& c : cases) {
    const int n = static_cast<int>(std::string_view(c.text).size());
    EXPECT_EQ(text_at(m.pc, c.row, c.column, n), c.text);
    EXPECT_EQ(colours_at(m.pc, c.row, c.column, n), c.colours) << c.text;
  }
}

}  // namespace
}  // namespace kx::test
