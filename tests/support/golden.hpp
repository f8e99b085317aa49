#pragma once
// Golden screens: indexed 320x200 PNGs in tests/golden, compared byte for byte
// with the frame buffer below the intro picture, and on the palette entries
// that the form screens use. KESTRIX_REGENERATE_GOLDEN=1 writes them anew
// instead (look at each one before committing it).

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/png_image.hpp"

namespace kx::test {

// The intro picture fills rows 0-70 and is not the form's to check.
inline constexpr int golden_first_row = 71;
// Colours the frame and the pages are drawn in.
inline constexpr std::array<int, 8> form_colours{0, 2, 4, 9, 10, 14, 15, 255};

inline bool regenerating_golden() {
  const char* v = std::getenv("KESTRIX_REGENERATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

inline ::testing::AssertionResult matches_golden(const Machine& pc, const std::string& name) {
  const std::string path = std::string(KESTRIX_GOLDEN_DIR) + "/" + name;
  IndexedImage shown = screen_image(pc);
  std::fill(shown.pixels.begin(), shown.pixels.begin() + golden_first_row * shown.width, 0);
  if (regenerating_golden()) {
    if (!write_indexed_png(path, shown))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "regenerated " << path;
  }
  const auto golden = read_indexed_png(path);
  if (!golden) return ::testing::AssertionFailure() << "cannot read " << path;
  if (golden->width != shown.width || golden->height != shown.height) {
    return ::testing::AssertionFailure()
           << path << " is " << golden->width << "x" << golden->height;
  }
  for (int y = golden_first_row; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const auto i = static_cast<std::size_t>(y * shown.width + x);
      if (golden->pixels[i] != shown.pixels[i]) {
        return ::testing::AssertionFailure()
               << name << ": pixel (" << x << ", " << y << ") is " << int{shown.pixels[i]}
               << ", golden " << int{golden->pixels[i]};
      }
    }
  }
  for (int c : form_colours) {
    const Rgb g = golden->palette[c], s = shown.palette[c];
    if (!(g == s)) {
      return ::testing::AssertionFailure()
             << name << ": palette entry " << c << " is (" << int{s.red} << ", " << int{s.green}
             << ", " << int{s.blue} << "), golden (" << int{g.red} << ", " << int{g.green} << ", "
             << int{g.blue} << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kx::test
