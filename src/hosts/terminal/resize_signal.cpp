/*
 * Turns SIGWINCH into bytes in a pipe: the handler writes one for each signal, and
 * resize_received() drains them all, so several resizes count as one.
 */
#include "hosts/terminal/resize_signal.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "hosts/common/quit_signals.hpp"

namespace kx {

namespace {

int resize_pipe[2] = {-1, -1};

extern "C" void on_resize(int) {
  // write() can change errno under the code that the signal interrupted.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(resize_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int install_resize_signal() {
  if (resize_pipe[0] >= 0) return resize_pipe[0];
  if (!make_wake_pipe(resize_pipe)) return -1;
  // The pipe is open before the handler can run.
  struct sigaction sa {};
  sa.sa_handler = on_resize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  return resize_pipe[0];
}

bool resize_received() {
  if (resize_pipe[0] < 0) return false;
  bool any = false;
  char buf[64];
  while (::read(resize_pipe[0], buf, sizeof buf) > 0) any = true;
  return any;
}

}  // namespace kx
