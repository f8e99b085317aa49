#pragma once
// What the two window hosts (SDL's in src/hosts/window, Windows' own in
// src/hosts/win32) share, with no system call in it: their options, the real
// clock, keys from a pipe or a file, the size the window opens at (and the line
// that says so when --scale did not fit), the smallest size, the full screen's
// state, PrintScreen's file, the refresh period and the report when no window
// can open. A window host adds only its system's calls: making the window,
// showing an image in it, and its events.

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "hosts/common/host_base.hpp"
#include "hosts/common/host_row.hpp"
#include "hosts/common/window_options.hpp"
#include "screen/screen_image.hpp"
#include "screen/window_size.hpp"

namespace kx {

class WindowHostBase : public HostBase {
 public:
  struct Options {
    WindowOptions window;
    int input_fd = 0;                 // standard input; -1 for none
    int refresh_rate = 0;             // frames a second; 0: the display's own
    std::ostream* console = nullptr;  // console output; null: nowhere
    std::ostream* errors = nullptr;   // where what the console lost is said
    // The options that run the program without a display, for the no-display report.
    std::string without_display = "--headless";
  };

  // Keys come from standard input (a pipe or a file) rather than the window.
  bool keys_redirected() const { return keys_from_input(); }

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }
  std::optional<std::string> display_fault() const override { return fault_; }
  bool has_keyboard() const override { return open_; }

 protected:
  explicit WindowHostBase(const Options& options);

  const WindowOptions& window_options() const { return window_; }
  Aspect aspect() const { return window_.square_pixels ? square_pixels : vga_monitor; }
  // The client area to open at on a monitor of this DPI, usable area and frame.
  WindowSize size_for(int dpi, PixelSize usable, PixelSize frame) const;
  // The window is open at this size, on a display of this refresh rate (0: unknown);
  // says on standard error when the --scale asked for did not fit.
  void opened(const WindowSize& size, int display_rate);
  // The window was made this size once its frame was known; says so as opened does,
  // once.
  void refitted(const WindowSize& size);
  // No window could be opened, for this reason.
  void failed(const std::string& cause);
  bool is_open() const { return open_; }

  // Alt+Enter: the full screen or back. The host's set_fullscreen makes it so.
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Saves the image as the next screenshot-N.png, and says so.
  void save_shown(const ScreenImage& shown) const;

  // The host's own: puts the window on the full screen or back in its frame;
  // whether it did.
  virtual bool set_fullscreen(bool full) = 0;
  // The host's own: shows the image and keeps it; `image` is left with the one before.
  virtual void show_image(ScreenImage& image) = 0;

 private:
  Duration refresh_period() const override { return frame_period_; }
  bool can_show() const override { return open_; }
  void show(const Machine& pc) final;

  std::chrono::steady_clock::time_point start_;
  Duration start_tod_;
  WindowOptions window_;
  int refresh_rate_;
  std::string without_display_;
  std::optional<std::string> fault_;
  bool open_ = false;
  bool fullscreen_ = false;
  bool said_smaller_ = false;
  Duration frame_period_{};
  ScreenImage image_;  // the next frame, built in the storage of the one before
};

// The base with the host's window, a Display that has show(ScreenImage&),
// shown() and set_fullscreen(bool).
template <class Display>
class WindowHostWith : public WindowHostBase {
 protected:
  using WindowHostBase::WindowHostBase;

  // PrintScreen: what the window shows.
  void save_screenshot() const {
    if (display_) save_shown(display_->shown());
  }

  std::unique_ptr<Display> display_;

 private:
  void show_image(ScreenImage& image) final { display_->show(image); }
  bool set_fullscreen(bool full) final { return display_->set_fullscreen(full); }
};

// A window host's options from the program's start: its own arguments, standard
// input and output.
WindowHostBase::Options window_host_options(const HostStart& start);

}  // namespace kx
