#pragma once
// A plain model of the form, written from the editor's rules rather than from
// its code: what each key code does to the answers, the page and the field,
// and the file that a save writes. Runs are compared against it.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "form/form_table.hpp"
#include "platform/key_code.hpp"

namespace kx::reliability {

enum class Outcome { editing, escaped, saved };

class FormModel {
 public:
  // One key code as the editor takes it.
  void press(const KeyCode& k);
  // Keys queued at once: after a page change the fade takes the next one.
  void take_queued(std::span<const KeyCode> codes);
  // One byte of redirected input: every page shown takes the next byte in its fade.
  void take_byte(std::uint8_t b);
  // Redirected input only: whether the fade, not the editor, waits for the next byte.
  bool fade_waiting() const { return fade_waiting_; }

  Outcome outcome() const { return outcome_; }
  // Whether the last key changed the page (the new page is then painted and faded in).
  bool page_changed() const { return page_changed_; }
  int page() const { return page_; }
  int field() const { return field_; }
  const std::string& answer(int page, int field) const { return answers_[page - 1][field - 1]; }
  // Row and column of the cell right behind the current answer.
  std::pair<int, int> cursor_cell() const;

  // The 64 lines of the application file, CR LF after each.
  std::string file() const;

 private:
  const FieldDef& slot(int page, int field) const { return FormTable[page - 1][field - 1]; }
  void change_page(int page);

  std::array<std::array<std::string, 9>, page_count> answers_{};
  int page_ = 1, field_ = 1;
  bool page_changed_ = false;
  bool fade_waiting_ = true;  // page 1's fade comes first
  Outcome outcome_ = Outcome::editing;
};

// The code a keystroke reads as once F10 gives 127; nothing for a dropped one.
std::optional<KeyCode> code_of(KeyStroke k);

}  // namespace kx::reliability
