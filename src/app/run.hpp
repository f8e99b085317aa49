#pragma once
// A run of the program on a host that is already made, from start-up to the exit
// status: every entry's, the page's too, which has no command line.

#include "form/program.hpp"
#include "hosts/common/host_base.hpp"
#include "platform/machine.hpp"

namespace kx {

// The program on a host, from start-up to its end.
int run_on(Host& host, MachineConfig config, ProgramOptions options = {});

// The PC model's settings that follow from the host: where keys come from, and
// whether a failure report is seen by a person who can press a key.
MachineConfig config_for(const HostBase& host);

}  // namespace kx
