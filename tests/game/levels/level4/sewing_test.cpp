// The sewing puzzle's rules without their view: clicks through the stages,
// the judgement, the take-back, the skip's moves, the flight times and the
// saved state read back or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/sewing_board.h"
#include "platform/value.h"

namespace {

namespace sw = game::sewing;
using sw::Board;
using sw::Verdict;
using plat::Value;

// A text that fails to parse is reported here, so a typing slip in a table row isn't taken for a
// state that Read refused. The check doesn't stop the test.
Value Json(const char* text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

// Clicks from a board, each answered with the place it took (0 none) and
// the verdict after it.
TEST(SewingBoard, ClicksAsATable) {
  struct Click {
    int num, place;
    Verdict verdict;
  };
  struct Case {
    const char* name;
    Board from;
    std::vector<Click> clicks;
  };
  // The rows that end right or won give the sequences: 1, 5 for stage 1, then 6, 2, 4, then 4, 1,
  // 7, 8. A Board left at its defaults is stage 1 with four empty places, 0 marking an empty one.
  const std::vector<Case> cases = {
      {"stage 1 right", {}, {{1, 1, Verdict::open}, {5, 2, Verdict::right}}},
      {"stage 1 reversed", {}, {{5, 1, Verdict::open}, {1, 2, Verdict::wrong}}},
      {"stage 2 judged after the third", {.stage = 2},
       {{6, 1, Verdict::open}, {2, 2, Verdict::open}, {4, 3, Verdict::right}}},
      {"stage 2 wrong third", {.stage = 2}, {{6, 1, Verdict::open}, {2, 2, Verdict::open}, {5, 3, Verdict::wrong}}},
      {"stage 3 won after the fourth", {.stage = 3},
       {{4, 1, Verdict::open}, {1, 2, Verdict::open}, {7, 3, Verdict::open}, {8, 4, Verdict::won}}},
      {"stage 3 wrong order", {.stage = 3},
       {{1, 1, Verdict::open}, {4, 2, Verdict::open}, {7, 3, Verdict::open}, {8, 4, Verdict::wrong}}},
      {"a chosen symbol takes no second place", {}, {{1, 1, Verdict::open}, {1, 0, Verdict::open}}},
      {"symbol 8 only in stage 3", {}, {{8, 0, Verdict::open}, {0, 0, Verdict::open}}},
      {"a full stage takes no more", {.stage = 1, .places = {5, 1, 0, 0}}, {{3, 0, Verdict::wrong}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is carried from click to click, so each row is one run of play and its verdicts
    // depend on the order of its clicks.
    Board b = c.from;
    for (const Click& k : c.clicks) {
      const sw::Pick p = sw::Choose(b, k.num);
      EXPECT_EQ(p.place, k.place) << "symbol " << k.num;
      if (p.place == 0) {
        EXPECT_EQ(p.after, b) << "an unanswered click changes nothing";
      }
      b = p.after;
      // The verdict is read after a refused click too: with 5, 1 in stage 1 the click on 3 takes
      // no place, and the full board is still judged wrong.
      EXPECT_EQ(sw::Judge(b), k.verdict) << "symbol " << k.num;
    }
  }
}

// A sewn stage opens the next one empty; a wrong one is cleared in its own
// stage only; the take-back returns the last symbol alone.
TEST(SewingBoard, SewingClearingAndTakingBack) {
  EXPECT_EQ(sw::Next({.stage = 1, .places = {1, 5, 0, 0}}), (Board{.stage = 2}));
  EXPECT_EQ(sw::Next({.stage = 2, .places = {6, 2, 4, 0}}), (Board{.stage = 3}));

  // The right four symbols with only the last two swapped. Clearing empties all four places, the
  // right 4 and 1 included, and keeps the stage.
  const Board wrong{.stage = 3, .places = {4, 1, 8, 7}};
  EXPECT_EQ(sw::Chosen(wrong), (std::vector<int>{4, 1, 8, 7}));
  EXPECT_EQ(sw::Cleared(wrong), (Board{.stage = 3}));
  EXPECT_EQ(sw::Chosen(Board{.stage = 2}), std::vector<int>{});

  // 4, 1, 7 chosen, 7 taken back, then 7 and 8 complete the stage.
  Board b{.stage = 3, .places = {4, 1, 7, 0}};
  const sw::Back back = sw::DeleteLast(b);
  EXPECT_EQ(back.place, 3);
  EXPECT_EQ(back.num, 7);
  EXPECT_EQ(back.after, (Board{.stage = 3, .places = {4, 1, 0, 0}}));
  // The 7 goes back to place 3, the first empty one, and 8 then fills place 4, which gives the
  // winning 4, 1, 7, 8.
  b = sw::Choose(back.after, 7).after;
  b = sw::Choose(b, 8).after;
  EXPECT_EQ(sw::Judge(b), Verdict::won);

  // With nothing chosen, place 0 says that no symbol came back, and the board stays as it was.
  const sw::Back none = sw::DeleteLast(Board{.stage = 2});
  EXPECT_EQ(none.place, 0);
  EXPECT_EQ(none.after, (Board{.stage = 2}));
  // Places count from 1, so an empty board is at place 1 and a full stage 3 at 5, one past its
  // last place.
  EXPECT_EQ(sw::Current(Board{}), 1);
  EXPECT_EQ(sw::Current(Board{.stage = 3, .places = {4, 1, 7, 8}}), 5);
}

// What a skip moves, from the stage it starts in.
TEST(SewingBoard, SkipMovesAsATable) {
  struct Case {
    const char* name;
    Board before;
    std::vector<sw::SkipMove> moves;
  };
  // Each move gives the place, its right symbol, whether that symbol must still be brought in, and
  // the wrong symbol to send home, 0 for none. With 6, 7 in stage 2, the 6 stays, 2 comes in while
  // 7 goes home, and 4 comes into the empty third place.
  const std::vector<Case> cases = {
      {"stage 1 empty", {}, {{1, 1, true, 0}, {2, 5, true, 0}}},
      {"stage 1 with a wrong symbol at place 1", {.stage = 1, .places = {3, 0, 0, 0}},
       {{1, 1, true, 3}, {2, 5, true, 0}}},
      {"stage 1 with a right one kept", {.stage = 1, .places = {1, 0, 0, 0}}, {{1, 1, false, 0}, {2, 5, true, 0}}},
      // Both are right symbols of the stage: they stay at the sewing point.
      {"stage 1 swapped", {.stage = 1, .places = {5, 1, 0, 0}}, {{1, 1, false, 0}, {2, 5, false, 0}}},
      {"stage 2 half done", {.stage = 2, .places = {6, 7, 0, 0}},
       {{1, 6, false, 0}, {2, 2, true, 7}, {3, 4, true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<sw::SkipMove> got = sw::SkipMoves(c.before);
    // The sizes must match before the loop, which indexes the expected moves by the count of the
    // returned ones.
    ASSERT_EQ(got.size(), c.moves.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].place, c.moves[i].place);
      EXPECT_EQ(got[i].right, c.moves[i].right);
      EXPECT_EQ(got[i].in, c.moves[i].in) << "place " << got[i].place;
      EXPECT_EQ(got[i].home, c.moves[i].home) << "place " << got[i].place;
    }
  }
  EXPECT_EQ(sw::Skipped(), (Board{.stage = 3, .places = {4, 1, 7, 8}}));
  EXPECT_EQ(sw::Judge(sw::Skipped()), Verdict::won);
}

// Between the two limits a flight takes a second per 1000 units: 60 by 80 is 100 units and 0.1 s,
// 250 units take 0.25 s. The 50 units of 30 by 40 would give 0.05 s and are raised to 0.1, while
// 900 are cut to 0.4.
TEST(SewingBoard, FlightTimesAndHomes) {
  EXPECT_DOUBLE_EQ(sw::FlightTime({0, 0}, {60, 80}), 0.1) << "100 units";
  EXPECT_DOUBLE_EQ(sw::FlightTime({0, 0}, {30, 40}), 0.1) << "shorter is still 0.1 s";
  EXPECT_DOUBLE_EQ(sw::FlightTime({0, 0}, {0, 250}), 0.25);
  EXPECT_DOUBLE_EQ(sw::FlightTime({0, 0}, {0, 900}), 0.4) << "longer is 0.4 s";
  // The stage comes first, then the symbol. The positions are compared exactly, so moving a
  // symbol's home means changing it here as well.
  EXPECT_EQ(sw::Home(1, 1), (sw::Spot{-420, -287}));
  EXPECT_EQ(sw::Home(2, 5), (sw::Spot{-315, 150}));
  EXPECT_EQ(sw::Home(3, 8), (sw::Spot{-1, -332}));
  EXPECT_EQ(sw::Symbols(1), 7);
  EXPECT_EQ(sw::Symbols(3), 8);
  EXPECT_FALSE(sw::IsSymbol(2, 8));
}

// Every state the game writes reads back; one it never writes is refused
// with its reason.
TEST(SewingBoard, SavedStatesReadOrRefused) {
  // Full boards in a wrong order, such as 5, 1 in stage 1, must read back too: Read checks the
  // form of a state, not whether its sequence is right.
  for (const Board& b : {Board{}, Board{.stage = 1, .places = {5, 1, 0, 0}}, Board{.stage = 2, .places = {6, 2, 0, 0}},
                         Board{.stage = 3, .places = {8, 7, 6, 5}}, sw::Skipped()}) {
    std::string why;
    const auto back = sw::Read(sw::Write(b), &why);
    ASSERT_TRUE(back.has_value()) << plat::DumpSafe(sw::Write(b)) << ": " << why;
    EXPECT_EQ(*back, b);
  }
  // The round trip above would still pass if Write and Read changed together, so the written text
  // itself is pinned here.
  EXPECT_EQ(plat::DumpSafe(sw::Write(Board{})), "[1,[0,0,0,0]]");
  struct Bad {
    const char* state;
    const char* why;
  };
  // Places in the reasons count from 1. A 9 in stage 1 gets the 0-8 reason, while 8 is a symbol
  // number and gets the stage's own. Stage 1.5 is refused, not rounded, and so is a stage given as
  // text.
  const std::vector<Bad> bad = {
      {"{}", "state is not a stage and its places"},
      {"[1]", "state is not a stage and its places"},
      {"[0, [0,0,0,0]]", "the stage is not 1, 2 or 3"},
      {"[4, [0,0,0,0]]", "the stage is not 1, 2 or 3"},
      {"[1.5, [0,0,0,0]]", "the stage is not 1, 2 or 3"},
      {"[\"1\", [0,0,0,0]]", "the stage is not 1, 2 or 3"},
      {"[1, [0,0,0]]", "the places are not a list of four"},
      {"[1, {}]", "the places are not a list of four"},
      {"[1, [9,0,0,0]]", "place 1 holds no symbol number 0-8"},
      {"[1, [-1,0,0,0]]", "place 1 holds no symbol number 0-8"},
      {"[1, [1,null,0,0]]", "place 2 holds no symbol number 0-8"},
      {"[1, [8,0,0,0]]", "place 1 holds symbol 8, which stage 1 has not"},
      {"[1, [1,5,3,0]]", "place 3 lies past the stage's sequence"},
      {"[2, [0,2,0,0]]", "place 2 is filled after an empty place"},
      {"[3, [4,4,0,0]]", "symbol 4 is chosen twice"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.state);
    std::string why;
    EXPECT_FALSE(sw::Read(Json(c.state), &why).has_value());
    // The reason is compared word for word, so a state refused by a different check than the one
    // meant fails here.
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
