/*
 * Edits the fields of one page: each turn draws the cursor block, waits for a key and applies it
 * to the shared FormState. The cursor's cell is worked out from the current field and its answer,
 * so it has to be erased before the field or page changes. edit_page returns after a page change
 * so that the caller can paint the new page.
 */
#include "form/field_editor.hpp"

#include "draw/text_renderer.hpp"
#include "form/form_colours.hpp"
#include "form/glyph_table.hpp"

namespace kx {

namespace {

constexpr char solid_block = '\xDB';
// Program::start_up puts character 127 on F10. printable stops at 126, so the save key never ends
// up in an answer.
constexpr std::uint8_t enter = 13, backspace = 8, escape = 27, save_key = 127;

int cursor_column(const FormState& s) {
  return answer_column(s.slot()) +
         static_cast<int>(s.answers[s.current_page - 1][s.current_field - 1].size());
}

void draw_cursor(Machine& pc, const FormState& s) {
  draw_text(pc, form_font, s.slot().row, cursor_column(s), std::string_view(&solid_block, 1),
            colour::notice);
}

// Puts the box dot back where the cursor was.
void erase_cursor(Machine& pc, const FormState& s) {
  draw_text(pc, form_font, s.slot().row, cursor_column(s), ".", colour::form_text);
}

bool printable(const KeyCode& k) {
  return k.size() == 1 && k[0] >= 32 && k[0] <= 126;
}

}  // namespace

void edit_page(Machine& pc, FormState& s) {
  for (;;) {
    draw_cursor(pc, s);
    const KeyCode k = pc.wait_key();
    if (k.is_extended(scan::up)) {
      erase_cursor(pc, s);
      // Going up from field 1 opens the page before at its first field; on page 1 the cursor stays
      // where it is.
      if (--s.current_field == 0) {
        s.current_field = 1;
        if (s.current_page > 1) {
          --s.current_page;
          return;
        }
      }
    } else if (k.is_extended(scan::down) || k.is_character(enter)) {
      erase_cursor(pc, s);
      ++s.current_field;
      // Used slots come first and slot 9 is empty, so a step down meets an empty label before the
      // index can leave the table. On the last page the cursor goes back to field 1.
      if (s.slot().label.empty()) {
        s.current_field = 1;
        if (s.current_page < page_count) {
          ++s.current_page;
          return;
        }
      }
    } else if (printable(k)) {
      std::string& a = s.answer();
      // The last cell of the box is kept for the cursor: width 3 takes two characters. A character
      // that the font lacks is refused, as draw_text would paint nothing for it.
      if (static_cast<int>(a.size()) < s.slot().width - 1 && form_font.covers(k[0])) {
        a.push_back(static_cast<char>(k[0]));
        draw_text(pc, form_font, s.slot().row,
                  answer_column(s.slot()) + static_cast<int>(a.size()) - 1, k.bytes(),
                  colour::answer);
      }
    } else if (k.is_character(backspace)) {
      std::string& a = s.answer();
      if (!a.empty()) {
        a.pop_back();
        // Two dots, one over the deleted character and one over the cursor block that stood after
        // it.
        draw_text(pc, form_font, s.slot().row, answer_column(s.slot()) + static_cast<int>(a.size()),
                  "..", colour::form_text);
      }
    } else if (k.is_character(escape)) {
      pc.set_text_mode();
      pc.end_program();
    } else if (k.is_character(save_key)) {
      save_application(pc, application_pages(s));
    } else if (k.is_extended(scan::page_up)) {
      if (s.current_page > 1) {
        erase_cursor(pc, s);
        --s.current_page;
        s.current_field = 1;
        return;
      }
    } else if (k.is_extended(scan::page_down)) {
      if (s.current_page < page_count) {
        erase_cursor(pc, s);
        ++s.current_page;
        s.current_field = 1;
        return;
      }
    }
  }
}

}  // namespace kx
