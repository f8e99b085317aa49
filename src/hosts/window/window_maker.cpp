// The window host for a run, in the window's own executable.
#include <iostream>

#include "hosts/window/window_host.hpp"
#include "hosts/window/window_row.hpp"

namespace kx {

namespace {
constexpr int icon_size = 64;
}

std::unique_ptr<HostBase> make_window_host(const HostStart& start) {
  WindowHost::Options o;
  for (std::size_t i = 0; i < start.own_args.size();) {
    i += static_cast<std::size_t>(take_window_option(start.own_args.subspan(i), o.window).count);
  }
  if (start.draw_icon)
    o.window.icon_rgba = start.draw_icon(icon_size), o.window.icon_size = icon_size;
  o.input_fd = 0;
  o.console = &std::cout;
  o.without_display = start.without_display;
  return std::make_unique<WindowHost>(o);
}

}  // namespace kx
