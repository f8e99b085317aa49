#pragma once
// The desktop window: shows screen images scaled with sharp pixels in the
// monitor's shape, letterboxed in whatever size the window has, in a window or
// on the full screen. It draws straight into SDL's window surface: no GPU
// renderer, which would cost far more memory than this screen needs.

#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/window_options.hpp"
#include "screen/frame_scaler.hpp"
#include "screen/letterbox.hpp"
#include "screen/screen_image.hpp"
#include "screen/window_size.hpp"

namespace kx {

class WindowDisplay {
 public:
  // SDL's video subsystem must be running. Opens the window with this client
  // area, centred in the usable area of the display it opens on. Throws
  // std::runtime_error with SDL's reason when the window cannot be made.
  WindowDisplay(const WindowOptions& options, Aspect aspect, PixelSize client);
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Shows the image and keeps it for redrawing; `image` is left with the previous one.
  void show(ScreenImage& image);
  // Draws the image shown last again, after the window was uncovered or resized.
  void redraw();
  // What the window manager's frame adds to the client area; 0 x 0 without a
  // window manager (or while it has not framed the window yet); nothing where
  // the video driver cannot tell.
  std::optional<PixelSize> frame() const;
  // On the full screen or back in the window; whether it could.
  bool set_fullscreen(bool full);
  // Gives the window another client area, centred in the usable area, frame and all.
  void resize(PixelSize client);

  // The usable area (without panels) of the display that a window opens on; 0 x 0:
  // not known.
  static PixelSize usable_area();

  const ScreenImage& shown() const { return shown_; }
  std::uint32_t window_id() const { return SDL_GetWindowID(window_); }
  // The display's refresh rate, or 0 when it does not say.
  int refresh_rate() const;

 private:
  void set_icon(const WindowOptions& options);
  void draw_into(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // only for window surfaces that are not 32-bit
  Aspect aspect_;
  FrameScaler scaler_;
  ScreenImage shown_;
};

}  // namespace kx
