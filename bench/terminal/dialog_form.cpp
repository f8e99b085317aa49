// The bytes that a curses form of Debian's dialog sends for each typed
// character, in the same pseudo-terminal of 80x24 as kestrix_terminal_run: the
// figure to hold the terminal host's against. Page 1's four fields, the first
// typed into.
//
// Usage: kestrix_dialog_form [DIALOG]. Prints "name value" lines.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using kx::test::ChildProcess;
using kx::test::on_terminal;

}  // namespace

int main(int argc, char** argv) {
  const std::string dialog = argc > 1 ? argv[1] : "dialog";
  // Each field: its label, the label's row and column, the first value, the
  // field's row and column, its shown and its longest length.
  const std::vector<std::string> command{
      dialog, "--form", "Page 1 of 4", "14", "60", "4",  "Your Handle:",       "1",
      "1",    "",       "1",           "22", "35", "35", "Your Real Name:",    "2",
      "1",    "",       "2",           "22", "33", "33", "Your Voice Phone #", "3",
      "1",    "",       "3",           "22", "14", "14", "Your Age:",          "4",
      "1",    "",       "4",           "22", "3",  "3"};
  ChildProcess p(on_terminal(command, {{"TERM", "xterm-256color"}}));
  if (!p.wait_for("Handle", 10s) || !p.wait_quiet(300ms, 10s)) {
    std::fprintf(stderr, "dialog_form: no form from %s\n", dialog.c_str());
    return 1;
  }
  std::size_t most = 0, sum = 0;
  const std::string word = "Nightowl";
  for (const char c : word) {
    const std::size_t before = p.output().size();
    p.write_input(std::string(1, c));
    p.wait_quiet(150ms, 5s);
    const std::size_t n = p.output().size() - before;
    most = std::max(most, n), sum += n;
  }
  std::printf("dialog_typed_character_bytes_max %zu\n", most);
  std::printf("dialog_typed_character_bytes_mean %.3f\n", static_cast<double>(sum) / word.size());
  p.write_input("\x1b");
  p.wait(5s);
  return 0;
}
