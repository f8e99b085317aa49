#pragma once
// Windows' virtual-key codes as the PC keyboard's keys. The codes are written
// out here rather than taken from <windows.h>, so that the table builds and is
// tested on every system; the Windows build checks them against the header.

#include <cstdint>
#include <optional>

#include "platform/pc_key.hpp"

namespace kx {

// The virtual-key codes that the window treats apart, by the header's names.
namespace vk {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl+Pause: Break
inline constexpr std::uint16_t back = 0x08, tab = 0x09, clear = 0x0C, enter = 0x0D;
inline constexpr std::uint16_t shift = 0x10, control = 0x11, menu = 0x12, pause = 0x13;
inline constexpr std::uint16_t escape = 0x1B, space = 0x20;
inline constexpr std::uint16_t prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
inline constexpr std::uint16_t left = 0x25, up = 0x26, right = 0x27, down = 0x28;
inline constexpr std::uint16_t snapshot = 0x2C, insert = 0x2D, del = 0x2E;
inline constexpr std::uint16_t digit_0 = 0x30, digit_9 = 0x39, letter_a = 0x41, letter_z = 0x5A;
inline constexpr std::uint16_t numpad_0 = 0x60, numpad_9 = 0x69;
inline constexpr std::uint16_t multiply = 0x6A, add = 0x6B, subtract = 0x6D, decimal = 0x6E,
                               divide = 0x6F;
inline constexpr std::uint16_t f1 = 0x70, f4 = 0x73, f10 = 0x79, f12 = 0x7B;
// The keys whose character depends on the layout (punctuation and the like).
inline constexpr std::uint16_t oem_1 = 0xBA, oem_3 = 0xC0, oem_4 = 0xDB, oem_8 = 0xDF,
                               oem_102 = 0xE2;
}  // namespace vk

// The PC key of a key message's virtual-key code. `extended` is the message's
// extended-key flag: it tells the grey cursor block and Enter from the keypad's.
// The keypad's digit keys (Num Lock on) give the keypad key; which of its two
// faces the key shows is `keypad_digit`.
struct VirtualKey {
  PcKey key;
  bool keypad_digit = false;  // a keypad key in its digit face: text input types it
};
std::optional<VirtualKey> virtual_key(std::uint16_t code, bool extended);

}  // namespace kx
