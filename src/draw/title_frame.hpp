#pragma once
// draw_title: the fixed frame under every page — "Page" and "of 4" on row 11,
// the credits line and the key help on row 25.

#include "draw/font.hpp"
#include "platform/machine.hpp"

namespace kx {

void draw_title(Machine& pc, const Font& font);

}  // namespace kx
