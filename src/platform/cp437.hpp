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
// The Unicode character that a CP437 byte shows (the pictures of the control codes too).
char32_t cp437_to_unicode(std::uint8_t b);
// Appends a character in UTF-8.
void append_utf8(std::string& out, char32_t c);
// The PC's character for a typed character: nothing for a character that the
// code page lacks, nor for the pictures of its control codes (below the blank,
// and 127, which read as control keys).
std::optional<std::uint8_t> typed_cp437(char32_t c);
// Typed text (UTF-8) as the PC's characters: every character that the code page
// lacks is left out, and so are the pictures of its control codes.
std::string utf8_to_cp437(std::string_view utf8);
// The length of the UTF-8 sequence that starts with this byte; 0: no lead byte.
int utf8_length(std::uint8_t lead);

}  // namespace kx
