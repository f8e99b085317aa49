/*
 * Makes the window host from the command line's display options, adding a 64-pixel icon, input
 * from descriptor 0, standard output as the console, and the options to suggest where there is no
 * display.
 */
#include "app/window_host_row.hpp"

#include <iostream>

#include "app/window_icon.hpp"
#include "hosts/window/window_host.hpp"

namespace kx {

namespace {
constexpr int icon_size = 64;
}

std::unique_ptr<HostBase> make_window_host(const CommandLine& options) {
  WindowHost::Options o;
  o.window = {options.fullscreen, options.scale, options.square_pixels, draw_icon(icon_size),
              icon_size};
  o.input_fd = 0;
  o.console = &std::cout;
  o.without_display = options_without_display();
  return std::make_unique<WindowHost>(o);
}

}  // namespace kx
