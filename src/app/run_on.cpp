#include "app/run.hpp"

namespace kx {

int run_on(Host& host, MachineConfig config, ProgramOptions options) {
  Machine pc(host, config);
  Program program(pc, options);
  const int status = program.run();
  host.finish(pc);
  return status;
}

MachineConfig config_for(const HostBase& host) {
  MachineConfig config;
  config.keys_redirected = host.keys_from_input();
  // The failure report waits for a key only where a person can see it and press one.
  config.console_redirected = host.display_fault().has_value() || !host.has_keyboard();
  return config;
}

}  // namespace kx
