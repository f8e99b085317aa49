#pragma once
// The window's row in the table of hosts: --window, the default where there is
// a desktop display, and its own --fullscreen, --scale and --square-pixels. The
// window runs in an executable of its own, so that a run without one never loads
// SDL: the row (kestrix_window_row) has no SDL in it, and that executable's entry
// hands make_window_host (kestrix_window) to run_main.

#include "hosts/common/host_row.hpp"

namespace kx {

extern const HostRow window_row;

std::unique_ptr<HostBase> make_window_host(const HostStart& start);

}  // namespace kx
