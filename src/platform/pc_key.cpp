#include "platform/pc_key.hpp"

#include <array>

namespace kx {

namespace {

// The cursor and editing block, and the keypad keys that double as it with Num Lock off.
struct MoveKey {
  PcKey grey, keypad;
  std::uint8_t plain, with_ctrl, with_alt;  // BIOS scan codes
};
constexpr std::array<MoveKey, 10> move_keys{{
    {PcKey::home, PcKey::keypad_7, scan::home, 119, 151},
    {PcKey::up, PcKey::keypad_8, scan::up, 141, 152},
    {PcKey::page_up, PcKey::keypad_9, scan::page_up, 132, 153},
    {PcKey::left, PcKey::keypad_4, scan::left, 115, 155},
    {PcKey::right, PcKey::keypad_6, scan::right, 116, 157},
    {PcKey::end, PcKey::keypad_1, scan::end, 117, 159},
    {PcKey::down, PcKey::keypad_2, scan::down, 145, 160},
    {PcKey::page_down, PcKey::keypad_3, scan::page_down, 118, 161},
    {PcKey::insert, PcKey::keypad_0, scan::insert, 146, 162},
    {PcKey::del, PcKey::keypad_point, scan::del, 147, 163},
}};
constexpr std::uint8_t keypad_centre = 76;  // keypad 5 with Num Lock off

struct FunctionKey {
  std::uint8_t plain, with_shift, with_ctrl, with_alt;
};
// F1 to F12, in the order of PcKey.
constexpr std::array<FunctionKey, 12> function_keys{{
    {59, 84, 94, 104},
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {68, 93, 103, 113},
    {scan::f11, 135, 137, 139},
    {scan::f12, 136, 138, 140},
}};

// Scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> letter_scans{30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                    36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                    31, 20, 22, 47, 17, 45, 21, 44};

constexpr KeyPress stroke(KeyStroke k) {
  return {k, true};
}
constexpr KeyPress dropped{std::nullopt, true};

constexpr auto index_of(PcKey k) {
  return static_cast<std::size_t>(k);
}

std::optional<KeyPress> move_key(PcKey key, KeyModifiers m) {
  for (const MoveKey& mk : move_keys) {
    if (key == mk.grey) {
      if (m.alt) return stroke(KeyStroke::extended(mk.with_alt));
      return stroke(KeyStroke::grey(m.ctrl ? mk.with_ctrl : mk.plain));
    }
    if (key == mk.keypad) {
      // Shift turns the keypad the other way, as Num Lock does.
      if (m.num_lock != m.shift) return KeyPress{};  // a digit: text input types it
      if (m.alt) return dropped;                     // Alt with keypad digits composes codes
      return stroke(KeyStroke::extended(m.ctrl ? mk.with_ctrl : mk.plain));
    }
  }
  if (key == PcKey::keypad_5) {
    if (m.num_lock != m.shift) return KeyPress{};
    return stroke(KeyStroke::extended(keypad_centre));
  }
  return std::nullopt;
}

std::optional<KeyPress> function_key(PcKey key, KeyModifiers m) {
  if (key < PcKey::f1 || key > PcKey::f12) return std::nullopt;
  const FunctionKey& fk = function_keys[index_of(key) - index_of(PcKey::f1)];
  const std::uint8_t sc = m.alt     ? fk.with_alt
                          : m.ctrl  ? fk.with_ctrl
                          : m.shift ? fk.with_shift
                                    : fk.plain;
  return stroke(KeyStroke::extended(sc));
}

std::optional<KeyPress> control_key(PcKey key, KeyModifiers m) {
  switch (key) {
    case PcKey::enter:
    case PcKey::keypad_enter:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(m.ctrl ? 10 : 13, scan::enter));
    case PcKey::backspace:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(m.ctrl ? 127 : 8, scan::backspace));
    case PcKey::tab:
      if (m.alt || m.ctrl) return dropped;
      return stroke(m.shift ? KeyStroke::extended(scan::tab) : KeyStroke::of_char(9, scan::tab));
    case PcKey::escape:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(27, scan::escape));
    case PcKey::pause:
      // Ctrl+Pause is Break; Pause alone holds a PC until the next key, which this one ignores.
      return m.ctrl ? stroke(KeyStroke::ctrl_break()) : dropped;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyPress press_key(PcKey key, KeyModifiers m) {
  if (auto k = move_key(key, m)) return *k;
  if (auto k = function_key(key, m)) return *k;
  if (auto k = control_key(key, m)) return *k;
  // The character keys: their text comes through text input, unless Ctrl or Alt is held.
  // Both at once is how some systems type AltGr characters: leave those to text input too.
  if (m.ctrl == m.alt) return {};
  if (key <= PcKey::z) {
    const std::size_t index = index_of(key);
    if (m.ctrl)
      return stroke(KeyStroke::of_char(static_cast<std::uint8_t>(index + 1), letter_scans[index]));
    return stroke(KeyStroke::extended(letter_scans[index]));
  }
  // Ctrl or Alt with another character key gives no code the program knows.
  return dropped;
}

std::optional<PcKey> letter_key(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<PcKey>(c - 'a');
  if (c >= 'A' && c <= 'Z') return static_cast<PcKey>(c - 'A');
  return std::nullopt;
}

}  // namespace kx
