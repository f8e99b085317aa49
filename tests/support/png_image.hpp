#pragma once
// Indexed 320x200 PNG images of the graphics screen, for golden-image tests.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.hpp"

namespace kx::test {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row after row
  std::array<Rgb, 256> palette{};    // 6-bit components
};

bool write_indexed_png(const std::string& path, const IndexedImage& image);
std::optional<IndexedImage> read_indexed_png(const std::string& path);
IndexedImage screen_image(const Machine& pc);

}  // namespace kx::test
