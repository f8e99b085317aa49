/*
 * Replays key codes against plain strings, one per field of each page, to predict what the program
 * should hold and save. Both input routes, take_queued and take_byte, end in press and then read
 * page_changed_ to decide whether the following key is lost. Once the outcome is no longer
 * editing, the answers, page and field stay frozen.
 */
#include "reliability/harness/form_model.hpp"

#include "platform/keyboard.hpp"

namespace kx::reliability {

namespace {
constexpr std::uint8_t enter = 13, backspace = 8, escape = 27, save = 127, double_quote = '"';
}

void FormModel::change_page(int page) {
  page_ = page;
  field_ = 1;
  page_changed_ = true;
}

void FormModel::press(const KeyCode& k) {
  // Cleared before the outcome is tested, so a key after the end can't repeat an old page change.
  page_changed_ = false;
  if (outcome_ != Outcome::editing) return;
  std::string& a = answers_[page_ - 1][field_ - 1];
  if (k.is_extended(scan::up)) {
    if (field_ > 1) {
      --field_;
    } else if (page_ > 1) {
      change_page(page_ - 1);
    }
  } else if (k.is_extended(scan::down) || k.is_character(enter)) {
    // An empty label marks the end of a page's fields. From field 8 this looks at index 8, the
    // ninth entry.
    if (!slot(page_, field_ + 1).label.empty()) {
      ++field_;
    } else if (page_ < page_count) {
      change_page(page_ + 1);
    } else {
      field_ = 1;
    }
  } else if (k.size() == 1 && k[0] >= ' ' && k[0] <= '~') {
    // With a width of 10 an answer takes nine characters, and further ones are dropped.
    const auto room = static_cast<std::size_t>(slot(page_, field_).width - 1);
    if (k[0] != double_quote && a.size() < room) a.push_back(static_cast<char>(k[0]));
  } else if (k.is_character(backspace)) {
    if (!a.empty()) a.pop_back();
  } else if (k.is_character(escape)) {
    outcome_ = Outcome::escaped;
  } else if (k.is_character(save)) {
    outcome_ = Outcome::saved;
  } else if (k.is_extended(scan::page_up)) {
    if (page_ > 1) change_page(page_ - 1);
  } else if (k.is_extended(scan::page_down)) {
    if (page_ < page_count) change_page(page_ + 1);
  }
}

void FormModel::take_queued(std::span<const KeyCode> codes) {
  for (std::size_t i = 0; i < codes.size() && outcome_ == Outcome::editing; ++i) {
    press(codes[i]);
    // For page_down, 'a', 'b' the 'a' is skipped and 'b' is typed on the new page.
    if (page_changed_) ++i;  // a key already queued stops the fade and is gone
  }
}

void FormModel::take_byte(std::uint8_t b) {
  if (fade_waiting_) {
    fade_waiting_ = false;
    return;
  }
  press(KeyCode::character(b));
  fade_waiting_ = page_changed_;
}

std::pair<int, int> FormModel::cursor_cell() const {
  const FieldDef& s = slot(page_, field_);
  return {s.row, s.column + static_cast<int>(s.label.size() + answer(page_, field_).size()) + 3};
}

std::string FormModel::file() const {
  std::string out;
  for (int p = 1; p <= page_count; ++p) {
    // Unused slots are written too, so the number of lines doesn't depend on the answers.
    for (int f = 1; f <= 8; ++f) {
      out.append(slot(p, f).label).append("\r\n");
      out.append(answer(p, f)).append("\r\n");
    }
  }
  return out;
}

std::optional<KeyCode> code_of(KeyStroke k) {
  auto code = Keyboard::translate(k);
  if (code && code->is_extended(scan::f10)) return KeyCode::character(save);
  return code;
}

}  // namespace kx::reliability
