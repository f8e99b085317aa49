#pragma once
// Standard input (or, in tests, another descriptor) as a source of bytes, read
// without ever blocking: the wait for more is os::wait_for_wake's. What kind
// of input it is decides how its bytes become keys (hosts/common/key_input.hpp).
//
// A descriptor is the C runtime's number (0 standard input, 1 standard output),
// which POSIX and Windows both have; an implementation keeps what it needs
// behind it (on Windows: the handle, and a thread that reads it and wakes the
// wait, since a pipe there cannot be waited on).

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace kx::os {

enum class InputKind {
  pipe_or_file,  // bytes as they are
  terminal,      // a person at a terminal or a console
  none,          // closed, or the null device: nothing will ever come
};

// What kind of input the descriptor is.
InputKind input_kind(int descriptor);

class StandardInput {
 public:
  explicit StandardInput(int descriptor = 0);
  ~StandardInput();  // restores a terminal made raw
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

  InputKind kind() const { return kind_; }
  int descriptor() const { return descriptor_; }

  // A terminal gives its bytes as they are typed, one at a time, unechoed, with
  // no line editing and no signal keys (Ctrl+C is a key), until restore() or
  // destruction. Does nothing for other kinds.
  void make_raw();
  void restore();
  // What was typed before make_raw() and waited unread, as the keys sent it:
  // an Enter that the terminal's line mode turned into LF is CR again. Empty
  // after the first call.
  std::string take_typed_ahead();

  // Copies bytes that have arrived into `into` without blocking; returns how
  // many (0: none yet, or the input has ended).
  std::size_t read_now(std::span<char> into);
  // Whether the input has ended (end of file, hung up, a read error): nothing
  // more will come. A `none` input has ended from the start.
  bool ended() const { return ended_; }

  struct State;  // the system's own (os/posix/input_state.hpp)
  State& state() { return *state_; }

 private:
  int descriptor_;
  InputKind kind_;
  bool ended_;
  std::unique_ptr<State> state_;
};

}  // namespace kx::os
