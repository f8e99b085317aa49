#pragma once
// Where the program's parts stand on the graphics screen, published for the
// hosts that show it other than pixel for pixel: the form's rows from the
// title to the key help, the row between the title and the first field that no
// text uses, the title picture's rows to the end of the text row it ends in,
// the colour that each page fades in and the answers' colour, and what the
// picture's bands say.

#include <algorithm>

#include "draw/text_renderer.hpp"
#include "draw/title_frame.hpp"
#include "form/form_colours.hpp"
#include "form/form_table.hpp"
#include "intro/intro_bands.hpp"
#include "intro/intro_words.hpp"
#include "platform/screen_layout.hpp"

namespace kx {

inline constexpr ScreenLayout form_screen_layout{
    .first_text_row = title_row,
    .last_text_row = key_help_row,
    .spare_text_row = title_row + 1,
    .picture_rows = (intro_picture_height + cell_height - 1) / cell_height * cell_height,
    .fading_entry = colour::form_text,
    .answer_entry = colour::answer,
    .picture_lines = {{
        {logo_band.first_row, logo_band.last_row, intro_band_words[0]},
        {subtitle_band.first_row, subtitle_band.last_row, intro_band_words[1]},
        {tagline_band.first_row, tagline_band.last_row, intro_band_words[2]},
    }},
};

// No slot of any page is on the spare row, nor above it.
static_assert(std::ranges::all_of(FormTable, [](const PageSlots& slots) {
  return std::ranges::all_of(slots, [](const FieldDef& f) {
    return f.label.empty() || f.row > form_screen_layout.spare_text_row;
  });
}));

}  // namespace kx
