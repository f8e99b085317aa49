// Job control on POSIX: SIGTSTP and SIGCONT caught, each writing to a pipe of
// its own that the wait watches; stopping is SIGTSTP with its default action.
#include "os/job_control.hpp"

#include <unistd.h>

#include <csignal>

#include "os/posix/wake_pipe.hpp"

namespace kx::os {

namespace {

int stop_pipe[2] = {-1, -1}, continue_pipe[2] = {-1, -1};

extern "C" void on_stop(int) {
  posix::poke(stop_pipe[1]);
}

extern "C" void on_continue(int) {
  posix::poke(continue_pipe[1]);
}

void catch_signal(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

int posix::stop_wake_end() {
  return stop_pipe[0];
}

int posix::continue_wake_end() {
  return continue_pipe[0];
}

void watch_job_control() {
  if (stop_pipe[0] >= 0) return;
  if (!posix::make_wake_pipe(stop_pipe) || !posix::make_wake_pipe(continue_pipe)) return;
  catch_signal(SIGTSTP, on_stop);
  catch_signal(SIGCONT, on_continue);
}

bool stop_requested() {
  return posix::drain(stop_pipe[0]);
}

bool continued() {
  return posix::drain(continue_pipe[0]);
}

// A process group whose parent is in the same session, in another group (a
// shell's job); otherwise the system discards a stop.
bool can_stop() {
  const pid_t parent_group = ::getpgid(::getppid());
  return parent_group >= 0 && parent_group != ::getpgrp() && ::getsid(0) == ::getsid(::getppid());
}

void stop_now() {
  std::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);  // stopped here until continued
  catch_signal(SIGTSTP, on_stop);
  posix::drain(continue_pipe[0]);  // this continue is the one just returned from
}

}  // namespace kx::os
