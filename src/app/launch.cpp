#include "app/launch.hpp"

#include <unistd.h>

#include <iostream>

#include "form/program.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/headless/headless_host.hpp"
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

}  // namespace

int launch(const CommandLine& options) {
  (void)options;  // the window host reads the window options
  install_quit_signals();
  return launch_headless();
}

}  // namespace kx
