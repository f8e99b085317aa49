#pragma once
// The PC's 6-bit colours as the 8-bit components that everything outside it
// (a window's surface, a PNG file, a canvas) takes.

#include <cstdint>

#include "platform/machine.hpp"

namespace kx {

struct Rgb8 {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend constexpr bool operator==(const Rgb8&, const Rgb8&) = default;
};

// A 6-bit DAC level as an 8-bit component: 0 stays 0 and 63 becomes 255, the
// levels between spread evenly (the top bits repeated in the bottom two).
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// The DAC level of an 8-bit component; gives back what dac_to_8bit was given.
constexpr std::uint8_t dac_from_8bit(std::uint8_t v) {
  return static_cast<std::uint8_t>(v >> 2);
}

constexpr Rgb8 to_rgb8(const Rgb& c) {
  return {dac_to_8bit(c.red), dac_to_8bit(c.green), dac_to_8bit(c.blue)};
}

}  // namespace kx
