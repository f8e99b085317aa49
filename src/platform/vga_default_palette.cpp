// The palette that selecting the graphics mode loads: the sixteen EGA colours,
// a grey ramp, nine hue wheels of 24 entries (three brightnesses, three
// saturations each) and eight blacks. None of it shows in this program, since
// the intro loads its own palette at once; it is here so that the mode is whole.

#include <array>

#include "platform/machine.hpp"

namespace kx {

namespace {

constexpr std::array<Rgb, 256> make_default_palette() {
  std::array<Rgb, 256> p{};
  for (int i = 0; i < 16; ++i) {
    const int hi = (i & 8) ? 21 : 0;
    auto c = [&](int bit) { return static_cast<std::uint8_t>(((i & bit) ? 42 : 0) + hi); };
    p[i] = Rgb{c(4), c(2), c(1)};
  }
  p[6].green = 21;
  constexpr std::array<std::uint8_t, 16> greys{0,  5,  8,  11, 14, 17, 20, 24,
                                               28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = Rgb{greys[i], greys[i], greys[i]};
  constexpr std::array<int, 3> full{63, 28, 16};
  int n = 32;
  for (int v : full) {
    for (int s : {0, 2 * v / 4, 3 * v / 4}) {  // low component for high, medium, low saturation
      // Six edges of the colour cube, four steps each: red -> yellow -> green -> cyan -> blue ->
      // magenta.
      for (int h = 0; h < 24; ++h) {
        const int edge = h / 4, step = h % 4;
        const int up = s + (v - s) * step / 4, down = v - (v - s) * step / 4;
        int r = 0, g = 0, b = 0;
        switch (edge) {
          case 0:
            r = v, g = up, b = s;
            break;
          case 1:
            r = down, g = v, b = s;
            break;
          case 2:
            r = s, g = v, b = up;
            break;
          case 3:
            r = s, g = down, b = v;
            break;
          case 4:
            r = up, g = s, b = v;
            break;
          default:
            r = v, g = s, b = down;
            break;
        }
        p[n++] = Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                     static_cast<std::uint8_t>(b)};
      }
    }
  }
  return p;  // 248-255 stay black
}

constexpr std::array<Rgb, 256> default_palette = make_default_palette();

}  // namespace

const std::array<Rgb, 256>& vga_default_palette() {
  return default_palette;
}

}  // namespace kx
