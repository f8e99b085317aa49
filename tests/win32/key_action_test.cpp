#include "hosts/win32/key_action.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hosts/win32/virtual_keys.hpp"
#include "platform/keyboard.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kx::test {
namespace {

using namespace std::string_literals;
using Kind = KeyAction::Kind;

#ifdef _WIN32
// The codes written out in the table are Windows' own.
static_assert(vk::cancel == VK_CANCEL && vk::back == VK_BACK && vk::tab == VK_TAB &&
              vk::clear == VK_CLEAR && vk::enter == VK_RETURN && vk::shift == VK_SHIFT &&
              vk::control == VK_CONTROL && vk::menu == VK_MENU && vk::pause == VK_PAUSE &&
              vk::escape == VK_ESCAPE && vk::space == VK_SPACE);
static_assert(vk::prior == VK_PRIOR && vk::next == VK_NEXT && vk::end == VK_END &&
              vk::home == VK_HOME && vk::left == VK_LEFT && vk::up == VK_UP &&
              vk::right == VK_RIGHT && vk::down == VK_DOWN && vk::snapshot == VK_SNAPSHOT &&
              vk::insert == VK_INSERT && vk::del == VK_DELETE);
static_assert(vk::numpad_0 == VK_NUMPAD0 && vk::numpad_9 == VK_NUMPAD9 &&
              vk::multiply == VK_MULTIPLY && vk::add == VK_ADD && vk::subtract == VK_SUBTRACT &&
              vk::decimal == VK_DECIMAL && vk::divide == VK_DIVIDE && vk::f1 == VK_F1 &&
              vk::f4 == VK_F4 && vk::f10 == VK_F10 && vk::f12 == VK_F12);
static_assert(vk::oem_1 == VK_OEM_1 && vk::oem_3 == VK_OEM_3 && vk::oem_4 == VK_OEM_4 &&
              vk::oem_8 == VK_OEM_8 && vk::oem_102 == VK_OEM_102);
#endif

// A key press with the given modifiers ("s", "c", "a" in any order) and extended flag.
KeyMessage press(std::uint16_t code, std::string_view mods = "", bool extended = false) {
  KeyMessage m{.code = code, .extended = extended};
  m.shift = mods.find('s') != std::string_view::npos;
  m.ctrl = mods.find('c') != std::string_view::npos;
  m.alt = mods.find('a') != std::string_view::npos;
  return m;
}

struct TypeCase {
  const char* name;
  KeyMessage message;
  std::string code;  // what read_key then gives; empty: the model drops the stroke
};

// Each key of the key-code table as Windows reports it, read back through the PC's keyboard.
TEST(Win32Keys, EachKeyReadsAsTheKeyTableSays) {
  const TypeCase cases[] = {
      {"Enter", press(vk::enter), "\r"},
      {"keypad Enter", press(vk::enter, "", true), "\r"},
      {"Backspace", press(vk::back), "\b"},
      // WM_CHAR would bring 0x08 under Wine and 0x7F on Windows: the key decides.
      {"Ctrl+Backspace", press(vk::back, "c"), "\x7f"},
      {"Tab", press(vk::tab), "\t"},
      {"Escape", press(vk::escape), "\x1b"},
      {"Ctrl+A", press('A', "c"), "\x01"},
      {"Ctrl+Shift+Z", press('Z', "cs"), "\x1a"},
      {"Alt+Q, a system key", press('Q', "a"), "\0\x10"s},
      {"Up", press(vk::up, "", true), "\0H"s},
      {"Shift+Right", press(vk::right, "s", true), "\0M"s},
      {"Page Down", press(vk::next, "", true), "\0Q"s},
      {"Home", press(vk::home, "", true), "\0G"s},
      {"End", press(vk::end, "", true), "\0O"s},
      {"Insert", press(vk::insert, "", true), "\0R"s},
      {"Delete", press(vk::del, "", true), "\0S"s},
      {"keypad 8, Num Lock off", press(vk::up), "\0H"s},
      {"keypad 3, Num Lock off", press(vk::next), "\0Q"s},
      {"keypad point, Num Lock off", press(vk::del), "\0S"s},
      // Windows lifts Shift for Shift with a keypad key under Num Lock: the code has its face.
      {"Shift+keypad 2, Num Lock on", press(vk::down), "\0P"s},
      {"Shift+keypad 2 while Shift still reads down", press(vk::down, "s"), "\0P"s},
      {"F1", press(vk::f1), "\0;"s},
      {"F10, a system key", press(vk::f10), "\0D"s},
      {"F12", press(vk::f12), "\0\x86"s},
      {"Alt+F1", press(vk::f1, "a"), ""},
      {"Ctrl+Pause (Break)", press(vk::cancel, "c"), ""},
      {"Ctrl+grey Left", press(vk::left, "c", true), ""},
      {"Shift+Tab", press(vk::tab, "s"), ""},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction action = key_action(c.message);
    ASSERT_EQ(action.kind, Kind::type);
    ASSERT_TRUE(action.stroke);
    const auto code = Keyboard::translate(*action.stroke);
    EXPECT_EQ(code ? std::string(code->bytes()) : "", c.code);
  }
  EXPECT_EQ(key_action(press(vk::cancel, "c")).stroke, KeyStroke::ctrl_break());
}

// The grey block and the keypad give the same code but not the same keystroke, as on a PC:
// the extended flag tells them apart.
TEST(Win32Keys, TheExtendedFlagTellsTheGreyBlockFromTheKeypad) {
  const struct {
    const char* name;
    KeyMessage message;
    KeyStroke stroke;
  } cases[] = {
      {"grey Up", press(vk::up, "", true), KeyStroke::grey(scan::up)},
      {"keypad 8, Num Lock off", press(vk::up), KeyStroke::extended(scan::up)},
      {"grey Delete", press(vk::del, "", true), KeyStroke::grey(scan::del)},
      {"keypad point, Num Lock off", press(vk::del), KeyStroke::extended(scan::del)},
      {"keypad 5, Num Lock off", press(vk::clear), KeyStroke::extended(76)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(key_action(c.message).stroke, c.stroke);
  }
}

struct KindCase {
  const char* name;
  KeyMessage message;
  Kind kind;
};

// Which keys leave their character to WM_CHAR, which give none, and the window's own keys.
TEST(Win32Keys, CharactersAndTheWindowsOwnKeys) {
  KeyMessage repeated_alt_enter = press(vk::enter, "a");
  repeated_alt_enter.repeat = true;
  KeyMessage print_up = press(vk::snapshot);
  print_up.down = false;
  KeyMessage enter_up = press(vk::enter);
  enter_up.down = false;
  const KindCase cases[] = {
      {"a", press('A'), Kind::leave_to_text},
      {"Shift+a", press('A', "s"), Kind::leave_to_text},
      {"a digit", press('7'), Kind::leave_to_text},
      {"space", press(vk::space), Kind::leave_to_text},
      {"a layout's punctuation", press(vk::oem_102), Kind::leave_to_text},
      {"AltGr (Ctrl+Alt) with Q", press('Q', "ca"), Kind::leave_to_text},
      {"keypad 8, Num Lock on", press(vk::numpad_0 + 8), Kind::leave_to_text},
      {"keypad point, Num Lock on", press(vk::decimal), Kind::leave_to_text},
      {"keypad minus", press(vk::subtract), Kind::leave_to_text},
      {"a key the table does not know", press(0xE7), Kind::leave_to_text},
      {"Alt+digit: no code, no character", press('1', "a"), Kind::ignore},
      {"Ctrl+space", press(vk::space, "c"), Kind::ignore},
      {"Alt+Enter", press(vk::enter, "a"), Kind::toggle_fullscreen},
      {"Alt+keypad Enter", press(vk::enter, "a", true), Kind::toggle_fullscreen},
      {"Alt+Enter held: once", repeated_alt_enter, Kind::ignore},
      {"Alt+F4", press(vk::f4, "a"), Kind::close_window},
      {"PrintScreen pressed", press(vk::snapshot), Kind::ignore},
      {"PrintScreen released", print_up, Kind::screenshot},
      {"a key released", enter_up, Kind::ignore},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction action = key_action(c.message);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_FALSE(action.stroke);
  }
}

// A held key repeats: every repeated press types again.
TEST(Win32Keys, AHeldKeyRepeats) {
  KeyMessage held = press(vk::back);
  held.repeat = true;
  EXPECT_EQ(key_action(held), key_action(press(vk::back)));
}

}  // namespace
}  // namespace kx::test
