// Standard handles that reach nobody, and the message box that stands in for
// them: a program of the window subsystem started by the shell gets no
// handles at all, or handles of no known type.
#include "os/user_message.hpp"

#include <windows.h>

#include "os/windows/wide_path.hpp"

namespace kx::os {

namespace {

bool reaches_nobody(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN;
}

}  // namespace

bool streams_reach_nobody() {
  return reaches_nobody(STD_OUTPUT_HANDLE) && reaches_nobody(STD_ERROR_HANDLE);
}

void show_message(std::string_view title, std::string_view text, bool error) {
  // Windows' own line ends; the text's last one would be an empty line in the box.
  std::string lines;
  for (const char c : text.substr(0, text.find_last_not_of('\n') + 1)) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  MessageBoxW(nullptr, windows::wide(lines).c_str(), windows::wide(title).c_str(),
              MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace kx::os
