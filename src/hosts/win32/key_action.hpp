#pragma once
// What the window does with a key message (WM_KEYDOWN, WM_SYSKEYDOWN and their
// key-ups): type a keystroke into the PC's keyboard, leave the key's character
// to WM_CHAR (by translating the message), or one of the window's own keys.
// F10 and every Alt combination come as system keys; all of them are the PC's
// except Alt+F4, which Windows turns into closing the window.

#include <cstdint>
#include <optional>

#include "platform/key_code.hpp"

namespace kx {

struct KeyMessage {
  std::uint16_t code = 0;  // the virtual-key code (wParam)
  bool down = true;        // a key press, not its release
  bool extended = false;   // lParam bit 24
  bool repeat = false;     // lParam bit 30 of a key press: the key was already down
  bool shift = false, ctrl = false, alt = false;  // held at the time of the message
};

struct KeyAction {
  enum class Kind {
    ignore,             // nothing, and no character either
    type,               // `stroke` into the keyboard queue; no character
    leave_to_text,      // translate the message: its character comes as WM_CHAR
    toggle_fullscreen,  // Alt+Enter
    screenshot,         // PrintScreen, on its release
    close_window,       // Alt+F4: Windows' own handling closes the window
  };
  Kind kind = Kind::ignore;
  std::optional<KeyStroke> stroke;
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction key_action(const KeyMessage& message);

}  // namespace kx
