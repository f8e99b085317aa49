#pragma once
// Requests from outside to stop the program as Escape stops it, instead of
// killing it mid-way: on POSIX the signals SIGINT, SIGTERM and SIGHUP; on
// Windows Ctrl+C, Ctrl+Break and the console closed (SetConsoleCtrlHandler).
// A request also wakes os::wait_for_wake, even one that came just before the
// wait started.

namespace kx::os {

// Starts watching (once; later calls do nothing). It also makes writing to a
// pipe whose reader has gone fail instead of ending the program.
void watch_quit_requests();

// Whether a request has come since the watch started. It stays true.
bool quit_requested();

}  // namespace kx::os
