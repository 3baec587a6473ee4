#pragma once
// Plane geometry for the pieces that move along paths, aim at targets or sit
// on circles: the table `math` of the gameplay core, also `cmn.math`.
// Field coordinates (x right, y down), angles in radians; nothing here checks
// its input: the limits noted below are the callers' to respect.
#include "platform/scene.h"

namespace game {

struct MathHelpers {
  // The point P on the line AB with AP : PB = delta : 1 (delta -1 has none).
  // For the point at a fraction f of the way, delta = f / (1 - f), f < 1.
  static plat::Point FindSegmentPoint(plat::Point point_a, plat::Point point_b, double delta);
  static double FindSegmentLength(plat::Point point_a, plat::Point point_b);
  // Where the line a1-b1 crosses the line a2-b2. Parallel lines have no
  // crossing, and y is taken from the second line, so it must not be vertical.
  static plat::Point FindLineIntersection(plat::Point point_a1, plat::Point point_b1, plat::Point point_a2,
                                          plat::Point point_b2);
  // The angle at A of the triangle ABC, 0 to pi; A must differ from B and C.
  static double FindTriangleApexAng(plat::Point point_a, plat::Point point_b, plat::Point point_c);
  // Angle 0 lies left of the centre, pi/2 below it: growing angles turn
  // counter-clockwise on the screen.
  static plat::Point FindCirclePoint(double center_x, double center_y, double radius, double angle);
};

}  // namespace game
