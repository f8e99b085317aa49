#include "hosts/common/terminal_key_decoder.hpp"

#include <charconv>

#include "hosts/common/terminal_key_sequences.hpp"
#include "platform/cp437.hpp"
#include "platform/machine.hpp"

namespace kx {

namespace {

using namespace terminal_keys;

constexpr char esc = 0x1B;
// A paste whose end marker never comes ends after this long without a byte.
constexpr Host::Duration paste_wait = std::chrono::seconds(1);
constexpr std::string_view paste_end_marker = "\x1b[201~";

// What one step of decoding found at the front of the bytes.
struct Step {
  std::size_t used = 0;  // 0: the bytes there are not complete yet
  std::optional<TerminalInput> input;
  bool starts_paste = false;
  bool terminal_ready = false;  // the terminal's answer to a status request
  bool too_long = false;        // a sequence over longest_control_sequence: its rest goes too
};

Step used(std::size_t n, std::optional<TerminalInput> input = std::nullopt) {
  return {n, input, false};
}

Step too_long(std::size_t n) {
  return {n, std::nullopt, false, false, true};
}

TerminalInput key(PcKey k, KeyModifiers m = {}) {
  return TerminalKey{k, m};
}

// A control byte as the key that sends it: ^H and DEL are Backspace, never F10.
std::optional<TerminalInput> control_byte(std::uint8_t b) {
  switch (b) {
    case 8:
    case 127:
      return key(PcKey::backspace);
    case 9:
      return key(PcKey::tab);
    case 13:
      return key(PcKey::enter);
    case 10:
      return key(PcKey::enter, {.ctrl = true});
    default:
      break;
  }
  if (b >= 1 && b <= 26) return key(static_cast<PcKey>(b - 1), {.ctrl = true});
  return std::nullopt;  // NUL, Ctrl+\ and the like: no key of the table
}

// One key that is not an escape sequence: a control byte, or a character in UTF-8.
Step plain(std::string_view s, bool at_deadline) {
  const auto b = static_cast<std::uint8_t>(s[0]);
  if (b < 0x20 || b == 0x7F) return used(1, control_byte(b));
  const auto n = static_cast<std::size_t>(utf8_length(b));
  if (n == 0) return used(1);  // a stray continuation byte
  // A lead byte without its continuation bytes (a Latin-1 terminal's é) is
  // dropped alone, so that the characters after it are typed.
  for (std::size_t i = 1; i < n && i < s.size(); ++i) {
    if ((static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) return used(1);
  }
  if (s.size() < n) return at_deadline ? used(1) : used(0);
  const std::string c = utf8_to_cp437(s.substr(0, n));
  if (c.empty()) return used(n);  // the code page lacks it: not typed
  return used(n, TypedCharacter{static_cast<std::uint8_t>(c[0])});
}

// The same key with Alt held: a letter is its key, any other character the key that types it.
std::optional<TerminalInput> with_alt(std::optional<TerminalInput> in) {
  if (!in) return in;
  if (auto* typed = std::get_if<TypedCharacter>(&*in)) {
    const auto letter = letter_key(static_cast<char>(typed->cp437));
    return key(letter.value_or(PcKey::other_character), {.alt = true});
  }
  auto k = std::get<TerminalKey>(*in);
  k.modifiers.alt = true;
  return k;
}

template <std::size_t N>
std::optional<PcKey> by_final(const std::array<ByFinal, N>& table, char final) {
  for (const ByFinal& e : table) {
    if (e.final == final) return e.key;
  }
  return std::nullopt;
}

// The numbers of a sequence's parameters ("1;5" gives 1 and 5); an empty one is 1.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  for (;;) {
    const std::size_t semi = params.find(';');
    const std::string_view part = params.substr(0, semi);
    int n = 1;
    if (!part.empty()) {
      const auto r = std::from_chars(part.data(), part.data() + part.size(), n);
      if (r.ec != std::errc() || r.ptr != part.data() + part.size()) return {};
    }
    out.push_back(n);
    if (semi == std::string_view::npos) return out;
    params.remove_prefix(semi + 1);
  }
}

std::optional<TerminalInput> modified(PcKey k, const std::vector<int>& n, std::size_t at) {
  if (n.size() <= at) return key(k);
  if (n.size() > at + 1) return std::nullopt;
  const auto m = modifiers_of_parameter(n[at]);
  if (!m) return std::nullopt;
  return key(k, *m);
}

// xterm's modifyOtherKeys (ESC [ 27 ; m ; code ~) and the CSI u form (ESC [ code ; m u):
// a character key with modifiers, by its character code.
std::optional<TerminalInput> coded_key(int code, int m) {
  const auto mods = modifiers_of_parameter(m);
  if (!mods || code < 0) return std::nullopt;
  std::optional<TerminalInput> in;
  if (code == 27) {
    in = key(PcKey::escape);
  } else if (const auto* pad = kitty_keypad_key(code)) {
    in = pad->character ? std::optional<TerminalInput>(
                              TypedCharacter{static_cast<std::uint8_t>(pad->character)})
                        : key(pad->key);
  } else if (code < 0x80) {
    in = code < 0x20 || code == 0x7F
             ? control_byte(static_cast<std::uint8_t>(code))
             : std::optional<TerminalInput>(TypedCharacter{static_cast<std::uint8_t>(code)});
  }
  if (!in) return in;
  if (auto* typed = std::get_if<TypedCharacter>(&*in)) {
    if (!mods->ctrl && !mods->alt) return in;  // Shift alone: the character itself
    const auto letter = letter_key(static_cast<char>(typed->cp437));
    return key(letter.value_or(PcKey::other_character), *mods);
  }
  auto k = std::get<TerminalKey>(*in);
  k.modifiers.shift |= mods->shift;
  k.modifiers.alt |= mods->alt;
  k.modifiers.ctrl |= mods->ctrl;
  return k;
}

// The key that ESC [ <params> <final> names, if any.
Step csi_key(std::string_view params, char final, std::size_t length) {
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) {
    return used(length);  // a private marker: a report or a mouse event, not a key
  }
  const std::vector<int> n = numbers(params);
  if (n.empty()) return used(length);
  if (params.empty()) {
    for (const ScoKey& e : sco_finals) {
      if (e.final == final) return used(length, key(e.key, e.modifiers));
    }
  }
  if (final == '~' && n[0] == paste_start && n.size() == 1) return {length, std::nullopt, true};
  if (final == 'n' && n.size() == 1 && n[0] == 0 && !params.empty()) {
    return {length, std::nullopt, false, true};
  }
  if (final == '~' && n[0] == 27 && n.size() == 3) return used(length, coded_key(n[2], n[1]));
  if (final == 'u' && n.size() <= 2) return used(length, coded_key(n[0], n.size() > 1 ? n[1] : 1));
  if (final == 'Z' && params.empty()) return used(length, key(PcKey::tab, {.shift = true}));
  if (final >= 'a' && final <= 'd' && params.empty()) {  // rxvt's Shift+arrows
    return used(length, key(*by_final(ss3_more_finals, final), {.shift = true}));
  }
  if (const auto k = by_final(csi_finals, final)) {
    if (params.empty()) return used(length, key(*k));
    if (n[0] != 1) return used(length);
    return used(length, modified(*k, n, 1));
  }
  // ESC [ n ~, or rxvt's ESC [ n $ (Shift), ^ (Ctrl), @ (Ctrl+Shift).
  if (final != '~' && final != '$' && final != '^' && final != '@') return used(length);
  for (const ByNumber& e : tilde_numbers) {
    if (e.number != n[0]) continue;
    auto in = modified(e.key, n, 1);
    if (!in) return used(length);
    auto& k = std::get<TerminalKey>(*in);
    k.modifiers.shift |= e.shift || final == '$' || final == '@';
    k.modifiers.ctrl |= final == '^' || final == '@';
    return used(length, k);
  }
  return used(length);
}

