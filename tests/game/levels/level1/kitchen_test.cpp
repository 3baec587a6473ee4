// The kitchen: the sink's first click, its two takes in either order, the
// lace-and-hook's two places, the fridge door's ice (the hair dryer's box,
// the melt counted in ticks, a reload mid-melt) and the door's win.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/levels/level1/rm_kitchen/rm_kitchen.h"
#include "game/shared/hubs.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "room_driver.h"

namespace {

using game::rm_kitchen;

constexpr std::string_view kRoom = "rm_kitchen";
constexpr std::string_view kAudio = "assets/levels/level1/rm_kitchen/audio/";
const std::vector<std::string> kVisited = {"beg_level1",     "win_pursuit",  "opn_nearhome", "use_magnetkey",
                                           "opn_apartmentlivingroom", "use_shoehorn", "opn_kitchen"};
const std::vector<std::string> kDryer = {"use_broomamulet", "get_hairdryer", "use_hairdryer"};
// The lace-and-hook from the line, as the fridge scene's hook gives it.
const std::vector<std::string> kHook = {"get_line", "win_infridge", "use_hook", "get_laceandhook"};

class Driver : public level1test::RoomDriver<rm_kitchen> {
 public:
  Driver() : RoomDriver({}, kRoom, kAudio, kVisited) {}

  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  plat::Value State() { return plat::Member(H().Progress(rm_kitchen::kFridgeRecord), "state"); }
  double Strength(int i) { return State()[1][i - 1].get<double>(); }
  int Melted(int i) { return static_cast<int>(State()[0][i - 1].get<double>()); }
  std::string HintPlace() {
    const auto& hint = game::HubsOf(P())->game.hint;
    auto it = hint.find("win_fridgedoor");
    return it == hint.end() || !it->second.use_place ? std::string() : *it->second.use_place;
  }
  // The pointer where the hair dryer, at `x`, `y` in the door's view, stands.
  void PointDryerAt(double x, double y) {
    const double zx = S().Get("zz_fridgedoor", plat::Prop::X), zy = S().Get("zz_fridgedoor", plat::Prop::Y);
    F().Run([&] { P().input().PointerMove({zx + x, zy + y}); });
  }
  // The door opened with the pointer far below to the left: the hair dryer
  // stays in its box's corner, where the air touches no ice, all through
  // the zoom-in (the close-up moves while it zooms).
  void OpenParked() {
    F().Run([&] { P().input().PointerMove({-3000, 3000}); });
    F().Run([&] { F().Common().GotoSubRoom("zz_fridgedoor"); });
    H().Advance(0.6);
    ASSERT_EQ(F().CloseUp(), "zz_fridgedoor");
  }
  // Frames at 1/60 s: one tick of the ice each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) H().Advance(1.0 / 60);
  }
  // The sink opened by its click, the branch hooked.
  void HookBranch() {
    Open("zz_sink");
    ASSERT_TRUE(H().Click("obj_sink_clk_sinkfirst"));
    H().Advance(2);
    ASSERT_TRUE(Done("clk_sinkfirst"));
    ASSERT_TRUE(H().Drag("inv_laceandhook", "obj_sink_use_laceandhook"));
    H().Advance(2);
    ASSERT_TRUE(Done("use_laceandhookkitchen"));
  }
  void NoSeams() {
    const auto seams = P().trace().Seams();
    EXPECT_TRUE(seams.empty()) << (seams.empty() ? std::string() : std::string(seams.front()));
  }
};

class Kitchen : public ::testing::Test, public Driver {};

