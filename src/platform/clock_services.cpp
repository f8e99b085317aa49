#include "platform/machine.hpp"

namespace kx {

namespace {

// The timer runs at 1,193,182 / 65,536 ticks a second; times in microseconds
// keep the products within 64 bits.
constexpr std::int64_t tick_numerator = 1193182;
constexpr std::int64_t tick_denominator_us = 65536LL * 1000000;
constexpr std::int64_t day_us = 86400LL * 1000000;

std::int64_t time_of_day_us(Host& host) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
      host.time_of_day_at_start() + host.now());
  return us.count() % day_us;
}

}  // namespace

std::uint32_t Machine::read_tick_count() {
  return static_cast<std::uint32_t>(time_of_day_us(host_) * tick_numerator / tick_denominator_us);
}

void Machine::sleep_until_next_tick() {
  const std::int64_t tod = time_of_day_us(host_);
  const std::int64_t next = tod * tick_numerator / tick_denominator_us + 1;
  // First microsecond of the next tick: the counter resets at midnight.
  std::int64_t at = (next * tick_denominator_us + tick_numerator - 1) / tick_numerator;
  if (at > day_us) at = day_us;
  const auto deadline = host_.now() + std::chrono::microseconds(at - tod);
  host_.present(*this);
  while (host_.now() < deadline) {
    host_.wait(*this, deadline);
    poll_host();
  }
}

}  // namespace kx
