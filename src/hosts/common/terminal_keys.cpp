/*
 * Drains a raw terminal into the key decoder and types the decoded events into the machine. wait()
 * sleeps no longer than the decoder's own deadline, so that the next read() can take held-back
 * bytes as they stand. Once gone_ is set it stays set, and read() leaves the descriptor alone.
 */
#include "hosts/common/terminal_keys.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "hosts/common/quit_signals.hpp"

namespace kx {

TerminalKeys::TerminalKeys(int fd) : raw_(fd), decoder_(escape_wait_from(std::getenv("ESCDELAY"))) {
  raw_.make_raw();
}

bool TerminalKeys::read(Machine& pc, Duration now) {
  decoded_.clear();
  // Expiry comes before any new bytes, so that an Escape whose wait is over is not joined to a key
  // arriving now.
  decoder_.expire(now, decoded_);
  if (!early_.empty()) {
    decoder_.feed(early_, now, decoded_);
    early_.clear();
  }
  while (!gone_) {
    pollfd p{fd(), POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) break;
    std::array<char, 4096> buf;
    const ssize_t n = ::read(fd(), buf.data(), buf.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (n <= 0) {
      gone_ = true;  // hung up, closed or EIO: no key can come any more
      break;
    }
    decoder_.feed({buf.data(), static_cast<std::size_t>(n)}, now, decoded_);
  }
  for (const TerminalInput& in : decoded_) type_terminal_input(pc, in);
  return !gone_;
}

void TerminalKeys::wait(Duration now, std::optional<Duration> deadline, int also, int also2) const {
  auto until = decoder_.deadline();
  if (deadline && (!until || *deadline < *until)) until = deadline;
  std::optional<Duration> timeout;
  if (until) timeout = std::max(Duration::zero(), *until - now);
  sleep_until_input({fd(), also, also2}, timeout);
}

}  // namespace kx
