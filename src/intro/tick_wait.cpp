/*
 * Sleeps in a loop, so a sleep that ends early only leads to another look.
 */
#include "intro/tick_wait.hpp"

#include <cstdint>

namespace kx {

void wait_tick(Machine& pc) {
  const auto first = static_cast<std::uint8_t>(pc.read_tick_count());
  while (static_cast<std::uint8_t>(pc.read_tick_count()) == first) pc.sleep_until_next_tick();
}

}  // namespace kx
