// The scales on the real game, played by clicks through the hit test: the
// start as drawn and told, choosing, cancelling and swapping with their
// sounds and locks, the lights, the reset, the skip, a stored solution, the
// drawer's two items and the way back to the ward, a win cut short, the
// layout kept over leaving and reloading, a damaged state and two replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/mg_boxdoors/boxdoors_board.h"
#include "game/levels/level4/mg_boxdoors/mg_boxdoors.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/progress.h"
#include "harness/minigame_cut_short.h"
#include "level4_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::mg_boxdoors;
using plat::Value;
namespace bb = game::boxdoors_board;
using bb::Layout;
using bb::Place;
using Stone = mg_boxdoors::Stone;

constexpr std::string_view kRoom = "mg_boxdoors";
constexpr std::string_view kChoose = "assets/levels/common/audio/aud_clk_menter";
constexpr std::string_view kClick = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kLand = "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_clk_small_part";
constexpr std::string_view kBeam = "assets/levels/level4/mg_boxdoors/audio/aud_parts_move";
constexpr std::string_view kWin = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kDrawerSound = "assets/levels/level4/mg_boxdoors/audio/aud_opn_drawer4";

// Every stone to its home place, scale by scale, each moved along its row
// and then up, never through a place already filled.
const std::vector<std::pair<Stone, Stone>> kSolution = {
    {{1, 1}, {3, 6}}, {{1, 1}, {3, 4}}, {{1, 1}, {4, 7}}, {{1, 1}, {2, 4}}, {{1, 1}, {1, 3}}, {{1, 2}, {2, 1}},
    {{1, 3}, {2, 1}}, {{1, 3}, {2, 6}}, {{1, 3}, {4, 2}}, {{1, 4}, {2, 8}}, {{1, 5}, {4, 3}}, {{1, 5}, {1, 8}},
    {{1, 5}, {2, 2}}, {{1, 5}, {4, 8}}, {{1, 5}, {2, 8}}, {{1, 6}, {3, 5}}, {{1, 6}, {3, 3}}, {{1, 7}, {2, 5}},
    {{1, 7}, {3, 2}}, {{1, 7}, {2, 2}}, {{1, 7}, {1, 8}}, {{1, 7}, {4, 3}}, {{1, 7}, {4, 1}}, {{1, 7}, {3, 5}},
    {{1, 7}, {3, 8}}, {{1, 8}, {4, 3}}, {{1, 8}, {4, 1}}, {{1, 8}, {4, 4}}, {{1, 8}, {2, 7}}, {{1, 8}, {4, 5}},
    {{1, 8}, {4, 6}}, {{2, 2}, {3, 2}}, {{2, 2}, {2, 5}}, {{2, 2}, {4, 7}}, {{2, 2}, {2, 6}}, {{2, 3}, {4, 8}},
    {{2, 3}, {3, 6}}, {{2, 3}, {3, 4}}, {{2, 3}, {4, 2}}, {{2, 4}, {2, 6}}, {{2, 4}, {4, 2}}, {{2, 4}, {3, 4}},
    {{2, 4}, {3, 1}}, {{2, 5}, {3, 2}}, {{2, 5}, {4, 3}}, {{2, 5}, {3, 6}}, {{2, 5}, {2, 8}}, {{2, 6}, {4, 2}},
    {{2, 6}, {3, 4}}, {{2, 6}, {3, 1}}, {{2, 6}, {2, 8}}, {{2, 6}, {4, 8}}, {{2, 6}, {3, 3}}, {{2, 7}, {4, 4}},
    {{2, 7}, {3, 5}}, {{2, 7}, {3, 8}}, {{2, 8}, {4, 8}}, {{2, 8}, {3, 3}}, {{2, 8}, {3, 8}}, {{2, 8}, {4, 5}},
    {{2, 8}, {4, 6}}, {{3, 1}, {3, 4}}, {{3, 1}, {4, 2}}, {{3, 2}, {4, 7}}, {{3, 2}, {4, 2}}, {{3, 3}, {4, 8}},
    {{3, 3}, {3, 4}}, {{3, 5}, {4, 1}}, {{3, 5}, {3, 6}}, {{3, 5}, {4, 8}}, {{3, 6}, {3, 8}}, {{3, 7}, {4, 2}},
    {{3, 7}, {4, 7}}, {{3, 7}, {4, 3}}, {{3, 7}, {4, 8}}, {{3, 7}, {3, 8}}, {{3, 7}, {4, 1}}, {{3, 7}, {4, 5}},
    {{3, 8}, {4, 1}}, {{3, 8}, {4, 5}}, {{3, 8}, {4, 4}}, {{3, 8}, {4, 6}}, {{4, 1}, {4, 8}}, {{4, 1}, {4, 3}},
    {{4, 1}, {4, 7}}, {{4, 1}, {4, 2}}, {{4, 3}, {4, 7}}, {{4, 4}, {4, 5}}, {{4, 4}, {4, 8}}, {{4, 4}, {4, 7}},
    {{4, 5}, {4, 8}}, {{4, 5}, {4, 7}}, {{4, 6}, {4, 8}}, {{4, 6}, {4, 7}},
};

