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
#include "screen/window_size.hpp"

namespace kx {

class Win32Display {
 public:
  // Input messages (keys, characters, closing) go to this; it returns whether it
  // handled the message, else Windows' default handling has it.
  using InputHandler = std::function<bool(UINT message, WPARAM, LPARAM)>;

  // Makes the window hidden, until open. Throws std::runtime_error with Windows'
  // reason when the window cannot be made.
  Win32Display(Aspect aspect, InputHandler on_input);
  ~Win32Display();
  Win32Display(const Win32Display&) = delete;
  Win32Display& operator=(const Win32Display&) = delete;

  // Shows the image and keeps it for redrawing; `image` is left with the previous one.
  void show(ScreenImage& image);
  // Gives the window this client area, moved where need be so that its frame is
  // in the monitor's work area, and shows it (on the full monitor when `full`).
  void open(PixelSize client, bool full);
  // The DPI of the window's monitor (96 is 100 %).
  int dpi() const;
  // The work area of the window's monitor: the monitor less its taskbars.
  PixelSize usable_area() const;
  // What the frame adds to the client area at the monitor's DPI.
  PixelSize frame() const;
  // Borderless over the whole monitor, or back in its frame; whether it could.
  bool set_fullscreen(bool full);

  const ScreenImage& shown() const { return shown_; }
  HWND handle() const { return window_; }
  // The monitor's refresh rate, or 0 when it does not say.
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
