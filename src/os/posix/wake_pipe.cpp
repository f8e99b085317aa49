/*
 * Pokes before a drain merge into one wake: only the pipe being readable counts, not its bytes.
 */
#include "os/posix/wake_pipe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kx::os::posix {

namespace {

int above_standard_streams(int fd) {
  if (fd > 2) return fd;
  // If the pipe got 0 and 3, 0 becomes 4, still non-blocking.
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

void poke(int write_end) {
  if (write_end < 0) return;
  const int saved = errno;
  const char byte = 1;
  // A full pipe refuses the byte but is already readable, so the wake stands.
  [[maybe_unused]] ssize_t n = ::write(write_end, &byte, 1);
  errno = saved;
}

bool drain(int read_end) {
  if (read_end < 0) return false;
  bool any = false;
  // 70 waiting bytes take two reads; the next finds the pipe empty and fails instead of blocking.
  char buf[64];
  while (::read(read_end, buf, sizeof buf) > 0) any = true;
  return any;
}

}  // namespace kx::os::posix
