#pragma once
// A real terminal for tests: a tmux server of the test's own (its own socket)
// with one pane of a given size running a shell command, typed at with
// send-keys and read back with capture-pane.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

bool tmux_available();

class TmuxSession {
 public:
  // Runs `command` (through sh) in the current directory, in a pane of this size.
  TmuxSession(int columns, int rows, const std::string& command);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names (Enter, BSpace, C-h, Down, NPage, F10, Escape...).
  void keys(const std::vector<std::string>& names);
  // Text typed as it stands.
  void type(std::string_view text);
  // Bytes sent to the program as they are, each piece a write of its own, the
  // pieces one right after the other (one tmux command line).
  void bytes(const std::vector<std::string>& pieces);

  // The pane's rows, each as its characters (one per cell, trailing blanks kept).
  std::vector<std::u32string> screen();
  // Waits until `holds` is true of the screen; false when the time ran out.
  bool wait_for(const std::function<bool(const std::vector<std::u32string>&)>& holds,
                std::chrono::milliseconds time);
  bool wait_for_text(std::u32string_view text, std::chrono::milliseconds time);
  // Until the screen, its colours too, has stood still for `quiet` (a fade is
  // over); false when that does not happen within `time`.
  bool wait_still(std::chrono::milliseconds quiet, std::chrono::milliseconds time);
  // The foreground of each cell as 0xRRGGBB (24-bit colours only), or -1 for the
  // terminal's default, read from capture-pane -e.
  std::vector<std::vector<long>> foregrounds();

  // One of tmux's formats for the pane (#{alternate_on}, #{cursor_flag}...), as it reads now.
  std::string format(const std::string& text);

  // Where the terminal's cursor is, shown or hidden: 0-based column and row.
  std::pair<int, int> cursor();
  // Whether the terminal shows its cursor.
  bool cursor_shown();

  // Makes the terminal this size (the program gets SIGWINCH).
  void resize(int columns, int rows);

  // The process that the shell command started (the shell's one child), if any.
  std::optional<int> child_pid();
  // Whether the command has ended.
  bool ended();

 private:
  std::string tmux(const std::string& args);
  std::string socket_;
  int columns_;
};

std::u32string from_utf8(std::string_view s);

}  // namespace kx::test
