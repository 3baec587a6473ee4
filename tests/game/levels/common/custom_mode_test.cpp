// The custom game-mode dialog (switches, the two time sliders, its close back
// to the game-mode dialog), the help and thanks hooks, and the scene effects
// that follow the game mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/particles.h"

namespace {

using game::common_impl;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;

class CustomMode : public ::testing::Test {
 protected:
  CustomMode() : f_(testchapter::Options{.with_menu = true}) {}

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    Run([&] { P().modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_Window); });
    // Drops what the start wrote, so an entry found later comes from the test's own actions.
    testchapter::Log().clear();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common& C() { return f_.Common(); }
  common_impl& Core() { return *P().modules().Get<common_impl>("common_impl"); }
  // A reference into the live profile, so writes through it are what the dialog reads and reads
  // show what the dialog stored; keeping a state for comparison needs a copy. The tests count on a
  // fresh profile having every switch at 1 and both times at 90.
  Value& Rec() { return P().profile_global()["custom_gamemode"]; }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  void Open(std::string_view name, std::optional<std::string> param = std::nullopt) {
    Run([&] { C().DialogWindowShow(name, param, true); });
    H().Advance(0.4);
  }
  bool Click(std::string_view name) {
    const bool ok = H().Click(name);
    H().Advance(0.4);
    return ok;
  }
  // Sends one raw pointer event at a field position. Unlike Click it does not look for a named
  // object, so a press can miss, hit a locked row or start a drag.
  void Pointer(void (plat::Input::*fn)(plat::Point), plat::Point at) {
    Run([&] { (P().input().*fn)(at); });
  }
  // A press and release at a point of the slider, counted from its start.
  void PressSlider(std::string_view slider, double local_x) {
    // ToField turns the slider's own coordinates into field ones, so the tests can speak in slider
    // units from 0 to 210 wherever the dialog stands.
    const plat::Point at = S().ToField("dialog_custom_" + std::string(slider), {local_x, 0});
    Pointer(&plat::Input::PointerDown, at);
    Pointer(&plat::Input::PointerUp, at);
  }
  std::vector<std::string> Stack() { return P().modules().Get<game::int_window>("int_window")->Stack(); }
  double Alpha(std::string_view name) { return S().Get(name, plat::Prop::Alpha); }
  double X(std::string_view name) { return S().Get(name, plat::Prop::X); }
  // Each slider has two objects at its knob: this sprite, which is seen, and the one read by Drag,
  // which takes the pointer. At rest both must have the same position, or the next grab would miss
  // the visible knob.
  double Knob(std::string_view slider) { return X("spr_dialog_custom_" + std::string(slider) + "_scroll_slider"); }
  double Drag(std::string_view slider) { return X("dialog_custom_" + std::string(slider) + "_scroll_slider"); }
  static std::string Light(std::string_view f) { return "spr_dialog_custom_" + std::string(f) + "_check_light"; }

  testchapter::Fixture f_;
};

