#pragma once
// What a Windows standard input keeps besides its descriptor: the thread that
// reads it (a read from a pipe blocks, and Wine's pipes answer neither
// PeekNamedPipe nor a wait on the handle), the bytes it has read, and a
// console's mode from before raw mode, to put back.

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>

#include "os/standard_input.hpp"

namespace kx::os {

namespace windows {

// Shared by the input and its thread, which may outlive it (a read cannot
// always be cancelled; the process's end stops the thread).
struct InputBuffer {
  std::mutex mutex;
  std::string bytes;   // read, not yet taken
  bool ended = false;  // the thread has seen the end or an error
  HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // set after each read
  ~InputBuffer() { CloseHandle(ready); }
};

// The event that bytes or the end of `input` set; starts its reading thread.
HANDLE input_ready(StandardInput& input);

}  // namespace windows

struct StandardInput::State {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::shared_ptr<windows::InputBuffer> buffer;
  HANDLE thread = nullptr;
  bool raw = false;
  DWORD saved_mode = 0;
};

}  // namespace kx::os
