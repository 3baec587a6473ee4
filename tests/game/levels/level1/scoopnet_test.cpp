// The broken scoop net's knot puzzle: its solutions, wrong tries, reset,
// skip, the win and the state kept across closing and reloading.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/shared/progress.h"
#include "inventory_fixture.h"

namespace {

using plat::Value;

// Progress steps marked done so that the puzzle can be played: the net and both tools held, and
// both tools used on it. The win step is left out, so a test that wants the solved puzzle adds
// kScoopnet.
const std::vector<std::string> kTools = {"get_brokenscoopnet", "get_scissors", "get_yarnspindle", "use_scissors",
                                         "use_yarnspindle"};
constexpr std::string_view kRightSound = "inv_brokenscoopnet/audio/aud_right";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kSkipTimer = "tmr_int_button_skip_reload";

// An empty tail names the knot that takes the clicks; "_focus", "_right" and "_wrong" name the
// pictures laid over it.
std::string Knot(int n, std::string_view tail = {}) {
  return "spr_complex_brokenscoopnet_nod_" + std::to_string(n) + std::string(tail);
}
// k is the number of knots still to choose, not the number chosen: 3 shows with no choice made, 0
// with all three.
std::string Counter(int k) { return "spr_complex_brokenscoopnet_button_left_" + std::to_string(k); }
// s is the stage and j the place in the stage's pattern, not the order of the clicks. Stage 1
// lists knots 3, 1 and 5, so knot 1 has Mark(1, 2) even when it is clicked first.
std::string Mark(int s, int j, std::string_view m) {
  return "spr_complex_brokenscoopnet_pattern_" + std::to_string(s) + "_" + std::to_string(j) + std::string(m);
}

class Scoopnet : public invtest::Fixture {
 public:
  // Both tools in, the puzzle at `stage` with `chosen`, the view open.
  void OpenAt(int stage = 1, std::array<int, 3> chosen = {}, std::vector<std::string> more = {}) {
    std::vector<std::string> done = kTools;
    done.insert(done.end(), more.begin(), more.end());
    LoadWith(done);
    // With the defaults nothing is written, so the puzzle starts from the record as loaded. Any
    // other state has to be in the record before Open, because the view is drawn from it.
    if (stage != 1 || chosen != std::array<int, 3>{}) SetState(stage, chosen);
    Open("brokenscoopnet");
  }
  void SetState(int stage, std::array<int, 3> chosen) {
    F().Run([&] {
      // The saved shape is [stage, [a, b, c]] with 0 for an empty slot. Values go in unchecked,
      // which lets the damaged-state test store a stage of -3 and a knot 12.
      game::progress::RecordInUse(P(), kScoopnet)["state"] =
          Value::array({stage, Value::array({chosen[0], chosen[1], chosen[2]})});
    });
  }
  // A click toggles the knot, so choosing one that is already chosen releases it. The second of
  // waiting lets the lock end before the next click. A failed ASSERT leaves only this helper, and
  // the calling test runs on.
  void Choose(int n) {
    ASSERT_TRUE(H().Click(Knot(n))) << n;
    H().Advance(1);
    ASSERT_FALSE(Locked());
  }
  // The order counts: the clicks fill the three slots in turn, and a try later checks the slots in
  // that same order.
  void Pick(std::initializer_list<int> knots) {
    for (int n : knots) Choose(n);
  }
  // Returns right after the click without moving time on, so that each test can stop partway
  // through the try. It fails unless three knots are chosen, since the button takes no click
  // before that.
  void Try() { ASSERT_TRUE(H().Click("spr_complex_brokenscoopnet_button_start")); }
  // Goes through the game's own reader instead of the raw record, so a damaged record shows up
  // here as the game understands it.
  game::inventory1::PuzzleState State() { return Inv().ReadState(); }
  std::array<int, 3> Chosen() { return State().chosen; }
  plat::Point Loupe() {
    return {S().Get("obj_complex_brokenscoopnet_loupe", plat::Prop::X),
            S().Get("obj_complex_brokenscoopnet_loupe", plat::Prop::Y)};
  }
  // True only with both buttons showing; one hidden button is enough to make it false.
  bool MinigameButtons() { return S().Visible("int_button_skip") && S().Visible("int_button_reset"); }
  double NoSkipCount() { return plat::Num(plat::At(plat::Member(plat::Member(H().Profile(), "achiev"), "one_mg_without_skip"), 0)); }
  bool InNoSkip() { return plat::Member(H().Profile(), "noskipgames").contains("win_brokenscoopnet"); }
};

// ---- solutions -------------------------------------------------------------------------------------

class StageOneOrders : public Scoopnet, public ::testing::WithParamInterface<std::array<int, 3>> {};

// Runs once for each of the six orders of knots 1, 3 and 5, as the order of choosing must not
// matter.
TEST_P(StageOneOrders, SolveTheStage) {
  OpenAt();
  const auto& order = GetParam();
  Pick({order[0], order[1], order[2]});
  // Clears what the choosing played, so that the count below covers the try alone: one right sound
  // for each of the three slots.
  ClearSounds();
  Try();
  // The two waits bracket the end of the lock: still on at 4.9 s, off by 5.1 s. A change to the
  // length of the solving animation has to be followed here and in LaterStages.
  H().Advance(4.9);
  EXPECT_TRUE(Locked()) << "the magnifier is still moving";
  H().Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(State().stage, 2);
  EXPECT_EQ(Chosen(), (std::array<int, 3>{}));
  EXPECT_EQ(Played(kRightSound), 3);
  EXPECT_EQ(Loupe(), (plat::Point{72, -54}));
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_2"), 1);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_1"), 0);
  EXPECT_EQ(Alpha("obj_complex_brokenscoopnet_pattern_2"), 1);
  EXPECT_EQ(Alpha(Counter(3)), 1);
  EXPECT_EQ(Alpha(Mark(1, 1, "_right")), 0);
  EXPECT_EQ(Alpha(Knot(order[0], "_focus")), 0);
  // Three chosen knots had shut out the other seven; the new stage must open all ten again.
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(S().InputOn(Knot(n))) << n;
}

