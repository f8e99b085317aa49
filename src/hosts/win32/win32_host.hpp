#pragma once
// The host that runs the program in a Windows window: the window shows the PC
// model's screen, its keyboard is the PC's keyboard, and the clock is the real
// one. Standard input from a pipe or a file replaces the keyboard, as the Linux
// window's does; a console, NUL or none leaves it to the window. The waits are
// Windows' own wait for a message or a wake event (a quit request, bytes of
// standard input), so that waiting for a key costs nothing.

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "hosts/common/window_host_base.hpp"
#include "hosts/win32/win32_display.hpp"
#include "platform/key_code.hpp"

namespace kx {

class Win32Host final : public WindowHostWith<Win32Display> {
 public:
  explicit Win32Host(Options options);
  ~Win32Host() override;

 private:
  void poll_events(Machine& pc) override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;

  // Takes the messages that have come, and hands what they typed to the machine.
  void pump(Machine& pc);
  // A key message: the window's own keys, a keystroke, or its character to come.
  void handle_key(const MSG& message);
  // Characters and closing, from the window's procedure.
  bool on_input(UINT message, WPARAM w, LPARAM l);

  bool fine_timer_ = false;  // the system's timer resolution was raised for the run

  // What the messages brought since the machine last took it.
  std::vector<KeyStroke> typed_;
  bool closed_ = false;
};

}  // namespace kx
