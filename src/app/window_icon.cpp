#include "app/window_icon.hpp"

#include <algorithm>

#include "intro/intro_palette.hpp"
#include "intro/intro_picture.hpp"
#include "screen/rgb8.hpp"

namespace kx {

namespace {

struct Box {
  int left, right, top, bottom;  // both ends included
};

bool lit(int x, int y) {
  return IntroPicture[static_cast<std::size_t>(y) * intro_picture_width + x] != 0;
}

// The logo's first letter: the first run of columns with a lit pixel, and the rows it covers.
Box first_letter() {
  Box b{-1, -1, logo_band.last_row, logo_band.first_row};
  for (int x = 0; x < intro_picture_width; ++x) {
    bool any = false;
    for (int y = logo_band.first_row; y <= logo_band.last_row; ++y) {
      if (!lit(x, y)) continue;
      any = true;
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
    if (any && b.left < 0) b.left = x;
    if (any) b.right = x;
    if (!any && b.left >= 0) break;
  }
  return b;
}

// RGBA pixels of the icon.
std::vector<std::uint8_t> draw_letter(int size, Box letter) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  const int w = letter.right - letter.left + 1, h = letter.bottom - letter.top + 1;
  // The letter fills three quarters of the tile; below 1:1 it is sampled, above it grows
  // in whole pixels so that its edges stay sharp.
  const double fit = 0.75 * size / std::max(w, h);
  const double scale = fit >= 1 ? static_cast<int>(fit) : fit;
  const int drawn_w = static_cast<int>(w * scale), drawn_h = static_cast<int>(h * scale);
  const int x0 = (size - drawn_w) / 2, y0 = (size - drawn_h) / 2;
  const int radius = size / 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const int cx = std::clamp(x, radius, size - 1 - radius);
      const int cy = std::clamp(y, radius, size - 1 - radius);
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;  // corner
      p[3] = 255;                                                                 // the black tile
      const int lx = x - x0, ly = y - y0;
      if (lx < 0 || ly < 0 || lx >= drawn_w || ly >= drawn_h) continue;
      const int px = letter.left + static_cast<int>(lx / scale);
      const int py = letter.top + static_cast<int>(ly / scale);
      const int entry = IntroPicture[static_cast<std::size_t>(py) * intro_picture_width + px];
      p[0] = dac_to_8bit(IntroPalette[3 * entry]);
      p[1] = dac_to_8bit(IntroPalette[3 * entry + 1]);
      p[2] = dac_to_8bit(IntroPalette[3 * entry + 2]);
    }
  }
  return rgba;
}

}  // namespace

std::vector<std::uint8_t> draw_icon(int size) {
  return draw_letter(size, first_letter());
}

}  // namespace kx
