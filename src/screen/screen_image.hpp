#pragma once
// What the screen shows, at its own resolution: palette indices and the colours
// they stand for. The graphics screen is its 320x200 pixels in the current
// palette; the text screen is its cells drawn in the 8x16 font in the sixteen
// text colours. The same image feeds a host's frames, screenshots and golden
// images; any other indexed picture (the intro's, enlarged) fits it too.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.hpp"

namespace kx {

struct ScreenImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row after row
  Machine::Palette palette{};        // 6-bit components
  int colours = 0;                   // entries of the palette in use: 256 or 16

  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// The text screen's glyph cells.
inline constexpr int text_cell_width = 8, text_cell_height = 16;

// Fills `image` with what the machine shows now; reuses its storage.
void capture_screen(const Machine& pc, ScreenImage& image);

// What the machine shows now, in a new image.
inline ScreenImage screen_image(const Machine& pc) {
  ScreenImage image;
  capture_screen(pc, image);
  return image;
}

}  // namespace kx
