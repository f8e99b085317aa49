#pragma once
// The PC's 8x16 text font in code page 437, made at build time from a bitmap
// font package (its notice is in the generated source). Row 0 is the top; the
// bit of value 128 is the leftmost pixel.

#include <array>
#include <cstdint>

namespace kx {

using Glyph8x16 = std::array<std::uint8_t, 16>;
extern const std::array<Glyph8x16, 256> cp437_font;

}  // namespace kx
