#pragma once
// The Windows window's row in the table of hosts: --window, the default (a
// Windows desktop always has a display), with the same --fullscreen, --scale
// and --square-pixels as the Linux window. It runs in the one executable: a
// Windows program needs nothing beyond the system to open a window.

#include "hosts/common/host_row.hpp"

namespace kx {

extern const HostRow win32_window_row;

}  // namespace kx
