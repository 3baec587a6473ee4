// The forest house's bell chest as rules: the three sequences played through
// by clicks, repeated bells, a wrong bell anywhere in stage 2, the reset, an
// entry after leaving and after a reload, the skip, a solved chest that is
// not open yet, and the saved record (round trip and damaged records).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level2/rm_foresthouse/chest_bells.h"
#include "platform/value.h"

namespace game::chest_bells {
// Readable failures.
void PrintTo(const State& s, std::ostream* os) { *os << "{" << s.stage << ", " << s.clicks << "}"; }
// Has to stand in the namespace of the type, where gtest finds it by argument lookup. A skipped
// record prints as {2, 3} skipped.
void PrintTo(const Saved& s, std::ostream* os) {
  PrintTo(s.state, os);
  *os << (s.skipped ? " skipped" : "");
}
}  // namespace game::chest_bells

namespace {

namespace bells = game::chest_bells;
using bells::Check;
using bells::OnEntry;
using bells::State;
using bells::Verdict;
using plat::Value;

// Written out here and not read from the rules, so a changed sequence there fails the tests. Stage
// n is at index n - 1, and the stages have 3, 4 and 5 bells.
const std::vector<std::vector<int>> kSequences = {{1, 5, 3}, {2, 4, 4, 1}, {1, 1, 5, 4, 3}};

// Copies the stage's sequence into a vector so that it can be compared with the table above.
std::vector<int> Seq(int stage) {
  const auto s = bells::Sequence(stage);
  return {s.begin(), s.end()};
}

// Clicks the bells in turn from `s`, as long as each one is judged right.
State Click(State s, const std::vector<int>& clicked) {
  // A bell judged wrong fails the test but does not stop the loop, which goes on from the state
  // the rules gave. From {2, 0} the bells 2 and 4 lead to {2, 2}.
  for (int bell : clicked) {
    const bells::Judged j = bells::ClickBell(s, bell);
    EXPECT_TRUE(j.verdict == Verdict::Right || j.verdict == Verdict::StageDone) << "bell " << bell;
    s = j.after;
  }
  return s;
}

// The record as a save and a later start would give it back.
Value SavedAndRead(const Value& record) {
  // Goes through text and back, so the numbers are read in the form a parsed save gives them.
  Value back;
  EXPECT_TRUE(plat::ParseValue(plat::DumpSafe(record), back));
  return back;
}

std::string Show(State s) { return "{" + std::to_string(s.stage) + ", " + std::to_string(s.clicks) + "}"; }

TEST(ChestBells, EveryStagePlayedByClicksOpensTheChestAfterTheThird) {
  State s = bells::StartConditions().state;
  ASSERT_EQ(s, (State{1, 0}));
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::vector<int>& seq = kSequences[static_cast<std::size_t>(stage - 1)];
    ASSERT_EQ(Seq(stage), seq);
    const bells::Entry e = bells::Enter(s);
    EXPECT_EQ(e.then, OnEntry::Ring);
    EXPECT_EQ(e.look, stage);
    EXPECT_EQ(e.bells, seq);
    for (std::size_t i = 0; i < seq.size(); ++i) {
      const bells::Judged j = bells::ClickBell(s, seq[i]);
      const bool last = i + 1 == seq.size();
      ASSERT_EQ(j.verdict, last ? Verdict::StageDone : Verdict::Right) << "position " << i + 1;
      // The last bell moves to the next stage with no clicks, the others add one: in stage 1, bell
      // 5 turns {1, 1} into {1, 2} and bell 3 turns that into {2, 0}.
      const State next = last ? State{stage + 1, 0} : State{stage, static_cast<int>(i) + 1};
      EXPECT_EQ(j.after, next);
      // The second argument tells a stage just finished from one just entered, which look the
      // same: {2, 0} gives Nothing with false and NextStage with true. The solved state wins with
      // either.
      EXPECT_EQ(bells::CheckWin(j.after, false), last && stage == 3 ? Check::Win : Check::Nothing);
      if (last) {
        EXPECT_EQ(bells::CheckWin(j.after, true), stage == 3 ? Check::Win : Check::NextStage);
      }
      s = j.after;
    }
  }
  EXPECT_EQ(s, (State{bells::kSolved, 0}));
}

TEST(ChestBells, RepeatedBellsAreJudgedOneClickAtATime) {
  struct Case {
    State at;
    int bell;
    Verdict verdict;
    State after;
  };
  // A state holds the stage and the right clicks so far, so the bell due is the one at that index:
  // at {2, 2} in 2, 4, 4, 1 it is the second 4. A wrong bell does not count as a new first click:
  // bell 2 at {2, 1} gives {2, 0}, not {2, 1}.
  const std::vector<Case> cases = {
      {{2, 2}, 4, Verdict::Right, {2, 3}},      // the second 4 of stage 2
      {{2, 3}, 4, Verdict::Wrong, {2, 0}},      // a third 4 where 1 is due
      {{2, 1}, 2, Verdict::Wrong, {2, 0}},      // the first bell again
      {{3, 1}, 1, Verdict::Right, {3, 2}},      // the second 1 of stage 3
      {{3, 2}, 1, Verdict::Wrong, {3, 0}},      // a third 1 where 5 is due
      {{3, 0}, 5, Verdict::Wrong, {3, 0}},      // the later bell first
      {{3, 4}, 3, Verdict::StageDone, {4, 0}},  // stage 3's last bell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bell " + std::to_string(c.bell) + " at " + Show(c.at));
    const bells::Judged j = bells::ClickBell(c.at, c.bell);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(j.after, c.after);
  }
}