INSTANTIATE_TEST_SUITE_P(Chapter1, StageOneOrders,
                         ::testing::Values(std::array<int, 3>{1, 3, 5}, std::array<int, 3>{1, 5, 3},
                                           std::array<int, 3>{3, 1, 5}, std::array<int, 3>{3, 5, 1},
                                           std::array<int, 3>{5, 1, 3}, std::array<int, 3>{5, 3, 1}));

// next_loupe is where the magnifier rests on the stage after this one, so the case for stage 2
// holds the point of stage 3.
struct StageCase {
  int stage;
  std::array<int, 3> knots;
  plat::Point next_loupe;
};

class LaterStages : public Scoopnet, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LaterStages, AreSolvedByTheirPatterns) {
  const StageCase& c = GetParam();
  OpenAt(c.stage);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_" + std::to_string(c.stage)), 1) << "drawn from the record";
  // Clicks the third knot first, then the first and second: {10, 2, 9} becomes 9, 10, 2. The
  // solution thus does not lean on the order in which the case lists its knots.
  Pick({c.knots[2], c.knots[0], c.knots[1]});
  Try();
  H().Advance(5.1);
  EXPECT_EQ(State().stage, c.stage + 1);
  EXPECT_EQ(Loupe(), c.next_loupe);
  EXPECT_FALSE(Done(kScoopnet));
}

INSTANTIATE_TEST_SUITE_P(Chapter1, LaterStages,
                         ::testing::Values(StageCase{2, {10, 2, 9}, {-62, 19}}, StageCase{3, {9, 8, 4}, {63, 75}}));

