// The rune puzzle's rules without their scene: which drop fills which slot,
// the flight home, the clamp of the dragged piece, the raised drop point on
// touch devices and the saved state read back or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/touch_lift.h"
#include "game/levels/level4/mg_trollrift/rune_board.h"

namespace {

namespace rb = game::rune_board;
using plat::Value;

// A drop as the view decides it: the rune whose area the piece was let go on
// (0 for none), from an empty board or one with slots already filled.
TEST(RunesBoard, ADropFillsOnlyItsOwnSlotOnItsOwnRune) {
  struct Case {
    const char* what;
    int piece;
    int rune;  // the drop area it lands on, 0: none
    rb::Slots before;
    rb::Place filled;
  };
  rb::Slots one_filled = rb::empty;
  one_filled[0][1] = true;
  const std::vector<Case> cases = {
      {"13 anywhere on rune 1 fills its slot 2", 13, 1, rb::empty, {1, 2}},
      {"14 on rune 1 fills slot 1", 14, 1, rb::empty, {1, 1}},
      {"13 on rune 2 flies home", 13, 2, rb::empty, {}},
      {"13 on no area flies home", 13, 0, rb::empty, {}},
      {"11 and 12 belong to rune 2", 12, 2, rb::empty, {2, 2}},
      {"15 and 16 belong to rune 3", 15, 3, rb::empty, {3, 1}},
      {"a decoy on a rune flies home", 3, 1, rb::empty, {}},
      {"a decoy on none flies home", 10, 0, rb::empty, {}},
      {"a filled slot takes nothing again", 13, 1, one_filled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rb::Slots st = c.before;
    EXPECT_EQ(rb::Fill(st, c.piece, c.rune), c.filled);
    rb::Slots want = c.before;
    if (c.filled.rune != 0) want[static_cast<std::size_t>(c.filled.rune - 1)][static_cast<std::size_t>(c.filled.slot - 1)] = true;
    EXPECT_EQ(st, want);
  }
}

// One slot of a rune leaves its area open; the second closes it; all six win.
TEST(RunesBoard, TheSecondSlotClosesTheRuneAndSixWin) {
  rb::Slots st = rb::empty;
  ASSERT_EQ(rb::Fill(st, 14, 1), (rb::Place{1, 1}));
  EXPECT_FALSE(rb::RuneDone(st, 1));
  ASSERT_EQ(rb::Fill(st, 13, 1), (rb::Place{1, 2}));
  EXPECT_TRUE(rb::RuneDone(st, 1));
  EXPECT_FALSE(rb::Solved(st));
  for (int p : {11, 12}) rb::Fill(st, p, 2);
  for (int p : {15, 16}) rb::Fill(st, p, 3);
  EXPECT_TRUE(rb::Solved(st));
}

// A piece flies home 0.001 s a unit, within 0.1 and 0.3 s.
TEST(RunesBoard, TheFlightHomeTakesItsWayWithinItsBounds) {
  struct Case {
    double distance, seconds;
  };
  const rb::Spot home = rb::Home(1);
  for (const Case c : {Case{50, 0.1}, Case{250, 0.25}, Case{400, 0.3}, Case{0, 0.1}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(rb::FlightTime({home.x + c.distance, home.y}, home), c.seconds, 1e-9);
  }
}

// The dragged piece never leaves the square of 250 around the centre; the
// pointer is taken in whole units, rounded down.
TEST(RunesBoard, TheDraggedPieceStaysInsideTheSquare) {
  struct Case {
    double x, y;
    rb::Spot at;
  };
  for (const Case c : {Case{12.7, -3.2, {12, -4}}, Case{400, 0, {250, 0}}, Case{-251, 260, {-250, 250}},
                       Case{250, -250, {250, -250}}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(rb::Clamp(c.x, c.y), c.at);
  }
}

// The release is tested above the finger on touch devices, before the clamp.
TEST(RunesBoard, AReleaseIsTestedAboveTheFingerOnTouchDevices) {
  struct Case {
    const char* platform;
    bool tablet;
    double lift;
  };
  for (const Case c : {Case{"android", false, 100}, Case{"ios", false, 75}, Case{"ios", true, 50},
                       Case{"pc", false, 0}, Case{"mac", true, 0}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.tablet ? " tablet" : ""));
    EXPECT_DOUBLE_EQ(game::TouchLift(c.platform, c.tablet), c.lift);
    EXPECT_EQ(rb::Clamp(10, -200 - game::TouchLift(c.platform, c.tablet)).y, std::max(-250.0, -200 - c.lift));
  }
}

// The saved state: three pairs of 0/1 read back; anything else is refused
// with a reason (the view then starts over with one log line).
TEST(RunesBoard, TheSavedStateReadsBackOrIsRefused) {
  rb::Slots some = rb::empty;
  some[1][0] = true;
  some[2][1] = true;
  const std::optional<rb::Slots> back = rb::Read(rb::Write(some));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, some);
  struct Case {
    const char* what;
    Value state;
  };
  const std::vector<Case> bad = {
      {"not a list", Value(1)},
      {"two runes", Value::array({Value::array({0, 0}), Value::array({0, 0})})},
      {"a rune of three", Value::array({Value::array({0, 0, 0}), Value::array({0, 0}), Value::array({0, 0})})},
      {"a 2", Value::array({Value::array({0, 2}), Value::array({0, 0}), Value::array({0, 0})})},
      {"a half", Value::array({Value::array({0, 0.5}), Value::array({0, 0}), Value::array({0, 0})})},
      {"text", Value::array({Value::array({"1", 0}), Value::array({0, 0}), Value::array({0, 0})})},
      {"a rune not a list", Value::array({1, Value::array({0, 0}), Value::array({0, 0})})},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(rb::Read(c.state, &why).has_value());
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