TEST(ChestBells, AWrongBellAtEachPositionOfStageTwoRingsTheStageAgainFromItsStart) {
  const std::vector<int> seq = kSequences[1];
  for (std::size_t pos = 0; pos < seq.size(); ++pos) {
    // Plays the right bells before the position under test, so position 3 starts from {2, 2}.
    const State before = Click({2, 0}, {seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(pos)});
    ASSERT_EQ(before, (State{2, static_cast<int>(pos)}));
    for (int bell = 1; bell <= bells::kBells; ++bell) {
      // The bell due here is right and is left out; at position 2 that is bell 4.
      if (bell == seq[pos]) continue;
      SCOPED_TRACE("position " + std::to_string(pos + 1) + ", bell " + std::to_string(bell));
      const bells::Judged j = bells::ClickBell(before, bell);
      EXPECT_EQ(j.verdict, Verdict::Wrong);
      EXPECT_EQ(j.after, (State{2, 0}));
      const bells::Ring r = bells::Reset(j.after);
      EXPECT_EQ(r.after, (State{2, 0}));
      EXPECT_EQ(r.bells, seq);
    }
  }
}

TEST(ChestBells, ResetInStageThreeStaysInStageThree) {
  // From no click up to one short of the end: the reset drops the clicks but must not fall back to
  // an earlier stage.
  for (int clicks : {0, 2, 4}) {
    SCOPED_TRACE("clicks " + std::to_string(clicks));
    const bells::Ring r = bells::Reset({3, clicks});
    EXPECT_EQ(r.after, (State{3, 0}));
    EXPECT_EQ(r.bells, kSequences[2]);
  }
}

TEST(ChestBells, ClicksTheChestDoesNotJudgeChangeNothing) {
  // Three bells outside the valid numbers and one click on a solved chest. Refused differs from
  // Wrong in that the clicks are kept: {2, 1} stays {2, 1} and does not drop to {2, 0}.
  const std::vector<std::pair<State, int>> cases = {{{1, 0}, 0}, {{1, 0}, 6}, {{2, 1}, -1}, {{4, 0}, 1}};
  for (const auto& [at, bell] : cases) {
    SCOPED_TRACE("bell " + std::to_string(bell) + " at " + Show(at));
    const bells::Judged j = bells::ClickBell(at, bell);
    EXPECT_EQ(j.verdict, Verdict::Refused);
    EXPECT_EQ(j.after, at);
  }
}

TEST(ChestBells, LeavingGoesOnWhereItWasLeftAndAReloadRingsTheStageFromItsStart) {
  const State left = Click({3, 0}, {1, 1});
  ASSERT_EQ(left, (State{3, 2}));

  // Left and entered again in the same run: nothing rings, the next click is the third.
  const bells::Entry again = bells::Enter(left);
  EXPECT_EQ(again.then, OnEntry::GoOn);
  EXPECT_EQ(again.look, 3);
  EXPECT_TRUE(again.bells.empty());
  EXPECT_EQ(bells::CheckWin(left, false), Check::Nothing);
  // ClickBell returns the new state and leaves its argument alone, so both bells are tried from
  // the same {3, 2}, where 5 is due.
  EXPECT_EQ(bells::ClickBell(left, 5).verdict, Verdict::Right);
  EXPECT_EQ(bells::ClickBell(left, 1).verdict, Verdict::Wrong);

  // Saved, then a chapter load: the stage stays, its sequence rings from the start.
  Value record = {{"done", false}, {"start", true}, {"skiptimer", 0.25}};
  bells::Write(record, {left, false});
  const std::optional<bells::Saved> read = bells::Read(SavedAndRead(record));
  ASSERT_TRUE(read);
  // The save keeps the two clicks; it is Reloaded that drops them, turning {3, 2} into {3, 0}.
  // Enter then sees a stage without clicks and rings it.
  EXPECT_EQ(read->state, left);
  const State loaded = bells::Reloaded(read->state);
  EXPECT_EQ(loaded, (State{3, 0}));
  const bells::Entry after = bells::Enter(loaded);
  EXPECT_EQ(after.then, OnEntry::Ring);
  EXPECT_EQ(after.bells, kSequences[2]);
  EXPECT_EQ(bells::ClickBell(loaded, 1).after, (State{3, 1}));
}

