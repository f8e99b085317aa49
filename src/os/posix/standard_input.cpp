// Standard input on POSIX: poll before each
// read, so that a read never blocks even on a descriptor in blocking mode.
#include "os/standard_input.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "os/posix/input_state.hpp"

namespace kx::os {

InputKind input_kind(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return InputKind::none;
  if (::isatty(fd)) return InputKind::terminal;
  // The null device (character device 1,3) gives nothing: treat it as no input at all.
  if (S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3) {
    return InputKind::none;
  }
  return InputKind::pipe_or_file;
}

StandardInput::StandardInput(int descriptor)
    : descriptor_(descriptor),
      kind_(input_kind(descriptor)),
      ended_(kind_ == InputKind::none),
      state_(std::make_unique<State>()) {}

StandardInput::~StandardInput() {
  restore();
}

void StandardInput::make_raw() {
  if (kind_ != InputKind::terminal || state_->raw) return;
  if (::tcgetattr(descriptor_, &state_->saved) != 0) return;
  termios raw = state_->saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(descriptor_, TCSANOW, &raw) != 0) return;
  state_->raw = true;
  // Keys typed before now are readable at once, each Enter as the LF that
  // ICRNL made of it: taken now, with their Enters back.
  int waiting = 0;
  if (::ioctl(descriptor_, FIONREAD, &waiting) != 0 || waiting <= 0) return;
  std::string typed(static_cast<std::size_t>(waiting), '\0');
  const ssize_t n = ::read(descriptor_, typed.data(), typed.size());
  if (n <= 0) return;
  typed.resize(static_cast<std::size_t>(n));
  if (state_->saved.c_iflag & ICRNL) {
    for (char& c : typed) {
      if (c == '\n') c = '\r';
    }
  }
  state_->typed_ahead += typed;
}

std::string StandardInput::take_typed_ahead() {
  return std::exchange(state_->typed_ahead, {});
}

void StandardInput::restore() {
  if (!state_->raw) return;
  ::tcsetattr(descriptor_, TCSANOW, &state_->saved);
  state_->raw = false;
}

std::size_t StandardInput::read_now(std::span<char> into) {
  if (ended_ || into.empty()) return 0;
  pollfd p{descriptor_, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return 0;
  const ssize_t n = ::read(descriptor_, into.data(), into.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  if (n <= 0) {
    ended_ = true;  // end of file, hung up, or EIO: nothing more can come
    return 0;
  }
  return static_cast<std::size_t>(n);
}

}  // namespace kx::os
