#pragma once
// A word for /bin/sh: the text in single quotes, as it is.

#include <string>
#include <string_view>

namespace kx::test {

inline std::string shell_quoted(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace kx::test