std::string On(Stone s) { return mg_boxdoors::Sprite(s) + "_on"; }
Layout Swapped(Layout l, Place a, Place b) {
  bb::Swap(l, bb::At(l, a), bb::At(l, b));
  return l;
}
// Solved but for two stones of weight 1 traded between scales 1 and 2, and
// two between scales 3 and 4: every beam level, no light.
Layout TwoTrades() { return Swapped(Swapped(bb::Solved(), {1, 1}, {2, 1}), {3, 1}, {4, 1}); }

class Scales : public ::testing::Test, public level4test::RoomDriver<mg_boxdoors> {
 protected:
  Scales() : level4test::RoomDriver<mg_boxdoors>({}, kRoom, mg_boxdoors::kAudio, level4test::Story("win_boxdoors")) {}

  Value& Rec() { return game::progress::RecordInUse(P(), "win_boxdoors"); }
  Value& Global() { return P().profile_global(); }
  // The chapter loaded with the steps before the scales (and `more`), the
  // layout given written, then in.
  void Enter(const Layout& l = bb::stones_start, const std::vector<std::string>& more = {}) {
    std::vector<std::string> steps = level4test::Story("win_boxdoors");
    steps.insert(steps.end(), more.begin(), more.end());
    F().LoadWith(steps);
    H().Advance(1.5);
    // A load that lands here again enters afresh.
    if (F().OnScreen() == kRoom) {
      F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
      H().Advance(2);
    }
    F().Run([&] { Rec()["state"] = bb::Write(l); });
    Walk();
    Settle();
  }
  void Pick(Stone s) { ASSERT_TRUE(H().Click(mg_boxdoors::Sprite(s))) << mg_boxdoors::Sprite(s); }
  // A player's swap, played out.
  void Swap(Stone a, Stone b) {
    Pick(a);
    H().Advance(0.25);
    Pick(b);
    Settle();
  }
  // Seconds from now until the input comes back.
  double LockedFor() {
    double t = 0;
    for (; t < 10 && Locked(); t += 0.05) H().Advance(0.05);
    return t;
  }
  double Angle(int scale) { return S().Get(mg_boxdoors::Beam(scale), plat::Prop::Angle); }
  // The swap's own sounds in the order played.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const std::string& l : P().sound().Log())
      for (std::string_view s : {kClick, kLand, kBeam})
        if (l.starts_with("[sound] play " + std::string(s) + " ")) out.emplace_back(s);
    return out;
  }
  void ExpectDrawn(const Layout& l) {
    const bb::Tilts t = bb::CheckScalesOrient(l);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_DOUBLE_EQ(Angle(i), t[static_cast<std::size_t>(i - 1)]) << "scale " << i;
      for (int j = 1; j <= 8; ++j) {
        const std::string c = mg_boxdoors::Container(bb::At(l, {i, j}));
        EXPECT_EQ(S().ParentName(c), mg_boxdoors::Beam(i)) << c;
        EXPECT_DOUBLE_EQ(S().Get(c, plat::Prop::X), bb::stones_pos[static_cast<std::size_t>(j - 1)]) << c;
      }
    }
  }
  bool Won() { return Done("win_boxdoors"); }
};