// ESC [ ...; `s` starts at the ESC.
Step csi(std::string_view s, bool at_deadline) {
  if (s.size() >= 3 && s[2] == '[') {  // the Linux console's F1-F5
    if (s.size() < 4) return at_deadline ? used(s.size()) : used(0);
    const auto k = by_final(linux_console_finals, s[3]);
    return used(4, k ? std::optional<TerminalInput>(key(*k)) : std::nullopt);
  }
  for (std::size_t i = 2; i < s.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (i >= longest_control_sequence) return too_long(i);
    if (b >= 0x30 && b <= 0x3F) continue;  // parameters
    if (b == '$' || (b >= 0x40 && b <= 0x7E)) {
      return csi_key(s.substr(2, i - 2), static_cast<char>(b), i + 1);
    }
    if (b >= 0x20 && b <= 0x2F) continue;  // intermediates: no key has them but rxvt's $
    return used(i);  // broken off: what came so far is no key; the byte starts anew
  }
  return at_deadline ? used(s.size()) : used(0);
}

// ESC O ...; `s` starts at the ESC. An old xterm puts a modifier digit before the last byte.
Step ss3(std::string_view s, bool at_deadline) {
  std::size_t i = 2;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i >= longest_control_sequence) return too_long(i);
  if (i >= s.size()) {
    if (!at_deadline) return used(0);
    // Escape and O with nothing after it: Alt+O.
    return s.size() == 2 ? used(2, key(PcKey::o, {.alt = true})) : used(s.size());
  }
  const char final = s[i];
  const std::string_view digits = s.substr(2, i - 2);
  if (digits.empty()) {
    for (const auto& [f, c] : ss3_keypad_characters) {
      if (f == final) return used(3, TypedCharacter{static_cast<std::uint8_t>(c)});
    }
  }
  auto k = by_final(csi_finals, final);
  if (!k) k = by_final(ss3_more_finals, final);
  if (!k && digits.empty()) k = by_final(vt100_plus_finals, final);
  if (!k) return used(i + 1);
  KeyModifiers m;
  if (final >= 'a' && final <= 'd') m.ctrl = true;  // rxvt's Ctrl+arrows
  if (!digits.empty()) {
    const std::vector<int> n = numbers(digits);
    const auto from_digits = n.empty() ? std::nullopt : modifiers_of_parameter(n[0]);
    if (!from_digits) return used(i + 1);
    m = *from_digits;
  }
  return used(i + 1, key(*k, m));
}

