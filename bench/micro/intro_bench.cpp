// The intro's drawing: the whole intro on the virtual clock, whose waits cost
// next to nothing, reported per frame presented.

#include <benchmark/benchmark.h>

#include "hosts/headless/headless_host.hpp"
#include "intro/intro.hpp"
#include "platform/machine.hpp"

namespace kx::bench {

namespace {

void intro_per_frame(benchmark::State& state) {
  HeadlessHost host;
  Machine pc(host, MachineConfig{.keys_redirected = true, .console_redirected = true});
  pc.set_graphics_mode();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = host.presents();
    play_intro(pc);
    frames += host.presents() - before;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(frames));
}
BENCHMARK(intro_per_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kx::bench
