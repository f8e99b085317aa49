#pragma once
// The command line: what all hosts share (which host, --skip-intro, --help and
// --version), and each host's own options, which its row parses.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kx {

struct CommandLine {
  std::string host;  // the host's name, as an option named it; empty: chosen by the table's rules
  // Each host's own options, as given, by the host's name: its row has checked them.
  std::map<std::string, std::vector<std::string>, std::less<>> host_args;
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
