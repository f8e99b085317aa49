// The window's executable: kestrix-appgen hands a run over to it when a window
// is wanted, so that a run without one never loads the window's libraries.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/window_launch.hpp"

int main(int argc, char** argv) {
  const kx::ParseResult parsed =
      kx::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "kestrix-appgen: " << parsed.error << "\nTry 'kestrix-appgen --help'.\n";
    return 2;
  }
  return kx::launch_window(*parsed.options);
}