TEST_F(CustomMode, SliderPositionsAndSeconds) {
  struct Case {
    double x;
    int seconds;
  };
  // The 210 units cover 75 seconds from 15 to 90, or 2.8 units a second, and fractions are cut
  // off. So 100 gives 15 + 35.7 and reads 50, 5.5 gives 15 + 1.96 and reads 16, and 209.9 still
  // reads 89.
  for (const Case& c : {Case{0, 15}, Case{210, 90}, Case{100, 50}, Case{2.8, 16}, Case{5.5, 16}, Case{209.9, 89}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(common_impl::CustomSliderSeconds(c.x), c.seconds) << "between two seconds reads the lower";
  }
  EXPECT_DOUBLE_EQ(common_impl::CustomSliderPos(15), 0);
  EXPECT_DOUBLE_EQ(common_impl::CustomSliderPos(90), 210);
  // Goes through every whole second because cutting off is sensitive to rounding: 16 s lies at
  // 2.8, and a result of 0.999 instead of 1 there would read 15. Opening and closing the dialog
  // could then lower a time nobody touched.
  for (int v = 15; v <= 90; ++v)
    EXPECT_EQ(common_impl::CustomSliderSeconds(common_impl::CustomSliderPos(v)), v) << "a knob left alone keeps " << v;
}

TEST_F(CustomMode, OpeningShowsTheRecordAndChangesNothing) {
  Rec()["fx"] = 0;
  Rec()["tasks"] = 0;
  Rec()["use_skip"] = 0;
  Rec()["hint_rechange"] = 50;
  Rec()["skip_time"] = 15;
  // A copy, not a reference, so the comparison after closing can notice a change.
  const Value before = Rec();
  Open("custom");
  ASSERT_THAT(Stack(), ElementsAre("wnd_dialog_custom"));
  for (std::string_view f : common_impl::kCustomSwitches)
    EXPECT_EQ(Alpha(Light(f)), plat::Num(Rec()[std::string(f)])) << f;
  // 50 s is 35 seconds past the start, and 35 times 2.8 is 98. A knob dropped at 100 also stores
  // 50, so on reopening it stands at 98: the record holds seconds, not positions.
  EXPECT_DOUBLE_EQ(Knob("hint_rechange"), 98);
  EXPECT_DOUBLE_EQ(Drag("hint_rechange"), 98);
  EXPECT_DOUBLE_EQ(Knob("skip_time"), 0);
  EXPECT_FALSE(S().InputOn("dialog_custom_skip_time")) << "skip is off: its row is locked";
  EXPECT_DOUBLE_EQ(S().Get("dialog_custom_skip_time", plat::Prop::R), 0.5);
  EXPECT_TRUE(S().InputOn("dialog_custom_hint_rechange"));
  EXPECT_DOUBLE_EQ(S().Get("dialog_custom_hint_rechange", plat::Prop::G), 1);

  ASSERT_TRUE(Click("dialog_custom_button_center"));
  EXPECT_EQ(Rec(), before);
}

TEST_F(CustomMode, EachSwitchTogglesItsFieldAndCheckMarkOnly) {
  Open("custom");
  for (std::string_view f : common_impl::kCustomSwitches) {
    SCOPED_TRACE(f);
    const std::string field(f);
    // The rest of the record is compared as a whole, so a switch that also altered another switch
    // or one of the times would fail here. The field itself is erased on both sides because it is
    // checked separately.
    Value others = Rec();
    others.erase(field);
    ASSERT_TRUE(Click("dialog_custom_" + field + "_check"));
    EXPECT_EQ(Rec()[field], 0);
    EXPECT_EQ(Alpha(Light(f)), 0);
    ASSERT_TRUE(Click("dialog_custom_" + field + "_check"));
    EXPECT_EQ(Rec()[field], 1) << "twice is as before";
    EXPECT_EQ(Alpha(Light(f)), 1);
    Value now = Rec();
    now.erase(field);
    EXPECT_EQ(now, others);
  }
}

TEST_F(CustomMode, ATimeIsNoSwitch) {
  Open("custom");
  // The operation takes a field name, and hint_rechange is in the same record as the switches.
  // Toggling it like one would destroy the stored 90 s, so the name must be refused.
  Run([&] { Core().DialogCustomCheckDown("hint_rechange"); });
  EXPECT_EQ(Rec()["hint_rechange"], 90);
}

TEST_F(CustomMode, HintOffGreysAndLocksItsRowAndKeepsTheTime) {
  Rec()["hint_rechange"] = 40;
  Open("custom");
  ASSERT_TRUE(Click("dialog_custom_use_hint_check"));
  EXPECT_DOUBLE_EQ(S().Get("dialog_custom_hint_rechange", plat::Prop::B), 0.5);
  EXPECT_FALSE(H().Click("dialog_custom_hint_rechange")) << "the row ignores the pointer";
  // A press at 200 would store 86 s if the locked row let it through. Together with the failed
  // click above, this covers the raw pointer path as well.
  PressSlider("hint_rechange", 200);
  EXPECT_EQ(Rec()["hint_rechange"], 40);

  ASSERT_TRUE(Click("dialog_custom_use_hint_check"));
  EXPECT_DOUBLE_EQ(S().Get("dialog_custom_hint_rechange", plat::Prop::B), 1);
  EXPECT_EQ(Rec()["hint_rechange"], 40);
  // The knob comes back to 70, which is 25 seconds past 15 times 2.8, so switching hints off loses
  // neither the time nor its place.
  EXPECT_DOUBLE_EQ(Knob("hint_rechange"), common_impl::CustomSliderPos(40));
  PressSlider("hint_rechange", 100);
  EXPECT_EQ(Rec()["hint_rechange"], 50) << "usable again";
}

TEST_F(CustomMode, APressMovesTheKnobThereWithinTheSlider) {
  Open("custom");
  struct Case {
    double at;
    int seconds;
    double knob;
  };
  // The knob starts at 210 (90 s); no press lands on it.
  for (const Case& c : {Case{-5, 15, 0}, Case{215, 90, 210}, Case{100, 50, 100}}) {
    SCOPED_TRACE(c.at);
    PressSlider("skip_time", c.at);
    EXPECT_EQ(Rec()["skip_time"], c.seconds);
    EXPECT_DOUBLE_EQ(Knob("skip_time"), c.knob);
    EXPECT_DOUBLE_EQ(Drag("skip_time"), c.knob);
  }
  EXPECT_EQ(Rec()["hint_rechange"], 90);
}

TEST_F(CustomMode, DraggingTheKnobStoresWhereItIsDropped) {
  Open("custom");
  const std::string row = "dialog_custom_hint_rechange";
  // The knob stands at 210, so grabbing at 212 gives an offset of 2 that the whole drag must keep;
  // without it the knob would jump to the pointer on the first move.
  const plat::Point grab = S().ToField(row, {212, 3});  // a little off the knob's centre
  Pointer(&plat::Input::PointerDown, grab);
  Pointer(&plat::Input::PointerMove, S().ToField(row, {150, 3}));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_HAND");
  // The pointer at 150 puts the knob at 148. The integer division gives 52, so 67 s is expected,
  // and it is in the record already while the button is held.
  EXPECT_EQ(Rec()["hint_rechange"], 15 + 148 * 75 / 210);
  Pointer(&plat::Input::PointerMove, S().ToField(row, {-40, 3}));
  EXPECT_DOUBLE_EQ(Knob("hint_rechange"), 0) << "held at the slider's start";
  // After being held at 0 the knob must still use the original offset: the pointer at 102 brings
  // it to 100, as if it had never left the slider.
  Pointer(&plat::Input::PointerMove, S().ToField(row, {102, 3}));
  Pointer(&plat::Input::PointerUp, S().ToField(row, {102, 3}));
  EXPECT_DOUBLE_EQ(Knob("hint_rechange"), 100);
  EXPECT_EQ(S().GetPos("dialog_custom_hint_rechange_scroll_slider"), S().GetPos("spr_dialog_custom_hint_rechange_scroll_slider"))
      << "the drag object goes back onto the knob";
  EXPECT_EQ(Rec()["hint_rechange"], 50);

  // A second drag takes its own grab offset.
  Pointer(&plat::Input::PointerDown, S().ToField(row, {95, 0}));
  Pointer(&plat::Input::PointerMove, S().ToField(row, {95 + 28, 0}));
  Pointer(&plat::Input::PointerUp, S().ToField(row, {95 + 28, 0}));
  EXPECT_EQ(Rec()["hint_rechange"], 60);
}

TEST_F(CustomMode, ClosingReturnsToTheGameModeDialogWithCustomSelected) {
  struct Case {
    const char* what;
    bool story_started, over_options;
    bool newgame_form;
  };
  for (const Case& c : {Case{"new game from the menu", false, false, true}, Case{"from the options", false, true, false},
                        Case{"story under way", true, false, false}}) {
    SCOPED_TRACE(c.what);
    // Whether the story has begun and where the dialog was opened from decide the form expected on
    // return: the center button for a new game, the left one in the other two cases.
    P().profile_global()["progress"]["std"]["common"]["gamestart"] = c.story_started;
    // The stored mode is 1 while the dialog comes back with custom lit, which keeps the choice on
    // screen apart from the choice in the profile.
    P().profile_global()["gamemode"] = 1;
    if (c.over_options) {
      Open("options", "menu");
      Click("dialog_options_button_gamemode");
    } else {
      Open("gamemode", "newgame");
    }
    ASSERT_TRUE(Click("dialog_gamemode_button_custom"));
    ASSERT_THAT(Stack(), ::testing::Contains("wnd_dialog_custom"));
    ASSERT_TRUE(Click("dialog_custom_button_center"));

    const std::vector<std::string> stack = Stack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back(), "wnd_dialog_gamemode");
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "wnd_dialog_custom"), 0);
    for (const char* mode : {"casual", "advanced", "hardcore", "custom"})
      EXPECT_EQ(Alpha(game::GameModeDialog::LightName(mode)), std::string_view(mode) == "custom" ? 1 : 0) << mode;
    EXPECT_EQ(S().Visible("dialog_gamemode_button_center"), c.newgame_form);
    EXPECT_EQ(S().Visible("dialog_gamemode_button_left"), !c.newgame_form);
    EXPECT_EQ(P().profile_global()["gamemode"], 1) << "stored only when the game-mode dialog is confirmed";

    while (!Stack().empty()) {
      // Closes from the top of the stack down so the next case starts with no windows.
      // DialogWindowHide wants the bare name, so the 7 characters of dialog_ are cut and
      // dialog_gamemode becomes gamemode.
      Run([&] { C().DialogWindowHide(game::CmnHub::GetObjectName(Stack().back())->substr(7)); });
      H().Advance(0.4);
    }
    // Hiding a window this way does not go through the options' own closing, so the flag is reset
    // by hand before the next case.
    C().dialog.options.is_open = false;
  }
}

