#pragma once
// The command line: which host, how the window looks, --skip-intro, --help and --version.

#include <optional>
#include <string>
#include <vector>

namespace kx {

struct CommandLine {
  std::string host;  // the host's name, as an option named it; empty: chosen by the table's rules
  bool fullscreen = false;
  int scale = 3;  // the window is scale x (320 x 240), or scale x (320 x 200) with square pixels
  bool square_pixels = false;
  std::string terminal_graphics = "auto";  // --terminal-graphics: auto, sixel or text
  bool skip_intro = false;  // start at page 1's fade at once
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<CommandLine> options;  // empty when the command line is wrong
  std::string error;                   // then: what is wrong
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string help_text();
std::string version_text();

}  // namespace kx
