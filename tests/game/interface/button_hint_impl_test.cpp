// The game's hint and skip button skins: the use video before a whole
// charge, the dial's frames, the charge-end video before the idle look, the
// hard-mode look as the profile's mode and custom switches say, the "mac"
// stills, the second look and its animated switch, the hover glow by
// platform, and the pause of the button while the options dialog is open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/shared/interface/button_hint_fixture.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using button_test::ButtonFixture;
using button_test::ButtonOptions;
using button_test::kFrame;
using plat::Value;

class HintSkipLook : public ButtonFixture {
 protected:
  explicit HintSkipLook(ButtonOptions o = {}) : ButtonFixture(std::move(o)) {}

  // The dial frame for the charge as it stands; the dial redraws every
  // 0.03 s, so what it shows may be up to one tick behind.
  void ExpectDialNow(std::string_view button = "hint") {
    // The two buttons have different types, so one branch is cast to the shared core class; the
    // other then converts to it and the conditional has a single type.
    const game::ChargeButtonCore& core = button == "hint" ? static_cast<game::ChargeButtonCore&>(hint()) : skip();
    // A button without a full time yields 0, and the assertion below stops the helper before the
    // divisions.
    const double full = core.GetTimeFull().value_or(0);
    ASSERT_GT(full, 0);
    // The dial has 2700 frames for a charge of any length. With 45 s left of 60 that gives 15 *
    // 2700 / 60 = 675. The small addition keeps rounding noise such as 674.9999999 from losing a
    // frame.
    const int now = static_cast<int>(std::floor((full - core.GetTimeRemain()) * 2700 / full + 1e-7));
    // One tick of lag in frames, rounded up: 0.03 s of a 60 s charge is 1.35 frames, so the dial
    // may be 2 behind. A shorter charge allows more.
    const int behind = static_cast<int>(std::ceil(core.GetTimeMin() * 2700 / full));
    EXPECT_LE(DialFrame(button), now);
    EXPECT_GE(DialFrame(button), now - behind);
  }
  // Both flags are needed, as an object can be hidden yet active, like the normal look under the
  // hard one, or visible yet inactive, like a button paused by the options dialog.
  bool Shows(std::string_view object) { return S().Visible(object) && S().Active(object); }
};

TEST_F(HintSkipLook, AWholeChargePlaysTheUseVideoThenTheDialRunsOnTheTimer) {
  // A share of 1 is a whole charge just begun, the case that plays the use video. The dial stays
  // hidden until that video ends.
  HintReload(1);
  EXPECT_FALSE(Shows("obj_int_button_hint_static"));
  EXPECT_TRUE(Shows("obj_int_button_hint_reload"));
  EXPECT_TRUE(Shows("vid_int_button_hint_reload_begin"));
  EXPECT_TRUE(V().IsPlaying("vid_int_button_hint_reload_begin"));
  EXPECT_FALSE(Shows("vid_int_button_hint_reload"));
  EXPECT_FALSE(V().IsPlaying("vid_int_button_hint_static")) << "the idle video stops";

  // The two extra frames let the end of the video be noticed and the dial be shown in its place.
  H().Advance(1 + 2 * kFrame);  // the use video's length
  EXPECT_FALSE(Shows("vid_int_button_hint_reload_begin"));
  EXPECT_TRUE(Shows("vid_int_button_hint_reload"));
  EXPECT_GT(DialFrame(), 0) << "the charge ran on under the use video";
  ExpectDialNow();
  EXPECT_FALSE(V().IsPlaying("vid_int_button_hint_reload")) << "the dial is set, never played";

  // The second already spent under the use video counts towards the charge, which is why 14 s more
  // makes 15. The slack of 2 covers the extra frames and the tick of lag.
  H().Advance(14);  // 15 s of 60: frame 675
  ExpectDialNow();
  EXPECT_NEAR(DialFrame(), 675, 2);
  H().Advance(30);
  ExpectDialNow();
}

