// The pause overlay with the game's skin in the test chapter: it covers
// everything at once when the game is paused and fades out when play goes
// on; on a phone, coming back from the background keeps the level, the
// sound, a dialog video and the dialogs frozen until the player taps it.
#include <gtest/gtest.h>

#include <string>

#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

using game::int_pause;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kPicture = "obj_int_pause_pause";
// The overlay sets these two layers to alpha 0 while it covers the screen and brings them back as
// it fades, so the tests read their alpha as well as the picture's.
constexpr std::string_view kTop = "int_top";
constexpr std::string_view kFlight = "layer_flight";
constexpr std::string_view kCharacter = "int_dialog_character";
constexpr std::string_view kStory = "int_dialog_story";
const std::string kVideo = "vid_pause_test";
constexpr plat::Point kDoor{900, 400};

// Options for a device of the given platform; the derived fixtures differ only in these and in
// what they add to SetUp.
testchapter::Options On(std::string_view platform, bool editor = false) {
  testchapter::Options o;
  o.device.platform = std::string(platform);
  o.device.editor = editor;
  return o;
}

class Pause : public ::testing::Test {
 protected:
  explicit Pause(testchapter::Options o = {}) : f_(o) {}

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    // The menu chapter's z order; the overlay takes its own.
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Pause, 666); });
    ASSERT_NE(core(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  int_pause* core() { return f_.P().modules().Get<int_pause>("int_pause"); }
  // Sends through the bus inside the fixture's Run, as the overlay is driven by messages and not
  // by direct calls. The default payload is an empty object, so a command sent without one has no
  // "pause" field.
  void Send(std::string_view message, const plat::Value& payload = plat::Value::object()) {
    f_.Run([&] { P().bus().Send(message, payload); });
  }
  // The command that follows a return from the background; it freezes the game only if a kPaused
  // came before it.
  void PhoneBack() { Send(plat::msg::kPauseCommand, plat::Value{{"pause", 0}}); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  // Alpha must be exactly 1, so a fade in, or a fade out still under way, fails. The hit test adds
  // that the picture takes the input in front of the door.
  bool Covered() { return S().Visible(kPicture) && Alpha(kPicture) == 1 && P().input().HitTest(kDoor) == kPicture; }

  testchapter::Fixture f_;
};

TEST_F(Pause, ShowsAtOnceAboveEverythingAndFadesOutWithTheTopLayersComingBack) {
  EXPECT_DOUBLE_EQ(S().Get("int_pause", plat::Prop::Z), 1800);
  EXPECT_FALSE(S().Visible(kPicture));
  EXPECT_EQ(P().input().HitTest(kDoor), "grm_hall_attic");

  Send(plat::msg::kPaused);
  EXPECT_TRUE(Covered()) << "no fade in";
  EXPECT_DOUBLE_EQ(Alpha(kTop), 0) << "popups and the input cover are not seen over it";
  EXPECT_DOUBLE_EQ(Alpha(kFlight), 0) << "nor items in flight";
  H().Advance(1);
  EXPECT_TRUE(Covered());

  EXPECT_TRUE(H().Press(kPicture));
  // Halfway through the 0.3 s fade the picture is on its way down while the top layers are on
  // their way up, so all of them lie between 0 and 1.
  H().Advance(0.15);
  EXPECT_GT(Alpha(kPicture), 0);
  EXPECT_LT(Alpha(kPicture), 1);
  EXPECT_GT(Alpha(kTop), 0);
  EXPECT_LT(Alpha(kFlight), 1);
  // Frame 17 of 18: the picture must still be there, and go in the next one.
  H().Advance(0.15 - kFrame);
  EXPECT_TRUE(S().Visible(kPicture));
  H().Advance(kFrame);
  EXPECT_FALSE(S().Visible(kPicture));
  EXPECT_FALSE(S().Active(kPicture));
  EXPECT_DOUBLE_EQ(Alpha(kTop), 1);
  EXPECT_DOUBLE_EQ(Alpha(kFlight), 1);
  EXPECT_EQ(P().input().HitTest(kDoor), "grm_hall_attic");
  EXPECT_FALSE(P().LevelPaused()) << "on a desktop the overlay leaves the level alone";
}

// The hide starts at 0 and would end at 0.3 s; the show at 0.15 s has to stop it. Waiting a whole
// second more goes well past that end, so a fade left running would have hidden the picture or
// brought a layer back.
TEST_F(Pause, APauseDuringTheFadeOutCoversFullyAgainAndStays) {
  Send(int_pause::kShowCommand);
  Send(int_pause::kHideCommand);
  H().Advance(0.15);
  Send(int_pause::kShowCommand);
  EXPECT_TRUE(Covered());
  EXPECT_DOUBLE_EQ(Alpha(kTop), 0);
  H().Advance(1);
  EXPECT_TRUE(Covered()) << "the old fade-out does not finish";
  EXPECT_DOUBLE_EQ(Alpha(kFlight), 0);

  Send(int_pause::kHideCommand);
  H().Advance(0.3);
  EXPECT_FALSE(S().Visible(kPicture));
  Send(plat::msg::kPaused);
  EXPECT_TRUE(Covered()) << "a second pause after a resume";
}

// The picture is the way back into the game, so switching the interface's input off must not reach
// it.
TEST_F(Pause, StaysTappableWhileTheInterfaceTakesNoInput) {
  f_.Run([&] { M().InterfaceSetInput(false); });
  Send(plat::msg::kPaused);
  EXPECT_TRUE(Covered());
  EXPECT_TRUE(H().Press(kPicture));
  H().Advance(0.3);
  EXPECT_FALSE(S().Visible(kPicture));
}

TEST_F(Pause, OnceDestroyedItHearsNoPause) {
  // Both messages are sent afterwards, as the overlay listens to the platform's pause and to its
  // own show command.
  f_.Run([&] { P().modules().Call("int_pause", "Destroy"); });
  Send(plat::msg::kPaused);
  Send(int_pause::kShowCommand);
  EXPECT_FALSE(S().Visible(kPicture));
}

class PauseInTheEditor : public Pause {
 protected:
  PauseInTheEditor() : Pause(On("pc", true)) {}
};

// In the editor neither message may cover the view, dim the top layers or raise the phone flag.
TEST_F(PauseInTheEditor, NeverShows) {
  Send(plat::msg::kPaused);
  Send(int_pause::kShowCommand);
  EXPECT_FALSE(S().Visible(kPicture));
  EXPECT_DOUBLE_EQ(Alpha(kTop), 1);
  EXPECT_FALSE(core()->PhonePauseFlag());
}

// A level, a sound, a dialog video and two dialogs, as a phone leaves them
// when it goes to the background.
class PauseOnAPhone : public Pause {
 protected:
  PauseOnAPhone() : Pause(On("android")) {}

  // The video widget is added before DialogVideoShow needs it. Each thing that can be frozen gets
  // something to measure: the sound its id, the video its position and the level an animation.
  void SetUp() override {
    Pause::SetUp();
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_DialogVideo, 300); });
    S().Create(kVideo, plat::Kind::Video, "rm_hall");
    f_.Run([&] {
      M().DialogVideoShow(kVideo);
      P().video().Loop(kVideo);
      music_ = P().sound().Play(plat::SoundChannel::Music, "assets/levels/common/audio/mus_test", true);
      // A 100 s fade on a sprite of the room serves as the level's clock: it is still moving at
      // the end of each test, so an unchanged alpha means a level that stands still.
      P().anim().Start("spr_hall_bg", plat::Channel::Alpha, {{0, 0, {1.0}}, {100, 0, {0.0}}});
    });
    for (std::string_view d : {kCharacter, kStory}) S().Create(d, plat::Kind::Object, "layer_interface_internal");
    // One dialog is active and the other not, so a tap that simply switched both on would be
    // noticed.
    S().SetActive(kStory, false);
    H().Advance(1);
  }

  double Room() { return Alpha("spr_hall_bg"); }
  // Info is dereferenced unchecked; the video created in SetUp must still exist.
  double VideoAt() { return P().video().Info(kVideo)->position; }
  bool MusicPaused() { return P().sound().Find(music_)->paused; }

  plat::SoundId music_ = 0;
};

