#pragma once
// The host that runs the program in a desktop window with SDL: the window
// shows the PC model's screen, its keyboard is the PC's keyboard, and the clock
// is the real one. Standard input from a pipe or a file replaces the keyboard;
// a terminal, the null device or no standard input at all leaves it to the
// window. It waits in SDL's own wait with no timeout but the program's: standard
// input and quit requests wake it through os::WakeRelay, as an event of its own.

#include <SDL_events.h>

#include <memory>
#include <optional>

#include "hosts/common/window_host_base.hpp"
#include "hosts/window/window_display.hpp"

namespace kx {

namespace os {
class WakeRelay;
}

class WindowHost final : public WindowHostWith<WindowDisplay> {
 public:
  explicit WindowHost(Options options);
  ~WindowHost() override;

  // The window (null without a display): for tests.
  const WindowDisplay* display() const { return display_.get(); }

 private:
  void poll_events(Machine& pc) override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;

  void handle(const SDL_Event& event, Machine& pc);
  void handle_key(const SDL_KeyboardEvent& key, Machine& pc);
  // Once the window manager's frame is known, the window made to fit with it.
  void fit_frame();

  bool sdl_running_ = false;
  std::unique_ptr<os::WakeRelay> relay_;
  bool text_consumed_ = false;  // the last key press gave a keystroke: skip its text
  bool frame_fitted_ = false;   // the frame was known and the window fitted to it
};

}  // namespace kx
