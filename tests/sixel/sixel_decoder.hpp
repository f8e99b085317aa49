#pragma once
// A small sixel decoder for the tests: reads back what the encoder sent, as a
// terminal would, and says what in it is not well formed.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/sixel_encoder.hpp"

namespace kx::test {

struct DecodedSixel {
  int width = 0, height = 0;                    // from the raster attributes
  std::vector<int> pixels;                      // colour register of each pixel; -1: not set
  std::map<int, std::array<int, 3>> registers;  // defined colours, red, green, blue in percent
  std::string error;                            // empty when the image is well formed

  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes one image, from its DCS to its string terminator; `rest` gets what follows it.
DecodedSixel decode_sixel(std::string_view data, std::string_view* rest = nullptr);

// Whether `sixel` is one image that shows exactly `area` of the machine's graphics screen,
// each pixel a square of the scale, in its palette colour, with a register for each colour
// used and no more, numbered from 0.
::testing::AssertionResult shows_area(std::string_view sixel, const Machine& pc, SixelArea area);

}  // namespace kx::test
