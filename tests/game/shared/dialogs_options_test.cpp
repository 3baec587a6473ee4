// The options dialog: sliders with their preview sounds, check boxes, the
// menu and in-game roles with their closes, the video dialog under it, what
// is saved; and the screen-mode dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs_fixture.h"
#include "game/shared/progress.h"
#include "platform/cursors.h"
#include "platform/mobile.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

using dialogs_test::DialogFixture;
using dialogs_test::Log;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using plat::Value;

// Volumes are checked in the settings and knob positions in the scene, so a test sees both what is
// stored and what the player is shown.
class Options : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Knob positions run from 0 to this width, so every position below is a share of 210: 105 is
    // the middle and 52.5 a quarter.
    D().options.slider_width = 210;  // as the gameplay core sets it at start
  }
  game::OptionsDialog& O() { return D().options; }
  plat::SettingsData& Settings() { return P().settings().Data(); }
  // X here is measured along the slider's own track, not on the field. It can be compared with 0
  // to 210 but is no place to press the pointer.
  double Knob(std::string_view s) { return S().Get(game::OptionsDialog::KnobName(s), plat::Prop::X); }
  // Pointer events need field coordinates, hence ToField. Take the point before a drag starts,
  // since the knob moves away from it.
  plat::Point KnobOnField(std::string_view s) { return S().ToField(game::OptionsDialog::KnobName(s)); }
  // Lists the path of each sound on the channel. A preview started twice would show as two
  // entries, so ElementsAre with one path also proves that it was not doubled.
  std::vector<std::string> Playing(plat::SoundChannel c) {
    std::vector<std::string> out;
    for (const plat::SoundInfo* i : P().sound().OnChannel(c)) out.push_back(i->path);
    return out;
  }
  // Press, move and release are separate steps so that a test can look at sounds and settings in
  // the middle of a drag.
  void PointerDown(plat::Point at) {
    Run([&] { P().input().PointerDown(at); });
  }
  void PointerMove(plat::Point at) {
    Run([&] { P().input().PointerMove(at); });
  }
  void PointerUp(plat::Point at) {
    Run([&] { P().input().PointerUp(at); });
  }
};

// Both scales are linear over the track: volume is x / 210 and gamma is 0.5 + x / 210. At x = 105
// that gives 0.5 and 1.0.
TEST_F(Options, KnobPositionsSetVolumesAndGamma) {
  struct Case {
    double x, volume, gamma;
  };
  for (const Case& c : {Case{0, 0, 0.5}, Case{105, 0.5, 1.0}, Case{210, 1, 1.5}}) {
    SCOPED_TRACE(c.x);
    O().ScrollSet("mus", c.x);
    O().ScrollSet("gamma", c.x);
    EXPECT_DOUBLE_EQ(Settings().soundtrack, c.volume);
    EXPECT_DOUBLE_EQ(Settings().gamma, c.gamma);
    EXPECT_EQ(Knob("mus"), c.x);
  }
}

// The way back from setting to knob: 0.25 * 210 = 52.5 for the volume, and (1.25 - 0.5) * 210 =
// 157.5 for gamma.
TEST_F(Options, OpeningPlacesTheKnobsFromTheSettings) {
  P().settings().SetVolume("sfx", 0.25);
  P().settings().SetVolume("voice", 0);
  Settings().gamma = 1.25;
  Open("options", "menu");
  EXPECT_DOUBLE_EQ(Knob("sfx"), 52.5);
  // The slider is named "voc" while its setting is named "voice"; the two names must stay paired.
  EXPECT_DOUBLE_EQ(Knob("voc"), 0);
  EXPECT_DOUBLE_EQ(Knob("gamma"), 157.5);
  // The scroll slider is an object of its own beside the knob and has to be placed along with it
  // when the dialog opens.
  EXPECT_DOUBLE_EQ(S().Get("dialog_options_gamma_scroll_slider", plat::Prop::X), 157.5);
}

