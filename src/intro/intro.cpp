// Interim intro: the palette entries that the form screens use, no picture yet.
#include "intro/intro.hpp"

#include <array>
#include <cstdint>

namespace kx {

void play_intro(Machine& pc) {
  pc.set_graphics_mode();
  std::array<std::uint8_t, 768> rgb{};
  for (int i = 0; i < 16; ++i) {
    const int hi = (i & 8) ? 21 : 0;
    rgb[3 * i] = static_cast<std::uint8_t>(((i & 4) ? 42 : 0) + hi);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(((i & 2) ? 42 : 0) + hi);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(((i & 1) ? 42 : 0) + hi);
  }
  rgb[3 * 6 + 1] = 21;
  for (int k = 0; k < 16; ++k) {
    const auto v = static_cast<std::uint8_t>((295 - 17 * k) / 5);
    rgb[3 * (16 + k)] = rgb[3 * (16 + k) + 1] = rgb[3 * (16 + k) + 2] = v;
  }
  rgb[765] = rgb[766] = rgb[767] = 63;
  pc.load_palette(0, 256, rgb.data());
}

}  // namespace kx
