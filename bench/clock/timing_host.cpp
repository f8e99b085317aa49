#include "timing_host.hpp"

#include "platform/machine.hpp"

namespace kx::bench {

void TimingHost::present(const Machine& pc) {
  const Duration asked = inner_.now();
  inner_.present(pc);
  if (pc.generation() == last_generation_) return;
  last_generation_ = pc.generation();
  // The state counts as shown once the inner host has handed it to the display.
  const Duration shown = inner_.now();
  ++phase_.presents;
  if (tick_ended_) {
    phase_.from_tick.push_back(shown - *tick_ended_);
    phase_.presenting.push_back(shown - asked);
    tick_ended_.reset();
  }
  if (on_present) on_present();
}

void TimingHost::wait(Machine& pc, std::optional<Duration> deadline) {
  inner_.wait(pc, deadline);
  // Several waits can share one deadline (a wake-up for input); the tick ended once.
  const Duration woke = inner_.now();
  if (deadline && *deadline != last_deadline_ && woke >= *deadline) {
    phase_.woke_late.push_back(woke - *deadline);
    last_deadline_ = *deadline;
    tick_ended_ = deadline;
  }
}

}  // namespace kx::bench
