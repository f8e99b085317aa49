/*
 * Fills a whole cell grid either with the PC's text screen or with the notice about size. Both
 * first fill every cell, so nothing of the previous contents stays in the margins, then write
 * centred text and cut off what the grid has no room for.
 */
#include "hosts/terminal/text_screen_cells.hpp"

#include <string>

#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

// Centres by length: 14 characters in 80 columns start at column 33. Only the glyph changes, so
// the colours of the earlier fill stay.
void put_line(CellGrid& grid, int row, std::string_view text) {
  if (row < 0 || row >= grid.height()) return;
  const int left = std::max(0, (grid.width() - static_cast<int>(text.size())) / 2);
  for (std::size_t i = 0; i < text.size() && left + static_cast<int>(i) < grid.width(); ++i) {
    grid.at(row, left + static_cast<int>(i)).glyph = static_cast<char32_t>(text[i]);
  }
}

}  // namespace

void text_screen_to_cells(const TextScreen& text, ColourMode mode, CellGrid& grid) {
  // The text colours are the first sixteen of the standard VGA palette.
  const auto& vga = vga_default_palette();
  const TerminalColour black = terminal_colour(mode, to_rgb8(vga[0]));
  grid.fill({U' ', black, black});
  const int lines = std::min(grid.height(), TextScreen::lines);
  // A grid of 30 rows puts 25 lines at rows 2 to 26; a shorter grid starts at row 0 and loses the
  // last lines.
  const int top = std::max(0, (grid.height() - TextScreen::lines) / 2);
  const int left = std::max(0, (grid.width() - text.columns()) / 2);
  for (int line = 1; line <= lines; ++line) {
    for (int column = 1; column <= text.columns() && left + column - 1 < grid.width(); ++column) {
      const TextCell& c = text.cell(line, column);
      // Lines and columns count from 1 in the text screen, from 0 in the grid. A character without
      // a Unicode value becomes a space.
      grid.at(top + line - 1, left + column - 1) = {
          cp437_to_unicode(c.character) == 0 ? U' ' : cp437_to_unicode(c.character),
          terminal_colour(mode, to_rgb8(vga[c.foreground & 15])),
          terminal_colour(mode, to_rgb8(vga[c.background & 7]))};
    }
  }
}

void size_notice_to_cells(TerminalSize size, ColourMode mode, CellGrid& grid) {
  const auto& vga = vga_default_palette();
  grid.fill({U' ', terminal_colour(mode, to_rgb8(vga[7])), terminal_colour(mode, to_rgb8(vga[0]))});
  // With 20 rows the notice takes rows 9, 10 and 12.
  const int middle = grid.height() / 2;
  put_line(grid, middle - 1,
           "The screen needs a terminal of " + std::to_string(smallest_terminal.columns) + "x" +
               std::to_string(smallest_terminal.rows) + ".");
  put_line(grid, middle,
           "This one is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
               ": make it larger.");
  put_line(grid, middle + 2, "Escape leaves.");
}

}  // namespace kx
