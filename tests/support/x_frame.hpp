#pragma once
// A window's pixels as an X server holds them, read with ImageMagick's import,
// and the frame that a window of a given size must show: for the tests of the
// windows (SDL's under Xvfb, Windows' under Wine), which read them back.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/letterbox.hpp"
#include "screen/screen_image.hpp"

namespace kx::test {

// Pixels as the X server holds them: 0xRRGGBB, row after row.
struct RgbFrame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The screen image as a window of that size shows it: the shared scaling rule's
// frame, letterboxed in the monitor's shape.
RgbFrame window_frame(const ScreenImage& image, int width, int height, Aspect aspect = vga_monitor);

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;  // the X window, its frame (if any) included
};

// What `xdotool getwindowgeometry` says of a window, as a place.
WindowPlace place_from_geometry(const std::string& geometry);

// That rectangle of the X server's screen on `display`; nothing when it cannot be read.
std::optional<RgbFrame> grab_x(const std::string& display, const WindowPlace& place);

// Where `inner` stands in `outer`, its top left corner; nothing when it does not.
std::optional<std::pair<int, int>> find_frame(const RgbFrame& outer, const RgbFrame& inner);

}  // namespace kx::test
