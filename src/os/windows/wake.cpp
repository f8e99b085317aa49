// The wait on Windows: on the quit request's event and standard input's
// (os/windows/input_state.hpp), or a timeout.
#include "os/wake.hpp"

#include <windows.h>
// after windows.h, which it needs
#include <timeapi.h>

#include <algorithm>

#include "os/quit_requests.hpp"
#include "os/standard_input.hpp"
#include "os/windows/input_state.hpp"
#include "os/windows/wake_event.hpp"

namespace kx::os {

namespace {

// A console's size change comes as no event that can be waited on: its size is
// looked at this often while resizes are watched.
constexpr std::chrono::milliseconds resize_check{100};

}  // namespace

void wait_for_wake(const WakeSources& sources, std::optional<std::chrono::nanoseconds> timeout) {
  // Timers to the millisecond rather than the default 15.6 ms, so that frames
  // and ticks keep their pace (the system undoes it when the process ends).
  static const MMRESULT fine_timers = timeBeginPeriod(1);
  (void)fine_timers;
  if (quit_requested()) return;
  HANDLE events[2];
  DWORD n = 0;
  events[n++] = windows::quit_event();
  if (sources.input && !sources.input->ended()) events[n++] = windows::input_ready(*sources.input);
  // Whole milliseconds, rounded up: waking before the moment would only wait again.
  DWORD ms = INFINITE;
  if (timeout) {
    const auto count = timeout->count() <= 0 ? 0 : (timeout->count() + 999'999) / 1'000'000;
    ms = static_cast<DWORD>(std::min<long long>(count, INFINITE - 1));
  }
  if (sources.resize) ms = std::min<DWORD>(ms, static_cast<DWORD>(resize_check.count()));
  WaitForMultipleObjects(n, events, FALSE, ms);
}

}  // namespace kx::os
