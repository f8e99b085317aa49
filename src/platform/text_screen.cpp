#include "platform/text_screen.hpp"

#include <algorithm>

namespace kx {

void TextScreen::select_mode(int columns) {
  columns_ = columns;
  // Fills all 80 columns even in a 40-column mode, since blank() looks at them all.
  for (auto& row : cells_) row.fill(TextCell{' ', foreground_, background_});
  line_ = 1;
  column_ = 1;
}

void TextScreen::set_colours(int fg, int bg) {
  foreground_ = static_cast<std::uint8_t>(fg);
  background_ = static_cast<std::uint8_t>(bg);
}

void TextScreen::clear_window() {
  for (int l = 0; l < window_lines; ++l) {
    std::fill(cells_[l].begin(), cells_[l].end(), TextCell{' ', foreground_, background_});
  }
  line_ = 1;
  column_ = 1;
}

void TextScreen::scroll_window() {
  for (int l = 0; l + 1 < window_lines; ++l) cells_[l] = cells_[l + 1];
  cells_[window_lines - 1].fill(TextCell{' ', foreground_, background_});
}

void TextScreen::new_line() {
  column_ = 1;
  if (line_ >= window_lines) {
    scroll_window();
    line_ = window_lines;
  } else {
    ++line_;
  }
}

void TextScreen::put(std::uint8_t ch) {
  cells_[line_ - 1][column_ - 1] = TextCell{ch, foreground_, background_};
  if (++column_ > columns_) new_line();
}

void TextScreen::print_line(std::string_view text) {
  const int room = columns_ - column_ + 1;
  // With 40 columns and the cursor at column 31, room is 10: 11 characters start on a new line, 10
  // stay and fill it.
  if (static_cast<int>(text.size()) > room && column_ != 1) new_line();
  bool at_line_start = column_ == 1;
  for (char c : text) {
    put(static_cast<std::uint8_t>(c));
    at_line_start = column_ == 1;
  }
  // A text that ended exactly at the right edge has already moved to the next line.
  if (text.empty() || !at_line_start) new_line();
}

void TextScreen::write(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      new_line();
    } else {
      put(static_cast<std::uint8_t>(c));
    }
  }
}

bool TextScreen::blank() const {
  for (const auto& row : cells_) {
    for (const auto& c : row) {
      // Character 0 counts as blank too, and colours are ignored.
      if (c.character != ' ' && c.character != 0) return false;
    }
  }
  return true;
}

}  // namespace kx
