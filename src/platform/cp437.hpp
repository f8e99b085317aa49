#pragma once
// The PC's code page 437 and Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The CP437 byte of a character, if the code page has it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);
// CP437 text as UTF-8 for a terminal; tabs, line ends and other control codes stay as they are.
std::string cp437_to_utf8(std::string_view text);
// Typed text (UTF-8) as the PC's characters: CP437 bytes, with every character
// that the code page lacks left out.
std::string utf8_to_cp437(std::string_view utf8);

}  // namespace kx
