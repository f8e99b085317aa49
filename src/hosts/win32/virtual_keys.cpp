#include "hosts/win32/virtual_keys.hpp"

#include <utility>

namespace kx {

namespace {

// The keys that are the same whatever the extended flag says.
constexpr std::pair<std::uint16_t, PcKey> plain_keys[] = {
    {vk::back, PcKey::backspace},
    {vk::tab, PcKey::tab},
    {vk::escape, PcKey::escape},
    {vk::pause, PcKey::pause},
    {vk::cancel, PcKey::pause},  // what Pause gives while Ctrl is down
    {vk::clear, PcKey::keypad_5},
    {vk::space, PcKey::other_character},
    {vk::multiply, PcKey::other_character},
    {vk::add, PcKey::other_character},
    {vk::subtract, PcKey::other_character},
    {vk::divide, PcKey::other_character},
};

// The grey block's keys (extended), and the keypad keys that give the same code
// with Num Lock off; only the extended flag tells them apart. Of the two Enter
// keys, the keypad's is the extended one.
struct TwoFaced {
  std::uint16_t code;
  PcKey extended, plain;
};
constexpr TwoFaced two_faced_keys[] = {
    {vk::home, PcKey::home, PcKey::keypad_7},       {vk::up, PcKey::up, PcKey::keypad_8},
    {vk::prior, PcKey::page_up, PcKey::keypad_9},   {vk::left, PcKey::left, PcKey::keypad_4},
    {vk::right, PcKey::right, PcKey::keypad_6},     {vk::end, PcKey::end, PcKey::keypad_1},
    {vk::down, PcKey::down, PcKey::keypad_2},       {vk::next, PcKey::page_down, PcKey::keypad_3},
    {vk::insert, PcKey::insert, PcKey::keypad_0},   {vk::del, PcKey::del, PcKey::keypad_point},
    {vk::enter, PcKey::keypad_enter, PcKey::enter},
};

// The keypad's digit face, numpad_0 to numpad_9 in order.
constexpr PcKey keypad_digits[] = {
    PcKey::keypad_0, PcKey::keypad_1, PcKey::keypad_2, PcKey::keypad_3, PcKey::keypad_4,
    PcKey::keypad_5, PcKey::keypad_6, PcKey::keypad_7, PcKey::keypad_8, PcKey::keypad_9};

constexpr bool in(std::uint16_t code, std::uint16_t first, std::uint16_t last) {
  return code >= first && code <= last;
}

}  // namespace

std::optional<VirtualKey> virtual_key(std::uint16_t code, bool extended) {
  for (const auto& [vk_code, key] : plain_keys) {
    if (vk_code == code) return VirtualKey{key};
  }
  for (const TwoFaced& k : two_faced_keys) {
    if (k.code == code) return VirtualKey{extended ? k.extended : k.plain};
  }
  if (in(code, vk::letter_a, vk::letter_z)) {
    return VirtualKey{static_cast<PcKey>(code - vk::letter_a)};
  }
  if (in(code, vk::numpad_0, vk::numpad_9))
    return VirtualKey{keypad_digits[code - vk::numpad_0], true};
  if (code == vk::decimal) return VirtualKey{PcKey::keypad_point, true};
  if (in(code, vk::f1, vk::f12)) {
    return VirtualKey{static_cast<PcKey>(static_cast<int>(PcKey::f1) + (code - vk::f1))};
  }
  if (in(code, vk::digit_0, vk::digit_9) || in(code, vk::oem_1, vk::oem_3) ||
      in(code, vk::oem_4, vk::oem_8) || code == vk::oem_102) {
    return VirtualKey{PcKey::other_character};
  }
  return std::nullopt;
}

}  // namespace kx
