#pragma once
// Standard input as the program's keys, one path for every host that reads it,
// chosen once by what the input is (os::input_kind):
// - a pipe or a file: one key a byte, as the program reads redirected input
//   (Machine::feed_input), a chunk at a time as the machine runs low;
// - a terminal: read in raw mode as its bytes come and turned into the PC's
//   keys by the key decoder (a lone Escape typed once its wait is over);
// - nothing (closed, the null device): the input has ended at once.
// It never blocks: the wait for more is the host's (HostBase::wait_for_event).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/terminal_key_decoder.hpp"
#include "os/standard_input.hpp"

namespace kx {

class KeyInput {
 public:
  using Duration = Host::Duration;

  // A terminal on `descriptor` is put in raw mode until restore() or destruction;
  // a lone Escape from it waits as long as ESCDELAY says.
  explicit KeyInput(int descriptor);

  os::InputKind kind() const { return input_.kind(); }
  // Whether the keys arrive as bytes of input (a pipe, a file, nothing) rather
  // than from a person at a terminal.
  bool redirected() const { return kind() != os::InputKind::terminal; }

  // Hands what has arrived to the machine: bytes, keys, or the end of the input.
  void read(Machine& pc, Duration now);
  // A terminal that has gone (hung up, closed, EIO): no key can come any more.
  bool gone() const { return kind() == os::InputKind::terminal && input_.ended(); }
  // Whether the last read() gave the Escape key.
  bool escape_read() const { return escape_read_; }
  // What the last read() decoded from a terminal.
  const std::vector<TerminalInput>& last_read() const { return decoded_; }
  // How many answers to a status request the reads since the last call took out.
  int take_ready_answers() { return decoder_.take_ready_answers(); }

  // Bytes that came from the terminal before the keys were read (while asking it
  // something): they are decoded first at the next read().
  void put_back(std::string_view bytes) { early_ += bytes; }
  // When a held-back Escape or sequence must be taken as it stands.
  std::optional<Duration> deadline() const { return decoder_.deadline(); }
  // The input to wait on for more; null when none is worth waiting for (it has
  // ended, or the program has bytes of it left).
  os::StandardInput* to_watch(const Machine& pc);

  os::StandardInput& input() { return input_; }
  void restore() { input_.restore(); }
  // Raw mode (again, after restore(): the program continued after a stop); keys
  // typed before it keep their Enters and come first.
  void make_raw();

 private:
  void read_bytes(Machine& pc);
  void read_terminal(Machine& pc, Duration now);

  os::StandardInput input_;
  TerminalKeyDecoder decoder_;
  std::vector<TerminalInput> decoded_;
  std::string early_;
  bool escape_read_ = false;
  bool end_told_ = false;
};

}  // namespace kx
