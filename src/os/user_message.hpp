#pragma once
// Words for the user where the standard streams reach nobody: a window program
// started from the desktop (a double-click, the Start menu, a shortcut) has no
// console, and what it writes there is lost.

#include <string_view>

namespace kx::os {

// Whether standard output and standard error both reach nobody: no console,
// and neither is redirected to a file or a pipe.
bool streams_reach_nobody();

// Shows `text` in a message box titled `title` until the user closes it, with
// the error sign when `error`. Where the system has no message box, the text
// goes to standard error.
void show_message(std::string_view title, std::string_view text, bool error);

}  // namespace kx::os
