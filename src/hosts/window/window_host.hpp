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

#include "hosts/window/screen_image.hpp"
#include "hosts/window/window_display.hpp"
#include "platform/host.hpp"

namespace kx {

class StdinKeys;
class StdinWatcher;

class WindowHost final : public Host {
 public:
  struct Options {
    WindowOptions window;
    int input_fd = 0;      // standard input; -1 for none
    int refresh_rate = 0;  // frames a second; 0: the display's own
  };

  explicit WindowHost(Options options);
  ~WindowHost() override;

  // Keys come from standard input (a pipe or a file) rather than the window.
  bool keys_redirected() const { return stdin_ != nullptr; }

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  void present(const Machine& pc) override;
  void poll(Machine& pc) override;
  void wait(Machine& pc, std::optional<Duration> deadline) override;
  std::optional<std::string> display_fault() const override { return fault_; }
  void finish(Machine& pc) override;

  // Frames shown so far, and the window (null without a display): for tests.
  std::uint64_t frames_shown() const { return frames_; }
  const WindowDisplay* display() const { return display_.get(); }

 private:
  void handle(const SDL_Event& event, Machine& pc);
  void handle_key(const SDL_KeyboardEvent& key, Machine& pc);
  void save_screenshot_of_window();
  // Waits for the next event, at most until the deadline; handles it.
  void wait_for_event(Machine& pc, std::optional<Duration> deadline);

  std::chrono::steady_clock::time_point start_;
  Duration start_tod_;
  std::optional<std::string> fault_;
  bool sdl_running_ = false;
  std::unique_ptr<WindowDisplay> display_;
  std::unique_ptr<StdinKeys> stdin_;
  std::unique_ptr<StdinWatcher> watcher_;

  ScreenImage image_;  // the next frame, built in the storage of the one before
  std::uint64_t shown_generation_ = ~0ull;
  std::uint64_t frames_ = 0;
  Duration frame_period_{};
  Duration next_frame_{};
  bool text_consumed_ = false;  // the last key press gave a keystroke: skip its text
};

}  // namespace kx
