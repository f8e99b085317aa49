#pragma once
// Where the sixel picture of the graphics screen goes in the terminal: the
// largest whole scale at which 320x200 fits the text area with a row to spare
// below it (a picture that reaches the last row scrolls the screen), centred
// in whole cells, since a sixel image starts at the top left of a cell.

namespace kx {

struct CellSize {
  int width = 0, height = 0;  // in the terminal's pixels
};

struct SixelLayout {
  int scale = 0;  // 0: the picture does not fit
  CellSize cell;
  int column = 1, row = 1;  // the cell of the picture's top left, 1-based

  // The nearest source row at or above `source_row` whose top is the top of a terminal row:
  // where an image of the rows from `source_row` on must start.
  int band_start(int source_row) const;
  // The terminal row (1-based) on which the band starting at that source row begins.
  int terminal_row(int band_start) const { return row + band_start * scale / cell.height; }
};

// The layout in a terminal of `columns` by `rows` cells of `cell`.
SixelLayout fit_sixel(CellSize cell, int columns, int rows);

}  // namespace kx