TEST_F(HintSkipLook, ARestoredShareStartsTheDialWhereTheChargeStands) {
  // The argument is the share still to run: half of 60 s is left, so the dial stands at 30 * 45 =
  // 1350 straight away, without waiting for a tick.
  HintReload(0.5);
  EXPECT_EQ(DialFrame(), 1350);
  EXPECT_TRUE(Shows("vid_int_button_hint_reload"));
  EXPECT_FALSE(Shows("vid_int_button_hint_reload_begin")) << "no use video for a charge under way";
  EXPECT_FALSE(V().IsPlaying("vid_int_button_hint_reload_begin"));

  // A full time that is not whole: 22 s of 22.5 is no whole charge either.
  UseConfig(Value::parse(R"({"hint": {"casual": 45}})"));
  SetMode(0);
  HintReload(1);
  // The time left is a whole number of seconds, 22 of 22.5. Half a second counts as already run,
  // so the dial stands at 0.5 * 2700 / 22.5 = 60 and the charge is treated as one under way.
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 22);
  EXPECT_FALSE(Shows("vid_int_button_hint_reload_begin"));
  EXPECT_EQ(DialFrame(), 60);
}

TEST_F(HintSkipLook, TheEndOfTheChargeFlashesBeforeTheIdleLookComesBack) {
  HintReload(0.5);
  // Half a charge is 30 s; the extra frame lets the end of it be handled.
  H().Advance(30 + kFrame);
  EXPECT_FALSE(hint().IsCharging());
  EXPECT_FALSE(Shows("obj_int_button_hint_reload"));
  EXPECT_TRUE(Shows("obj_int_button_hint_static"));
  EXPECT_TRUE(Shows("vid_int_button_hint_reload_end"));
  EXPECT_TRUE(V().IsPlaying("vid_int_button_hint_reload_end"));
  EXPECT_FALSE(S().Visible("vid_int_button_hint_static")) << "the idle video waits for the flash";
  // The idle video already runs unseen under the flash, so only its visibility has to change when
  // the flash is over.
  EXPECT_TRUE(V().IsPlaying("vid_int_button_hint_static"));

  H().Advance(1 + 2 * kFrame);
  EXPECT_FALSE(Shows("vid_int_button_hint_reload_end"));
  EXPECT_TRUE(Shows("vid_int_button_hint_static"));
  EXPECT_TRUE(V().IsPlaying("vid_int_button_hint_static"));
  // The frame reached is kept and compared a second later, since a dial still being redrawn would
  // show up only over time.
  const int last = DialFrame();
  H().Advance(1);
  EXPECT_EQ(DialFrame(), last) << "the dial stopped with the charge";
}

TEST_F(HintSkipLook, AHiddenButtonsDialCatchesUpWhenItIsShown) {
  HintReload(0.5);
  Run([&] { M().ButtonHintHide(); });
  // The charge runs on while the button is hidden, and only the picture may fall behind.
  H().Advance(10);
  Run([&] { M().ButtonHintShow(); });
  // Several 0.03 s ticks, enough for the dial to be redrawn after the button returns.
  H().Advance(0.1);
  ExpectDialNow();
  // Ten seconds at 45 frames each bring the dial from 1350 to 1800, less 2 for the tick of lag. A
  // dial that went on from where it was hidden would fail here.
  EXPECT_GE(DialFrame(), 1350 + 10 * 45 - 2);
}

