#pragma once
// What the graphics screen says, read back from its pixels for a screen reader:
// the line that names the page, and the field that the cursor block is in with
// its label and its answer as typed. The page shows it as text beside the
// canvas. Nothing here knows the form's tables: it reads what the screen shows.

#include <string>

#include "platform/machine.hpp"
#include "screen/glyph_cells.hpp"

namespace kx {

struct ScreenMirror {
  std::string page;    // "Page 1 of 4, Your Info": the topmost text above the field
  std::string label;   // "Your Handle:": the text before the field's box
  std::string answer;  // what the box holds before the cursor
  bool full = false;   // the cursor on the box's last cell: the field takes no more
  // Whether the screen shows a field with its cursor (false: the intro, a fade).
  bool has_field() const { return !label.empty(); }
  friend bool operator==(const ScreenMirror&, const ScreenMirror&) = default;
};

// In code page 437. Without a cursor block on the screen, all three are empty. `cells`
// is room for the screen's cells, the caller's so that a frame allocates nothing.
ScreenMirror read_screen_mirror(const Machine::FrameBuffer& frame, const GlyphCellReader& reader,
                                GlyphCells& cells);

}  // namespace kx