// kPaused raises the phone flag, and the command with 0 uses it up and freezes level, sound, video
// and dialogs. The trace line shows the command's value and then the flag as it was before being
// cleared, hence 1 there and false right after.
TEST_F(PauseOnAPhone, BackFromTheBackgroundEverythingWaitsForTheTap) {
  Send(plat::msg::kPaused);
  EXPECT_TRUE(core()->PhonePauseFlag());
  PhoneBack();
  EXPECT_TRUE(H().TraceHas("pause 0 phone pause 1"));
  EXPECT_FALSE(core()->PhonePauseFlag());
  EXPECT_TRUE(P().LevelPaused());
  EXPECT_TRUE(MusicPaused());
  EXPECT_TRUE(P().video().IsPaused(kVideo));
  EXPECT_FALSE(S().Active(kCharacter));
  // Taken after the freeze and compared after 3 s, then used again to show that both run on once
  // the picture is tapped.
  const double room = Room(), video = VideoAt();
  H().Advance(3);
  EXPECT_DOUBLE_EQ(Room(), room) << "the level stands still";
  EXPECT_DOUBLE_EQ(VideoAt(), video);
  EXPECT_TRUE(Covered());

  EXPECT_TRUE(H().Press(kPicture));
  EXPECT_FALSE(P().LevelPaused()) << "at once, not at the end of the fade";
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(P().video().IsPaused(kVideo));
  EXPECT_TRUE(S().Active(kCharacter));
  EXPECT_FALSE(S().Active(kStory)) << "it was not active when the game was frozen";
  H().Advance(0.5);
  EXPECT_LT(Room(), room);
  EXPECT_GT(VideoAt(), video);
  EXPECT_FALSE(S().Visible(kPicture));
}

