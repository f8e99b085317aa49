#include "hosts/win32/win32_display.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/machine.hpp"
#include "platform/program_title.hpp"

namespace kx {

namespace {

constexpr wchar_t class_name[] = L"KestrixAppgenWindow";
constexpr DWORD windowed_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD fullscreen_style = WS_POPUP | WS_CLIPCHILDREN;
constexpr int icon_resource = 1;  // the program's icon in the executable's resources
// The title is ASCII: each character widens as it is.
const std::wstring title(program_title.begin(), program_title.end());

// Windows draws at the monitor's own resolution (the program declares itself aware
// of each monitor's DPI): a window of the same size to the eye has more pixels there.
UINT dpi_of(HWND window) {
  // Windows 10's call; older systems and Wine without it draw at 96 DPI.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const UINT dpi = get_dpi && window ? get_dpi(window) : 0;
  return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The frame around a client area of the window's own monitor: Windows 10's call
// measures it at that monitor's DPI, where the older one takes the system's.
void add_frame(RECT& r, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (!adjust_for_dpi || !adjust_for_dpi(&r, windowed_style, FALSE, 0, dpi)) {
    AdjustWindowRectEx(&r, windowed_style, FALSE, 0);
  }
}

ATOM register_class(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(icon_resource));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = nullptr;  // every pixel of the client area is ours, bars included
  wc.lpszClassName = class_name;
  const ATOM atom = RegisterClassExW(&wc);
  if (!atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return 1;
  return atom;
}

}  // namespace

std::string windows_error_text(DWORD error) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string s = n ? std::string(text, n) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.')) s.pop_back();
  return s;
}

Win32Display::Win32Display(Aspect aspect, InputHandler on_input)
    : on_input_(std::move(on_input)), aspect_(aspect) {
  // Black until the program shows its first screen.
  shown_.width = Machine::screen_width;
  shown_.height = Machine::screen_height;
  shown_.pixels.assign(Machine::frame_size, 0);
  shown_.colours = 1;

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!register_class(instance, window_procedure)) {
    throw std::runtime_error(windows_error_text(GetLastError()));
  }
  // Made hidden at the default place, sized once its monitor is known.
  window_ =
      CreateWindowExW(0, class_name, title.c_str(), windowed_style, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (!window_) throw std::runtime_error(windows_error_text(GetLastError()));
}

int Win32Display::dpi() const {
  return static_cast<int>(dpi_of(window_));
}

PixelSize Win32Display::usable_area() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return {};
  const RECT& w = monitor.rcWork;
  return {w.right - w.left, w.bottom - w.top};
}

PixelSize Win32Display::frame() const {
  RECT r{0, 0, 0, 0};
  add_frame(r, dpi_of(window_));
  return {r.right - r.left, r.bottom - r.top};
}

void Win32Display::open(PixelSize client, bool full) {
  RECT r{0, 0, client.width, client.height};
  add_frame(r, dpi_of(window_));
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Where Windows put it, moved back into the work area where it overhangs.
  RECT place{};
  GetWindowRect(window_, &place);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  int x = place.left, y = place.top;
  if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    x = std::max(std::min(x, static_cast<int>(work.right) - width), static_cast<int>(work.left));
    y = std::max(std::min(y, static_cast<int>(work.bottom) - height), static_cast<int>(work.top));
  }
  SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (full) set_fullscreen(true);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
}

Win32Display::~Win32Display() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (frame_) DeleteObject(frame_);
}

int Win32Display::refresh_rate() const {
  const HDC dc = GetDC(window_);
  const int rate = GetDeviceCaps(dc, VREFRESH);
  ReleaseDC(window_, dc);
  return rate > 1 ? rate : 0;  // 0 and 1 stand for the hardware's default
}

void Win32Display::show(ScreenImage& image) {
  std::swap(shown_, image);
  render();
  const HDC dc = GetDC(window_);
  copy_to(dc);
  ReleaseDC(window_, dc);
}

void Win32Display::render() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;  // minimised
  if (width != frame_width_ || height != frame_height_) {
    if (frame_) DeleteObject(frame_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as the scaler writes it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    frame_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    frame_pixels_ = static_cast<std::uint32_t*>(bits);
    frame_width_ = frame_ ? width : 0;
    frame_height_ = frame_ ? height : 0;
    if (!frame_) return;
  }
  // A 32-bit DIB's pixel is blue, green, red and an unused byte, in that order in memory.
  const FrameScaler::ColourMap colours = colour_map(shown_, [](Rgb8 c) {
    return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
  });
  const Frame32 frame{frame_pixels_, frame_width_, frame_height_, frame_width_};
  scaler_.draw(shown_, colours, 0, frame,
               fit_screen(frame_width_, frame_height_, shown_.width, shown_.height, aspect_));
  GdiFlush();  // the scaler wrote behind GDI's back
}

void Win32Display::copy_to(HDC dc) const {
  if (!frame_) return;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ before = SelectObject(source, frame_);
  BitBlt(dc, 0, 0, frame_width_, frame_height_, source, 0, 0, SRCCOPY);
  SelectObject(source, before);
  DeleteDC(source);
}

bool Win32Display::set_fullscreen(bool full) {
  if (full) {
    // Borderless over the whole of the monitor the window is on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    windowed_.length = sizeof(windowed_);
    if (!GetWindowPlacement(window_, &windowed_) ||
        !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return false;
    }
    const RECT& m = monitor.rcMonitor;
    SetWindowLongPtrW(window_, GWL_STYLE,
                      (GetWindowLongPtrW(window_, GWL_STYLE) & ~windowed_style) | fullscreen_style);
    SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE,
                      (GetWindowLongPtrW(window_, GWL_STYLE) & ~fullscreen_style) | windowed_style);
    SetWindowPlacement(window_, &windowed_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}

LRESULT CALLBACK Win32Display::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<Win32Display*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<Win32Display*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->on_message(message, w, l);
}

LRESULT Win32Display::on_message(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window_, &paint);
      copy_to(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the frame covers it all
    case WM_SIZE:
      render();
      return 0;
    case WM_DPICHANGED: {
      // Windows suggests the size that looks the same on the new monitor.
      const RECT* r = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      const UINT dpi = dpi_of(window_);
      const PixelSize smallest = smallest_client(static_cast<int>(dpi));
      RECT r{0, 0, smallest.width, smallest.height};
      add_frame(r, dpi);
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      info->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
      return 0;
    }
    case WM_SYSCOMMAND:
      // Alt alone and F10 are the PC's keys, not the way into a menu this window has not.
      if ((w & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    default:
      if (on_input_ && on_input_(message, w, l)) return 0;
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

}  // namespace kx
