#include "app/window_launch.hpp"

#include <unistd.h>

#include <iostream>

#include "app/launch.hpp"
#include "app/window_icon.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/window/window_host.hpp"

namespace kx {

namespace {
constexpr int icon_size = 64;
}

int launch_window(const CommandLine& options) {
  install_quit_signals();
  WindowHost::Options o;
  o.window = {options.fullscreen, options.scale, options.square_pixels, draw_icon(icon_size),
              icon_size};
  o.input_fd = STDIN_FILENO;
  o.console = &std::cout;
  WindowHost host(o);
  MachineConfig config;
  config.keys_redirected = host.keys_redirected();
  // The failure report is read in the window and waits for a key there; with no
  // window there is nothing to wait in.
  config.console_redirected = host.display_fault().has_value();
  return run_on(host, config);
}

}  // namespace kx
