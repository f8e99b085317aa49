#pragma once
// The bytes a terminal sends for its keys, turned into the PC's keys. A pure
// class: bytes and the moment they came in, events out, and the moment at which
// a byte held back (a lone Escape, a sequence cut short) must be taken as it
// stands. It knows the sequences of xterm, VT220, rxvt, the Linux console, tmux
// and screen; Alt arrives as an Escape in front of a key; typed text is UTF-8
// and goes in as code page 437; a bracketed paste is typed as keys.
//
// The terminal's Backspace (DEL 127, or ^H 8) is the PC's Backspace. Nothing but
// a sequence for F10 gives F10, so only F10 saves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host.hpp"
#include "platform/pc_key.hpp"

namespace kx {

class Machine;

// A key of the PC's keyboard, pressed with these modifiers.
struct TerminalKey {
  PcKey key;
  KeyModifiers modifiers;
};
// A character typed, in code page 437 (32-126 and 128-255).
struct TypedCharacter {
  std::uint8_t cp437;
};
using TerminalInput = std::variant<TerminalKey, TypedCharacter>;

// Puts what a decoded event gives into the keyboard queue.
void type_terminal_input(Machine& pc, const TerminalInput& input);

class TerminalKeyDecoder {
 public:
  using Duration = Host::Duration;
  // How long a lone Escape (or a sequence cut short) waits for the rest.
  static constexpr Duration escape_wait = std::chrono::milliseconds(30);

  // Takes bytes that arrived at `now` and appends the events they complete.
  void feed(std::string_view bytes, Duration now, std::vector<TerminalInput>& out);
  // When bytes are held back: the moment at which expire() takes them as they stand.
  std::optional<Duration> deadline() const;
  // Takes what is held back as it stands once the deadline has passed: a lone
  // Escape is the Escape key, Escape and a character is Alt with it, and an
  // unfinished sequence is dropped.
  void expire(Duration now, std::vector<TerminalInput>& out);

 private:
  // Decodes from the front of pending_; false when the bytes there are not yet complete.
  bool decode_one(std::vector<TerminalInput>& out, bool at_deadline);
  void decode_paste(std::vector<TerminalInput>& out);

  std::string pending_;
  Duration last_byte_{};
  bool in_paste_ = false;
  bool paste_after_cr_ = false;
};

}  // namespace kx