TEST_F(Options, DraggingTheMusicKnobPreviewsOnTheMusicChannelUntilReleased) {
  const std::string preview = "assets/levels/common/ad_temp_mus";
  Open("options", "menu");
  const plat::Point at = KnobOnField("mus");  // full volume: the track's right end
  PointerDown(at);
  // The knob starts at 210, so the two moves bring it to 160 and then 105. The 7 added to y shows
  // that leaving the line of the track does not disturb the drag.
  PointerMove({at.x - 50, at.y + 7});
  PointerMove({at.x - 105, at.y + 7});
  EXPECT_DOUBLE_EQ(Knob("mus"), 105);
  EXPECT_DOUBLE_EQ(Settings().soundtrack, 0.5);
  EXPECT_THAT(Playing(plat::SoundChannel::Music), ElementsAre(preview)) << "once, however many steps";
  // Unclamped, 210 - 400 would be -190; the knob stops at 0 and the volume with it.
  PointerMove({at.x - 400, at.y});
  EXPECT_DOUBLE_EQ(Knob("mus"), 0) << "held to the track";
  EXPECT_DOUBLE_EQ(Settings().soundtrack, 0);
  // The release comes far outside the track and must still end the drag: the preview stops and the
  // drag flag drops.
  PointerUp({at.x - 400, at.y});
  EXPECT_THAT(Playing(plat::SoundChannel::Music), IsEmpty());
  EXPECT_FALSE(O().is_slider_startdrag);
  // After the release the scroll slider stands where the knob was left, so the two do not drift
  // apart.
  EXPECT_EQ(S().GetPos("dialog_options_mus_scroll_slider"), S().GetPos(game::OptionsDialog::KnobName("mus")));
}

// The preview does not loop. A finished one starts again at the next move of a knob still held,
// not by itself.
TEST_F(Options, ALongDragPlaysThePreviewAgainOnceItHasEnded) {
  Open("options", "menu");
  const plat::Point at = KnobOnField("sfx");
  PointerDown(at);
  PointerMove({at.x - 10, at.y});
  // The pointer stays down while the time passes, so the move after it belongs to the same drag.
  H().Advance(2.2);  // the preview (2 s) has ended
  EXPECT_THAT(Playing(plat::SoundChannel::Effects), IsEmpty());
  PointerMove({at.x - 20, at.y});
  EXPECT_THAT(Playing(plat::SoundChannel::Effects), ElementsAre("assets/levels/common/ad_temp_sfx"));
}

TEST_F(Options, TheGammaKnobAndATrackClickPlayNoSound) {
  Open("options", "menu");
  // Gamma is a picture setting with no channel to preview on, so even a real drag of its knob
  // leaves nothing playing.
  const plat::Point gamma = KnobOnField("gamma");
  PointerDown(gamma);
  PointerMove({gamma.x - 60, gamma.y});
  PointerUp({gamma.x - 60, gamma.y});
  EXPECT_THAT(P().sound().Playing(), IsEmpty());

  const plat::Point sfx = KnobOnField("sfx");  // at 210
  // Pressing 60 to the left of the knob hits the bare track. The knob jumps to 210 - 60 = 150 and
  // the volume to 150 / 210, but with no drag there is no preview.
  PointerDown({sfx.x - 60, sfx.y});
  PointerUp({sfx.x - 60, sfx.y});
  EXPECT_DOUBLE_EQ(Knob("sfx"), 150);
  EXPECT_DOUBLE_EQ(S().Get("dialog_options_sfx_scroll_slider", plat::Prop::X), 150);
  EXPECT_DOUBLE_EQ(Settings().sfx, 150.0 / 210);
  EXPECT_THAT(P().sound().Playing(), IsEmpty());
}

