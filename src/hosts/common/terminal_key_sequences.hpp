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
// ESC O w is End in PuTTY with its Home and End set to "rxvt" (recorded from
// it), and the keypad's 7 in application mode: End wins, since the host never
// asks for that mode, and a 7 typed for End would change the field.
inline constexpr std::array<ByFinal, 6> ss3_more_finals{{
    {'M', PcKey::keypad_enter},
    {'a', PcKey::up},
    {'b', PcKey::down},
    {'c', PcKey::right},
    {'d', PcKey::left},
    {'w', PcKey::end},
}};

// ESC O <final> of the keypad in application mode: the character it types
// (7, ESC O w, is End above).
inline constexpr std::array<std::pair<char, char>, 16> ss3_keypad_characters{{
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
    {'x', '8'},
    {'y', '9'},
    {'X', '='},
}};

// ESC O <final> of F5-F12 in PuTTY's "VT100+" mode (F1-F4 are ESC O P-S as in
// xterm). Its F9, ESC O X, is the keypad's = in application mode: the keypad
// character wins, since F9 does nothing in the form and = is typed.
inline constexpr std::array<ByFinal, 7> vt100_plus_finals{{
    {'T', PcKey::f5},
    {'U', PcKey::f6},
    {'V', PcKey::f7},
    {'W', PcKey::f8},
    {'Y', PcKey::f10},
    {'Z', PcKey::f11},
    {'[', PcKey::f12},
}};

struct ScoKey {
  char final;
  PcKey key;
  KeyModifiers modifiers;
};

// ESC [ <final> without parameters in PuTTY's "SCO" mode: F1-F12 are M-X, with
// Shift Y-j and with Ctrl k-v; Insert L, Page Up I, Page Down G (Home and End
// are ESC [ H and F as in xterm; Delete sends DEL, which is Backspace). Where
// the same bytes mean another key elsewhere, that key wins: ESC [ Z is
// Shift+Tab (SCO's Shift+F2) and ESC [ a-d rxvt's Shift+arrows (SCO's
// Shift+F3-F6). ESC [ G is also PuTTY's keypad 5 without Num Lock, which does
// nothing on the PC: Page Down wins. Ctrl+Shift with the F keys is left out.
inline constexpr KeyModifiers sco_shift{.shift = true}, sco_ctrl{.ctrl = true};
inline constexpr std::array<ScoKey, 34> sco_finals{{
    {'M', PcKey::f1, {}},         {'N', PcKey::f2, {}},         {'O', PcKey::f3, {}},
    {'P', PcKey::f4, {}},         {'Q', PcKey::f5, {}},         {'R', PcKey::f6, {}},
    {'S', PcKey::f7, {}},         {'T', PcKey::f8, {}},         {'U', PcKey::f9, {}},
    {'V', PcKey::f10, {}},        {'W', PcKey::f11, {}},        {'X', PcKey::f12, {}},
    {'Y', PcKey::f1, sco_shift},  {'e', PcKey::f7, sco_shift},  {'f', PcKey::f8, sco_shift},
    {'g', PcKey::f9, sco_shift},  {'h', PcKey::f10, sco_shift}, {'i', PcKey::f11, sco_shift},
    {'j', PcKey::f12, sco_shift}, {'k', PcKey::f1, sco_ctrl},   {'l', PcKey::f2, sco_ctrl},
    {'m', PcKey::f3, sco_ctrl},   {'n', PcKey::f4, sco_ctrl},   {'o', PcKey::f5, sco_ctrl},
    {'p', PcKey::f6, sco_ctrl},   {'q', PcKey::f7, sco_ctrl},   {'r', PcKey::f8, sco_ctrl},
    {'s', PcKey::f9, sco_ctrl},   {'t', PcKey::f10, sco_ctrl},  {'u', PcKey::f11, sco_ctrl},
    {'v', PcKey::f12, sco_ctrl},  {'L', PcKey::insert, {}},     {'I', PcKey::page_up, {}},
    {'G', PcKey::page_down, {}},
}};

struct ByNumber {
  int number;
  PcKey key;
  bool shift;  // rxvt sends Shift+F3 to Shift+F10 as numbers of their own
};

// ESC [ <n> ~ (VT220, xterm, the Linux console, rxvt; also with ;<m>, $, ^ or @).
// PuTTY's "VT400" setting sends 1-6 for the editing block by the keys' places
// on a VT keyboard (Insert 1, Home 2, Page Up 3, Delete 4, End 5, Page Down 6;
// with rxvt Home and End, Insert ESC [ H and Delete ESC O w), recorded from it.
// The keys below win: they are every other setting's and terminal's, and the
// bytes do not say which setting sent them.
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

// The keypad's keys as the kitty keyboard protocol reports them once its
// "disambiguate" flag is set (ESC [ <code> u): a character, or a key.
struct KittyKeypadKey {
  int code;
  char character;  // 0: the key below
  PcKey key;
};
inline constexpr std::array<KittyKeypadKey, 29> kitty_keypad{{
    {57399, '0', {}},
    {57400, '1', {}},
    {57401, '2', {}},
    {57402, '3', {}},
    {57403, '4', {}},
    {57404, '5', {}},
    {57405, '6', {}},
    {57406, '7', {}},
    {57407, '8', {}},
    {57408, '9', {}},
    {57409, '.', {}},
    {57410, '/', {}},
    {57411, '*', {}},
    {57412, '-', {}},
    {57413, '+', {}},
    {57414, 0, PcKey::keypad_enter},
    {57415, '=', {}},
    {57416, ',', {}},
    {57417, 0, PcKey::left},
    {57418, 0, PcKey::right},
    {57419, 0, PcKey::up},
    {57420, 0, PcKey::down},
    {57421, 0, PcKey::page_up},
    {57422, 0, PcKey::page_down},
    {57423, 0, PcKey::home},
    {57424, 0, PcKey::end},
    {57425, 0, PcKey::insert},
    {57426, 0, PcKey::del},
    {57427, 0, PcKey::keypad_5},
}};
constexpr const KittyKeypadKey* kitty_keypad_key(int code) {
  for (const KittyKeypadKey& k : kitty_keypad) {
    if (k.code == code) return &k;
  }
  return nullptr;
}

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
