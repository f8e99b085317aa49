// The operating system is talked to from src/os alone: no other file includes
// a POSIX system header, but for the host that is built only on POSIX (the
// terminal), so that a build for another system needs no #ifdef in the shared
// code.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kx::test {
namespace {

namespace fs = std::filesystem;

// Folders of src that may include them: each system's own, and the POSIX-only host.
constexpr std::array<std::string_view, 3> may_include{"os/posix/", "os/windows/",
                                                      "hosts/terminal/"};

bool allowed(const std::string& relative) {
  for (const std::string_view folder : may_include) {
    if (relative.starts_with(folder)) return true;
  }
  return false;
}

// The header that a line includes in angle brackets ("sys/stat.h"), or nothing.
std::string_view angle_include(std::string_view line) {
  const auto skip_blanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skip_blanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skip_blanks();
  if (!line.starts_with('<')) return {};
  const std::size_t end = line.find('>');
  return end == std::string_view::npos ? std::string_view{} : line.substr(1, end - 1);
}

bool posix_header(std::string_view header) {
  constexpr std::array<std::string_view, 5> posix{"termios.h", "poll.h", "signal.h", "unistd.h",
                                                  "fcntl.h"};
  for (const std::string_view h : posix) {
    if (header == h) return true;
  }
  return header.starts_with("sys/") && header.ends_with(".h");
}

// "file: line" for each include of a POSIX system header outside those folders.
std::string system_includes_outside(const fs::path& source) {
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const std::string relative = entry.path().lexically_relative(source).generic_string();
    if (allowed(relative)) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (posix_header(angle_include(line))) found += relative + ": " + line + "\n";
    }
  }
  return found;
}

TEST(SystemHeaders, OnlyTheSystemsOwnFoldersAndThePosixOnlyHostsIncludeThem) {
  const fs::path source = KESTRIX_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(source / "os" / "posix")) << source;
  EXPECT_EQ(system_includes_outside(source), "");
}

}  // namespace
}  // namespace kx::test
