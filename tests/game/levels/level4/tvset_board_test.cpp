// The TV-set unit's rules without their scene: where a drop lands and what
// it pushes out, the slots' rectangles at their edges, the flights, the
// recovery of a figure left in the air and the saved state read back or
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/rm_lvl4corridor/tvset_board.h"

namespace {

namespace tb = game::tvset_board;
using plat::Value;
using tb::Kind;

// The start board pairs body 3 with head 2, body 1 with head 3 and body 2 with head 1 in slots 1
// to 3, so no slot holds a body and head of the same number.
TEST(TvSetBoard, StartHasNoCompleteFigureAndSolvedIsEveryOwnSlot) {
  for (int s = 1; s <= tb::kSlots; ++s) EXPECT_FALSE(tb::Complete(tb::start, s)) << s;
  EXPECT_FALSE(tb::Solved(tb::start));
  EXPECT_TRUE(tb::Solved(tb::solved));
  // Slot 1 holds body 2 and head 2, slot 2 body 1 and head 1. Complete compares only body with
  // head inside one slot, while Solved also wants each figure's number to equal its slot's.
  tb::Board two_by_two = {{2, 1, 3}, {2, 1, 3}};
  EXPECT_TRUE(tb::Complete(two_by_two, 1));
  EXPECT_FALSE(tb::Solved(two_by_two)) << "complete figures in the wrong slots";
}

// A figure taken from the start arrangement and let go at a point.
TEST(TvSetBoard, ADropLandsOnTheSlotHitOrGoesBackToItsEmptyPlace) {
  struct Case {
    const char* what;
    Kind kind;
    int num;
    tb::Spot at;
    // The slot landed on, then the number of the figure pushed out, or 0 when none was.
    tb::Drop drop;
    // The board right after the drop, before the pushed-out figure has a new place. A 0 marks the
    // place still empty.
    tb::Board after;
  };
  const tb::Spot t1 = tb::Target(1), t2 = tb::Target(2), t3 = tb::Target(3);
  // Body 3 leaves slot 1, so dropping it on slot 2 pushes out body 1: the result is {2, 1} and the
  // bodies read 0, 3, 2. A miss refills slot 1 and gives {1, 0}.
  const std::vector<Case> cases = {
      {"body 3 back on its own slot 1", Kind::body, 3, t1, {1, 0}, tb::start},
      {"body 3 on body 1's slot 2", Kind::body, 3, t2, {2, 1}, {{0, 3, 2}, {2, 3, 1}}},
      {"head 2 on head 1's slot 3", Kind::head, 2, t3, {3, 1}, {{3, 1, 2}, {0, 3, 2}}},
      {"over empty space: home", Kind::head, 2, {300, 300}, {1, 0}, tb::start},
      {"34 units beside slot 2 hits it", Kind::body, 3, {t2.x + 34, t2.y}, {2, 1}, {{0, 3, 2}, {2, 3, 1}}},
      {"34 units the other way", Kind::body, 3, {t2.x - 34, t2.y}, {2, 1}, {{0, 3, 2}, {2, 3, 1}}},
      {"84 units below slot 3 hits it", Kind::body, 3, {t3.x, t3.y + 84}, {3, 2}, {{0, 1, 3}, {2, 3, 1}}},
      {"84 units above slot 3 hits it", Kind::body, 3, {t3.x, t3.y - 84}, {3, 2}, {{0, 1, 3}, {2, 3, 1}}},
      {"85 units above slot 3 misses", Kind::body, 3, {t3.x, t3.y - 85}, {1, 0}, tb::start},
      {"35 units beside slot 3 misses it", Kind::body, 3, {t3.x - 35, t3.y}, {1, 0}, tb::start},
      {"the displaced figure's far point", Kind::body, 3, {-1000, -1000}, {1, 0}, tb::start},
  };
  for (const Case& c : cases) {
    tb::Board b = tb::start;
    // Body 3 and head 2 both start in slot 1, so one expected origin serves all the cases.
    const int from = tb::Take(b, c.kind, c.num);
    ASSERT_EQ(from, 1) << c.what;
    EXPECT_EQ(tb::Let(b, c.kind, c.num, c.at), c.drop) << c.what;
    EXPECT_EQ(b, c.after) << c.what;
  }
}

TEST(TvSetBoard, TheGapsBetweenTheSlotsAreNoSlot) {
  // Slot 2's rectangle ends short of -95, slot 3's short of -111.
  EXPECT_EQ(tb::Hit({-94, -149}), 2);
  // Slot numbers rise as x falls. From -95 down to -111 a point belongs to neither neighbour, so a
  // drop there sends the figure home.
  EXPECT_EQ(tb::Hit({-95, -149}), 0);
  EXPECT_EQ(tb::Hit({-103, -149}), 0);
  EXPECT_EQ(tb::Hit({-111, -149}), 0);
  EXPECT_EQ(tb::Hit({-112, -149}), 3);
  EXPECT_EQ(tb::Hit({0, -168}), 0);
  EXPECT_EQ(tb::Hit({7, -168}), 1);
}

TEST(TvSetBoard, TheDisplacedFigureFliesIntoThePlaceJustLeftEmpty) {
  tb::Board b = tb::start;
  ASSERT_EQ(tb::Take(b, Kind::body, 3), 1);
  const tb::Drop d = tb::Let(b, Kind::body, 3, tb::Target(2));
  ASSERT_EQ(d, (tb::Drop{2, 1}));
  // The far point hits no slot, so body 1 falls back to the one empty body place. That is slot 1,
  // which body 3 left, and not slot 2 where body 1 stood before.
  EXPECT_EQ(tb::Let(b, Kind::body, d.displaced, {-1000, -1000}), (tb::Drop{1, 0}));
  EXPECT_EQ(b, (tb::Board{{1, 3, 2}, {2, 3, 1}}));
  // Now slot 2 holds body 3 and head 3: a complete figure, in the wrong slot.
  EXPECT_TRUE(tb::Complete(b, 2));
}

// A figure still on the board is not moved by Let, which reports the slot it stands in. Numbers
// outside 1 to 3 give slot 0.
TEST(TvSetBoard, ALetWithoutATakeChangesNothing) {
  tb::Board b = tb::start;
  EXPECT_EQ(tb::Let(b, Kind::head, 3, tb::Target(1)), (tb::Drop{2, 0})) << "head 3 stays in slot 2";
  EXPECT_EQ(tb::Let(b, Kind::head, 7, tb::Target(1)), (tb::Drop{0, 0}));
  EXPECT_EQ(b, tb::start);
  EXPECT_EQ(tb::Take(b, Kind::body, 0), 0);
  EXPECT_EQ(tb::Take(b, Kind::body, 4), 0);
  EXPECT_EQ(b, tb::start);
}

TEST(TvSetBoard, PlacesFollowTheTables) {
  // Body 3 in slot 1 with head 2 on it.
  EXPECT_EQ(tb::Place(tb::start, Kind::body, 3, 1), (tb::Spot{42, -156}));
  // A head is placed by an offset from the body below it, here (-4, -51), which gives (38, -207).
  EXPECT_EQ(tb::Place(tb::start, Kind::head, 2, 1), (tb::Spot{42 - 4, -156 - 51}));
  // Head 1 on body 2 in slot 3.
  EXPECT_EQ(tb::Place(tb::start, Kind::head, 1, 3), (tb::Spot{-145 + 16, -156 - 39}));
  tb::Board no_body = tb::start;
  tb::Take(no_body, Kind::body, 2);
  // With no body in slot 3 there is nothing to offset from, so the head takes the slot's drop
  // point.
  EXPECT_EQ(tb::Place(no_body, Kind::head, 1, 3), tb::Target(3));
}

TEST(TvSetBoard, FlightsTakeTwoThousandthsAUnitAtMostThreeTenths) {
  // The distance is 50 units, and 50 * 0.002 = 0.1 s. At 150 units the time reaches its 0.3 s
  // limit.
  EXPECT_DOUBLE_EQ(tb::FlightTime({0, 0}, {30, 40}), 0.1);
  EXPECT_DOUBLE_EQ(tb::FlightTime({0, 0}, {0, 1}), 0.002);
  EXPECT_DOUBLE_EQ(tb::FlightTime({0, 0}, {0, 0}), 0);
  EXPECT_DOUBLE_EQ(tb::FlightTime({0, 0}, {0, 150}), 0.3);
  EXPECT_DOUBLE_EQ(tb::FlightTime({-1000, -1000}, tb::Target(1)), 0.3);
}

TEST(TvSetBoard, RecoveryPutsTheMissingFigureIntoItsEmptyPlace) {
  // Body 1 is the only number missing and slot 2 the only gap, so one fills the other. The second
  // call finds a full board and returns false.
  tb::Board b = {{3, 0, 2}, {2, 3, 1}};
  EXPECT_TRUE(tb::Recover(b));
  EXPECT_EQ(b, tb::start);
  EXPECT_FALSE(tb::Recover(b));
  // Left during a displaced figure's pause: the pushed-out figure is the missing one.
  tb::Board paused = {{0, 3, 2}, {2, 3, 1}};
  EXPECT_TRUE(tb::Recover(paused));
  EXPECT_EQ(paused, (tb::Board{{1, 3, 2}, {2, 3, 1}}));
}

TEST(TvSetBoard, SavedStateReadBackOrRefused) {
  // A board with one empty place must survive the round trip, since a figure may be in the air
  // when the state is written.
  for (const tb::Board& b : {tb::start, tb::solved, tb::Board{{0, 1, 2}, {2, 3, 1}}, tb::Board{{3, 1, 2}, {2, 0, 1}}}) {
    const auto back = tb::Read(tb::Write(b));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(tb::Write(tb::start), Value::parse(R"({"body": [3, 1, 2], "head": [2, 3, 1]})"));
  // A whole number stored as 1.0 is accepted, whereas 1.5 is refused below.
  EXPECT_EQ(*tb::Read(Value::parse(R"({"body": [1.0, 2, 3], "head": [1, 2, 3]})")), tb::solved);
  // Besides wrong shapes and types, these break the board's rules: a number twice, a number
  // outside 0 to 3, or more than one empty place, even when split between bodies and heads.
  const std::vector<const char*> bad = {
      R"([3, 1, 2])",
      R"({"body": [3, 1, 2]})",
      R"({"body": [3, 1], "head": [2, 3, 1]})",
      R"({"body": [3, 1, 2, 0], "head": [2, 3, 1]})",
      R"({"body": [3, 3, 2], "head": [2, 3, 1]})",
      R"({"body": [0, 0, 2], "head": [2, 3, 1]})",
      R"({"body": [0, 1, 2], "head": [2, 0, 1]})",
      R"({"body": [4, 1, 2], "head": [2, 3, 1]})",
      R"({"body": [-1, 1, 2], "head": [2, 3, 1]})",
      R"({"body": [1.5, 1, 2], "head": [2, 3, 1]})",
      R"({"body": ["3", 1, 2], "head": [2, 3, 1]})",
      R"({"body": [3, 1, 2], "head": null})",
  };
  for (const char* text : bad) {
    // Declared afresh for each text, so a reason left by an earlier refusal cannot satisfy the
    // check.
    std::string why;
    EXPECT_FALSE(tb::Read(Value::parse(text), &why).has_value()) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(TvSetBoard, KindsByName) {
  EXPECT_EQ(tb::KindOf("body"), Kind::body);
  EXPECT_EQ(tb::KindOf("head"), Kind::head);
  // Names match by exact case, and an unknown one gives no value instead of a default kind.
  EXPECT_FALSE(tb::KindOf("Body").has_value());
  EXPECT_FALSE(tb::KindOf("").has_value());
}

}  // namespace
