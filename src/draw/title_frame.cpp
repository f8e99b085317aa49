#include "draw/title_frame.hpp"

#include <array>
#include <string_view>

#include "draw/text_renderer.hpp"

namespace kx {

namespace {

struct FrameText {
  int row, column;
  std::string_view text;
  int colour;
};

// In this order: the three letters in colour 2 go over blanks of the credits text.
constexpr std::array<FrameText, 7> frame{{
    {key_help_row, 1, "Coding by V x R n/J g", 10},
    {key_help_row, 12, "i", 2},
    {key_help_row, 16, "a", 2},
    {key_help_row, 20, "o", 2},
    {key_help_row, 29, "<ESC> Exits, <F10> Saves", 14},
    {title_row, 1, "Page", 15},
    {title_row, 9, "of 4", 15},
}};

}  // namespace

void draw_title(Machine& pc, const Font& font) {
  for (const FrameText& t : frame) draw_text(pc, font, t.row, t.column, t.text, t.colour);
}

}  // namespace kx