// An escape sequence, or Escape in front of a key (Alt); `s` starts at the ESC.
Step escape(std::string_view s, bool at_deadline) {
  if (s.size() == 1) return at_deadline ? used(1, key(PcKey::escape)) : used(0);
  switch (s[1]) {
    case '[':
      return csi(s, at_deadline);
    case 'O':
      return ss3(s, at_deadline);
    case esc: {
      // rxvt's Alt with a cursor key: ESC ESC [ A. Otherwise the first Escape was one.
      if (s.size() == 2 && !at_deadline) return used(0);
      if (s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
        Step inner = s[2] == '[' ? csi(s.substr(1), at_deadline) : ss3(s.substr(1), at_deadline);
        if (inner.used == 0) return inner;
        if (inner.too_long) return too_long(inner.used + 1);
        // A lone Escape that the terminal's answer followed closely is the Escape key.
        if (inner.terminal_ready) return used(1, key(PcKey::escape));
        return used(inner.used + 1, inner.starts_paste ? std::nullopt : with_alt(inner.input));
      }
      return used(1, key(PcKey::escape));
    }
    default: {
      Step inner = plain(s.substr(1), at_deadline);
      if (inner.used == 0) return inner;
      return used(inner.used + 1, with_alt(inner.input));
    }
  }
}

}  // namespace

void type_terminal_input(Machine& pc, const TerminalInput& input) {
  if (const auto* typed = std::get_if<TypedCharacter>(&input)) {
    pc.type_key(KeyStroke::of_char(typed->cp437));
    return;
  }
  const auto& k = std::get<TerminalKey>(input);
  if (const auto press = press_key(k.key, k.modifiers); press.stroke) pc.type_key(*press.stroke);
}

void TerminalKeyDecoder::feed(std::string_view bytes, Duration now,
                              std::vector<TerminalInput>& out) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  last_byte_ = now;
  decode_pending(out, false);
}

