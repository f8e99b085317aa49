#pragma once
// The intro alone on the headless host with the virtual clock, keeping every
// screen it shows by the number of ticks since it began.

#include <chrono>
#include <cstdint>
#include <map>
#include <sstream>

#include "hosts/headless/headless_host.hpp"
#include "intro/intro.hpp"
#include "platform/machine.hpp"

namespace kx::test {

// The PC's timer: 1,193,182 / 65,536 ticks a second.
inline Host::Duration time_of_tick(double tick) {
  return std::chrono::duration_cast<Host::Duration>(
      std::chrono::duration<double>(tick * 65536.0 / 1193182.0));
}

// How many values the counter takes in a day, as the machine counts them: the
// last one, just before midnight, plus one.
inline std::uint32_t counter_values_per_day() {
  HeadlessHost host(HeadlessHost::Options{.start_time_of_day = std::chrono::hours(24) -
                                                               std::chrono::microseconds(1)});
  Machine pc(host, MachineConfig{.console_redirected = true});
  return pc.read_tick_count() + 1;
}

struct IntroRun {
  explicit IntroRun(Host::Duration start_time_of_day = std::chrono::hours(12))
      : host(HeadlessHost::Options{.start_time_of_day = start_time_of_day, .console = &console}),
        pc(host, MachineConfig{.console_redirected = true}) {
    host.on_present = [this](const Machine&) { shown[ticks_since_start()] = pc.frame_buffer(); };
  }

  void play() {
    start_tick = pc.read_tick_count();
    play_intro(pc);
    ticks_waited = ticks_since_start();
  }

  // Counted across midnight, where the counter starts again from 0.
  std::uint32_t ticks_since_start() {
    static const std::uint32_t day = counter_values_per_day();
    return (pc.read_tick_count() + day - start_tick) % day;
  }

  // The screen during frame k (1-80) of the subtitle's and of the tagline's animation.
  const Machine::FrameBuffer& subtitle_frame(int k) const { return shown.at(k - 1); }
  const Machine::FrameBuffer& tagline_frame(int k) const { return shown.at(80 + 54 + k - 1); }

  std::ostringstream console;
  HeadlessHost host;
  Machine pc;
  std::uint32_t start_tick = 0, ticks_waited = 0;
  std::map<std::uint32_t, Machine::FrameBuffer> shown;  // the last screen presented in each tick
};

}  // namespace kx::test
