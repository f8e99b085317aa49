#pragma once
// The program in the desktop window.

#include "app/command_line.hpp"

namespace kx {

int launch_window(const CommandLine& options);

}  // namespace kx
