#pragma once
// The bytes a terminal sends for its keys, turned into the PC's keys. A pure
// class: bytes and the moment they came in, events out, and the moment at which
// a byte held back (a lone Escape, a sequence cut short) must be taken as it
// stands. It knows the sequences of xterm, VT220, rxvt, the Linux console, tmux,
// screen, the kitty keyboard protocol and the function-key modes of PuTTY; Alt
// arrives as an Escape in front of a key; typed text is UTF-8 and goes in as
// code page 437 (a byte that is no part of a valid UTF-8 character is dropped
// alone); a bracketed paste is typed as keys.
//
// The terminal's Backspace (DEL 127, or ^H 8) is the PC's Backspace. Nothing but
// a sequence for F10 gives F10, so only F10 saves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The Escape wait that ESCDELAY asks for (milliseconds, as curses programs read
// it); the default where it is unset or no number of milliseconds.
Host::Duration escape_wait_from(const char* escdelay);

// A control sequence longer than this without its last byte is no key and no
// answer of a terminal: it is dropped whole, up to its last byte, none of it typed.
inline constexpr std::size_t longest_control_sequence = 4096;
// The bytes of a control sequence before its last (parameters and
// intermediates), and its last.
constexpr bool inside_control_sequence(char c) {
  return c >= 0x20 && c <= 0x3F;
}
constexpr bool ends_control_sequence(char c) {
  return c >= 0x40 && c <= 0x7E;
}

class TerminalKeyDecoder {
 public:
  using Duration = Host::Duration;
  // How long a lone Escape (or a sequence cut short) waits for the rest, counted
  // from its last byte: long enough for a laggy link, a mosh session or a serial
  // line, whose bytes of one key may come a good part of a second apart.
  static constexpr Duration default_escape_wait = std::chrono::milliseconds(250);

  explicit TerminalKeyDecoder(Duration escape_wait = default_escape_wait)
      : escape_wait_(escape_wait) {}
  Duration escape_wait() const { return escape_wait_; }

  // Takes bytes that arrived at `now` and appends the events they complete.
  void feed(std::string_view bytes, Duration now, std::vector<TerminalInput>& out);
  // When bytes are held back: the moment at which expire() takes them as they stand.
  std::optional<Duration> deadline() const;
  // Takes what is held back as it stands once the deadline has passed: a lone
  // Escape is the Escape key, Escape and a character is Alt with it, and an
  // unfinished sequence is dropped.
  void expire(Duration now, std::vector<TerminalInput>& out);
  // How many answers to a status request (CSI 0 n: the terminal has processed
  // all that came before the request) have come since the last call; they are
  // no keys.
  int take_ready_answers() { return std::exchange(ready_answers_, 0); }

 private:
  // Decodes from byte `at` of pending_: how many bytes it took (0: the bytes there
  // are not yet complete).
  std::size_t decode_one(std::size_t at, std::vector<TerminalInput>& out, bool at_deadline);
  // The same in a paste, and for the rest of a sequence being dropped.
  std::size_t decode_paste(std::size_t at, std::vector<TerminalInput>& out);
  std::size_t drop_rest(std::size_t at);
  // Takes what it can from pending_; the bytes it took go.
  void decode_pending(std::vector<TerminalInput>& out, bool at_deadline);

  Duration escape_wait_;
  std::string pending_;
  Duration last_byte_{};
  bool in_paste_ = false;
  bool dropping_ = false;  // the rest of a sequence too long to be a key
  bool paste_after_cr_ = false;
  int ready_answers_ = 0;
};

}  // namespace kx
