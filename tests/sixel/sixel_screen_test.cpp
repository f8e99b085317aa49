// The graphics screen drawn on a sixel terminal: the whole picture first, then
// only the band of rows that looks different, from the top of a terminal row.
#include "hosts/terminal/sixel_screen.hpp"

#include <gtest/gtest.h>

#include "sixel_decoder.hpp"
#include "support/run_fixture.hpp"

namespace kx::test {
namespace {

// 80x24 cells of 10x20: scale 2, the picture from row 2, column 9.
const SixelLayout layout = fit_sixel({10, 20}, 80, 24);

// The cursor move and the image that follows it; the image must show `rows`.
::testing::AssertionResult drew(const std::string& out, const Machine& pc, int first, int count) {
  const std::string move = "\x1b[" + std::to_string(layout.terminal_row(first)) + ";" +
                           std::to_string(layout.column) + "H";
  if (out.compare(0, move.size(), move) != 0) {
    return ::testing::AssertionFailure()
           << "does not start with the move to row " << layout.terminal_row(first);
  }
  return shows_rows(std::string_view(out).substr(move.size()), pc, {first, count, layout.scale});
}

TEST(SixelScreen, WholePictureThenOnlyTheRowsThatLookDifferent) {
  ASSERT_EQ(layout.scale, 2);
  FirstPage run;
  Machine& pc = *run.pc;
  SixelScreen screen(layout);
  std::string out;
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, 0, 200)) << "the first draw";

  out.clear();
  screen.draw(pc, out);
  EXPECT_EQ(out, "") << "nothing changed";

  // A colour that no pixel has.
  pc.set_palette_entry(200, 4144959);
  screen.draw(pc, out);
  EXPECT_EQ(out, "") << "a colour that nothing shows";

  // A pixel in row 101: rows from 100 (the top of terminal row 12 at 20 px, scale 2) to 101.
  pc.plot_pixel(7, 101, 4);
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, 100, 2)) << "one pixel";

  // The fade's colour: every row that holds a label, a box or the page number.
  out.clear();
  pc.set_palette_entry(255, 65793 * 30);
  screen.draw(pc, out);
  int first = 200, last = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (pc.frame_buffer()[y * 320 + x] == 255) first = std::min(first, y), last = y;
    }
  }
  ASSERT_LT(first, last);
  EXPECT_TRUE(drew(out, pc, layout.band_start(first), last + 1 - layout.band_start(first)))
      << "entry 255, rows " << first << " to " << last;

  // After the terminal's screen was cleared, the whole picture again.
  out.clear();
  screen.forget();
  screen.draw(pc, out);
  EXPECT_TRUE(drew(out, pc, 0, 200)) << "after forget";
}

}  // namespace
}  // namespace kx::test
