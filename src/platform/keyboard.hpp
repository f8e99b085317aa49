#pragma once
// The keyboard: the queue of keystrokes that the host fills, the texts of the
// function keys, and the translation of a keystroke into a key code.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/key_code.hpp"

namespace kx {

class Keyboard {
 public:
  static constexpr int function_keys = 10;
  static constexpr std::size_t function_text_length = 15;

  void push(KeyStroke k) { queue_.push_back(k); }
  bool has_waiting() const { return !queue_.empty() || expansion_pos_ < expansion_.size(); }
  std::size_t waiting() const { return queue_.size(); }
  // Empties the queue, a function-key text being delivered included.
  void flush();

  // n is 1-10; keeps the first 15 characters. An empty text restores the key's own code.
  void assign(int n, std::string_view text);
  const std::string& function_text(int n) const { return texts_[n - 1]; }

  // The next key code, or the empty code when nothing is waiting. Keystrokes that
  // have no code (Ctrl+Break, keys the table does not cover) are dropped.
  KeyCode next();

  // The code a keystroke reads as, or nothing for a dropped one; function-key texts aside.
  static std::optional<KeyCode> translate(KeyStroke k);

 private:
  std::deque<KeyStroke> queue_;
  std::array<std::string, function_keys> texts_{};
  std::string expansion_;  // a function key's text being delivered
  std::size_t expansion_pos_ = 0;
};

// Redirected standard input: every byte is one key code.
class KeyStream {
 public:
  template <typename Bytes>
  void append(const Bytes& bytes) {
    for (auto b : bytes) bytes_.push_back(static_cast<std::uint8_t>(b));
  }
  void end() { ended_ = true; }
  bool ended() const { return ended_; }
  bool has_waiting() const { return !bytes_.empty(); }
  std::size_t waiting() const { return bytes_.size(); }
  std::uint8_t take() {
    std::uint8_t b = bytes_.front();
    bytes_.pop_front();
    return b;
  }

 private:
  std::deque<std::uint8_t> bytes_;
  bool ended_ = false;
};

}  // namespace kx
