// Band 1: the network's name in large red letters drawn as glossy round
// tubes along the font's strokes, lit from the top left, in the eight
// brightest reds.

#include <algorithm>
#include <cmath>

#include "canvas.hpp"
#include "form/glyph_table.hpp"
#include "intro/intro_words.hpp"
#include "strokes.hpp"

namespace kx::intro_tool {

namespace {

constexpr std::string_view name = intro_name;
// The screen's pixels are 1.2 times as tall as wide; the tubes are round as seen.
constexpr double aspect = 1.2;
constexpr double step_x = 7, step_y = 5;          // picture pixels from one font pixel to the next
constexpr double radius = 4.8;                    // of a tube, in picture columns
constexpr double light[3] = {-0.45, -0.6, 0.66};  // towards the light: left, up, out of the screen

// Brightness 0-1 of the tube's surface: diffuse light and a glossy highlight.
double brightness(const Normal& n) {
  const double diffuse = n.x * light[0] + n.y * light[1] + n.z * light[2];
  // How much of the light the surface reflects straight towards the viewer.
  const double reflected = 2 * diffuse * n.z - light[2];
  const double gloss = std::pow(std::max(0.0, reflected), 10);
  return std::clamp(0.75 * diffuse + 0.6 * gloss, 0.0, 1.0);
}

}  // namespace

void draw_logo(Canvas& canvas) {
  const Mask small = text_mask(form_font, name, {.proportional = true, .gap = 1});
  const double width = (small.width - 1) * step_x + 2 * radius;
  const double height = ((small.height - 1) * step_y) * aspect + 2 * radius;
  const double rows = logo_band.rows();
  const Point origin{(intro_picture_width - width) / 2 + radius,
                     (rows * aspect - height) / 2 + radius};
  const auto lines = stroke_lines(small, origin, {step_x, step_y * aspect});
  const int levels = logo_band.last_entry - logo_band.first_entry + 1;
  for (int y = logo_band.first_row + 2; y <= logo_band.last_row - 2; ++y) {
    for (int x = 0; x < intro_picture_width; ++x) {
      const auto n = tube_normal(lines, {x + 0.5, (y + 0.5) * aspect}, radius);
      if (!n) continue;
      const int level = std::clamp(static_cast<int>(brightness(*n) * levels), 0, levels - 1);
      canvas.put(x, y, logo_band.last_entry - level);
    }
  }
}

}  // namespace kx::intro_tool
