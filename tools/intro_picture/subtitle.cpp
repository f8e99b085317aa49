// Band 2: what the system is, in capitals at twice the font's size, with a
// rule out to each edge; the hue follows the column from one end of the
// wheel to the other.

#include "canvas.hpp"
#include "form/glyph_table.hpp"
#include "intro/intro_words.hpp"
#include "mask.hpp"

namespace kx::intro_tool {

namespace {

constexpr std::string_view subtitle = intro_subtitle;
constexpr int rule_gap = 8;  // between the text and each rule

int hue(int x) {
  const int span = subtitle_band.last_entry - subtitle_band.first_entry;
  return subtitle_band.first_entry +
         (2 * span * x + intro_picture_width - 1) / (2 * (intro_picture_width - 1));
}

}  // namespace

void draw_subtitle(Canvas& canvas) {
  const Mask text = double_smooth(text_mask(form_font, subtitle, {.gap = 1}));
  const int left = (intro_picture_width - text.width) / 2, top = subtitle_band.first_row;
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      if (text.at(x, y)) canvas.put(left + x, top + y, hue(left + x));
    }
  }
  const int middle = top + text.height / 2 - 1;
  for (int x = 0; x < intro_picture_width; ++x) {
    if (x >= left - rule_gap && x < left + text.width + rule_gap) continue;
    canvas.put(x, middle, hue(x));
    canvas.put(x, middle + 1, hue(x));
  }
}

}  // namespace kx::intro_tool
