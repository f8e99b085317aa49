#pragma once
// The size a window opens at, one rule for every window host: the client area
// that the scale asks for (N x 320x240 in the monitor's 4:3 shape, N x 320x200
// with square pixels) in the monitor's own pixels at its DPI, or, when that
// with the window's frame does not fit the monitor's usable area (the screen
// less its taskbars and panels), the largest of the same shape that does, as
// the screen's fit (screen_fit.hpp) fills it with no bar.

#include "screen/letterbox.hpp"

namespace kx {

inline constexpr int default_dpi = 96;  // Windows' 100 %; what the scale's sizes are at

struct PixelSize {
  int width = 0, height = 0;
  friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct WindowPlacing {
  int scale = 3;
  Aspect aspect = vga_monitor;
  int dpi = default_dpi;
  PixelSize usable;  // the monitor's usable area; 0 x 0: not known, no limit
  PixelSize frame;   // what the title bar and borders add to the client area
};

struct WindowSize {
  PixelSize client;
  bool as_asked = true;  // false: made smaller than the scale asks, to fit
  friend constexpr bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The client area that the scale asks for at the DPI.
PixelSize asked_client(int scale, Aspect aspect, int dpi);
// The smallest client area the window may be made: half the screen's size, at the DPI.
PixelSize smallest_client(int dpi);
WindowSize window_size(const WindowPlacing& placing);

}  // namespace kx
