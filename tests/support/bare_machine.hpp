#pragma once
// A PC model on the headless host with the virtual clock, with nothing of the
// program on it: for testing the services one by one.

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
    c.console = &console;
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
