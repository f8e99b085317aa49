#pragma once
// The one blocking wait of a host that has no event loop of its own: until
// bytes (or the end) of an input, a change of the terminal's size, a stop or
// a continue of the job, a quit request (os/quit_requests.hpp) or a timeout.
// It may return early: the caller looks at what came and waits again if it
// must.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kx::os {

class StandardInput;

struct WakeSources {
  StandardInput* input = nullptr;  // its bytes or its end; none: not watched
  bool resize = false;             // a change of the terminal's size (os::watch_resizes)
  bool job_control = false;        // a stop asked for, or a continue (os::watch_job_control)
};

// Blocks until one of `sources` has something, a quit request comes or
// `timeout` passes (none: no limit; zero or less: only looks). Returns at once
// when a quit request has already come.
void wait_for_wake(const WakeSources& sources, std::optional<std::chrono::nanoseconds> timeout);

// The same sources for a host whose wait is its event loop's own (a window
// toolkit's): a thread waits on standard input and quit requests for it and
// calls `wake` (on that thread, which must be safe there) when one of them has
// something, so that the loop's wait needs no timeout and nothing polls.
class WakeRelay {
 public:
  explicit WakeRelay(std::function<void()> wake);
  ~WakeRelay();
  WakeRelay(const WakeRelay&) = delete;
  WakeRelay& operator=(const WakeRelay&) = delete;

  // Watches quit requests and `input` (null: none) until the next wake; called
  // again with the same input while it is watched, changes nothing.
  void watch(StandardInput* input);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace kx::os
