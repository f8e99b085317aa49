#pragma once
// Watches a file descriptor on a thread of its own and wakes the window's event
// wait when it becomes readable, so that keys from a pipe reach the program
// while the window stays responsive and nothing polls.

#include <SDL_stdinc.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kx {

class StdinWatcher {
 public:
  explicit StdinWatcher(int fd);
  ~StdinWatcher();
  StdinWatcher(const StdinWatcher&) = delete;
  StdinWatcher& operator=(const StdinWatcher&) = delete;

  // Wakes the event wait once, as soon as the descriptor is readable (or at its end).
  void arm();
  // The SDL event type that the wake-up has.
  Uint32 event_type() const { return event_type_; }

 private:
  void run();

  int fd_;
  int stop_pipe_[2] = {-1, -1};
  Uint32 event_type_;
  std::mutex mutex_;
  std::condition_variable armed_changed_;
  bool armed_ = false, stopping_ = false;
  std::thread thread_;
};

}  // namespace kx
