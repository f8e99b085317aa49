#pragma once
// What the failure report adds when a window host has no window to show the
// screen in: the cause, and the options that do without a display (and over
// SSH, that ssh wants -t for the terminal).

#include <string>

#include "hosts/common/ssh_hint.hpp"
#include "platform/escaped_text.hpp"

namespace kx {

inline std::string no_display_reason(const std::string& cause, const std::string& without_display) {
  return "No window can be opened: " + escape_controls(cause) + ". Run with " + without_display +
         " to do without a display" + std::string(ssh_terminal_hint()) + ".";
}

}  // namespace kx
