#pragma once
// How the screen fits a window or a page of any size, for every host that
// scales it: the largest rectangle of the monitor's shape (letterbox), filled
// first with sharp pixels at whole multiples of the screen's own size, then,
// for what is left, with a smooth scale. Every source pixel so takes the same
// size, but for the edge that it shares, blended, with its neighbour.

#include "screen/letterbox.hpp"

namespace kx {

struct ScreenFit {
  ViewRect view;                       // where the screen goes, black around it
  int multiple_x = 1, multiple_y = 1;  // the sharp step: whole multiples of the source
  // Whether a smooth scale follows the sharp step (the view is not the whole multiple).
  bool smooth = false;
  friend constexpr bool operator==(const ScreenFit&, const ScreenFit&) = default;
};

ScreenFit fit_screen(int window_width, int window_height, int source_width, int source_height,
                     Aspect aspect);

}  // namespace kx
