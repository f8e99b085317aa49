#pragma once
// edit_page: the cursor in the current field, one key at a time — type,
// delete, move between fields, change the page, leave or save. Returns only
// when the page has changed.

#include "form/form_state.hpp"
#include "platform/machine.hpp"

namespace kx {

void edit_page(Machine& pc, FormState& state);

}  // namespace kx
