#pragma once
// Indexed PNG files read back, for golden-image tests and the window's
// screenshots (the program writes them with screen/png_writer.hpp, and never reads one):
// through libpng, or on Windows through the system's decoder (windows/png_image_wic.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_image.hpp"

namespace kx::test {

// The image with its palette in 6-bit components; nothing unless the file is an
// 8-bit indexed PNG.
std::optional<ScreenImage> read_indexed_png(const std::string& path);
// Any PNG as 4 bytes a pixel (red, green, blue, alpha); empty when it cannot be read.
std::vector<std::uint8_t> read_rgba_png(const std::string& path, int& width, int& height);

}  // namespace kx::test
