#pragma once
// The events that wake os::wait_for_wake on Windows, where a pipe cannot be
// waited on: a quit request sets one, standard input's reading thread another.

#include <windows.h>

namespace kx::os::windows {

// Set by a quit request and left set: every later wait returns at once.
HANDLE quit_event();

}  // namespace kx::os::windows