TEST_F(HintSkipLook, SoundsComeOnlyWithAWholeChargeOrItsEnd) {
  // Sounds go through the gameplay core, so without its PlayAudio every check for silence below
  // would pass for the wrong reason.
  plat::Module* core = P().modules().Find("common_impl");
  ASSERT_TRUE(core && core->Has("PlayAudio")) << "the gameplay core plays the sounds";
  plat::Sound& sound = P().sound();
  game::GameHub& g = game::HubsOf(P())->game;
  const std::string use = std::string(game::ChargeButtonLook::kUseSound);
  const std::string ready = std::string(game::ChargeButtonLook::kReadySound);

  // While a chapter loads, the ready look is silent.
  g.play_hint_aud = false;
  // A share of 0 means nothing is left to charge and brings up the ready look, which would
  // otherwise sound.
  HintReload(0);
  EXPECT_FALSE(sound.IsPlaying(ready));
  g.play_hint_aud = true;

  HintReload(0.5);
  EXPECT_FALSE(sound.IsPlaying(use)) << "a restored charge plays no use sound";
  HintReload(1);
  EXPECT_FALSE(sound.IsPlaying(use)) << "the first look has no use sound";
  // The whole minute runs out here, so the ready sound comes from the end of a charge and not from
  // a reload.
  H().Advance(60 + kFrame);
  EXPECT_TRUE(sound.IsPlaying(ready));

  // The use sound depends on the profile's second look; the same whole charge was silent a moment
  // ago without it.
  Profile()["new_hint"] = true;
  HintReload(1);
  EXPECT_TRUE(sound.IsPlaying(use));
}

// Whether each button shows its hard-mode look after a game-mode notice.
struct HardcoreCase {
  const char* what;
  // The two use fields are the custom mode's switches. The notice is the mode number sent with the
  // notification, which may differ from the mode stored in the profile.
  int mode, use_hint, use_skip, notice;
  // Expected separately for each button, because in the custom mode one can be hard while the
  // other stays normal.
  bool hint_hard, skip_hard;
};

class HintSkipHardcore : public HintSkipLook, public ::testing::WithParamInterface<HardcoreCase> {};

TEST_P(HintSkipHardcore, TheLookFollowsTheProfile) {
  const HardcoreCase& c = GetParam();
  // Each case is reached from both looks, so the hard look has to be put on and also taken off
  // again, whichever one was showing before.
  for (int round = 0; round < 2; ++round) {
    // From the normal look, then again from the hard one.
    SetMode(round == 0 ? 1 : 2);
    Notice(round == 0 ? 1 : 2);
    SetMode(c.mode, c.use_hint, c.use_skip);
    Notice(c.notice);
    for (const auto& [button, hard] : {std::pair{"hint", c.hint_hard}, std::pair{"skip", c.skip_hard}}) {
      const std::string b = std::string("int_button_") + button;
      SCOPED_TRACE(b + " round " + std::to_string(round));
      EXPECT_EQ(Shows("obj_" + b + "_hardcore"), hard);
      // Only visibility is exchanged between the looks. The normal one stays active, so Shows
      // would not describe it here.
      EXPECT_EQ(S().Visible("obj_" + b + "_active"), !hard);
      EXPECT_TRUE(S().Active("obj_" + b + "_active")) << "the normal look is only hidden";
      // The hard look's video runs only while that look is on screen, so switching back must stop
      // it as well as hide it.
      EXPECT_EQ(V().IsPlaying("vid_" + b + "_hardcore"), hard);
    }
  }
}

// The custom cases use mode 3 with a switch off and a notice of 0. A skin that trusted the notice
// over the profile would show the normal look there and fail.
INSTANTIATE_TEST_SUITE_P(Modes, HintSkipHardcore,
                         ::testing::Values(HardcoreCase{"casual", 0, 1, 1, 0, false, false},
                                           HardcoreCase{"advanced", 1, 1, 1, 1, false, false},
                                           HardcoreCase{"hardcore", 2, 1, 1, 2, true, true},
                                           // The core names mode 0 when it applies the custom settings.
                                           HardcoreCase{"custom_without_hints", 3, 0, 1, 0, true, false},
                                           HardcoreCase{"custom_without_skips", 3, 1, 0, 0, false, true},
                                           HardcoreCase{"custom_with_both", 3, 1, 1, 3, false, false}),
                         [](const ::testing::TestParamInfo<HardcoreCase>& i) { return std::string(i.param.what); });

TEST_F(HintSkipLook, AChargeInTheHardLookStillRuns) {
  SetMode(2);
  Notice(2);
  // A new charge must not bring the normal look back: the timer starts at the full 60 s while the
  // hard look stays on.
  HintReload(1);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 60);
  EXPECT_TRUE(Shows("obj_int_button_hint_hardcore"));
}

