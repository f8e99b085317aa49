#pragma once
// Golden screens: indexed PNGs in tests/golden, compared byte for byte with a
// screen image on the rows and the palette entries that a test owns.
// KESTRIX_REGENERATE_GOLDEN=1 writes them anew instead (look at each one
// before committing it).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "form/form_colours.hpp"
#include "screen/png_writer.hpp"
#include "screen/screen_image.hpp"
#include "support/png_image.hpp"

namespace kx::test {

// The intro picture fills rows 0-70 and is not the form's to check.
inline constexpr int golden_first_row = 71;
// Colours the frame and the pages are drawn in.
inline constexpr std::array<int, 8> form_colours{0,  2,  colour::notice,   colour::answer, 10,
                                                 14, 15, colour::form_text};

// What of an image is compared: its rows from first_row down (the rows above are
// written as 0), and the palette entries listed.
struct GoldenPart {
  int first_row = 0;
  std::span<const int> palette_entries;
};
inline constexpr GoldenPart form_screen{golden_first_row, form_colours};
inline constexpr GoldenPart whole_frame{0, {}};

inline bool regenerating_golden() {
  const char* v = std::getenv("KESTRIX_REGENERATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

inline ::testing::AssertionResult matches_golden(ScreenImage shown, const std::string& name,
                                                 GoldenPart part) {
  const std::string path = std::string(KESTRIX_GOLDEN_DIR) + "/" + name;
  std::fill(shown.pixels.begin(), shown.pixels.begin() + part.first_row * shown.width, 0);
  if (regenerating_golden()) {
    if (!write_png_file(path, shown))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "regenerated " << path;
  }
  const auto golden = read_indexed_png(path);
  if (!golden) return ::testing::AssertionFailure() << "cannot read " << path;
  if (golden->width != shown.width || golden->height != shown.height) {
    return ::testing::AssertionFailure()
           << path << " is " << golden->width << "x" << golden->height;
  }
  for (int y = part.first_row; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const auto i = static_cast<std::size_t>(y * shown.width + x);
      if (golden->pixels[i] != shown.pixels[i]) {
        return ::testing::AssertionFailure()
               << name << ": pixel (" << x << ", " << y << ") is " << int{shown.pixels[i]}
               << ", golden " << int{golden->pixels[i]};
      }
    }
  }
  for (int c : part.palette_entries) {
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

// The graphics screen below the intro picture, in the form's colours.
inline ::testing::AssertionResult matches_golden(const Machine& pc, const std::string& name) {
  return matches_golden(screen_image(pc), name, form_screen);
}

// A screen against a golden page below the intro picture: the same but for the
// cursor block that the editor draws once the page is shown, one glyph box in
// its colour, as a window shows the page while it waits for a key.
inline ::testing::AssertionResult golden_but_cursor(const ScreenImage& shot,
                                                    const std::string& name) {
  const auto golden = read_indexed_png(std::string(KESTRIX_GOLDEN_DIR) + "/" + name);
  if (!golden) return ::testing::AssertionFailure() << "cannot read " << name;
  if (shot.width != golden->width || shot.height != golden->height) {
    return ::testing::AssertionFailure()
           << name << ": the screen is " << shot.width << "x" << shot.height;
  }
  int left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (int y = golden_first_row; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t s = shot.pixels[y * shot.width + x],
                         g = golden->pixels[y * shot.width + x];
      if (s == g) continue;
      if (s != colour::notice) {
        return ::testing::AssertionFailure() << name << ": pixel (" << x << ", " << y << ") is "
                                             << int{s} << ", golden " << int{g};
      }
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right - left >= 5 || bottom - top >= 7) {
    return ::testing::AssertionFailure() << name << ": more than the cursor differs";
  }
  for (int c : form_colours) {
    if (!(shot.palette[c] == golden->palette[c])) {
      return ::testing::AssertionFailure() << name << ": palette entry " << c << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kx::test
