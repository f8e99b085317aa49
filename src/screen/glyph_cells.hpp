#pragma once
// The text cells of the graphics screen read back: which glyph of a 5x7 font
// each 6x8 cell shows, and in which colour. A host that cannot show pixels (a
// terminal) shows these instead; tests read them to say what a row shows.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine.hpp"

namespace kx {

// A cell's box: seven rows of five pixels, bit value 16 the leftmost.
using GlyphBox = std::array<std::uint8_t, 7>;

namespace glyph_cell {
inline constexpr int width = 6, height = 8;                    // the box is the top left 5x7 of it
inline constexpr int rows = Machine::screen_height / height;   // 25
inline constexpr int columns = Machine::screen_width / width;  // 53; pixels 318-319 are no cell's
inline constexpr int count = rows * columns;
}  // namespace glyph_cell

struct GlyphCell {
  static constexpr int blank = -1;      // no pixel of the box is set
  static constexpr int unmatched = -2;  // set pixels that no glyph of the font has
  int glyph = blank;                    // index into the font, or blank, or unmatched
  char character = ' ';  // the font's character for glyph; ' ' when blank, 0 when unmatched
  // The palette index of the set pixels, 0 when blank. When they have several colours
  // (mixed), the one most of them have; of equal counts, the one met first, row by row.
  std::uint8_t colour = 0;
  bool mixed = false;
  friend constexpr bool operator==(const GlyphCell&, const GlyphCell&) = default;
};

// Row after row, columns 1-53 of rows 1-25.
using GlyphCells = std::array<GlyphCell, glyph_cell::count>;

class GlyphCellReader {
 public:
  // glyphs[n] stands for chars[n]; a box held twice reads as its first glyph.
  // Throws std::invalid_argument when the two differ in length.
  GlyphCellReader(std::span<const GlyphBox> glyphs, std::string_view chars);
  // (chars is kept by reference: the font outlives the reader.)

  // Cell (row, column), 1-based like the renderer's; outside rows 1-25 or columns
  // 1-53 it throws std::out_of_range.
  GlyphCell read(const Machine::FrameBuffer& frame, int row, int column) const;
  void read_all(const Machine::FrameBuffer& frame, GlyphCells& cells) const;

 private:
  GlyphCell read_box(const std::uint8_t* top_left) const;
  // Each glyph's 35 bits (row by row, 5 bits a row) with its index, sorted by the bits.
  std::vector<std::pair<std::uint64_t, int>> index_;
  std::string_view chars_;
};

}  // namespace kx
