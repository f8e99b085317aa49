#pragma once
// The host without a display. Its clock is either the real one or a virtual
// one that stands still until the program waits, and then jumps to the moment
// waited for, so that tests never sleep. Keys come from standard input or from
// a script that a test hands over. Standard input takes the one key path of
// every host (hosts/common/key_input.hpp): a terminal is read as a keyboard
// (its escape sequences decoded, DEL as Backspace); a pipe or a file gives one
// key a byte.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "hosts/common/host_base.hpp"

namespace kx {

class HeadlessHost final : public HostBase {
 public:
  struct Options {
    bool virtual_clock = true;
    // Time of day at the start; the real clock starts at the local time.
    Duration start_time_of_day = std::chrono::hours(12);
    // Read keys from this file descriptor (standard input: 0); -1 for none.
    int input_fd = -1;
    // Console output (standard output for a real run); null: nowhere.
    std::ostream* console = nullptr;
    std::ostream* errors = nullptr;  // where what the console lost is said
  };

  HeadlessHost() : HeadlessHost(Options{}) {}
  explicit HeadlessHost(Options options);
  ~HeadlessHost() override;

  // Bytes fed to a machine whose keys are redirected, a chunk at a time; their
  // end is the end of the input.
  void set_script(std::string bytes) { script_ = std::move(bytes), script_pos_ = 0; }
  // Called when the program waits for input and none is waiting; it may type keys,
  // feed bytes or look at the machine. When it adds nothing, the input has ended.
  std::function<void(Machine&)> on_idle;
  // Called on every present: a test can watch each state the program shows.
  std::function<void(const Machine&)> on_present;

  Duration now() override;
  Duration time_of_day_at_start() override { return start_tod_; }

  // Virtual clock only: let time pass.
  void advance(Duration d) { virtual_now_ += d; }
  std::uint64_t presents() const { return frames_shown(); }

 private:
  void show(const Machine& pc) override;
  void poll_events(Machine& pc) override;
  bool wait_for_event(Machine& pc, os::StandardInput* input,
                      std::optional<Duration> deadline) override;
  void finish(Machine& pc) override;

  Options options_;
  Duration start_tod_;
  std::chrono::steady_clock::time_point real_start_;
  Duration virtual_now_{0};
  std::string script_;
  std::size_t script_pos_ = std::string::npos;
};

}  // namespace kx
