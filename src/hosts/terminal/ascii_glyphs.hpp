#pragma once
// The characters the program draws, as a terminal that shows ASCII alone can
// show them: blocks and shades by how much of the cell they fill, lines of
// boxes as - | and +, anything else as ?.

namespace kx {

char32_t ascii_for(char32_t c);

}  // namespace kx
