// A POSIX program's standard streams always lead somewhere (a terminal, a
// file, the session's log): it never needs a message box.
#include "os/user_message.hpp"

#include <cstdio>

namespace kx::os {

bool streams_reach_nobody() {
  return false;
}

void show_message(std::string_view /*title*/, std::string_view text, bool /*error*/) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace kx::os
