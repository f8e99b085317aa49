/*
 * Turns queued keystrokes into the key codes the program reads. next() takes a keystroke from the
 * queue and has translate() name its code; a function key with an assigned text starts an
 * expansion instead. That text is then delivered one character per call, ahead of anything still
 * queued.
 */
#include "platform/keyboard.hpp"

namespace kx {

namespace {

// Scan codes that read as NUL followed by the scan code.
constexpr bool covered_scan(std::uint8_t sc) {
  switch (sc) {
    case scan::up:
    case scan::down:
    case scan::left:
    case scan::right:
    case scan::page_up:
    case scan::page_down:
    case scan::home:
    case scan::end:
    case scan::insert:
    case scan::del:
    case scan::f11:
    case scan::f12:
      return true;
    default:
      break;
  }
  if (sc >= scan::f1 && sc <= scan::f10) return true;
  // Alt with a letter: the letter keys' rows of the keyboard.
  return (sc >= 16 && sc <= 25) || (sc >= 30 && sc <= 38) || (sc >= 44 && sc <= 50);
}

}  // namespace

void Keyboard::flush() {
  queue_.clear();
  expansion_.clear();
  expansion_pos_ = 0;
}

// Indexes without a check, so n must already be 1 to 10; Machine::assign_function_key refuses
// other values.
void Keyboard::assign(int n, std::string_view text) {
  texts_[n - 1] = std::string(text.substr(0, function_text_length));
}

std::optional<KeyCode> Keyboard::translate(KeyStroke k) {
  // E0h or F0h counts as a prefix only with a scan code; with scan 0 it is an ordinary character.
  const bool prefix = (k.character == 0xE0 || k.character == 0xF0) && k.scan != 0;
  if (k.character != 0 && !prefix) return KeyCode::character(k.character);
  if (covered_scan(k.scan)) return KeyCode::extended(k.scan);
  return std::nullopt;
}

KeyCode Keyboard::next() {
  if (expansion_pos_ < expansion_.size()) {
    auto c = static_cast<std::uint8_t>(expansion_[expansion_pos_++]);
    return KeyCode::character(c);
  }
  while (!queue_.empty()) {
    KeyStroke k = queue_.front();
    queue_.pop_front();
    auto code = translate(k);
    if (!code) continue;
    if (code->size() == 2 && (*code)[1] >= scan::f1 && (*code)[1] <= scan::f10) {
      // F1 (59) maps to index 0 and F10 (68) to 9; F11 and F12 have no texts.
      const std::string& text = texts_[(*code)[1] - scan::f1];
      if (!text.empty()) {
        expansion_ = text;
        // Character 0 is returned right here, so the next call resumes at 1.
        expansion_pos_ = 1;
        return KeyCode::character(static_cast<std::uint8_t>(text[0]));
      }
    }
    return *code;
  }
  return {};
}

}  // namespace kx
