/*
 * Turns text into pixels: each character is looked up in the font, plotted at its cell, and the
 * cell moves on, wrapping to the next row.
 */
#include "draw/text_renderer.hpp"

namespace kx {

void draw_text(Machine& pc, const Font& font, int row, int column, std::string_view text,
               int colour) {
  for (char ch : text) {
    // Cells count from 1 and pixels from 0: row 11, column 6 starts at x 30, y 80.
    const int x0 = cell_width * column - cell_width, y0 = cell_height * row - cell_height;
    const int n = font.glyph_number(static_cast<std::uint8_t>(ch));
    if (n == 0) return;
    const GlyphRows& rows = font.glyph(n);
    for (int r = 0; r < glyph_rows; ++r) {
      for (int k = 0, mask = 16; k < 5; ++k, mask >>= 1) {
        pc.plot_pixel(x0 + k, y0 + r, (rows[r] & mask) ? colour : 0);
      }
    }
    if (++column > wrap_column) {
      column = 1;
      ++row;
    }
  }
}

}  // namespace kx
