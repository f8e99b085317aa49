#pragma once
// The picture being drawn: 320 x 71 palette indices, all 0 at first.

#include <array>
#include <cstdint>

#include "intro/intro_bands.hpp"

namespace kx::intro_tool {

struct Canvas {
  std::array<std::uint8_t, intro_picture_size> pixels{};

  void put(int x, int y, int entry) {
    if (x < 0 || y < 0 || x >= intro_picture_width || y >= intro_picture_height) return;
    pixels[y * intro_picture_width + x] = static_cast<std::uint8_t>(entry);
  }
};

// The three bands, each in its own rows and palette entries.
void draw_logo(Canvas& canvas);
void draw_subtitle(Canvas& canvas);
void draw_tagline(Canvas& canvas);

}  // namespace kx::intro_tool
