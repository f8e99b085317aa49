#pragma once
// A browser's key events as the PC's keys. KeyboardEvent.code names the key by
// its place on a US keyboard; the letter keys follow the layout instead (the key
// that types "a" is the A key, as the PC's keyboard driver has it), taken from
// KeyboardEvent.key where it is a letter.

#include <optional>
#include <string_view>

#include "platform/pc_key.hpp"

namespace kx {

// Whether KeyboardEvent.key is the character the key types ("a", "é") rather
// than a key's name ("Enter", "Dead", "Unidentified").
bool types_one_character(std::string_view key);

std::optional<PcKey> browser_pc_key(std::string_view code, std::string_view key);

// Whether the browser's own action for a key the program gets stays (Ctrl+L, F5):
// those the program does not use. For the others the page prevents it.
bool browser_keeps_key(PcKey key, KeyModifiers modifiers);

}  // namespace kx
