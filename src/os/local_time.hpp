#pragma once
// The local time of day, for a host's real clock: the PC's tick counter counts
// from midnight. A host's own clock (time since the run began) is
// std::chrono::steady_clock, which every system has.

#include <chrono>

namespace kx::os {

// Time since the last local midnight, to the nanosecond where the system gives it.
std::chrono::nanoseconds local_time_of_day();

}  // namespace kx::os
