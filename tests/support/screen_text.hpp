#pragma once
// Reads text back from the graphics screen in the form's font, so tests can
// say what a row shows and in which colours instead of comparing pixels.

#include <set>
#include <string>
#include <vector>

#include "form/glyph_table.hpp"
#include "form/screen_layout.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"
#include "screen/glyph_cells.hpp"

namespace kx::test {

inline const GlyphCellReader& form_text_reader() {
  static const GlyphCellReader reader(GlyphTable, font_chars);
  return reader;
}

// The character that the box of cell (row, column) shows ('?' when no glyph
// matches, a blank for an all-clear box).
inline char char_at(const Machine& pc, int row, int column) {
  const GlyphCell cell = form_text_reader().read(pc.frame_buffer(), row, column);
  return cell.glyph == GlyphCell::unmatched ? '?' : cell.character;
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
    const GlyphCell cell = form_text_reader().read(fb, row, c);
    if (!cell.mixed) {
      if (cell.colour != 0) colours.insert(cell.colour);
      continue;
    }
    // A box of several colours: every one of them.
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        const int p = fb[(8 * (row - 1) + r) * 320 + 6 * (c - 1) + k];
        if (p != 0) colours.insert(p);
      }
    }
  }
  return colours;
}

// The form's text rows, as a terminal shows them in text cells: each row's cells
// in Unicode, the row that no text uses left out unless with_spare_row.
inline std::vector<std::u32string> form_rows_as_text(const Machine& pc, bool with_spare_row) {
  const ScreenLayout& l = form_screen_layout;
  std::vector<std::u32string> rows;
  for (int row = l.first_text_row; row <= l.last_text_row; ++row) {
    if (row == l.spare_text_row && !with_spare_row) continue;
    std::u32string s;
    for (char c : text_at(pc, row, 1, glyph_cell::columns)) {
      s.push_back(cp437_to_unicode(static_cast<std::uint8_t>(c)));
    }
    rows.push_back(s);
  }
  return rows;
}

}  // namespace kx::test
