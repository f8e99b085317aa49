// Where the picture goes: its scale and cell in terminals of several sizes and
// fonts, and the rows where a band of it can start.
#include "hosts/terminal/sixel_layout.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace kx::test {
namespace {

TEST(SixelLayout, LargestScaleThatFitsAboveTheLastRowCentredInCells) {
  struct Case {
    CellSize cell;
    int columns, rows;
    int scale, column, row;
  };
  constexpr Case cases[] = {
      {{6, 13}, 80, 24, 1, 14, 4},   // 480x312: one row spare keeps 299 for the 200 rows
      {{10, 20}, 80, 24, 2, 9, 2},   // 800x480: 640x400 in 20 of the 23 rows
      {{6, 13}, 160, 50, 3, 1, 2},   // 960x650: 960x600 takes 47 rows of 49
      {{9, 18}, 132, 43, 3, 13, 5},  // 1188x774: 960x600 in 34 rows of 42
      {{6, 13}, 53, 24, 0, 1, 1},    // 318 px wide: does not fit
      {{6, 13}, 80, 16, 0, 1, 1},    // 15 rows of 13 px: 195 < 200
      {{0, 0}, 80, 24, 0, 1, 1},     // no cell size known
  };
  for (const Case& c : cases) {
    const SixelLayout l = fit_sixel(c.cell, c.columns, c.rows);
    EXPECT_EQ(l.scale, c.scale) << c.columns << "x" << c.rows;
    if (c.scale == 0) continue;
    EXPECT_EQ(l.column, c.column) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.row, c.row) << c.columns << "x" << c.rows;
  }
}

// Whatever sizes come (a terminal's answers, its driver's), no arithmetic
// overflows (the sanitizer build checks), the scale stops at its most, and the
// picture lies inside the terminal with the last row spare.
TEST(SixelLayout, ExtremeSizesGiveABoundedPictureInsideTheTerminal) {
  constexpr int pixels[] = {INT_MIN, -1, 0, 1, 6, 13, 255, 256, 257, 32767, 999999, INT_MAX};
  constexpr int cells[] = {INT_MIN, -1, 0, 1, 2, 24, 80, 4096, 4097, 10000, 65535, INT_MAX};
  for (const int w : pixels) {
    for (const int h : pixels) {
      for (const int columns : cells) {
        for (const int rows : cells) {
          const SixelLayout l = fit_sixel({w, h}, columns, rows);
          ASSERT_GE(l.scale, 0);
          ASSERT_LE(l.scale, most_sixel_scale);
          if (l.scale == 0) continue;
          const long long width = 320LL * l.scale, height = 200LL * l.scale;
          ASSERT_LE(width, 3840);
          ASSERT_GE(l.column, 1);
          ASSERT_GE(l.row, 1);
          ASSERT_LE((l.column - 1LL) * w + width, 1LL * columns * w) << w << "x" << h;
          ASSERT_LE((l.row - 1LL) * h + height, (rows - 1LL) * h) << w << "x" << h;
          ASSERT_EQ(l.band_start(199), l.band_start(l.band_start(199)));
          ASSERT_LT(l.terminal_row(l.band_start(199)), rows);
        }
      }
    }
  }
}

// A band starts at the nearest source row at or above the changed one whose top
// falls on the top of a terminal row, and at the nearest column at or left of the
// changed one that starts a terminal column.
TEST(SixelLayout, BandsStartOnTheTopLeftOfATerminalCell) {
  for (const CellSize cell :
       {CellSize{6, 13}, CellSize{10, 20}, CellSize{8, 16}, CellSize{7, 17}}) {
    for (int scale = 1; scale <= 4; ++scale) {
      SixelLayout l;
      l.scale = scale, l.cell = cell, l.row = 3;
      for (int y = 0; y < 200; ++y) {
        const int start = l.band_start(y);
        ASSERT_LE(start, y);
        ASSERT_EQ(start * scale % cell.height, 0) << y;
        for (int r = start + 1; r <= y; ++r) ASSERT_NE(r * scale % cell.height, 0) << y;
        ASSERT_EQ(l.terminal_row(start), 3 + start * scale / cell.height);
      }
      for (int x = 0; x < 320; ++x) {
        const int left = l.band_left(x);
        ASSERT_LE(left, x);
        ASSERT_EQ(left * scale % cell.width, 0) << x;
        for (int c = left + 1; c <= x; ++c) ASSERT_NE(c * scale % cell.width, 0) << x;
      }
    }
  }
}

}  // namespace
}  // namespace kx::test
