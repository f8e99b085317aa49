#pragma once
// SDL's key presses as the PC keyboard's BIOS would queue them. Characters come
// from SDL's text input (the user's layout); a key press gives a keystroke only
// for the keys that have no character of their own, or have one that Ctrl or
// Alt changes.

#include <SDL_keycode.h>

#include "platform/pc_key.hpp"

namespace kx {

KeyPress key_press(SDL_Keycode key, Uint16 modifiers);

}  // namespace kx
