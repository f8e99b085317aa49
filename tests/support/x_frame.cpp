/*
 * Builds the frame a window should show and reads back the one an X server holds, both as 0xRRGGBB
 * words, so that the two compare with plain equality. A window's place, parsed from text, tells
 * the grab which rectangle to cut out of the root window. The search then finds an expected frame
 * inside a larger grab, such as one that includes a window border.
 */
#include "support/x_frame.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "screen/frame_scaler.hpp"
#include "screen/screen_fit.hpp"
#include "support/child_process.hpp"

namespace kx::test {

using namespace std::chrono_literals;

RgbFrame window_frame(const ScreenImage& image, int width, int height, Aspect aspect) {
  RgbFrame f{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  const auto colours = colour_map(image, [](Rgb8 c) {
    return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
  });
  FrameScaler scaler;
  scaler.draw(image, colours, 0, {f.pixels.data(), width, height, width},
              fit_screen(width, height, image.width, image.height, aspect));
  return f;
}

WindowPlace place_from_geometry(const std::string& g) {
  WindowPlace p;
  const auto at = g.find("Position:"), size = g.find("Geometry:");
  // With either label missing the place stays 0x0, which grab_x turns down before it starts a
  // process.
  if (at == std::string::npos || size == std::string::npos) return p;
  std::sscanf(g.c_str() + at, "Position: %d,%d", &p.x, &p.y);
  std::sscanf(g.c_str() + size, "Geometry: %dx%d", &p.width, &p.height);
  return p;
}

std::optional<RgbFrame> grab_x(const std::string& display, const WindowPlace& p) {
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  std::ostringstream crop;
  crop << p.width << 'x' << p.height << '+' << p.x << '+' << p.y;
  ChildProcess im(
      {.program = "import",
       .args = {"-window", "root", "-crop", crop.str(), "+repage", "-depth", "8", "rgb:-"},
       .env = {{"DISPLAY", display}},
       .input = NoInput{}});
  const ChildResult r = im.finish(30s);
  const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
  // Three bytes a pixel: a 2x2 place must give exactly 12. A rectangle cut short at the screen's
  // edge gives fewer and counts as unreadable.
  if (!r.exited || r.status != 0 || r.output.size() != 3 * n) return std::nullopt;
  RgbFrame f{p.width, p.height, std::vector<std::uint32_t>(n)};
  for (std::size_t i = 0; i < n; ++i) {
    // Through unsigned char, since a signed char of 0xFF would widen to all ones and spill over
    // the other components.
    const auto* px = reinterpret_cast<const unsigned char*>(r.output.data() + 3 * i);
    f.pixels[i] = std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2];
  }
  return f;
}

namespace {

// Whether `inner` is in `outer` with its top left at (x, y).
bool frame_at(const RgbFrame& outer, const RgbFrame& inner, int x, int y) {
  // The caller keeps x and y such that inner fits; nothing is checked here.
  for (int row = 0; row < inner.height; ++row) {
    const auto* a = outer.pixels.data() + static_cast<std::size_t>(y + row) * outer.width + x;
    const auto* b = inner.pixels.data() + static_cast<std::size_t>(row) * inner.width;
    if (!std::equal(b, b + inner.width, a)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::pair<int, int>> find_frame(const RgbFrame& outer, const RgbFrame& inner) {
  // Goes row by row, so the topmost match wins, then the leftmost. An outer width of 5 and an
  // inner one of 3 try x from 0 to 2; an inner frame larger than outer is never compared.
  for (int y = 0; y + inner.height <= outer.height; ++y) {
    for (int x = 0; x + inner.width <= outer.width; ++x) {
      if (frame_at(outer, inner, x, y)) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace kx::test
