#include "app/command_line.hpp"

#include <charconv>

namespace kx {

#ifndef KESTRIX_VERSION
#define KESTRIX_VERSION "unknown"
#endif

namespace {
constexpr int max_scale = 16;
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--square-pixels") {
      cl.square_pixels = true;
    } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
      std::string value;
      if (a == "--scale") {
        if (i + 1 == args.size()) return {std::nullopt, "option --scale needs a number"};
        value = args[++i];
      } else {
        value = a.substr(8);
      }
      int n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > max_scale) {
        return {std::nullopt, "--scale takes a whole number from 1 to " +
                                  std::to_string(max_scale) + ", not '" + value + "'"};
      }
      cl.scale = n;
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  return {cl, {}};
}

std::string help_text() {
  return "Usage: kestrix-appgen [OPTION]...\n"
         "Fill in the application for membership of the Kestrix mail network.\n"
         "F10 writes the answers to kestrix.app in the current directory and shows\n"
         "what to do with it; Escape leaves without writing anything.\n"
         "It runs in a window; with standard input from a pipe or a file, the keys\n"
         "come from there, one byte a key.\n"
         "\n"
         "  --headless        run without a display; every byte of standard input is\n"
         "                    one key, and the end of the input ends the program\n"
         "  --fullscreen      start in full screen (Alt+Enter switches)\n"
         "  --scale N         window size: N times 320x240 (default 3, 960x720)\n"
         "  --square-pixels   square pixels (N times 320x200) instead of the 4:3\n"
         "                    shape of the monitor\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Keys: the cursor keys, Enter and Page Up/Down move between fields and pages;\n"
         "Backspace deletes; F10 (or Ctrl+Backspace) saves; Escape exits.\n"
         "Exit status: 0 when the program ends normally, the failure's code (5-76)\n"
         "when it ends on a failure, 2 for a wrong command line.\n";
}

std::string version_text() {
  return "kestrix-appgen " KESTRIX_VERSION "\n";
}

}  // namespace kx
