/*
 * Lit mask pixels become centre-line segments, and a point is then matched to its nearest segment
 * to get a round tube's normal. Points and radius must be in the space that origin and step
 * define.
 */
#include "strokes.hpp"

#include <algorithm>
#include <cmath>

namespace kx::intro_tool {

std::vector<Segment> stroke_lines(const Mask& m, Point origin, Point step) {
  std::vector<Segment> lines;
  auto at = [&](int c, int r) { return Point{origin.x + c * step.x, origin.y + r * step.y}; };
  for (int r = 0; r < m.height; ++r) {
    for (int c = 0; c < m.width; ++c) {
      // Neighbours are probed one past the mask's edges, so at() must accept such coordinates.
      if (!m.at(c, r)) continue;
      lines.push_back({at(c, r), at(c, r)});  // a lone dot is a stroke too
      if (m.at(c + 1, r)) lines.push_back({at(c, r), at(c + 1, r)});
      if (m.at(c, r + 1)) lines.push_back({at(c, r), at(c, r + 1)});
      // A diagonal step only where no square corner already joins the two.
      if (m.at(c + 1, r + 1) && !m.at(c + 1, r) && !m.at(c, r + 1)) {
        lines.push_back({at(c, r), at(c + 1, r + 1)});
      }
      // Looking only right and down meets each pair once; this covers the other diagonal.
      if (m.at(c - 1, r + 1) && !m.at(c - 1, r) && !m.at(c, r + 1)) {
        lines.push_back({at(c, r), at(c - 1, r + 1)});
      }
    }
  }
  return lines;
}

std::optional<Normal> tube_normal(const std::vector<Segment>& lines, Point p, double radius) {
  // The strict comparison below puts the rim outside, and a zero radius returns before the
  // division.
  double best = radius * radius;
  Point nearest{};
  bool inside = false;
  for (const Segment& s : lines) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double length2 = dx * dx + dy * dy;
    // A lone dot has zero length, so t stays 0.
    double t = length2 > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const Point q{s.from.x + t * dx, s.from.y + t * dy};
    const double d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    if (d2 < best) best = d2, nearest = q, inside = true;
  }
  if (!inside) return std::nullopt;
  const double nx = (p.x - nearest.x) / radius, ny = (p.y - nearest.y) / radius;
  // At radius 5, an offset of (3, 0) gives (0.6, 0, 0.8); max absorbs rounding below zero near the
  // rim.
  return Normal{nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny))};
}

}  // namespace kx::intro_tool
