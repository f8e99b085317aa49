#pragma once
// Standard input as a source of key bytes, read as the program needs them.

#include <termios.h>

namespace kx {

class Machine;

class StdinKeys {
 public:
  enum class Kind { pipe_or_file, terminal, none };  // none: closed or the null device

  explicit StdinKeys(int fd = 0);
  ~StdinKeys();
  StdinKeys(const StdinKeys&) = delete;
  StdinKeys& operator=(const StdinKeys&) = delete;

  Kind kind() const { return kind_; }
  static Kind kind_of(int fd);
  // A terminal gives its bytes one at a time, unechoed, until restore() or destruction.
  void make_raw();
  void restore();

  // Moves what can be read without blocking into the machine, a chunk at a time,
  // and tells it when the input has ended.
  void feed(Machine& pc);
  // The descriptor to wait on for more input; -1 once there is none to come.
  int readable_fd() const { return ended_ || kind_ == Kind::none ? -1 : fd_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  Kind kind_;
  bool ended_ = false;
  bool raw_ = false;
  termios saved_{};
};

}  // namespace kx
