#pragma once
// SIGWINCH, the terminal's change of size, as a descriptor to wait on: the
// handler writes to a pipe, so that a wait that starts after the signal still
// sees it.

namespace kx {

// Installs the handler (once); gives the pipe's end to watch, -1 when there is none.
int install_resize_signal();
// Whether a resize came since the last call; empties the pipe.
bool resize_received();

}  // namespace kx
