#pragma once
// IntroPicture: the title picture, row after row; pixel (x, y) is byte
// 320 y + x. The tool in tools/intro_picture draws it from the 5x7 font
// during the build; the program embeds it as constant data.

#include <array>
#include <cstdint>

#include "intro/intro_bands.hpp"

namespace kx {

inline constexpr std::array<std::uint8_t, intro_picture_size> IntroPicture{
#include "intro_picture_pixels.inc"
};

}  // namespace kx
