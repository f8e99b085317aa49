#include "hosts/window/key_map.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.hpp"

namespace kx::test {
namespace {

using namespace std::string_literals;

struct PressCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  bool gives_stroke;
  std::string code;  // what read_key then gives; empty: the model drops the stroke
};

// Every key of the key-code table, pressed in the window, read back through the PC's keyboard.
TEST(WindowKeys, EachKeyReadsAsTheKeyTableSays) {
  const PressCase cases[] = {
      {"Enter", SDLK_RETURN, 0, true, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, 0, true, "\r"},
      {"Backspace", SDLK_BACKSPACE, 0, true, "\b"},
      {"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_LCTRL, true, "\x7f"},
      {"Tab", SDLK_TAB, 0, true, "\t"},
      {"Escape", SDLK_ESCAPE, 0, true, "\x1b"},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, true, "\x01"},
      {"Ctrl+C", SDLK_c, KMOD_RCTRL, true, "\x03"},
      {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, true, "\x1a"},
      {"Up", SDLK_UP, 0, true, "\0H"s},
      {"Down", SDLK_DOWN, 0, true, "\0P"s},
      {"Left", SDLK_LEFT, 0, true, "\0K"s},
      {"Right", SDLK_RIGHT, KMOD_LSHIFT, true, "\0M"s},
      {"Page Up", SDLK_PAGEUP, 0, true, "\0I"s},
      {"Page Down", SDLK_PAGEDOWN, 0, true, "\0Q"s},
      {"Home", SDLK_HOME, 0, true, "\0G"s},
      {"End", SDLK_END, 0, true, "\0O"s},
      {"Insert", SDLK_INSERT, 0, true, "\0R"s},
      {"Delete", SDLK_DELETE, 0, true, "\0S"s},
      {"keypad 8, Num Lock off", SDLK_KP_8, 0, true, "\0H"s},
      {"keypad 3, Num Lock off", SDLK_KP_3, 0, true, "\0Q"s},
      {"keypad 0, Num Lock off", SDLK_KP_0, 0, true, "\0R"s},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, 0, true, "\0S"s},
      {"Shift+keypad 2, Num Lock on", SDLK_KP_2, KMOD_NUM | KMOD_LSHIFT, true, "\0P"s},
      {"F1", SDLK_F1, 0, true, "\0;"s},
      {"F10", SDLK_F10, 0, true, "\0D"s},
      {"F11", SDLK_F11, 0, true, "\0\x85"s},
      {"F12", SDLK_F12, 0, true, "\0\x86"s},
      {"Alt+A", SDLK_a, KMOD_LALT, true, "\0\x1e"s},
      {"Alt+Q", SDLK_q, KMOD_LALT, true, "\0\x10"s},
      {"Alt+M", SDLK_m, KMOD_RALT, true, "\0\x32"s},
      {"Ctrl+Pause (Break)", SDLK_PAUSE, KMOD_LCTRL, true, ""},
      {"Ctrl+grey Left", SDLK_LEFT, KMOD_LCTRL, true, ""},
      {"Alt+grey Up", SDLK_UP, KMOD_LALT, true, ""},
      {"Shift+F10", SDLK_F10, KMOD_LSHIFT, true, ""},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, true, ""},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyPress press = key_press(c.key, c.modifiers);
    ASSERT_EQ(press.stroke.has_value(), c.gives_stroke);
    EXPECT_TRUE(press.consumes_text);
    const auto code = Keyboard::translate(*press.stroke);
    EXPECT_EQ(code ? std::string(code->bytes()) : "", c.code);
  }
}

TEST(WindowKeys, CtrlPauseIsBreak) {
  EXPECT_EQ(key_press(SDLK_PAUSE, KMOD_LCTRL).stroke, KeyStroke::ctrl_break());
}

// Characters are typed by text input, in the user's layout; the key press itself gives
// nothing, and the text it brings must not be dropped.
TEST(WindowKeys, CharacterKeysLeaveTheirTextToTextInput) {
  const struct {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
  } cases[] = {
      {"a", SDLK_a, 0},
      {"Shift+a", SDLK_a, KMOD_LSHIFT},
      {"space", SDLK_SPACE, 0},
      {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM},
      {"Shift+keypad 8, Num Lock off", SDLK_KP_8, KMOD_LSHIFT},
      {"AltGr as Ctrl+Alt", SDLK_q, KMOD_LCTRL | KMOD_RALT},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyPress press = key_press(c.key, c.modifiers);
    EXPECT_FALSE(press.stroke.has_value());
    EXPECT_FALSE(press.consumes_text);
  }
}

// Alt or Ctrl with a character key that has no code: nothing, and its text is not typed either.
TEST(WindowKeys, AltWithADigitGivesNothingAtAll) {
  const KeyPress press = key_press(SDLK_1, KMOD_LALT);
  EXPECT_FALSE(press.stroke.has_value());
  EXPECT_TRUE(press.consumes_text);
}

}  // namespace
}  // namespace kx::test
