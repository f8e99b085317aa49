/*
 * Draws into the machine's 320x200 frame of one-byte palette indices and keeps its 256 colours.
 * Each visible change calls touch(), which raises the generation count that hosts compare to
 * decide whether to redraw. Palette changes are presented at once, while pixel changes wait for
 * the next present. The console functions at the end write text into the same frame, for output
 * made while graphics are showing.
 */
#include <algorithm>
#include <cmath>

#include "platform/cp437_font.hpp"
#include "platform/machine.hpp"

namespace kx {

void Machine::set_graphics_mode() {
  // Checked before any state changes, so the failure report still appears in the mode that was in
  // force.
  if (auto fault = host_.display_fault()) fatal_error(error::illegal_function_call, *fault);
  mode_ = DisplayMode::graphics;
  pixels_.fill(0);
  palette_ = vga_default_palette();
  graphics_cursor_row_ = 0;
  graphics_cursor_column_ = 0;
  touch();
}

void Machine::load_palette(int first, int count, const std::uint8_t* rgb) {
  for (int i = 0; i < count && first + i < 256; ++i) {
    palette_[first + i] = Rgb{static_cast<std::uint8_t>(rgb[3 * i] & 63),
                              static_cast<std::uint8_t>(rgb[3 * i + 1] & 63),
                              static_cast<std::uint8_t>(rgb[3 * i + 2] & 63)};
  }
  touch();
  host_.present(*this);
}

void Machine::set_palette_entry(int index, long colour) {
  if (colour == -1) return;
  if (index < 0 || index > 255 || colour < 0) fatal_error(error::illegal_function_call);
  // Example: 4128831 is 63 + 65536 * 63, giving red 63, green 0, blue 63. Blue has no modulo, so
  // an oversized value fails the range check below instead of wrapping.
  const long red = colour % 256, green = (colour / 256) % 256, blue = colour / 65536;
  if (red > 63 || green > 63 || blue > 63) fatal_error(error::illegal_function_call);
  palette_[index] = Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                        static_cast<std::uint8_t>(blue)};
  touch();
  host_.present(*this);
}

void Machine::plot_pixel(double x, double y, int colour) {
  // The default rounding mode takes a half to the even neighbour.
  const double px = std::nearbyint(x), py = std::nearbyint(y);
  // Tested on the rounded doubles, before the casts, because converting a huge value or NaN to int
  // is undefined. NaN fails the comparisons and is dropped; 319.5 rounds to 320 and is dropped
  // too.
  if (!(px >= 0 && px < screen_width && py >= 0 && py < screen_height)) return;
  pixels_[static_cast<int>(py) * screen_width + static_cast<int>(px)] =
      static_cast<std::uint8_t>(colour & 0xFF);
  touch();
}

void Machine::fill_rectangle(int x1, int y1, int x2, int y2, int colour) {
  // Corners may come in either order and are inclusive. A rectangle wholly outside crosses its
  // limits, e.g. x from 330 to 400 gives left 330 and right 319, and is skipped.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), 319);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), 199);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    auto row = pixels_.begin() + y * screen_width;
    std::fill(row + left, row + right + 1, static_cast<std::uint8_t>(colour & 0xFF));
  }
  touch();
}

std::span<std::uint8_t, Machine::frame_size> Machine::video_memory() {
  // Counts as a change when the span is handed out, since later writes through it go unnoticed.
  // Ask again for each new batch of writes.
  touch();
  return std::span<std::uint8_t, frame_size>(pixels_);
}

// The console of the graphics mode: 40 columns by 25 rows of 8x8 cells, drawn
// in white on black with the text font squeezed to half its height.
void Machine::graphics_console_put(std::uint8_t ch) {
  const Glyph8x16& glyph = cp437_font[ch];
  const int x0 = graphics_cursor_column_ * 8, y0 = graphics_cursor_row_ * 8;
  for (int r = 0; r < 8; ++r) {
    // Merges two font rows into one, so a stroke one row thick survives: row 3 here combines rows
    // 6 and 7.
    const std::uint8_t bits = glyph[2 * r] | glyph[2 * r + 1];
    for (int k = 0; k < 8; ++k) {
      pixels_[(y0 + r) * screen_width + x0 + k] = (bits & (0x80 >> k)) ? 15 : 0;
    }
  }
  if (++graphics_cursor_column_ >= 40) graphics_console_new_line();
}

void Machine::graphics_console_new_line() {
  graphics_cursor_column_ = 0;
  if (graphics_cursor_row_ < 24) {
    ++graphics_cursor_row_;
    return;
  }
  // Scrolls up by one text row of 8 pixel lines; the cursor stays on row 24.
  std::copy(pixels_.begin() + 8 * screen_width, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - 8 * screen_width, pixels_.end(), 0);
}

}  // namespace kx
