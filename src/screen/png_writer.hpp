#pragma once
// PNG files: a screen image as an indexed PNG (its palette in 8-bit
// components), and RGBA pixels as a true-colour one, through libpng or, on
// Windows, the system's own encoder (png_encoder.hpp). The program itself never
// writes PNGs, so this is a library of its own that only the windows, the build
// tools and the tests link (a browser build has no PNG library).

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "screen/screen_image.hpp"

namespace kx {

// Writes to an open file and flushes it; false when the encoder or the file fails.
bool write_png(std::FILE* file, const ScreenImage& image);
// rgba: 4 bytes a pixel (red, green, blue, alpha), row after row.
bool write_rgba_png(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba);

// The same into the file at path, made or replaced; false when anything fails,
// and then no file is left there.
bool write_png_file(const std::string& path, const ScreenImage& image);
bool write_rgba_png_file(const std::string& path, int width, int height,
                         std::span<const std::uint8_t> rgba);

}  // namespace kx
