#pragma once
// The PC's text screen (the closing instructions, a failure report) as
// terminal cells in its sixteen colours, and the notice shown in place of the
// screen when the terminal is too small for it.

#include <string_view>

#include "hosts/terminal/cell_grid.hpp"
#include "hosts/terminal/graphics_renderer.hpp"
#include "platform/text_screen.hpp"

namespace kx {

// The smallest terminal that shows the whole screen.
inline constexpr TerminalSize smallest_terminal{80, 24};

// Fills `grid` with the text screen, centred; a terminal of 24 rows leaves out
// line 25, which lies outside the text window.
void text_screen_to_cells(const TextScreen& text, ColourMode mode, CellGrid& grid);

// Fills `grid` with a notice that names the size needed and the size there is,
// in the text screen's light grey on black.
void size_notice_to_cells(TerminalSize size, ColourMode mode, CellGrid& grid);

}  // namespace kx
