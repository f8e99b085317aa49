#include "intro/intro.hpp"

#include <algorithm>

#include "intro/intro_palette.hpp"
#include "intro/intro_picture.hpp"
#include "intro/tick_wait.hpp"

namespace kx {

namespace {

constexpr int width = intro_picture_width;
constexpr int centre = width / 2;
constexpr int frames = 80;  // each strip grows by 2 columns a frame, to half the width
constexpr int pause_ticks = 54;

// Columns [from, from + length) of each row of a band, from the picture to
// screen column `to`: one block copy per row, never reading the screen.
void copy_strip(Machine& pc, const IntroBand& band, int from, int to, int length) {
  auto screen = pc.video_memory();
  for (int y = band.first_row; y <= band.last_row; ++y) {
    std::copy_n(IntroPicture.begin() + y * width + from, length, screen.begin() + y * width + to);
  }
}

// A clear screen in the intro's palette, with the picture's first `rows` rows on it.
void start_picture(Machine& pc, int rows) {
  // Selected again so that the screen is clear whatever came before.
  pc.set_graphics_mode();
  pc.load_palette(0, 256, IntroPalette.data());
  std::copy_n(IntroPicture.begin(), rows * width, pc.video_memory().begin());
}

}  // namespace

void show_intro_end(Machine& pc) {
  start_picture(pc, intro_picture_height);
}

void play_intro(Machine& pc) {
  start_picture(pc, logo_band.rows());

  // The subtitle's halves slide in from the edges, inner columns first.
  for (int k = 1; k <= frames; ++k) {
    const int length = 2 * k;
    copy_strip(pc, subtitle_band, centre - length, 0, length);
    copy_strip(pc, subtitle_band, centre, width - length, length);
    wait_tick(pc);
  }
  for (int i = 0; i < pause_ticks; ++i) wait_tick(pc);
  // The tagline's halves open out from the centre, outer columns first.
  for (int k = 1; k <= frames; ++k) {
    const int length = 2 * k;
    copy_strip(pc, tagline_band, 0, centre - length, length);
    copy_strip(pc, tagline_band, width - length, centre, length);
    wait_tick(pc);
  }
}

}  // namespace kx
