#pragma once
// A small sixel decoder for the tests: reads back what the encoder sent, as a
// terminal would, and says what in it is not well formed.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace kx::test
