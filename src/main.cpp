#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/launch.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const kx::ParseResult parsed = kx::parse_command_line(args);
  if (!parsed.options) {
    std::cerr << "kestrix-appgen: " << parsed.error << "\nTry 'kestrix-appgen --help'.\n";
    return 2;
  }
  if (parsed.options->help) {
    std::cout << kx::help_text();
    return 0;
  }
  if (parsed.options->version) {
    std::cout << kx::version_text();
    return 0;
  }
  return kx::launch(*parsed.options, std::vector<std::string>(argv, argv + argc));
}
