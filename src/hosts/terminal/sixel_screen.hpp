#pragma once
// The graphics screen on a terminal that shows sixel images: the first time
// the whole picture, then on each present only the box of pixels that look
// different (a new palette index or a new colour for one), widened to start on
// a terminal cell, sent as one image from that cell.

#include <array>
#include <string>

#include "hosts/terminal/sixel_layout.hpp"
#include "platform/machine.hpp"

namespace kx {

class SixelScreen {
 public:
  explicit SixelScreen(SixelLayout layout) : layout_(layout) {}

  const SixelLayout& layout() const { return layout_; }
  // Appends to `out` what brings the terminal's picture up to date with `pc`'s
  // graphics screen: nothing when it looks the same.
  void draw(const Machine& pc, std::string& out);
  // The terminal's screen was cleared (or resized, with this layout): the next draw
  // sends the whole picture.
  void forget() { shown_ = false; }

 private:
  using Colours = std::array<std::array<int, 3>, 256>;  // each entry as sent, in percent

  SixelLayout layout_;
  bool shown_ = false;
  Machine::FrameBuffer frame_{};
  Colours colours_{};
};

}  // namespace kx
