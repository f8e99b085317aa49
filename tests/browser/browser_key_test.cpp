/*
 * Runs a table of browser key events through browser_key and checks the three parts of each
 * result: how the key is to be used, the PC keystroke and the text. No row expects both a
 * keystroke and text, so a typed character such as "a" or a space comes back as text alone. A row
 * may also expect neither, as for a dead key or Alt+Backspace. The function is called directly
 * with the strings and modifiers of an event, so no browser takes part.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hosts/browser/key_map.hpp"

namespace kx::test {
namespace {

// The flags are set by position: shift, Ctrl, Alt, and a fourth that stays false in every row.
constexpr KeyModifiers none{};
constexpr KeyModifiers shift{true, false, false, false};
constexpr KeyModifiers ctrl{false, true, false, false};
constexpr KeyModifiers alt{false, false, true, false};
// Ctrl and Alt are both set here, yet the "@" row expects plain text: the pair must not be read as
// a Ctrl or an Alt shortcut.
constexpr KeyModifiers alt_gr{false, true, true, false};  // as Windows reports it

// Layouts other than the US one, and keyboards without key codes, cannot be
// typed by a test browser: these are the events such keyboards send.
TEST(BrowserKey, EventsBecomeThePcKeystrokesAndCharacters) {
  const struct {
    const char* what;
    // With Ctrl the letter in key decides: KeyQ with "a" gives character 1, scan code 30. With Alt
    // the code decides: KeyA with "å" gives 30. The code also tells keypad Home (extended) from
    // the grey one.
    const char* code;
    const char* key;
    KeyModifiers mods;
    KeyUse use;
    // {} means no keystroke, which differs from one whose character is 0, as Shift+Tab gives.
    std::optional<KeyStroke> stroke;
    // Bytes in CP437, not UTF-8: "é" comes in as C3 A9 and is expected as the single byte 82.
    std::string text;
  } cases[] = {
      {"a letter", "KeyA", "a", none, KeyUse::taken, {}, "a"},
      {"a capital", "KeyA", "A", shift, KeyUse::taken, {}, "A"},
      {"AZERTY's A key with Ctrl", "KeyQ", "a", ctrl, KeyUse::shared, KeyStroke::of_char(1, 30),
       ""},
      {"AZERTY's Q key with Ctrl", "KeyA", "q", ctrl, KeyUse::shared, KeyStroke::of_char(17, 16),
       ""},
      {"Option+A on a Mac", "KeyA", "\xc3\xa5", alt, KeyUse::shared, KeyStroke::extended(30), ""},
      {"AltGr+2 for @", "Digit2", "@", alt_gr, KeyUse::taken, {}, "@"},
      {"an accented letter", "Digit2", "\xc3\xa9", none, KeyUse::taken, {}, "\x82"},
      {"a character CP437 lacks", "KeyE", "\xe2\x82\xac", alt_gr, KeyUse::taken, {}, ""},
      {"an on-screen key with no code", "", "x", none, KeyUse::taken, {}, "x"},
      {"a dead key", "BracketLeft", "Dead", none, KeyUse::not_a_pc_key, {}, ""},
      {"Shift alone", "ShiftLeft", "Shift", shift, KeyUse::not_a_pc_key, {}, ""},
      {"the Windows key", "MetaLeft", "Meta", none, KeyUse::not_a_pc_key, {}, ""},
      {"keypad 7 with Num Lock", "Numpad7", "7", none, KeyUse::taken, {}, "7"},
      {"keypad 7 without", "Numpad7", "Home", none, KeyUse::taken, KeyStroke::extended(scan::home),
       ""},
      {"keypad 7, Shift over Num Lock", "Numpad7", "Home", shift, KeyUse::taken,
       KeyStroke::extended(scan::home), ""},
      {"the grey Home", "Home", "Home", none, KeyUse::taken, KeyStroke::grey(scan::home), ""},
      {"Page Down", "PageDown", "PageDown", none, KeyUse::taken, KeyStroke::grey(scan::page_down),
       ""},
      {"F10", "F10", "F10", none, KeyUse::taken, KeyStroke::extended(scan::f10), ""},
      {"F5, which reloads", "F5", "F5", none, KeyUse::shared, KeyStroke::extended(63), ""},
      {"Ctrl+Backspace", "Backspace", "Backspace", ctrl, KeyUse::taken,
       KeyStroke::of_char(127, scan::backspace), ""},
      {"Alt+Backspace", "Backspace", "Backspace", alt, KeyUse::shared, {}, ""},
      {"Alt+Left, which goes back", "ArrowLeft", "ArrowLeft", alt, KeyUse::shared,
       KeyStroke::extended(155), ""},
      {"Ctrl+Page Down, the next tab", "PageDown", "PageDown", ctrl, KeyUse::shared,
       KeyStroke::grey(118), ""},
      {"Ctrl+F10, which is not F10", "F10", "F10", ctrl, KeyUse::shared, KeyStroke::extended(103),
       ""},
      {"Ctrl+Enter", "Enter", "Enter", ctrl, KeyUse::shared, KeyStroke::of_char(10, scan::enter),
       ""},
      {"Enter", "Enter", "Enter", none, KeyUse::taken, KeyStroke::of_char(13, scan::enter), ""},
      {"Escape", "Escape", "Escape", none, KeyUse::taken, KeyStroke::of_char(27, scan::escape), ""},
      {"Space", "Space", " ", none, KeyUse::taken, {}, " "},
      {"Tab, which moves the focus", "Tab", "Tab", none, KeyUse::shared, KeyStroke::of_char(9, 15),
       ""},
      {"Shift+Tab, back", "Tab", "Tab", shift, KeyUse::shared, KeyStroke::of_char(0, 15), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BrowserKey k = browser_key(c.code, c.key, c.mods);
    // EXPECT rather than ASSERT, so one wrong part doesn't hide the other two or the rows after
    // it.
    EXPECT_EQ(k.use, c.use);
    EXPECT_EQ(k.stroke, c.stroke);
    EXPECT_EQ(k.text, c.text);
  }
}

}  // namespace
}  // namespace kx::test
