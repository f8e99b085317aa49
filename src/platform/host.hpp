#pragma once
// What a host does for the PC model: tell the time, show the state, hand over
// keys and input bytes, take the console's output, and sleep while the program
// waits. A host decides nothing about the program; the model calls it only at
// the moments when the program waits, shows something or writes to the console.
// The rules of waiting that every host shares are in hosts/common/host_base.hpp.

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class Machine;

class Host {
 public:
  using Duration = std::chrono::nanoseconds;

  virtual ~Host() = default;

  // Monotonic time since the host started.
  virtual Duration now() = 0;
  // Local time of day when now() was zero; the tick counter counts from midnight.
  virtual Duration time_of_day_at_start() = 0;

  // Shows the machine's state if it changed since the last call (Machine::generation),
  // at most once per display refresh; may wait for the next refresh to do so.
  virtual void present(const Machine& pc) = 0;
  // Hands waiting input to the machine (Machine::type_key, feed_input, end_input,
  // request_quit). Never blocks.
  virtual void poll(Machine& pc) = 0;
  // Blocks until input may have arrived or now() reaches the deadline.
  virtual void wait(Machine& pc, std::optional<Duration> deadline) = 0;
  // Console output (text-screen lines, failure reports), in code page 437, as the
  // machine writes it; the screen itself shows it too.
  virtual void console_write(std::string_view /*cp437*/) {}

  // Why the graphics screen cannot be shown, when there is no display to show it on.
  virtual std::optional<std::string> display_fault() const { return std::nullopt; }
  // Called once after the program has ended, before the host goes away.
  virtual void finish(Machine& /*pc*/) {}
  // In a build whose end does not unwind (KX_END_WITHOUT_UNWINDING: no C++
  // exceptions, for a smaller module) the program ends where it stands: the host
  // finishes as after the run and goes on without it, as a process that exits.
  [[noreturn]] virtual void end_here(Machine& pc, int status) {
    finish(pc);
    std::exit(status);
  }
};

}  // namespace kx
