// The card register's figurine puzzle: swaps and glows, the stated solution
// and the win, the reset and skip buttons, the no-skip record, and the
// position kept in the profile across a reload.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "closeups_driver.h"

namespace {

using plat::Value;
using State = std::array<int, 5>;

// The index is the slot and the value the figurine standing on it: slot 1 holds figurine 4, slot 2
// figurine 1. No figurine is home at the start, so no glow is lit.
constexpr State kStart = {4, 1, 5, 3, 2};
constexpr State kSolved = {1, 2, 3, 4, 5};
// Slot positions from left to right, relative to the game object that is the figurines' parent.
const std::array<plat::Point, 5> kSlots = {{{-180, -52}, {-90, -40}, {-6, -24}, {80, -7}, {164, 9}}};
// Everything up to the cypher's use: the puzzle is playable.
const std::vector<std::string> kPlayable = {"get_cane",       "use_cane",
                                            "get_hygeacup",   "use_hygeacup",
                                            "get_goldenring", "get_cardregistercypher",
                                            "use_cardregistercypher"};

std::string Figure(int n) { return "spr_cardregister_figure_" + std::to_string(n); }

// Kept apart from the test class so that a test can make several puzzles of its own. Loops over
// cases use this to give each case a fresh game.
class Puzzle : public closeups::Driver {
 public:
  // The puzzle on screen, at `state` when given.
  void Play(const State* state = nullptr) {
    // The order matters: loading comes first, then the state goes into the record, and only then
    // does the close-up open and draw it. The sounds are cleared last, so that later checks hear
    // only what the test does.
    LoadWith(kPlayable);
    if (state) SetState(*state);
    Open("zz_cardregister");
    ClearSounds();
  }
  void SetState(const State& s) {
    Value v = Value::array();
    for (int n : s) v.push_back(n);
    game::progress::Record(P(), "win_cardregister")["state"] = v;
  }
  State Saved() { return Room().CardRegisterState(); }
  Value Record() { return H().Profile()["progress"]["std"]["win_cardregister"]; }
  // Every figurine stands on the slot the state gives it, glowing when home.
  void ExpectDrawn(const State& s) {
    for (int i = 1; i <= 5; ++i) {
      const int n = s[static_cast<std::size_t>(i - 1)];
      SCOPED_TRACE(Figure(n));
      EXPECT_EQ(S().GetPos(Figure(n)), kSlots[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(S().ParentName(Figure(n)), "obj_cardregister_game");
      EXPECT_DOUBLE_EQ(Alpha(Figure(n) + "_win"), n == i ? 1 : 0);
    }
  }
  void Choose(int n) { ASSERT_TRUE(H().Click(Figure(n))); }
  // Gives -1 when the achievement has no list, which keeps a missing entry apart from a count of
  // 0.
  double Count(std::string_view achievement) {
    // An achievement is [count, seen, threshold].
    const Value& a = plat::Member(H().Profile()["achiev"], achievement);
    return a.is_array() && !a.empty() ? plat::Num(a[0]) : -1;
  }
  bool SkipButtonShown() { return S().Visible(Ui().WidgetName(game::InterfaceWidget_BtnSkip)); }
};

class CardRegister : public ::testing::Test, public Puzzle {};

// ---- choosing and swapping -----------------------------------------------------------------------

TEST_F(CardRegister, ChoosingTheSelectedFigurineAgainOnlyDeselectsIt) {
  Play();
  Choose(3);
  EXPECT_EQ(Room().SelectedFigurine(), 3);
  EXPECT_TRUE(Played("aud_xx_click1"));
  // The state changes with the click, but the frame of the selection fades, so its alpha is read
  // after a short wait.
  H().Advance(0.25);
  EXPECT_DOUBLE_EQ(Alpha(Figure(3) + "_select"), 1);
  Choose(3);
  EXPECT_EQ(Room().SelectedFigurine(), 0);
  H().Advance(0.25);
  EXPECT_DOUBLE_EQ(Alpha(Figure(3) + "_select"), 0);
  EXPECT_EQ(Saved(), kStart);
  EXPECT_FALSE(Played("aud_xx_slide"));
  EXPECT_FALSE(Locked());
}

// One swap from a given state: the state, the glows and how often the
// home sound plays.
TEST_F(CardRegister, ASwapLightsTheFigurinesItBringsHomeAndDimsTheOneItSendsAway) {
  struct Case {
    std::string_view what;
    State before;
    int a, b;
    State after;
    int home_sounds;
  };
  // The sound belongs to the swap and not to the figurine: two figurines coming home together
  // still make one sound. In the first case 1 and 4 change places, so 4, 1, 5, 3, 2 becomes 1, 4,
  // 5, 3, 2 and only figurine 1 is home.
  const std::vector<Case> cases = {
      {"one home", kStart, 1, 4, {1, 4, 5, 3, 2}, 1},
      {"both home", {1, 2, 3, 5, 4}, 4, 5, kSolved, 1},
      {"one sent away", {1, 4, 5, 3, 2}, 1, 2, {2, 4, 5, 3, 1}, 0},
      {"none home", kStart, 4, 5, {5, 1, 4, 3, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Puzzle t;
    t.Play(&c.before);
    t.ExpectDrawn(c.before);
    t.Choose(c.a);
    t.Choose(c.b);
    EXPECT_TRUE(t.Locked());
    EXPECT_TRUE(t.Played("aud_xx_slide"));
    // Read before any time has passed, so the new order is stored before the slide starts and a
    // game left in the middle of it keeps the swap.
    EXPECT_EQ(t.Saved(), c.after) << "in the profile at once";
    // During the slide the figurine hangs under the fly object. ExpectDrawn checks afterwards that
    // it is back under the game object.
    EXPECT_EQ(t.S().ParentName(Figure(c.a)), "obj_cardregister_game_fly");
    t.H().Advance(0.8);
    t.ExpectDrawn(c.after);
    EXPECT_EQ(t.Plays("assets/levels/common/audio/aud_right_act"), c.home_sounds);
    // The solved case is left out because there the win holds the lock on after the slide.
    if (c.after != kSolved) {
      EXPECT_FALSE(t.Locked());
    }
  }
}

TEST_F(CardRegister, TheStatedSolutionOpensTheDrawer) {
  Play();
  EXPECT_TRUE(SkipButtonShown());
  // From 4, 1, 5, 3, 2 the swaps give 1, 4, 5, 3, 2, then 1, 2, 5, 3, 4, then 1, 2, 3, 5, 4.
  // Figurines 4 and 5 are then the last pair.
  Swap(1, 4);
  Swap(2, 4);
  Swap(3, 5);
  EXPECT_FALSE(Done("win_cardregister"));
  EXPECT_FALSE(Locked());
  // The last swap is made by two single choices, so the test can look in after 0.8 seconds, when
  // the win has started but its record is not yet done.
  Choose(4);
  Choose(5);
  H().Advance(0.8);
  EXPECT_EQ(Saved(), kSolved);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_opn_drawer"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_win_mmg"));
  EXPECT_FALSE(Done("win_cardregister"));
  H().Advance(1.5);
  EXPECT_FALSE(SkipButtonShown());
  EXPECT_TRUE(Done("win_cardregister"));
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(Alpha("obj_cardregister_drawer_open"), 1);
  EXPECT_TRUE(S().InputOn("obj_cardregister_drawer_open"));
  EXPECT_FALSE(S().InputOn("obj_cardregister_game"));
  EXPECT_FALSE(S().Exists("anm_cardregister_touch_drawer"));
  EXPECT_FALSE(S().Exists("obj_cardregister_touch_drawer"));
  EXPECT_TRUE(H().Click("obj_cardregister_clk_folder1")) << "the folder's flaps take clicks";

  // A win by hand leaves three marks: the entry in the no-skip list, one step of the achievement,
  // and a skip value that stays 0.
  EXPECT_EQ(plat::Num(H().Profile()["noskipgames"]["win_cardregister"]), 1);
  EXPECT_EQ(Count("one_mg_without_skip"), 1);
  EXPECT_EQ(plat::Num(Record()["skip"]), 0);
}

// ---- the minigame buttons ------------------------------------------------------------------------

TEST_F(CardRegister, AResetWithNothingToUndoDoesNothing) {
  Play();
  F().Run([&] { Core().ButtonReset_Click(); });
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Played("aud_xx_slide"));
  EXPECT_EQ(Saved(), kStart);
}

TEST_F(CardRegister, AResetWithOnlyASelectionClearsItUnderAShortLock) {
  Play();
  Choose(2);
  H().Advance(0.25);
  F().Run([&] { Core().ButtonReset_Click(); });
  EXPECT_EQ(Room().SelectedFigurine(), 0);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Played("aud_xx_slide"));
  // The lock is still on after 0.25 seconds and off after 0.35. Nothing slides here, so it is
  // shorter than the one for a full reset.
  H().Advance(0.25);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(Alpha(Figure(2) + "_select"), 0);
  ExpectDrawn(kStart);
}

TEST_F(CardRegister, AResetSlidesTheFigurinesBackToTheStart) {
  Play();
  // The two swaps lead to 1, 4, 3, 5, 2. Figurine 2 stands on slot 5 just as at the start, so it
  // has only its selection to lose while the other four slide back.
  Swap(1, 4);  // figurine 1 home
  Swap(3, 5);
  Choose(2);
  ClearSounds();
  F().Run([&] { Core().ButtonReset_Click(); });
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_xx_slide"));
  EXPECT_EQ(Saved(), kStart) << "the record takes the start state at once";
  EXPECT_EQ(plat::Num(Record()["skip"]), 0);
  EXPECT_EQ(Room().SelectedFigurine(), 0);
  H().Advance(0.55);
  EXPECT_FALSE(Locked());
  ExpectDrawn(kStart);
  EXPECT_DOUBLE_EQ(Alpha(Figure(2) + "_select"), 0);
  Solve();
  H().Advance(1.6);
  EXPECT_TRUE(Done("win_cardregister")) << "the puzzle goes on from the start";
}

TEST_F(CardRegister, ASkipSolvesThePuzzleWithoutTheNoSkipRecord) {
  Play();
  Swap(1, 4);
  Choose(5);
  F().Run([&] { Core().Call("MinigameSkip"); });
  EXPECT_EQ(Saved(), kSolved);
  EXPECT_EQ(plat::Num(Record()["skip"]), 1);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_xx_slide"));
  EXPECT_EQ(Room().SelectedFigurine(), 0);
  // Just after the slide and before the glows are full. Figurine 1 was home before the skip, so
  // its glow must not go out and come back with the others.
  H().Advance(0.55);
  EXPECT_LT(Alpha(Figure(3) + "_win"), 0.5) << "the glows come in after the slide";
  EXPECT_DOUBLE_EQ(Alpha(Figure(1) + "_win"), 1) << "a figurine already home keeps its glow";
  H().Advance(0.2);
  ExpectDrawn(kSolved);
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_win_mmg")) << "the win follows 0.7 s after the skip";
  H().Advance(1.5);
  EXPECT_TRUE(Done("win_cardregister"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(plat::Member(H().Profile()["noskipgames"], "win_cardregister").is_null());
  EXPECT_EQ(Count("one_mg_without_skip"), 0);
}

TEST_F(CardRegister, AWinAlreadyInTheNoSkipRecordAdvancesNoAchievement) {
  LoadWith(kPlayable);
  // Written before the puzzle is opened, as if it had been won in an earlier game. The win must
  // find the entry and leave the achievement's count at 0.
  P().profile_global()["noskipgames"]["win_cardregister"] = 1;
  Open("zz_cardregister");
  Solve();
  H().Advance(1.6);
  EXPECT_TRUE(Done("win_cardregister"));
  EXPECT_EQ(Count("one_mg_without_skip"), 0);
}

// ---- the position in the profile ------------------------------------------------------------------

TEST_F(CardRegister, AReloadMidPuzzleDrawsTheSavedStateWithoutTheSelection) {
  Play();
  Swap(1, 4);
  Swap(3, 5);
  const State saved = Saved();
  Choose(2);
  Close();
  Open("zz_cardregister");
  // The selection lives in the room and not in the profile. It outlasts a closed close-up, but the
  // reload below drops it.
  EXPECT_EQ(Room().SelectedFigurine(), 2) << "kept while the close-up was closed";
  EXPECT_DOUBLE_EQ(Alpha(Figure(2) + "_select"), 1);
  ExpectDrawn(saved);

  Close();
  Reload();
  Open("zz_cardregister");
  EXPECT_EQ(Saved(), saved);
  ExpectDrawn(saved);
  EXPECT_EQ(Room().SelectedFigurine(), 0);
  EXPECT_DOUBLE_EQ(Alpha(Figure(2) + "_select"), 0);
  EXPECT_TRUE(SkipButtonShown());
  // From the saved 1, 4, 3, 5, 2 the first swap gives 1, 2, 3, 5, 4 and the second solves it, so
  // the game really goes on from the saved position.
  Swap(2, 4);
  Swap(4, 5);
  H().Advance(1.6);
  EXPECT_TRUE(Done("win_cardregister"));
}

// A hand-edited profile may hold anything: only the five figurines, each
// once, are a position; anything else starts the puzzle afresh.
TEST_F(CardRegister, ASavedStateThatIsNoPositionStartsAfresh) {
  // In turn: one figurine five times, too few entries, a 0, a 9, a fraction, and a string in place
  // of the list.
  const std::vector<Value> broken = {Value::array({1, 1, 1, 1, 1}), Value::array({1, 2, 3}),
                                     Value::array({0, 1, 2, 3, 4}), Value::array({1, 2, 3, 4, 9}),
                                     Value::array({1.5, 2, 3, 4, 5}), Value("12345")};
  for (const Value& state : broken) {
    SCOPED_TRACE(state.dump());
    Puzzle t;
    t.LoadWith(kPlayable);
    game::progress::Record(t.P(), "win_cardregister")["state"] = state;
    t.Reload();
    EXPECT_EQ(t.Saved(), kStart);
    // The record itself must hold the start state again, so the broken value does not stay in the
    // profile behind a good picture.
    EXPECT_EQ(t.Record()["state"], Value::array({4, 1, 5, 3, 2}));
    t.Open("zz_cardregister");
    t.ExpectDrawn(kStart);
  }
}

}  // namespace

// ---- the puzzle in words ---------------------------------------------------------------------------

TEST_F(CardRegister, TheViewTellsTheRuleEachSlotsFigurineAndTheChoice) {
  const State state = {4, 2, 5, 3, 1};
  Play(&state);
  std::vector<std::string> lines = Room().ViewState();
  // The rule comes first and then one line per slot, so slot n is found at index n.
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_NE(lines[0].find("change places"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "slot 1: figurine 4");
  EXPECT_EQ(lines[2], "slot 2: figurine 2 (in its place)");
  EXPECT_EQ(lines[5], "slot 5: figurine 1");
  Choose(1);
  EXPECT_EQ(Room().ViewState()[5], "slot 5: figurine 1 (selected)");
  // A swap is told as it lands.
  Choose(4);
  // Figurines 1 and 4 have changed places by now, giving 1, 2, 5, 3, 4. The wait is needed because
  // the view follows the landing and not the click.
  H().Advance(1);
  lines = Room().ViewState();
  EXPECT_EQ(lines[1], "slot 1: figurine 1 (in its place)");
  EXPECT_EQ(lines[5], "slot 5: figurine 4");
}

TEST_F(CardRegister, TheViewSaysNothingBeforeTheCypher) {
  // The cypher's use is missing from these steps, so the close-up opens but the puzzle cannot be
  // played yet.
  LoadWith({"get_cane", "use_cane", "get_hygeacup"});
  Open("zz_cardregister");
  EXPECT_TRUE(Room().ViewState().empty());
}

TEST_F(CardRegister, TheViewTellsTheOpenDrawerAfterTheWin) {
  // One swap from the solution, which makes the win short to reach. After it a single line
  // replaces the rule and the five slots.
  const State almost = {2, 1, 3, 4, 5};
  Play(&almost);
  Choose(1);
  Choose(2);
  H().Advance(4);
  ASSERT_TRUE(Done("win_cardregister"));
  EXPECT_EQ(Room().ViewState(), std::vector<std::string>{"figurines: each in its own slot, the drawer open"});
}
