#pragma once
// The rules of waiting that every host follows, written once: presents paced to
// the display's refresh slots (a few sharing one), standard input watched while the program has no
// byte of it left, a quit when no key can ever come, and the closing screen held
// until a key when a person sits at the keyboard. A host supplies only what is
// its own: its clock, showing a frame, its refresh period, handing over its
// events, and waiting for an event until a moment. It includes no header of the
// operating system: its waits go through os/wake.hpp, or the host's own.

#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/host.hpp"

namespace kx {

class KeyInput;
namespace os {
class StandardInput;
struct WakeSources;
}  // namespace os

class HostBase : public Host {
 public:
  // How many presents share one refresh of the display at most.
  static constexpr int presents_per_refresh = 4;

  ~HostBase() override;

  void present(const Machine& pc) final;
  void poll(Machine& pc) final;
  void wait(Machine& pc, std::optional<Duration> deadline) final;
  void finish(Machine& pc) override;
  // Writes the console's output to the console stream, in UTF-8. Once that
  // fails, nothing more goes there, and finish says on standard error what
  // was lost and why.
  void console_write(std::string_view cp437) override;

  // Where console output goes (standard output for a real run); null: nowhere.
  void set_console(std::ostream* out) { console_ = out; }
  // Where the line that says what the console lost goes (standard error for a
  // real run); null: nowhere.
  void set_error_stream(std::ostream* out) { errors_ = out; }
  // Keys come as bytes of input, one byte a key (Machine::feed_input), rather
  // than from a person at a keyboard.
  bool keys_from_input() const;
  // Frames shown so far.
  std::uint64_t frames_shown() const { return frames_; }
  // Whether a person's key presses can arrive through the host's own events.
  virtual bool has_keyboard() const { return false; }

 protected:
  HostBase();

  // Standard input (or another descriptor) as the key source (key_input.hpp): a
  // pipe or a file one key a byte, a terminal through the key decoder.
  void take_keys_from(int descriptor);
  KeyInput* keys() { return keys_.get(); }
  // What the host shows is no longer on its display (a terminal was resized): the
  // next present shows the machine's state even when it has not changed.
  void show_again() { shown_generation_ = ~0ull; }

  // The time between two display refreshes; zero: show every change at once.
  virtual Duration refresh_period() const { return Duration::zero(); }
  // Whether the host can show frames at all.
  virtual bool can_show() const { return true; }
  // Too small to show the screen (a terminal smaller than the screen): present
  // shows the host's notice instead, a wait goes on waiting until that ends, and
  // Escape ends the run.
  virtual bool too_small() const { return false; }
  // Shows the machine's state now.
  virtual void show(const Machine& pc) = 0;
  // Hands the host's own waiting events (keys, a closed window) to the machine.
  virtual void poll_events(Machine& /*pc*/) {}
  // Blocks until an event of the host's own, bytes (or the end) of `input` (when
  // not null), a quit request, or the deadline, whichever comes first; handles
  // what came. Returns false when nothing can ever come (no deadline, no input,
  // no events).
  virtual bool wait_for_event(Machine& pc, os::StandardInput* input,
                              std::optional<Duration> deadline);
  // The wait of a host without an event loop of its own (os/wake.hpp) until the
  // deadline; false when nothing can ever come (no deadline, no input).
  bool wait_for_wake(const os::WakeSources& sources, std::optional<Duration> deadline);
  // Sleeps until the moment, to the host's clock.
  virtual void sleep_until(Duration moment);

 private:
  void wait_while_too_small(Machine& pc);
  void say_what_the_console_lost(const Machine& pc);
  void show_now(const Machine& pc);
  os::StandardInput* to_watch(const Machine& pc);
  std::optional<Duration> with_held_keys(std::optional<Duration> deadline) const;

  std::unique_ptr<KeyInput> keys_;
  std::ostream* console_ = nullptr;
  std::ostream* errors_ = nullptr;
  // The system's reason (an errno value; 0: none given) once the console failed.
  std::optional<int> console_failure_;
  std::uint64_t shown_generation_ = ~0ull;
  std::uint64_t frames_ = 0;
  Duration next_frame_{};
  int sharing_ = 0;  // presents shown since the refresh slot began, after its first
};

}  // namespace kx
