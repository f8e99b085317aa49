// Ctrl+C, Ctrl+Break and the console closed as quit requests, through
// SetConsoleCtrlHandler. A closed window is the window host's own event.
#include "os/quit_requests.hpp"

#include <atomic>

#include "os/windows/wake_event.hpp"

namespace kx::os {

namespace {

std::atomic<bool> received{false};

BOOL WINAPI on_console_event(DWORD event) {
  received = true;
  SetEvent(windows::quit_event());
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // The console is closing (or the session ending): Windows ends the process
  // as soon as this returns, so it waits here while the program ends the run
  // itself, as Escape does, and exits; Windows gives up waiting after 5 s.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

HANDLE windows::quit_event() {
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

void watch_quit_requests() {
  static const bool watching = SetConsoleCtrlHandler(on_console_event, TRUE);
  (void)watching;
}

bool quit_requested() {
  return received;
}

}  // namespace kx::os
