// Keys per second through the editor, in-process on the virtual clock: the
// keys come one at a time, as a person types them, in a cycle that visits
// every field of every page and leaves the answers as it found them, so that
// every key of a long run costs what it cost in a short one.
// Usage: kestrix_key_throughput KEYS... (numbers of keys). Prints "name value"
// lines for each number: the fastest of several runs, and the most that the
// heap in use and the resident memory grew in any of them.

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "form/program.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace {

using kx::KeyStroke;

// Per field: three letters, three backspaces, then Down to the next field (or page).
// Page 4's last Down comes back to its first field; Page Up three times returns to page 1.
std::vector<KeyStroke> key_cycle() {
  constexpr std::array<int, 4> fields_per_page{4, 8, 5, 7};
  std::vector<KeyStroke> keys;
  for (int fields : fields_per_page) {
    for (int f = 0; f < fields; ++f) {
      for (char c : {'a', 'b', 'c'}) keys.push_back(KeyStroke::of_char(c));
      for (int i = 0; i < 3; ++i) keys.push_back(KeyStroke::of_char(8, kx::scan::backspace));
      keys.push_back(KeyStroke::extended(kx::scan::down));
    }
  }
  for (int i = 0; i < 3; ++i) keys.push_back(KeyStroke::extended(kx::scan::page_up));
  return keys;
}

long status_kib(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string name = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) == 0) return std::strtol(line.c_str() + name.size(), nullptr, 10);
  }
  return -1;
}

struct Sample {
  double seconds = 0;
  double first_tenth = 0, last_tenth = 0;  // seconds for the first and the last tenth of the keys
  long long heap_growth = 0;               // bytes in use at the end over those at the start
  long rss_growth_kib = 0;
};

// One run of a fresh program: start-up, the first page, then the keys.
Sample type_keys(long total, const std::vector<KeyStroke>& cycle) {
  kx::HeadlessHost host;
  kx::Machine pc(host, kx::MachineConfig{.keys_redirected = false, .console_redirected = true});
  kx::Program program(pc);
  program.start_up();
  program.show_page();

  // One cycle goes first, untimed, so that a short run is not a run of cold caches.
  const long warm_up = static_cast<long>(cycle.size());
  long typed = 0;
  std::size_t heap_at_start = 0;
  long rss_at_start = 0;
  std::chrono::steady_clock::time_point started, last_tenth_started;
  const auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };
  Sample s;
  // The editor asks for a key only when it has none: one key per wait, and no key
  // once all are typed, which ends the run as a closed window does.
  host.on_idle = [&](kx::Machine& m) {
    if (typed == warm_up) {
      heap_at_start = mallinfo2().uordblks;
      rss_at_start = status_kib("VmRSS");
      started = std::chrono::steady_clock::now();
    }
    if (typed == warm_up + total / 10) s.first_tenth = since(started);
    if (typed == warm_up + total - total / 10)
      last_tenth_started = std::chrono::steady_clock::now();
    if (typed == warm_up + total) {
      s.seconds = since(started);
      s.last_tenth = since(last_tenth_started);
      s.heap_growth =
          static_cast<long long>(mallinfo2().uordblks) - static_cast<long long>(heap_at_start);
      s.rss_growth_kib = status_kib("VmRSS") - rss_at_start;
      return;
    }
    m.type_key(cycle[static_cast<std::size_t>(typed % static_cast<long>(cycle.size()))]);
    ++typed;
  };
  try {
    program.page_loop();
  } catch (const kx::ProgramEnd&) {
  }
  return s;
}

// The fastest of several runs of one size, and the most memory grew in any of them.
struct Result {
  long keys;
  int runs;
  Sample best;
  long long heap_growth = 0;
  long rss_growth_kib = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<KeyStroke> cycle = key_cycle();
  std::vector<Result> results;
  for (int i = 1; i < argc; ++i) {
    const long keys = std::strtol(argv[i], nullptr, 10);
    // Short runs are repeated more, so that every size gets a fair chance at its best.
    results.push_back({keys, keys <= 1000 ? 51 : keys <= 100000 ? 7 : 3, {}});
  }
  // The sizes take turns in one process: the fastest run is the one least disturbed
  // by other work, and how fast a process runs here depends on the processor it got.
  for (int round = 0;; ++round) {
    bool ran = false;
    for (Result& r : results) {
      if (round >= r.runs) continue;
      const Sample s = type_keys(r.keys, cycle);
      if (round == 0 || s.seconds < r.best.seconds) r.best = s;
      r.heap_growth = std::max(r.heap_growth, s.heap_growth);
      r.rss_growth_kib = std::max(r.rss_growth_kib, s.rss_growth_kib);
      ran = true;
    }
    if (!ran) break;
  }
  for (const Result& r : results) {
    const double keys = static_cast<double>(r.keys);
    std::printf("runs_%ld %d\n", r.keys, r.runs);
    std::printf("keys_per_second_%ld %.0f\n", r.keys, keys / r.best.seconds);
    std::printf("ns_per_key_%ld %.1f\n", r.keys, r.best.seconds * 1e9 / keys);
    // Above 1 when keys cost more as a run goes on.
    std::printf("last_over_first_tenth_%ld %.3f\n", r.keys, r.best.last_tenth / r.best.first_tenth);
    std::printf("heap_growth_bytes_%ld %lld\n", r.keys, r.heap_growth);
    std::printf("rss_growth_kib_%ld %ld\n", r.keys, r.rss_growth_kib);
  }
  std::printf("peak_rss_kib %ld\n", status_kib("VmHWM"));
  return 0;
}
