/*
 * Checks a waiting program's form state and screen against the model and against a fresh painting.
 * check_at_wait runs the checks in turn and stops at the first fault. FreshPaint keeps a second
 * machine with the last page it painted, and leaves the cursor cell to check_cursor. Pages and
 * slots count from 1 here, while the arrays behind them count from 0.
 */
#include "reliability/harness/form_checks.hpp"

#include <cstring>

#include "draw/page_painter.hpp"
#include "draw/text_renderer.hpp"
#include "form/glyph_table.hpp"

namespace kx::reliability {

namespace {

// Both rows belong to the area.
constexpr int form_top = 92, form_bottom = 190;

std::string where(int page, int field) {
  return "page " + std::to_string(page) + " slot " + std::to_string(field);
}

// Top-left pixel of the cursor's cell.
std::pair<int, int> cursor_origin(const FormState& s) {
  // The cursor stands behind the last character: with answers starting in column 10, three
  // characters put it in column 13, whose left edge is cell_width * 12.
  const int column = answer_column(s.slot()) +
                     static_cast<int>(s.answers[s.current_page - 1][s.current_field - 1].size());
  return {cell_width * (column - 1), cell_height * (s.slot().row - 1)};
}

bool in_glyph_box(int x, int y, std::pair<int, int> origin) {
  return x >= origin.first && x < origin.first + 5 && y >= origin.second &&
         y < origin.second + glyph_rows;
}

}  // namespace

std::string check_answers(const FormState& s) {
  for (int p = 1; p <= page_count; ++p) {
    for (int f = 1; f <= slots_per_page; ++f) {
      const FieldDef& slot = FormTable[p - 1][f - 1];
      const std::string& a = s.answers[p - 1][f - 1];
      if (slot.label.empty() && !a.empty()) return "an answer in the empty " + where(p, f);
      // The limit is width - 1. Without the test for an empty answer, a slot of width 0 would have
      // the limit -1 and fail even when empty.
      if (!a.empty() && static_cast<int>(a.size()) > slot.width - 1) {
        return "answer too long at " + where(p, f);
      }
      for (char c : a) {
        // The double quote is refused by itself, whether or not font_chars contains it.
        if (font_chars.find(c) == std::string_view::npos || c == '"') {
          return "a character outside font_chars at " + where(p, f);
        }
      }
    }
  }
  return {};
}

std::string compare_with_model(const FormState& s, const FormModel& m) {
  if (s.current_page != m.page() || s.current_field != m.field()) {
    return "at " + where(s.current_page, s.current_field) + ", the model at " +
           where(m.page(), m.field());
  }
  for (int p = 1; p <= page_count; ++p) {
    for (int f = 1; f <= slots_per_page; ++f) {
      if (s.answers[p - 1][f - 1] != m.answer(p, f)) {
        return "answer \"" + s.answers[p - 1][f - 1] + "\" at " + where(p, f) + ", the model \"" +
               m.answer(p, f) + "\"";
      }
    }
  }
  return {};
}

std::string check_cursor(const Machine& shown, const FormState& s) {
  const auto [x0, y0] = cursor_origin(s);
  for (int y = y0; y < y0 + glyph_rows; ++y) {
    for (int x = x0; x < x0 + 5; ++x) {
      // A single pixel of another colour in the box is enough to fail.
      if (shown.frame_buffer()[y * Machine::screen_width + x] != colour::notice) {
        return "no cursor block at " + where(s.current_page, s.current_field);
      }
    }
  }
  return {};
}

FreshPaint::FreshPaint() : pc_(host_) {}

std::string FreshPaint::compare_form_area(const Machine& shown, const FormState& s) {
  // The same page and answers paint the same; painting is most of what the checks cost.
  if (s.current_page != painted_page_ || s.answers[s.current_page - 1] != painted_answers_) {
    // painted_page_ starts at 0, which is no page number, so the first call gets here. Later calls
    // do so only after a change of page or of this page's answers; edits elsewhere do not matter.
    pc_.set_graphics_mode();
    paint_page(pc_, form_font, s.page_view());
    painted_page_ = s.current_page;
    painted_answers_ = s.answers[s.current_page - 1];
  }
  const auto cursor = cursor_origin(s);
  const auto& want = pc_.frame_buffer();
  const auto& got = shown.frame_buffer();
  for (int y = form_top; y <= form_bottom; ++y) {
    const auto row = static_cast<std::size_t>(y * Machine::screen_width);
    // Equal rows are passed over in one comparison, which counts on one byte per pixel; only
    // differing rows, such as those crossing the cursor, are walked pixel by pixel.
    if (std::memcmp(got.data() + row, want.data() + row, Machine::screen_width) == 0) continue;
    for (int x = 0; x < Machine::screen_width; ++x) {
      const int i = y * Machine::screen_width + x;
      if (got[i] != want[i] && !in_glyph_box(x, y, cursor)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(got[i]) + ", a fresh paint gives " + std::to_string(want[i]);
      }
    }
  }
  return {};
}

std::string check_at_wait(const Machine& shown, const FormState& s, const FormModel& m,
                          FreshPaint& paint, bool in_editor) {
  // The model comes first because the later steps use current_page and current_field as indexes,
  // and by then both are known to agree with the model's.
  std::string fault = compare_with_model(s, m);
  if (fault.empty()) fault = check_answers(s);
  if (fault.empty()) fault = paint.compare_form_area(shown, s);
  if (fault.empty() && in_editor) fault = check_cursor(shown, s);
  return fault;
}

}  // namespace kx::reliability
