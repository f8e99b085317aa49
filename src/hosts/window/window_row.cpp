/*
 * Defines one constant row of data and the check it points to, which only reads the environment
 * and does not try to open a display.
 */
#include "hosts/window/window_row.hpp"

#include <cstdlib>

#include "hosts/common/window_options.hpp"

namespace kx {

namespace {

// An empty result means the window can run here. A variable set to nothing counts as unset.
std::string why_not_here() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return {};
  }
  return "no desktop display (DISPLAY or WAYLAND_DISPLAY)";
}

}  // namespace

const HostRow window_row{
    .name = "window",
    .option = "--window",
    .help = "in a desktop window (the default where there is a display)",
    .options_title = "The window:",
    .options_help = window_options_help,
    .take_option = check_window_option,
    .default_where_it_runs = true,
    .why_not_here = why_not_here,
    .last_resort = true,
    .needs_display = true,
    .executable = KESTRIX_WINDOW_EXECUTABLE,
    .make = nullptr,  // in its own executable: make_window_host
};

}  // namespace kx
