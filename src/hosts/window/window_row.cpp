#include "hosts/window/window_row.hpp"

#include <cstdlib>

#include "hosts/common/window_options.hpp"

namespace kx {

namespace {

// An empty result means the window can run here. A variable set to nothing counts as unset.
std::string why_not_here() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return {};
  }
  return "no desktop display (DISPLAY or WAYLAND_DISPLAY)";
}

}  // namespace

const HostRow window_row =
    window_host_row("in a desktop window (the default where there is a display)", why_not_here,
                    KESTRIX_WINDOW_EXECUTABLE, nullptr);  // in its own executable: make_window_host

}  // namespace kx
