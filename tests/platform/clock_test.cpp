/*
 * Checks the tick count, about 18.2 a second from midnight, against a virtual clock that moves by
 * advance() or by sleeping.
 */
#include <gtest/gtest.h>

#include "support/bare_machine.hpp"

namespace kx::test {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(TickCounter, Counts1193182Over65536TicksASecondFromMidnight) {
  struct {
    Host::Duration time_of_day;
    std::uint32_t ticks;
  } const cases[] = {
      {hours(0), 0},         {milliseconds(54), 0},  // a tick is about 54.9 ms
      {milliseconds(55), 1}, {seconds(10), 182},     // 182.06
      {hours(1), 65543},                             // 65543.4
      {hours(23), 1507499},  {hours(24), 0},         // reset at midnight
      {hours(25), 65543},
  };
  for (const auto& c : cases) {
    HeadlessHost::Options o;
    // With a start at midnight, the time advanced is also the time of day.
    o.start_time_of_day = hours(0);
    HeadlessHost host(o);
    Machine pc(host);
    host.advance(c.time_of_day);
    EXPECT_EQ(pc.read_tick_count(), c.ticks) << c.time_of_day.count() << " ns";
  }
}

TEST(TickCounter, SleepingWakesAtTheNextTick) {
  HeadlessHost::Options o;
  o.start_time_of_day = hours(12);
  HeadlessHost host(o);
  Machine pc(host);
  // The start may fall inside a tick, so the first sleep can be up to 0.055 seconds short, which
  // the tolerance of 0.06 below allows.
  const std::uint32_t start = pc.read_tick_count();
  // Starting at noon keeps these ticks away from the midnight reset, which would break start + i.
  for (std::uint32_t i = 1; i <= 20; ++i) {
    pc.sleep_until_next_tick();
    EXPECT_EQ(pc.read_tick_count(), start + i);
  }
  // Twenty ticks are about 1.1 seconds of the virtual clock.
  EXPECT_NEAR(std::chrono::duration<double>(host.now()).count(), 20 * 65536 / 1193182.0, 0.06);
}

}  // namespace
}  // namespace kx::test