TEST_F(HintSkipLook, OnOtherPlatformsTheMacStillsAreGone) {
  // The stills are removed from the scene, not just hidden, so the skin's sprite name has to point
  // at the video.
  EXPECT_FALSE(S().Exists("spr_int_button_hint_static"));
  EXPECT_FALSE(S().Exists("spr_int_button_hint_static_hardcore"));
  EXPECT_TRUE(S().Exists("vid_int_button_hint_static"));
  EXPECT_EQ(hint_skin().BUTTON_SPRITE_NAME, "vid_int_button_hint_static");
}

struct MacCase {
  // Whether the profile already has the second look when the button is made, as opposed to
  // switching to it later in the test.
  bool new_hint;
};

class HintMacLook : public HintSkipLook, public ::testing::WithParamInterface<MacCase> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so GetParam can be used in the
  // constructor.
  HintMacLook() : HintSkipLook(ButtonOptions{"mac", GetParam().new_hint}) {}
};

TEST_P(HintMacLook, StillPicturesStandForTheHintsVideos) {
  // The hint's videos are deleted here, so any later code that shows or plays them by name has to
  // cope with their absence.
  EXPECT_FALSE(S().Exists("vid_int_button_hint_static"));
  EXPECT_FALSE(S().Exists("vid_int_button_hint_hardcore"));
  EXPECT_TRUE(S().Exists("vid_int_button_skip_static")) << "the skip button has no mac variant";
  EXPECT_TRUE(V().IsPlaying("vid_int_button_skip_static"));
  EXPECT_EQ(S().Visible("spr_int_button_hint_static_hardcore"), GetParam().new_hint);
  H().Advance(1 + 2 * kFrame);  // the ready look's flash
  EXPECT_EQ(S().Visible("spr_int_button_hint_static"), GetParam().new_hint);
  // In the first look the name still refers to the video that was deleted, and the still stays
  // hidden. Only SetNewVid below turns the name to the still.
  EXPECT_EQ(hint_skin().BUTTON_SPRITE_NAME,
            GetParam().new_hint ? "spr_int_button_hint_static" : "vid_int_button_hint_static");

  // The ready look comes and goes without the removed videos.
  HintReload(0.5);
  // Runs through the end of a charge, whose return to the idle look would normally bring the idle
  // video back. Only the still may appear, and only in the second look.
  H().Advance(30 + kFrame);
  EXPECT_FALSE(hint().IsCharging());
  H().Advance(1 + kFrame);
  EXPECT_EQ(Shows("spr_int_button_hint_static"), GetParam().new_hint);

  // The second look makes the still the idle look.
  Run([&] { hint_skin().SetNewVid(); });
  EXPECT_EQ(hint_skin().BUTTON_SPRITE_NAME, "spr_int_button_hint_static");
  EXPECT_TRUE(Shows("spr_int_button_hint_static"));
  EXPECT_FALSE(S().Exists("vid_int_button_hint_static"));
}

// Both parameters end in the same state after SetNewVid, once from the first look and once as a
// repeat on the second.
INSTANTIATE_TEST_SUITE_P(NewHint, HintMacLook, ::testing::Values(MacCase{false}, MacCase{true}),
                         [](const ::testing::TestParamInfo<MacCase>& i) {
                           return std::string(i.param.new_hint ? "second_look" : "first_look");
                         });

