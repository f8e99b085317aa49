#pragma once
// SIGINT, SIGTERM and SIGHUP ask the program to stop as Escape stops it,
// instead of killing it mid-way. A signal also wakes sleep_until_input, even
// when it arrives just before the sleep starts.

#include <chrono>
#include <initializer_list>
#include <optional>

namespace kx {

void install_quit_signals();
// A non-blocking pipe for a signal handler to write to, both ends above the
// standard streams: with standard input closed, a new pipe would otherwise take
// its place and pass for redirected input.
bool make_wake_pipe(int (&fds)[2]);
bool quit_signal_received();

// Sleeps until fd (when not -1) is readable, a quit signal comes or the timeout
// passes (none: no limit). Timeouts are kept to the nanosecond, so that a tick
// wait wakes at its tick.
void sleep_until_input(int fd, std::optional<std::chrono::nanoseconds> timeout);
// The same with several descriptors (each -1 or one to watch).
void sleep_until_input(std::initializer_list<int> fds,
                       std::optional<std::chrono::nanoseconds> timeout);

}  // namespace kx
