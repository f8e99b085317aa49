// A console as a terminal on Windows: its size from its screen buffer's
// window, writes with WriteFile. A console's size change is no event that can
// be waited on: it is noticed by looking (os/windows/wake.cpp looks often
// while resizes are watched).
#include "os/terminal.hpp"

#include <io.h>
#include <windows.h>

#include <atomic>

namespace kx::os {

namespace {

HANDLE handle_of(int descriptor) {
  return descriptor < 0 ? INVALID_HANDLE_VALUE
                        : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

std::atomic<bool> watching{false};
int last_columns = 0, last_rows = 0;

}  // namespace

bool is_terminal(int descriptor) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(descriptor), &mode) != 0;
}

std::optional<TerminalArea> terminal_area(int descriptor) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handle_of(descriptor), &info)) return std::nullopt;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  return bounded_area(columns, rows, 0, 0);
}

void watch_resizes() {
  if (watching.exchange(true)) return;
  if (const auto area = terminal_area(1)) last_columns = area->columns, last_rows = area->rows;
}

bool resized() {
  if (!watching) return false;
  const auto area = terminal_area(1);
  if (!area || (area->columns == last_columns && area->rows == last_rows)) return false;
  last_columns = area->columns;
  last_rows = area->rows;
  return true;
}

bool write_all(int descriptor, std::string_view bytes) {
  HANDLE h = handle_of(descriptor);
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace kx::os
