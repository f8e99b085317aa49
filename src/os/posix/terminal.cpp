// A terminal on POSIX: its size by TIOCGWINSZ, its changes by SIGWINCH (was
// hosts/terminal/resize_signal.cpp and part of hosts/terminal/terminal_host.cpp).
#include "os/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "os/posix/wake_pipe.hpp"
#include "os/terminal_bounds.hpp"

namespace kx::os {

namespace {

int resize_pipe[2] = {-1, -1};

extern "C" void on_resize(int) {
  posix::poke(resize_pipe[1]);
}

}  // namespace

int posix::resize_wake_end() {
  return resize_pipe[0];
}

bool is_terminal(int descriptor) {
  return ::isatty(descriptor) != 0;
}

std::optional<TerminalArea> terminal_area(int descriptor) {
  winsize ws{};
  if (::ioctl(descriptor, TIOCGWINSZ, &ws) != 0) return std::nullopt;
  return bounded_area(ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel);
}

void watch_resizes() {
  // The pipe is made before the handler that writes to it is installed; if it cannot be made,
  // resizes go unwatched.
  if (resize_pipe[0] >= 0 || !posix::make_wake_pipe(resize_pipe)) return;
  struct sigaction sa {};
  sa.sa_handler = on_resize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
}

bool resized() {
  return posix::drain(resize_pipe[0]);
}

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // No room for now: wait up to 100 ms, then try again, as often as it takes, instead of
      // spinning.
      pollfd p{descriptor, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return false;  // EIO, a closed terminal: nothing can be shown any more
    }
  }
  return true;
}

TerminalWriter::TerminalWriter(int descriptor) : descriptor_(descriptor) {
  // The terminal opened anew: O_NONBLOCK there is on a description of our own.
  const char* name = ::ttyname(descriptor);
  const int own = name ? ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  // When the terminal has no name or cannot be opened, the caller's descriptor stays in use, and
  // the destructor leaves it open.
  if (own >= 0) descriptor_ = own, own_ = true;
}

TerminalWriter::~TerminalWriter() {
  if (own_) ::close(descriptor_);
}

// May take fewer bytes than given, and the caller must keep the rest: 0 means no room now, nullopt
// that writing failed for good.
std::optional<std::size_t> TerminalWriter::write_now(std::string_view bytes) {
  for (;;) {
    const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return std::nullopt;  // EIO, a closed terminal
  }
}

// A negative time would make poll wait without end, so it is raised to 0, which returns at once.
void TerminalWriter::wait_writable(std::chrono::milliseconds time) {
  pollfd p{descriptor_, POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, time.count())));
}

}  // namespace kx::os
