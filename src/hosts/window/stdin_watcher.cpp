/*
 * Runs a thread that alternates between two waits: for a request on the condition variable, then
 * for input in poll. Each request yields one SDL event, and the bytes themselves are left unread
 * for others. The mutex guards armed_ and stopping_.
 */
#include "hosts/window/stdin_watcher.hpp"

#include <SDL_events.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kx {

StdinWatcher::StdinWatcher(int fd) : fd_(fd), event_type_(SDL_RegisterEvents(1)) {
  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
  thread_ = std::thread(&StdinWatcher::run, this);
}

// The flag ends the wait for a request and the byte ends the poll. The pipe is closed only after
// the join, since the thread may still be polling it.
StdinWatcher::~StdinWatcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  armed_changed_.notify_one();
  if (stop_pipe_[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = ::write(stop_pipe_[1], &b, 1);
  }
  thread_.join();
  for (int fd : stop_pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void StdinWatcher::arm() {
  {
    std::lock_guard lock(mutex_);
    if (armed_) return;
    armed_ = true;
  }
  armed_changed_.notify_one();
}

void StdinWatcher::run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      armed_changed_.wait(lock, [this] { return armed_ || stopping_; });
      if (stopping_) return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    int n;
    do {
      n = ::poll(fds, stop_pipe_[0] >= 0 ? 2 : 1, -1);
    } while (n < 0 && errno == EINTR);
    if (n < 0 || fds[1].revents != 0) return;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      // Cleared before the event is pushed, so that an arm() made in answer to it is not lost.
      armed_ = false;
    }
    SDL_Event event{};
    event.type = event_type_;
    SDL_PushEvent(&event);
  }
}

}  // namespace kx
