#include "hosts/window/window_row.hpp"

#include <cstdlib>

#include "hosts/window/window_options.hpp"

namespace kx {

namespace {

constexpr OptionHelp options_help[] = {
    {"--fullscreen", "start in full screen (Alt+Enter switches)"},
    {"--scale N", "window size: N times 320x240 (default 3, 960x720)"},
    {"--square-pixels",
     "square pixels (N times 320x200) instead of the 4:3\n"
     "shape of the monitor"},
};

OptionTaken take_option(std::span<const std::string> args) {
  WindowOptions checked;
  return take_window_option(args, checked);
}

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
    .options_help = options_help,
    .take_option = take_option,
    .default_where_it_runs = true,
    .why_not_here = why_not_here,
    .last_resort = true,
    .needs_display = true,
    .executable = KESTRIX_WINDOW_EXECUTABLE,
    .make = nullptr,  // in its own executable: make_window_host
};

}  // namespace kx