// Without an overlay before it the flag is 0 and nothing is frozen. Then a 1 and a missing field
// are both ignored without using up the flag, which is why the false that follows still freezes.
TEST_F(PauseOnAPhone, APauseCommandFreezesOnlyOnceAfterTheOverlayAndOnlyFor0) {
  PhoneBack();
  EXPECT_TRUE(H().TraceHas("pause 0 phone pause 0")) << "the line is written all the same";
  EXPECT_FALSE(P().LevelPaused());

  Send(plat::msg::kPaused);
  Send(plat::msg::kPauseCommand, plat::Value{{"pause", 1}});
  Send(plat::msg::kPauseCommand, plat::Value::object());
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_FALSE(MusicPaused());
  Send(plat::msg::kPauseCommand, plat::Value{{"pause", false}});
  EXPECT_TRUE(P().LevelPaused()) << "false means 0";

  // Once given back, a second command without a new overlay freezes nothing.
  EXPECT_TRUE(H().Press(kPicture));
  PhoneBack();
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_FALSE(MusicPaused());
}

// What was already held before the freeze must be remembered apart from what the freeze itself
// stopped. Level and video are paused beforehand and stay so after the tap; the music was playing,
// so it alone comes back.
TEST_F(PauseOnAPhone, TheTapGivesBackOnlyWhatThePhonePauseFroze) {
  // An open map or window holds the level, and the options hold the video.
  f_.Run([&] {
    P().SetLevelPause(true);
    P().video().Pause(kVideo);
  });
  Send(plat::msg::kPaused);
  PhoneBack();
  EXPECT_TRUE(H().Press(kPicture));
  EXPECT_TRUE(P().LevelPaused()) << "the map or window still holds the level";
  EXPECT_TRUE(P().video().IsPaused(kVideo));
  EXPECT_FALSE(MusicPaused());

  // A second trip to the background before the tap still gives all back.
  f_.Run([&] {
    P().SetLevelPause(false);
    P().video().Resume(kVideo);
  });
  // At the second trip everything is already frozen by the first. Were that state taken as held by
  // someone else, the tap would leave level, video and dialog stuck, so the first record has to
  // survive.
  Send(plat::msg::kPaused);
  PhoneBack();
  Send(plat::msg::kPaused);
  PhoneBack();
  EXPECT_TRUE(H().Press(kPicture));
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_FALSE(P().video().IsPaused(kVideo));
  EXPECT_TRUE(S().Active(kCharacter));
}

}  // namespace