// One pass: each byte is looked at once, but for a sequence cut short, which is
// looked at again with the bytes that complete it (at most
// longest_control_sequence of them).
void TerminalKeyDecoder::decode_pending(std::vector<TerminalInput>& out, bool at_deadline) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    if (dropping_) {
      at += drop_rest(at);
      continue;
    }
    std::size_t n = 0;
    if (in_paste_) {
      n = decode_paste(at, out);
    } else {
      n = decode_one(at, out, at_deadline);
    }
    if (n == 0) break;
    at += n;
  }
  pending_.erase(0, at);
}

Host::Duration escape_wait_from(const char* escdelay) {
  if (!escdelay || !*escdelay) return TerminalKeyDecoder::default_escape_wait;
  const std::string_view s = escdelay;
  int ms = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), ms);
  // More than a minute is no wait anyone means: a mistyped number.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || ms < 0 || ms > 60'000) {
    return TerminalKeyDecoder::default_escape_wait;
  }
  return std::chrono::milliseconds(ms);
}

std::optional<Host::Duration> TerminalKeyDecoder::deadline() const {
  if (!pending_.empty() || dropping_) return last_byte_ + escape_wait_;
  if (in_paste_) return last_byte_ + paste_wait;
  return std::nullopt;
}

void TerminalKeyDecoder::expire(Duration now, std::vector<TerminalInput>& out) {
  const auto due = deadline();
  if (!due || now < *due) return;
  if (in_paste_) {
    // A piece of the paste cut short is dropped; once the rest is not coming at
    // all, keys count again.
    pending_.clear();
    if (now >= last_byte_ + paste_wait) in_paste_ = false;
    return;
  }
  // A sequence dropped ends where its bytes stop coming: what comes later is keys again.
  dropping_ = false;
  decode_pending(out, true);
}

std::size_t TerminalKeyDecoder::decode_one(std::size_t at, std::vector<TerminalInput>& out,
                                           bool at_deadline) {
  const std::string_view s = std::string_view(pending_).substr(at);
  const Step step = s[0] == esc ? escape(s, at_deadline) : plain(s, at_deadline);
  if (step.used == 0) return 0;
  if (step.input) out.push_back(*step.input);
  if (step.starts_paste) in_paste_ = true, paste_after_cr_ = false;
  if (step.terminal_ready) ++ready_answers_;
  dropping_ = step.too_long;
  return step.used;
}

// The rest of a sequence too long to be a key, up to and with its last byte; a
// byte that can be no part of it (a control byte, ESC) starts anew.
std::size_t TerminalKeyDecoder::drop_rest(std::size_t at) {
  std::size_t i = at;
  while (i < pending_.size() && inside_control_sequence(pending_[i])) ++i;
  if (i < pending_.size()) {
    dropping_ = false;
    if (ends_control_sequence(pending_[i])) ++i;
  }
  return i - at;
}

// Pasted text is typed: its characters, Enter for each line end (CR, LF or CR LF) and
// Tab; no other control byte, so that a paste never saves or leaves.
std::size_t TerminalKeyDecoder::decode_paste(std::size_t at, std::vector<TerminalInput>& out) {
  std::size_t pos = at;
  const std::string_view s = pending_;
  while (pos < s.size()) {
    const auto b = static_cast<std::uint8_t>(s[pos]);
    if (b == esc) {
      const std::string_view rest = s.substr(pos);
      if (rest.starts_with(paste_end_marker)) {
        pos += paste_end_marker.size();
        in_paste_ = false;
        break;
      }
      if (paste_end_marker.starts_with(rest)) break;  // the marker may still come whole
      ++pos;
      continue;
    }
    if (b == '\r' || b == '\n') {
      if (!(b == '\n' && paste_after_cr_)) out.push_back(key(PcKey::enter));
      paste_after_cr_ = b == '\r';
      ++pos;
      continue;
    }
    paste_after_cr_ = false;
    if (b == '\t') {
      out.push_back(key(PcKey::tab));
      ++pos;
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      ++pos;
      continue;
    }
    const Step step = plain(s.substr(pos), false);
    if (step.used == 0) break;  // a character cut in two: the rest comes with the next read
    if (step.input) out.push_back(*step.input);
    pos += step.used;
  }
  return pos - at;
}

}  // namespace kx