TEST_F(Scales, TheStartIsDrawnToldAndInReach) {
  Enter();
  ExpectDrawn(bb::stones_start);
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(Alpha(mg_boxdoors::Light(i)), 0);
  EXPECT_TRUE(MinigameShown());
  EXPECT_FALSE(S().Visible(mg_boxdoors::kDrawer));
  EXPECT_TRUE(hoatest::InTiming(F(), kRoom));
  const std::vector<std::string> look = Look();
  ASSERT_EQ(look.size(), 6u);
  EXPECT_EQ(look[0], "scales: no stone chosen");
  EXPECT_EQ(look[1], "scale 1 (colour 1), places 1 to 8: 1-3 2-1 4-2 2-8 | 1-4 3-3 3-8 4-6; pans 8/9, right pan down, light off");
  EXPECT_EQ(look[2], "scale 2 (colour 2), places 1 to 8: 2-4 1-2 2-6 3-1 | 4-8 3-5 1-6 4-5; pans 7/6, left pan down, light off");
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= 8; ++n) {
      const std::string spr = mg_boxdoors::Sprite({c, n});
      const plat::Reach at = P().input().VisiblePoint(spr);
      EXPECT_TRUE(at.ok()) << at.Why(spr);
    }
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// Choosing lights the stone and its neighbours and leaves only them
// clickable; the chosen stone again lets go without a sound.
TEST_F(Scales, ChooseCancelAndOnlyNeighboursTakeInput) {
  Enter();
  const Stone chosen = bb::At(bb::stones_start, {1, 2});  // {2, 1}
  ClearSounds();
  Pick(chosen);
  EXPECT_EQ(Room().Chosen(), chosen);
  EXPECT_EQ(Plays(kChoose), 1);
  H().Advance(0.25);
  const std::vector<Stone> near = {bb::At(bb::stones_start, {2, 2}), bb::At(bb::stones_start, {1, 1}),
                                   bb::At(bb::stones_start, {1, 3})};
  for (const Stone& s : near) {
    EXPECT_TRUE(S().InputOn(mg_boxdoors::Sprite(s))) << mg_boxdoors::Sprite(s);
    EXPECT_DOUBLE_EQ(Alpha(On(s)), 1) << On(s);
  }
  EXPECT_DOUBLE_EQ(Alpha(On(chosen)), 1);
  const Stone far = bb::At(bb::stones_start, {3, 2});
  EXPECT_FALSE(S().InputOn(mg_boxdoors::Sprite(far)));
  H().Click(mg_boxdoors::Sprite(far));
  EXPECT_EQ(Room().Chosen(), chosen) << "a stone out of reach does not react";
  EXPECT_EQ(Look()[0], "scales: stone 2-1 chosen, on scale 1 place 2");

  ClearSounds();
  Pick(chosen);
  EXPECT_TRUE(Room().Chosen().Empty());
  EXPECT_EQ(Plays(kChoose), 0);
  H().Advance(0.25);
  for (const Stone& s : near) EXPECT_DOUBLE_EQ(Alpha(On(s)), 0) << On(s);
  EXPECT_TRUE(S().InputOn(mg_boxdoors::Sprite(far)));
  EXPECT_EQ(Rec()["state"], bb::Write(bb::stones_start));
}

// How long a swap keeps the input: the flight, a beam's turn, a light.
TEST_F(Scales, ASwapLocksForTheFlightTheTurnAndTheLights) {
  struct Case {
    const char* what;
    Layout from;
    Place a, b;
    double locked;
    bool beam;
  } cases[] = {
      {"neighbours on one pan", bb::stones_start, {1, 1}, {1, 2}, 0.4, false},
      {"equal weights above and below", bb::stones_start, {1, 3}, {2, 3}, 0.4, false},
      {"across the pivot, weights 2 and 2", bb::stones_start, {1, 4}, {1, 5}, 0.4, false},
      {"beams 1 and 2 turn level", bb::stones_start, {1, 2}, {2, 2}, 1.1, true},
      {"two scales light up, no beam turns", TwoTrades(), {1, 1}, {2, 1}, 0.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.from);
    const Stone a = bb::At(c.from, c.a), b = bb::At(c.from, c.b);
    Pick(a);
    H().Advance(0.3);
    ClearSounds();
    Pick(b);
    // Written through at the click.
    EXPECT_EQ(Rec()["state"], bb::Write(Swapped(c.from, c.a, c.b)));
    EXPECT_NEAR(LockedFor(), c.locked, 0.051);
    std::vector<std::string> order = {std::string(kClick), std::string(kLand)};
    if (c.beam) order.push_back(std::string(kBeam));
    EXPECT_EQ(Sounds(), order);
    H().Advance(0.5);
    ExpectDrawn(Swapped(c.from, c.a, c.b));
    const bb::Flags lit = bb::Complete(Swapped(c.from, c.a, c.b));
    for (int i = 1; i <= 4; ++i)
      EXPECT_DOUBLE_EQ(Alpha(mg_boxdoors::Light(i)), lit[static_cast<std::size_t>(i - 1)] ? 1 : 0) << i;
    EXPECT_FALSE(Won());
  }
}

