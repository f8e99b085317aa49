#pragma once
// A part of the graphics screen as one sixel image: DCS q, raster attributes,
// a colour register for each palette entry that the rows use (numbered from 0
// in the order of the palette, so that a terminal with fewer registers still
// shows a screen of few colours), and the pixels, each source pixel a square of
// `scale` by `scale`, with runs of one sixel sent once with a repeat count.

#include <string>

#include "platform/machine.hpp"

namespace kx {

struct SixelArea {
  int first = 0;                        // first source row, 0-199
  int count = 0;                        // source rows, first + count <= 200
  int scale = 1;                        // each source pixel as scale x scale terminal pixels
  int left = 0;                         // first source column, 0-319
  int columns = Machine::screen_width;  // left + columns <= 320
};

// Appends the image of `area` to `out`.
void append_sixel(std::string& out, const Machine::FrameBuffer& frame,
                  const Machine::Palette& palette, SixelArea area);

// A 6-bit DAC level as the percentage that a sixel colour register takes.
constexpr int dac_to_percent(int v) {
  return (200 * v + 63) / 126;
}

}  // namespace kx