// The first visit opens the kitchen on the map with its caption; the branch
// counts its one task; the ambience plays at every entry.
TEST_F(Kitchen, TheFirstVisitOpensTheMapEntryAndTheBranchIsItsTask) {
  std::vector<std::string> base = kVisited;
  base.pop_back();
  std::vector<std::string> hook = kHook;
  hook.insert(hook.end(), {"clk_sinkfirst", "use_laceandhookkitchen"});
  LoadWith(hook, {}, base);
  EXPECT_TRUE(Done("opn_kitchen"));
  EXPECT_TRUE(F().Hubs().game.map_rooms["rm_kitchen"].open);
  EXPECT_EQ(Caption(), "The kitchen. The fridge is frozen shut, and something is stuck down the sink.");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_kitchen_env"));
  const int tasks = F().Hubs().game.map_rooms["rm_kitchen"].tasks_done;
  Open("zz_sink");
  // The hooked branch: the hook's last frame, taking the click.
  EXPECT_DOUBLE_EQ(S().Get("anm_sink_use_hook", plat::Prop::Frame), 400);
  ASSERT_TRUE(H().Click("spr_sink_pumpkinbranch"));
  H().Advance(1.5);
  EXPECT_TRUE(InBar("inv_pumpkinbranch"));
  EXPECT_EQ(F().Hubs().game.map_rooms["rm_kitchen"].tasks_done, tasks + 1);
  Close();
  F().Run([&] { F().Common().GotoRoom("rm_apartmentlivingroom"); });
  H().Advance(2);
  ClearSounds();
  Walk();
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_kitchen_env"));
  NoSeams();
}

// The way back to the living room lies where a player's pointer reaches it,
// clear of the interface's buttons and bar, and a click there leaves.
TEST_F(Kitchen, TheWayBackTakesAPlayersClick) {
  LoadWith({});
  constexpr std::string_view kWayBack = "grm_kitchen_apartmentlivingroom";
  plat::Input& in = P().input();
  const plat::Reach r = in.VisiblePoint(kWayBack);
  ASSERT_TRUE(r.ok()) << r.Why(kWayBack);
  F().Run([&] {
    in.PointerMove(r.at);
    in.PointerDown(r.at);
    in.PointerUp(r.at);
  });
  H().Advance(2.5);
  EXPECT_EQ(F().OnScreen(), "rm_apartmentlivingroom");
  NoSeams();
}

// Before the hook the branch takes no click.
TEST_F(Kitchen, TheBranchTakesNoClickBeforeTheHook) {
  LoadWith({"clk_sinkfirst"});
  Open("zz_sink");
  EXPECT_FALSE(H().Click("spr_sink_pumpkinbranch"));
  H().Advance(1);
  EXPECT_FALSE(Done("get_pumpkinbranch"));
}

