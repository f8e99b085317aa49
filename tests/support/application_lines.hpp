#pragma once
// The application file as lines, and where each slot's answer is in it.

#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

// The lines of a file whose every line ends in CR LF; a last line without it is kept as is.
inline std::vector<std::string> crlf_lines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = content.find("\r\n", start)) != std::string_view::npos;
       start = end + 2) {
    lines.emplace_back(content.substr(start, end - start));
  }
  if (start < content.size()) lines.emplace_back(content.substr(start));
  return lines;
}

// 0-based index of the label line of page p, slot f (both 1-based); the answer follows it.
constexpr std::size_t label_line(int p, int f) {
  return static_cast<std::size_t>(16 * (p - 1) + 2 * (f - 1));
}

}  // namespace kx::test