// The lights do not all mean "on". Full screen and wide screen light up when set, while the cursor
// and performance lights go out when their setting is true, so all false reads 0, 0, 1, 1.
TEST_F(Options, CheckLightsFollowThePlatform) {
  struct Case {
    bool full, wide, system_cursor, perf;
    std::array<double, 4> lights;  // fullscreen, widescreen, cursor, perfmode
  };
  for (const Case& c : {Case{false, false, false, false, {0, 0, 1, 1}}, Case{true, true, true, true, {1, 1, 0, 0}}}) {
    // The states are written directly and not clicked, so the lights can only come from what
    // opening reads. The second case opens the dialog again and must refresh all four.
    P().device().full_screen = c.full;
    P().device().wide_screen = c.wide;
    Settings().system_cursor = c.system_cursor;
    Settings().performance_mode = c.perf;
    Open("options", "menu");
    // The expected lights stand in the order of kChecks; reorder one and the other has to follow.
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(S().Get(game::OptionsDialog::LightName(game::OptionsDialog::kChecks[i]), plat::Prop::Alpha),
                c.lights[i])
          << game::OptionsDialog::kChecks[i];
  }
}

TEST_F(Options, CheckBoxesToggleTheSettings) {
  Open("options", "menu");
  bool marker_during_message = false;
  // The marker is up only while the message is being sent, so it has to be caught inside the
  // subscriber. By the time the click returns it is down again, as the check further on shows.
  P().bus().Subscribe(plat::msg::kScreenMode,
                      [&](const Value&) { marker_during_message = C().common_dialog_togglescreen_is_changed_widescreen; });
  ASSERT_TRUE(H().Click("dialog_options_widescreen"));
  EXPECT_TRUE(P().device().wide_screen);
  EXPECT_TRUE(Settings().wide_screen);
  EXPECT_TRUE(marker_during_message) << "the screen-mode handler sees the marker";
  EXPECT_FALSE(C().common_dialog_togglescreen_is_changed_widescreen);
  EXPECT_EQ(S().Get("spr_dialog_options_widescreen_check_light", plat::Prop::Alpha), 1);

  // The setting starts false with the light on. The click turns the system cursor on and the light
  // off, the reverse of the wide-screen box above.
  ASSERT_TRUE(H().Click("dialog_options_cursor"));
  EXPECT_TRUE(P().cursors().SystemCursor());
  EXPECT_EQ(S().Get("spr_dialog_options_cursor_check_light", plat::Prop::Alpha), 0);

  // Turning performance mode on by hand also ends the automatic frame-rate check.
  ASSERT_TRUE(H().Click("dialog_options_perfmode"));
  EXPECT_TRUE(Settings().performance_mode);
  EXPECT_EQ(S().Get("spr_dialog_options_perfmode_check_light", plat::Prop::Alpha), 0);
  EXPECT_TRUE(C().fps().is_checkdone) << "the frame-rate check is done with";
}

// The menu role shows a single centre button and leaves the level running. Its close does not log
// core.DialogCustomUpdate, which the in-game closes do.
TEST_F(Options, FromTheMenuOnlyClose) {
  Open("options", "menu");
  EXPECT_THAT((std::array{Shown("dialog_options_button_left"), Shown("dialog_options_button_center"),
                          Shown("dialog_options_button_right")}),
              ElementsAre(false, true, false));
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_TRUE(O().is_open);
  EXPECT_EQ(P().mobile().AnalyticsEvents().back().number, 3);
  ASSERT_TRUE(Click("dialog_options_button_center"));
  EXPECT_FALSE(O().is_open);
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_THAT(Log(), Not(Contains("core.DialogCustomUpdate")));
}

