#pragma once
// A host made of nothing but HostBase's shared rules: its clock is the test's
// to move, a present only notes the moment (and moves the clock by its drawing), and a wait asks
// the test what happens (by default it runs to its deadline, and with none nothing can ever come).
// Refresh sleeps jump the clock to the moment slept until.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "hosts/common/host_base.hpp"

namespace kx::test {

class FakeHost final : public HostBase {
 public:
  Duration now() override { return clock; }
  Duration time_of_day_at_start() override { return {}; }
  bool has_keyboard() const override { return keyboard; }

  Duration clock{};
  Duration period{};                            // the refresh period; zero: every change at once
  Duration draw_time{};                         // how far the clock moves while a frame is drawn
  bool keyboard = true;                         // a person can press keys
  bool small = false;                           // too small to show
  std::vector<Duration> shown_at;               // the clock at each frame shown
  std::function<void(const Machine&)> on_show;  // also called at each frame shown
  int waits = 0;                                // calls of wait_for_event
  // Called at each wait in place of the default; returns whether anything can still come.
  std::function<bool(Machine&, std::optional<Duration> deadline)> on_wait;

 private:
  Duration refresh_period() const override { return period; }
  bool too_small() const override { return small; }
  void show(const Machine& pc) override {
    shown_at.push_back(clock);
    if (on_show) on_show(pc);
    clock += draw_time;
  }
  bool wait_for_event(Machine& pc, os::StandardInput*, std::optional<Duration> deadline) override {
    ++waits;
    if (on_wait) return on_wait(pc, deadline);
    if (!deadline) return false;
    clock = std::max(clock, *deadline);
    return true;
  }
  void sleep_until(Duration moment) override { clock = std::max(clock, moment); }
};

}  // namespace kx::test