TEST(ChestBells, SkipRingsTheRestOfTheStageThenOpens) {
  struct Case {
    State at;
    std::vector<int> rest;
  };
  // The rest is the sequence from the index of the clicks on: {2, 2} in 2, 4, 4, 1 leaves 4 and 1.
  // The stages after it do not ring, as the state goes straight to solved.
  const std::vector<Case> cases = {
      {Click({2, 0}, {2, 4}), {4, 1}},  // two right clicks in stage 2: positions 3 and 4
      {{1, 0}, {1, 5, 3}},              // from the very start: stage 1 whole
      {{3, 4}, {3}},                    // one bell short of the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skip at " + Show(c.at));
    const bells::Ring r = bells::Skip(c.at);
    EXPECT_EQ(r.bells, c.rest);
    EXPECT_EQ(r.after, (State{bells::kSolved, 0}));
    EXPECT_EQ(bells::CheckWin(r.after, false), Check::Win);
  }
}

TEST(ChestBells, ASolvedChestSavedButNotOpenWinsAtEntry) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "by clicks");
    Value record = {{"done", false}, {"start", true}};
    // Solved in the state but not done in the record, as when the game ends before the chest
    // opens. Reloaded must leave this state alone so that the next entry can win.
    bells::Write(record, {{bells::kSolved, 0}, skipped});
    const std::optional<bells::Saved> read = bells::Read(SavedAndRead(record));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->skipped, skipped);
    const bells::Entry e = bells::Enter(bells::Reloaded(read->state));
    EXPECT_EQ(e.then, OnEntry::Win);
    // The solved state has no look of its own, so the chest keeps that of stage 3.
    EXPECT_EQ(e.look, 3);
    EXPECT_TRUE(e.bells.empty());
  }
}

TEST(ChestBells, WritingKeepsTheProtocolsFields) {
  Value record = {{"done", false}, {"start", true}, {"skiptimer", 0.5}, {"state", {1, 0}}, {"skip", 0}};
  // Write may touch just the state and the skip, which is stored as the number 1 and not as a
  // boolean. The other three fields must come out as they went in.
  bells::Write(record, {{2, 3}, true});
  EXPECT_EQ(record, (Value{{"done", false}, {"start", true}, {"skiptimer", 0.5}, {"state", {2, 3}}, {"skip", 1}}));
  EXPECT_EQ(bells::Read(record), (bells::Saved{{2, 3}, true}));
}

TEST(ChestBells, RecordsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    const char* record;
  };
  // The clicks must stay below the length of the stage: [1, 3] is refused because the third right
  // bell of stage 1 already gives [2, 0]. For the same reason a solved chest fits only with 0
  // clicks.
  const std::vector<Case> refused = {
      {"no state", R"({"skip": 0})"},
      {"no record", "null"},
      {"a list for a record", "[1, 0]"},
      {"state not a list", R"({"state": 1, "skip": 0})"},
      {"one number", R"({"state": [1], "skip": 0})"},
      {"three numbers", R"({"state": [1, 0, 0], "skip": 0})"},
      {"texts", R"({"state": ["1", "0"], "skip": 0})"},
      {"a boolean", R"({"state": [true, 0], "skip": 0})"},
      {"a fraction", R"({"state": [1.5, 0], "skip": 0})"},
      {"stage 0", R"({"state": [0, 0], "skip": 0})"},
      {"stage 5", R"({"state": [5, 0], "skip": 0})"},
      {"a huge stage", R"({"state": [1e300, 0], "skip": 0})"},
      {"negative clicks", R"({"state": [2, -1], "skip": 0})"},
      {"clicks of a whole stage", R"({"state": [1, 3], "skip": 0})"},
      {"clicks beyond stage 3", R"({"state": [3, 7], "skip": 0})"},
      {"clicks on a solved chest", R"({"state": [4, 1], "skip": 0})"},
      {"no skip", R"({"state": [1, 0]})"},
      {"skip 2", R"({"state": [1, 0], "skip": 2})"},
      {"skip as text", R"({"state": [1, 0], "skip": "0"})"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    Value record;
    // The text itself has to parse, so a refusal comes from Read and not from a slip in the table.
    ASSERT_TRUE(plat::ParseValue(c.record, record));
    EXPECT_FALSE(bells::Read(record));
  }

  struct Fit {
    const char* record;
    bells::Saved saved;
  };
  // Whole numbers written as 2.0 fit, while 1.5 above does not, and further fields such as done do
  // not disturb the reading.
  const std::vector<Fit> fit = {
      {R"({"state": [1, 0], "skip": 0})", {{1, 0}, false}},
      {R"({"state": [3, 4], "skip": 0, "done": false})", {{3, 4}, false}},
      {R"({"state": [2.0, 1.0], "skip": 1.0})", {{2, 1}, true}},
      {R"({"state": [4, 0], "skip": 1, "done": true})", {{4, 0}, true}},
  };
  for (const Fit& f : fit) {
    SCOPED_TRACE(f.record);
    Value record;
    ASSERT_TRUE(plat::ParseValue(f.record, record));
    // An empty result compares unequal to the expected value, so a refused record fails here
    // without being dereferenced.
    EXPECT_EQ(bells::Read(record), f.saved);
  }
}

}  // namespace
