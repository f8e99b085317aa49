/*
 * Pairs each label with its answer, page by page, for the first application_slots slots, as saving
 * needs them.
 */
#include "form/form_state.hpp"

namespace kx {

std::array<ApplicationPage, page_count> application_pages(const FormState& state) {
  std::array<ApplicationPage, page_count> pages{};
  for (int p = 0; p < page_count; ++p) {
    for (int f = 0; f < application_slots; ++f) {
      pages[p][f] = FieldEntry{FormTable[p][f].label, state.answers[p][f]};
    }
  }
  return pages;
}

}  // namespace kx
