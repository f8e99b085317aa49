// The relay's thread, the same on every system: it waits while nothing is to be
// watched, else in the system's wait (relay_wait.hpp), which a new input to
// watch, or the end, cuts short.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "os/relay_wait.hpp"
#include "os/wake.hpp"

namespace kx::os {

struct WakeRelay::State {
  std::function<void()> wake;
  RelayWait waiting;
  std::mutex mutex;
  std::condition_variable changed;
  std::intptr_t watched = 0;
  bool armed = false, stopping = false;
  std::thread thread;

  void run();
};

void WakeRelay::State::run() {
  for (;;) {
    std::intptr_t what;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return armed || stopping; });
      if (stopping) return;
      what = watched;
    }
    if (!waiting.wait(what)) continue;  // another input to watch, or the end
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      armed = false;
    }
    wake();
  }
}

WakeRelay::WakeRelay(std::function<void()> wake) : state_(std::make_unique<State>()) {
  state_->wake = std::move(wake);
  state_->thread = std::thread(&State::run, state_.get());
}

WakeRelay::~WakeRelay() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_one();
  state_->waiting.cut_short();
  state_->thread.join();
}

void WakeRelay::watch(StandardInput* input) {
  const std::intptr_t what = state_->waiting.watched(input);
  {
    std::lock_guard lock(state_->mutex);
    if (state_->armed && state_->watched == what) return;
    const bool waiting = state_->armed;
    state_->armed = true;
    state_->watched = what;
    if (waiting) state_->waiting.cut_short();  // it waits on the one before
  }
  state_->changed.notify_one();
}

}  // namespace kx::os
