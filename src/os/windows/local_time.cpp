// The local time of day on Windows: the precise system time in 100 ns units,
// turned into local time with the zone's present bias.
#include "os/local_time.hpp"

#include <windows.h>

namespace kx::os {

std::chrono::nanoseconds local_time_of_day() {
  FILETIME utc{}, local{};
  GetSystemTimePreciseAsFileTime(&utc);
  FileTimeToLocalFileTime(&utc, &local);
  const ULONGLONG units = (ULONGLONG{local.dwHighDateTime} << 32) | local.dwLowDateTime;
  constexpr ULONGLONG units_a_day = 24ull * 60 * 60 * 10'000'000;
  return std::chrono::nanoseconds((units % units_a_day) * 100);
}

}  // namespace kx::os
