#include "hosts/window/window_host.hpp"

#include <SDL.h>

#include <iostream>
#include <stdexcept>
#include <thread>

#include "hosts/common/key_input.hpp"
#include "hosts/common/no_display.hpp"
#include "hosts/window/key_map.hpp"
#include "hosts/window/stdin_watcher.hpp"
#include "hosts/window/video_drivers.hpp"
#include "os/local_time.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"
#include "screen/screenshot.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker: the session bus library that SDL loads keeps a buffer
// for the life of the process, which is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

namespace kx {

namespace {

// The longest single sleep. A signal mostly cuts SDL's wait short, but not when
// it lands on the standard-input watcher's thread; it is noticed within this time.
constexpr auto signal_check = std::chrono::milliseconds(200);

}  // namespace

WindowHost::WindowHost(Options options)
    : start_(std::chrono::steady_clock::now()), start_tod_(os::local_time_of_day()) {
  // Keys from a pipe or a file; a terminal on standard input is no keyboard of the window's.
  if (options.input_fd >= 0 && os::input_kind(options.input_fd) == os::InputKind::pipe_or_file) {
    take_keys_from(options.input_fd);
  }
  set_console(options.console);
  // Our own handlers for SIGINT and SIGTERM, and a window surface without GL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  prefer_real_video_drivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fault_ = no_display_reason(video_init_failure(), options.without_display);
    return;
  }
  sdl_running_ = true;
  try {
    display_ = std::make_unique<WindowDisplay>(options.window);
  } catch (const std::runtime_error& e) {
    fault_ = no_display_reason(e.what(), options.without_display);
    return;
  }
  const int rate = options.refresh_rate > 0 ? options.refresh_rate : display_->refresh_rate();
  frame_period_ = std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / rate;
  if (keys()) watcher_ = std::make_unique<StdinWatcher>(keys()->input().descriptor());
  SDL_StartTextInput();
}

WindowHost::~WindowHost() {
  watcher_.reset();
  display_.reset();
  if (sdl_running_) SDL_Quit();
}

Host::Duration WindowHost::now() {
  return std::chrono::steady_clock::now() - start_;
}

void WindowHost::show(const Machine& pc) {
  capture_screen(pc, image_);
  display_->show(image_);
}

void WindowHost::poll_events(Machine& pc) {
  if (!sdl_running_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, pc);
}

bool WindowHost::wait_for_event(Machine& pc, os::StandardInput* input,
                                std::optional<Duration> deadline) {
  if (!display_) return HostBase::wait_for_event(pc, input, deadline);
  if (watcher_ && input) watcher_->arm();
  Duration timeout = signal_check;
  if (deadline) {
    const Duration left = *deadline - now();
    if (left.count() <= 0) return true;
    timeout = std::min(timeout, left);
  }
  // SDL waits in whole milliseconds and may overshoot by one: the last stretch
  // before a deadline is slept to the microsecond, so that ticks keep time.
  constexpr Duration precise = std::chrono::milliseconds(2);
  const auto ms =
      std::chrono::floor<std::chrono::milliseconds>(deadline ? timeout - precise : timeout);
  if (ms.count() <= 0) {
    std::this_thread::sleep_for(timeout);
    return true;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(ms.count()))) handle(event, pc);
  return true;
}

void WindowHost::handle(const SDL_Event& event, Machine& pc) {
  switch (event.type) {
    case SDL_QUIT:
      pc.request_quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        pc.request_quit();
      } else if (display_ && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        display_->redraw();
      }
      break;
    case SDL_KEYDOWN:
      handle_key(event.key, pc);
      break;
    case SDL_TEXTINPUT:
      if (text_consumed_) {
        text_consumed_ = false;
        break;
      }
      for (char c : utf8_to_cp437(event.text.text)) {
        pc.type_key(KeyStroke::of_char(static_cast<std::uint8_t>(c)));
      }
      break;
    default:
      break;  // the standard-input watcher's wake-up needs nothing more: poll reads it
  }
}

void WindowHost::handle_key(const SDL_KeyboardEvent& key, Machine& pc) {
  text_consumed_ = false;
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_PRINTSCREEN || sym == SDLK_SYSREQ) {
    if (!key.repeat) save_screenshot_of_window();
    return;
  }
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat && display_) display_->toggle_fullscreen();
    text_consumed_ = true;
    return;
  }
  const KeyPress press = key_press(sym, key.keysym.mod);
  if (press.stroke) pc.type_key(*press.stroke);
  text_consumed_ = press.consumes_text;
}

void WindowHost::save_screenshot_of_window() {
  if (display_) save_screenshot_and_say(display_->shown(), std::cerr);
}

}  // namespace kx