TEST_F(Kitchen, TheToyGunTakenFirstRunsTheSinksFirstClick) {
  LoadWith({});
  Open("zz_sink");
  EXPECT_FALSE(S().InputOn("obj_sink_use_laceandhook"));
  ASSERT_TRUE(H().Click("spr_sink_toygun"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_xx_clk_part"));
  EXPECT_TRUE(InBar("inv_toygun") || Done("get_toygun"));
  H().Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_sinkfirst"));
  EXPECT_EQ(Caption(), "A branch fell down into the sink. I can't reach it with my fingers.");
  EXPECT_TRUE(S().InputOn("obj_sink_use_laceandhook"));
  EXPECT_FALSE(S().Exists("anm_sink_branch_fall"));
  // The toy gun alone leaves the sink open with its gate.
  EXPECT_EQ(F().CloseUp(), "zz_sink");
  ASSERT_TRUE(H().Click("obj_sink_use_laceandhook"));
  H().Advance(1.5);
  EXPECT_EQ(Caption(), "The branch is wedged deep in the drain. I need something to hook it out.");
  NoSeams();
}

// The two takes in either order: the second closes the sink and its gate goes, also after a reload.
TEST_F(Kitchen, TheSecondOfTheSinksTakesClosesItInEitherOrder) {
  for (const bool gun_first : {true, false}) {
    SCOPED_TRACE(gun_first ? "toy gun first" : "branch first");
    Driver d;
    d.LoadWith(kHook);
    ASSERT_TRUE(d.InBar("inv_laceandhook"));
    d.HookBranch();
    const std::vector<std::string> order =
        gun_first ? std::vector<std::string>{"spr_sink_toygun", "spr_sink_pumpkinbranch"}
                  : std::vector<std::string>{"spr_sink_pumpkinbranch", "spr_sink_toygun"};
    ASSERT_TRUE(d.H().Click(order[0]));
    d.H().Advance(1.5);
    EXPECT_EQ(d.F().CloseUp(), "zz_sink");
    ASSERT_TRUE(d.H().Click(order[1]));
    d.H().Advance(1.5);
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_FALSE(d.S().Exists("gzz_kitchen_sink"));
    EXPECT_TRUE(d.InBar("inv_toygun"));
    EXPECT_TRUE(d.InBar("inv_pumpkinbranch"));
    // The hook pulled the branch out, and stays for the stick.
    EXPECT_TRUE(d.InBar("inv_laceandhook"));
    d.Reload();
    EXPECT_FALSE(d.S().Exists("gzz_kitchen_sink"));
    EXPECT_TRUE(d.InBar("inv_toygun"));
    EXPECT_TRUE(d.InBar("inv_pumpkinbranch"));
    EXPECT_TRUE(d.InBar("inv_laceandhook"));
    d.NoSeams();
  }
}

// The lace-and-hook on the stick's view, from a room that is not the kitchen:
// the hook goes on the stick and the item leaves the bar, also after a reload.
TEST_F(Kitchen, TheLaceAndHookOnTheStickWhereverThePlayerIs) {
  std::vector<std::string> done = kHook;
  done.insert(done.end(), {"clk_sinkfirst", "use_laceandhookkitchen", "get_pumpkinbranch"});
  LoadWith(done);
  F().Run([&] { F().Common().GotoRoom("rm_apartmentlivingroom"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_apartmentlivingroom");
  F().Run([&] { Core().InventoryComplexItemAdd("inv_stick", ""); });
  H().Advance(1);
  ASSERT_TRUE(InBar("inv_laceandhook"));
  ASSERT_TRUE(H().Press("inv_stick"));
  H().Advance(0.6);
  ASSERT_TRUE(H().Drag("inv_laceandhook", "obj_complex_stick_use_laceandhook"));
  H().Advance(0.2);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("assets/levels/level1/inv_complex/inv_line/audio/aud_clk_fishing_line"));
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_laceandhookstick"));
  EXPECT_FALSE(InBar("inv_laceandhook"));
  EXPECT_FALSE(S().Exists("obj_complex_stick_use_laceandhook"));
  EXPECT_DOUBLE_EQ(Alpha("spr_complex_stick_hook"), 1);
  EXPECT_TRUE(S().InputOn("spr_complex_stick_fishingrod"));
  Reload();
  EXPECT_FALSE(InBar("inv_laceandhook"));
  NoSeams();
}

// Dropped anywhere else, the items fly back with the wrong-use reaction.
TEST_F(Kitchen, TheItemsDroppedElsewhereAreAWrongUse) {
  LoadWith({"use_broomamulet", "get_hairdryer"}, {"inv_hairdryer", "inv_laceandhook"});
  struct Case {
    std::string item, target;
  };
  for (const Case& c : {Case{"inv_hairdryer", "gzz_kitchen_sink"}, Case{"inv_laceandhook", "gzz_kitchen_fridgedoor"},
                        Case{"inv_hairdryer", "grm_kitchen_apartmentlivingroom"}}) {
    SCOPED_TRACE(c.item + " on " + c.target);
    ClearSounds();
    ASSERT_TRUE(H().Drag(c.item, c.target));
    H().Advance(1.5);
    EXPECT_TRUE(WrongUse());
    EXPECT_TRUE(InBar(c.item));
    EXPECT_EQ(F().CloseUp(), "");
  }
  // On a close-up's gate the close-up opens and nothing is spent.
  ASSERT_TRUE(H().Drag("inv_hairdryer", "gzz_kitchen_fridgedoor"));
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "zz_fridgedoor");
  EXPECT_TRUE(InBar("inv_hairdryer"));
  NoSeams();
}

// ---- the ice ------------------------------------------------------------------------------------

TEST(KitchenIce, TheHairDryerStaysInItsBoxEachAxisAlone) {
  struct Case {
    double cx, cy, x, y;
  };
  for (const Case& c : {Case{-500, 50, -134, 50}, Case{300, 400, 208, 196}, Case{-100.5, 20.9, -101, 20},
                        Case{208, -124, 208, -124}, Case{-134.5, 196.9, -134, 196}, Case{1000, -1000, 208, -124}}) {
    // The close-up at (340, 330): the cursor given relative to it.
    const auto at = rm_kitchen::DryerAt(340 + c.cx, 330 + c.cy, 340, 330);
    EXPECT_EQ(at[0], c.x) << c.cx << "," << c.cy;
    EXPECT_EQ(at[1], c.y) << c.cx << "," << c.cy;
  }
}

TEST_F(Kitchen, TheHairDryerFollowsWithoutMeltingUnderTheLockThenMelts) {
  LoadWith({"use_broomamulet", "get_hairdryer"}, {"inv_hairdryer"});
  Open("zz_fridgedoor");
  EXPECT_EQ(HintPlace(), "obj_fridgedoor_ice_1_hint");
  ASSERT_TRUE(H().Drag("inv_hairdryer", "obj_fridgedoor_use_hairdryer"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar("inv_hairdryer"));
  PointDryerAt(190, -124);  // the air on piece 1
  Frames(12);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(S().Get("spr_fridgedoor_hairdryer", plat::Prop::X), 190);
  EXPECT_EQ(S().Get("spr_fridgedoor_hairdryer", plat::Prop::Y), -124);
  EXPECT_EQ(Strength(1), 2);
  Frames(10);  // the fade's 0.3 s are over
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_hairdryer"));
  EXPECT_DOUBLE_EQ(Alpha("spr_fridgedoor_hairdryer"), 1);
  const double s = Strength(1);
  EXPECT_LT(s, 2);
  Frames(10);
  EXPECT_NEAR(Strength(1), s - 0.1, 1e-9);  // one tick a frame
  EXPECT_EQ(Strength(2), 2);
  NoSeams();
}

// 199 ticks leave a piece (alpha 0.005 even after its 200th), the 200th melts
// it; the hint moves on; a piece left mid-melt reloads exactly.
TEST_F(Kitchen, APieceMeltsOnItsTwoHundredthTickAndReloadsExactly) {
  LoadWith(kDryer);
  OpenParked();
  PointDryerAt(190, -124);
  Frames(1);  // the dryer reaches the piece; the melt sees where it was
  const double before = Strength(1);
  ASSERT_EQ(before, 2);
  // Count ticks until the piece goes.
  int ticks = 0;
  while (Melted(1) == 0 && ticks < 400) {
    Frames(1);
    ++ticks;
  }
  EXPECT_EQ(ticks, 200);
  EXPECT_LT(Strength(1), 0);
  EXPECT_NEAR(Alpha("spr_fridgedoor_ice_1"), 0.005, 1e-9);
  EXPECT_EQ(HintPlace(), "obj_fridgedoor_ice_2_hint");
  // Piece 4 for 63 ticks (each tick melts where the last one put the
  // dryer), then away and a reload.
  PointDryerAt(190, 170);
  Frames(63);
  PointDryerAt(-134, 196);
  Frames(2);
  const double left = Strength(4);
  EXPECT_NEAR(left, 2 - 63 * 0.01, 1e-9);
  Close();
  Reload();
  EXPECT_EQ(Strength(4), left);
  OpenParked();
  EXPECT_NEAR(Alpha("spr_fridgedoor_ice_4"), left / 2, 1e-12);
  EXPECT_DOUBLE_EQ(Alpha("spr_fridgedoor_ice_1"), 0);
  EXPECT_DOUBLE_EQ(Alpha("spr_fridgedoor_hairdryer"), 1);
  PointDryerAt(190, 170);
  Frames(1);
  ticks = 0;
  while (Melted(4) == 0 && ticks < 400) {
    Frames(1);
    ++ticks;
  }
  EXPECT_EQ(ticks, 137);
  NoSeams();
}

// A damaged or edited profile: the ice starts over from whole pieces, with
// one log line.
TEST_F(Kitchen, AnUnreadableIceStateStartsOverWithALogLine) {
  LoadWith(kDryer);
  F().Run([&] { game::progress::RecordInUse(P(), "win_fridgedoor")["state"] = plat::Value::array({1, 2}); });
  Reload();
  EXPECT_TRUE(H().TraceHas("[fridgedoor] unreadable saved state, the ice starts over"));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Melted(i), 0);
    EXPECT_EQ(Strength(i), 2);
  }
  NoSeams();
}

TEST_F(Kitchen, LeavingAtOnePointThirtySevenShowsAlphaPointSixEightFive) {
  LoadWith(kDryer);
  F().Run([&] {
    game::progress::RecordInUse(P(), "win_fridgedoor")["state"] =
        plat::Value::array({plat::Value::array({0, 0, 0, 0}), plat::Value::array({2, 1.37, 2, 2})});
  });
  OpenParked();
  EXPECT_NEAR(Alpha("spr_fridgedoor_ice_2"), 0.685, 1e-12);
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_hairdryer_env"));
  Close();
  // The loop stops with the close-up.
  PointDryerAt(190, -30);
  H().Advance(1);
  EXPECT_EQ(Strength(2), 1.37);
}

// Two pieces under the air in one tick both lose a step; when both go in that
// tick, one win runs: the door opens, the dryer's loop stops, the kitchen's
// plays on, the close-up closes with its gate gone; the same after a reload.
TEST_F(Kitchen, TwoLastPiecesInOneTickRunOneWin) {
  LoadWith(kDryer);
  F().Run([&] {
    game::progress::RecordInUse(P(), "win_fridgedoor")["state"] =
        plat::Value::array({plat::Value::array({1, 0, 0, 1}), plat::Value::array({-1e-15, 0.02, 0.02, -1e-15})});
  });
  OpenParked();
  EXPECT_EQ(HintPlace(), "obj_fridgedoor_ice_2_hint");
  PointDryerAt(190, 20);  // the air on pieces 2 and 3
  Frames(2);
  EXPECT_NEAR(Strength(2), 0.01, 1e-12);
  EXPECT_NEAR(Strength(3), 0.01, 1e-12);
  ClearSounds();
  Frames(1);
  EXPECT_EQ(Melted(2), 1);
  EXPECT_EQ(Melted(3), 1);
  EXPECT_EQ(Plays("aud_opn_refrigerator"), 1);
  EXPECT_TRUE(Locked());
  H().Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("win_fridgedoor"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_EQ(HintPlace(), "obj_fridgedoor_ice_2_hint");  // unchanged by the win
  EXPECT_FALSE(S().Exists("gzz_kitchen_fridgedoor"));
  EXPECT_FALSE(S().Exists("spr_kitchen_ice"));
  EXPECT_TRUE(S().InputOn("gho_kitchen_infridge"));
  EXPECT_DOUBLE_EQ(Alpha("spr_kitchen_fridge_open"), 1);
  EXPECT_DOUBLE_EQ(Alpha("fx_kitchen_p_fog"), 1);
  ClearSounds();
  Reload();
  EXPECT_FALSE(S().Exists("gzz_kitchen_fridgedoor"));
  EXPECT_FALSE(S().Exists("fx_kitchen_p_ice"));
  EXPECT_TRUE(S().InputOn("gho_kitchen_infridge"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_kitchen_env"));
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_hairdryer_env"));
  NoSeams();
}

// All four melted in the record but the step not done: the next opening wins.
TEST_F(Kitchen, AllMeltedButNotWonWinsAtTheNextOpening) {
  LoadWith(kDryer);
  F().Run([&] {
    game::progress::RecordInUse(P(), "win_fridgedoor")["state"] =
        plat::Value::array({plat::Value::array({1, 1, 1, 1}), plat::Value::array({0, 0, 0, 0})});
  });
  OpenParked();
  H().Advance(3);
  EXPECT_TRUE(Done("win_fridgedoor"));
  EXPECT_EQ(F().CloseUp(), "");
}

TEST_F(Kitchen, TheViewTellsEachPieceAndTheHairDryer) {
  LoadWith(kDryer);
  OpenParked();
  PointDryerAt(190, -124);
  Frames(11);
  std::vector<std::string> view;
  F().Run([&] { view = Room().ViewState(); });
  ASSERT_EQ(view.size(), 5U);
  EXPECT_EQ(view[0].rfind("ice 1: strength 1.90 (190 ticks to go)", 0), 0U) << view[0];
  EXPECT_EQ(view[1].rfind("ice 2: strength 2.00 (200 ticks to go)", 0), 0U) << view[1];
  EXPECT_EQ(view[4], "hair dryer: at 190,-124 in the door's view");
}

}  // namespace
