#pragma once
// What the user has typed and where the editing is: lives for the whole run.

#include <array>

#include "draw/page_painter.hpp"
#include "form/field_def.hpp"
#include "form/form_colours.hpp"
#include "form/form_table.hpp"
#include "output/application_file.hpp"

namespace kx {

using Answers = std::array<PageAnswers, page_count>;

// FormTable's slots as the painter takes them.
inline constexpr auto FormSlotViews = [] {
  std::array<std::array<SlotView, slots_per_page>, page_count> pages{};
  for (int p = 0; p < page_count; ++p) {
    for (int f = 0; f < slots_per_page; ++f) {
      const FieldDef& slot = FormTable[p][f];
      pages[p][f] = {slot.label, slot.row, slot.column, answer_column(slot), slot.width};
    }
  }
  return pages;
}();
inline constexpr PageColours form_page_colours{colour::form_text, colour::answer, colour::notice};

struct FormState {
  Answers answers{};      // every run starts with empty answers
  int current_page = 1;   // 1-4
  int current_field = 1;  // 1-9

  const FieldDef& slot() const { return FormTable[current_page - 1][current_field - 1]; }
  std::string& answer() { return answers[current_page - 1][current_field - 1]; }
  PageView page_view() const {
    return {current_page, page_titles[current_page - 1], FormSlotViews[current_page - 1],
            answers[current_page - 1], form_page_colours};
  }
};

// Labels and answers of slots 1-8 of every page, as the application file takes them.
std::array<ApplicationPage, page_count> application_pages(const FormState& state);

}  // namespace kx
