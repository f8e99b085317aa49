#include "hosts/window/window_host.hpp"

#include <SDL.h>

#include <stdexcept>
#include <thread>

#include "hosts/window/key_map.hpp"
#include "hosts/window/video_drivers.hpp"
#include "os/wake.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker: the session bus library that SDL loads keeps a buffer
// for the life of the process, which is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

namespace kx {

WindowHost::WindowHost(Options options) : WindowHostWith(options) {
  // Our own handlers for SIGINT and SIGTERM, and a window surface without GL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  prefer_real_video_drivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    failed(video_init_failure());
    return;
  }
  sdl_running_ = true;
  // SDL2 sizes windows in the desktop's pixels and knows no scale setting of the
  // desktop's (its DPI is the monitor's measured density, which is not one), so
  // the scale's sizes are taken as at 96 DPI.
  const WindowSize size = size_for(default_dpi, WindowDisplay::usable_area(), {});
  try {
    display_ = std::make_unique<WindowDisplay>(window_options(), aspect(), size.client);
  } catch (const std::runtime_error& e) {
    failed(e.what());
    return;
  }
  opened(size, display_->refresh_rate());
  fit_frame();
  // Standard input and quit requests come into SDL's wait as an event of this type.
  const Uint32 wake_event = SDL_RegisterEvents(1);
  relay_ = std::make_unique<os::WakeRelay>([wake_event] {
    SDL_Event event{};
    event.type = wake_event;
    SDL_PushEvent(&event);
  });
  SDL_StartTextInput();
}

WindowHost::~WindowHost() {
  relay_.reset();
  display_.reset();
  if (sdl_running_) SDL_Quit();
}

// A window manager's frame is known only once it has framed the window, a few
// events after the window is shown (never without a window manager): with it,
// the window may have to be smaller still.
void WindowHost::fit_frame() {
  if (frame_fitted_ || !display_ || fullscreen()) return;
  const std::optional<PixelSize> known = display_->frame();
  // A driver that cannot tell never will: it is not asked again (each refusal
  // would also leave SDL an error text of that thread's).
  if (!known) {
    frame_fitted_ = true;
    return;
  }
  const PixelSize frame = *known;
  if (frame.width <= 0 && frame.height <= 0) return;
  frame_fitted_ = true;
  const WindowSize framed = size_for(default_dpi, WindowDisplay::usable_area(), frame);
  if (!framed.as_asked) display_->resize(framed.client);
  refitted(framed);
}

void WindowHost::poll_events(Machine& pc) {
  if (!sdl_running_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, pc);
}

bool WindowHost::wait_for_event(Machine& pc, os::StandardInput* input,
                                std::optional<Duration> deadline) {
  if (!display_) return HostBase::wait_for_event(pc, input, deadline);
  relay_->watch(input);
  SDL_Event event;
  if (!deadline) {
    if (SDL_WaitEvent(&event)) handle(event, pc);
    return true;
  }
  const Duration left = *deadline - now();
  if (left.count() <= 0) return true;
  // SDL waits in whole milliseconds and may overshoot by one: the last stretch
  // before a deadline is slept to the microsecond, so that ticks keep time.
  constexpr Duration precise = std::chrono::milliseconds(2);
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(left - precise);
  if (ms.count() <= 0) {
    std::this_thread::sleep_for(left);
    return true;
  }
  if (SDL_WaitEventTimeout(&event, static_cast<int>(ms.count()))) handle(event, pc);
  return true;
}

void WindowHost::handle(const SDL_Event& event, Machine& pc) {
  fit_frame();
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
      break;  // the wake relay's event needs nothing more: poll reads what came
  }
}

void WindowHost::handle_key(const SDL_KeyboardEvent& key, Machine& pc) {
  text_consumed_ = false;
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_PRINTSCREEN || sym == SDLK_SYSREQ) {
    if (!key.repeat) save_screenshot();
    return;
  }
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat && display_) toggle_fullscreen();
    text_consumed_ = true;
    return;
  }
  const KeyPress press = key_press(sym, key.keysym.mod);
  if (press.stroke) pc.type_key(*press.stroke);
  text_consumed_ = press.consumes_text;
}

}  // namespace kx