TEST_F(Options, ClosingSavesTheSettingsAndTheProfile) {
  Open("options", "menu");
  // 21 / 210 = 0.1, the value looked for in the settings file below. The game mode set next
  // belongs to the profile, so both stores are covered.
  O().ScrollSet("voc", 21);
  G()["gamemode"] = 2;
  // Emptied here so that the "save" found afterwards must come from the close.
  Log().clear();
  ASSERT_TRUE(Click("dialog_options_button_center"));
  EXPECT_THAT(Log(), Contains("save"));
  std::ifstream in(H().Profiles() / "settings.json");
  const Value stored = Value::parse(in);
  EXPECT_DOUBLE_EQ(plat::Num(stored["voice"]), 0.1);
  // Loading puts the stored profile back into memory, so the 2 checked next comes from the store
  // and not from the assignment above.
  ASSERT_TRUE(P().profiles().Load());
  EXPECT_EQ(G()["gamemode"], 2);
}

TEST_F(Options, TheModeCaptionRefreshLeavesSlidersAndChecksAlone) {
  Open("options", "menu");
  // Knob and setting are set apart on purpose: the knob at 10, the volume at 1. A full refresh
  // would move the knob to 210; the "gamemode" role must leave it at 10.
  O().ScrollSet("env", 10);
  P().settings().SetVolume("env", 1);
  Run([&] { O().Open("gamemode"); });
  EXPECT_EQ(Knob("env"), 10);
}

// --- in game -------------------------------------------------------------------------------------

class InGameOptions : public Options {
 protected:
  // Gives the level a hint button that is shown and running, so that the tests can see the options
  // switch it off and on again.
  void SetUp() override {
    Options::SetUp();
    Run([&] {
      M().WidgetAdd(game::InterfaceWidget_BtnHint, 4);
      M().WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      M().ButtonHintShow();
      M().ButtonHintReload(1);
    });
    H().Advance(1);
  }
  bool HintActive() { return S().Active("int_button_hint"); }
};

// In game the left and right buttons replace the centre one. Opening pauses the level and
// deactivates the hint button; the right button has to undo both and log the update.
TEST_F(InGameOptions, PauseTheLevelAndTheButtonsUntilResumed) {
  ASSERT_TRUE(HintActive());
  Open("options", "game");
  EXPECT_THAT((std::array{Shown("dialog_options_button_left"), Shown("dialog_options_button_center"),
                          Shown("dialog_options_button_right")}),
              ElementsAre(true, false, true));
  EXPECT_TRUE(P().LevelPaused());
  EXPECT_FALSE(HintActive());
  ASSERT_TRUE(Click("dialog_options_button_right"));
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_TRUE(HintActive());
  EXPECT_THAT(Log(), Contains("core.DialogCustomUpdate"));
  EXPECT_THAT(Stack(), IsEmpty());
}

// Checks the same four results as the resume button: empty stack, running level, active hint
// button, logged update. A change to one way out must be made to the other.
TEST_F(InGameOptions, TheBackButtonResumesAsTheResumeButtonDoes) {
  Open("options", "game");
  Back();
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_TRUE(HintActive());
  EXPECT_THAT(Log(), Contains("core.DialogCustomUpdate"));
}

TEST_F(InGameOptions, ToTheMenuWritesTheChargeBeforeTheSaveAndSwitches) {
  std::vector<Value> saved;  // the hint charge in each profile save
  // The hook runs before a written file is renamed into place. Names starting with "profiles.json"
  // or "settings" are passed over, which leaves the profile saves. It reads the charge from memory
  // at that moment, and returning true lets the write go on.
  P().profiles().SetBeforeRenameHook([&](const std::filesystem::path& file) {
    if (file.filename().string().rfind("profiles.json", 0) != 0 && file.filename().string().rfind("settings", 0) != 0)
      saved.push_back(game::progress::Common(P(), "std")["hinttimer"]);
    return true;
  });
  // Starting from 0 means that a charge above 0.9 in the first save can only have been written by
  // this way out.
  game::progress::Common(P(), "std")["hinttimer"] = 0;
  Open("options", "game");
  ASSERT_TRUE(H().Click("dialog_options_button_left"));
  // front() is the very first save, so the charge must be in the progress before any saving
  // starts; writing it between two saves would fail here.
  ASSERT_FALSE(saved.empty());
  EXPECT_GT(plat::Num(saved.front()), 0.9) << "the options' own save holds the charge still to run";
  EXPECT_THAT(Log(), Contains("menu.Start game"));
}

