#pragma once
// A run of the program from the command line to its exit status: the host that
// the table of hosts picks, the PC model on it, and the program on that.

#include <string_view>

#include "app/host_table.hpp"

namespace kx {

// The whole of an executable's main. An executable of a host's own passes that
// host's name and how to make it; the main executable passes nothing.
int run_main(int argc, char** argv, std::string_view own_host = {}, MakeHost make_own = nullptr);

}  // namespace kx
