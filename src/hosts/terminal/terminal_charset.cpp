#include "hosts/terminal/terminal_charset.hpp"

#include <array>
#include <utility>

#include "platform/cp437.hpp"

namespace kx {

namespace {

// ASCII shades by the quarters of a cell that are set, none to all.
constexpr std::array<char32_t, 5> ascii_shades{U' ', U'.', U':', U'*', U'#'};

// The block characters of the picture and the cursor, with the quarters they fill.
constexpr std::array<std::pair<char32_t, int>, 19> blocks{{
    {U'\u2598', 1}, {U'\u259D', 1}, {U'\u2596', 1}, {U'\u2597', 1}, {U'\u2580', 2},
    {U'\u2584', 2}, {U'\u258C', 2}, {U'\u2590', 2}, {U'\u259A', 2}, {U'\u259E', 2},
    {U'\u259B', 3}, {U'\u259C', 3}, {U'\u2599', 3}, {U'\u259F', 3}, {U'\u2588', 4},
    {U'\u2591', 1}, {U'\u2592', 2}, {U'\u2593', 3}, {U'\u25A0', 4},
}};

// Code page 437 shades (light, medium, dark) for the quadrant blocks it lacks,
// by the quarters they fill; the half blocks and the full block it has.
constexpr std::array<unsigned char, 5> cp437_shades{' ', 0xB0, 0xB1, 0xB2, 0xDB};

}  // namespace

char32_t ascii_for(char32_t c) {
  if (c < 0x80) return c;
  for (const auto& [block, quarters] : blocks) {
    if (block == c) return ascii_shades[static_cast<std::size_t>(quarters)];
  }
  if (c >= U'\u2500' && c <= U'\u257F') {  // box drawing
    if (c == U'\u2500' || c == U'\u2501' || c == U'\u2550') return U'-';
    if (c == U'\u2502' || c == U'\u2503' || c == U'\u2551') return U'|';
    return U'+';
  }
  return U'?';
}

unsigned char cp437_for(char32_t c) {
  // The control codes' pictures would go as control codes: not those.
  if (const auto b = unicode_to_cp437(c); b && *b >= 0x20 && *b != 0x7F) return *b;
  for (const auto& [block, quarters] : blocks) {
    if (block == c) return cp437_shades[static_cast<std::size_t>(quarters)];
  }
  return static_cast<unsigned char>(ascii_for(c));
}

void append_in_charset(std::string& out, char32_t c, TerminalCharset charset) {
  switch (charset) {
    case TerminalCharset::utf8:
      append_utf8(out, c);
      return;
    case TerminalCharset::ascii:
      out += static_cast<char>(ascii_for(c));
      return;
    case TerminalCharset::cp437:
      out += static_cast<char>(cp437_for(c));
      return;
  }
}

}  // namespace kx
