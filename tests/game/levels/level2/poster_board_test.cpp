// The poster jigsaw without its scene: the hit circle's rim, drops of every
// kind from one small layout, the order of overlapping circles, turns round
// to the first step, the lock-in and the win, the reset, the skip and the
// saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "game/levels/level2/mg_onposter/poster_board.h"
#include "platform/value.h"

namespace {

namespace pb = game::poster_board;
using pb::DropKind;
using plat::Point;

// Pieces and places count from 1 and the state's lists from 0. A 0 stands for an empty place or
// for no piece and must not be passed here: 0 - 1 cast to size_t wraps to a huge index.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

// Pieces in place; `steps` overrides the start steps of the named pieces.
pb::State Layout(std::vector<std::pair<int, int>> place_piece, std::vector<std::pair<int, int>> piece_step = {}) {
  // Pieces that are not named keep their start position and start step, so a piece set on its own
  // place is locked in only if its step is 0 as well.
  pb::State s = pb::StartConditions();
  for (auto [place, piece] : place_piece) {
    // The state holds a piece's place and its position separately, so both are set together; with
    // only one written, PlaceOf and Draw would disagree about the piece.
    s.places[Ix(place)] = piece;
    s.pos[Ix(piece)] = pb::Centre(place);
  }
  for (auto [piece, step] : piece_step) s.steps[Ix(piece)] = step;
  return s;
}

// The squared distance is enough to tell which of two centres is nearer, so no root is taken.
double Dist2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

TEST(PosterBoard, TheStepIsNotAQuarterPiAndTheRimOfAPlaceHits) {
  // Eight steps make -6.28, a little short of a full turn of 2π (about 6.2832). Code that worked
  // with π/4 would fail these two lines.
  EXPECT_DOUBLE_EQ(pb::Angle(1), -0.785);
  EXPECT_DOUBLE_EQ(pb::Angle(8), -6.28);
  const Point c = pb::Centre(8);  // (300, 528)
  // The last row tells a circle from a box: (50, 50) off the centre lies inside a square of
  // half-width 70, but 50² + 50² = 5000 is more than 70² = 4900.
  struct Case {
    Point p;
    bool hit;
  } cases[] = {{c, true},
               {{c.x + 70, c.y}, true},
               {{c.x, c.y - 70}, true},
               {{c.x + 42, c.y + 56}, true},  // 42² + 56² = 70²
               {{c.x + 70.01, c.y}, false},
               {{c.x + 50, c.y + 50}, false}};
  for (const Case& k : cases)
    EXPECT_EQ(pb::CheckHit(k.p, 8), k.hit) << k.p.x << ", " << k.p.y;
  // Places run from 1 to 22; the numbers just outside must miss, even with a point that is a real
  // centre.
  EXPECT_FALSE(pb::CheckHit(c, 0));
  EXPECT_FALSE(pb::CheckHit(c, 23));
}

TEST(PosterBoard, StartConditionsHoldNoPlaceAndNoPieceIsLockedIn) {
  const pb::State s = pb::StartConditions();
  for (int i = 1; i <= pb::kPieces; ++i) {
    EXPECT_EQ(s.places[Ix(i)], 0);
    EXPECT_EQ(pb::PlaceOf(s, i), 0);
    EXPECT_FALSE(pb::LockedIn(s, i));
    EXPECT_EQ(pb::Draw(s, i).at, pb::Start(i));
  }
  // Being upright is not enough to be locked in: 5 and 14 start at step 0, yet the loop above
  // found them loose because they hold no place.
  EXPECT_EQ(s.steps[Ix(5)], 0);
  EXPECT_EQ(s.steps[Ix(14)], 0);
  EXPECT_EQ(pb::Start(1), (Point{976, 118}));
  EXPECT_EQ(pb::Centre(22), (Point{634, 274}));
  EXPECT_FALSE(pb::CheckWin(s));
  EXPECT_TRUE(pb::CheckWin(pb::Solved()));
}

// One layout for every drop: piece 2 loose on place 3, piece 4 locked in on
// place 4, piece 7 loose on place 2 (piece 2's own), piece 9 free at its
// start; the rest at their start positions.
TEST(PosterBoard, DropsOfEveryKind) {
  const pb::State base = Layout({{3, 2}, {4, 4}, {2, 7}}, {{4, 0}});
  struct Case {
    const char* what;
    int piece;
    Point at;
    DropKind kind;
    int place;        // where the dropped piece is afterwards, 0 free
    // On a hit this is the centre of the place, or the old position when a locked-in piece sends
    // the dropped one back. A free drop is rounded down and held within x 50 to 974 and y 50 to
    // 576, so (980.9, 20.5) becomes (974, 50).
    Point to;         // its stored position afterwards
    int pushed;       // the piece pushed out
    // The pushed piece takes over what the dropped one left. Piece 2 going from place 3 to place 2
    // sends piece 7 to place 3; piece 9 coming from a free position sends piece 2 to Start(9),
    // where it holds no place.
    int pushed_place; // where that one is afterwards
    Point pushed_to;
    // Speaks of the dropped piece only. Pieces 2 and 7 reach their own places in the rows below
    // but are not upright, so they stay loose.
    bool locked_in;
  } cases[] = {
      {"own place held by a loose piece, from another place", 2, pb::Centre(2), DropKind::kOwnSwap, 2, pb::Centre(2), 7, 3,
       pb::Centre(3), false},
      {"own empty place, from another place", 7, pb::Centre(7), DropKind::kOwnEmpty, 7, pb::Centre(7), 0, 0, {}, false},
      {"own empty place, upright", 5, pb::Centre(5), DropKind::kOwnEmpty, 5, pb::Centre(5), 0, 0, {}, true},
      {"own empty place, upright", 14, {pb::Centre(14).x + 30, pb::Centre(14).y}, DropKind::kOwnEmpty, 14,
       pb::Centre(14), 0, 0, {}, true},
      {"another place with a loose piece, from a free position", 9, pb::Centre(3), DropKind::kOtherSwap, 3, pb::Centre(3),
       2, 0, pb::Start(9), false},
      {"another place with a loose piece, from a place", 7, pb::Centre(3), DropKind::kOtherSwap, 3, pb::Centre(3), 2, 2,
       pb::Centre(2), false},
      {"another place with a locked-in piece, from a place", 2, pb::Centre(4), DropKind::kOtherLocked, 3, pb::Centre(3), 0,
       0, {}, false},
      {"another place with a locked-in piece, from a free position", 9, pb::Centre(4), DropKind::kOtherLocked, 0,
       pb::Start(9), 0, 0, {}, false},
      {"another empty place", 9, pb::Centre(8), DropKind::kOtherEmpty, 8, pb::Centre(8), 0, 0, {}, false},
      {"back onto the place it came from", 2, pb::Centre(3), DropKind::kOtherEmpty, 3, pb::Centre(3), 0, 0, {}, false},
      {"no place, clamped", 9, {20, 700}, DropKind::kFree, 0, {50, 576}, 0, 0, {}, false},
      {"no place, from a place, rounded down", 2, {980.9, 20.5}, DropKind::kFree, 0, {974, 50}, 0, 0, {}, false},
      {"no place, inside the area", 9, {960.7, 560.2}, DropKind::kFree, 0, {960, 560}, 0, 0, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ", piece " + std::to_string(k.piece));
    pb::State s = base;
    // DropPic changes the state and also returns what it did; the checks below hold the two
    // against each other, since an animation built from the result must end where the state says.
    const pb::Drop d = pb::DropPic(s, k.piece, k.at);
    EXPECT_EQ(d.kind, k.kind);
    EXPECT_EQ(pb::PlaceOf(s, k.piece), k.place);
    EXPECT_EQ(s.pos[Ix(k.piece)], k.to);
    EXPECT_EQ(d.to, k.to);
    EXPECT_EQ(d.pushed, k.pushed);
    EXPECT_EQ(d.locked_in, k.locked_in);
    EXPECT_EQ(pb::LockedIn(s, k.piece), k.locked_in);
    if (k.pushed) {
      EXPECT_EQ(pb::PlaceOf(s, k.pushed), k.pushed_place);
      EXPECT_EQ(s.pos[Ix(k.pushed)], k.pushed_to);
      // Compared with base, because s already has the pushed piece's new position.
      EXPECT_EQ(d.pushed_from, base.pos[Ix(k.pushed)]);
    }
    // Piece 4 never moves, and no piece holds two places.
    EXPECT_EQ(pb::PlaceOf(s, 4), 4);
    // A drop that filled the new place without clearing the old one would leave the piece counted
    // twice here.
    for (int i = 1; i <= pb::kPieces; ++i) {
      int held = 0;
      for (int p : s.places) held += p == i;
      EXPECT_LE(held, 1) << "piece " << i;
    }
  }
}

TEST(PosterBoard, OverlappingCirclesTakeTheOwnPlaceFirstElseTheLowestNumber) {
  // Near place 7's centre, yet within reach of place 6.
  const Point p = {375, 290};
  // These three lines guard the choice of p: without a real overlap, and place 7 being the nearer,
  // the cases below would prove nothing.
  ASSERT_TRUE(pb::CheckHit(p, 6));
  ASSERT_TRUE(pb::CheckHit(p, 7));
  ASSERT_LT(Dist2(p, pb::Centre(7)), Dist2(p, pb::Centre(6)));
  {
    pb::State s = pb::StartConditions();
    EXPECT_EQ(pb::DropPic(s, 6, p).place, 6);
  }
  {
    pb::State s = pb::StartConditions();
    EXPECT_EQ(pb::DropPic(s, 1, p).place, 6) << "the lower number, not the nearer centre";
  }
  {
    pb::State s = pb::StartConditions();
    // Place 6 has the lower number and is hit too, so only the rule that the own place comes first
    // can give 7.
    EXPECT_EQ(pb::DropPic(s, 7, p).place, 7);
  }
  // A locked-in piece on the first circle in order sends the piece back,
  // though the second circle is free.
  pb::State s = Layout({{6, 6}}, {{6, 0}});
  const pb::Drop d = pb::DropPic(s, 1, p);
  EXPECT_EQ(d.kind, DropKind::kOtherLocked);
  EXPECT_EQ(s.pos[Ix(1)], pb::Start(1));
}

TEST(PosterBoard, EightClicksComeBackAndTheTurnFromSevenGoesOnToAFullTurn) {
  pb::State s = Layout({{3, 3}});  // piece 3 on its own place at step 6
  std::vector<int> seen;
  for (int k = 0; k < 8; ++k) {
    const int before = s.steps[Ix(3)];
    // RotatePic does not refuse a locked-in piece: the second call brings piece 3 to step 0 and
    // the third turns it on to 1. In the room such a piece takes no clicks.
    const pb::Turn t = pb::RotatePic(s, 3);
    EXPECT_EQ(t.from, before);
    // The target angle goes on past step 7, from -5.495 to -6.28, so the piece keeps turning the
    // same way instead of spinning back to 0. The stored step is 0 by then, and Draw gives angle
    // 0.
    EXPECT_DOUBLE_EQ(t.to_ang, t.from_ang - 0.785);
    EXPECT_EQ(t.locked_in, t.to == 0);
    if (t.from == 7) {
      EXPECT_DOUBLE_EQ(t.to_ang, -6.28);
      EXPECT_DOUBLE_EQ(pb::Draw(s, 3).angle, 0);
      EXPECT_TRUE(pb::Draw(s, 3).locked_in);
    }
    seen.push_back(t.to);
  }
  EXPECT_EQ(seen, (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.steps[Ix(3)], pb::start_state[Ix(3)]);
}

TEST(PosterBoard, APiecePushedOntoItsOwnPlaceCountsForTheWin) {
  // Everything solved but pieces 1 and 2, which stand on each other's
  // places upright; dropping 2 onto its own place pushes 1 onto its own.
  pb::State s = pb::Solved();
  s.skip = false;
  s.places[Ix(1)] = 2;
  s.places[Ix(2)] = 1;
  s.pos[Ix(1)] = pb::Centre(2);
  s.pos[Ix(2)] = pb::Centre(1);
  EXPECT_FALSE(pb::CheckWin(s));
  const pb::Drop d = pb::DropPic(s, 2, pb::Centre(2));
  EXPECT_EQ(d.kind, DropKind::kOwnSwap);
  // Piece 2 came from place 1, so that is where piece 1 goes, which happens to be its own place.
  // Its steps are still 0 from Solved(), so it counts as locked in without a drop or turn of its
  // own.
  EXPECT_EQ(d.pushed, 1);
  EXPECT_TRUE(d.locked_in);
  EXPECT_TRUE(pb::LockedIn(s, 1));
  EXPECT_TRUE(pb::CheckWin(s));
}

TEST(PosterBoard, ResetReturnsEveryPieceAndDoesNothingAtTheStart) {
  pb::State s = pb::StartConditions();
  EXPECT_FALSE(pb::Reset(s).has_value());
  EXPECT_EQ(s, pb::StartConditions());

  // Three kinds of change for the reset to undo: a piece on a place, a piece lying free and a
  // piece that was only turned.
  pb::DropPic(s, 5, pb::Centre(5));
  pb::DropPic(s, 9, {20, 700});
  pb::RotatePic(s, 12);
  s.skip = true;
  const auto w = pb::Reset(s);
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(s, pb::StartConditions());
  // The sweep names just the pieces that differ from the start: 5 was moved but never turned, 12
  // was turned but never moved. Piece 9 sets off from the clamped point, not from (20, 700).
  EXPECT_EQ(w->moved, (std::vector<pb::Move>{{5, pb::Centre(5), pb::Start(5)}, {9, {50, 576}, pb::Start(9)}}));
  // Piece 12 starts at step 2 and one click took it to 3, so the reset turns it back by one step,
  // from -2.355 to -1.57.
  EXPECT_EQ(w->turned, (std::vector<pb::Rotation>{{12, pb::Angle(3), pb::Angle(2)}}));
}

TEST(PosterBoard, SkipMovesOnlyWhatIsNotRightAndSolves) {
  pb::State s = Layout({{5, 5}, {3, 3}});  // 5 upright, 3 at step 6
  const pb::Sweep w = pb::Skip(s);
  EXPECT_TRUE(pb::CheckWin(s));
  EXPECT_TRUE(s.skip);
  // The 22 pieces less 5 and 3, which already lie on their places; 3 still has to be turned.
  EXPECT_EQ(w.moved.size(), 20u);
  for (const pb::Move& m : w.moved) {
    EXPECT_NE(m.piece, 5);
    EXPECT_NE(m.piece, 3);
    EXPECT_EQ(m.to, pb::Centre(m.piece));
  }
  // Every piece started off upright but 5 and 14, 3 among them.
  EXPECT_EQ(w.turned.size(), 20u);
  for (const pb::Rotation& r : w.turned) EXPECT_DOUBLE_EQ(r.to_ang, 0);
}

TEST(PosterBoard, TheRecordKeepsPlacesStepsAndPositions) {
  pb::State s = Layout({{3, 2}, {4, 4}}, {{4, 0}});
  // This drop hits no place, so it is stored in whole numbers, which come back from the text form
  // unchanged.
  pb::DropPic(s, 9, {123.6, 321.2});
  plat::Value rec = {{"done", 0}, {"start", 1}, {"skiptimer", 12.5}};
  pb::Write(rec, s);
  // The first list of "state" goes by place and holds pieces, the second goes by piece and holds
  // steps. Both are read from 0 here: [0][2] is place 3, [1][3] is piece 4.
  EXPECT_EQ(rec["state"][0][2], 2);
  EXPECT_EQ(rec["state"][1][3], 0);
  EXPECT_EQ(rec["state_pos"][8], plat::Value::array({123, 321}));
  // Write leaves the record's other entries alone, as the same record also carries progress and
  // the skip timer.
  EXPECT_EQ(rec["skiptimer"], 12.5);
  plat::Value reloaded;
  ASSERT_TRUE(plat::ParseValue(plat::DumpSafe(rec), reloaded));
  std::string why;
  const auto back = pb::Read(reloaded, &why);
  ASSERT_TRUE(back.has_value()) << why;
  EXPECT_EQ(*back, s);

  // A record without a board is no error: nothing is returned and the reason stays empty. That
  // sets a puzzle not yet begun apart from a damaged one, which must give a reason.
  EXPECT_FALSE(pb::Read(plat::Value::object(), &why).has_value());
  EXPECT_TRUE(why.empty());

  // Each row spoils one thing in a copy of the good record. Writing piece 2 on place 1 makes a
  // duplicate because the layout already has it on place 3.
  struct Bad {
    const char* what;
    void (*spoil)(plat::Value&);
  } bad[] = {
      {"state not two lists", [](plat::Value& r) { r["state"] = plat::Value::array({1, 2}); }},
      {"a list too short", [](plat::Value& r) { r["state"][0].erase(0); }},
      {"a piece out of range", [](plat::Value& r) { r["state"][0][0] = 23; }},
      {"a piece on two places", [](plat::Value& r) { r["state"][0][0] = 2; }},
      {"a step of 8", [](plat::Value& r) { r["state"][1][5] = 8; }},
      {"a fractional step", [](plat::Value& r) { r["state"][1][5] = 1.5; }},
      {"no positions", [](plat::Value& r) { r.erase("state_pos"); }},
      {"a position that is a text", [](plat::Value& r) { r["state_pos"][3][1] = "x"; }},
      {"skip of 2", [](plat::Value& r) { r["skip"] = 2; }},
  };
  for (const Bad& b : bad) {
    plat::Value r = rec;
    b.spoil(r);
    EXPECT_FALSE(pb::Read(r, &why).has_value()) << b.what;
    EXPECT_FALSE(why.empty()) << b.what;
  }
}

TEST(PosterBoard, TheDropPointIsLiftedOnTouchScreens) {
  EXPECT_EQ(pb::DropLift("pc", false), 0);
  EXPECT_EQ(pb::DropLift("mac", true), 0);
  // The flag makes a difference for "ios" alone; the lift on "android" is the same with and
  // without it.
  EXPECT_EQ(pb::DropLift("android", false), 100);
  EXPECT_EQ(pb::DropLift("android", true), 100);
  EXPECT_EQ(pb::DropLift("ios", false), 75);
  EXPECT_EQ(pb::DropLift("ios", true), 50);
}

}  // namespace
