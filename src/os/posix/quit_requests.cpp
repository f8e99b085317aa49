// SIGINT, SIGTERM and SIGHUP as quit requests.
#include "os/quit_requests.hpp"

#include <csignal>

#include "os/posix/wake_pipe.hpp"

namespace kx::os {

namespace {

volatile std::sig_atomic_t received = 0;
int quit_pipe[2] = {-1, -1};

extern "C" void on_quit_signal(int) {
  received = 1;
  posix::poke(quit_pipe[1]);
}

}  // namespace

int posix::quit_wake_end() {
  return quit_pipe[0];
}

void watch_quit_requests() {
  if (quit_pipe[0] >= 0) return;
  posix::make_wake_pipe(quit_pipe);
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

bool quit_requested() {
  return received != 0;
}

}  // namespace kx::os
