#pragma once
// Builds the host and the PC model that the command line asks for, runs the
// program on them and gives the exit status.

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "platform/host.hpp"
#include "platform/machine.hpp"

namespace kx {

// The program on a host, from start-up to its end.
int run_on(Host& host, MachineConfig config);

// argv is the whole command line, for handing the run to the window's executable:
// the window host and its libraries are loaded only when a window is wanted.
int launch(const CommandLine& options, const std::vector<std::string>& argv);

}  // namespace kx
