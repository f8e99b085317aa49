#pragma once
// A PC model in the graphics mode on the headless host's virtual clock, as the
// drawing benchmarks start from.

#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace kx::bench {

struct GraphicsMachine {
  GraphicsMachine() { pc.set_graphics_mode(); }
  HeadlessHost host;
  Machine pc{host, MachineConfig{.keys_redirected = true, .console_redirected = true}};
};

}  // namespace kx::bench
