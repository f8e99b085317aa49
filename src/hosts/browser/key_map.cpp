#include "hosts/browser/key_map.hpp"

#include <utility>

#include "platform/cp437.hpp"

namespace kx {

namespace {

// The keys that type no character, by KeyboardEvent.code.
constexpr std::pair<std::string_view, PcKey> code_keys[] = {
    {"Home", PcKey::home},
    {"ArrowUp", PcKey::up},
    {"PageUp", PcKey::page_up},
    {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},
    {"End", PcKey::end},
    {"ArrowDown", PcKey::down},
    {"PageDown", PcKey::page_down},
    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
    {"Numpad7", PcKey::keypad_7},
    {"Numpad8", PcKey::keypad_8},
    {"Numpad9", PcKey::keypad_9},
    {"Numpad4", PcKey::keypad_4},
    {"Numpad6", PcKey::keypad_6},
    {"Numpad1", PcKey::keypad_1},
    {"Numpad2", PcKey::keypad_2},
    {"Numpad3", PcKey::keypad_3},
    {"Numpad0", PcKey::keypad_0},
    {"NumpadDecimal", PcKey::keypad_point},
    {"Numpad5", PcKey::keypad_5},
    {"F1", PcKey::f1},
    {"F2", PcKey::f2},
    {"F3", PcKey::f3},
    {"F4", PcKey::f4},
    {"F5", PcKey::f5},
    {"F6", PcKey::f6},
    {"F7", PcKey::f7},
    {"F8", PcKey::f8},
    {"F9", PcKey::f9},
    {"F10", PcKey::f10},
    {"F11", PcKey::f11},
    {"F12", PcKey::f12},
    {"Enter", PcKey::enter},
    {"NumpadEnter", PcKey::keypad_enter},
    {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
    {"Escape", PcKey::escape},
    {"Pause", PcKey::pause},
};

// The keys of the main block that type a character, besides the letters.
constexpr std::string_view character_codes[] = {
    "Backquote", "Digit1",       "Digit2",         "Digit3",         "Digit4",        "Digit5",
    "Digit6",    "Digit7",       "Digit8",         "Digit9",         "Digit0",        "Minus",
    "Equal",     "BracketLeft",  "BracketRight",   "Backslash",      "Semicolon",     "Quote",
    "Comma",     "Period",       "Slash",          "Space",          "IntlBackslash", "IntlRo",
    "IntlYen",   "NumpadDivide", "NumpadMultiply", "NumpadSubtract", "NumpadAdd",
};

}  // namespace

bool types_one_character(std::string_view key) {
  int code_points = 0;
  for (const char c : key) code_points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return code_points == 1;
}

std::optional<PcKey> browser_pc_key(std::string_view code, std::string_view key) {
  if (key.size() == 1) {
    if (auto letter = letter_key(key[0])) return letter;
  }
  for (const auto& [name, pc] : code_keys) {
    if (name == code) return pc;
  }
  if (code.size() == 4 && code.starts_with("Key")) return letter_key(code[3]);
  for (std::string_view name : character_codes) {
    if (name == code) return PcKey::other_character;
  }
  // A key the browser names only by what it types (an on-screen keyboard, for one).
  if (types_one_character(key)) return PcKey::other_character;
  return std::nullopt;
}

// Keys that the program does not use and the browser has a use for: the function
// keys (F5 reloads, F11 goes full screen), Pause, Tab (it moves the focus between
// the screen and the buttons), and every key with Ctrl or Alt (Ctrl+L, Alt+D,
// Alt+Left for Back, Ctrl+Page Down for the next tab) but Ctrl+Backspace, which
// saves as F10 does; the PC gets them all the same. AltGr is Ctrl and Alt at once,
// and with a character key it types.
bool browser_keeps_key(PcKey key, KeyModifiers m) {
  if (key <= PcKey::other_character) return m.ctrl != m.alt;
  if (m.ctrl || m.alt) return !(key == PcKey::backspace && m.ctrl && !m.alt);
  return (key >= PcKey::f1 && key <= PcKey::f12 && key != PcKey::f10) || key == PcKey::pause ||
         key == PcKey::tab;
}

BrowserKey browser_key(std::string_view code, std::string_view key, KeyModifiers modifiers) {
  // A dead key only marks the next key's character ("é" after the acute accent):
  // its own action stays the browser's, lest the accent be lost.
  if (key == "Dead") return {};
  const auto pc_key = browser_pc_key(code, key);
  if (!pc_key) return {};
  // The browser has already applied Num Lock (and Shift) to the keypad: a digit in
  // KeyboardEvent.key is the digit, a name ("Home") the key of the editing block.
  // Num Lock's own state is not known everywhere (a Mac has none).
  if (*pc_key >= PcKey::keypad_7 && *pc_key <= PcKey::keypad_5) {
    modifiers.num_lock = types_one_character(key) != modifiers.shift;
  }
  const KeyPress press = press_key(*pc_key, modifiers);
  BrowserKey result;
  result.use = browser_keeps_key(*pc_key, modifiers) ? KeyUse::shared : KeyUse::taken;
  result.stroke = press.stroke;
  if (!press.consumes_text && types_one_character(key)) result.text = utf8_to_cp437(key);
  return result;
}

}  // namespace kx
