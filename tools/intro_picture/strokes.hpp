#pragma once
// The font's glyphs read as the centre lines of pen strokes: every lit font
// pixel joins its lit neighbours, so that large text can be drawn as smooth
// round tubes rather than blocks.

#include <optional>
#include <vector>

#include "mask.hpp"

namespace kx::intro_tool {

struct Point {
  double x, y;
};

struct Segment {
  Point from, to;
};

// Font pixel (c, r) of the mask lies at (origin.x + c step.x, origin.y + r step.y).
std::vector<Segment> stroke_lines(const Mask& m, Point origin, Point step);

// Where the point lies on a tube of the given radius around the lines: the
// surface's normal (x, y towards the viewer's right and down, z out of the
// screen), or nothing when it lies outside.
struct Normal {
  double x, y, z;
};
std::optional<Normal> tube_normal(const std::vector<Segment>& lines, Point p, double radius);

}  // namespace kx::intro_tool
