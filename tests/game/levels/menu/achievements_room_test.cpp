// The achievements room: earned and not-earned looks from the profile, the
// new ones revealed once, the next flower achievement pointed out, the
// popup held back for the first 3 s, and leaving in the menu chapter and
// over a chapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_popup_achievements.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/shared/interface/interface.h"
#include "menu_fixture.h"
#include "over_game_chapter.h"
#include "platform/cursors.h"
#include "platform/particles.h"
#include "platform/sound.h"

namespace {

using plat::Value;

// One step of simulated time at 60 frames per second. EnterAndTurn polls in steps this small so
// that it stops on the frame of the turn and not somewhere after it.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kNewSound = "assets/levels/common/audio/aud_achive_new";
constexpr std::string_view kPopup = "int_popup_achievements";

// Slots count from 1 in these four names while the name list counts from 0, so slot n shows the
// achievement at index n - 1: slot 20 is names[19], "collect_1_flower".
std::string Fx(int n) { return "fx_achievements_" + std::to_string(n); }
std::string Look(int n) { return "anm_achievements_" + std::to_string(n); }
std::string OutLook(int n) { return "spr_achievements_" + std::to_string(n) + "_out"; }
std::string Area(int n) { return "obj_achievements_" + std::to_string(n); }

class AchievementsRoom : public ::testing::Test {
 public:
  void SetUp() override {
    f_.FromGame();
    f_.H().Advance(1);
    // A fatal failure in SetUp makes gtest skip the test body, so each case can rely on starting
    // in the menu.
    ASSERT_EQ(f_.OnScreen(), "rm_menu");
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  hoatest::Harness& H() { return f_.H(); }
  game::rm_achievements& Room() { return *P().modules().Get<game::rm_achievements>("rm_achievements"); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  // Returns a reference into the live profile, so writes through it change what the room reads.
  // Index 0 holds the count and index 1 the seen mark; tests set both before entering.
  Value& Record(const std::string& name) { return H().Profile()["achiev"][name]; }
  void SetCount(const std::string& name, int count) { Record(name)[0] = count; }
  void SetSeen(const std::string& name) { Record(name)[1] = 1; }

  // Up to the frame of the turn (PreOpen has run), then until the room takes input.
  void EnterAndTurn() {
    // Cleared on each entry so that NewSounds counts this visit alone. Without it the second visit
    // in NewOnesLightUpOnceWithOneSound would still find the first visit's sound.
    P().sound().ClearLog();
    f_.Run([&] { f_.Common().MenuAchievements(); });
    // Gives up after 3 s without failing by itself; the assertions that follow in the callers
    // catch a room that did not open.
    for (double t = 0; t < 3 && f_.OnScreen() != "rm_achievements"; t += kFrame) H().Advance(kFrame);
  }
  void Enter() {
    EnterAndTurn();
    // Outlasts the room's 0.5 s fade-in, during which its areas are not yet expected to take
    // input.
    H().Advance(0.6);
    // A fatal assertion in a helper returns from the helper only, so the test goes on after a
    // failure here and may report further failures that follow from it.
    ASSERT_TRUE(P().input().TakesInput(Area(1)));
  }
  void LeaveRoom() {
    ASSERT_TRUE(H().Click("obj_achievements_exit"));
    H().Advance(1.2);
  }
  // Both conditions are needed: an active object whose emitter is stopped does not count as lit.
  bool FxOn(int n) { return S().Active(Fx(n)) && P().particles().Emitting(Fx(n)); }
  // Walks all slots in ascending order, so comparing with an expected list also fails on an effect
  // that should not be there.
  std::vector<int> FxStarted() {
    std::vector<int> on;
    for (int n = 1; n <= game::rm_achievements::kSlots; ++n)
      if (FxOn(n)) on.push_back(n);
    return on;
  }
  int NewSounds() {
    int count = 0;
    // The prefix keeps out log lines that mention the sound for another reason than starting it.
    for (const std::string& line : P().sound().Log())
      if (line.starts_with("[sound] play ") && line.find(kNewSound) != std::string::npos) ++count;
    return count;
  }
  bool PopupUp() { return S().Active(kPopup) && S().Visible(kPopup); }

  menutest::Fixture f_;
};

TEST_F(AchievementsRoom, InitListsTheNamesInDisplayOrder) {
  const std::vector<std::string>& names = f_.Hubs().game.rm_achievements_array;
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(names.front(), "one_ho_without_hint");
  EXPECT_EQ(names[13], "one_mg_without_skip");
  EXPECT_EQ(names[19], "collect_1_flower");
  EXPECT_EQ(names.back(), "collect_200_flowers");
  EXPECT_FALSE(Room().in_rm_acievements);
  EXPECT_FALSE(Room().from_int_bonus);
}

TEST_F(AchievementsRoom, ASlotIsEarnedOnceItsCountReachesItsThreshold) {
  struct Case {
    int slot;
    std::string name;
    int count;
    bool earned;
  };
  // The counts cover below, exactly at, above and zero: slot 3 is earned with 5 of 5, while 2 is
  // one short for slot 2.
  const std::vector<Case> cases = {{2, "three_ho_without_hint", 2, false},
                                   {3, "five_ho_without_hint", 5, true},
                                   {4, "ten_ho_without_hint", 12, true},
                                   {1, "one_ho_without_hint", 0, false}};
  for (const Case& c : cases) SetCount(c.name, c.count);
  Enter();
  EXPECT_TRUE(Room().in_rm_acievements);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each slot has two pictures stacked as opposites, so exactly one of them has alpha 1 and the
    // other 0.
    EXPECT_DOUBLE_EQ(S().Get(Look(c.slot), plat::Prop::Alpha), c.earned ? 1 : 0);
    EXPECT_DOUBLE_EQ(S().Get(OutLook(c.slot), plat::Prop::Alpha), c.earned ? 0 : 1);
    EXPECT_EQ(P().anim().Running(Look(c.slot), plat::Channel::Frame), c.earned) << "an earned look plays";
  }
}

TEST_F(AchievementsRoom, NewOnesLightUpOnceWithOneSound) {
  SetCount("one_ho_without_hint", 1);
  SetCount("one_mg_less_one_min", 1);
  SetCount("three_item_ho", 1);
  // Earned but already seen, this one is the control: it must neither light up nor add a sound,
  // which leaves slots 1 and 19.
  SetSeen("three_item_ho");
  Enter();
  EXPECT_EQ(FxStarted(), (std::vector<int>{1, 19}));
  EXPECT_EQ(NewSounds(), 1);
  // The entry itself writes the seen marks into the profile, and they are what keeps the second
  // visit below quiet.
  EXPECT_EQ(Record("one_ho_without_hint")[1], 1);
  EXPECT_EQ(Record("one_mg_less_one_min")[1], 1);

  ASSERT_TRUE(H().Click("obj_achievements_exit"));
  // Checked in the middle of leaving; together with the 0.75 s below this makes the same 1.2 s
  // that LeaveRoom waits.
  H().Advance(0.45);
  EXPECT_TRUE(Room().in_rm_acievements) << "left for the extras room to read";
  H().Advance(0.75);
  EXPECT_EQ(f_.OnScreen(), "rm_extra");
  Enter();
  EXPECT_EQ(FxStarted(), std::vector<int>{}) << "nothing of the last visit's marks survives";
  EXPECT_EQ(NewSounds(), 0);
  // Only the reveal is gone on the second visit; the slot still has its earned look.
  EXPECT_DOUBLE_EQ(S().Get(Look(1), plat::Prop::Alpha), 1);
}

TEST_F(AchievementsRoom, FromTheFlowerCounterTheNextFlowerIsPointedOut) {
  struct Case {
    std::string what;
    std::vector<std::string> earned;  // flower achievements earned (and already seen)
    std::string new_one;              // earned, not yet seen
    std::vector<int> fx;
    int sounds;
  };
  const std::vector<std::string> flowers = {"collect_1_flower",   "collect_5_flowers",   "collect_15_flowers",
                                            "collect_30_flowers", "collect_100_flowers", "collect_200_flowers"};
  // The six flowers fill slots 20 to 25. With the first seen and the second new, slot 21 is
  // revealed and slot 22 pointed out, each with its own sound, hence two. With all six earned
  // there is no next one to point out.
  const std::vector<Case> cases = {
      {"no flower yet", {}, "", {20}, 1},
      {"slot 21 new", {"collect_1_flower"}, "collect_5_flowers", {21, 22}, 2},
      {"all six earned", flowers, "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The profile lives on through the loop, so every flower record is reset for each case. The
    // last element, 1, is the threshold, which lets a count of 1 earn even "collect_5_flowers".
    for (const std::string& name : flowers) H().Profile()["achiev"][name] = Value::array({0, 0, 1});
    for (const std::string& name : c.earned) H().Profile()["achiev"][name] = Value::array({1, 1, 1});
    if (!c.new_one.empty()) SetCount(c.new_one, 1);
    // Has to be set again before each entry, because closing the room clears it.
    ASSERT_TRUE(P().modules().Call("rm_achievements", "SetFromIntBonus", Value::array({true})));
    Enter();
    EXPECT_EQ(FxStarted(), c.fx);
    EXPECT_EQ(NewSounds(), c.sounds);
    LeaveRoom();
    EXPECT_FALSE(Room().from_int_bonus) << "cleared at Close";
  }
}

TEST_F(AchievementsRoom, ThePopupIsHeldBackForTheFirstThreeSeconds) {
  struct Case {
    double hover_at;  // seconds after the entry's turn
    bool shown;
  };
  // The room's timer starts at the turn and stands still while the room
  // fades in (0.5 s), so the hold ends 3.5 s after the turn; the popup's
  // 0.35 s delay ends at 0.95 s and at 3.65 s.
  for (const Case& c : {Case{0.6, false}, Case{3.3, true}}) {
    SCOPED_TRACE(c.hover_at);
    // Enter would add its own 0.6 s and spoil the hover times, which count from the turn.
    EnterAndTurn();
    H().Advance(c.hover_at);
    ASSERT_TRUE(H().Enter(Area(3)));
    // Longer than the popup's 0.35 s delay, so the checks fall at 1.1 s, inside the hold, and at
    // 3.8 s, after it.
    H().Advance(0.5);
    EXPECT_EQ(PopupUp(), c.shown);
    if (!c.shown) {
      // Reaches 4.1 s with the pointer still on the area, past the end of the hold at 3.5 s. A new
      // leave and enter is then needed to start the popup's delay again.
      H().Advance(3);
      EXPECT_FALSE(PopupUp()) << "the end of the hold shows nothing by itself";
      ASSERT_TRUE(H().Leave(Area(3)));
      ASSERT_TRUE(H().Enter(Area(3)));
      H().Advance(0.4);
      EXPECT_TRUE(PopupUp()) << "hovering again after the hold";
    }
    EXPECT_EQ(H().Text("txt_int_popup_achievements_header_1"), "Eagle Eye");
    EXPECT_EQ(H().Text("txt_int_popup_achievements_description_1"), "Complete 5 hidden-object scenes without a hint.");
    EXPECT_TRUE(P().trace().Seams().empty()) << "the popup's frame has all its points";
    ASSERT_TRUE(H().Leave(Area(3)));
    H().Advance(0.3);
    EXPECT_FALSE(PopupUp());
    LeaveRoom();
  }
}

TEST_F(AchievementsRoom, LeavingBeforeTheHoldEndsDoesNotKeepThePopupOff) {
  EnterAndTurn();
  // Past the fade-in, so the exit can be clicked, but well before the hold would end at 3.5 s.
  H().Advance(0.8);
  LeaveRoom();
  auto* m = P().modules().Get<game::interface>("interface");
  auto* popup = m->WidgetAs<game::int_popup_achievements>(game::InterfaceWidget_PopupAchievement);
  ASSERT_NE(popup, nullptr);
  // The flag sits on the interface's widget and not in the room, so a value left false would
  // outlast the visit.
  EXPECT_TRUE(popup->enable_popup_achivements) << "the collectables room shares the popup";
}

TEST_F(AchievementsRoom, TheBackButtonGlowsWhileHovered) {
  Enter();
  ASSERT_TRUE(H().Enter("obj_achievements_exit"));
  H().Advance(0.15);
  // Half way at 0.15 s means a fade of about 0.3 s; the further 0.2 s below completes it.
  EXPECT_NEAR(S().Get("spr_achievements_exit_focus", plat::Prop::Alpha), 0.5, 0.02);
  H().Advance(0.2);
  EXPECT_DOUBLE_EQ(S().Get("spr_achievements_exit_focus", plat::Prop::Alpha), 1);
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_HAND");
  ASSERT_TRUE(H().Leave("obj_achievements_exit"));
  H().Advance(0.35);
  EXPECT_DOUBLE_EQ(S().Get("spr_achievements_exit_focus", plat::Prop::Alpha), 0);
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
}

// ---- over a chapter ---------------------------------------------------------------

class AchievementsOverChapter : public ::testing::Test {
 public:
  void SetUp() override {
    menutest::StartDenChapter(f_);
    ASSERT_EQ(f_.OnScreen(), "rm_den");
  }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  hoatest::Harness& H() { return f_.H(); }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  // Shares its name with the module getter above but does something else: it turns a widget
  // constant into the name of its scene object for the S() queries.
  std::string Core(std::string_view widget) { return M().WidgetName(widget); }

  menutest::Fixture f_;
};

// These widgets are hidden and faded back as a group. The achievement and bonus widgets are left
// out because the test checks just their input.
const std::vector<std::string_view> kFadedWidgets = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                                     game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMap,
                                                     game::InterfaceWidget_BtnMenu};

TEST_F(AchievementsOverChapter, ANoticeClickOpensItOverTheGameAndLeavingComesBack) {
  // An open close-up at the entry lets the test show that going to the achievements closes it.
  f_.Run([&] { f_.Common().GotoSubRoom("zz_desk"); });
  H().Advance(1.7);
  ASSERT_EQ(f_.Common().GetCurrentSubRoom(), "zz_desk");
  // Starts the record from zero so that the completion below counts as a fresh one and brings the
  // notice that is clicked.
  H().Profile()["achiev"]["one_ho_without_hint"][0] = 0;
  f_.Run([&] { Core().CompleteAchiev("one_ho_without_hint"); });
  H().Advance(1.1);
  // Started by hand so that finding it stopped after the entry proves something.
  f_.Run([&] { f_.Hubs().cmn.PlayAudio("env", "assets/levels/denchapter/aud_den_env"); });
  ASSERT_TRUE(H().Click("spr_int_achiev_1"));
  H().Advance(2.5);

  ASSERT_EQ(f_.OnScreen(), "rm_achievements");
  EXPECT_FALSE(P().sound().IsPlaying("assets/levels/denchapter/aud_den_env")) << "the room's loop replaces it";
  EXPECT_EQ(f_.Common().GetCurrentSubRoom(), "");
  // The chapter's current room stays rm_den although another room is on screen; leaving returns
  // there.
  EXPECT_EQ(f_.Common().GetCurrentRoom(), std::optional<std::string>("rm_den"));
  for (std::string_view w : kFadedWidgets) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(S().Visible(Core(w)));
    EXPECT_FALSE(S().InputOn(Core(w)));
  }
  EXPECT_FALSE(S().InputOn(Core(game::InterfaceWidget_Achiev)));
  EXPECT_FALSE(S().InputOn(Core(game::InterfaceWidget_Bonus)));
  EXPECT_FALSE(S().InputOn("int_inventory_impl"));
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/aud_achivementsroom_env"));
  EXPECT_TRUE(Core().go_acievements);

