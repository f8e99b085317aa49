/*
 * Works out the sharp whole-number scale inside the letterboxed view and whether a smooth one must
 * follow.
 */
#include "screen/screen_fit.hpp"

#include <algorithm>

namespace kx {

ScreenFit fit_screen(int window_width, int window_height, int source_width, int source_height,
                     Aspect aspect) {
  ScreenFit fit;
  fit.view = letterbox(window_width, window_height, aspect);
  if (source_width <= 0 || source_height <= 0 || fit.view.width <= 0) return fit;
  // At least 1, even when the view is smaller than the source. A 1600x1200 view of 320x200 gives 5
  // and 6 with nothing left; 1000x750 gives 3 and 3, then a smooth scale.
  fit.multiple_x = std::max(1, fit.view.width / source_width);
  fit.multiple_y = std::max(1, fit.view.height / source_height);
  fit.smooth = fit.view.width != fit.multiple_x * source_width ||
               fit.view.height != fit.multiple_y * source_height;
  return fit;
}

}  // namespace kx
