#pragma once
// Over SSH a command gets no terminal unless ssh is given -t: the hint that the
// messages for a missing terminal or display add there.

#include <cstdlib>
#include <string_view>

namespace kx {

// " (over SSH, ...)" where the program was started over SSH; empty otherwise.
inline std::string_view ssh_terminal_hint() {
  const char* ssh = std::getenv("SSH_CONNECTION");
  if (!ssh || !*ssh) return {};
  return " (over SSH, give ssh -t so that the command gets a terminal)";
}

}  // namespace kx
