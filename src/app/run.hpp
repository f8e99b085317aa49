#pragma once
// A run of the program from the command line to its exit status: the host that
// the table of hosts picks, the PC model on it, and the program on that.

#include <memory>
#include <string_view>

#include "app/host_table.hpp"
#include "platform/machine.hpp"

namespace kx {

// The program on a host, from start-up to its end.
int run_on(Host& host, MachineConfig config);

// The PC model's settings that follow from the host: where keys come from, and
// whether a failure report is seen by a person who can press a key.
MachineConfig config_for(const HostBase& host);

using MakeHost = std::unique_ptr<HostBase> (*)(const CommandLine&);

// The whole of an executable's main. An executable of a host's own passes that
// host's name and how to make it; the main executable passes nothing.
int run_main(int argc, char** argv, std::string_view own_host = {}, MakeHost make_own = nullptr);

}  // namespace kx