TEST_F(Scoopnet, TheLastStageWinsOnceWithoutSkipAndLeavesTheNetToTake) {
  OpenAt(4);
  Pick({2, 1, 7});
  Try();
  H().Advance(4.1);
  // Stage 5 stands for a mended net. It is recorded before the win is: at 4.1 s the stage is
  // already 5 while the step is still open, and 1.5 s later the step is done.
  EXPECT_EQ(State().stage, 5);
  EXPECT_EQ(S().Get("obj_int_button_reset", plat::Prop::Y), 0) << "put back as the win begins";
  EXPECT_EQ(S().Get("obj_int_button_info", plat::Prop::Y), 0);
  EXPECT_FALSE(Done(kScoopnet));
  H().Advance(1.5);
  EXPECT_TRUE(Done(kScoopnet));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InNoSkip());
  EXPECT_EQ(NoSkipCount(), 1);
  EXPECT_FALSE(MinigameButtons());
  EXPECT_FALSE(S().Exists("obj_complex_brokenscoopnet_game"));
  ASSERT_TRUE(H().Click("obj_complex_brokenscoopnet_scoopnet_get"));
  H().Advance(0.7);
  EXPECT_TRUE(Holds("inv_scoopnet"));
  EXPECT_FALSE(Holds("inv_brokenscoopnet"));

  // A later win with the entry in the profile does not count again.
  F().Run([&] {
    // Puts the puzzle back to just before its win: step open, stage 4, no knots chosen, the broken
    // net held again and the mended one not taken. The profile's noskipgames entry is left in
    // place, and it is what keeps the count at 1 the second time.
    Value& r = game::progress::RecordInUse(P(), kScoopnet);
    r["done"] = 0;
    r["state"] = Value::array({4, Value::array({0, 0, 0})});
    game::progress::RecordInUse(P(), "get_scoopnet")["done"] = 0;
    game::progress::RecordInUse(P(), "get_brokenscoopnet")["done"] = 1;
  });
  Reload();
  Open("brokenscoopnet");
  Pick({2, 1, 7});
  Try();
  H().Advance(6);
  EXPECT_TRUE(Done(kScoopnet));
  EXPECT_EQ(NoSkipCount(), 1);
}

// ---- wrong tries ------------------------------------------------------------------------------------

TEST_F(Scoopnet, AWrongThirdKnotMarksTheTwoRightOnesAndCostsTheChoices) {
  OpenAt();
  // Slots are tried one after another, about a second apart, so the looks at 0.6, 1.6 and 2.6 s
  // each find the next mark. The third slot fails and its try ends 1.3 s after it began, at about
  // 3.3 s, just before the last look at 3.35 s.
  Pick({3, 1, 6});
  ClearSounds();
  Try();
  H().Advance(0.6);
  EXPECT_EQ(Alpha(Knot(3, "_right")), 1);
  EXPECT_EQ(Alpha(Mark(1, 1, "_right")), 1);
  EXPECT_EQ(Played(kRightSound), 1);
  H().Advance(1);
  EXPECT_EQ(Alpha(Knot(1, "_right")), 1);
  EXPECT_EQ(Alpha(Mark(1, 2, "_right")), 1);
  EXPECT_EQ(Played(kRightSound), 2);
  H().Advance(1);
  EXPECT_EQ(Alpha(Knot(6, "_wrong")), 1);
  EXPECT_EQ(Alpha(Mark(1, 3, "_wrong")), 1) << "knot 5 was not chosen";
  EXPECT_EQ(Played(kWrongSound), 0) << "not before the mark has stood";
  EXPECT_TRUE(Locked());
  H().Advance(0.75);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Locked()) << "a wrong try ends 1.3 s after the try of the failing slot began";
  for (const std::string& o : {Knot(3, "_right"), Knot(1, "_right"), Knot(6, "_wrong"), Mark(1, 1, "_right"),
                               Mark(1, 2, "_right"), Mark(1, 3, "_wrong"), Knot(3, "_focus"), Knot(6, "_focus")})
    EXPECT_EQ(Alpha(o), 0) << o;
  // A wrong try costs the three choices but not the stage.
  EXPECT_EQ(State().stage, 1);
  EXPECT_EQ(Chosen(), (std::array<int, 3>{}));
  EXPECT_EQ(Alpha(Counter(3)), 1);
  EXPECT_EQ(Alpha(Counter(0)), 0);
  EXPECT_EQ(Played(kRightSound), 2);
}

TEST_F(Scoopnet, AWrongFirstKnotStopsTheTryThere) {
  OpenAt();
  Pick({6, 3, 1});
  ClearSounds();
  Try();
  H().Advance(0.6);
  EXPECT_EQ(Alpha(Knot(6, "_wrong")), 1);
  // The wrong mark goes to the pattern place whose knot is missing from the whole choice, not to
  // the place matching the slot. Knots 3 and 1 are chosen, though not yet tried, so place 3, that
  // of knot 5, gets the mark and place 1 stays clear.
  EXPECT_EQ(Alpha(Mark(1, 3, "_wrong")), 1);
  EXPECT_EQ(Alpha(Mark(1, 1, "_wrong")), 0);
  H().Advance(0.8);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Played(kRightSound), 0);
  // Knots 3 and 1 belong to the pattern, but the try ended at the first slot, so they get no mark
  // of either kind.
  for (int n : {3, 1}) {
    EXPECT_EQ(Alpha(Knot(n, "_right")), 0) << n;
    EXPECT_EQ(Alpha(Knot(n, "_wrong")), 0) << n;
  }
  EXPECT_EQ(Chosen(), (std::array<int, 3>{}));
}

