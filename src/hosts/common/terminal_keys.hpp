#pragma once
// A terminal as the keyboard: its bytes read in raw mode as they come and
// turned into the PC's keys by the key decoder. For every host that reads a
// terminal (the terminal host, and the headless host when standard input is
// one). The owner blocks on fd() until deadline(), then calls read().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/stdin_keys.hpp"
#include "hosts/common/terminal_key_decoder.hpp"

namespace kx {

class TerminalKeys {
 public:
  using Duration = Host::Duration;

  // Puts the terminal on `fd` in raw mode until restore() or destruction; a
  // lone Escape waits as long as ESCDELAY says.
  explicit TerminalKeys(int fd);

  int fd() const { return raw_.fd(); }
  // Reads what the terminal has sent (never blocks) and types its keys into the
  // machine; a lone Escape is typed once its wait is over. False once the terminal
  // has gone (end of input or a read error such as EIO).
  bool read(Machine& pc, Duration now);
  // What the last read() decoded.
  const std::vector<TerminalInput>& last_read() const { return decoded_; }
  // Bytes that came from the terminal before the keys were read (while asking it
  // something): they are decoded first at the next read().
  void put_back(std::string_view bytes) { early_ += bytes; }
  // When a held-back Escape or sequence must be taken as it stands.
  std::optional<Duration> deadline() const { return decoder_.deadline(); }
  // Blocks until the terminal sends something, a quit signal comes, one of `also`
  // (descriptors, or -1) is readable, or the deadline or the held Escape's is due.
  void wait(Duration now, std::optional<Duration> deadline, int also = -1, int also2 = -1) const;
  bool gone() const { return gone_; }
  void restore() { raw_.restore(); }

 private:
  StdinKeys raw_;
  TerminalKeyDecoder decoder_;
  std::vector<TerminalInput> decoded_;
  std::string early_;
  bool gone_ = false;
};

}  // namespace kx
