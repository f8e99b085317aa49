#pragma once
// Reads text back from the graphics screen: each cell's 5x7 box is matched
// against the font's glyphs, so tests can say what a row shows and in which
// colours instead of comparing pixels.

#include <set>
#include <string>

#include "form/glyph_table.hpp"
#include "platform/machine.hpp"

namespace kx::test {

// The character that the box of cell (row, column) shows: the first glyph of
// font_chars with the same set bits ('?' when none matches, a blank for an all-clear box).
inline char char_at(const Machine& pc, int row, int column) {
  const auto& fb = pc.frame_buffer();
  GlyphRows bits{};
  for (int r = 0; r < 7; ++r) {
    for (int k = 0; k < 5; ++k) {
      if (fb[(8 * (row - 1) + r) * 320 + 6 * (column - 1) + k] != 0) bits[r] |= 16 >> k;
    }
  }
  for (std::size_t n = 0; n < GlyphTable.size(); ++n) {
    if (GlyphTable[n] == bits) return font_chars[n];
  }
  return '?';
}

// The text that count cells from (row, column) show.
inline std::string text_at(const Machine& pc, int row, int column, int count) {
  std::string s;
  for (int c = column; c < column + count; ++c) s.push_back(char_at(pc, row, c));
  return s;
}

// The colours other than 0 in the boxes of count cells from (row, column).
inline std::set<int> colours_at(const Machine& pc, int row, int column, int count) {
  std::set<int> colours;
  const auto& fb = pc.frame_buffer();
  for (int c = column; c < column + count; ++c) {
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        const int p = fb[(8 * (row - 1) + r) * 320 + 6 * (c - 1) + k];
        if (p != 0) colours.insert(p);
      }
    }
  }
  return colours;
}

}  // namespace kx::test
