#pragma once
// The bytes that turn what the terminal shows into the next grid of cells: only
// the cells that changed, each colour change sent once for a run of cells that
// share it, and the cursor moved by the shortest sequence (or by re-sending a
// few unchanged cells when that is shorter). The caller writes them in one go.
// Each character goes in the terminal's character set.

#include <optional>
#include <string>

#include "hosts/terminal/cell_grid.hpp"
#include "hosts/terminal/terminal_charset.hpp"

namespace kx {

class ScreenWriter {
 public:
  explicit ScreenWriter(ColourMode mode, TerminalCharset charset = TerminalCharset::utf8)
      : mode_(mode), charset_(charset) {}

  // Appends to `out` what makes the terminal show `next`. The first call after
  // construction or reset() clears the screen and writes every cell.
  void update(const CellGrid& next, std::string& out);
  // The terminal's screen is no longer known (a resize, something else drew on it).
  void reset() { whole_ = true; }
  ColourMode mode() const { return mode_; }
  TerminalCharset charset() const { return charset_; }

 private:
  void move_to(const CellGrid& next, int row, int column, std::string& out);
  void put(const TerminalCell& cell, std::string& out);
  bool same_colours(const TerminalCell& cell) const;

  ColourMode mode_;
  TerminalCharset charset_;
  CellGrid shown_;
  bool whole_ = true;
  int width_ = 0;
  int row_ = -1, column_ = -1;  // where the cursor is; -1: not known
  std::optional<TerminalColour> foreground_, background_;
  bool underline_ = false;
};

}  // namespace kx
