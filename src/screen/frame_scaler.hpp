#pragma once
// Draws a screen image into a 32-bit frame of any size as fit_screen says:
// sharp pixels at whole multiples, and a smooth scale for the rest, which blends
// a source pixel with its neighbour only in the target pixels that fall between them.

#include <array>
#include <cstdint>
#include <vector>

#include "screen/rgb8.hpp"
#include "screen/screen_fit.hpp"
#include "screen/screen_image.hpp"

namespace kx {

struct Frame32 {
  std::uint32_t* pixels;
  int width, height;
  int pitch;  // in pixels
};

class FrameScaler {
 public:
  // The 32-bit value of each palette index, as the target's pixel format wants it.
  using ColourMap = std::array<std::uint32_t, 256>;

  // Fills `fit.view` of the frame with the image and the rest with `border`.
  void draw(const ScreenImage& image, const ColourMap& colours, std::uint32_t border,
            const Frame32& frame, const ScreenFit& fit);

  // A row or column of the view: the image's one it shows, and `weight` 256ths of
  // the next one (`second`) blended in.
  struct Tap {
    int first, second;
    unsigned weight;
  };

 private:
  // One image row scaled across the view (the columns' taps), into `out`.
  void scale_row(const ScreenImage& image, const ColourMap& colours, int source_row,
                 std::vector<std::uint32_t>& out) const;

  std::vector<Tap> columns_, rows_;
  std::vector<std::uint32_t> upper_, lower_;  // the image rows that the view's row shows
};

// The colour map of the image's palette: pack turns each entry in use, in 8-bit
// components, into the target's 32-bit value; the entries beyond are 0.
template <typename Pack>
FrameScaler::ColourMap colour_map(const ScreenImage& image, Pack pack) {
  FrameScaler::ColourMap colours{};
  for (int i = 0; i < image.colours; ++i) colours[i] = pack(to_rgb8(image.palette[i]));
  return colours;
}

}  // namespace kx
