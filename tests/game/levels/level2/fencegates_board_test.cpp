// The fence gates' wolf puzzle without its scene: the boards' start jumps,
// the jump rule, each board played through to the next and the win, a dead
// end, undo back to the start after a reload, the restart, the skip and the
// saved record's lists, damaged ones refused.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fencegates_solutions.h"
#include "game/levels/level2/rm_forestthicket/fencegates_board.h"

// Readable failures: the lists as the record keeps them.
namespace game::fencegates_board {
// gtest finds these printers by argument-dependent lookup, so they have to stand in the namespace
// of the types they print. Elsewhere they would be passed over and a failure would show raw bytes.
void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.col << ", " << c.row << ")"; }
// MovesValue takes a whole state, so the single move is wrapped in one with no wolves and itself
// as the entire undo list.
void PrintTo(const Move& m, std::ostream* os) { *os << plat::DumpSafe(MovesValue(State{{}, 1, {m}})); }
void PrintTo(const State& st, std::ostream* os) {
  *os << plat::DumpSafe(StateValue(st)) << " undo " << plat::DumpSafe(MovesValue(st));
}
}  // namespace game::fencegates_board

namespace {

namespace fb = game::fencegates_board;
using fb::Cell;
using fb::State;
using fb::Verdict;
using level2test::FencegatesSolutions;
using level2test::WolfJump;
using plat::Value;

// Board s current on its start cells, the boards before it solved.
State AtStart(int s) {
  // Board and wolf numbers count from 1 while the lists count from 0, hence the b - 1 here. For s
  // = 3, boards 1 and 2 are overwritten with their skipped form of one wolf each, board 3 keeps
  // its start cells and the undo list stays empty. For s = 1 the loop does not run.
  State st = fb::StartConditions();
  for (int b = 1; b < s; ++b) st.wolves[b - 1] = fb::Skip().wolves[b - 1];
  st.current = s;
  return st;
}

// Board s current with only the listed wolves on it.
State Placed(int s, const std::vector<std::pair<int, Cell>>& wolves) {
  // Starting from AtStart keeps the list at its full length, so a wolf not listed stays in its
  // place as an empty entry, the same as an eaten one. The other boards and the undo list are left
  // alone.
  State st = AtStart(s);
  for (auto& w : st.wolves[s - 1]) w.reset();
  for (const auto& [i, c] : wolves) st.wolves[s - 1][i - 1] = c;
  return st;
}

// The lists as the profile keeps them: written, saved as text, read back.
std::optional<State> Reloaded(const State& st, std::string* why = nullptr) {
  // The trip through text is deliberate: it checks what survives writing and parsing, not just the
  // values in memory. An empty result means either that the text did not parse or that Read
  // refused the lists; in the second case Read can explain itself through why.
  Value record = Value::object({{"state", fb::StateValue(st)}, {"moves_made", fb::MovesValue(st)}});
  Value back;
  if (!plat::ParseValue(plat::DumpSafe(record), back)) return std::nullopt;
  return fb::Read(back["state"], back["moves_made"], why);
}

// The jumps go straight to ChooseMove with no CheckWin between them, so the current board does not
// change here, even after its last jump. A failed ASSERT leaves this helper but not the test that
// called it.
void Play(State& st, const std::vector<WolfJump>& jumps) {
  for (const WolfJump& j : jumps) ASSERT_TRUE(fb::ChooseMove(st, j.wolf, j.dir)) << j.wolf << "/" << j.dir;
}

// Gives the first n jumps of a board's stored way. n must not exceed the length of that way, as
// nothing here cuts it down.
std::vector<WolfJump> Prefix(int board, std::size_t n) {
  const auto& all = FencegatesSolutions()[static_cast<std::size_t>(board - 1)];
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Board 1 solved by its stored way, board 2 current.
State OnBoard2() {
  // CheckWin is what moves the game on: without it board 1 would be down to one wolf but still
  // current, with its jumps still on the undo list. Later tests use this state as the exact start
  // of board 2 and compare whole states with it.
  State st = fb::StartConditions();
  Play(st, FencegatesSolutions()[0]);
  fb::CheckWin(st);
  return st;
}

TEST(FencegatesBoard, EachBoardStartsWithItsOwnFewJumps) {
  struct Jump {
    int wolf, dir;
    Cell landing;
    bool operator==(const Jump&) const = default;
  };
  // The order matters, because whole lists are compared: by wolf first, then by direction, as the
  // loops below find them. Directions are 1 left, 2 up, 3 right, 4 down. On board 2, wolf 5 stands
  // at (4, 1), so a jump to the left lands two columns on at (2, 1) and one to the right at (6,
  // 1).
  const std::vector<std::vector<Jump>> expected = {
      {{1, 4, {2, 3}}, {4, 3, {6, 2}}, {8, 4, {7, 3}}},
      {{5, 1, {2, 1}}, {5, 3, {6, 1}}},
      {{4, 2, {3, 1}}, {9, 3, {6, 3}}, {11, 1, {3, 1}}},
  };
  for (int s = 1; s <= fb::kBoards; ++s) {
    SCOPED_TRACE("board " + std::to_string(s));
    std::vector<Jump> found;
    const State st = AtStart(s);
    for (int i = 1; i <= fb::WolfCount(s); ++i)
      for (int d = 1; d <= fb::kDirections; ++d) {
        // Each try works on its own copy, since a legal jump changes the board and would spoil the
        // tries after it.
        State after = st;
        if (fb::ChooseMove(after, i, d)) found.push_back({i, d, *after.wolves[s - 1][i - 1]});
      }
    EXPECT_EQ(found, expected[s - 1]);
    // The start lists are boards a record may hold: no hole, no cell twice.
    EXPECT_TRUE(Reloaded(st));
  }
  EXPECT_EQ(fb::WolfCount(1), 9);
  EXPECT_EQ(fb::WolfCount(2), 11);
  EXPECT_EQ(fb::WolfCount(3), 14);
}

TEST(FencegatesBoard, ArrowsTakeInputExactlyForLegalJumps) {
  struct Case {
    const char* name;
    int board;
    std::vector<std::pair<int, Cell>> wolves;
    int chosen;
    std::array<bool, 4> arrows;  // left, up, right, down
  };
  // Columns grow to the right and rows downwards. Take wolves 4 at (4, 2) and 5 at (5, 2) on board
  // 1: wolf 5 jumping left would land on (3, 2), a hole, so it has no jump, while wolf 4 jumping
  // right passes (5, 2) and lands on (6, 2), which is free.
  const std::vector<Case> cases = {
      {"left landing and row 1 off the grid; over a hole down, right to a free cell", 2,
       {{1, {2, 1}}, {2, {1, 1}}, {3, {3, 1}}}, 1, {false, false, true, false}},
      {"down landing off the grid below a free cell; up legal; nothing to jump right", 3,
       {{1, {3, 4}}, {2, {3, 5}}, {3, {3, 3}}}, 1, {false, true, false, false}},
      {"right landing off the grid, holes over, under and behind", 2,
       {{1, {6, 4}}, {2, {7, 4}}, {3, {5, 4}}}, 1, {false, false, false, false}},
      {"landing on a hole, though no wolf stands there", 1, {{4, {4, 2}}, {5, {5, 2}}}, 5,
       {false, false, false, false}},
      {"the same pair jumped the other way lands free", 1, {{4, {4, 2}}, {5, {5, 2}}}, 4,
       {false, false, true, false}},
      {"wolves on both landings", 2, {{1, {3, 1}}, {5, {4, 1}}, {8, {5, 1}}, {2, {3, 2}}, {3, {3, 3}}}, 1,
       {false, false, false, false}},
      {"those landings free: left, right and down", 2, {{1, {3, 1}}, {5, {4, 1}}, {2, {3, 2}}, {6, {2, 1}}}, 1,
       {true, false, true, true}},
      {"nothing to jump next to a free landing", 1, {{2, {2, 2}}, {4, {4, 2}}}, 2, {false, false, false, false}},
      {"an eaten wolf has no jump", 2, {{2, {1, 1}}, {3, {3, 1}}}, 1, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const State st = Placed(c.board, c.wolves);
    // Three functions must agree on one rule: the arrows offered, the blocked test, which is true
    // exactly when all four arrows are off, and ChooseMove, which accepts a direction exactly when
    // its arrow is on.
    EXPECT_EQ(fb::CheckAvailibleNow(st, c.chosen), c.arrows);
    EXPECT_EQ(fb::CheckForBlock(st, c.chosen), c.arrows == (std::array<bool, 4>{}));
    for (int d = 1; d <= fb::kDirections; ++d) {
      State after = st;
      EXPECT_EQ(fb::ChooseMove(after, c.chosen, d).has_value(), c.arrows[d - 1]) << "direction " << d;
      if (!c.arrows[d - 1]) {
        // The comparison covers the undo list too, so a refused jump may not leave an entry there
        // that undo would later try to take back.
        EXPECT_EQ(after, st) << "an illegal jump changed the board, direction " << d;
      }
    }
  }
}

TEST(FencegatesBoard, AJumpEatsTheWolfItPassesAndGoesOnTheUndoList) {
  State st = AtStart(2);
  const auto m = fb::ChooseMove(st, 5, 3);
  ASSERT_TRUE(m);
  // A move holds the cell jumped over, the cell the jumper left, the eaten wolf and the jumper, in
  // that order. Here wolf 5 leaves (4, 1), passes wolf 8 on (5, 1) and lands on (6, 1). The
  // landing cell is not stored, as it follows from the other two.
  EXPECT_EQ(*m, (fb::Move{{5, 1}, {4, 1}, 8, 5}));
  EXPECT_EQ(st.moves_made, std::vector<fb::Move>{*m});
  EXPECT_EQ(st.wolves[1][4], (Cell{6, 1}));
  EXPECT_FALSE(st.wolves[1][7]);
  EXPECT_EQ(fb::Eaten(st.wolves[1]), 1);
  // The record keeps the eaten wolf as the boolean false.
  EXPECT_EQ(fb::StateValue(st)[1][7], Value(false));
  // In the record the two wolf numbers share a list of their own, eaten first and jumper second.
  EXPECT_EQ(fb::MovesValue(st), Value::parse("[[[5, 1], [4, 1], [8, 5]]]"));
}

// Every board played by its stored way: each jump legal and kept in the
// record, the last one changing the board though no jump is left.
TEST(FencegatesBoard, EveryBoardIsSolvedByItsStoredWay) {
  // One state runs through all three boards, so boards 2 and 3 are entered by winning the one
  // before, not by being set up.
  State st = fb::StartConditions();
  const std::array<Verdict, 3> last = {Verdict::kNextBoard, Verdict::kNextBoard, Verdict::kWon};
  for (int s = 1; s <= fb::kBoards; ++s) {
    SCOPED_TRACE("board " + std::to_string(s));
    const auto& way = FencegatesSolutions()[static_cast<std::size_t>(s - 1)];
    // A jump eats exactly one wolf and one must remain, so the 9 wolves of board 1 take 8 jumps,
    // the 11 of board 2 take 10 and the 14 of board 3 take 13.
    ASSERT_EQ(static_cast<int>(way.size()), fb::WolfCount(s) - 1);
    for (std::size_t k = 0; k < way.size(); ++k) {
      ASSERT_TRUE(fb::ChooseMove(st, way[k].wolf, way[k].dir)) << "jump " << k + 1;
      // Saved before CheckWin runs, so after the last jump the record has a finished board that is
      // still current, with its full undo list. Such a record has to load as well.
      const auto saved = Reloaded(st);
      ASSERT_TRUE(saved) << "jump " << k + 1;
      EXPECT_EQ(*saved, st);
      const fb::Check check = fb::CheckWin(st);
      EXPECT_EQ(check.verdict, k + 1 < way.size() ? Verdict::kPlaying : last[s - 1]) << "jump " << k + 1;
    }
    // After board 3 this gives 4, the value that stands for the solved puzzle, as the check after
    // the loop confirms.
    EXPECT_EQ(st.current, s + 1);
    EXPECT_TRUE(st.moves_made.empty());
    EXPECT_EQ(fb::Present(st.wolves[s - 1]), 1);
    // Nothing to take back on the new board.
    const State changed = st;
    EXPECT_FALSE(fb::ResetMove(st));
    EXPECT_EQ(st, changed);
    EXPECT_TRUE(Reloaded(st));
  }
  EXPECT_EQ(st.current, fb::kSolved);
  // Asking again after the win must give the same answer and must not push the board number past
  // the solved value.
  EXPECT_EQ(fb::CheckWin(st).verdict, Verdict::kWon);
  EXPECT_EQ(st.current, fb::kSolved);
}

TEST(FencegatesBoard, ADeadEndRestartsTheBoardAndCannotBeUndone) {
  struct Case {
    int board;
    std::vector<WolfJump> jumps;
    std::vector<int> eaten, moved;
  };
  // The moved list names wolves that are still present but away from their start. On board 1 wolf
  // 4 jumps and is then eaten, so it is listed as eaten and not as moved: four jumps give four
  // eaten wolves, and just 1 and 9 have to walk back.
  const std::vector<Case> cases = {
      {1, {{1, 4}, {1, 3}, {4, 3}, {9, 1}}, {2, 3, 4, 5}, {1, 9}},
      {2, {{5, 1}, {3, 2}, {3, 1}, {7, 2}, {8, 1}, {10, 2}}, {1, 2, 5, 6, 7, 9}, {3, 8, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("board " + std::to_string(c.board));
    State st = c.board == 1 ? fb::StartConditions() : OnBoard2();
    const State before = st;
    for (std::size_t k = 0; k < c.jumps.size(); ++k) {
      ASSERT_TRUE(fb::ChooseMove(st, c.jumps[k].wolf, c.jumps[k].dir));
      // The check after the last jump is left to the call below, because it restarts the board as
      // it reports the dead end; a second call would see the fresh board.
      if (k + 1 < c.jumps.size()) {
        ASSERT_EQ(fb::CheckWin(st).verdict, Verdict::kPlaying) << "jump " << k + 1;
      }
    }
    const fb::Check check = fb::CheckWin(st);
    EXPECT_EQ(check.verdict, Verdict::kDeadEnd);
    EXPECT_EQ(check.restart.eaten, c.eaten);
    EXPECT_EQ(check.restart.moved, c.moved);
    // CheckWin has already put the wolves back and emptied the undo list, so the state equals the
    // one before the first jump and there is nothing to undo.
    EXPECT_EQ(st, before);
    EXPECT_FALSE(fb::ResetMove(st));
  }
}

// Left in the middle of board 2 and loaded again: the jumps come back one by
// one, newest first, down to the board's start; board 1 stays solved.
TEST(FencegatesBoard, UndoAfterAReloadTakesBoard2BackToItsStart) {
  State st = OnBoard2();
  std::vector<State> before;
  for (const WolfJump& j : Prefix(2, 5)) {
    // Stored ahead of the jump, so before[k] is the board that taking back made[k] must restore.
    before.push_back(st);
    ASSERT_TRUE(fb::ChooseMove(st, j.wolf, j.dir));
    ASSERT_EQ(fb::CheckWin(st).verdict, Verdict::kPlaying);
  }
  const std::vector<fb::Move> made = st.moves_made;
  auto loaded = Reloaded(st);
  ASSERT_TRUE(loaded);
  // The index is unsigned, so the test and the decrement are joined: with five jumps k runs 4, 3,
  // 2, 1, 0 and the loop ends without comparing a wrapped value.
  for (std::size_t k = made.size(); k-- > 0;) {
    EXPECT_EQ(fb::ResetMove(*loaded), made[k]);
    EXPECT_EQ(*loaded, before[k]) << "after taking back jump " << k + 1;
  }
  EXPECT_EQ(*loaded, OnBoard2());
  EXPECT_FALSE(fb::ResetMove(*loaded));
  EXPECT_EQ(*loaded, OnBoard2());
}

TEST(FencegatesBoard, ResetRestartsOnlyTheCurrentBoard) {
  struct Case {
    const char* name;
    std::size_t jumps;
    std::size_t undos;
    std::vector<int> eaten, moved;
  };
  // With three jumps the lists come out sorted by wolf number, not in the order of play. With all
  // three taken back there is nothing left to restart, though the board had been played.
  const std::vector<Case> cases = {
      {"untouched", 0, 0, {}, {}},
      {"one jump", 1, 0, {1}, {5}},
      {"three jumps", 3, 0, {1, 2, 6}, {3, 5, 9}},
      {"three jumps taken back", 3, 3, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State st = OnBoard2();
    Play(st, Prefix(2, c.jumps));
    for (std::size_t k = 0; k < c.undos; ++k) ASSERT_TRUE(fb::ResetMove(st));
    const fb::Restart r = fb::Reset(st);
    EXPECT_EQ(r.eaten, c.eaten);
    EXPECT_EQ(r.moved, c.moved);
    // No wolf can move without eating another, so an empty eaten list also means that none has
    // moved.
    EXPECT_EQ(r.Changed(), !c.eaten.empty());
    EXPECT_EQ(st, OnBoard2());
  }
}

TEST(FencegatesBoard, SkipSolvesEveryBoardDownToItsFirstWolf) {
  State st = OnBoard2();
  Play(st, Prefix(2, 2));
  // Skip takes no state: the two jumps just played and the way board 1 was solved are simply
  // replaced. Every board ends with wolf 1 on its own start cell, whichever wolf a played solution
  // would leave.
  st = fb::Skip();
  EXPECT_EQ(st.current, fb::kSolved);
  EXPECT_TRUE(st.moves_made.empty());
  for (int s = 1; s <= fb::kBoards; ++s) {
    const auto& w = st.wolves[s - 1];
    ASSERT_EQ(static_cast<int>(w.size()), fb::WolfCount(s));
    EXPECT_EQ(w[0], fb::start(s)[0]);
    EXPECT_EQ(fb::Present(w), 1);
  }
  EXPECT_EQ(fb::StateValue(st)[1], Value::parse("[[3, 1], false, false, false, false, false, false, false, false, false, false]"));
  EXPECT_TRUE(Reloaded(st));
  // A solved puzzle has no current board: nothing jumps, undoes or restarts.
  const State solved = st;
  EXPECT_FALSE(fb::ChooseMove(st, 1, 3));
  EXPECT_FALSE(fb::ResetMove(st));
  EXPECT_FALSE(fb::Reset(st).Changed());
  EXPECT_EQ(fb::CheckWin(st).verdict, Verdict::kWon);
  EXPECT_EQ(st, solved);
}

// The record of board 2 after three jumps (board 1 solved), changed one way
// or another. Each damage is refused for its own reason.
TEST(FencegatesBoard, ARecordThatDoesNotFitIsRefused) {
  // In the saved state, entries 0 to 2 are the boards' wolf lists and entry 3 is the current board
  // number. The first jump of this record reads [[3, 1], [4, 1], [1, 5]]: wolf 5 leaves (4, 1) and
  // eats wolf 1 on (3, 1). The damages below change these places.
  State mid = OnBoard2();
  Play(mid, Prefix(2, 3));
  struct Case {
    const char* name;
    std::function<void(Value& state, Value& moves)> damage;
    const char* reason;  // empty: the record reads
  };
  const Value solved1 = fb::StateValue(mid)[0];
  // The reasons are fragments of Read's message, and they separate two kinds of undo list: one
  // with a jump that is not legal when replayed from the board's start, and one whose jumps are
  // all legal but end on another board than the saved one.
  const std::vector<Case> cases = {
      {"as written", [](Value&, Value&) {}, ""},
      {"the board saved down to one wolf before its check ran",
       [&](Value& s, Value& m) {
         // CheckWin is left out on purpose: board 2 stays current with one wolf and its ten jumps,
         // which is what a game saved right after the last jump holds.
         State one = OnBoard2();
         Play(one, FencegatesSolutions()[1]);
         s = fb::StateValue(one);
         m = fb::MovesValue(one);
       },
       ""},
      {"a dead end saved before its check ran",
       [](Value& s, Value& m) {
         State dead = fb::StartConditions();
         Play(dead, {{1, 4}, {1, 3}, {4, 3}, {9, 1}});
         s = fb::StateValue(dead);
         m = fb::MovesValue(dead);
       },
       ""},
      {"a fresh record", [](Value& s, Value& m) { s = fb::StateValue(fb::StartConditions()); m = Value::array(); }, ""},
      {"board 4", [](Value& s, Value& m) { s = fb::StateValue(fb::Skip()); m = Value::array(); }, ""},
      {"state is no list", [](Value& s, Value&) { s = Value::object(); }, "state is not"},
      {"state without the board number", [](Value& s, Value&) { s.erase(3); }, "state is not"},
      {"board number 0", [](Value& s, Value&) { s[3] = 0; }, "board number"},
      {"board number 5", [](Value& s, Value&) { s[3] = 5; }, "board number"},
      {"board number as text", [](Value& s, Value&) { s[3] = "2"; }, "board number"},
      {"board number 2.5", [](Value& s, Value&) { s[3] = 2.5; }, "board number"},
      {"a wolf list one short", [](Value& s, Value&) { s[1].erase(10); }, "board 2 is not a list of 11"},
      {"a wolf list that is no list", [](Value& s, Value&) { s[2] = 14; }, "board 3 is not a list of 14"},
      {"an eaten wolf as true", [](Value& s, Value&) { s[1][0] = true; }, "neither a cell nor false"},
      {"an eaten wolf as null", [](Value& s, Value&) { s[1][0] = nullptr; }, "neither a cell nor false"},
      {"a cell off the grid", [](Value& s, Value&) { s[1][3] = Value::array({8, 4}); }, "neither a cell"},
      {"a cell in row 0", [](Value& s, Value&) { s[1][3] = Value::array({3, 0}); }, "neither a cell"},
      {"a cell of three numbers", [](Value& s, Value&) { s[1][3] = Value::array({3, 4, 1}); }, "neither a cell"},
      {"a cell of texts", [](Value& s, Value&) { s[1][3] = Value::array({"3", "4"}); }, "neither a cell"},
      {"a wolf on a hole", [](Value& s, Value&) { s[1][3] = Value::array({2, 2}); }, "on a hole"},
      {"two wolves on one cell", [](Value& s, Value&) { s[1][3] = s[1][4]; }, "two wolves on one cell"},
      {"a solved board with two wolves", [](Value& s, Value&) { s[0][1] = Value::array({1, 1}); },
       "board 1 is behind"},
      {"a solved board with none",
       [](Value& s, Value&) {
         for (auto& w : s[0]) w = false;
       },
       "board 1 is behind"},
      {"a board ahead off its start", [](Value& s, Value&) { s[2][0] = Value::array({3, 1}); },
       "board 3 is ahead"},
      {"a board ahead with a wolf eaten", [](Value& s, Value&) { s[2][13] = false; }, "board 3 is ahead"},
      {"board 1 current with its lone wolf and no jumps",
       [&](Value& s, Value& m) {
         // Board 2 is put back on its start cells because it now lies ahead of the current board;
         // with its three jumps still in place the record would be refused for that instead. What
         // remains is a lone wolf on board 1 that no listed jump explains.
         m = Value::array();
         s[0] = solved1;
         s[3] = 1;
         s[1] = fb::StateValue(fb::StartConditions())[1];
       },
       "does not lead to the board as saved"},
      {"no undo list", [](Value&, Value& m) { m = nullptr; }, "moves_made is not a list"},
      {"a jump of two cells only", [](Value&, Value& m) { m[0].erase(2); }, "not two cells and two wolves"},
      {"a jump naming wolf 12", [](Value&, Value& m) { m[0][2][1] = 12; }, "not two cells and two wolves"},
      {"the jumps out of order", [](Value&, Value& m) { std::swap(m[0], m[1]); }, "does not replay"},
      {"a jump eating another wolf", [](Value&, Value& m) { m[0][2][0] = 2; }, "does not replay"},
      {"a jump over a cell two away", [](Value&, Value& m) { m[0][0] = Value::array({1, 1}); }, "does not replay"},
      {"a jump by a wolf from elsewhere", [](Value&, Value& m) { m[0][1] = Value::array({5, 1}); },
       "does not replay"},
      {"the last jump left out", [](Value&, Value& m) { m.erase(2); }, "does not lead to the board as saved"},
      {"a jump on the solved puzzle",
       [&](Value& s, Value& m) {
         s = fb::StateValue(fb::Skip());
         m = fb::MovesValue(mid);
       },
       "a solved puzzle has jumps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh lists for each case, so that one damage cannot carry over into the next.
    Value state = fb::StateValue(mid), moves = fb::MovesValue(mid);
    c.damage(state, moves);
    std::string why;
    const auto read = fb::Read(state, moves, &why);
    if (std::string(c.reason).empty()) {
      ASSERT_TRUE(read) << why;
      // An accepted record must also be written back unchanged, so loading and saving again does
      // not alter it.
      EXPECT_EQ(fb::StateValue(*read), state);
      EXPECT_EQ(fb::MovesValue(*read), moves);
    } else {
      EXPECT_FALSE(read);
      // Being refused is not enough: the message must hold the expected fragment, or a case could
      // pass because some other check caught it first.
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

}  // namespace
