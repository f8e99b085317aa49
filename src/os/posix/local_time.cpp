// The local time of day.
#include "os/local_time.hpp"

#include <ctime>

namespace kx::os {

std::chrono::nanoseconds local_time_of_day() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The part below a second, which tm lacks: 01:02:03.25 gives 3723 s from the fields and 0.25 s
  // from here. The hours are the clock's reading, also on a day when the clocks change.
  const auto since_second = now - std::chrono::system_clock::from_time_t(t);
  return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
         std::chrono::seconds(local.tm_sec) +
         std::chrono::duration_cast<std::chrono::nanoseconds>(since_second);
}

}  // namespace kx::os
