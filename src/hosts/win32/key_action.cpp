#include "hosts/win32/key_action.hpp"

#include "hosts/win32/virtual_keys.hpp"
#include "platform/pc_key.hpp"

namespace kx {

KeyAction key_action(const KeyMessage& m) {
  using Kind = KeyAction::Kind;
  // Windows often sends PrintScreen's release alone, without its press.
  if (m.code == vk::snapshot) return {m.down ? Kind::ignore : Kind::screenshot, {}};
  if (!m.down) return {};
  if (m.alt && m.code == vk::enter) return {m.repeat ? Kind::ignore : Kind::toggle_fullscreen, {}};
  if (m.alt && m.code == vk::f4) return {Kind::close_window, {}};
  const auto key = virtual_key(m.code, m.extended);
  // A key of no PC key (a modifier alone, a dead key, a layout's own key): whatever
  // character it makes, if any, comes as WM_CHAR.
  if (!key) return {Kind::leave_to_text, {}};
  // The virtual-key code tells the keypad's face; Num Lock is the one that gives it.
  const bool num_lock = key->keypad_digit != m.shift;
  const KeyPress press = press_key(key->key, {m.shift, m.ctrl, m.alt, num_lock});
  if (press.stroke) return {Kind::type, press.stroke};
  return {press.consumes_text ? Kind::ignore : Kind::leave_to_text, {}};
}

}  // namespace kx
