/*
 * Turns the machine's display into palette indices, in one of two ways chosen by the display mode.
 * Graphics pixels and palette are copied as they are; text is drawn cell by cell from font
 * bitmaps. Both ways set every field of the image, so one that held the other mode can be passed
 * in again.
 */
#include "screen/screen_image.hpp"

#include <algorithm>

#include "platform/cp437_font.hpp"

namespace kx {

namespace {

void capture_graphics(const Machine& pc, ScreenImage& image) {
  image.width = Machine::screen_width;
  image.height = Machine::screen_height;
  image.pixels.assign(pc.frame_buffer().begin(), pc.frame_buffer().end());
  image.palette = pc.palette();
  image.colours = 256;
}

void capture_text(const TextScreen& text, ScreenImage& image) {
  const int columns = text.columns();
  image.width = columns * text_cell_width;
  image.height = TextScreen::lines * text_cell_height;
  // Old pixels need no clearing, since the cells below cover the whole image.
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // The text colours are the first sixteen of the standard VGA palette.
  image.palette = {};
  std::copy_n(vga_default_palette().begin(), 16, image.palette.begin());
  image.colours = 16;
  for (int line = 1; line <= TextScreen::lines; ++line) {
    for (int column = 1; column <= columns; ++column) {
      const TextCell& cell = text.cell(line, column);
      const Glyph8x16& glyph = cp437_font[cell.character];
      // Blinking (foreground 16-31) shows steadily: nothing on this screen blinks.
      const auto fg = static_cast<std::uint8_t>(cell.foreground & 15);
      const auto bg = static_cast<std::uint8_t>(cell.background & 7);
      const int x0 = (column - 1) * text_cell_width;
      const int y0 = (line - 1) * text_cell_height;
      for (int r = 0; r < text_cell_height; ++r) {
        std::uint8_t* row =
            image.pixels.data() + static_cast<std::size_t>(y0 + r) * image.width + x0;
        // Bit 7 of a glyph row is its leftmost pixel: 0x81 lights pixels 0 and 7.
        for (int k = 0; k < text_cell_width; ++k) row[k] = (glyph[r] & (0x80 >> k)) ? fg : bg;
      }
    }
  }
}

}  // namespace

void capture_screen(const Machine& pc, ScreenImage& image) {
  if (pc.display_mode() == DisplayMode::graphics) {
    capture_graphics(pc, image);
  } else {
    capture_text(pc.text_screen(), image);
  }
}

}  // namespace kx
