// The door's notes without their scene: the slots' boxes and what a release
// does to the placement, the move times, and the saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/levels/level3/rm_castlehall/keytobook_board.h"
#include "platform/value.h"

namespace {

namespace kb = game::keytobook_board;
using kb::Placement;
using kb::Spot;
using plat::Value;

Value Json(const char* text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

TEST(KeytobookBoard, NoBoxOverlapsAnotherOrHoldsAFloorPlace) {
  for (int i = 1; i <= kb::kNotes; ++i) {
    EXPECT_EQ(kb::BoxAt(kb::SlotAt(i)), i) << "slot " << i;
    EXPECT_EQ(kb::BoxAt(kb::FloorOf(i).at), 0) << "note " << i << " on the floor";
    for (int j = i + 1; j <= kb::kNotes; ++j) {
      const Spot a = kb::SlotAt(i), b = kb::SlotAt(j);
      EXPECT_TRUE(std::abs(a.x - b.x) >= kb::kBoxWidth || std::abs(a.y - b.y) >= kb::kBoxHeight) << i << " and " << j;
    }
  }
}

// What a release of a note does, from a placement, at a point near slot 5
// (66, -44) or elsewhere: the slot it goes into, the note pushed out, the
// placement after.
TEST(KeytobookBoard, ReleasesAsATable) {
  const Spot s5 = kb::SlotAt(5);
  const Placement none = kb::empty;
  const Placement five_own = {0, 0, 0, 0, 5, 0, 0};
  const Placement two_in_five = {0, 0, 0, 0, 2, 0, 0};
  struct Case {
    const char* what;
    Placement before;
    int note;
    Spot at;
    int slot, displaced;
    Placement after;
  } cases[] = {
      {"inside, its own", none, 5, {s5.x + 39.9, s5.y - 29.9}, 5, 0, five_own},
      {"inside, a wrong slot", none, 3, s5, 5, 0, {0, 0, 0, 0, 3, 0, 0}},
      {"on the left edge", none, 5, {s5.x - 40, s5.y}, 0, 0, none},
      {"on the right edge", none, 5, {s5.x + 40, s5.y}, 0, 0, none},
      {"on the top edge", none, 5, {s5.x, s5.y - 30}, 0, 0, none},
      {"on the bottom edge", none, 5, {s5.x, s5.y + 30}, 0, 0, none},
      {"onto a slot holding its own note", five_own, 3, s5, 0, 0, five_own},
      {"onto a wrong note", two_in_five, 5, s5, 5, 2, five_own},
      {"a wrong note onto a wrong note", two_in_five, 4, s5, 5, 2, {0, 0, 0, 0, 4, 0, 0}},
      {"nowhere", two_in_five, 5, {0, 0}, 0, 0, two_in_five},
  };
  for (const Case& c : cases) {
    Placement a = c.before;
    const kb::Drop d = kb::Release(a, c.note, c.at);
    EXPECT_EQ(d.slot, c.slot) << c.what;
    EXPECT_EQ(d.displaced, c.displaced) << c.what;
    EXPECT_EQ(a, c.after) << c.what;
    EXPECT_EQ(d.end, c.slot ? kb::SlotAt(c.slot) : kb::FloorOf(c.note).at) << c.what;
  }
}

TEST(KeytobookBoard, TakingANoteEmptiesItsSlotOnly) {
  Placement a = {3, 0, 0, 0, 5, 0, 0};
  EXPECT_EQ(kb::Take(a, 3), 1);
  EXPECT_EQ(a, (Placement{0, 0, 0, 0, 5, 0, 0}));
  EXPECT_EQ(kb::Take(a, 3), 0);  // from the floor: nothing changes
  EXPECT_EQ(a, (Placement{0, 0, 0, 0, 5, 0, 0}));
}

TEST(KeytobookBoard, MovesTakeTwoMillisecondsAUnitAndAtMostThreeTenths) {
  struct Case {
    Spot from, to;
    double seconds;
  } cases[] = {
      {{10, 10}, {10, 10}, 0},     // dropped on its end point: at once
      {{0, 0}, {60, 80}, 0.2},     // 100 units
      {{0, 0}, {0, 150}, 0.3},     // 150 units
      {{0, 0}, {300, 400}, 0.3},   // 500 units, held at 0.3
  };
  for (const Case& c : cases) EXPECT_NEAR(kb::MoveTime(c.from, c.to), c.seconds, 1e-9) << c.to.x << "," << c.to.y;
}

TEST(KeytobookBoard, ReadsOnlySevenSlotsWithNoNoteTwice) {
  EXPECT_EQ(kb::Read(Json("[0,0,0,0,0,0,0]")), kb::empty);
  EXPECT_EQ(kb::Read(Json("[1,2,3,4,5,6,7]")), kb::solved);
  EXPECT_EQ(kb::Read(kb::Write({2, 0, 0, 0, 5, 0, 1})), (Placement{2, 0, 0, 0, 5, 0, 1}));
  for (const char* bad : {"[0,0,0,0,0,0]", "[0,0,0,0,0,0,0,0]", "[8,0,0,0,0,0,0]", "[-1,0,0,0,0,0,0]",
                          "[1.5,0,0,0,0,0,0]", "[3,0,3,0,0,0,0]", "\"1234567\"", "null"}) {
    std::string why;
    EXPECT_FALSE(kb::Read(Json(bad), &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
