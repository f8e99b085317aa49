#pragma once
// The escape sequences that terminals send for their keys, as tables: which key
// a sequence's last byte or number names. The modifiers come from the sequence's
// parameter (xterm's 2-16) or from rxvt's last byte.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/pc_key.hpp"

namespace kx::terminal_keys {

struct ByFinal {
  char final;
  PcKey key;
};

// ESC [ <final> and ESC [ 1 ; <m> <final> (xterm, tmux, screen, VT220's cursor keys),
// and ESC O <final>.
inline constexpr std::array<ByFinal, 11> csi_finals{{
    {'A', PcKey::up},
    {'B', PcKey::down},
    {'C', PcKey::right},
    {'D', PcKey::left},
    {'H', PcKey::home},
    {'F', PcKey::end},
    {'E', PcKey::keypad_5},  // the keypad's middle key, "begin"
    {'P', PcKey::f1},
    {'Q', PcKey::f2},
    {'R', PcKey::f3},
    {'S', PcKey::f4},
}};

// ESC O <final>: the keys above in the terminal's application mode, and these.
// Lower-case arrows are rxvt's Ctrl+arrows (after ESC [, its Shift+arrows).
inline constexpr std::array<ByFinal, 5> ss3_more_finals{{
    {'M', PcKey::keypad_enter},
    {'a', PcKey::up},
    {'b', PcKey::down},
    {'c', PcKey::right},
    {'d', PcKey::left},
}};

// ESC O <final> of the keypad in application mode: the character it types.
inline constexpr std::array<std::pair<char, char>, 17> ss3_keypad_characters{{
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
    {'X', '='},
}};

struct ByNumber {
  int number;
  PcKey key;
  bool shift;  // rxvt sends Shift+F3 to Shift+F10 as numbers of their own
};

// ESC [ <n> ~ (VT220, xterm, the Linux console, rxvt; also with ;<m>, $, ^ or @).
inline constexpr std::array<ByNumber, 28> tilde_numbers{{
    {1, PcKey::home, false}, {2, PcKey::insert, false},  {3, PcKey::del, false},
    {4, PcKey::end, false},  {5, PcKey::page_up, false}, {6, PcKey::page_down, false},
    {7, PcKey::home, false}, {8, PcKey::end, false},     {11, PcKey::f1, false},
    {12, PcKey::f2, false},  {13, PcKey::f3, false},     {14, PcKey::f4, false},
    {15, PcKey::f5, false},  {17, PcKey::f6, false},     {18, PcKey::f7, false},
    {19, PcKey::f8, false},  {20, PcKey::f9, false},     {21, PcKey::f10, false},
    {23, PcKey::f11, false}, {24, PcKey::f12, false},    {25, PcKey::f3, true},
    {26, PcKey::f4, true},   {28, PcKey::f5, true},      {29, PcKey::f6, true},
    {31, PcKey::f7, true},   {32, PcKey::f8, true},      {33, PcKey::f9, true},
    {34, PcKey::f10, true},
}};

// ESC [ [ <final>: the Linux console's F1-F5.
inline constexpr std::array<ByFinal, 5> linux_console_finals{{
    {'A', PcKey::f1},
    {'B', PcKey::f2},
    {'C', PcKey::f3},
    {'D', PcKey::f4},
    {'E', PcKey::f5},
}};

// ESC [ 200 ~ and ESC [ 201 ~ bracket pasted text.
inline constexpr int paste_start = 200, paste_end = 201;

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta, which is taken as Alt).
constexpr std::optional<KeyModifiers> modifiers_of_parameter(int m) {
  if (m < 1 || m > 16) return std::nullopt;
  const int bits = m - 1;
  KeyModifiers k;
  k.shift = (bits & 1) != 0;
  k.alt = (bits & 2) != 0 || (bits & 8) != 0;
  k.ctrl = (bits & 4) != 0;
  return k;
}

}  // namespace kx::terminal_keys
