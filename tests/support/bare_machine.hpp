#pragma once
// A PC model on the headless host with the virtual clock, with nothing of the
// program on it: for testing the services one by one.

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace kx::test {

struct BareMachine {
  explicit BareMachine(MachineConfig config = redirected()) : pc(host, with_console(config)) {}

  // Input and output redirected, as under a test runner: the failure report does not wait.
  static MachineConfig redirected() {
    MachineConfig c;
    c.keys_redirected = false;
    c.console_redirected = true;
    return c;
  }

  HeadlessHost host;
  std::ostringstream console;
  Machine pc;

 private:
  MachineConfig with_console(MachineConfig c) {
    host.set_console(&console);
    return c;
  }
};

// Runs f and gives the exit status it ended the program with, or nothing when it returned.
inline std::optional<int> ending_status(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return std::nullopt;
}

}  // namespace kx::test

namespace kx::test {

// A colour that nothing draws: a screen filled with it shows every pixel written since.
inline constexpr std::uint8_t sentinel = 77;

// The graphics mode with every pixel in the sentinel colour.
struct SentinelScreen : BareMachine {
  SentinelScreen() {
    pc.set_graphics_mode();
    refill();
  }
  void refill() { pc.fill_rectangle(0, 0, 319, 199, sentinel); }
  std::uint8_t at(int x, int y) const { return pc.frame_buffer()[y * 320 + x]; }
  int written() const {
    return static_cast<int>(std::count_if(pc.frame_buffer().begin(), pc.frame_buffer().end(),
                                          [](std::uint8_t p) { return p != sentinel; }));
  }
  // Whether no pixel of columns x0-x1, rows y0-y1 has been written.
  bool untouched(int x0, int x1, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (at(x, y) != sentinel) return false;
      }
    }
    return true;
  }
};

}  // namespace kx::test
