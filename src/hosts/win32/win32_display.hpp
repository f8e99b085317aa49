#pragma once
// The Windows window: shows screen images scaled by the shared rule (sharp
// pixels, the monitor's shape, black bars in whatever size the window has),
// in a window or borderless on the full monitor it is on. GDI only: the
// scaled frame is drawn into a DIB section the size of the client area and
// copied to the window, so no GPU renderer and nothing beyond Windows itself.

#include <windows.h>

#include <functional>
#include <string>

#include "hosts/common/window_options.hpp"
#include "screen/frame_scaler.hpp"
#include "screen/letterbox.hpp"
#include "screen/screen_image.hpp"

namespace kx {

class Win32Display {
 public:
  // Input messages (keys, characters, closing) go to this; it returns whether it
  // handled the message, else Windows' default handling has it.
  using InputHandler = std::function<bool(UINT message, WPARAM, LPARAM)>;

  // Throws std::runtime_error with Windows' reason when the window cannot be made.
  Win32Display(const WindowOptions& options, InputHandler on_input);
  ~Win32Display();
  Win32Display(const Win32Display&) = delete;
  Win32Display& operator=(const Win32Display&) = delete;

  // Shows the image and keeps it for redrawing; `image` is left with the previous one.
  void show(ScreenImage& image);
  void toggle_fullscreen();

  const ScreenImage& shown() const { return shown_; }
  HWND handle() const { return window_; }
  // The monitor's refresh rate, or 60 when it does not say.
  int refresh_rate() const;

 private:
  static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT on_message(UINT message, WPARAM, LPARAM);
  // Draws the image shown last into a frame the size of the client area.
  void render();
  void copy_to(HDC dc) const;

  InputHandler on_input_;
  HWND window_ = nullptr;
  Aspect aspect_;
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowed_{};  // where it was before the full screen

  HBITMAP frame_ = nullptr;  // a top-down 32-bit DIB section of the client area's size
  std::uint32_t* frame_pixels_ = nullptr;
  int frame_width_ = 0, frame_height_ = 0;
  FrameScaler scaler_;
  ScreenImage shown_;
};

// Why Windows refused, in its own words.
std::string windows_error_text(DWORD error);

}  // namespace kx
