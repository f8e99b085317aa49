#pragma once
// What a terminal's screen shows: a grid of cells, each a character with its
// colours as the terminal shows them, and the cell where the terminal's own
// cursor stands (the drawn cursor block), which screen readers follow.

#include <optional>
#include <vector>

#include "hosts/terminal/terminal_colour.hpp"

namespace kx {

struct TerminalCell {
  char32_t glyph = U' ';
  TerminalColour foreground = 0, background = 0;
  bool underline = false;  // what stands out where there are no colours
  friend constexpr bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int width, int height, TerminalCell fill = {})
      : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // 0-based row and column.
  TerminalCell& at(int row, int column) { return cells_[index(row, column)]; }
  const TerminalCell& at(int row, int column) const { return cells_[index(row, column)]; }
  bool contains(int row, int column) const {
    return row >= 0 && row < height_ && column >= 0 && column < width_;
  }
  void fill(TerminalCell c) {
    cells_.assign(cells_.size(), c);
    cursor.reset();
  }
  struct Position {
    int row = 0, column = 0;
    friend constexpr bool operator==(const Position&, const Position&) = default;
  };
  std::optional<Position> cursor;  // where the terminal's cursor is to stand, if anywhere
  // The rows that go out before the others (the form's text below the picture),
  // so that a slow terminal shows what the user reads first.
  int first_row = 0;
  friend bool operator==(const CellGrid&, const CellGrid&) = default;

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row * width_ + column);
  }
  int width_ = 0, height_ = 0;
  std::vector<TerminalCell> cells_;
};

}  // namespace kx
