#pragma once
// The PC keyboard as the platform knows it: each key that the key table covers,
// named apart from any toolkit, and the keystroke that the BIOS queues for it
// with Shift, Ctrl and Alt. A host maps its own events (a toolkit's key codes,
// a terminal's escape sequences, a browser's key names) to these keys; typed
// characters come in as code page 437 on a path of their own.

#include <cstdint>
#include <optional>

#include "platform/key_code.hpp"

namespace kx {

enum class PcKey : std::uint8_t {
  // The letter keys, A to Z: with Ctrl or Alt they give a code of their own.
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  // Any other key that types a character (digits, punctuation, space).
  other_character,
  // The grey cursor and editing block.
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
  // The keypad's keys that double as that block with Num Lock off, and its 5.
  keypad_7,
  keypad_8,
  keypad_9,
  keypad_4,
  keypad_6,
  keypad_1,
  keypad_2,
  keypad_3,
  keypad_0,
  keypad_point,
  keypad_5,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  enter,
  keypad_enter,
  backspace,
  tab,
  escape,
  pause,
};

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};

// What pressing a key puts into the keyboard queue.
struct KeyPress {
  std::optional<KeyStroke> stroke;  // what goes into the keyboard queue, if anything
  // The character that the host's text input brings for this same press is not
  // typed as well; false: the character, if any, is left to text input.
  bool consumes_text = false;
};

KeyPress press_key(PcKey key, KeyModifiers modifiers);

// The letter key of a letter, either case; nothing for any other character.
std::optional<PcKey> letter_key(char c);

}  // namespace kx
