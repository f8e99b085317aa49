/*
 * Holds the state that a window host's own class builds on. Until opened runs, the host reports no
 * keyboard and nothing can be shown; failed instead stores the text that display_fault returns.
 * Each frame goes from the machine through show into one reused image and on to the host's
 * show_image.
 */
#include "hosts/common/window_host_base.hpp"

#include <iostream>

#include "hosts/common/no_display.hpp"
#include "os/local_time.hpp"
#include "os/standard_input.hpp"
#include "screen/screenshot.hpp"

namespace kx {

namespace {
constexpr int default_refresh_rate = 60;
}  // namespace

WindowHostBase::WindowHostBase(const Options& options)
    : start_(std::chrono::steady_clock::now()),
      start_tod_(os::local_time_of_day()),
      window_(options.window),
      refresh_rate_(options.refresh_rate),
      without_display_(options.without_display),
      fullscreen_(options.window.fullscreen) {
  // Keys from a pipe or a file; a terminal on standard input is no keyboard of the window's.
  if (options.input_fd >= 0 && os::input_kind(options.input_fd) == os::InputKind::pipe_or_file) {
    take_keys_from(options.input_fd);
  }
  set_console(options.console);
  set_error_stream(options.errors);
}

Host::Duration WindowHostBase::now() {
  return std::chrono::steady_clock::now() - start_;
}

WindowSize WindowHostBase::size_for(int dpi, PixelSize usable, PixelSize frame) const {
  return window_size({.scale = window_.scale > 0 ? window_.scale : default_window_scale,
                      .aspect = aspect(),
                      .dpi = dpi,
                      .usable = usable,
                      .frame = frame});
}

void WindowHostBase::opened(const WindowSize& size, int display_rate) {
  open_ = true;
  // The option wins over the display's rate, and 60 serves when neither is above 0, so the
  // division never meets a zero. With option 0 and a 144 Hz display, a frame lasts 1/144 second.
  const int rate = refresh_rate_ > 0  ? refresh_rate_
                   : display_rate > 0 ? display_rate
                                      : default_refresh_rate;
  frame_period_ = std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / rate;
  refitted(size);
}

void WindowHostBase::refitted(const WindowSize& size) {
  // The default shrinks to the screen unasked; a scale the user chose is said to.
  if (size.as_asked || window_.scale <= 0 || said_smaller_) return;
  said_smaller_ = true;
  std::cerr << "--scale " << window_.scale << " does not fit the screen: the window opens at "
            << size.client.width << "x" << size.client.height << ".\n";
}

void WindowHostBase::failed(const std::string& cause) {
  fault_ = no_display_reason(cause, without_display_);
}

// The flag flips only when the host reports success, so after a refusal the next toggle asks for
// the same state again.
void WindowHostBase::toggle_fullscreen() {
  if (set_fullscreen(!fullscreen_)) fullscreen_ = !fullscreen_;
}

void WindowHostBase::save_shown(const ScreenImage& shown) const {
  save_screenshot_and_say(shown, std::cerr);
}

void WindowHostBase::show(const Machine& pc) {
  // Overwrites the whole exchange buffer: after show_image, image_ holds an earlier frame, not the
  // one on view.
  capture_screen(pc, image_);
  show_image(image_);
}

WindowHostBase::Options window_host_options(const HostStart& start) {
  WindowHostBase::Options o;
  // Relies on own_args holding only whole window options, since the step is the count taken: 2 for
  // "--scale 4", 1 for "--scale=4". Error texts are dropped here.
  for (std::size_t i = 0; i < start.own_args.size();) {
    i += static_cast<std::size_t>(take_window_option(start.own_args.subspan(i), o.window).count);
  }
  o.input_fd = 0;
  o.console = &std::cout;
  o.errors = &std::cerr;
  o.without_display = start.without_display;
  return o;
}

}  // namespace kx
