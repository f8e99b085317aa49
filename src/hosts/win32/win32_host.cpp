#include "hosts/win32/win32_host.hpp"

#include <timeapi.h>

#include <stdexcept>
#include <thread>

#include "hosts/win32/key_action.hpp"
#include "os/standard_input.hpp"
#include "os/windows/input_state.hpp"
#include "os/windows/wake_event.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

bool is_key_message(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
         message == WM_SYSKEYUP;
}

bool held(int virtual_key) {
  return (GetKeyState(virtual_key) & 0x8000) != 0;
}

}  // namespace

Win32Host::Win32Host(Options options) : WindowHostWith(options) {
  // Waits to the millisecond, as the PC's ticks and the frames' pace need; Windows'
  // default is a sixty-fourth of a second.
  fine_timer_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  try {
    display_ = std::make_unique<Win32Display>(
        aspect(), [this](UINT m, WPARAM w, LPARAM l) { return on_input(m, w, l); });
  } catch (const std::runtime_error& e) {
    failed(e.what());
    return;
  }
  const WindowSize size = size_for(display_->dpi(), display_->usable_area(), display_->frame());
  display_->open(size.client, window_options().fullscreen);
  opened(size, display_->refresh_rate());
}

Win32Host::~Win32Host() {
  display_.reset();
  if (fine_timer_) timeEndPeriod(1);
}

void Win32Host::poll_events(Machine& pc) {
  if (display_) pump(pc);
}

bool Win32Host::wait_for_event(Machine& pc, os::StandardInput* input,
                               std::optional<Duration> deadline) {
  if (!display_) return HostBase::wait_for_event(pc, input, deadline);
  DWORD ms = INFINITE;
  if (deadline) {
    const Duration left = *deadline - now();
    if (left.count() <= 0) return true;
    // Windows waits in whole milliseconds: the last stretch before a deadline is
    // slept to the microsecond, so that ticks keep time.
    const auto whole = std::chrono::floor<std::chrono::milliseconds>(left);
    if (whole.count() <= 0) {
      std::this_thread::sleep_for(left);
      return true;
    }
    ms = static_cast<DWORD>(whole.count());
  }
  // A quit request from the console (Ctrl+C, closed) and standard input's bytes
  // wake the wait as the window's messages do.
  HANDLE events[2];
  DWORD n = 0;
  events[n++] = os::windows::quit_event();
  if (input && !input->ended()) events[n++] = os::windows::input_ready(*input);
  MsgWaitForMultipleObjectsEx(n, events, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  pump(pc);
  return true;
}

void Win32Host::pump(Machine& pc) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (is_key_message(message.message) && message.hwnd == display_->handle()) {
      handle_key(message);
    } else {
      DispatchMessageW(&message);
    }
  }
  for (const KeyStroke& k : typed_) pc.type_key(k);
  typed_.clear();
  if (closed_) pc.request_quit();
}

void Win32Host::handle_key(const MSG& message) {
  const LPARAM l = message.lParam;
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const KeyMessage key{.code = static_cast<std::uint16_t>(message.wParam),
                       .down = down,
                       .extended = (l & (1 << 24)) != 0,
                       .repeat = down && (l & (1 << 30)) != 0,
                       .shift = held(VK_SHIFT),
                       .ctrl = held(VK_CONTROL),
                       .alt = held(VK_MENU)};
  const KeyAction action = key_action(key);
  switch (action.kind) {
    case KeyAction::Kind::type:
      typed_.push_back(*action.stroke);
      break;
    case KeyAction::Kind::leave_to_text:
      TranslateMessage(&message);  // its WM_CHAR, if any, comes next
      break;
    case KeyAction::Kind::toggle_fullscreen:
      toggle_fullscreen();
      break;
    case KeyAction::Kind::screenshot:
      save_screenshot();
      break;
    case KeyAction::Kind::close_window:
      DispatchMessageW(&message);  // Windows' own Alt+F4 closes the window
      break;
    case KeyAction::Kind::ignore:
      break;
  }
}

bool Win32Host::on_input(UINT message, WPARAM w, LPARAM /*l*/) {
  switch (message) {
    case WM_CHAR:
      // One UTF-16 unit a message; no character beyond the basic plane is in the
      // code page, so the halves of a pair are left out as any other missing one.
      if (const auto c = typed_cp437(static_cast<char32_t>(w))) {
        typed_.push_back(KeyStroke::of_char(*c));
      }
      return true;
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;  // Alt's characters are the PC's Alt keys; no beep for them
    case WM_CLOSE:
      closed_ = true;  // the run ends as with Escape; the window goes with the host
      return true;
    default:
      return false;
  }
}

}  // namespace kx