TEST_F(Scales, ResetUndoesWhatThereIsToUndo) {
  // Nothing to undo: no lock at all.
  Enter();
  F().Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked());
  // A chosen stone only: let go, input back 0.6 s later.
  Pick({2, 1});
  H().Advance(0.3);
  F().Run([&] { Room().Reset(); });
  EXPECT_TRUE(Room().Chosen().Empty());
  EXPECT_NEAR(LockedFor(), 0.6, 0.051);
  EXPECT_EQ(Rec()["state"], bb::Write(bb::stones_start));

  // After moves that lit two scales and turned beams: the start again, the
  // lights out, the beams back, the skip flag 0.
  const Layout lit = Swapped(TwoTrades(), {1, 1}, {2, 1});
  Enter(lit);
  F().Run([&] { Rec()["skip"] = 1; });
  F().Run([&] { Room().Reset(); });
  EXPECT_EQ(Rec()["state"], bb::Write(bb::stones_start));
  EXPECT_EQ(Rec()["skip"], 0);
  H().Advance(0.45);
  EXPECT_GT(Alpha(mg_boxdoors::Light(1)), 0.5) << "fading out";
  EXPECT_NEAR(LockedFor(), 0.35, 0.051);
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(Alpha(mg_boxdoors::Light(i)), 0) << i;
  ExpectDrawn(bb::stones_start);
}

