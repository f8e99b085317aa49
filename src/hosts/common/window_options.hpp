#pragma once
// How a window looks, and the command line's options that say so (--fullscreen,
// --scale N, --square-pixels): the same for the Linux window and the Windows one,
// and apart from any toolkit, so that the main executable's table of hosts can
// parse them without loading the window's libraries.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/host_row.hpp"

namespace kx {

struct WindowOptions {
  bool fullscreen = false;
  // The window is scale x 320x240, or scale x 320x200 with square pixels, at 96
  // DPI; 0: the default scale, or the largest size below it that fits the screen.
  int scale = 0;
  bool square_pixels = false;
  // The window's icon: RGBA, icon_size x icon_size pixels; none when empty (a
  // Windows window takes its icon from the executable's resources).
  std::vector<std::uint8_t> icon_rgba;
  int icon_size = 0;
};

inline constexpr int max_window_scale = 16;
inline constexpr int default_window_scale = 3;

// The window's option at the front of `args`, if it is one, into `options`.
OptionTaken take_window_option(std::span<const std::string> args, WindowOptions& options);
// The same for a host's row, which only checks the option: the host takes it when made.
OptionTaken check_window_option(std::span<const std::string> args);

// The window's options in --help.
inline constexpr OptionHelp window_options_help[] = {
    {"--fullscreen", "start in full screen (Alt+Enter switches)"},
    {"--scale N",
     "window size: N times 320x240 (default 3, 960x720, or the\n"
     "largest that fits the screen)"},
    {"--square-pixels",
     "square pixels (N times 320x200) instead of the 4:3\n"
     "shape of the monitor"},
};

// The row of a window host in the table of hosts: what the two window hosts share.
constexpr HostRow window_host_row(std::string_view help, std::string (*why_not_here)(),
                                  std::string_view executable, MakeHost make) {
  return {.name = "window",
          .option = "--window",
          .help = help,
          .options_title = "The window:",
          .options_help = window_options_help,
          .take_option = check_window_option,
          .default_where_it_runs = true,
          .why_not_here = why_not_here,
          .last_resort = true,
          .needs_display = true,
          .executable = executable,
          .make = make};
}

}  // namespace kx
