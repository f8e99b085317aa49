#pragma once
// The program's icon, drawn from the intro picture: the first letter of the
// logo, its pixels kept sharp, on a black tile with rounded corners. The
// window shows it, and the desktop's icon files are made from it at build time.

#include <cstdint>
#include <vector>

namespace kx {

// RGBA, row after row, size x size pixels; size at least 16.
std::vector<std::uint8_t> draw_icon(int size);

}  // namespace kx
