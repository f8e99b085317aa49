#pragma once
// Where the program's parts stand on the graphics screen, as the form and the
// intro publish it (form/screen_layout.hpp): for a host that shows the screen
// other than pixel for pixel, such as the terminal's text cells, and must not
// keep a copy of the program's numbers.

#include <array>
#include <string_view>

namespace kx {

// One band of the title picture: its pixel rows, both included, and what it
// says in words, for a host that shows text in place of pictures.
struct PictureLine {
  int first_row = 0, last_row = -1;
  std::string_view words;
};

struct ScreenLayout {
  // The form's text rows of 6x8 cells, 1-based, both included.
  int first_text_row = 0, last_text_row = 0;
  // A row among them that no text uses: left out where one row is too few.
  int spare_text_row = 0;
  // The pixel rows that the title picture stands in: [0, picture_rows).
  int picture_rows = 0;
  // The palette entry that each page fades in from black.
  int fading_entry = 0;
  // The palette entry of the answers.
  int answer_entry = 0;
  // The title picture's bands, from the top.
  std::array<PictureLine, 3> picture_lines{};
};

}  // namespace kx
