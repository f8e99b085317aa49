#pragma once
// Where the sixel picture of the graphics screen goes in the terminal: the
// largest whole scale at which 320x200 fits the text area with a row to spare
// below it (a picture that reaches the last row scrolls the screen), centred
// in whole cells, since a sixel image starts at the top left of a cell. The
// scale stops at 12 (3840x2400, a 4K display's width), so that an image and the
// work of sending it never grow with whatever size a terminal claims.

#include <optional>

namespace kx {

struct CellSize {
  int width = 0, height = 0;  // in the terminal's pixels
};

inline constexpr int most_sixel_scale = 12;

// A cell of this size where a real display could have it (os/terminal_bounds.hpp).
std::optional<CellSize> real_cell(long long width, long long height);

struct SixelLayout {
  int scale = 0;  // 0: the picture does not fit
  CellSize cell;
  int column = 1, row = 1;  // the cell of the picture's top left, 1-based

  // The nearest source row at or above `source_row` whose top is the top of a terminal row:
  // where an image of the rows from `source_row` on must start.
  int band_start(int source_row) const;
  // The nearest source column at or left of `source_column` that starts a terminal column.
  int band_left(int source_column) const;
  // The terminal row and column (1-based) where a band starting there begins.
  int terminal_row(int band_start) const { return row + band_start * scale / cell.height; }
  int terminal_column(int band_left) const { return column + band_left * scale / cell.width; }
};

// The layout in a terminal of `columns` by `rows` cells of `cell`.
SixelLayout fit_sixel(CellSize cell, int columns, int rows);

}  // namespace kx
