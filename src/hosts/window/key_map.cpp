/*
 * Translates one SDL key press into a KeyPress in two steps. pc_key first finds which PC key the
 * key code stands for, then press_key decides what that key gives under the held modifiers.
 * Nothing is kept between calls, so a press depends only on its two arguments.
 */
#include "hosts/window/key_map.hpp"

#include <optional>
#include <utility>

namespace kx {

namespace {

constexpr std::pair<SDL_Keycode, PcKey> sdl_keys[] = {
    {SDLK_HOME, PcKey::home},
    {SDLK_UP, PcKey::up},
    {SDLK_PAGEUP, PcKey::page_up},
    {SDLK_LEFT, PcKey::left},
    {SDLK_RIGHT, PcKey::right},
    {SDLK_END, PcKey::end},
    {SDLK_DOWN, PcKey::down},
    {SDLK_PAGEDOWN, PcKey::page_down},
    {SDLK_INSERT, PcKey::insert},
    {SDLK_DELETE, PcKey::del},
    {SDLK_KP_7, PcKey::keypad_7},
    {SDLK_KP_8, PcKey::keypad_8},
    {SDLK_KP_9, PcKey::keypad_9},
    {SDLK_KP_4, PcKey::keypad_4},
    {SDLK_KP_6, PcKey::keypad_6},
    {SDLK_KP_1, PcKey::keypad_1},
    {SDLK_KP_2, PcKey::keypad_2},
    {SDLK_KP_3, PcKey::keypad_3},
    {SDLK_KP_0, PcKey::keypad_0},
    {SDLK_KP_PERIOD, PcKey::keypad_point},
    {SDLK_KP_5, PcKey::keypad_5},
    {SDLK_F1, PcKey::f1},
    {SDLK_F2, PcKey::f2},
    {SDLK_F3, PcKey::f3},
    {SDLK_F4, PcKey::f4},
    {SDLK_F5, PcKey::f5},
    {SDLK_F6, PcKey::f6},
    {SDLK_F7, PcKey::f7},
    {SDLK_F8, PcKey::f8},
    {SDLK_F9, PcKey::f9},
    {SDLK_F10, PcKey::f10},
    {SDLK_F11, PcKey::f11},
    {SDLK_F12, PcKey::f12},
    {SDLK_RETURN, PcKey::enter},
    {SDLK_KP_ENTER, PcKey::keypad_enter},
    {SDLK_BACKSPACE, PcKey::backspace},
    {SDLK_TAB, PcKey::tab},
    {SDLK_ESCAPE, PcKey::escape},
    {SDLK_PAUSE, PcKey::pause},
};

// The table goes first because Delete, Enter, Tab and the like have codes of their own there. The
// cast for letters needs PcKey to begin with a to z in order: SDLK_c minus SDLK_a is 2, the third
// value. Other printable codes, such as digits, share other_character.
std::optional<PcKey> pc_key(SDL_Keycode key) {
  for (const auto& [sdl, pc] : sdl_keys) {
    if (sdl == key) return pc;
  }
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<PcKey>(key - SDLK_a);
  if (key >= SDLK_SPACE && key < SDLK_DELETE) return PcKey::other_character;
  return std::nullopt;
}

}  // namespace

// SDL reports the unshifted key code, so Shift with A arrives as SDLK_a and the shift state comes
// only from the modifiers.
KeyPress key_press(SDL_Keycode key, Uint16 modifiers) {
  const auto pc = pc_key(key);
  if (!pc) return {};  // Shift alone and the like: nothing, and no text of its own
  return press_key(*pc, {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0,
                         (modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0});
}

}  // namespace kx
