// The relay's wait: a poll of the input, the quit requests' pipe and a pipe of
// its own, which cuts it short.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "os/posix/wake_pipe.hpp"
#include "os/relay_wait.hpp"
#include "os/standard_input.hpp"

namespace kx::os {

RelayWait::RelayWait() {
  int fds[2];
  if (posix::make_wake_pipe(fds)) own_[0] = fds[0], own_[1] = fds[1];
}

RelayWait::~RelayWait() {
  for (std::intptr_t fd : own_) {
    if (fd >= 0) ::close(static_cast<int>(fd));
  }
}

std::intptr_t RelayWait::watched(StandardInput* input) {
  return input && !input->ended() ? input->descriptor() : -1;
}

bool RelayWait::wait(std::intptr_t watched) {
  pollfd fds[3] = {{static_cast<int>(own_[0]), POLLIN, 0},
                   {posix::quit_wake_end(), POLLIN, 0},
                   {static_cast<int>(watched), POLLIN, 0}};
  int n;
  do {
    n = ::poll(fds, 3, -1);
  } while (n < 0 && errno == EINTR);
  if (fds[0].revents == 0) return true;
  posix::drain(static_cast<int>(own_[0]));
  return false;
}

void RelayWait::cut_short() {
  posix::poke(static_cast<int>(own_[1]));
}

}  // namespace kx::os
