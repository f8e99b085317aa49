#pragma once
// A host around another that notes when each changed state was presented and
// when each tick wait ended, so that a paced phase can be timed on the real clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host.hpp"

namespace kx::bench {

class TimingHost final : public Host {
 public:
  explicit TimingHost(Host& inner) : inner_(inner) {}

  // What one phase of the run did, from begin() on.
  struct Phase {
    Duration started{0};
    std::uint64_t presents = 0;        // states presented that differed from the one before
    std::vector<Duration> from_tick;   // for each present after a tick wait: how long after
    std::vector<Duration> woke_late;   // for each tick wait: from its deadline to its return
    std::vector<Duration> presenting;  // for each present after a tick wait: its own length
  };
  void begin() {
    phase_ = Phase{};
    phase_.started = inner_.now();
    tick_ended_.reset();
  }
  const Phase& phase() const { return phase_; }
  // Called after each present of a changed state, once the inner host is done.
  std::function<void()> on_present;

  Duration now() override { return inner_.now(); }
  Duration time_of_day_at_start() override { return inner_.time_of_day_at_start(); }
  void present(const Machine& pc) override;
  void poll(Machine& pc) override { inner_.poll(pc); }
  void wait(Machine& pc, std::optional<Duration> deadline) override;
  void console_write(std::string_view cp437) override { inner_.console_write(cp437); }
  std::optional<std::string> display_fault() const override { return inner_.display_fault(); }
  void finish(Machine& pc) override { inner_.finish(pc); }

 private:
  Host& inner_;
  Phase phase_;
  std::uint64_t last_generation_ = ~0ull;
  Duration last_deadline_{-1};
  std::optional<Duration> tick_ended_;  // deadline of the wait that ended last, until presented
};

}  // namespace kx::bench
