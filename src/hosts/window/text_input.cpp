/*
 * Decodes UTF-8 one code point at a time and keeps those that have a CP437 byte.
 */
#include "hosts/window/text_input.hpp"

#include "platform/cp437.hpp"

namespace kx {

namespace {

// The next code point, or 0 for a malformed sequence; `pos` moves past what was read.
char32_t next_code_point(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(s[pos++]);
  int more = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    // For é, bytes C3 A9, the lead leaves 3 and the loop makes (3 << 6) | 29h = E9h.
    more = 1, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, c = lead & 0x07;
  } else {
    return 0;
  }
  for (int i = 0; i < more; ++i) {
    // The offending byte is not consumed, so in C3 41 the C3 is dropped and the A still comes
    // through.
    if (pos >= s.size() || (static_cast<std::uint8_t>(s[pos]) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (static_cast<std::uint8_t>(s[pos++]) & 0x3F);
  }
  return c;
}

}  // namespace

std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = next_code_point(utf8, pos);
    if (c == 0) continue;
    if (auto b = unicode_to_cp437(c)) out.push_back(static_cast<char>(*b));
  }
  return out;
}

}  // namespace kx
