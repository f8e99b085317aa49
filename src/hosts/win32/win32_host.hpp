#pragma once
// The host that runs the program in a Windows window: the window shows the PC
// model's screen, its keyboard is the PC's keyboard, and the clock is the real
// one. Standard input from a pipe or a file replaces the keyboard, as the Linux
// window's does; a console, NUL or none leaves it to the window. The waits are
// Windows' own wait for a message or a wake event (a quit request, bytes of
// standard input), so that waiting for a key costs nothing.

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/host_base.hpp"
#include "hosts/win32/win32_display.hpp"
#include "platform/key_code.hpp"
#include "screen/screen_image.hpp"

namespace kx {

class Win32Host final : public HostBase {
 public:
  struct Options {
    WindowOptions window;
    int refresh_rate = 0;             // frames a second; 0: the monitor's own
    int input_fd = 0;                 // standard input; -1 for none
    std::ostream* console = nullptr;  // console output; null: nowhere
    // The options that run the program without a display, for the no-display report.
    std::string without_display = "--headless";
  };

  explicit Win32Host(Options options);
  ~Win32Host() override;

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  std::optional<std::string> display_fault() const override { return fault_; }
  bool has_keyboard() const override { return display_ != nullptr; }

 private:
  Duration refresh_period() const override { return frame_period_; }
  bool can_show() const override { return display_ != nullptr; }
  void show(const Machine& pc) override;
  void poll_events(Machine& pc) override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;

  // Takes the messages that have come, and hands what they typed to the machine.
  void pump(Machine& pc);
  // A key message: the window's own keys, a keystroke, or its character to come.
  void handle_key(const MSG& message);
  // Characters and closing, from the window's procedure.
  bool on_input(UINT message, WPARAM w, LPARAM l);

  std::chrono::steady_clock::time_point start_;
  Duration start_tod_;
  std::optional<std::string> fault_;
  std::unique_ptr<Win32Display> display_;
  Duration frame_period_{};
  bool fine_timer_ = false;  // the system's timer resolution was raised for the run

  // What the messages brought since the machine last took it.
  std::vector<KeyStroke> typed_;
  bool closed_ = false;
  ScreenImage image_;  // the next frame, built in the storage of the one before
};

}  // namespace kx
