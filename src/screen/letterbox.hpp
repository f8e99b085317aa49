#pragma once
// Where the screen goes in a window of any size: the largest rectangle of the
// monitor's shape that fits, centred, with black bars on the two other sides.

namespace kx {

struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The shape of the picture on the monitor.
struct Aspect {
  int width, height;
};
inline constexpr Aspect vga_monitor{4, 3};    // what a VGA monitor shows 320x200 (and text) as
inline constexpr Aspect square_pixels{8, 5};  // 320x200 with square pixels

ViewRect letterbox(int window_width, int window_height, Aspect aspect);

}  // namespace kx