TEST_F(InGameOptions, AVideoUnderTheOptionsStaysPausedUntilTheyClose) {
  S().Create("vid_test", plat::Kind::Video, plat::LayerName(plat::Layer::Interface));
  // A running video and a voice sound lie under the options, so the pause has more than the level
  // to reach.
  Run([&] {
    M().WidgetAdd(game::InterfaceWidget_DialogVideo);
    P().video().Loop("vid_test");
    M().DialogVideoShow("vid_test");
    P().sound().Play(plat::SoundChannel::Voice, "assets/levels/common/audio/aud_voice", true);
  });
  H().Advance(1);
  Open("options", "game");
  // Each pair holds a Scene method and the answer expected from it, called on the credits object.
  // In game that object is inactive, invisible, deaf to input and fully transparent.
  for (auto [check, on] : {std::pair{&plat::Scene::Active, false}, {&plat::Scene::Visible, false}}) {
    EXPECT_EQ((S().*check)(game::OptionsDialog::kCredits), on);
  }
  EXPECT_FALSE(S().InputOn(game::OptionsDialog::kCredits));
  EXPECT_EQ(S().Get(game::OptionsDialog::kCredits, plat::Prop::Alpha), 0);
  EXPECT_TRUE(P().video().IsPaused("vid_test"));
  EXPECT_TRUE(P().sound().OnChannel(plat::SoundChannel::Voice).front()->paused);
  // Resuming must release the video, the voice and the level together; one left paused would stay
  // stuck under a closed dialog.
  ASSERT_TRUE(Click("dialog_options_button_right"));
  EXPECT_FALSE(P().video().IsPaused("vid_test"));
  EXPECT_FALSE(P().sound().OnChannel(plat::SoundChannel::Voice).front()->paused);
  EXPECT_FALSE(P().LevelPaused());
}

TEST_F(Options, MobilePagesSoundTheClick) {
  // The handler is called by its registered name, so the test also covers the registration. The
  // sound is recognised by the logged core.PlayAudio call with its arguments.
  Run([&] { C().Call("dialog.options.SupportDown"); });
  EXPECT_THAT(P().mobile().PagesOpened(), ElementsAre(plat::MobilePage::Support));
  EXPECT_THAT(Log(), Contains(R"(core.PlayAudio ["snd","assets/levels/common/audio/aud_menu_clk"])"));
}

// --- screen mode ---------------------------------------------------------------------------------

TEST_F(Options, TheScreenModeDialogSaysWhichModeCannotChange) {
  // Without a role the dialog speaks of full screen, with "wide" of wide screen. The second
  // opening replaces the text of a dialog already open, and the checks compare string ids.
  Open("togglescreen");
  EXPECT_EQ(S().GetText("txt_dialog_togglescreen"), "str_dialog_fullscreen");
  Open("togglescreen", "wide");
  EXPECT_EQ(S().GetText("txt_dialog_togglescreen"), "str_dialog_widescreen");
  ASSERT_TRUE(Click("dialog_togglescreen_button_center"));
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_FALSE(C().IsSoundDeviceChecked()) << "outside the menu the start-up chain does not go on";
}

TEST_F(Options, InTheMenuClosingTheScreenModeDialogGoesOnToTheSoundTest) {
  // With the menu flag up, closing goes on to the sound check. The device has no sound, so that
  // check brings the "noaudio" message, and the screen-mode window must already be off the stack.
  C().cmn().is_inmenunow = true;
  P().device().sound_device = false;
  Open("togglescreen");
  ASSERT_TRUE(Click("dialog_togglescreen_button_center"));
  EXPECT_TRUE(C().IsSoundDeviceChecked());
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_common"));
  EXPECT_EQ(D().message.current, "noaudio");
}

}  // namespace
