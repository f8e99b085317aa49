#pragma once
// The characters a terminal shows, and the program's characters as it can show
// them: UTF-8; ASCII alone, where blocks and shades go by how much of the cell
// they fill, box lines as - | and +, and anything else as ?; or code page 437
// itself, as terminals made for bulletin boards expect, where the quadrant
// blocks, which the code page lacks, go as its half blocks and shades.

#include <string>

namespace kx {

enum class TerminalCharset { utf8, ascii, cp437 };

// The ASCII stand-in of a character.
char32_t ascii_for(char32_t c);
// The code page 437 byte that shows a character best ('?' where none does).
unsigned char cp437_for(char32_t c);
// Appends a character in the terminal's character set.
void append_in_charset(std::string& out, char32_t c, TerminalCharset charset);

}  // namespace kx
