#pragma once
// How the terminal host draws the graphics screen. The text renderer
// (graphics_as_text.hpp) shows it as characters and block characters; a
// renderer of real pixels (sixel images) takes the same place. The host draws
// the 80-column text screen and its notices itself, as text.

#include <algorithm>
#include <string>

namespace kx {

class Machine;

struct TerminalSize {
  int columns = 80, rows = 24;
  friend constexpr bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The most of a larger terminal that is drawn on, from its top left: a frame's
// work and memory stay those of a large real display whatever size the terminal
// gives (os/terminal_bounds.hpp has what it may give at all).
inline constexpr TerminalSize most_drawn{1024, 512};
constexpr TerminalSize drawn_size(int columns, int rows) {
  return {std::min(columns, most_drawn.columns), std::min(rows, most_drawn.rows)};
}

class GraphicsRenderer {
 public:
  virtual ~GraphicsRenderer() = default;
  // Appends to `out` what makes the terminal show the graphics screen now, sending
  // only what changed since the last call.
  virtual void draw(const Machine& pc, std::string& out) = 0;
  // The terminal has this size and its screen is no longer known (a resize, or the
  // host drew something else): the next draw is whole.
  virtual void reset(TerminalSize size) = 0;
};

}  // namespace kx