TEST_F(CustomMode, HelpOpensAsItStandsAndItsButtonClosesIt) {
  Open("help");
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_help"));
  EXPECT_FALSE(H().TraceHas("no dialog help"));
  ASSERT_TRUE(Click("dialog_help_button_center"));
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(CustomMode, TheThanksMessageLeavesForTheMenu) {
  Open("common", "thxplaying");
  ASSERT_TRUE(Click("dialog_common_button_center"));
  H().Advance(0.1);
  EXPECT_THAT(testchapter::Log(), ::testing::Contains("menu.Start game"));
}

TEST_F(CustomMode, TheOptionsSlidersAre210Long) {
  EXPECT_EQ(C().dialog.options.slider_width, 210);
  // Starting from silence puts the knob away from the end, so the full volume found afterwards can
  // only come from the press, held from 215 to 210.
  P().settings().SetVolume("soundtrack", 0);
  Open("options", "menu");
  const plat::Point at = S().ToField("dialog_options_mus_scroll", {215, 0});
  Pointer(&plat::Input::PointerDown, at);
  Pointer(&plat::Input::PointerUp, at);
  EXPECT_DOUBLE_EQ(X("spr_dialog_options_mus_scroll_slider"), 210);
  EXPECT_DOUBLE_EQ(P().settings().Data().soundtrack, 1);
}

// --- scene effects -------------------------------------------------------------------------------

class SceneEffects : public CustomMode {
 protected:
  // A marker resource given to every object of the setup: one that still has it was left alone by
  // the update, and any other value shows which effect was chosen.
  static constexpr std::string_view kScene = "assets/test/scene_fx";

  void SetUp() override {
    CustomMode::SetUp();
    // The compound item hub takes part just in a story chapter, so the chapter name is set to one
    // before its parts are expected to change.
    P().profile_global()["progress"]["std"]["common"]["chapter"] = "level1";
    // rm_hall: a gate container with a close-up, a minigame and a scene gate;
    // a spot in a shelf; a scene gate outside the container.
    Make("obj_hall_gates", "rm_hall");
    S().Attach("gzz_hall_box", "obj_hall_gates");
    Make("gmg_hall_puzzle", "obj_hall_gates");
    Make("gho_hall_debris", "obj_hall_gates");
    Make("obj_hall_shelf", "rm_hall");
    P().particles().Create("gfx_hall_vase", kScene, "obj_hall_shelf");
    Make("gho_hall_stray", "rm_hall");
    Make("gfx_box_key", "obj_box_key");  // behind the box gate
    S().Create("zz_far", plat::Kind::Object);
    Make("gfx_far_coin", "zz_far");  // a close-up no gate leads to
    Make("obj_attic_gates", "rm_attic");
    Make("gho_attic_trunk", "obj_attic_gates");
    S().Create("obj_inventory1_complex_hub", plat::Kind::Object);
    Make("gfx_hub_part", "obj_inventory1_complex_hub");
    if (!S().Exists("int_complex_inv_impl")) S().Create("int_complex_inv_impl", plat::Kind::Object);
    Make("gzz_holder_part", "int_complex_inv_impl");
    // The box gate comes with the chapter and is not created by Make, so it gets the marker
    // separately.
    S().SetResource("gzz_hall_box", kScene);
    H().ClearMessages();
  }
  void Make(std::string_view name, std::string_view parent) {
    S().Create(name, plat::Kind::Object, parent);
    S().SetResource(name, kScene);
  }
  void Update(int mode) {
    // The mode is written first because the operation gets no arguments and has to find it in the
    // profile.
    P().profile_global()["gamemode"] = mode;
    Run([&] { P().modules().Call("common_impl", "DialogCustomUpdate"); });
  }
  std::string Fx(std::string_view name) { return S().GetResource(name); }

  // These are reached by different routes: directly in a gate container, inside a shelf, in the
  // close-up behind the box gate, and in the two inventory holders. Losing one route fails under
  // that object's name.
  static constexpr std::array<std::string_view, 6> kSparkled = {"gzz_hall_box", "gmg_hall_puzzle", "gfx_hall_vase",
                                                                "gfx_box_key",  "gfx_hub_part",    "gzz_holder_part"};
  static constexpr std::array<std::string_view, 2> kHoGates = {"gho_hall_debris", "gho_attic_trunk"};
  // The first has the prefix of a scene gate but hangs outside the container, and the second has
  // the prefix of a spot but no gate leads to its close-up. Neither the name alone nor being in
  // the scene is enough.
  static constexpr std::array<std::string_view, 2> kNeverTouched = {"gho_hall_stray", "gfx_far_coin"};
};

TEST_F(SceneEffects, EffectsFollowTheGameMode) {
  const std::string sparkle = "assets/levels/common/fx/sparkle_effect";
  const std::string ho = "assets/levels/common/fx/ho_effect";
  const std::string empty = "assets/levels/common/fx/empty";
  const std::string kept(kScene);
  struct Case {
    const char* what;
    int mode, fx, fx_ho;
    std::string spots, ho_gates;
  };
  // Casual has both fields at 0 and still shows the effects, and hardcore has both at 1 and still
  // keeps the scene's own: the custom record counts in mode 3 alone. The last two rows turn off
  // one field each to show that they work independently.
  const Case kCases[] = {
      {"casual", 0, 0, 0, sparkle, ho},
      {"advanced keeps them", 1, 0, 0, kept, kept},
      {"hardcore keeps them", 2, 1, 1, kept, kept},
      {"custom, sparkles off", 3, 0, 1, empty, ho},
      {"custom, scene gates off", 3, 1, 0, sparkle, empty},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The marker is put back before each case, as the modes that keep effects would otherwise be
    // found with those of the case before.
    for (std::string_view n : kSparkled) S().SetResource(n, kScene);
    for (std::string_view n : kHoGates) S().SetResource(n, kScene);
    Rec()["fx"] = c.fx;
    Rec()["fx_ho"] = c.fx_ho;
    H().ClearMessages();
    Update(c.mode);
    for (std::string_view n : kSparkled) EXPECT_EQ(Fx(n), c.spots) << n;
    for (std::string_view n : kHoGates) EXPECT_EQ(Fx(n), c.ho_gates) << n;
    for (std::string_view n : kNeverTouched) EXPECT_EQ(Fx(n), kept) << n;
    const auto notices = H().MessagesNamed(plat::msg::kGameModeChanged);
    if (c.mode == 3) {
      ASSERT_EQ(notices.size(), 1u) << "the interface takes the casual look";
      // Custom mode is announced as 0, the casual value, though the profile says 3; the other
      // modes send no such message from this update.
      EXPECT_EQ(notices[0]["mode"], 0);
    } else {
      EXPECT_THAT(notices, IsEmpty());
    }
  }
}

TEST_F(SceneEffects, OnlyAStoryChapterHasACompoundItemHub) {
  for (const char* chapter : {"level", "testchapter"}) {
    SCOPED_TRACE(chapter);
    S().SetResource("gfx_hub_part", kScene);
    P().profile_global()["progress"]["std"]["common"]["chapter"] = chapter;
    Update(0);
    EXPECT_EQ(Fx("gfx_hub_part"), kScene);
    // Shows that the update did run, so the hub part kept its marker because of the chapter name
    // and not because nothing happened.
    EXPECT_EQ(Fx("gfx_hall_vase"), "assets/levels/common/fx/sparkle_effect");
  }
}

TEST_F(SceneEffects, ClosingTheOptionsOverTheGameAppliesTheCustomSettings) {
  P().profile_global()["gamemode"] = 3;
  // Just the sparkles are switched off; the scene gates stay at their default of 1, so one close
  // must give the box the empty effect and the debris its normal one.
  Rec()["fx"] = 0;
  Open("options", "game");
  ASSERT_TRUE(Click("dialog_options_button_right"));
  EXPECT_EQ(Fx("gzz_hall_box"), "assets/levels/common/fx/empty");
  EXPECT_EQ(Fx("gho_hall_debris"), "assets/levels/common/fx/ho_effect");
}

}  // namespace
