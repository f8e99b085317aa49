#include "hosts/window/key_map.hpp"

#include <array>
#include <cstdint>

namespace kx {

namespace {

// The cursor and editing block, and the keypad keys that double as it with Num Lock off.
struct MoveKey {
  SDL_Keycode grey, keypad;
  std::uint8_t plain, with_ctrl, with_alt;  // BIOS scan codes
};
constexpr std::array<MoveKey, 10> move_keys{{
    {SDLK_HOME, SDLK_KP_7, scan::home, 119, 151},
    {SDLK_UP, SDLK_KP_8, scan::up, 141, 152},
    {SDLK_PAGEUP, SDLK_KP_9, scan::page_up, 132, 153},
    {SDLK_LEFT, SDLK_KP_4, scan::left, 115, 155},
    {SDLK_RIGHT, SDLK_KP_6, scan::right, 116, 157},
    {SDLK_END, SDLK_KP_1, scan::end, 117, 159},
    {SDLK_DOWN, SDLK_KP_2, scan::down, 145, 160},
    {SDLK_PAGEDOWN, SDLK_KP_3, scan::page_down, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, scan::insert, 146, 162},
    {SDLK_DELETE, SDLK_KP_PERIOD, scan::del, 147, 163},
}};
constexpr std::uint8_t keypad_centre = 76;  // keypad 5 with Num Lock off

struct FunctionKey {
  SDL_Keycode key;
  std::uint8_t plain, with_shift, with_ctrl, with_alt;
};
constexpr std::array<FunctionKey, 12> function_keys{{
    {SDLK_F1, 59, 84, 94, 104},
    {SDLK_F2, 60, 85, 95, 105},
    {SDLK_F3, 61, 86, 96, 106},
    {SDLK_F4, 62, 87, 97, 107},
    {SDLK_F5, 63, 88, 98, 108},
    {SDLK_F6, 64, 89, 99, 109},
    {SDLK_F7, 65, 90, 100, 110},
    {SDLK_F8, 66, 91, 101, 111},
    {SDLK_F9, 67, 92, 102, 112},
    {SDLK_F10, 68, 93, 103, 113},
    {SDLK_F11, scan::f11, 135, 137, 139},
    {SDLK_F12, scan::f12, 136, 138, 140},
}};

// Scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> letter_scans{30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                    36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                    31, 20, 22, 47, 17, 45, 21, 44};

struct Modifiers {
  bool shift, ctrl, alt, num_lock;
};

KeyPress stroke(KeyStroke k) {
  return {k, true};
}
constexpr KeyPress dropped{std::nullopt, true};

std::optional<KeyPress> move_key(SDL_Keycode key, Modifiers m) {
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
  if (key == SDLK_KP_5) {
    if (m.num_lock != m.shift) return KeyPress{};
    return stroke(KeyStroke::extended(keypad_centre));
  }
  return std::nullopt;
}

std::optional<KeyPress> function_key(SDL_Keycode key, Modifiers m) {
  for (const FunctionKey& fk : function_keys) {
    if (key != fk.key) continue;
    const std::uint8_t sc = m.alt     ? fk.with_alt
                            : m.ctrl  ? fk.with_ctrl
                            : m.shift ? fk.with_shift
                                      : fk.plain;
    return stroke(KeyStroke::extended(sc));
  }
  return std::nullopt;
}

std::optional<KeyPress> control_key(SDL_Keycode key, Modifiers m) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(m.ctrl ? 10 : 13, scan::enter));
    case SDLK_BACKSPACE:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(m.ctrl ? 127 : 8, scan::backspace));
    case SDLK_TAB:
      if (m.alt || m.ctrl) return dropped;
      return stroke(m.shift ? KeyStroke::extended(scan::tab) : KeyStroke::of_char(9, scan::tab));
    case SDLK_ESCAPE:
      if (m.alt) return dropped;
      return stroke(KeyStroke::of_char(27, scan::escape));
    case SDLK_PAUSE:
      // Ctrl+Pause is Break; Pause alone holds a PC until the next key, which this one ignores.
      return m.ctrl ? stroke(KeyStroke::ctrl_break()) : dropped;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyPress key_press(SDL_Keycode key, Uint16 modifiers) {
  const Modifiers m{(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0,
                    (modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0};
  if (auto k = move_key(key, m)) return *k;
  if (auto k = function_key(key, m)) return *k;
  if (auto k = control_key(key, m)) return *k;
  // The character keys: their text comes through text input, unless Ctrl or Alt is held.
  // Both at once is how some systems type AltGr characters: leave those to text input too.
  if (m.ctrl == m.alt) return {};
  const bool letter = key >= SDLK_a && key <= SDLK_z;
  if (letter) {
    const auto index = static_cast<std::size_t>(key - SDLK_a);
    if (m.ctrl)
      return stroke(KeyStroke::of_char(static_cast<std::uint8_t>(index + 1), letter_scans[index]));
    return stroke(KeyStroke::extended(letter_scans[index]));
  }
  // Ctrl or Alt with another character key gives no code the program knows.
  if (key >= SDLK_SPACE && key < SDLK_DELETE) return dropped;
  return {};
}

}  // namespace kx
