#pragma once
// Black-and-white pictures of text that the bands are cut from: the 5x7 font
// laid out at its own size, and doubled with smooth diagonals.

#include <cstdint>
#include <string_view>
#include <vector>

#include "draw/font.hpp"

namespace kx::intro_tool {

struct Mask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bits;  // 1 inside, row after row

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w) * h, 0) {}
  // Outside the mask everything is empty.
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x] != 0;
  }
  void set(int x, int y) { bits[y * width + x] = 1; }
};

// The text at one pixel per font pixel, 7 rows high. Proportional text keeps
// only the columns each glyph uses, so that narrow letters sit close.
struct Layout {
  bool proportional = false;
  int gap = 1;          // empty columns between glyphs
  int space_width = 5;  // a blank, in proportional text
};
Mask text_mask(const Font& font, std::string_view text, Layout layout);

// Twice the size, with the stair steps of diagonal strokes filled in (EPX).
Mask double_smooth(const Mask& m);

}  // namespace kx::intro_tool
