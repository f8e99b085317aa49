#pragma once
// The colour text screen: 25 lines of 40 or 80 cells, a cursor, the current
// colours, and the text window of lines 1 to 24 that clearing, printing and
// scrolling act on.

#include <array>
#include <cstdint>
#include <string_view>

namespace kx {

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;  // 0-15, plus 16 for blinking
  std::uint8_t background = 0;  // 0-7
  friend constexpr bool operator==(const TextCell&, const TextCell&) = default;
};

class TextScreen {
 public:
  static constexpr int lines = 25;
  static constexpr int window_lines = 24;
  static constexpr int max_columns = 80;

  // Selects a text mode of this width: blank screen, cursor home. Colours stay.
  void select_mode(int columns);
  void set_foreground(int colour) { foreground_ = static_cast<std::uint8_t>(colour); }
  void set_colours(int fg, int bg);
  // Blanks lines 1-24 in the current colours, cursor to line 1, column 1.
  void clear_window();
  // print_line: wraps at the right edge, starts a new line first when the text
  // does not fit the rest of a line already begun, ends with a new line.
  void print_line(std::string_view text);
  // Teletype output of console writes: '\n' is a line break, anything else a character.
  void write(std::string_view text);

  int columns() const { return columns_; }
  int cursor_line() const { return line_; }      // 1-based
  int cursor_column() const { return column_; }  // 1-based
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Cell at 1-based line and column.
  const TextCell& cell(int line, int column) const { return cells_[line - 1][column - 1]; }
  // Whether every cell shows a blank (what the host shows as an empty screen).
  bool blank() const;

 private:
  void put(std::uint8_t ch);
  void new_line();
  void scroll_window();

  int columns_ = 80;
  int line_ = 1;
  int column_ = 1;
  std::uint8_t foreground_ = 7;
  std::uint8_t background_ = 0;
  std::array<std::array<TextCell, max_columns>, lines> cells_{};
};

}  // namespace kx
