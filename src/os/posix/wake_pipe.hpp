#pragma once
// A pipe that a signal handler writes a byte to, so that a poll which starts
// after the signal still sees it: how quit requests and resizes wake the wait.

namespace kx::os::posix {

// A non-blocking pipe, both ends above the standard streams: with standard
// input closed, a new pipe would otherwise take its place and pass for
// redirected input.
bool make_wake_pipe(int (&fds)[2]);

// Writes one byte from a signal handler, keeping errno as it was.
void poke(int write_end);

// Empties the pipe; whether anything was in it.
bool drain(int read_end);

// The read ends to watch (-1 until the watch has started).
int quit_wake_end();
int resize_wake_end();
int stop_wake_end();
int continue_wake_end();

}  // namespace kx::os::posix
