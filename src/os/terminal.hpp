#pragma once
// A terminal (or a console that understands escape sequences) as a screen: its
// size, a notice when that changes, and writing to it. Its keyboard side is
// os/standard_input.hpp (raw mode there).

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "os/terminal_bounds.hpp"

namespace kx::os {

// Whether the descriptor (0 standard input, 1 standard output) is a terminal.
bool is_terminal(int descriptor);

struct TerminalArea {
  int columns = 0, rows = 0;
  int width = 0, height = 0;  // in pixels; 0 where the terminal does not say
};

// The terminal's size now; none when the descriptor is no terminal or gives
// none, or a size that no real display has (os/terminal_bounds.hpp); pixels
// beyond a real display's are 0, as when not given.
std::optional<TerminalArea> terminal_area(int descriptor);
// The same check on a size as the system gives it.
constexpr std::optional<TerminalArea> bounded_area(long long columns, long long rows,
                                                   long long width, long long height) {
  const TerminalArea a{within_display(columns, most_cells), within_display(rows, most_cells),
                       within_display(width, most_window_pixels),
                       within_display(height, most_window_pixels)};
  if (a.columns == 0 || a.rows == 0) return std::nullopt;
  return a;
}

// Starts watching for changes of the terminal's size (once; later calls do
// nothing). A change wakes os::wait_for_wake when it watches for resizes.
void watch_resizes();
// Whether the size changed since the last call (or since the watch started).
bool resized();

// Writes all of `bytes`, waiting while the terminal is slow to take them;
// false when the terminal has gone (hung up, closed, a write error).
bool write_all(int descriptor, std::string_view bytes);

// A terminal's screen written without ever blocking (a stalled link, Scroll
// Lock or a paused pane must not stop the program): through a handle of its
// own where the system allows, so that the shell's, which it shares with
// standard output, is left as it is; where it does not, writes may block.
class TerminalWriter {
 public:
  explicit TerminalWriter(int descriptor);
  ~TerminalWriter();
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // How many of the bytes the terminal took now (0: none now); nothing once it
  // has gone (hung up, closed, a write error).
  std::optional<std::size_t> write_now(std::string_view bytes);
  // Waits until the terminal may take more, at most `time`.
  void wait_writable(std::chrono::milliseconds time);

 private:
  int descriptor_;
  bool own_ = false;
};

}  // namespace kx::os
