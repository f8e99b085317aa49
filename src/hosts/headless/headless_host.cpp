#include "hosts/headless/headless_host.hpp"

#include <string_view>

#include "hosts/common/input_pending.hpp"
#include "hosts/common/stdin_keys.hpp"
#include "hosts/common/terminal_keys.hpp"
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
    if (StdinKeys::kind_of(options_.input_fd) == StdinKeys::Kind::terminal) {
      terminal_ = std::make_unique<TerminalKeys>(options_.input_fd);
    } else {
      take_keys_from(options_.input_fd, false);
    }
  }
  set_console(options_.console);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::finish(Machine& pc) {
  if (terminal_) terminal_->restore();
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
  // A terminal that has gone (hung up, EIO) ends the run as Escape does.
  if (terminal_ && !terminal_->read(pc, now())) pc.request_quit();
  if (script_pos_ == std::string::npos) return;
  if (pc.input_waiting() < script_chunk && script_pos_ < script_.size()) {
    const auto part = std::string_view(script_).substr(script_pos_, script_chunk);
    pc.feed_input(part);
    script_pos_ += part.size();
  }
  if (script_pos_ >= script_.size() && !pc.input_ended()) pc.end_input();
}

bool HeadlessHost::wait_for_event(Machine& pc, int fd, std::optional<Duration> deadline) {
  if (terminal_ && !terminal_->gone()) {
    terminal_->wait(now(), deadline, fd);
    return true;
  }
  if (!options_.virtual_clock) return HostBase::wait_for_event(pc, fd, deadline);
  if (deadline) {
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
