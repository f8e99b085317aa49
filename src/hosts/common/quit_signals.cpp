#include "hosts/common/quit_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kx {

namespace {

volatile std::sig_atomic_t received = 0;
// The signal handler writes to this pipe, so that a poll that starts after the
// signal still sees it.
int wake_pipe[2] = {-1, -1};

extern "C" void on_quit_signal(int) {
  received = 1;
  if (wake_pipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
    errno = saved;
  }
}

// A pipe end above the standard streams: with standard input closed, a new pipe
// would otherwise take its place and pass for redirected input.
int above_standard_streams(int fd) {
  if (fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

}  // namespace

bool make_wake_pipe(int (&fds)[2]) {
  int made[2];
  if (::pipe2(made, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  const int read_end = above_standard_streams(made[0]);
  const int write_end = above_standard_streams(made[1]);
  if (read_end < 0 || write_end < 0) return false;
  fds[0] = read_end;
  fds[1] = write_end;
  return true;
}

void install_quit_signals() {
  if (wake_pipe[0] < 0) make_wake_pipe(wake_pipe);
  struct sigaction sa {};
  sa.sa_handler = on_quit_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  // Standard output may be a pipe whose reader has gone: then writing to it fails
  // instead of killing the program.
  std::signal(SIGPIPE, SIG_IGN);
}

bool quit_signal_received() {
  return received != 0;
}

void sleep_until_input(int fd, std::optional<std::chrono::nanoseconds> timeout) {
  sleep_until_input({fd}, timeout);
}

void sleep_until_input(std::initializer_list<int> watched,
                       std::optional<std::chrono::nanoseconds> timeout) {
  pollfd fds[4];
  nfds_t n = 0;
  for (int fd : watched) {
    if (fd >= 0 && n < 3) fds[n++] = pollfd{fd, POLLIN, 0};
  }
  if (wake_pipe[0] >= 0) fds[n++] = pollfd{wake_pipe[0], POLLIN, 0};
  timespec ts{};
  if (timeout && timeout->count() > 0) {
    ts = {static_cast<time_t>(timeout->count() / 1000000000),
          static_cast<long>(timeout->count() % 1000000000)};
  }
  if (received) return;
  ::ppoll(n ? fds : nullptr, n, timeout ? &ts : nullptr, nullptr);
}

}  // namespace kx
