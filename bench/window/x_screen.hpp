#pragma once
// What the window probes read from the X server: the program's window, and
// pixels of it as the server's frame buffer holds them.

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kx::bench {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

class XScreen {
 public:
  XScreen();  // the display named by DISPLAY; exits when there is none
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  Display* display() const { return display_; }
  // The viewable top-level windows that have a title.
  std::set<Window> windows();
  // The largest viewable top-level window that is not in `old`.
  std::optional<Window> largest_window(const std::set<Window>& old = {});
  // The window's area in root coordinates.
  Area area_of(Window w);
  // The pixels of an area of the root window, 0xRRGGBB, row after row.
  std::vector<std::uint32_t> grab(const Area& a);

 private:
  Display* display_;
};

// The smallest area that holds every pixel in which two grabs of `a` differ; empty if none.
Area changed_area(const Area& a, const std::vector<std::uint32_t>& before,
                  const std::vector<std::uint32_t>& after);

}  // namespace kx::bench
