#pragma once
// The host that runs the program in a desktop window: the window shows the PC
// model's screen, its keyboard is the PC's keyboard, and the clock is the real
// one. Standard input from a pipe or a file replaces the keyboard; a terminal,
// the null device or no standard input at all leaves it to the window.

#include <SDL_events.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "hosts/common/host_base.hpp"
#include "hosts/window/window_display.hpp"
#include "screen/screen_image.hpp"

namespace kx {

class StdinWatcher;

class WindowHost final : public HostBase {
 public:
  struct Options {
    WindowOptions window;
    int input_fd = 0;                 // standard input; -1 for none
    int refresh_rate = 0;             // frames a second; 0: the display's own
    std::ostream* console = nullptr;  // console output; null: nowhere
    // The options that run the program without a display, for the no-display report.
    std::string without_display = "--headless";
  };

  explicit WindowHost(Options options);
  ~WindowHost() override;

  // Keys come from standard input (a pipe or a file) rather than the window.
  bool keys_redirected() const { return keys_from_input(); }

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  std::optional<std::string> display_fault() const override { return fault_; }

  bool has_keyboard() const override { return display_ != nullptr; }
  // The window (null without a display): for tests.
  const WindowDisplay* display() const { return display_.get(); }

 private:
  Duration refresh_period() const override { return frame_period_; }
  bool can_show() const override { return display_ != nullptr; }
  void show(const Machine& pc) override;
  void poll_events(Machine& pc) override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;

  void handle(const SDL_Event& event, Machine& pc);
  void handle_key(const SDL_KeyboardEvent& key, Machine& pc);
  void save_screenshot_of_window();

  std::chrono::steady_clock::time_point start_;
  Duration start_tod_;
  std::optional<std::string> fault_;
  bool sdl_running_ = false;
  std::unique_ptr<WindowDisplay> display_;
  std::unique_ptr<StdinWatcher> watcher_;

  ScreenImage image_;  // the next frame, built in the storage of the one before
  Duration frame_period_{};
  bool text_consumed_ = false;  // the last key press gave a keystroke: skip its text
};

}  // namespace kx
