#pragma once
// The terminal host's row in the table of hosts: --terminal, the default without
// a display where standard input and output are a terminal, and its own
// --terminal-graphics and --terminal-charset.

#include "hosts/common/host_row.hpp"

namespace kx {

extern const HostRow terminal_row;

}  // namespace kx
