#include "hosts/common/host_base.hpp"

#include <ostream>
#include <thread>

#include "hosts/common/input_pending.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/common/stdin_keys.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

HostBase::HostBase() = default;
HostBase::~HostBase() = default;

void HostBase::take_keys_from(int fd, bool raw) {
  input_ = std::make_unique<StdinKeys>(fd);
  if (raw) input_->make_raw();
}

void HostBase::present(const Machine& pc) {
  if (!can_show() || pc.generation() == shown_generation_) return;
  // One frame per refresh: a change that comes sooner waits for its own frame,
  // so that every step of a fade is seen.
  const Duration period = refresh_period();
  Duration slot = now();
  if (period > Duration::zero() && slot < next_frame_) {
    sleep_until(next_frame_);
    slot = next_frame_;
  }
  show(pc);
  shown_generation_ = pc.generation();
  // Slots a period apart from this one, so that the time spent drawing does not add up.
  next_frame_ = slot + period;
  ++frames_;
}

void HostBase::poll(Machine& pc) {
  if (input_) input_->feed(pc);
  poll_events(pc);
  if (quit_signal_received()) pc.request_quit();
}

void HostBase::wait(Machine& pc, std::optional<Duration> deadline) {
  poll(pc);
  if (!deadline && input_pending(pc)) return;
  // Standard input is worth watching only while the program has no byte of it left.
  const bool watch = input_ && pc.input_waiting() == 0 && !pc.input_ended();
  if (wait_for_event(pc, watch ? input_->readable_fd() : -1, deadline)) return;
  // Nothing will ever come.
  if (pc.keys_redirected()) {
    pc.end_input();
  } else {
    pc.request_quit();
  }
}

bool HostBase::wait_for_event(Machine& /*pc*/, int fd, std::optional<Duration> deadline) {
  if (!deadline && fd < 0) return false;
  std::optional<Duration> timeout;
  if (deadline) {
    timeout = *deadline - now();
    if (timeout->count() <= 0) return true;
  }
  sleep_until_input(fd, timeout);
  return true;
}

void HostBase::sleep_until(Duration moment) {
  const Duration left = moment - now();
  if (left.count() > 0) std::this_thread::sleep_for(left);
}

void HostBase::finish(Machine& pc) {
  if (input_) input_->restore();
  present(pc);
  // The closing instructions stay until a key; a blank screen (Escape, a failure
  // already seen) goes at once. With keys from a pipe or a file no one sits at
  // this keyboard, so nothing is waited for.
  const bool closing_screen = pc.end_reason() == EndReason::ended &&
                              pc.display_mode() != DisplayMode::graphics &&
                              !pc.text_screen().blank();
  if (!closing_screen || !has_keyboard() || input_ || pc.quit_requested()) return;
  // Only keys pressed from now on count, not those typed ahead of the save.
  const std::size_t typed_before = pc.keyboard().waiting();
  while (pc.keyboard().waiting() <= typed_before && !pc.quit_requested()) {
    wait_for_event(pc, -1, std::nullopt);
    poll(pc);
  }
}

void HostBase::console_write(std::string_view cp437) {
  if (!console_) return;
  *console_ << cp437_to_utf8(cp437);
  console_->flush();
}

}  // namespace kx
