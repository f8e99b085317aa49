#pragma once
// What the user has typed and where the editing is: lives for the whole run.

#include <array>

#include "draw/page_painter.hpp"
#include "form/form_table.hpp"
#include "output/application_file.hpp"

namespace kx {

using Answers = std::array<PageAnswers, page_count>;

struct FormState {
  Answers answers{};      // every run starts with empty answers
  int current_page = 1;   // 1-4
  int current_field = 1;  // 1-9

  const FieldDef& slot() const { return FormTable[current_page - 1][current_field - 1]; }
  std::string& answer() { return answers[current_page - 1][current_field - 1]; }
  PageView page_view() const {
    return {current_page, page_titles[current_page - 1], FormTable[current_page - 1],
            answers[current_page - 1]};
  }
};

// Labels and answers of slots 1-8 of every page, as the application file takes them.
ApplicationPages application_pages(const FormState& state);

}  // namespace kx
