// Times the program's paced phases on the real clock: the intro (ticks waited,
// length, how late each frame was presented after its tick) and the first
// page's fade (states presented, length). Prints "name value" lines.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"
#include "timing_host.hpp"

namespace {

using kx::bench::TimingHost;

double ms(kx::Host::Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void report(const char* phase, const TimingHost& timing, kx::Host::Duration length) {
  const TimingHost::Phase& p = timing.phase();
  std::printf("%s_seconds %.4f\n", phase, ms(length) / 1000);
  std::printf("%s_presents %llu\n", phase, static_cast<unsigned long long>(p.presents));
  std::vector<kx::Host::Duration> late = p.from_tick;
  std::sort(late.begin(), late.end());
  const auto at = [&](double q) {
    return late.empty()
               ? 0.0
               : ms(late[static_cast<std::size_t>(q * static_cast<double>(late.size() - 1))]);
  };
  std::printf("%s_paced_frames %zu\n", phase, late.size());
  std::printf("%s_from_tick_p50_ms %.3f\n", phase, at(0.5));
  std::printf("%s_from_tick_p99_ms %.3f\n", phase, at(0.99));
  std::printf("%s_from_tick_max_ms %.3f\n", phase, at(1.0));
  std::printf(
      "%s_frames_over_2ms %td\n", phase,
      late.end() - std::upper_bound(late.begin(), late.end(), std::chrono::milliseconds(2)));
  std::printf("%s_first_present_ms %.3f\n", phase, ms(p.first_present));
}

int run(kx::Host& inner) {
  TimingHost timing(inner);
  kx::Machine pc(timing, kx::MachineConfig{.keys_redirected = false, .console_redirected = true});
  kx::Program program(pc);
  try {
    timing.begin();
    const std::uint32_t first_tick = pc.read_tick_count();
    program.start_up();
    const std::uint32_t last_tick = pc.read_tick_count();
    report("intro", timing, timing.now() - timing.phase().started);
    std::printf("intro_ticks %u\n",
                (last_tick + kx::Machine::ticks_per_day - first_tick) % kx::Machine::ticks_per_day);

    timing.begin();
    program.show_page();
    report("fade", timing, timing.now() - timing.phase().started);
  } catch (const kx::ProgramEnd&) {
    std::fprintf(stderr, "paced_phases: the program ended early\n");
    return 1;
  }
  timing.finish(pc);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  if (window) {
    std::fprintf(stderr, "paced_phases: this build has no window host\n");
    return 2;
  }
  // As "--headless" runs with a pipe on standard input that stays open and silent.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return 2;
  kx::HeadlessHost host(kx::HeadlessHost::Options{.virtual_clock = false, .input_fd = pipe_fds[0]});
  return run(host);
}
