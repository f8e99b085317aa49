// Standard input on Windows: the handle behind the C runtime's descriptor,
// read with ReadFile (never through the C runtime's text mode, which drops CR
// and stops at Ctrl+Z) by a thread of its own that wakes the wait after each read.
#include "os/standard_input.hpp"

#include <io.h>

#include <algorithm>

#include "os/windows/input_state.hpp"

namespace kx::os {

namespace {

HANDLE handle_of(int descriptor) {
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

struct ReaderStart {
  HANDLE handle;
  std::shared_ptr<windows::InputBuffer> buffer;
};

DWORD WINAPI read_input(void* parameter) {
  const ReaderStart start = *static_cast<ReaderStart*>(parameter);
  delete static_cast<ReaderStart*>(parameter);
  windows::InputBuffer& buffer = *start.buffer;
  char bytes[4096];
  for (;;) {
    DWORD n = 0;
    const bool read = ReadFile(start.handle, bytes, sizeof bytes, &n, nullptr) != 0;
    {
      std::lock_guard lock(buffer.mutex);
      buffer.bytes.append(bytes, n);
      // End of a file or pipe (also the pipe's writer gone), or an error: nothing more.
      // A console gives 0 bytes for an empty line, which is no end.
      if (!read || (n == 0 && GetFileType(start.handle) != FILE_TYPE_CHAR)) buffer.ended = true;
    }
    SetEvent(buffer.ready);
    if (buffer.ended) return 0;
  }
}

}  // namespace

InputKind input_kind(int descriptor) {
  HANDLE h = handle_of(descriptor);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return InputKind::none;
  switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
      return InputKind::pipe_or_file;
    case FILE_TYPE_CHAR: {
      // A console has a mode; the null device, a character device too, has none
      // (and _isatty calls it a terminal).
      DWORD mode = 0;
      return GetConsoleMode(h, &mode) ? InputKind::terminal : InputKind::none;
    }
    default:
      return InputKind::none;
  }
}

StandardInput::StandardInput(int descriptor)
    : descriptor_(descriptor),
      kind_(input_kind(descriptor)),
      ended_(kind_ == InputKind::none),
      state_(std::make_unique<State>()) {
  state_->handle = handle_of(descriptor);
}

StandardInput::~StandardInput() {
  restore();
  if (state_->thread) {
    // A read that cannot be cancelled keeps the thread until the process ends.
    CancelSynchronousIo(state_->thread);
    CloseHandle(state_->thread);
  }
}

void StandardInput::make_raw() {
  if (kind_ != InputKind::terminal || state_->raw) return;
  if (!GetConsoleMode(state_->handle, &state_->saved_mode)) return;
  DWORD raw = state_->saved_mode &
              ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
  // Cursor and function keys as the escape sequences a terminal sends, where
  // the console can; plain characters alone where it cannot.
  if (!SetConsoleMode(state_->handle, raw | ENABLE_VIRTUAL_TERMINAL_INPUT) &&
      !SetConsoleMode(state_->handle, raw)) {
    return;
  }
  state_->raw = true;
}

// A console's keys typed before raw mode come through its reading thread as
// they are: nothing was turned into anything else.
std::string StandardInput::take_typed_ahead() {
  return {};
}

void StandardInput::restore() {
  if (!state_->raw) return;
  SetConsoleMode(state_->handle, state_->saved_mode);
  state_->raw = false;
}

namespace windows {

// The event that says bytes or the end have come, with the reading thread
// started on first use: by then a console is in the mode it is read in.
HANDLE input_ready(StandardInput& input) {
  StandardInput::State& state = input.state();
  if (!state.buffer) {
    state.buffer = std::make_shared<InputBuffer>();
    auto* start = new ReaderStart{state.handle, state.buffer};
    state.thread = CreateThread(nullptr, 0, read_input, start, 0, nullptr);
    if (!state.thread) {
      delete start;
      std::lock_guard lock(state.buffer->mutex);
      state.buffer->ended = true;
      SetEvent(state.buffer->ready);
    }
  }
  return state.buffer->ready;
}

}  // namespace windows

std::size_t StandardInput::read_now(std::span<char> into) {
  if (ended_ || into.empty()) return 0;
  windows::input_ready(*this);
  windows::InputBuffer& buffer = *state_->buffer;
  std::lock_guard lock(buffer.mutex);
  const std::size_t n = std::min(into.size(), buffer.bytes.size());
  std::copy_n(buffer.bytes.begin(), n, into.begin());
  buffer.bytes.erase(0, n);
  if (buffer.bytes.empty() && buffer.ended) ended_ = true;
  return n;
}

}  // namespace kx::os
