// The rules of what may include what, read off the sources themselves.
// The operating system is talked to from src/os alone: no other file includes
// a POSIX system header, but for the host that is built only on POSIX (the
// terminal), so that a build for another system needs no #ifdef in the shared
// code. And the program's own
// includes run one way: the program down to the PC model, each host down to
// the PC model and what the hosts share, never back up and never in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.hpp"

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

// The folder of src that a source file or an included path belongs to:
// "hosts/NAME" for a host's, the first folder for the rest.
std::string_view area_of(std::string_view path) {
  std::size_t end = path.find('/');
  if (end == std::string_view::npos) return {};
  if (path.substr(0, end) == "hosts") {
    const std::size_t host_end = path.find('/', end + 1);
    if (host_end == std::string_view::npos) return {};
    end = host_end;
  }
  return path.substr(0, end);
}

// What each folder may include besides its own files, as the README's table
// "folder | may include" says: the one statement of the rule, which this test
// holds the sources to. "hosts/*" is every host's folder.
using IncludeRules = std::map<std::string, std::vector<std::string>, std::less<>>;

// The backquoted names in one cell of a Markdown table row.
std::vector<std::string> quoted_names(std::string_view cell) {
  std::vector<std::string> names;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos;
       open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

IncludeRules rules_from_table(std::istream& readme) {
  IncludeRules rules;
  bool in_table = false;
  for (std::string line; std::getline(readme, line);) {
    if (!in_table) {
      in_table = line == "| folder | may include |";
      continue;
    }
    if (!line.starts_with('|')) break;
    const std::size_t middle = line.find('|', 1);
    if (middle == std::string::npos) continue;
    const std::vector<std::string> folder = quoted_names(std::string_view(line).substr(0, middle));
    if (folder.size() == 1) rules[folder[0]] = quoted_names(std::string_view(line).substr(middle));
  }
  return rules;
}

IncludeRules readme_rules() {
  std::ifstream readme(fs::path(KESTRIX_SOURCE_DIR) / ".." / "README.md");
  return rules_from_table(readme);
}

bool may_include_area(const IncludeRules& rules, std::string_view from, std::string_view to) {
  if (from == to) return true;
  const auto rule = rules.find(from);
  if (rule == rules.end()) return false;
  for (const std::string& name : rule->second) {
    if (name == to || (name == "hosts/*" && to.starts_with("hosts/"))) return true;
  }
  return false;
}

// The path that a line includes in double quotes ("platform/machine.hpp"), or nothing.
std::string_view quoted_include(std::string_view line) {
  const std::size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string_view::npos || line[hash] != '#') return {};
  line.remove_prefix(hash + 1);
  const std::size_t word = line.find_first_not_of(" \t");
  if (word == std::string_view::npos || !line.substr(word).starts_with("include")) return {};
  line.remove_prefix(word + 7);
  const std::size_t open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos || line[open] != '"') return {};
  const std::size_t close = line.find('"', open + 1);
  return close == std::string_view::npos ? std::string_view{}
                                         : line.substr(open + 1, close - open - 1);
}

// "file: line" for each include of a folder that the file's own folder may not use.
// A source folder that the table does not name is reported too, so that a new
// folder is never outside the rule.
std::string includes_against_the_rules(const fs::path& source, const IncludeRules& rules) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const std::string relative = entry.path().lexically_relative(source).generic_string();
    const std::string_view from = area_of(relative);
    if (!from.empty() && !rules.contains(from)) {
      found.push_back(relative + ": its folder has no row in the table\n");
    }
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::string_view included = quoted_include(line);
      const std::string_view to = area_of(included);
      // A name without a folder is a file beside it, or one that the build makes.
      if (to.empty() || may_include_area(rules, from, to)) continue;
      found.push_back(relative + ": " + line + "\n");
    }
  }
  std::sort(found.begin(), found.end());
  std::string all;
  for (const std::string& line : found) all += line;
  return all;
}

TEST(IncludeRules, EveryIncludeOfTheProgramsOwnFilesRunsTheAllowedWay) {
  const fs::path source = KESTRIX_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(source / "platform")) << source;
  const IncludeRules rules = readme_rules();
  ASSERT_TRUE(rules.contains("platform")) << "the README has no table of what includes what";
  EXPECT_EQ(includes_against_the_rules(source, rules), "");
}

TEST(IncludeRules, TheTableAllowsNoWayBackUp) {
  const IncludeRules rules = readme_rules();
  // The cases that the table exists to refuse: a way up from the PC model, a
  // host deciding about the form, a host using another host.
  struct Case {
    std::string_view from, to;
    bool allowed;
  };
  constexpr std::array<Case, 9> cases{{
      {"form", "intro", true},
      {"form", "output", true},
      {"hosts/terminal", "hosts/common", true},
      {"app", "hosts/window", true},
      {"platform", "form", false},
      {"platform", "hosts/common", false},
      {"hosts/terminal", "form", false},
      {"hosts/terminal", "hosts/window", false},
      {"screen", "hosts/common", false},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(may_include_area(rules, c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

TEST(IncludeRules, AnIncludeOutsideTheTableIsFound) {
  const TempDir tree(TempDir::Enter::no);
  const auto write = [&](const fs::path& name, std::string_view text) {
    fs::create_directories((tree.path() / name).parent_path());
    write_file(tree.path() / name, text);
  };
  write("platform/machine.hpp", "#include \"os/file_system.hpp\"\n");
  write("platform/bad.cpp", "  #  include \"form/program.hpp\"  // up\n");
  write("hosts/terminal/x.cpp", "#include \"hosts/window/window_row.hpp\"\n#include \"y.hpp\"\n");
  write("newfolder/z.cpp", "#include \"platform/machine.hpp\"\n");
  std::istringstream table(
      "| folder | may include |\n|---|---|\n| `os` | |\n| `platform` | `os` |\n"
      "| `hosts/terminal` | `hosts/common` `platform` |\n\nNot the table: | `form` | `os` |\n");
  const IncludeRules rules = rules_from_table(table);
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(includes_against_the_rules(tree.path(), rules),
            "hosts/terminal/x.cpp: #include \"hosts/window/window_row.hpp\"\n"
            "newfolder/z.cpp: #include \"platform/machine.hpp\"\n"
            "newfolder/z.cpp: its folder has no row in the table\n"
            "platform/bad.cpp:   #  include \"form/program.hpp\"  // up\n");
}

TEST(SystemHeaders, OnlyTheSystemsOwnFoldersAndThePosixOnlyHostsIncludeThem) {
  const fs::path source = KESTRIX_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(source / "os" / "posix")) << source;
  EXPECT_EQ(system_includes_outside(source), "");
}

}  // namespace
}  // namespace kx::test
