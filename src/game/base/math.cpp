/*
 * Computes plane geometry from the arguments alone, keeping no state between calls; the triangle
 * angle is built on the segment length.
 */
#include "game/base/math.h"

#include <algorithm>
#include <cmath>

namespace game {

// Here delta is the ratio of the distance from point_a to that from point_b, not a 0 to 1
// fraction: 0 gives point_a, 1 the midpoint, 3 three quarters of the way.
plat::Point MathHelpers::FindSegmentPoint(plat::Point point_a, plat::Point point_b, double delta) {
  return {(point_a.x + delta * point_b.x) / (1 + delta), (point_a.y + delta * point_b.y) / (1 + delta)};
}

double MathHelpers::FindSegmentLength(plat::Point point_a, plat::Point point_b) {
  const double dx = point_b.x - point_a.x;
  const double dy = point_b.y - point_a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The points only fix endless lines, so the result may lie outside both segments.
plat::Point MathHelpers::FindLineIntersection(plat::Point point_a1, plat::Point point_b1, plat::Point point_a2,
                                              plat::Point point_b2) {
  const double x1 = point_a1.x, y1 = point_a1.y, x2 = point_b1.x, y2 = point_b1.y;
  const double x3 = point_a2.x, y3 = point_a2.y, x4 = point_b2.x, y4 = point_b2.y;
  const double x = ((x1 * y2 - y1 * x2) * (x3 - x4) - (x1 - x2) * (x3 * y4 - y3 * x4)) /
                   ((x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4));
  // Puts x into the second line's equation.
  const double y = ((y4 - y3) * x + x4 * y3 - x3 * y4) / (x4 - x3);
  return {x, y};
}

double MathHelpers::FindTriangleApexAng(plat::Point point_a, plat::Point point_b, plat::Point point_c) {
  // Each side is named after the opposite corner, so the angle returned is at point_a, in radians
  // from 0 to pi.
  const double a = FindSegmentLength(point_b, point_c);
  const double b = FindSegmentLength(point_a, point_c);
  const double c = FindSegmentLength(point_a, point_b);
  // Rounding can push the cosine of a flat triangle just past -1 or 1,
  // where the arc cosine has no value.
  const double cosine = std::clamp((b * b + c * c - a * a) / (2 * b * c), -1.0, 1.0);
  return std::acos(cosine);
}

plat::Point MathHelpers::FindCirclePoint(double center_x, double center_y, double radius, double angle) {
  // Angle 0 is the point at center_x - radius.
  return {center_x - std::cos(angle) * radius, center_y + std::sin(angle) * radius};
}

}  // namespace game
