#include "hosts/headless/headless_host.hpp"

#include <ctime>
#include <string_view>

#include "hosts/common/input_pending.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/common/stdin_keys.hpp"
#include "hosts/common/time_of_day.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {
constexpr std::size_t script_chunk = 4096;
}  // namespace

HeadlessHost::HeadlessHost(Options options)
    : options_(options),
      start_tod_(options.virtual_clock ? options.start_time_of_day : local_time_of_day()),
      real_start_(std::chrono::steady_clock::now()) {
  if (options_.input_fd >= 0) {
    stdin_ = std::make_unique<StdinKeys>(options_.input_fd);
    stdin_->make_raw();
  }
}

HeadlessHost::~HeadlessHost() = default;

Host::Duration HeadlessHost::now() {
  if (options_.virtual_clock) return virtual_now_;
  return std::chrono::steady_clock::now() - real_start_;
}

void HeadlessHost::present(const Machine& pc) {
  if (pc.generation() == last_generation_) return;
  last_generation_ = pc.generation();
  ++presents_;
  if (on_present) on_present(pc);
}

void HeadlessHost::feed_script(Machine& pc) {
  if (script_pos_ == std::string::npos) return;
  if (pc.input_waiting() < script_chunk && script_pos_ < script_.size()) {
    const auto part = std::string_view(script_).substr(script_pos_, script_chunk);
    pc.feed_input(part);
    script_pos_ += part.size();
  }
  if (script_pos_ >= script_.size() && !pc.input_ended()) pc.end_input();
}

void HeadlessHost::poll(Machine& pc) {
  feed_script(pc);
  if (stdin_) stdin_->feed(pc);
  if (quit_signal_received()) pc.request_quit();
}

void HeadlessHost::wait(Machine& pc, std::optional<Duration> deadline) {
  poll(pc);
  if (input_pending(pc) && !deadline) return;
  if (options_.virtual_clock) {
    if (deadline) {
      if (*deadline > virtual_now_) virtual_now_ = *deadline;
      return;
    }
    if (on_idle) {
      on_idle(pc);
      poll(pc);
      if (input_pending(pc)) return;
    }
    // Nothing will ever come: the input has ended.
    if (pc.keys_redirected()) {
      pc.end_input();
    } else {
      pc.request_quit();
    }
    return;
  }
  // Standard input is worth watching only while the program has no byte of it left.
  const bool want_input = stdin_ && pc.input_waiting() == 0 && !pc.input_ended();
  if (want_input) {
    std::optional<Duration> timeout;
    if (deadline) timeout = *deadline - now();
    stdin_->wait_readable(timeout);
  } else if (deadline) {
    const auto left = *deadline - now();
    if (left.count() > 0) sleep_until_input(-1, left);
  } else if (!input_pending(pc)) {
    pc.request_quit();  // no key source at all: nothing will ever come
  }
}

void HeadlessHost::finish(Machine& /*pc*/) {
  if (stdin_) stdin_->restore();
}

}  // namespace kx
