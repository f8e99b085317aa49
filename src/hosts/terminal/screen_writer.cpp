#include "hosts/terminal/screen_writer.hpp"

#include <algorithm>

#include "hosts/terminal/terminal_charset.hpp"
#include "platform/cp437.hpp"

namespace kx {

namespace {

// Whether two cells look the same: a blank shows no foreground (but its underline).
bool looks_same(const TerminalCell& a, const TerminalCell& b) {
  return a.glyph == b.glyph && a.background == b.background && a.underline == b.underline &&
         (a.glyph == U' ' || a.foreground == b.foreground);
}

// Unchanged cells re-sent rather than a cursor move over them ("ESC [ n C" is 4 bytes).
constexpr int longest_resend = 3;
}  // namespace

void ScreenWriter::update(const CellGrid& next, std::string& out) {
  width_ = next.width();
  if (whole_ || next.width() != shown_.width() || next.height() != shown_.height()) {
    out += "\x1b[0m\x1b[2J";
    foreground_.reset();
    background_.reset();
    underline_ = false;
    row_ = column_ = -1;
  }
  for (int i = 0; i < next.height(); ++i) {
    const int r = (i + std::clamp(next.first_row, 0, next.height())) % next.height();
    for (int c = 0; c < next.width(); ++c) {
      if (!whole_ && shown_.width() == next.width() && shown_.height() == next.height() &&
          looks_same(shown_.at(r, c), next.at(r, c))) {
        continue;
      }
      move_to(next, r, c, out);
      put(next.at(r, c), out);
    }
  }
  // The terminal's cursor onto the drawn one, where screen readers look.
  if (next.cursor && next.contains(next.cursor->row, next.cursor->column)) {
    move_to(next, next.cursor->row, next.cursor->column, out);
  }
  shown_ = next;
  whole_ = false;
}

bool ScreenWriter::same_colours(const TerminalCell& cell) const {
  if (cell.underline != underline_) return false;
  if (mode_ == ColourMode::none) return true;
  return background_ == cell.background && (cell.glyph == U' ' || foreground_ == cell.foreground);
}

void ScreenWriter::move_to(const CellGrid& next, int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column < column_) {
    // Back over the cell just written (the typed character's cursor): a backspace.
    const int gap = column_ - column;
    if (gap == 1) {
      out += '\b';
    } else {
      out += "\x1b[" + std::to_string(gap) + "D";
    }
  } else if (row == row_ && column > column_) {
    const int gap = column - column_;
    bool resend = gap <= longest_resend;
    for (int c = column_; resend && c < column; ++c) {
      resend = same_colours(next.at(row, c)) && next.at(row, c).glyph < 0x80;
    }
    if (resend) {
      for (int c = column_; c < column; ++c) put(next.at(row, c), out);
      return;
    }
    out += "\x1b[";
    if (gap > 1) out += std::to_string(gap);
    out += 'C';
  } else {
    out += "\x1b[";
    out += std::to_string(row + 1);
    if (column > 0) {
      out += ';';
      out += std::to_string(column + 1);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void ScreenWriter::put(const TerminalCell& cell, std::string& out) {
  if (mode_ != ColourMode::none) {
    std::optional<TerminalColour> fg, bg;
    // A blank shows no foreground: its colour need not change.
    if (foreground_ != cell.foreground && cell.glyph != U' ') fg = foreground_ = cell.foreground;
    if (background_ != cell.background) bg = background_ = cell.background;
    append_colours(out, mode_, fg, bg);
  }
  if (cell.underline != underline_) {
    out += cell.underline ? "\x1b[4m" : "\x1b[24m";
    underline_ = cell.underline;
  }
  append_in_charset(out, cell.glyph, charset_);
  ++column_;
  // Past the last column the terminal waits to wrap: where the cursor is, is not sure.
  if (column_ >= width_) row_ = column_ = -1;
}

}  // namespace kx
