#pragma once
// The one thing a PNG library does for png_writer.cpp: 8-bit samples into PNG
// bytes on an open file. One backend is built: libpng where the system has it,
// the Windows Imaging Component on Windows (Debian has no libpng for mingw, and
// Windows has its own encoder). The caller has checked the sizes.

#include <cstdint>
#include <cstdio>
#include <span>

#include "screen/rgb8.hpp"

namespace kx::png {

// width x height palette indices, row after row, with at most 256 colours.
bool encode_indexed(std::FILE* file, int width, int height, std::span<const Rgb8> palette,
                    std::span<const std::uint8_t> pixels);
// 4 bytes a pixel: red, green, blue, alpha.
bool encode_rgba(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace kx::png
