#pragma once
// draw_text: text on the graphics screen in the 5x7 font, at a text cell (rows
// and columns 1-based, cells 6x8 pixels), one plot_pixel per glyph pixel.

#include <string_view>

#include "draw/font.hpp"
#include "platform/machine.hpp"

namespace kx {

inline constexpr int cell_width = 6, cell_height = 8;
inline constexpr int wrap_column = 52;  // text goes on at column 1 of the next row after it

// Paints each character's whole 5x7 box, clear bits in colour 0. A character
// that the font does not cover ends the call.
void draw_text(Machine& pc, const Font& font, int row, int column, std::string_view text,
               int colour);

}  // namespace kx
