#pragma once
// The operating-system calls behind the output file, as the PC model sees them:
// the interface and the system's own are in os/file_system.hpp, the
// implementations in os/posix (and a page's in memory, hosts/browser).

#include "os/file_system.hpp"
