#include "hosts/common/host_base.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "hosts/common/input_pending.hpp"
#include "hosts/common/key_input.hpp"
#include "os/quit_requests.hpp"
#include "os/wake.hpp"
#include "platform/cp437.hpp"
#include "platform/escaped_text.hpp"
#include "platform/machine.hpp"
#include "platform/program_end.hpp"

namespace kx {

HostBase::HostBase() = default;
HostBase::~HostBase() = default;

void HostBase::take_keys_from(int descriptor) {
  keys_ = std::make_unique<KeyInput>(descriptor);
}

bool HostBase::keys_from_input() const {
  return keys_ && keys_->redirected();
}

os::StandardInput* HostBase::to_watch(const Machine& pc) {
  return keys_ ? keys_->to_watch(pc) : nullptr;
}

// A held-back Escape is taken as it stands at its own deadline, whatever the
// program waits for.
std::optional<Host::Duration> HostBase::with_held_keys(std::optional<Duration> deadline) const {
  const auto held = keys_ ? keys_->deadline() : std::nullopt;
  if (held && (!deadline || *held < *deadline)) return held;
  return deadline;
}

void HostBase::present(const Machine& pc) {
  if (!can_show() || pc.generation() == shown_generation_) return;
  // A refresh is shared by up to presents_per_refresh changes: those that come
  // sooner are shown at once, and only the next one waits for the next refresh.
  // So a fade's 64 steps take 16 refreshes, each showing a step of its own.
  const Duration period = refresh_period();
  Duration slot = now();
  if (period > Duration::zero() && slot < next_frame_) {
    if (++sharing_ < presents_per_refresh) {
      show_now(pc);
      return;
    }
    sleep_until(next_frame_);
    slot = next_frame_;
  }
  sharing_ = 0;
  show_now(pc);
  // Slots a period apart from this one, so that the time spent drawing does not add up.
  next_frame_ = slot + period;
}

void HostBase::show_now(const Machine& pc) {
  show(pc);
  shown_generation_ = pc.generation();
  ++frames_;
}

void HostBase::poll(Machine& pc) {
  if (keys_) {
    keys_->read(pc, now());
    // A terminal that has gone ends the run as Escape does; so does Escape
    // while the screen cannot be shown.
    if (keys_->gone() || (too_small() && keys_->escape_read())) pc.request_quit();
  }
  poll_events(pc);
  if (os::quit_requested()) pc.request_quit();
}

void HostBase::wait(Machine& pc, std::optional<Duration> deadline) {
  poll(pc);
  if (too_small()) {
    wait_while_too_small(pc);
    return;
  }
  if (!deadline && input_pending(pc)) return;
  if (wait_for_event(pc, to_watch(pc), with_held_keys(deadline))) return;
  // Nothing will ever come.
  if (pc.keys_redirected()) {
    pc.end_input();
  } else {
    pc.request_quit();
  }
}

// The program waits, whatever it waits for, until the screen can be shown again
// or the run ends; keys typed meanwhile stay for it.
void HostBase::wait_while_too_small(Machine& pc) {
  while (too_small() && !pc.quit_requested()) {
    if (!wait_for_event(pc, to_watch(pc), with_held_keys(std::nullopt))) {
      pc.request_quit();
      return;
    }
    poll(pc);
    present(pc);
  }
}

bool HostBase::wait_for_event(Machine& /*pc*/, os::StandardInput* input,
                              std::optional<Duration> deadline) {
  return wait_for_wake({.input = input}, deadline);
}

bool HostBase::wait_for_wake(const os::WakeSources& sources, std::optional<Duration> deadline) {
  if (!deadline && !sources.input) return false;
  std::optional<Duration> timeout;
  if (deadline) {
    timeout = *deadline - now();
    if (timeout->count() <= 0) return true;
  }
  os::wait_for_wake(sources, timeout);
  return true;
}

void HostBase::sleep_until(Duration moment) {
  const Duration left = moment - now();
  if (left.count() > 0) std::this_thread::sleep_for(left);
}

void HostBase::finish(Machine& pc) {
  say_what_the_console_lost(pc);
  present(pc);
  // The closing instructions stay until a key; a blank screen (Escape, a failure
  // already seen) goes at once. With keys from a pipe or a file no one sits at
  // this keyboard, so nothing is waited for.
  const bool closing_screen = pc.end_reason() == EndReason::ended &&
                              pc.display_mode() != DisplayMode::graphics &&
                              !pc.text_screen().blank();
  if (!closing_screen || !has_keyboard() || keys_from_input() || pc.quit_requested()) return;
  // Only keys pressed from now on count, not those typed ahead of the save.
  const std::size_t typed_before = pc.keyboard().waiting();
  while (pc.keyboard().waiting() <= typed_before && !pc.quit_requested()) {
    wait_for_event(pc, to_watch(pc), with_held_keys(std::nullopt));
    poll(pc);
  }
}

void HostBase::console_write(std::string_view cp437) {
  if (!console_ || console_failure_) return;
  errno = 0;
  *console_ << cp437_to_utf8(cp437);
  console_->flush();
  if (!*console_) console_failure_ = errno;
}

// One line, whatever the exit status: that stays the run's own.
void HostBase::say_what_the_console_lost(const Machine& pc) {
  if (!console_failure_) return;
  const std::string what =
      pc.end_reason() == EndReason::ended ? std::string("the closing instructions")
      : pc.end_reason() == EndReason::fatal
          ? "the failure's message (" + std::string(error_message(pc.exit_status())) + ")"
          : std::string("the program's messages");
  const std::string why =
      *console_failure_ != 0 ? std::strerror(*console_failure_) : "the system gave no reason";
  if (errors_) {
    *errors_ << "kestrix-appgen: " << what
             << " could not be written to standard output: " << escape_controls(why) << "\n";
    errors_->flush();
  }
  console_failure_.reset();
  console_ = nullptr;  // nothing more goes there
}

}  // namespace kx
