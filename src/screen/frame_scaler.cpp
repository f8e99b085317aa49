#include "screen/frame_scaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kx {

namespace {

// The image's rows or columns that a row or column of the view shows: the screen
// first drawn at `multiple` times its size with sharp pixels, then scaled to the
// view's size smoothly, sampled at each target pixel's centre. Where both of the
// two sharp pixels that a sample falls between show one source pixel, there is no
// blend; so a whole multiple is sharp throughout.
void build_taps(int view, int source, int multiple, std::vector<FrameScaler::Tap>& taps) {
  taps.resize(static_cast<std::size_t>(std::max(view, 0)));
  const int sharp = source * multiple;
  for (int t = 0; t < view; ++t) {
    FrameScaler::Tap& tap = taps[static_cast<std::size_t>(t)];
    if (sharp == view) {
      tap = {t / multiple, t / multiple, 0};
      continue;
    }
    const double p = std::max(0.0, (t + 0.5) * sharp / view - 0.5);
    const int i0 = std::min(static_cast<int>(p), sharp - 1);
    const int i1 = std::min(i0 + 1, sharp - 1);
    tap.first = i0 / multiple;
    tap.second = i1 / multiple;
    tap.weight = tap.first == tap.second ? 0 : static_cast<unsigned>(std::lround((p - i0) * 256));
    if (tap.weight == 0) tap.second = tap.first;
    if (tap.weight >= 256) tap = {tap.second, tap.second, 0};
  }
}

// Each 8-bit channel of a and b mixed, `w` 256ths of b.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned w) {
  if (w == 0 || a == b) return a;
  const std::uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8;
  const std::uint32_t ga = (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) >> 8;
  return (rb & 0xFF00FFu) | ((ga & 0xFF00FFu) << 8);
}

}  // namespace

void FrameScaler::scale_row(const ScreenImage& image, const ColourMap& colours, int source_row,
                            std::vector<std::uint32_t>& out) const {
  const std::uint8_t* src =
      image.pixels.data() + static_cast<std::size_t>(source_row) * image.width;
  out.resize(columns_.size());
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    const Tap& t = columns_[x];
    out[x] = mix(colours[src[t.first]], colours[src[t.second]], t.weight);
  }
}

void FrameScaler::draw(const ScreenImage& image, const ColourMap& colours, std::uint32_t border,
                       const Frame32& frame, const ScreenFit& fit) {
  ViewRect view = fit.view;
  view.width = std::min(view.width, frame.width - view.x);
  view.height = std::min(view.height, frame.height - view.y);
  build_taps(view.width, image.width, fit.multiple_x, columns_);
  build_taps(view.height, image.height, fit.multiple_y, rows_);
  // The two image rows that the current row of the view shows, scaled across once each.
  int upper_index = -1, lower_index = -1;
  Tap previous{-1, -1, 0};
  for (int y = 0; y < frame.height; ++y) {
    std::uint32_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.pitch;
    if (y < view.y || y >= view.y + view.height || view.width <= 0) {
      std::fill(row, row + frame.width, border);
      continue;
    }
    std::fill(row, row + view.x, border);
    std::fill(row + view.x + view.width, row + frame.width, border);
    const Tap& ty = rows_[static_cast<std::size_t>(y - view.y)];
    if (ty.first == previous.first && ty.second == previous.second &&
        ty.weight == previous.weight) {
      // The same image row again: copy the row above.
      std::memcpy(row + view.x, row - frame.pitch + view.x, sizeof(std::uint32_t) * view.width);
      continue;
    }
    previous = ty;
    if (ty.first == lower_index) {
      std::swap(upper_, lower_);
      std::swap(upper_index, lower_index);
    }
    if (ty.first != upper_index) {
      scale_row(image, colours, ty.first, upper_);
      upper_index = ty.first;
    }
    if (ty.weight == 0) {
      std::memcpy(row + view.x, upper_.data(), sizeof(std::uint32_t) * view.width);
      continue;
    }
    if (ty.second != lower_index) {
      scale_row(image, colours, ty.second, lower_);
      lower_index = ty.second;
    }
    for (int x = 0; x < view.width; ++x) row[view.x + x] = mix(upper_[x], lower_[x], ty.weight);
  }
}

}  // namespace kx