// ---- choosing -----------------------------------------------------------------------------------------

TEST_F(Scoopnet, ThreeChosenShutTheOthersOutAndAReleaseMovesTheRestUp) {
  OpenAt();
  EXPECT_FALSE(H().Click("spr_complex_brokenscoopnet_button_start")) << "not before three";
  // Only knot 4's release and the limit of three matter here, so the choice need not solve the
  // stage.
  Pick({4, 7, 2});
  EXPECT_EQ(Chosen(), (std::array<int, 3>{4, 7, 2}));
  EXPECT_EQ(Alpha(Counter(0)), 1);
  EXPECT_FALSE(H().Click(Knot(9)));
  EXPECT_TRUE(S().InputOn("spr_complex_brokenscoopnet_button_start"));
  Choose(4);
  // The slots close up with no gap: {4, 7, 2} without 4 becomes {7, 2, 0}. One knot is then
  // missing, hence Counter(1), and the start button shuts again.
  EXPECT_EQ(Chosen(), (std::array<int, 3>{7, 2, 0}));
  EXPECT_EQ(Alpha(Counter(1)), 1);
  EXPECT_EQ(Alpha(Counter(0)), 0);
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(S().InputOn(Knot(n))) << n;
  EXPECT_FALSE(S().InputOn("spr_complex_brokenscoopnet_button_start"));
}

// ---- in words -----------------------------------------------------------------------------------------

// The view tells the stage, the pattern's knots and the chosen ones while the
// puzzle is played, and nothing for another item, once closed, before the
// tools or once won.
class ScoopnetWords : public Scoopnet {
 public:
  using Lines = std::vector<std::string>;
  static constexpr const char* kRules =
      "rules: choose the three knots the pattern shows, in any order (a click on a chosen knot lets it go), then press "
      "the start button";
  // Asks by module and operation name, with the item as the argument. An empty list means that the
  // view has nothing to tell. The call is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  Lines Words(std::string_view item = "inv_complex_brokenscoopnet") {
    plat::Value out;
    EXPECT_TRUE(P().modules().Call("inventory1", "ViewItemState", Value::array({std::string(item)}), &out));
    Lines lines;
    for (const Value& l : out) lines.push_back(plat::Str(l));
    return lines;
  }
};

TEST_F(ScoopnetWords, MidStageAndClosed) {
  OpenAt(3);
  Pick({9, 8});
  EXPECT_EQ(Words(), (Lines{"knots: stage 3 of 4, the pattern shows knots 9, 8 and 4", "knots chosen: 9 and 8", kRules,
                            "start button: waits for three knots, 1 more to choose"}));
  EXPECT_EQ(Words("inv_complex_note"), Lines{});
  Close();
  EXPECT_EQ(Words(), Lines{});
}

TEST_F(ScoopnetWords, FromTheFirstStage) {
  OpenAt();
  EXPECT_EQ(Words(), (Lines{"knots: stage 1 of 4, the pattern shows knots 3, 1 and 5", "knots chosen: none", kRules,
                            "start button: waits for three knots, 3 more to choose"}));
  Pick({5});
  EXPECT_EQ(Words()[1], "knots chosen: 5");
  Pick({3, 1});
  // Chosen knots are listed in the order of the clicks, 5, 3 and 1, while the pattern line keeps
  // its own order of 3, 1 and 5.
  EXPECT_EQ(Words()[1], "knots chosen: 5, 3 and 1");
  EXPECT_EQ(Words().back(),
            "start button: ready, it ties the three knots chosen; all in the pattern mend this stage, a wrong one undoes "
            "the choice");
}

