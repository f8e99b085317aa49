// Band 3: one line in the font's own size, grey, brightest at the centre and
// darker towards both ends.

#include <cstdlib>

#include "canvas.hpp"
#include "form/glyph_table.hpp"
#include "intro/intro_words.hpp"
#include "mask.hpp"

namespace kx::intro_tool {

namespace {

constexpr std::string_view tagline = intro_tagline;
constexpr int top = tagline_band.first_row + 4;  // rows 59-61 stay blank

}  // namespace

void draw_tagline(Canvas& canvas) {
  const Mask text = text_mask(form_font, tagline, {.gap = 1});
  const int left = (intro_picture_width - text.width) / 2;
  const int half = text.width - 1;  // twice the distance from the centre to an end
  const int span = tagline_band.last_entry - tagline_band.first_entry;
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      if (!text.at(x, y)) continue;
      const int off_centre = std::abs(2 * x - half);  // 0 at the centre, half at the ends
      canvas.put(left + x, top + y,
                 tagline_band.first_entry + (span * off_centre + half / 2) / half);
    }
  }
}

}  // namespace kx::intro_tool
