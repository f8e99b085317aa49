#pragma once
// What the failure report adds when a window host has no window to show the
// screen in: the cause, and the options that do without a display.

#include <string>

namespace kx {

inline std::string no_display_reason(const std::string& cause, const std::string& without_display) {
  return "No window can be opened: " + cause + ". Run with " + without_display +
         " to do without a display.";
}

}  // namespace kx
