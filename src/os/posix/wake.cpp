// The wait on descriptors: an input's, and the pipes that quit requests and
// resizes write to.
#include "os/wake.hpp"

#include <poll.h>

#include "os/posix/wake_pipe.hpp"
#include "os/quit_requests.hpp"
#include "os/standard_input.hpp"

namespace kx::os {

void wait_for_wake(const WakeSources& sources, std::optional<std::chrono::nanoseconds> timeout) {
  pollfd fds[5];
  nfds_t n = 0;
  const auto watch = [&](int fd) {
    if (fd >= 0) fds[n++] = pollfd{fd, POLLIN, 0};
  };
  if (sources.input && !sources.input->ended()) watch(sources.input->descriptor());
  if (sources.resize) watch(posix::resize_wake_end());
  if (sources.job_control) {
    watch(posix::stop_wake_end());
    watch(posix::continue_wake_end());
  }
  watch(posix::quit_wake_end());
  // Timeouts are kept to the nanosecond, so that a tick wait wakes at its tick.
  timespec ts{};
  if (timeout && timeout->count() > 0) {
    ts = {static_cast<time_t>(timeout->count() / 1000000000),
          static_cast<long>(timeout->count() % 1000000000)};
  }
  if (quit_requested()) return;
  ::ppoll(n ? fds : nullptr, n, timeout ? &ts : nullptr, nullptr);
}

}  // namespace kx::os
