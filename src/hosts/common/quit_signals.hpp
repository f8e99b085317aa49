#pragma once
// SIGINT, SIGTERM and SIGHUP ask the program to stop as Escape stops it,
// instead of killing it mid-way.

namespace kx {

void install_quit_signals();
bool quit_signal_received();

}  // namespace kx
