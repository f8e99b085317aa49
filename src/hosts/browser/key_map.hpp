#pragma once
// A browser's key events as the PC's keys. KeyboardEvent.code names the key by
// its place on a US keyboard; the letter keys follow the layout instead (the key
// that types "a" is the A key, as the PC's keyboard driver has it), taken from
// KeyboardEvent.key where it is a letter.

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_code.hpp"
#include "platform/pc_key.hpp"

namespace kx {

// What the page does with a key event it handed over (the values are kx_key_down's).
enum class KeyUse {
  not_a_pc_key = 0,  // the browser keeps it (Shift alone, a dead key, a key the PC lacks)
  taken = 1,         // the program takes it: the browser's own action is prevented
  shared = 2,        // the program takes it, and the browser's shortcut still runs (Ctrl+L)
};

// What a key press on the page gives the PC.
struct BrowserKey {
  KeyUse use = KeyUse::not_a_pc_key;
  std::optional<KeyStroke> stroke;  // the key's own keystroke
  std::string text;                 // the character it types, in code page 437
};

// A key press: its KeyboardEvent.code and .key, and the modifiers held.
BrowserKey browser_key(std::string_view code, std::string_view key, KeyModifiers modifiers);

// Whether KeyboardEvent.key is the character the key types ("a", "é") rather
// than a key's name ("Enter", "Dead", "Unidentified").
bool types_one_character(std::string_view key);

std::optional<PcKey> browser_pc_key(std::string_view code, std::string_view key);

// Whether the browser's own action for a key the program gets stays (Ctrl+L, F5):
// those the program does not use. For the others the page prevents it.
bool browser_keeps_key(PcKey key, KeyModifiers modifiers);

}  // namespace kx
