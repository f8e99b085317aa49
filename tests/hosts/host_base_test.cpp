// The rules every host shares (HostBase), on a host with a clock the test moves:
// presents paced to refresh slots (a fade's in 16 of them), the closing screen held until a fresh
// key, "nothing can ever come" as the end of input, and the wait while too small.
#include <gtest/gtest.h>

#include <vector>

#include "form/form_colours.hpp"
#include "form/program.hpp"
#include "platform/machine.hpp"
#include "support/bare_machine.hpp"
#include "support/fake_host.hpp"

namespace kx::test {
namespace {

using namespace std::chrono_literals;
using Duration = Host::Duration;

MachineConfig config(bool keys_redirected = false) {
  MachineConfig c;
  c.keys_redirected = keys_redirected;
  c.console_redirected = true;
  return c;
}

struct Pacing {
  const char* name;
  Duration period, draw_time;
  std::vector<Duration> changes;  // the clock when the state changes and is presented
  std::vector<Duration> shown;    // the clock when each frame is shown
};

void PrintTo(const Pacing& p, std::ostream* os) {
  *os << p.name;
}

class PacingTest : public ::testing::TestWithParam<Pacing> {};

TEST_P(PacingTest, ChangesShareARefreshFourAtATime) {
  FakeHost host;
  host.period = GetParam().period;
  host.draw_time = GetParam().draw_time;
  Machine pc(host, config());
  for (const Duration at : GetParam().changes) {
    host.clock = std::max(host.clock, at);
    pc.print_line("x");
    host.present(pc);
    host.present(pc);  // nothing changed: nothing more is shown
  }
  EXPECT_EQ(host.shown_at, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Slots, PacingTest,
                         ::testing::Values(
                             // Up to four changes in one refresh are shown at once; the fifth waits
                             // for the next slot. Slots stay a period apart, the time spent drawing
                             // does not add up, and a change after a pause is shown at once.
                             Pacing{"refresh",
                                    10ms,
                                    1ms,
                                    {0ms, 0ms, 0ms, 0ms, 0ms, 0ms, 0ms, 0ms, 0ms, 35ms},
                                    {0ms, 1ms, 2ms, 3ms, 10ms, 11ms, 12ms, 13ms, 20ms, 35ms}},
                             Pacing{
                                 "slow_changes", 10ms, 4ms, {0ms, 14ms, 35ms}, {0ms, 14ms, 35ms}},
                             Pacing{"no_refresh", 0ms, 4ms, {0ms, 3ms, 14ms}, {0ms, 4ms, 14ms}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page's fade: its 64 steps, each value in order, shown within 16 refreshes
// (about a quarter of a second at 60 Hz), whatever the rate.
TEST(Fade, TakesAtMostSixteenRefreshesAndShowsEveryStepInOrder) {
  for (const int rate : {60, 75, 144, 30}) {
    SCOPED_TRACE(rate);
    FakeHost host;
    host.period = std::chrono::duration_cast<Duration>(1s) / rate;
    host.draw_time = 200us;
    host.clock = 5s;
    Machine pc(host, config());
    std::vector<int> levels;
    host.on_show = [&](const Machine& m) { levels.push_back(m.palette()[colour::form_text].red); };
    const Duration start = host.clock;
    fade_in_form_colour(pc);
    std::vector<int> steps(64);
    for (int k = 0; k < 64; ++k) steps[k] = k;
    EXPECT_EQ(levels, steps);
    EXPECT_LE(host.clock - start, 16 * host.period);
    EXPECT_GE(host.clock - start, 15 * host.period);  // still seen to fade
  }
}

// Ends the program as F10's closing screen does: instructions on the text screen.
void end_with_closing_screen(Machine& pc) {
  pc.print_line("Send kestrix.app to your hub.");
  EXPECT_TRUE(ending_status([&] { pc.end_program(); }));
}

TEST(ClosingScreen, IsHeldUntilAKeyPressedAfterTheEnd) {
  FakeHost host;
  Machine pc(host, config());
  pc.type_key(KeyStroke::of_char('a'));  // typed ahead of the save
  end_with_closing_screen(pc);
  host.on_wait = [&](Machine& m, std::optional<Duration>) {
    if (host.waits == 3) m.type_key(KeyStroke::of_char('b'));
    return true;
  };
  host.finish(pc);
  EXPECT_EQ(host.waits, 3);
}

TEST(ClosingScreen, GoesAtOnceWhenNoOneCanPressAKeyOrTheRunWasLeft) {
  struct Case {
    const char* name;
    bool keyboard, escape, quit_after;
  };
  for (const Case c :
       {Case{"no keyboard", false, false, false}, Case{"left by Escape", true, true, false},
        Case{"a quit request after the end", true, false, true}}) {
    FakeHost host;
    host.keyboard = c.keyboard;
    host.on_wait = [](Machine& m, std::optional<Duration>) {
      m.type_key(KeyStroke::of_char('b'));
      return true;
    };
    Machine pc(host, config());
    if (c.escape) {
      pc.print_line("x");
      pc.request_quit();
      EXPECT_TRUE(ending_status([&] { pc.read_key(); }));
    } else {
      end_with_closing_screen(pc);
    }
    if (c.quit_after) pc.request_quit();
    host.finish(pc);
    EXPECT_EQ(host.waits, 0) << c.name;
  }
}

// When a wait says nothing can ever come, redirected input has ended and a
// keyboard's run ends as Escape ends it; a wait with a deadline ends neither.
TEST(NothingCanEverCome, EndsTheInputOrTheRun) {
  for (const bool redirected : {true, false}) {
    FakeHost host;
    Machine pc(host, config(redirected));
    host.wait(pc, 5ms);
    EXPECT_EQ(host.clock, 5ms);
    EXPECT_FALSE(pc.input_ended() || pc.quit_requested());
    host.wait(pc, std::nullopt);
    EXPECT_EQ(pc.input_ended(), redirected);
    EXPECT_EQ(pc.quit_requested(), !redirected);
  }
}

// Too small to show: a wait, even one with a deadline long past, goes on until
// the host can show again, and then shows the state at once.
TEST(TooSmall, TheWaitGoesOnUntilTheScreenCanBeShown) {
  FakeHost host;
  Machine pc(host, config());
  host.small = true;
  host.on_wait = [&](Machine&, std::optional<Duration>) {
    host.clock += 1s;
    if (host.waits == 4) host.small = false;
    return true;
  };
  pc.print_line("x");
  host.wait(pc, 0ms);
  EXPECT_EQ(host.waits, 4);
  EXPECT_FALSE(pc.quit_requested());
  EXPECT_EQ(host.shown_at.size(), 1u);
}

}  // namespace
}  // namespace kx::test
