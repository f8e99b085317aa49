#pragma once
// What a POSIX standard input keeps besides its descriptor: the terminal's
// settings from before raw mode, to put back.

#include <termios.h>

#include <string>

#include "os/standard_input.hpp"

namespace kx::os {

struct StandardInput::State {
  bool raw = false;
  termios saved{};
  std::string typed_ahead;  // read when raw mode was set
};

}  // namespace kx::os
