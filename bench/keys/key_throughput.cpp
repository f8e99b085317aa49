// Keys per second through the editor, in-process on the virtual clock: the
// keys come one at a time, as a person types them, in a cycle that visits
// every field of every page and leaves the answers as it found them, so that
// every key of a long run costs what it cost in a short one.
// Usage: kestrix_key_throughput KEYS. Prints "name value" lines for the
// fastest of several runs, and the most that memory grew in any of them.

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
  long long heap_growth = 0;  // bytes in use at the end over those at the start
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
  std::chrono::steady_clock::time_point started;
  Sample s;
  // The editor asks for a key only when it has none: one key per wait, and no key
  // once all are typed, which ends the run as a closed window does.
  host.on_idle = [&](kx::Machine& m) {
    if (typed == warm_up) {
      heap_at_start = mallinfo2().uordblks;
      rss_at_start = status_kib("VmRSS");
      started = std::chrono::steady_clock::now();
    }
    if (typed == warm_up + total) {
      s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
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

}  // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  const std::vector<KeyStroke> cycle = key_cycle();
  // The fastest of several runs: other work on the machine only ever adds time.
  // Short runs are repeated more, so that each size takes at least a few seconds' worth.
  const int runs = total <= 1000 ? 51 : total <= 100000 ? 7 : 3;
  Sample best;
  long long heap_growth = 0;
  long rss_growth = 0;
  for (int i = 0; i < runs; ++i) {
    const Sample s = type_keys(total, cycle);
    if (i == 0 || s.seconds < best.seconds) best = s;
    heap_growth = std::max(heap_growth, s.heap_growth);
    rss_growth = std::max(rss_growth, s.rss_growth_kib);
  }
  std::printf("keys %ld\n", total);
  std::printf("runs %d\n", runs);
  std::printf("seconds %.6f\n", best.seconds);
  std::printf("keys_per_second %.0f\n", static_cast<double>(total) / best.seconds);
  std::printf("ns_per_key %.1f\n", best.seconds * 1e9 / static_cast<double>(total));
  std::printf("heap_growth_bytes %lld\n", heap_growth);
  std::printf("rss_growth_kib %ld\n", rss_growth);
  std::printf("peak_rss_kib %ld\n", status_kib("VmHWM"));
  return 0;
}
