// The graphics screen drawn on a sixel terminal: the whole picture first, then
// only the box of pixels that looks different, from the top left of a terminal cell.
#include "hosts/terminal/sixel_screen.hpp"

#include <gtest/gtest.h>

#include "sixel_decoder.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

// 80x24 cells of 10x20: scale 2, the picture from row 2, column 9.
const SixelLayout layout = fit_sixel({10, 20}, 80, 24);

// The cursor move and the image that follows it; the image must show `area`.
::testing::AssertionResult drew(const std::string& out, const Machine& pc, SixelArea area) {
  area.scale = layout.scale;
  const std::string move = "\x1b[" + std::to_string(layout.terminal_row(area.first)) + ";" +
                           std::to_string(layout.terminal_column(area.left)) + "H";
  if (out.compare(0, move.size(), move) != 0) {
    return ::testing::AssertionFailure()
           << "does not start with the move to row " << layout.terminal_row(area.first)
           << ", column " << layout.terminal_column(area.left);
  }
  return shows_area(std::string_view(out).substr(move.size()), pc, area);
}

TEST(SixelScreen, WholePictureThenOnlyTheBoxThatLooksDifferent) {
  ASSERT_EQ(layout.scale, 2);
  FirstPage run;
  Machine& pc = *run.pc;
  SixelScreen screen(layout);
  std::string out;
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, {0, 200})) << "the first draw";

  out.clear();
  screen.draw(pc, out);
  EXPECT_EQ(out, "") << "nothing changed";

  // A colour that no pixel has.
  pc.set_palette_entry(200, 4144959);
  screen.draw(pc, out);
  EXPECT_EQ(out, "") << "a colour that nothing shows";

  // A pixel at (7, 101): the box from the top left of its cell (10x20 at scale 2: source
  // column 5, row 100) to the pixel.
  pc.plot_pixel(7, 101, 4);
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, {100, 2, 0, 5, 3})) << "one pixel";

  // The fade's colour: every row that holds a label, a box or the page number.
  out.clear();
  pc.set_palette_entry(255, 65793 * 30);
  screen.draw(pc, out);
  int first = 200, last = -1, left = 320, right = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (pc.frame_buffer()[y * 320 + x] != 255) continue;
      first = std::min(first, y), last = y;
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  ASSERT_LT(first, last);
  const int top = layout.band_start(first), from = layout.band_left(left);
  EXPECT_TRUE(drew(out, pc, {top, last + 1 - top, 0, from, right + 1 - from}))
      << "entry 255, rows " << first << " to " << last << ", columns " << left << " to " << right;

  // After the terminal's screen was cleared, the whole picture again.
  out.clear();
  screen.forget();
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, {0, 200})) << "after forget";
}

}  // namespace
}  // namespace kx::test