TEST_F(Scales, SkipWinsWithoutTheNoSkipEntry) {
  Enter();
  Pick({2, 1});
  H().Advance(0.3);
  ClearSounds();
  F().Run([&] { Room().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec()["skip"], 1);
  EXPECT_EQ(Rec()["state"], bb::Write(bb::Solved()));
  EXPECT_TRUE(Room().Chosen().Empty());
  H().Advance(0.45);
  EXPECT_EQ(Plays(kBeam), 1);
  H().Advance(0.45);
  EXPECT_EQ(Plays(kWin), 1);
  EXPECT_EQ(Plays(kDrawerSound), 1);
  EXPECT_FALSE(hoatest::InTiming(F(), kRoom));
  for (double t = 0; t < 3 && !Won(); t += 0.05) H().Advance(0.05);
  ASSERT_TRUE(Won());
  EXPECT_DOUBLE_EQ(Alpha(std::string(mg_boxdoors::kDrawer)), 1);
  EXPECT_FALSE(S().InputOn(std::string(mg_boxdoors::kGame)));
  EXPECT_FALSE(plat::Member(Global(), "noskipgames").contains("win_boxdoors"));
  EXPECT_TRUE(Global()["playedgames"].contains("win_boxdoors"));
  EXPECT_FALSE(Locked());
}

// A player's solution from the start, by clicks: the win's two sounds at
// once, the lights out and the drawer in by 1.5 s, the win noted without
// the skip and the replay opened.
TEST_F(Scales, TheStoredSolutionWins) {
  Enter();
  double at = -1;
  for (const auto& [a, b] : kSolution) {
    ASSERT_FALSE(Won());
    Pick(a);
    H().Advance(0.25);
    ClearSounds();
    Pick(b);
    for (double t = 0; t < 2; t += 0.05) {
      if (Plays(kWin) > 0) {
        at = t;
        break;
      }
      H().Advance(0.05);
    }
    if (at >= 0) break;
    Settle();
  }
  ASSERT_GE(at, 0) << "the solution wins";
  EXPECT_EQ(Plays(kDrawerSound), 1);
  // Scale 4 hangs level before its last three stones are home.
  EXPECT_TRUE(bb::CheckWin(Room().Board()));
  EXPECT_NE(Room().Board(), bb::Solved());
  H().Advance(0.75);
  for (int i = 1; i <= 4; ++i) EXPECT_LT(Alpha(mg_boxdoors::Light(i)), 1) << i;
  EXPECT_FALSE(Won());
  H().Advance(0.8);
  ASSERT_TRUE(Won());
  EXPECT_DOUBLE_EQ(Alpha(std::string(mg_boxdoors::kDrawer)), 1);
  EXPECT_EQ(Global()["noskipgames"]["win_boxdoors"], 1);
  EXPECT_TRUE(Global()["playedgames"].contains("win_boxdoors"));
  EXPECT_FALSE(MinigameShown());
  EXPECT_EQ(Look(), std::vector<std::string>{"scales: won, the drawer open: the box key to take, the socks to take"});
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// Either item first keeps the player here; the second sends back to the ward.
class ScalesTakes : public Scales, public ::testing::WithParamInterface<bool> {};

TEST_P(ScalesTakes, TheSecondItemTakenLeadsToTheWard) {
  const bool key_first = GetParam();
  const std::string first = key_first ? "spr_boxdoors_boxkey" : "spr_boxdoors_unfinishedsocks";
  const std::string second = key_first ? "spr_boxdoors_unfinishedsocks" : "spr_boxdoors_boxkey";
  Enter(Swapped(bb::Solved(), {1, 1}, {2, 1}));
  Swap({2, 1}, {1, 1});
  for (double t = 0; t < 3 && !Won(); t += 0.05) H().Advance(0.05);
  ASSERT_TRUE(Won());
  EXPECT_FALSE(MinigameShown());
  ASSERT_TRUE(S().Visible(std::string(mg_boxdoors::kDrawer)));
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(Alpha(mg_boxdoors::Light(i)), 0) << i;
  ClearSounds();
  ASSERT_TRUE(H().Click(first));
  H().Advance(1.5);
  EXPECT_EQ(F().OnScreen(), kRoom);
  EXPECT_EQ(Plays(game::StorySteps::kGetSound), 1);
  ASSERT_TRUE(H().Click(second));
  EXPECT_TRUE(Done("get_boxkey"));
  EXPECT_TRUE(Done("get_unfinishedsocks"));
  EXPECT_FALSE(S().Exists("gfx_boxdoors_boxkey"));
  EXPECT_FALSE(S().Exists("spr_boxdoors_boxkey_sh"));
  EXPECT_FALSE(S().Exists("gfx_boxdoors_unfinishedsocks"));
  H().Advance(2);
  EXPECT_EQ(F().OnScreen(), "rm_ward");
  EXPECT_TRUE(InBar("inv_boxkey"));
  EXPECT_TRUE(InBar("inv_unfinishedsocks"));
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, ScalesTakes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "KeyFirst" : "SocksFirst"; });

// The open drawer's two items stay clear of the bar shown open (kept open
// by the player's pin), so a click on them reaches them.
TEST_F(Scales, TheDrawersItemsLieAboveTheOpenBar) {
  Enter(Swapped(bb::Solved(), {1, 1}, {2, 1}));
  Swap({2, 1}, {1, 1});
  for (double t = 0; t < 3 && !Won(); t += 0.05) H().Advance(0.05);
  ASSERT_TRUE(Won());
  auto* bar = P().modules().Get<game::int_inventory>("int_inventory");
  ASSERT_NE(bar, nullptr);
  bar->SetAutohide(false, true);
  H().Advance(1);
  for (const std::string item : {"spr_boxdoors_boxkey", "spr_boxdoors_unfinishedsocks"})
    EXPECT_EQ(P().input().HitTest(S().ToField(item)), item);
}

// A load after the win: the drawer open with what is left in it, the
// game's input off, no light, no buttons and no timing.
TEST_F(Scales, ALoadAfterTheWinShowsTheDrawerWithWhatIsLeft) {
  Enter(bb::Solved(), {"win_boxdoors"});
  EXPECT_TRUE(S().Visible(std::string(mg_boxdoors::kDrawer)));
  EXPECT_DOUBLE_EQ(Alpha(std::string(mg_boxdoors::kDrawer)), 1);
  EXPECT_FALSE(S().InputOn(std::string(mg_boxdoors::kGame)));
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(Alpha(mg_boxdoors::Light(i)), 0) << i;
  EXPECT_FALSE(MinigameShown());
  EXPECT_FALSE(hoatest::InTiming(F(), kRoom));
  ASSERT_TRUE(H().Click("spr_boxdoors_boxkey"));
  H().Advance(1.5);
  Reload();
  EXPECT_TRUE(InBar("inv_boxkey"));
  EXPECT_FALSE(InBar("inv_unfinishedsocks"));
  EXPECT_FALSE(S().Exists("gfx_boxdoors_boxkey"));
  EXPECT_FALSE(S().Exists("spr_boxdoors_boxkey_sh"));
  EXPECT_TRUE(S().Visible("spr_boxdoors_unfinishedsocks"));
  EXPECT_EQ(Look(), std::vector<std::string>{"scales: won, the drawer open: the box key taken, the socks to take"});
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// The layout stays over leaving and over a reload; the chosen stone only
// over leaving.
TEST_F(Scales, TheLayoutIsKeptTheChoiceOnlyWhileLoaded) {
  Enter();
  Swap({2, 1}, {1, 2});
  const Layout moved = Swapped(bb::stones_start, {1, 2}, {2, 2});
  Pick({4, 2});
  H().Advance(0.3);
  F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
  H().Advance(2);
  Walk();
  Settle();
  EXPECT_EQ(Room().Chosen(), (Stone{4, 2}));
  ExpectDrawn(moved);
  Reload();
  Settle();
  EXPECT_TRUE(Room().Chosen().Empty());
  EXPECT_EQ(Room().Board(), moved);
  ExpectDrawn(moved);
  EXPECT_TRUE(S().InputOn(mg_boxdoors::Sprite({3, 3})));
}

TEST_F(Scales, ADamagedLayoutStartsOverWithALogLine) {
  Value twice = bb::Write(bb::stones_start);
  twice[0][0] = Value::array({2, 1});
  std::vector<std::string> steps = level4test::Story("win_boxdoors");
  F().LoadWith(steps);
  H().Advance(1.5);
  F().Run([&] { Rec()["state"] = twice; });
  Walk();
  Settle();
  EXPECT_EQ(Rec()["state"], bb::Write(bb::stones_start));
  EXPECT_TRUE(H().TraceHas("[mg_boxdoors] unreadable state"));
  ExpectDrawn(bb::stones_start);
}

// A win cut short by the main menu: the next entry wins at once, with no
// timed achievement and no timing entry left.
TEST(ScalesCutShort, TheNextEntryWinsWithoutATimingEntry) {
  const hoatest::CutShortCase<level4test::Fixture> c = {
      "mg_boxdoors", "win_boxdoors", level4test::Story("win_boxdoors"),
      [](level4test::Fixture& f) {
        game::progress::RecordInUse(f.P(), "win_boxdoors")["state"] =
            bb::Write(Swapped(bb::Solved(), {1, 1}, {2, 1}));
      },
      [](level4test::Fixture& f) {
        ASSERT_TRUE(f.H().Click(mg_boxdoors::Sprite({2, 1})));
        f.H().Advance(0.3);
        ASSERT_TRUE(f.H().Click(mg_boxdoors::Sprite({1, 1})));
      }};
  level4test::Fixture f;
  hoatest::WinCutShortThenEnterAgain(f, c);
}

// Two replays in one visit: each from the start layout, with no skip,
// solved by the stored solution, ending in the results window; the story's
// record untouched, no item given.
TEST(ScalesReplay, TwoReplaysStartOverAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_boxdoors"] = 1;
  const Value story = r.Profile()["progress"]["ext"]["win_boxdoors"];
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
  auto settle = [&] {
    for (double t = 0; t < 5 && locked(); t += 0.05) r.H().Advance(0.05);
  };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(12));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), kRoom);
    auto& room = *r.P().modules().Get<mg_boxdoors>(std::string(kRoom));
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_EQ(room.Board(), bb::stones_start);
    EXPECT_FALSE(s.Visible("int_button_skip"));
    settle();
    for (const auto& [a, b] : kSolution) {
      if (game::progress::IsDone(r.Profile()["progress"]["secret"]["win_boxdoors"])) break;
      ASSERT_TRUE(r.H().Click(mg_boxdoors::Sprite(a)));
      r.H().Advance(0.25);
      ASSERT_TRUE(r.H().Click(mg_boxdoors::Sprite(b)));
      settle();
    }
    for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_boxdoors"));
    EXPECT_FALSE(s.Visible(std::string(mg_boxdoors::kDrawer)));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["ext"]["win_boxdoors"], story);
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count("inv_boxkey") == 0);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
