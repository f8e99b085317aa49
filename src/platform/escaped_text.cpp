/*
 * Walks the text once from left to right, copying printable ASCII and well-formed UTF-8 and
 * writing control codes and stray bytes as \xNN, with a strict decoder deciding how many bytes
 * each step consumes.
 */
#include "platform/escaped_text.hpp"

#include <cstdint>

namespace kx {

namespace {

// The length of the well-formed UTF-8 character at the start of `s` and its
// code point; 0 when the bytes there are not one (overlong, a surrogate, cut off).
std::size_t utf8_length(std::string_view s, char32_t& code) {
  const auto b = static_cast<std::uint8_t>(s[0]);
  const std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 0;
  if (n == 0 || s.size() < n) return 0;
  // Keeps the lead byte's payload bits: for n = 3 the mask is 0x0F, so 0xE2 gives 2.
  code = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  // Smallest code point for each length: E0 80 80 decodes to 0, below 0x800, and is refused.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

void append_escaped(std::string& out, std::string_view bytes) {
  constexpr std::string_view hex = "0123456789abcdef";
  for (const char c : bytes) {
    // Unsigned first, since a negative char would shift to an index outside the digits.
    const auto b = static_cast<std::uint8_t>(c);
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 0xF];
  }
}

}  // namespace

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) {
        append_escaped(out, text.substr(i, 1));
      } else {
        out += text[i];
      }
      ++i;
      continue;
    }
    char32_t code = 0;
    const std::size_t n = utf8_length(text.substr(i), code);
    if (n == 0) {
      // Consumes one byte only, so the next is judged afresh: E2 41 becomes \xe2 and then A.
      append_escaped(out, text.substr(i, 1));
      ++i;
    } else if (code <= 0x9F) {  // C1, as UTF-8
      // C2 9B decodes to 0x9B and becomes \xc2\x9b.
      append_escaped(out, text.substr(i, n));
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace kx
