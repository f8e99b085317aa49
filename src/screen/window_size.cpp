#include "screen/window_size.hpp"

#include <algorithm>

#include "platform/machine.hpp"

namespace kx {

namespace {

int at_dpi(int pixels, int dpi) {
  return static_cast<int>((static_cast<long>(pixels) * dpi + default_dpi / 2) / default_dpi);
}

}  // namespace

PixelSize asked_client(int scale, Aspect aspect, int dpi) {
  const int width = std::max(scale, 1) * Machine::screen_width;
  return {at_dpi(width, dpi), at_dpi(width * aspect.height / aspect.width, dpi)};
}

PixelSize smallest_client(int dpi) {
  return {at_dpi(Machine::screen_width / 2, dpi), at_dpi(Machine::screen_height / 2, dpi)};
}

WindowSize window_size(const WindowPlacing& p) {
  const PixelSize asked = asked_client(p.scale, p.aspect, p.dpi);
  const int room_width = p.usable.width > 0 ? p.usable.width - p.frame.width : asked.width;
  const int room_height = p.usable.height > 0 ? p.usable.height - p.frame.height : asked.height;
  if (asked.width <= room_width && asked.height <= room_height) return {asked, true};
  // Whole units of the shape, so that the screen fills the client area with no bar;
  // never below the smallest, which a screen too small for even that overhangs.
  const int units = std::max(std::min(std::min(asked.width, room_width) / p.aspect.width,
                                      std::min(asked.height, room_height) / p.aspect.height),
                             smallest_client(p.dpi).width / p.aspect.width);
  return {{units * p.aspect.width, units * p.aspect.height}, false};
}

}  // namespace kx