TEST_F(HintSkipLook, TheSecondLookSwapsVideosPicturesAndInputAreas) {
  // The skip button is used because it has the same videos on every platform; SetNewVid changes it
  // at once, without a fade.
  Run([&] { skip_skin().SetNewVid(); });
  const std::string b = "int_button_skip";
  EXPECT_EQ(S().GetResource("vid_" + b + "_reload"), "assets/interface/resources/vid_hint_charge2");
  EXPECT_EQ(S().GetResource("vid_" + b + "_reload_end"), "assets/interface/resources/vid_hint_charge_end2");
  EXPECT_EQ(S().GetResource("vid_" + b + "_reload_begin"), "assets/interface/resources/vid_hint_use2");
  EXPECT_EQ(S().GetResource("vid_" + b + "_static"), "assets/interface/resources/vid_idle2");
  for (const char* v : {"_reload", "_reload_end", "_reload_begin"})
    EXPECT_EQ(S().GetPos("vid_" + b + v), (plat::Point{-47, -32})) << v;
  EXPECT_TRUE(Shows("vid_" + b + "_hardcore"));
  // Pieces of both looks are changed, including the one not on show, so a later change of mode
  // does not bring back the old layout.
  for (const char* look : {"_static", "_hardcore"}) {
    EXPECT_DOUBLE_EQ(S().Get("spr_" + b + look + "_puf", plat::Prop::Alpha), 1) << look;
    EXPECT_EQ(S().GetPos("spr_" + b + look + "_chain"), (plat::Point{130, 45})) << look;
    EXPECT_DOUBLE_EQ(S().Get("spr_" + b + look + "_chain", plat::Prop::ScaleX), 0.79) << look;
    EXPECT_DOUBLE_EQ(S().Get("spr_" + b + look + "_chain", plat::Prop::ScaleY), 0.79) << look;
    EXPECT_FALSE(S().Exists("spr_" + b + look + "_clock")) << look;
  }
  // The button has two input areas, and both are moved to fit the new picture; here they meet at y
  // = -30, where the first begins and 97 from -127 ends.
  EXPECT_EQ(S().GetInputRect("obj_" + b + "_button"), (plat::Rect{-18, -30, 113, 50}));
  EXPECT_EQ(S().GetInputRect("obj_" + b + "_button2"), (plat::Rect{10, -127, 85, 97}));

  // The new dial still counts 2700 frames over a charge.
  SkipReload(0.5);
  EXPECT_EQ(DialFrame("skip"), 1350);
}

TEST_F(HintSkipLook, TheAnimatedSwitchFadesOnlyTheHintButton) {
  // Kept before the switch, so that a change to the other button's video is noticed even though
  // that button does not fade.
  const std::string first_idle = S().GetResource("vid_int_button_skip_static");
  Run([&] { hint_skin().ChangeVidAnim(); });
  // The choice is stored in the profile at once, before the fade has changed any picture.
  EXPECT_TRUE(plat::Flag(plat::Member(Profile(), "new_hint")));
  // Half of the 0.3 s fade out, when the alpha must lie strictly between 0 and 1.
  H().Advance(0.15);
  const double a = S().Get("int_button_hint_impl", plat::Prop::Alpha);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 1);
  EXPECT_DOUBLE_EQ(S().Get("int_button_skip_impl", plat::Prop::Alpha), 1);
  EXPECT_EQ(S().GetResource("vid_int_button_skip_static"), first_idle) << "nothing changes before the fade is out";

  H().Advance(0.15 + kFrame);
  EXPECT_EQ(S().GetResource("vid_int_button_hint_static"), "assets/interface/resources/vid_idle2");
  // The skip button takes its new video at the same moment as the hint button, with its alpha at 1
  // throughout.
  EXPECT_EQ(S().GetResource("vid_int_button_skip_static"), "assets/interface/resources/vid_idle2");
  EXPECT_LT(S().Get("int_button_hint_impl", plat::Prop::Alpha), 0.1);
  EXPECT_DOUBLE_EQ(S().Get("int_button_skip_impl", plat::Prop::Alpha), 1);
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(S().Get("int_button_hint_impl", plat::Prop::Alpha), 1);
}

struct HoverCase {
  const char* platform;
  // Applies to the hint button alone; the skip button is expected to glow on each of the four
  // platforms.
  bool hint_glows;
};

class HintSkipHover : public HintSkipLook, public ::testing::WithParamInterface<HoverCase> {
 protected:
  HintSkipHover() : HintSkipLook(ButtonOptions{GetParam().platform}) {
    // The skip button starts hidden, so it is shown and given time to appear before a test points
    // at it.
    Run([&] { M().ButtonSkipShow(); });
    H().Advance(0.3 + kFrame);
    // Gives the cursor checks a known starting point.
    P().cursors().SetCurrent("CURSOR_DEFAULT");
  }
  double Glow(std::string_view button) {
    return S().Get("spr_int_button_" + std::string(button) + "_button_focus", plat::Prop::Alpha);
  }
};

