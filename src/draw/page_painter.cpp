/*
 * Paints one form page through draw_text, keeping nothing between calls: first the number and
 * title, then the cleared form area with a notice that stands while the slots are drawn and is
 * blanked at the end.
 */
#include "draw/page_painter.hpp"

#include "draw/text_renderer.hpp"
#include "draw/title_frame.hpp"

namespace kx {

std::string number_text(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n);
}

void paint_page(Machine& pc, const Font& font, const PageView& page) {
  const std::string_view blanks10 = "          ", blanks7 = "       ";
  const PageColours& colour = page.colours;
  draw_text(pc, font, title_row, 6, number_text(page.number), colour.text);
  const int title_length = static_cast<int>(page.title.size());
  // The title is right-aligned to end at column 52, and its ten leading blanks wipe out a longer
  // title from the page before. "BBS Info" has 8 characters, so the blanks start at column 35 and
  // the title at 45.
  draw_text(pc, font, title_row, 43 - title_length, std::string(blanks10) + std::string(page.title),
            colour.text);
  pc.fill_rectangle(0, 92, 319, 190, 0);
  draw_text(pc, font, 24, 46, "Wait...", colour.notice);
  for (std::size_t f = 0; f < page.slots.size(); ++f) {
    const SlotView& slot = page.slots[f];
    const std::string& answer = page.answers[f];
    draw_text(pc, font, slot.row, slot.column, slot.label, colour.text);
    if (!slot.label.empty()) {
      const std::size_t n = answer.size();
      std::string box = "[";
      box.append(n, ' ');
      // The answer may not be longer than the width, or this unsigned difference wraps round.
      // Width 14 with a 5-character answer gives five blanks and nine dots.
      box.append(static_cast<std::size_t>(slot.width) - n, '.');
      box.push_back(']');
      draw_text(pc, font, slot.row, slot.answer_column - 1, box, colour.text);
    }
    if (!answer.empty()) draw_text(pc, font, slot.row, slot.answer_column, answer, colour.answer);
  }
  draw_text(pc, font, 24, 46, blanks7, 15);
}

}  // namespace kx
