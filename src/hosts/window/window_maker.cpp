// The window host for a run, in the window's own executable.
#include "hosts/window/window_host.hpp"
#include "hosts/window/window_row.hpp"

namespace kx {

namespace {
constexpr int icon_size = 64;
}

std::unique_ptr<HostBase> make_window_host(const HostStart& start) {
  WindowHost::Options o = window_host_options(start);
  if (start.draw_icon) {
    o.window.icon_rgba = start.draw_icon(icon_size);
    o.window.icon_size = icon_size;
  }
  return std::make_unique<WindowHost>(o);
}

}  // namespace kx
