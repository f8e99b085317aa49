#include "hosts/terminal/sixel_screen.hpp"

#include <algorithm>

#include "hosts/terminal/sixel_encoder.hpp"

namespace kx {

void SixelScreen::draw(const Machine& pc, std::string& out) {
  Colours colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb c = pc.palette()[i];
    colours[i] = {dac_to_percent(c.red), dac_to_percent(c.green), dac_to_percent(c.blue)};
  }
  const Machine::FrameBuffer& frame = pc.frame_buffer();
  constexpr int width = Machine::screen_width;
  int first = 0, end = Machine::screen_height;
  if (shown_) {
    std::array<bool, 256> recoloured;
    for (std::size_t i = 0; i < colours.size(); ++i) recoloured[i] = colours[i] != colours_[i];
    auto row_changed = [&](int y) {
      for (int x = y * width; x < (y + 1) * width; ++x) {
        if (frame[x] != frame_[x] || recoloured[frame[x]]) return true;
      }
      return false;
    };
    while (first < end && !row_changed(first)) ++first;
    if (first == end) return;
    while (!row_changed(end - 1)) --end;
  }
  first = layout_.band_start(first);
  out += "\x1b[";
  out += std::to_string(layout_.terminal_row(first));
  out += ';';
  out += std::to_string(layout_.column);
  out += 'H';
  append_sixel(out, frame, pc.palette(), {first, end - first, layout_.scale});
  frame_ = frame;
  colours_ = colours;
  shown_ = true;
}

}  // namespace kx
