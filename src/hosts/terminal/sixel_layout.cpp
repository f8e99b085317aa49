/*
 * Fits the 320 by 200 screen onto a terminal at a whole-number scale, centred by cells; the band
 * methods then use that scale and a nonzero cell size to move a source position back to a cell
 * edge.
 */
#include "hosts/terminal/sixel_layout.hpp"

#include <algorithm>

#include "os/terminal_bounds.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {
// The nearest source position at or before `source` that is `scale` times a whole number
// of cells of `cell` pixels from the picture's edge.
int aligned(int source, int scale, int cell) {
  while (source > 0 && (source * scale) % cell != 0) --source;
  // Source 0 ends the search at the latest; at scale 2 with 16-pixel cells, 13 goes back to 8.
  return source;
}
}  // namespace

int SixelLayout::band_start(int source_row) const {
  return aligned(source_row, scale, cell.height);
}

int SixelLayout::band_left(int source_column) const {
  return aligned(source_column, scale, cell.width);
}

std::optional<CellSize> real_cell(long long width, long long height) {
  const CellSize c{os::within_display(width, os::most_cell_pixels),
                   os::within_display(height, os::most_cell_pixels)};
  if (c.width == 0 || c.height == 0) return std::nullopt;
  return c;
}

SixelLayout fit_sixel(CellSize cell, int columns, int rows) {
  SixelLayout l;
  l.cell = cell;
  if (!real_cell(cell.width, cell.height) || os::within_display(columns, os::most_cells) == 0 ||
      os::within_display(rows, os::most_cells) <= 1) {
    return l;
  }
  const int width = columns * cell.width, height = (rows - 1) * cell.height;
  l.scale =
      std::min({width / Machine::screen_width, height / Machine::screen_height, most_sixel_scale});
  // With room for less than 320 by 200 pixels, column and row keep their defaults.
  if (l.scale == 0) return l;
  const int spare_columns = (width - Machine::screen_width * l.scale) / cell.width;
  // Rounded up, so that a partly covered row counts: 200 pixels in 17-pixel cells take 12 rows.
  const int picture_rows = (Machine::screen_height * l.scale + cell.height - 1) / cell.height;
  l.column = 1 + spare_columns / 2;
  l.row = 1 + (rows - 1 - picture_rows) / 2;
  return l;
}

}  // namespace kx