  // A lock left on by what was open at the entry.
  f_.Run([&] { f_.Hubs().cmn.Lock(1); });
  ASSERT_TRUE(H().Click("obj_achievements_exit"));
  // Short enough to catch the widgets in the middle of their fade, visible but below full alpha.
  H().Advance(0.3);
  for (std::string_view w : kFadedWidgets) {
    SCOPED_TRACE(w);
    EXPECT_TRUE(S().Visible(Core(w))) << "fading back in";
    EXPECT_LT(S().Get(Core(w), plat::Prop::Alpha), 1);
  }
  H().Advance(1.5);
  EXPECT_EQ(f_.OnScreen(), "rm_den");
  EXPECT_EQ(f_.Common().GetCurrentRoom(), std::optional<std::string>("rm_den"));
  EXPECT_FALSE(P().modules().Get<game::rm_achievements>("rm_achievements")->in_rm_acievements);
  EXPECT_FALSE(Core().go_acievements);
  EXPECT_FALSE(S().InputOn(game::interface_impl::kLock)) << "the lock goes at Close";
  for (std::string_view w : kFadedWidgets) {
    SCOPED_TRACE(w);
    EXPECT_DOUBLE_EQ(S().Get(Core(w), plat::Prop::Alpha), 1);
    EXPECT_TRUE(S().InputOn(Core(w)));
  }
  EXPECT_TRUE(S().InputOn(Core(game::InterfaceWidget_Achiev)));
  EXPECT_TRUE(S().InputOn(Core(game::InterfaceWidget_Bonus)));
  EXPECT_TRUE(S().InputOn("int_inventory_impl"));
}

TEST_F(AchievementsOverChapter, TheFlowerCounterEntryPointsOutTheFirstFlower) {
  ASSERT_TRUE(H().Click("spr_int_bonus"));
  H().Advance(2.5);
  ASSERT_EQ(f_.OnScreen(), "rm_achievements");
  EXPECT_TRUE(S().Active(Fx(20)) && P().particles().Emitting(Fx(20)));
  EXPECT_FALSE(S().Active(Fx(21)));
  // Leaves through the module's Hide call instead of the exit button, and must come back to the
  // chapter with the counter taking input again.
  ASSERT_TRUE(f_.P().modules().Call("rm_achievements", "Hide"));
  H().Advance(2);
  EXPECT_EQ(f_.OnScreen(), "rm_den");
  EXPECT_TRUE(S().InputOn(Core(game::InterfaceWidget_Bonus)));
}

}  // namespace