TEST_P(HintSkipHover, TheGlowFadesInAndOutAtOneRate) {
  for (const char* button : {"hint", "skip"}) {
    SCOPED_TRACE(button);
    const bool glows = std::string(button) == "skip" || GetParam().hint_glows;
    const std::string area = "obj_int_button_" + std::string(button) + "_button";
    ASSERT_TRUE(H().Enter(area));
    EXPECT_EQ(P().cursors().CurrentName(), glows ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    H().Advance(0.3 + kFrame);
    EXPECT_DOUBLE_EQ(Glow(button), glows ? 1 : 0);
    // On a platform without the hint glow there is nothing to fade back, so the remaining steps
    // apply only to the buttons that light up.
    if (!glows) continue;

    // Left half-way, then pointed at again: back up in the time left.
    ASSERT_TRUE(H().Leave(area));
    EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
    // After 0.2 s of a 0.3 s fade about a third of the glow is left, so the way back up needs
    // about 0.2 s.
    H().Advance(0.2);
    const double a = Glow(button);
    ASSERT_GT(a, 0);
    ASSERT_LT(a, 1);
    ASSERT_TRUE(H().Enter(area));
    // The time left depends on the alpha reached, (1 - a) * 0.3. Stopping 2 frames short and then
    // running 3 more brackets the end to within a frame or so.
    H().Advance((1 - a) * 0.3 - 2 * kFrame);
    EXPECT_LT(Glow(button), 1);
    H().Advance(3 * kFrame);
    EXPECT_DOUBLE_EQ(Glow(button), 1);
    ASSERT_TRUE(H().Leave(area));
    H().Advance(0.3 + kFrame);
    EXPECT_DOUBLE_EQ(Glow(button), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Platforms, HintSkipHover,
                         ::testing::Values(HoverCase{"pc", true}, HoverCase{"mac", true}, HoverCase{"ios", false},
                                           HoverCase{"android", false}),
                         [](const ::testing::TestParamInfo<HoverCase>& i) { return std::string(i.param.platform); });

TEST_F(HintSkipLook, TheOptionsDialogPausesOnlyAShownButton) {
  HintReload(1);
  Run([&] {
    hint_skin().DisableActivityWhenOpenGameOptions();
    // This button was not shown when the dialog opened, so the matching close must not switch it
    // on.
    skip_skin().DisableActivityWhenOpenGameOptions();  // the skip button is hidden
  });
  EXPECT_FALSE(S().Active("int_button_hint"));
  EXPECT_TRUE(S().Visible("int_button_hint")) << "it stays on screen";
  EXPECT_FALSE(H().Press("obj_int_button_hint_button"));
  H().Advance(10);
  // Only the button's activity is paused: 10 s with the dialog open take the charge from 60 to 50.
  EXPECT_NEAR(hint().GetTimeRemain(), 50, 1e-9) << "the charge goes on meanwhile";

  Run([&] {
    hint_skin().EnableActivityWhenCloseGameOptions();
    skip_skin().EnableActivityWhenCloseGameOptions();
  });
  EXPECT_TRUE(S().Active("int_button_hint"));
  EXPECT_FALSE(S().Active("int_button_skip")) << "a button hidden before stays hidden";
  EXPECT_TRUE(H().Press("obj_int_button_hint_button"));

  // A second close without an open changes nothing.
  Run([&] { M().ButtonHintHide(); });
  H().Advance(0.3 + kFrame);
  // The close above used up what was remembered at the open. If it were kept, this call would wake
  // a button that was hidden in between.
  Run([&] { hint_skin().EnableActivityWhenCloseGameOptions(); });
  EXPECT_FALSE(S().Active("int_button_hint"));
}

}  // namespace
