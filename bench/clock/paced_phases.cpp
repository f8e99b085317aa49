// Times the program's paced phases on the real clock: the intro (ticks from its
// first frame to its end, length, how late each frame was presented after its
// tick) and the first page's fade (states presented, length). Prints "name
// value" lines.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#ifdef KESTRIX_BENCH_WINDOW
#include "hosts/window/window_host.hpp"
#endif
#include "platform/machine.hpp"
#include "timing_host.hpp"

namespace {

using kx::bench::TimingHost;

double ms(kx::Host::Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// How long this thread has waited, runnable, for a processor: the time that
// other work on the machine took from it.
double runqueue_ms() {
  std::ifstream f("/proc/thread-self/schedstat");
  double on_cpu = 0, waiting = 0;
  f >> on_cpu >> waiting;
  return waiting / 1e6;
}

// The median, the 99th percentile and the largest of a set of times.
void spread(const char* phase, const char* what, std::vector<kx::Host::Duration> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    if (times.empty()) return 0.0;
    return ms(times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]);
  };
  std::printf("%s_%s_p50_ms %.3f\n", phase, what, at(0.5));
  std::printf("%s_%s_p99_ms %.3f\n", phase, what, at(0.99));
  std::printf("%s_%s_max_ms %.3f\n", phase, what, at(1.0));
}

void report(const char* phase, const TimingHost& timing, kx::Host::Duration length) {
  const TimingHost::Phase& p = timing.phase();
  std::printf("%s_seconds %.4f\n", phase, ms(length) / 1000);
  std::printf("%s_presents %llu\n", phase, static_cast<unsigned long long>(p.presents));
  std::printf("%s_paced_frames %zu\n", phase, p.from_tick.size());
  spread(phase, "from_tick", p.from_tick);
  std::printf("%s_frames_over_2ms %td\n", phase,
              std::count_if(p.from_tick.begin(), p.from_tick.end(),
                            [](kx::Host::Duration d) { return d > std::chrono::milliseconds(2); }));
  spread(phase, "woke_late", p.woke_late);
  spread(phase, "presenting", p.presenting);
}

int run(kx::Host& inner) {
  TimingHost timing(inner);
  kx::Machine pc(timing, kx::MachineConfig{.keys_redirected = false, .console_redirected = true});
  kx::Program program(pc);
  try {
    // The intro is timed from its first visible frame: the set-up before it may
    // straddle a tick of its own.
    std::optional<std::uint32_t> first_frame_tick;
    kx::Host::Duration first_frame{-1};
    timing.on_present = [&] {
      const auto& pixels = pc.frame_buffer();
      if (first_frame_tick ||
          std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p == 0; })) {
        return;
      }
      first_frame_tick = pc.read_tick_count();
      first_frame = timing.now() - timing.phase().started;
    };
    const double queued_before = runqueue_ms();
    timing.begin();
    program.start_up();
    timing.on_present = nullptr;
    const std::uint32_t last_tick = pc.read_tick_count();
    report("intro", timing, timing.now() - timing.phase().started);
    std::printf("intro_runqueue_ms %.3f\n", runqueue_ms() - queued_before);
    std::printf("intro_first_frame_ms %.3f\n", ms(first_frame));
    if (first_frame_tick) {
      std::printf("intro_ticks %u\n", (last_tick + kx::Machine::ticks_per_day - *first_frame_tick) %
                                          kx::Machine::ticks_per_day);
    }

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
#ifdef KESTRIX_BENCH_WINDOW
    kx::WindowHost::Options options;
    options.input_fd = -1;  // keys from the window alone
    kx::WindowHost host(options);
    if (auto fault = host.display_fault()) {
      std::fprintf(stderr, "paced_phases: %s\n", fault->c_str());
      return 2;
    }
    return run(host);
#else
    std::fprintf(stderr, "paced_phases: this build has no window host\n");
    return 2;
#endif
  }
  // As "--headless" runs with a pipe on standard input that stays open and silent.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return 2;
  kx::HeadlessHost host(kx::HeadlessHost::Options{.virtual_clock = false, .input_fd = pipe_fds[0]});
  return run(host);
}
