#pragma once
// What the keyboard delivers: keystrokes as the BIOS queues them, and the key
// codes (zero, one or two bytes) that read_key hands to the program.

#include <cstdint>
#include <string_view>

namespace kx {

// Keyboard scan codes that the key-code table names.
namespace scan {
inline constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79,
                              down = 80, page_down = 81, insert = 82, del = 83;
inline constexpr std::uint8_t f1 = 59, f10 = 68, f11 = 133, f12 = 134;
inline constexpr std::uint8_t backspace = 14, tab = 15, enter = 28, escape = 1;
}  // namespace scan

// One entry of the keyboard queue, as the BIOS stores it: a character code and
// a scan code. Character 0 (or the grey-key prefix E0h/F0h) means "no character
// code"; {0, 0} is what Ctrl+Break leaves.
struct KeyStroke {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;

  static constexpr KeyStroke of_char(std::uint8_t c, std::uint8_t sc = 0) { return {c, sc}; }
  static constexpr KeyStroke extended(std::uint8_t sc) { return {0, sc}; }
  static constexpr KeyStroke grey(std::uint8_t sc) { return {0xE0, sc}; }
  static constexpr KeyStroke ctrl_break() { return {0, 0}; }
  friend constexpr bool operator==(KeyStroke, KeyStroke) = default;
};

// A key code: the empty string, one character, or NUL followed by a scan code.
class KeyCode {
 public:
  constexpr KeyCode() = default;
  static constexpr KeyCode character(std::uint8_t c) { return KeyCode(1, c, 0); }
  static constexpr KeyCode extended(std::uint8_t sc) { return KeyCode(2, 0, sc); }

  constexpr bool empty() const { return size_ == 0; }
  constexpr std::size_t size() const { return size_; }
  constexpr std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  constexpr bool is_character(std::uint8_t c) const { return size_ == 1 && bytes_[0] == c; }
  constexpr bool is_extended(std::uint8_t sc) const { return size_ == 2 && bytes_[1] == sc; }
  // The code's bytes as a string, as the program compares and appends them.
  std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_), size_}; }
  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;

 private:
  constexpr KeyCode(std::uint8_t n, std::uint8_t a, std::uint8_t b) : size_(n), bytes_{a, b} {}
  std::uint8_t size_ = 0;
  std::uint8_t bytes_[2] = {0, 0};
};

}  // namespace kx