TEST_F(ScoopnetWords, NothingOnceWon) {
  OpenAt(4);
  Pick({2, 1, 7});
  Try();
  H().Advance(8);
  ASSERT_TRUE(Done(kScoopnet));
  EXPECT_EQ(Words(), Lines{});
}

TEST_F(ScoopnetWords, NothingBeforeTheTools) {
  LoadWith({"get_brokenscoopnet"});
  Open("brokenscoopnet");
  EXPECT_EQ(Words(), Lines{});
}

// ---- closing and opening again --------------------------------------------------------------------------

TEST_F(Scoopnet, ClosingMidStageKeepsTheStateAndTheSkipCharge) {
  OpenAt(3);
  EXPECT_EQ(S().Get("obj_int_button_reset", plat::Prop::Y), -430);
  EXPECT_EQ(S().Get("obj_int_button_info", plat::Prop::Y), -400);
  Pick({9, 8});
  // Taken before closing, as the measure for the timer after the view is opened again.
  const double left = S().TimerRemaining(kSkipTimer);
  ASSERT_GT(left, 0);
  Close();
  EXPECT_EQ(S().Get("obj_int_button_reset", plat::Prop::Y), 0);
  EXPECT_EQ(S().Get("obj_int_button_info", plat::Prop::Y), 0);
  EXPECT_FALSE(S().Visible("int_button_skip"));
  EXPECT_TRUE(S().Visible("int_button_hint"));
  // Closing writes the charge into the puzzle's record as a figure strictly between 0 and 1,
  // unlike the remaining time held in left.
  const double saved = plat::Num(plat::Member(Record(kScoopnet), "skiptimer"));
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 1);

  H().Advance(5);
  Open("brokenscoopnet");
  EXPECT_TRUE(MinigameButtons());
  EXPECT_EQ(S().Get("obj_int_button_reset", plat::Prop::Y), -430);
  // The charge goes on from where it stood, not from empty.
  EXPECT_LT(S().TimerRemaining(kSkipTimer), left);
  // The charge stands still while the view is closed. Had it run on through those 5 s, the
  // remaining time would be below left - 2.
  EXPECT_GT(S().TimerRemaining(kSkipTimer), left - 2);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_3"), 1);
  EXPECT_EQ(Alpha("obj_complex_brokenscoopnet_pattern_3"), 1);
  EXPECT_EQ(Loupe(), (plat::Point{-62, 19}));
  EXPECT_EQ(Alpha(Knot(9, "_focus")), 1);
  EXPECT_EQ(Alpha(Knot(8, "_focus")), 1);
  // Two of three knots were chosen before closing, so the counter must come back at one to go.
  EXPECT_EQ(Alpha(Counter(1)), 1);
  EXPECT_EQ(Alpha(Counter(3)), 0);
}

TEST_F(Scoopnet, APressOnTheNetWhileAnotherItemIsOpenOnlyClosesThatOne) {
  OpenAt(1, {}, {"get_diary"});
  Close();
  Open("diary");
  ASSERT_TRUE(H().Press("inv_brokenscoopnet"));
  // The press must close the diary without opening the net in its place, so no item is shown and
  // the hint button stays instead of the puzzle's buttons.
  H().Advance(0.6);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().Visible("int_button_hint"));
}

// ---- reset and skip ----------------------------------------------------------------------------------------

TEST_F(Scoopnet, ResetGoesBackToStageOne) {
  OpenAt(3);
  Choose(9);
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  H().Advance(0.5);
  EXPECT_TRUE(Locked());
  // The record changes at the click, while the pictures follow under the lock for about a second.
  // Closing in between would therefore keep stage 1.
  EXPECT_EQ(State().stage, 1) << "the record is reset at once";
  H().Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Loupe(), (plat::Point{-51, -69}));
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_1"), 1);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_3"), 0);
  EXPECT_EQ(Alpha("obj_complex_brokenscoopnet_pattern_1"), 1);
  EXPECT_EQ(Alpha(Knot(9, "_focus")), 0);
  EXPECT_EQ(Alpha(Counter(3)), 1);
  EXPECT_EQ(plat::Num(plat::Member(Record(kScoopnet), "skip"), -1), 0);
}

