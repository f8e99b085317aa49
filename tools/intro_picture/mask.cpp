/*
 * Lays text out as a one-bit picture and can double it with smoothed diagonals. text_mask() first
 * places the glyphs, which settles the width, and only then allocates the mask and copies their
 * pixels; double_smooth() makes a new mask from a finished one.
 */
#include "mask.hpp"

namespace kx::intro_tool {

namespace {

constexpr int font_width = 5;

// The columns a glyph uses, as [first, last]; a blank uses none.
void used_columns(const GlyphRows& rows, int& first, int& last) {
  // With no bit set these values stay, and last < first marks the glyph as blank.
  first = font_width, last = -1;
  for (std::uint8_t bits : rows) {
    for (int c = 0; c < font_width; ++c) {
      if (bits & (16 >> c)) {
        first = first < c ? first : c;
        last = last > c ? last : c;
      }
    }
  }
}

}  // namespace

Mask text_mask(const Font& font, std::string_view text, Layout layout) {
  struct Placed {
    const GlyphRows* rows;
    int first, last, x;
  };
  std::vector<Placed> placed;
  int x = 0;
  for (char ch : text) {
    const GlyphRows& rows = font.glyph(font.glyph_number(static_cast<std::uint8_t>(ch)));
    int first = 0, last = font_width - 1;
    if (layout.proportional) {
      used_columns(rows, first, last);
      if (last < first) {
        x += layout.space_width;
        continue;
      }
    }
    // The gap precedes each glyph but the first, even after a blank: with 5-column glyphs, gap 1
    // and space_width 5, "A B" puts B at column 11.
    if (!placed.empty()) x += layout.gap;
    placed.push_back({&rows, first, last, x});
    x += last - first + 1;
  }
  Mask m(x, glyph_rows);
  for (const Placed& p : placed) {
    for (int r = 0; r < glyph_rows; ++r) {
      for (int c = p.first; c <= p.last; ++c) {
        if ((*p.rows)[r] & (16 >> c)) m.set(p.x + c - p.first, r);
      }
    }
  }
  return m;
}

Mask double_smooth(const Mask& m) {
  Mask out(2 * m.width, 2 * m.height);
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const bool p = m.at(x, y), a = m.at(x, y - 1), b = m.at(x + 1, y), c = m.at(x - 1, y),
                 d = m.at(x, y + 1);
      // An empty pixel with only its upper and left neighbours set gains its top left quarter; a
      // set pixel with only those two empty loses it.
      const bool q[4] = {
          (c == a && c != d && a != b) ? a : p,  // top left
          (a == b && a != c && b != d) ? b : p,  // top right
          (d == c && d != b && c != a) ? c : p,  // bottom left
          (b == d && b != a && d != c) ? d : p,  // bottom right
      };
      for (int i = 0; i < 4; ++i) {
        if (q[i]) out.set(2 * x + (i & 1), 2 * y + (i >> 1));
      }
    }
  }
  return out;
}

}  // namespace kx::intro_tool
