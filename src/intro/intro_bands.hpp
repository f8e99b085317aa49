#pragma once
// The shape of the title picture: 71 rows of 320 palette indices in three
// bands, each drawn in its own run of palette entries and colour 0. The
// picture's tool and the intro both lay out the picture by these.

#include <array>

namespace kx {

inline constexpr int intro_picture_width = 320;
inline constexpr int intro_picture_height = 71;
inline constexpr int intro_picture_size = intro_picture_width * intro_picture_height;

struct IntroBand {
  int first_row, last_row;      // picture rows, both included
  int first_entry, last_entry;  // palette entries it may use besides 0
  constexpr int rows() const { return last_row - first_row + 1; }
};

// The logo, shown at once; rows 0, 1, 43 and 44 stay blank.
inline constexpr IntroBand logo_band{0, 44, 32, 39};
// The subtitle, sliding in from both sides; its hue runs 232 (left) to 254 (right).
inline constexpr IntroBand subtitle_band{45, 58, 232, 254};
// The tagline, opening from the centre; grey 16 at the centre, 27 at the ends;
// rows 59-61 stay blank.
inline constexpr IntroBand tagline_band{59, 70, 16, 27};

inline constexpr std::array<IntroBand, 3> intro_bands{logo_band, subtitle_band, tagline_band};

}  // namespace kx
