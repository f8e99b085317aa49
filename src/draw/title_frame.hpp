#pragma once
// draw_title: the fixed frame under every page — "Page" and "of 4" on row 11,
// the credits line and the key help on row 25.

#include "draw/font.hpp"
#include "platform/machine.hpp"

namespace kx {

// The text rows of the frame: the page's number and title, and the credits and key help.
inline constexpr int title_row = 11, key_help_row = 25;

void draw_title(Machine& pc, const Font& font);

}  // namespace kx
