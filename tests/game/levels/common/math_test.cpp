// The geometry helpers of the gameplay core, through the table and the hub.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"

namespace {

using game::MathHelpers;
using plat::Point;

constexpr double kPi = std::numbers::pi;

void ExpectPoint(Point got, Point want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
}

TEST(Geometry, SegmentPointDividesInTheRatioDeltaToOne) {
  struct Case {
    double delta;
    Point want;
  };
  for (const Case& c : {Case{1, {5, 10}}, Case{0, {0, 0}}, Case{3, {7.5, 15}},
                        // Outside the segment, before A.
                        Case{-0.5, {-10, -20}}}) {
    SCOPED_TRACE(c.delta);
    ExpectPoint(MathHelpers::FindSegmentPoint({0, 0}, {10, 20}, c.delta), c.want);
  }
  // The pursuit's cap: a fraction of 0.999 of the way lies just short of B.
  const double f = 0.999;
  ExpectPoint(MathHelpers::FindSegmentPoint({0, 0}, {10, 20}, f / (1 - f)), {9.99, 19.98});
}

TEST(Geometry, SegmentLength) {
  EXPECT_DOUBLE_EQ(MathHelpers::FindSegmentLength({0, 0}, {3, 4}), 5);
  EXPECT_DOUBLE_EQ(MathHelpers::FindSegmentLength({3, 4}, {0, 0}), 5);
  EXPECT_DOUBLE_EQ(MathHelpers::FindSegmentLength({7, -2}, {7, -2}), 0);
}

TEST(Geometry, LineIntersection) {
  ExpectPoint(MathHelpers::FindLineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}), {5, 5});
  // The pursuit's use: a line from the origin against a far horizontal line.
  ExpectPoint(MathHelpers::FindLineIntersection({0, 0}, {2, 6}, {-44444, 3}, {44444, 3}), {1, 3});
}

TEST(Geometry, TriangleApexAngle) {
  EXPECT_NEAR(MathHelpers::FindTriangleApexAng({0, 0}, {1, 0}, {0, 1}), kPi / 2, 1e-12);
  EXPECT_NEAR(MathHelpers::FindTriangleApexAng({0, 0}, {1, 0}, {-1, 0}), kPi, 1e-12);
  EXPECT_NEAR(MathHelpers::FindTriangleApexAng({0, 0}, {1, 0}, {1, 1}), kPi / 4, 1e-12);
  // Flat triangles whose cosine rounds just past -1 or 1 still have their angle.
  const Point b{0.1, 0.1};
  const Point behind{-3 * b.x, -3 * b.y};
  EXPECT_DOUBLE_EQ(MathHelpers::FindTriangleApexAng({0, 0}, b, behind), kPi);
  const Point ahead{3 * b.x, 3 * b.y};
  EXPECT_DOUBLE_EQ(MathHelpers::FindTriangleApexAng({0, 0}, b, ahead), 0);
}

TEST(Geometry, CirclePointsTurnCounterClockwiseFromTheLeft) {
  struct Case {
    double angle;
    Point want;
  };
  for (const Case& c : {Case{0, {90, 100}}, Case{kPi / 2, {100, 110}}, Case{kPi, {110, 100}},
                        Case{3 * kPi / 2, {100, 90}}}) {
    SCOPED_TRACE(c.angle);
    ExpectPoint(MathHelpers::FindCirclePoint(100, 100, 10, c.angle), c.want);
  }
}

TEST(Geometry, TheCoreAndTheHubOfferTheSameTable) {
  ExpectPoint(game::common_impl::math.FindCirclePoint(0, 0, 2, 0), {-2, 0});
  EXPECT_DOUBLE_EQ(game::CmnHub::math.FindSegmentLength({0, 0}, {6, 8}), 10);
}

}  // namespace
