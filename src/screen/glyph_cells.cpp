/*
 * Recognises glyphs by packing a 5x7 box into a 35-bit number, top left pixel highest, and
 * searching for it in an index that the constructor sorts. Colour plays no part in the match: any
 * nonzero pixel is a set bit. Both read and read_all go through read_box, which leaves the bounds
 * to them and ignores a cell's sixth column and eighth row.
 */
#include "screen/glyph_cells.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kx {

namespace {

constexpr int box_width = 5, box_height = 7;
constexpr std::size_t stride = Machine::screen_width;

std::uint64_t box_bits(const GlyphBox& rows) {
  std::uint64_t bits = 0;
  // The mask keeps a row's higher bits out of the rows packed before it. A first row of 16 ends up
  // as bit 34, after six more shifts by 5.
  for (int r = 0; r < box_height; ++r) bits = (bits << box_width) | (rows[r] & 31u);
  return bits;
}

// The colour most set pixels of the box have (the first one met among equals).
std::uint8_t main_colour(const std::uint8_t* top_left) {
  std::array<int, 256> counts{};
  std::uint8_t best = 0;
  for (int r = 0; r < box_height; ++r) {
    for (int k = 0; k < box_width; ++k) {
      const std::uint8_t p = top_left[r * stride + k];
      // Colour 0 is never counted, so counts[0] stays 0 and the first set pixel takes the lead at
      // once.
      if (p != 0 && ++counts[p] > counts[best]) best = p;
    }
  }
  return best;
}

}  // namespace

GlyphCellReader::GlyphCellReader(std::span<const GlyphBox> glyphs, std::string_view chars)
    : chars_(chars) {
  // read_box uses a glyph's index on chars_ unchecked, so the lengths must agree.
  if (glyphs.size() != chars.size()) {
    throw std::invalid_argument("the font has " + std::to_string(glyphs.size()) + " glyphs and " +
                                std::to_string(chars.size()) + " characters");
  }
  index_.reserve(glyphs.size());
  for (std::size_t n = 0; n < glyphs.size(); ++n) {
    index_.emplace_back(box_bits(glyphs[n]), static_cast<int>(n));
  }
  // Stable, so that of equal boxes the first glyph comes first.
  std::stable_sort(index_.begin(), index_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

GlyphCell GlyphCellReader::read_box(const std::uint8_t* top_left) const {
  std::uint64_t bits = 0;
  std::uint8_t colour = 0;
  bool mixed = false;
  for (int r = 0; r < box_height; ++r) {
    const std::uint8_t* p = top_left + r * stride;
    for (int k = 0; k < box_width; ++k) {
      const std::uint8_t c = p[k];
      // Has to build the bits in the same order as box_bits, or nothing would match.
      bits <<= 1;
      if (c == 0) continue;
      bits |= 1;
      if (colour == 0) {
        colour = c;
      } else if (c != colour) {
        mixed = true;
      }
    }
  }
  GlyphCell cell;
  // An empty box returns here, before the search, so it reads as blank even if the font has an
  // empty glyph.
  if (bits == 0) return cell;
  cell.colour = mixed ? main_colour(top_left) : colour;
  cell.mixed = mixed;
  const auto it = std::lower_bound(index_.begin(), index_.end(), bits,
                                   [](const auto& e, std::uint64_t b) { return e.first < b; });
  // lower_bound gives the first entry not below bits, which may be a different box or the end.
  if (it != index_.end() && it->first == bits) {
    cell.glyph = it->second;
    cell.character = chars_[static_cast<std::size_t>(it->second)];
  } else {
    cell.glyph = GlyphCell::unmatched;
    cell.character = 0;
  }
  return cell;
}

GlyphCell GlyphCellReader::read(const Machine::FrameBuffer& frame, int row, int column) const {
  if (row < 1 || row > glyph_cell::rows || column < 1 || column > glyph_cell::columns) {
    throw std::out_of_range("no text cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column));
  }
  // Row 2, column 3 starts at pixel 1 * 8 * 320 + 2 * 6 = 2572.
  return read_box(frame.data() + (row - 1) * glyph_cell::height * stride +
                  (column - 1) * glyph_cell::width);
}

void GlyphCellReader::read_all(const Machine::FrameBuffer& frame, GlyphCells& cells) const {
  for (int row = 0; row < glyph_cell::rows; ++row) {
    const std::uint8_t* line = frame.data() + row * glyph_cell::height * stride;
    for (int column = 0; column < glyph_cell::columns; ++column) {
      cells[static_cast<std::size_t>(row * glyph_cell::columns + column)] =
          read_box(line + column * glyph_cell::width);
    }
  }
}

}  // namespace kx
