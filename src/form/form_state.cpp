#include "form/form_state.hpp"

namespace kx {

ApplicationPages application_pages(const FormState& state) {
  ApplicationPages pages{};
  for (int p = 0; p < application_page_count; ++p) {
    for (int f = 0; f < application_slots; ++f) {
      pages[p][f] = FieldEntry{FormTable[p][f].label, state.answers[p][f]};
    }
  }
  return pages;
}

}  // namespace kx
