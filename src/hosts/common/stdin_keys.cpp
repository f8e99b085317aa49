/*
 * Sorts a descriptor into one of three kinds at construction and moves its bytes into the machine
 * without waiting for them. Once feed() has set ended_, further calls do nothing. Raw mode stands
 * apart: the settings saved on entry are put back by restore(), which the destructor also calls.
 */
#include "hosts/common/stdin_keys.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/machine.hpp"

namespace kx {

namespace {
constexpr std::size_t chunk = 4096;
constexpr std::size_t enough_waiting = 1024;  // read more only when the machine runs low
}  // namespace

StdinKeys::Kind StdinKeys::kind_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Kind::none;
  if (::isatty(fd)) return Kind::terminal;
  // The null device (character device 1,3) gives nothing: treat it as no input at all.
  if (S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3) return Kind::none;
  return Kind::pipe_or_file;
}

StdinKeys::StdinKeys(int fd) : fd_(fd), kind_(kind_of(fd)) {}

StdinKeys::~StdinKeys() {
  restore();
}

void StdinKeys::make_raw() {
  // A second call must stop here, or saved_ would take the raw settings and restore() would bring
  // those back.
  if (kind_ != Kind::terminal || raw_) return;
  if (::tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  // With ICRNL off, Enter arrives as 13 and stays distinct from Ctrl+J, which is 10.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(fd_, TCSANOW, &raw) == 0) raw_ = true;
}

void StdinKeys::restore() {
  if (raw_) {
    ::tcsetattr(fd_, TCSANOW, &saved_);
    raw_ = false;
  }
}

void StdinKeys::feed(Machine& pc) {
  if (ended_) return;
  if (kind_ == Kind::none) {
    ended_ = true;
    pc.end_input();
    return;
  }
  while (pc.input_waiting() < enough_waiting) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    std::array<char, chunk> buf;
    ssize_t n = ::read(fd_, buf.data(), buf.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Zero is the end of the input; an error other than the two above ends it as well.
    if (n <= 0) {
      ended_ = true;
      pc.end_input();
      return;
    }
    pc.feed_input(std::span<const char>(buf.data(), static_cast<std::size_t>(n)));
  }
}

}  // namespace kx
