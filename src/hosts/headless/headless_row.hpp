#pragma once
// The headless host's row in the table of hosts: --headless, never the default.

#include "hosts/common/host_row.hpp"

namespace kx {

extern const HostRow headless_row;

}  // namespace kx
