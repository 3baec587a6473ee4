// The burnt newspaper's jigsaw without its scene: drops as a table, the
// batches, the flights, and the saved record read back or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/newspaper_board.h"
#include "platform/value.h"

namespace {

namespace nb = game::newspaper;
using nb::Board;
using nb::DropKind;
using nb::Place;
using nb::Point;
using plat::Value;

// Checks the jigsaw's rules as plain values: a drop takes a board, a piece and a point and returns
// the board after it, so a test can chain drops by feeding each result into the next. A board is
// the tray of three, the twenty slots and the batch counter, with 0 for an empty place. The tests
// cover single drops, a whole game through the batches, the length of a flight and the saved
// record, which must keep these three parts consistent with one another.
Value Json(const std::string& text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

// Gives a point relative to a slot's centre, so the cases speak of distances and hold no absolute
// positions.
Point Off(int slot, double dx, double dy) {
  const Point c = nb::Centre(slot);
  return {c.x + dx, c.y + dy};
}

// A board from its three parts.
Board Make(nb::Tray tray, std::vector<std::pair<int, int>> on, int batch) {
  // The slots start out as 0, empty, and only the listed ones are filled. Slot numbers run from 1,
  // the array from 0.
  Board b{tray, nb::Slots{}, batch};
  for (auto [slot, piece] : on) b.board[static_cast<std::size_t>(slot - 1)] = piece;
  return b;
}

TEST(JigsawBoard, DropsAsATable) {
  // Slots 1 and 6 lie 86 units apart: a point between them is in both circles.
  const Point between = {(nb::Centre(1).x + nb::Centre(6).x) / 2, (nb::Centre(1).y + nb::Centre(6).y) / 2};
  struct Case {
    const char* name;
    Board before;
    int piece;
    Point at;
    DropKind kind;
    Place to;
    Board after;
    // These defaults fit a drop that neither lands home nor moves another piece, so such rows can
    // leave them out.
    bool own = false;
    int displaced = 0;
    Place displaced_to = {};
  };
  const Board start = nb::StartConditions();
  // A slot catches a drop up to 50 units from its centre: the offset (30, 40) is exactly 50 away
  // and counts, 51 does not. The midpoint of slots 1 and 6 is 43 from both, so the lower number
  // decides. A displaced piece takes the place the dragged one came from, be it a slot or a tray
  // place. A board piece dropped outside can return to a free tray place only while batches
  // remain; after them it goes back to its slot.
  const std::vector<Case> cases = {
      {"own slot, 50 units off (the rim counts)", start, 3, Off(3, 30, 40), DropKind::placed, nb::InSlot(3),
       Make({0, 6, 9}, {{3, 3}}, 1), true},
      {"51 units from every centre: back to its tray slot", start, 3, Off(3, 0, -51), DropKind::back, nb::InTray(1),
       start},
      {"another empty slot", start, 6, Off(12, 0, 0), DropKind::placed, nb::InSlot(12), Make({3, 0, 9}, {{12, 6}}, 1)},
      {"between slots 1 and 6: slot 1, the lower number", start, 9, between, DropKind::placed, nb::InSlot(1),
       Make({3, 6, 0}, {{1, 9}}, 1)},
      {"between slots 1 and 6 with slot 1 holding piece 1: back although slot 6 is free",
       Make({0, 4, 11}, {{1, 1}, {3, 3}, {6, 6}, {9, 9}}, 2), 4, between, DropKind::back, nb::InTray(2),
       Make({0, 4, 11}, {{1, 1}, {3, 3}, {6, 6}, {9, 9}}, 2)},
      {"a misplaced board piece onto another: the two swap", Make({3, 6, 9}, {{2, 1}, {5, 4}}, 2), 1, Off(5, 0, 0),
       DropKind::swapped, nb::InSlot(5), Make({3, 6, 9}, {{5, 1}, {2, 4}}, 2), false, 4, nb::InSlot(2)},
      {"a swap that lands both home", Make({3, 6, 9}, {{2, 4}, {4, 2}}, 3), 2, Off(2, 0, 0), DropKind::swapped,
       nb::InSlot(2), Make({3, 6, 9}, {{2, 2}, {4, 4}}, 3), true, 4, nb::InSlot(4)},
      {"a tray piece onto a misplaced board piece: that one goes to the tray slot", Make({3, 6, 9}, {{7, 1}}, 2), 6,
       Off(7, 0, 0), DropKind::swapped, nb::InSlot(7), Make({3, 1, 9}, {{7, 6}}, 2), false, 1, nb::InTray(2)},
      {"a board piece dropped outside goes to the first free tray slot while batches remain",
       Make({0, 4, 0}, {{2, 1}, {3, 11}}, 2), 11, Point{400, 300}, DropKind::back, nb::InTray(1),
       Make({11, 4, 0}, {{2, 1}}, 2)},
      {"... and to its board slot when the tray is full", Make({1, 4, 11}, {{3, 2}}, 3), 2, Point{400, 300},
       DropKind::back, nb::InSlot(3), Make({1, 4, 11}, {{3, 2}}, 3)},
      {"... and to its board slot once the batches are over", Make({0, 0, 0}, {{1, 2}, {2, 1}}, 8), 2,
       Point{400, 300}, DropKind::back, nb::InSlot(1), Make({0, 0, 0}, {{1, 2}, {2, 1}}, 8)},
      {"dropped on the slot it lies in: it stays", Make({3, 6, 9}, {{5, 1}}, 2), 1, Off(5, 10, 0), DropKind::back,
       nb::InSlot(5), Make({3, 6, 9}, {{5, 1}}, 2)},
      {"a piece in the pool takes no drop", start, 5, Off(5, 0, 0), DropKind::ignored, {}, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nb::Drop d = nb::DropAt(c.before, c.piece, c.at);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.to, c.to);
    EXPECT_EQ(d.after, c.after);
    EXPECT_EQ(d.own, c.own);
    EXPECT_EQ(d.displaced, c.displaced);
    EXPECT_EQ(d.displaced_to, c.displaced_to);
    // No row empties the tray of a running batch, so none may bring in the next one; BatchesInTurn
    // covers that.
    EXPECT_FALSE(d.next_batch);
  }
}

// The tray empties, the counter moves on and the next batch comes in; the
// next never comes while a tray slot is full; after batch 7 the tray stays
// empty, and swaps on the board win as soon as all twenty are right.
TEST(JigsawBoard, BatchesInTurn) {
  Board b = nb::StartConditions();
  b = nb::DropAt(b, 3, Off(3, 0, 0)).after;
  // Piece 6 goes into slot 14 and piece 9 later into slot 20, both wrong: the batch moves on
  // because the tray is empty, not because the pieces are right.
  b = nb::DropAt(b, 6, Off(14, 0, 0)).after;
  EXPECT_EQ(b.batch, 1);
  const nb::Drop last = nb::DropAt(b, 9, Off(20, 0, 0));
  EXPECT_TRUE(last.next_batch);
  // The board returned by the last drop already holds the new batch; there is no further call to
  // deal it.
  EXPECT_EQ(last.after.batch, 2);
  EXPECT_EQ(last.after.tray, (nb::Tray{1, 4, 11}));

  // The whole page, each piece one slot along where that slot is free.
  b = nb::StartConditions();
  std::vector<int> wrong;
  for (int batch = 1; batch <= nb::kBatches; ++batch) {
    EXPECT_EQ(b.batch, batch);
    // Checked at the top of each round, so a batch dealt too early, too late or with other pieces
    // fails here.
    EXPECT_EQ(b.tray, nb::Batch(batch));
    for (int piece : nb::Batch(batch)) {
      // A 0 is a tray place the batch leaves empty: twenty pieces do not fill seven trays of
      // three, and the last batch brings only 17 and 19.
      if (piece == 0) continue;
      int slot = piece;
      if (piece == 1 || piece == 2) {  // these two go in each other's slot
        // 3 - piece turns 1 into 2 and 2 into 1, so the page ends up full with just these two
        // crossed.
        slot = 3 - piece;
        wrong.push_back(piece);
      }
      ASSERT_EQ(b.board[static_cast<std::size_t>(slot - 1)], 0);
      const nb::Drop d = nb::DropAt(b, piece, Off(slot, 0, 0));
      ASSERT_EQ(d.kind, DropKind::placed);
      b = d.after;
    }
  }
  EXPECT_EQ(b.batch, nb::kAllPlaced);
  EXPECT_TRUE(nb::TrayEmpty(b));
  EXPECT_FALSE(nb::Won(b));
  // All twenty are on the board and two are crossed, which leaves 18 in place: a full board alone
  // is no win.
  EXPECT_EQ(nb::InPlace(b), 18);
  // Piece 1 goes from slot 2 to slot 1 and sends piece 2 the other way, so one drop brings both
  // home and wins.
  const nb::Drop swap = nb::DropAt(b, 1, Off(1, 0, 0));
  EXPECT_EQ(swap.kind, DropKind::swapped);
  EXPECT_FALSE(swap.next_batch);
  EXPECT_TRUE(swap.own);
  EXPECT_TRUE(swap.displaced_own);
  EXPECT_TRUE(nb::Won(swap.after));
  EXPECT_EQ(swap.after, nb::Solved());
}

TEST(JigsawBoard, FlightTimes) {
  // A flight covers 1000 units a second, held between 0.1 and 0.4 s: 250 units take 0.25 s, 60 are
  // raised to 0.1 and 900 are cut to 0.4. The factors 0.6 and 0.8 make a slanting path whose
  // length is exactly the given units.
  const std::vector<std::pair<double, double>> cases = {{0, 0.1}, {60, 0.1}, {100, 0.1}, {250, 0.25}, {400, 0.4},
                                                        {900, 0.4}};
  for (auto [units, seconds] : cases)
    EXPECT_NEAR(nb::FlightTime({0, 0}, {units * 0.6, units * 0.8}), seconds, 1e-9) << units;
}

// The saved state: what a game writes reads back; anything else is refused
// with a reason, so the puzzle starts over.
TEST(JigsawBoard, SavedStates) {
  // The third board has pieces in wrong slots, which is a valid state: what counts is that the
  // pieces of batches 1 and 2 are all there, 4 in the tray and the other five on the board.
  const std::vector<Board> fine = {nb::StartConditions(), nb::Solved(),
                                   Make({0, 4, 0}, {{2, 1}, {3, 11}, {9, 3}, {6, 6}, {1, 9}}, 2),
                                   Make({0, 17, 19}, {}, 7)};
  // Copied on purpose: the batch 7 board is filled in below, and the list stays as it is.
  for (Board b : fine) {
    if (b.batch == 7) {
      // Every piece of batches 1 to 6 on the board.
      for (int k = 1; k <= 6; ++k)
        for (int n : nb::Batch(k)) b.board[static_cast<std::size_t>(n - 1)] = n;
    }
    std::string why;
    const auto back = nb::Read(nb::Write(b), &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(*back, b);
  }
  const std::string zeros = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
  const std::string all = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]";
  // A record is tray, slots and batch, in whole numbers, with the batch from 1 to 8 and pieces
  // from 0 to 20. The later texts have the right shape but break the count: a piece already dealt
  // must lie in exactly one place, and one not yet dealt in none. So batch 1 without its 9, a 5 in
  // the tray during batch 1, 17 in both tray and slots, or batch 8 with 20 missing are refused.
  const std::vector<std::string> broken = {
      "null",
      "{}",
      "[[3,6,9]," + zeros + "]",
      "[[3,6]," + zeros + ",1]",
      "[[3,6,9],[0,0,0],1]",
      "[[3,6,9]," + zeros + ",0]",
      "[[3,6,9]," + zeros + ",9]",
      "[[3,6,9]," + zeros + ",1.5]",
      "[[3,6,21]," + zeros + ",1]",
      "[[3,6,-1]," + zeros + ",1]",
      "[[3,6,\"9\"]," + zeros + ",1]",
      "[[3,3,9]," + zeros + ",1]",
      "[[3,6,9],[3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],1]",
      "[[3,6,0]," + zeros + ",1]",
      "[[3,6,5]," + zeros + ",1]",
      "[[0,0,0]," + zeros + ",8]",
      "[[0,0,17]," + all + ",8]",
      "[[0,0,0],[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,0],8]",
  };
  for (const std::string& text : broken) {
    // A fresh string for each text, so a reason left by an earlier refusal cannot pass for this
    // one.
    std::string why;
    EXPECT_FALSE(nb::Read(Json(text), &why).has_value()) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
