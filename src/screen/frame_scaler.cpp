#include "screen/frame_scaler.hpp"

#include <algorithm>
#include <cstring>

namespace kx {

void FrameScaler::draw(const ScreenImage& image, const ColourMap& colours, std::uint32_t border,
                       const Frame32& frame, ViewRect view) {
  view.width = std::min(view.width, frame.width - view.x);
  view.height = std::min(view.height, frame.height - view.y);
  source_x_.resize(static_cast<std::size_t>(std::max(view.width, 0)));
  for (int x = 0; x < view.width; ++x) {
    source_x_[x] = static_cast<int>(static_cast<long>(x) * image.width / view.width);
  }
  int previous_source_y = -1;
  for (int y = 0; y < frame.height; ++y) {
    std::uint32_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.pitch;
    if (y < view.y || y >= view.y + view.height || view.width <= 0) {
      std::fill(row, row + frame.width, border);
      continue;
    }
    std::fill(row, row + view.x, border);
    std::fill(row + view.x + view.width, row + frame.width, border);
    const int sy = static_cast<int>(static_cast<long>(y - view.y) * image.height / view.height);
    if (sy == previous_source_y) {
      // The same image row again: copy the row above.
      std::memcpy(row + view.x, row - frame.pitch + view.x, sizeof(std::uint32_t) * view.width);
      continue;
    }
    previous_source_y = sy;
    const std::uint8_t* src = image.pixels.data() + static_cast<std::size_t>(sy) * image.width;
    for (int x = 0; x < view.width; ++x) row[view.x + x] = colours[src[source_x_[x]]];
  }
}

}  // namespace kx
