#include "app/launch.hpp"

#include <unistd.h>

#include <iostream>

#include "form/program.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/headless/headless_host.hpp"
#ifdef KESTRIX_HAVE_WINDOW
#include "app/window_icon.hpp"
#include "hosts/window/window_host.hpp"
#endif
#include "platform/machine.hpp"

namespace kx {

namespace {

int run_on(Host& host, MachineConfig config) {
  Machine pc(host, config);
  Program program(pc);
  const int status = program.run();
  host.finish(pc);
  return status;
}

int launch_headless() {
  HeadlessHost::Options o;
  o.virtual_clock = false;
  o.input_fd = STDIN_FILENO;
  HeadlessHost host(o);
  MachineConfig config;
  config.keys_redirected = true;  // no keyboard but standard input
  config.console_redirected = !::isatty(STDOUT_FILENO);
  config.console = &std::cout;
  return run_on(host, config);
}

#ifdef KESTRIX_HAVE_WINDOW
constexpr int icon_size = 64;

int launch_window(const CommandLine& options) {
  WindowHost::Options o;
  o.window = {options.fullscreen, options.scale, options.square_pixels, draw_icon(icon_size),
              icon_size};
  o.input_fd = STDIN_FILENO;
  WindowHost host(o);
  MachineConfig config;
  config.keys_redirected = host.keys_redirected();
  // The failure report is read in the window and waits for a key there; with no
  // window there is nothing to wait in.
  config.console_redirected = host.display_fault().has_value();
  config.console = &std::cout;
  return run_on(host, config);
}
#endif

}  // namespace

int launch(const CommandLine& options) {
  install_quit_signals();
#ifdef KESTRIX_HAVE_WINDOW
  if (!options.headless) return launch_window(options);
#else
  (void)options;  // built without the window: headless is all there is
#endif
  return launch_headless();
}

}  // namespace kx
