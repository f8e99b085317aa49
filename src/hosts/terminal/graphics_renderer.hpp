#pragma once
// How the terminal host draws the graphics screen. The text renderer
// (graphics_as_text.hpp) shows it as characters and block characters; a
// renderer of real pixels (sixel images) takes the same place. The host draws
// the 80-column text screen and its notices itself, as text.

#include <string>

namespace kx {

class Machine;

struct TerminalSize {
  int columns = 80, rows = 24;
  friend constexpr bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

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
