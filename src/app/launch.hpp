#pragma once
// Builds the host and the PC model that the command line asks for, runs the
// program on them and gives the exit status.

#include "app/command_line.hpp"

namespace kx {

int launch(const CommandLine& options);

}  // namespace kx