TEST_F(Scoopnet, ResetWithNothingToResetDoesNothing) {
  OpenAt();
  // A copy from before the click, to compare with the record afterwards. The reset must not even
  // lock the screen when stage 1 has no knots chosen.
  const Value before = Record(kScoopnet);
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  EXPECT_FALSE(Locked());
  H().Advance(1.2);
  EXPECT_EQ(Record(kScoopnet)["state"], before["state"]);
}

TEST_F(Scoopnet, SkipMendsTheNetAndWinsWithoutTheNoSkipEntry) {
  OpenAt(2);
  Choose(10);
  // Calls the skip on the module directly, so the charge of the skip button plays no part.
  F().Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_TRUE(Locked());
  // The stage jumps from 2 to 5 at once, but the step is done only after the net has changed and
  // the win has run, 2.65 s in all by the last wait.
  EXPECT_EQ(State().stage, 5);
  EXPECT_EQ(plat::Num(plat::Member(Record(kScoopnet), "skip")), 1);
  H().Advance(0.3);
  EXPECT_LT(Alpha(Knot(10, "_focus")), 1);
  H().Advance(0.75);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_5"), 1);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_2"), 0);
  EXPECT_FALSE(Done(kScoopnet));
  H().Advance(1.6);
  EXPECT_TRUE(Done(kScoopnet));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(InNoSkip());
  EXPECT_EQ(NoSkipCount(), 0);
  EXPECT_TRUE(H().Click("obj_complex_brokenscoopnet_scoopnet_get"));
}

// ---- saved states -------------------------------------------------------------------------------------------

TEST_F(Scoopnet, AMendedNetWhoseWinWasNotRecordedWinsOnOpening) {
  // This is the state left when the game stops between the mending and the recording of the win.
  // Opening the view has to finish the win by itself, or the net could not be taken.
  OpenAt(5);
  EXPECT_FALSE(Done(kScoopnet));
  H().Advance(1.6);
  EXPECT_TRUE(Done(kScoopnet));
  EXPECT_TRUE(S().InputOn("obj_complex_brokenscoopnet_scoopnet_get"));
}

TEST_F(Scoopnet, AfterAReloadTheWonPuzzleShowsOnlyTheMendedNet) {
  LoadWith({"get_brokenscoopnet", "get_scissors", "get_yarnspindle", "use_scissors", "use_yarnspindle",
            std::string(kScoopnet)});
  Open("brokenscoopnet");
  EXPECT_FALSE(MinigameButtons());
  EXPECT_FALSE(S().Exists("obj_complex_brokenscoopnet_game"));
  EXPECT_FALSE(S().Exists("obj_complex_brokenscoopnet_tools"));
  EXPECT_EQ(Alpha("obj_complex_brokenscoopnet_scoopnet_get"), 1);
  EXPECT_TRUE(H().Click("spr_complex_brokenscoopnet_scoopnet"));
}

// A hand-edited profile: the state is read as far as it makes sense, never indexed blindly.
TEST_F(Scoopnet, ADamagedSavedStateKeepsOnlyWhatMakesSense) {
  LoadWith(kTools);
  // Stage -3 is read as 1. Knots run from 1 to 10, so 0 and 12 are dropped and 3 moves up into the
  // first slot, leaving two to choose.
  SetState(-3, {0, 12, 3});
  Open("brokenscoopnet");
  EXPECT_EQ(State().stage, 1);
  EXPECT_EQ(Chosen(), (std::array<int, 3>{3, 0, 0}));
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_net_1"), 1);
  EXPECT_EQ(Alpha(Counter(2)), 1);
  // Completes the surviving 3 to the pattern 3, 1, 5, which shows that the repaired state can
  // still be played on.
  Pick({1, 5});
  Try();
  H().Advance(5.1);
  EXPECT_EQ(State().stage, 2);
}

TEST_F(Scoopnet, TheUntreatedNetNamesTheTools) {
  LoadWith({"get_brokenscoopnet"});
  Open("brokenscoopnet");
  EXPECT_FALSE(MinigameButtons());
  ClearSounds();
  // Without the tools the net answers a click with a sound and a lock of about a second, and the
  // puzzle's buttons stay away.
  ASSERT_TRUE(H().Click("anm_complex_brokenscoopnet_touch"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Played("inv_brokenscoopnet/audio/aud_use_wood_box"), 1);
  H().Advance(1.1);
  EXPECT_FALSE(Locked());
}

}  // namespace
