#include "hosts/browser/screen_mirror.hpp"

#include <algorithm>
#include <string_view>

namespace kx {

namespace {

// The form draws its cursor as a solid block at the end of the answer, and a box as
// "[" and dots up to "]".
constexpr char cursor_block = '\xDB';
constexpr char box_open = '[', box_close = ']';

const GlyphCell& cell(const GlyphCells& cells, int row, int column) {
  return cells[static_cast<std::size_t>(row * glyph_cell::columns + column)];
}

bool readable_row(const GlyphCells& cells, int row, bool& blank) {
  blank = true;
  for (int c = 0; c < glyph_cell::columns; ++c) {
    const GlyphCell& g = cell(cells, row, c);
    if (g.glyph == GlyphCell::unmatched) return false;
    if (g.glyph != GlyphCell::blank) blank = false;
  }
  return true;
}

// Words as they read: a wide gap (which lines text up in columns) parts phrases
// with ", "; one or two blanks read as one.
std::string phrases(const GlyphCells& cells, int row, int from, int to) {
  std::string text;
  for (int c = from; c < to; ++c) text.push_back(cell(cells, row, c).character);
  std::string out;
  std::size_t i = text.find_first_not_of(' ');
  while (i != std::string::npos) {
    std::size_t end = text.find(' ', i);
    out.append(text, i, end == std::string::npos ? std::string::npos : end - i);
    if (end == std::string::npos) break;
    const std::size_t next = text.find_first_not_of(' ', end);
    if (next == std::string::npos) break;
    out += next - end > 2 ? ", " : " ";
    i = next;
  }
  return out;
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace

ScreenMirror read_screen_mirror(const Machine::FrameBuffer& frame, const GlyphCellReader& reader,
                                GlyphCells& cells) {
  reader.read_all(frame, cells);
  // The cursor is in a row of text: a picture's solid blocks sit among cells of no glyph.
  int row = -1, column = -1;
  for (int r = 0; r < glyph_cell::rows && row < 0; ++r) {
    bool blank = true;
    if (!readable_row(cells, r, blank) || blank) continue;
    for (int c = 0; c < glyph_cell::columns; ++c) {
      if (cell(cells, r, c).character == cursor_block) {
        row = r, column = c;
        break;
      }
    }
  }
  ScreenMirror mirror;
  if (row < 0) return mirror;

  int open = column - 1;
  while (open >= 0 && cell(cells, row, open).character != box_open) --open;
  if (open < 0) return mirror;
  for (int c = open + 1; c < column; ++c) mirror.answer.push_back(cell(cells, row, c).character);
  mirror.full =
      column + 1 < glyph_cell::columns && cell(cells, row, column + 1).character == box_close;
  int label_start = open - 1;
  while (label_start >= 0 && cell(cells, row, label_start).character != box_close) --label_start;
  std::string label;
  for (int c = label_start + 1; c < open; ++c) label.push_back(cell(cells, row, c).character);
  mirror.label = trimmed(label);

  // The page's name: the topmost text of the block of readable rows above the field.
  int top = -1;
  for (int r = row - 1; r >= 0; --r) {
    bool blank = true;
    if (!readable_row(cells, r, blank)) break;
    if (!blank) top = r;
  }
  if (top >= 0) mirror.page = phrases(cells, top, 0, glyph_cell::columns);
  return mirror;
}

}  // namespace kx
