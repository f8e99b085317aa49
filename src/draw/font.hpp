#pragma once
// The shape of the 5x7 bitmap font: the characters it covers and, for each,
// seven rows of five pixels (bit value 16 the leftmost, 1 the rightmost).

#include <array>
#include <cstdint>
#include <string_view>

namespace kx {

inline constexpr int glyph_count = 96;
inline constexpr int glyph_rows = 7;
using GlyphRows = std::array<std::uint8_t, glyph_rows>;
using Glyphs = std::array<GlyphRows, glyph_count>;

class Font {
 public:
  // chars holds the character of each glyph; a character held twice is drawn with
  // its first glyph.
  constexpr Font(std::string_view chars, const Glyphs& glyphs) : glyphs_(&glyphs), index_{} {
    for (std::size_t n = chars.size(); n-- > 0;) {
      index_[static_cast<std::uint8_t>(chars[n])] = static_cast<std::uint8_t>(n + 1);
    }
  }
  // 1-based glyph number of a character, 0 when the font does not cover it.
  constexpr int glyph_number(std::uint8_t c) const { return index_[c]; }
  constexpr bool covers(std::uint8_t c) const { return index_[c] != 0; }
  constexpr const GlyphRows& glyph(int number) const { return (*glyphs_)[number - 1]; }

 private:
  const Glyphs* glyphs_;
  std::array<std::uint8_t, 256> index_;
};

}  // namespace kx
