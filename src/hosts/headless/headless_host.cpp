/*
 * Runs the program without a display, on a real or virtual clock. poll_events feeds a test's
 * script to the machine, and wait_for_event moves virtual time, turns to on_idle when there is no
 * deadline, or returns false when no input came of it.
 */
#include "hosts/headless/headless_host.hpp"

#include <string_view>

#include "hosts/common/input_pending.hpp"
#include "hosts/common/key_input.hpp"
#include "os/local_time.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {
constexpr std::size_t script_chunk = 4096;
}  // namespace

HeadlessHost::HeadlessHost(Options options)
    : options_(options),
      start_tod_(options.virtual_clock ? options.start_time_of_day : os::local_time_of_day()),
      real_start_(std::chrono::steady_clock::now()) {
  if (options_.input_fd >= 0) take_keys_from(options_.input_fd);
  set_console(options_.console);
  set_error_stream(options_.errors);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::finish(Machine& pc) {
  if (keys()) keys()->restore();
  HostBase::finish(pc);
}

Host::Duration HeadlessHost::now() {
  if (options_.virtual_clock) return virtual_now_;
  return std::chrono::steady_clock::now() - real_start_;
}

void HeadlessHost::show(const Machine& pc) {
  if (on_present) on_present(pc);
}

void HeadlessHost::poll_events(Machine& pc) {
  // npos means no script was set, so the input stays open; an empty script starts at 0 and ends
  // the input at the first poll.
  if (script_pos_ == std::string::npos) return;
  // A 5000-byte script goes in as 4096 bytes, then 904 once fewer than 4096 wait, and the input
  // ends in that same poll.
  if (pc.input_waiting() < script_chunk && script_pos_ < script_.size()) {
    const auto part = std::string_view(script_).substr(script_pos_, script_chunk);
    pc.feed_input(part);
    script_pos_ += part.size();
  }
  if (script_pos_ >= script_.size() && !pc.input_ended()) pc.end_input();
}

bool HeadlessHost::wait_for_event(Machine& pc, os::StandardInput* input,
                                  std::optional<Duration> deadline) {
  // A person at a terminal types in real time, whatever the clock.
  const bool person = keys() && !keys()->redirected();
  if (!options_.virtual_clock || person) return HostBase::wait_for_event(pc, input, deadline);
  if (deadline) {
    // A deadline already past leaves the clock alone, so virtual time never runs backwards here.
    if (*deadline > virtual_now_) virtual_now_ = *deadline;
    return true;
  }
  if (on_idle) {
    on_idle(pc);
    poll(pc);
    if (input_pending(pc)) return true;
  }
  return false;
}

}  // namespace kx
