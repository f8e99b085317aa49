#pragma once
// The local time of day, for a host's real clock: the tick counter counts from midnight.

#include <chrono>

namespace kx {

std::chrono::nanoseconds local_time_of_day();

}  // namespace kx
