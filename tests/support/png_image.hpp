#pragma once
// Indexed PNG files read back, for golden-image tests and the window's
// screenshots (the program writes them with screen/png_writer.hpp, and never reads one).

#include <optional>
#include <string>

#include "screen/screen_image.hpp"

namespace kx::test {

// The image with its palette in 6-bit components; nothing unless the file is an
// 8-bit indexed PNG.
std::optional<ScreenImage> read_indexed_png(const std::string& path);

}  // namespace kx::test
