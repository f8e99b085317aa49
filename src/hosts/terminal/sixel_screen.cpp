/*
 * Compares the machine's frame and palette with the copies kept from the last image sent, narrows
 * the difference to a box and sends that through append_sixel(). The copies change only when an
 * image goes out.
 */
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
  int first = 0, end = Machine::screen_height, left = 0, right = width;
  if (shown_) {
    std::array<bool, 256> recoloured;
    for (std::size_t i = 0; i < colours.size(); ++i) recoloured[i] = colours[i] != colours_[i];
    auto changed = [&](int x, int y) {
      const int i = y * width + x;
      return frame[i] != frame_[i] || recoloured[frame[i]];
    };
    auto row_changed = [&](int y) {
      for (int x = 0; x < width; ++x) {
        if (changed(x, y)) return true;
      }
      return false;
    };
    while (first < end && !row_changed(first)) ++first;
    // A new colour for an entry that no pixel uses ends here too, and colours_ keeps the old one.
    if (first == end) return;
    while (!row_changed(end - 1)) --end;
    // Some pixel in these rows differs, so both column scans below stop.
    auto column_changed = [&](int x) {
      for (int y = first; y < end; ++y) {
        if (changed(x, y)) return true;
      }
      return false;
    };
    while (!column_changed(left)) ++left;
    while (!column_changed(right - 1)) --right;
  }
  // At scale 2 with cells 20 high, row 37 goes back to 30, as 60 is a multiple of 20.
  first = layout_.band_start(first);
  left = layout_.band_left(left);
  out += "\x1b[";
  out += std::to_string(layout_.terminal_row(first));
  out += ';';
  out += std::to_string(layout_.terminal_column(left));
  out += 'H';
  append_sixel(out, frame, pc.palette(), {first, end - first, layout_.scale, left, right - left});
  frame_ = frame;
  colours_ = colours;
  shown_ = true;
}

}  // namespace kx
