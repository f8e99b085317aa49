#include "screen/letterbox.hpp"

namespace kx {

ViewRect letterbox(int window_width, int window_height, Aspect aspect) {
  if (window_width <= 0 || window_height <= 0) return {};
  ViewRect r;
  // Compare in whole numbers, so that an exact fit leaves no bar of one pixel.
  if (static_cast<long>(window_width) * aspect.height <=
      static_cast<long>(window_height) * aspect.width) {
    r.width = window_width;
    r.height = static_cast<int>(static_cast<long>(window_width) * aspect.height / aspect.width);
  } else {
    r.height = window_height;
    r.width = static_cast<int>(static_cast<long>(window_height) * aspect.width / aspect.height);
  }
  r.x = (window_width - r.width) / 2;
  r.y = (window_height - r.height) / 2;
  return r;
}

}  // namespace kx
