// The video dialog with the game's skin in the test chapter: the video
// framed in the dialog, the skip button usable at once or after its delay,
// one video at a time, subtitles from the platform's notice and from the
// facade, the input blocker, the skip button's place and hover, and the
// phone's keep-awake and graphics requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/mobile.h"
#include "platform/video.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fades here are whole numbers of frames: 0.6 s is 36, 0.3 s is 18 and 0.15 s is 9, so a check
// can stand one frame before the end and another right at it.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_dialog_video";
constexpr std::string_view kSkip = "obj_int_dialog_video_skip";
constexpr std::string_view kSubtitle = "obj_int_dialog_video_subtitle";
constexpr std::string_view kSubtitleText = "txt_int_dialog_video_subtitle";
constexpr std::string_view kFocus = "txt_int_dialog_video_skip_focus";
constexpr std::string_view kTextFocus = "txt_int_dialog_video_skip_text_focus";
const std::string kVideo = "vid_fullscreen_video";
const std::string kOther = "vid_intro_video";

// Stands in for a caller's skip action.
class Player : public plat::Module {
 public:
  explicit Player(plat::Platform& p) : Module(p) {
    Op("skip", [this](const plat::Value& a) {
      skips.push_back(plat::Str(plat::At(a, 0)));
      return plat::Value();
    });
  }
  std::vector<std::string> skips;
};

// The gameplay core with a stand-in for its PlayAudio, which a later part of
// the game brings.
class CoreWithAudio : public game::common_impl {
 public:
  explicit CoreWithAudio(plat::Platform& p) : common_impl(p) {
    // Joins the first two arguments with a space, so one string compare covers both: "snd" and the
    // sound's path.
    Op("PlayAudio", [this](const plat::Value& a) {
      sounds.push_back(plat::Str(plat::At(a, 0)) + " " + plat::Str(plat::At(a, 1)));
      return plat::Value();
    });
  }
  std::vector<std::string> sounds;
};

// Show and Hide go through the facade; Player notes the skip action and CoreWithAudio the click
// sound, so the two effects of one click are checked separately.
class VideoDialog : public ::testing::Test {
 protected:
  explicit VideoDialog(testchapter::Options o = {}) : f_(o) {}

  void SetUp() override {
    H().Register<Player>("assets/test/mod_player", "player");
    // CoreWithAudio takes the core's own path and name, so the chapter gets it in place of the
    // plain common_impl; it has to be registered before Start for that.
    H().Register<CoreWithAudio>(std::string(game::common_impl::kPath), "common_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule("assets/test/mod_player");
      M().WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
    });
    ASSERT_NE(core(), nullptr);
    for (const std::string& v : {kVideo, kOther}) {
      S().Create(v, plat::Kind::Video, "rm_hall");
      S().SetPos(v, 512, 384);
    }
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_dialog_video* core() { return f_.P().modules().Get<game::int_dialog_video>("int_dialog_video"); }
  Player& player() { return *f_.P().modules().Get<Player>("player"); }
  // skip_time is in seconds from the end of the fade-in. SkipAction has to be static to serve as a
  // default argument.
  void Show(const std::string& video, bool block, double skip_time, plat::Value skip = SkipAction()) {
    f_.Run([&] { M().DialogVideoShow(video, block, skip, skip_time); });
  }
  void Hide() {
    f_.Run([&] { M().DialogVideoHide(); });
  }
  static plat::Value SkipAction() { return plat::Value{{"call", "player:skip"}, {"args", {"skipped"}}}; }
  bool SkipClickable() { return f_.P().input().TakesInput(kSkip); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }

  testchapter::Fixture f_;
};

// The button is seen from the start but takes clicks from 0.6 s on. A click then does two things:
// the caller's action runs, and the click sound plays through the core's PlayAudio.
TEST_F(VideoDialog, FramesTheVideoAndWithoutDelayTheSkipWorksFromTheEndOfTheFadeIn) {
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 300);
  Show(kVideo, false, 0);
  EXPECT_EQ(S().ParentName(kVideo), kRoot);
  EXPECT_DOUBLE_EQ(S().Get(kVideo, plat::Prop::Z), -1000);
  EXPECT_EQ(S().Children(kRoot).front(), kVideo) << "beneath the dialog's own parts";
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_video"));
  EXPECT_TRUE(S().Visible(kSkip));
  EXPECT_FALSE(SkipClickable());
  H().Advance(0.6 - kFrame);
  EXPECT_LT(Alpha(kRoot), 1);
  EXPECT_FALSE(SkipClickable());
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 1);
  EXPECT_TRUE(SkipClickable());

  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(player().skips, ElementsAre("skipped"));
  EXPECT_THAT(f_.P().modules().Get<CoreWithAudio>("common_impl")->sounds,
              ElementsAre("snd assets/levels/common/audio/aud_menu_clk"));
}

// With a delay of 3.5 the button shows at 0.6 + 3.5 = 4.1 s and takes clicks at 4.1 + 0.3 = 4.4 s.
TEST_F(VideoDialog, WithADelayTheSkipShowsThatLongAfterTheFadeInAndWorksAfterItsOwnFade) {
  Show(kVideo, false, 3.5);
  EXPECT_FALSE(S().Visible(kSkip));
  H().Advance(0.6 + 3.5 - kFrame);
  EXPECT_FALSE(S().Visible(kSkip));
  H().Advance(kFrame);
  EXPECT_TRUE(S().Visible(kSkip)) << "4.1 s after Show";
  EXPECT_FALSE(SkipClickable());
  H().Advance(0.3 - kFrame);
  EXPECT_LT(Alpha(kSkip), 1);
  EXPECT_FALSE(SkipClickable());
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kSkip), 1);
  EXPECT_TRUE(SkipClickable());

  // The next video starts with the button hidden and off again.
  Hide();
  H().Advance(0.6);
  // The first video ended with the button fully faded in, so the start of the next one has to find
  // it hidden again.
  Show(kOther, false, 3.5);
  EXPECT_FALSE(S().Visible(kSkip));
  EXPECT_FALSE(SkipClickable());
}

// A video counts as active from Show until the end of its fade-out. A Show in between is dropped,
// not queued: kOther keeps its parent rm_hall and has to be asked for again after the 0.6 s.
TEST_F(VideoDialog, ShowsOneVideoAtATimeAndTellsWhichUntilItsFadeOutEnds) {
  EXPECT_EQ(core()->GetDialogVideoActive(), std::nullopt);
  Show(kVideo, true, 0);
  Show(kOther, false, 0);
  EXPECT_EQ(S().ParentName(kOther), "rm_hall") << "a second video is not taken while one is open";
  EXPECT_EQ(core()->GetDialogVideoActive(), kVideo);
  H().Advance(0.6);

  Hide();
  EXPECT_FALSE(SkipClickable());
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  Show(kOther, false, 0);
  EXPECT_EQ(S().ParentName(kOther), "rm_hall") << "nor while the first fades out";
  H().Advance(0.6 - kFrame);
  EXPECT_EQ(core()->GetDialogVideoActive(), kVideo);
  EXPECT_EQ(S().ParentName(kVideo), kRoot);
  H().Advance(kFrame);
  EXPECT_EQ(core()->GetDialogVideoActive(), std::nullopt);
  EXPECT_EQ(S().ParentName(kVideo), "") << "detached: its caller puts it back";
  EXPECT_FALSE(S().Active(kRoot));
  EXPECT_FALSE(S().Visible(kRoot));

  Show(kOther, false, 0);
  EXPECT_EQ(core()->GetDialogVideoActive(), kOther);
}

// Three cases end in no call: no video yet, a video with an empty action, and a closed dialog
// whose video had one. The second video gets the default action, so the last SkipClick would be
// noted if the dialog still held it.
TEST_F(VideoDialog, SkipDoesNothingWithoutAnActionOrWithTheDialogClosed) {
  f_.Run([&] { core()->SkipClick(); });
  Show(kVideo, false, 0, plat::Value());
  H().Advance(0.6);
  EXPECT_TRUE(H().Click(kSkip));
  Hide();
  H().Advance(0.6);
  Show(kOther, false, 0);
  H().Advance(0.6);
  Hide();
  H().Advance(0.6);
  f_.Run([&] { core()->SkipClick(); });
  EXPECT_THAT(player().skips, IsEmpty());
}

TEST_F(VideoDialog, SubtitlesFadeInAndOutFromWhereTheyStand) {
  Show(kVideo, true, 0);
  H().Advance(0.6);
  f_.P().strings().Set("s_cs_test_1", "Where am I?");
  f_.P().strings().Set("s_cs_test_2", "Who is there?");

  // The platform's subtitle notice of a playing video.
  f_.P().video().SetSubtitles(kVideo, {{0.2, "s_cs_test_1", true}, {0.8, "s_cs_test_1", false}});
  // The entries above are time, text id and show, counted from this Play: up at 0.2 s, down at 0.8
  // s. With fades of 0.3 s the line is full at 0.5 s, on its way out at 0.9 s and gone by 1.1 s,
  // before the check at 1.2 s.
  f_.Run([&] { f_.P().video().Play(kVideo); });
  H().Advance(0.2);
  EXPECT_EQ(H().Text(kSubtitleText), "Where am I?");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kSubtitle), 1);
  H().Advance(0.4);
  EXPECT_LT(Alpha(kSubtitle), 1) << "show false takes it down";
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kSubtitle), 0);

  // Through the facade: a line replacing one half faded out fades in only
  // the missing half.
  f_.Run([&] { M().DialogVideoSubtitleShow("s_cs_test_1"); });
  H().Advance(0.3);
  f_.Run([&] { M().DialogVideoSubtitleHide(); });
  H().Advance(0.15);
  EXPECT_NEAR(Alpha(kSubtitle), 0.5, 0.02);
  // Set to exactly one half so that the remaining fade comes out at (1 - 0.5) * 0.3 = 0.15 s,
  // which the frame checks below count on.
  S().Set(kSubtitle, plat::Prop::Alpha, 0.5);
  f_.Run([&] { M().DialogVideoSubtitleShow("s_cs_test_2"); });
  EXPECT_EQ(H().Text(kSubtitleText), "Who is there?");
  H().Advance(0.15 - kFrame);
  EXPECT_LT(Alpha(kSubtitle), 1);
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kSubtitle), 1);
}

TEST_F(VideoDialog, TheInputBlockerTakesClicksOnlyWhenAsked) {
  const plat::Point gate = S().ToField("gzz_hall_box");
  Show(kVideo, true, 0);
  H().Advance(0.6);
  EXPECT_EQ(f_.P().input().HitTest(gate), "obj_int_dialog_video_input");
  Hide();
  H().Advance(0.6);
  // The end of the fade-out left the video without a parent; putting it back is the caller's part,
  // done here before it is shown again.
  S().Attach(kVideo, "rm_hall");
  Show(kVideo, false, 0);
  H().Advance(0.6);
  EXPECT_EQ(f_.P().input().HitTest(gate), "gzz_hall_box");
}

TEST_F(VideoDialog, TheSkipButtonsHoverTextsFadeTogetherFromWhereTheFirstStands) {
  Show(kVideo, false, 0);
  H().Advance(0.6);
  EXPECT_TRUE(H().Enter(kSkip));
  EXPECT_EQ(f_.P().cursors().CurrentName(), "CURSOR_HAND");
  H().Advance(0.15);
  const double a = Alpha(kFocus);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 1);
  EXPECT_DOUBLE_EQ(Alpha(kTextFocus), a);
  // Leaving half-way: out in the share already faded in.
  EXPECT_TRUE(H().Leave(kSkip));
  EXPECT_EQ(f_.P().cursors().CurrentName(), "CURSOR_DEFAULT");
  // The fade-out takes 0.3 s times the alpha reached: with a at 0.5 it would be 0.15 s. As a is a
  // measured value, the checks stand one frame before and one frame after that time.
  H().Advance(a * 0.3 - kFrame);
  EXPECT_GT(Alpha(kFocus), 0);
  H().Advance(2 * kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kFocus), 0);
  EXPECT_DOUBLE_EQ(Alpha(kTextFocus), 0);
}

TEST_F(VideoDialog, TheSkipsClickAreaRunsFromItsTextToTheRight) {
  Show(kVideo, false, 0);
  const plat::Point text = S().DrawnSize("txt_int_dialog_video_skip");
  const double sw = 10 + text.x;
  const double sh = 10 + text.y;
  // The area reaches the text's width plus 10 to the left of the button's origin and 10 to its
  // right, centred in height. A text of 80 by 20 gives sw 90 and sh 30, so the rect is -90, -15,
  // 100, 30.
  EXPECT_EQ(S().GetInputRect(kSkip), (plat::Rect{-sw, -sh / 2, sw + 10, sh}));
  EXPECT_DOUBLE_EQ(S().Get(kSkip, plat::Prop::X), 465);
}

class VideoDialogWide : public VideoDialog {
 protected:
  static testchapter::Options Wide() {
    testchapter::Options o;
    o.device.wide_screen = true;
    return o;
  }
  VideoDialogWide() : VideoDialog(Wide()) {}
};

TEST_F(VideoDialogWide, TheSkipButtonFollowsTheRightEdgeOfAWideScreen) {
  EXPECT_DOUBLE_EQ(S().Get(kSkip, plat::Prop::X), 465 + 171);
  f_.P().device().wide_screen = false;
  // The button's place is worked out again when this message arrives, so the device flag has to
  // change before it is sent. The x goes from 465 + 171 = 636 back to 465.
  f_.Run([&] { f_.P().bus().Send(plat::msg::kTexturesChanged); });
  EXPECT_DOUBLE_EQ(S().Get(kSkip, plat::Prop::X), 465);
  EXPECT_DOUBLE_EQ(S().Get("int_dialog_video_impl", plat::Prop::X), 512) << "the dialog itself stays";
}

class VideoDialogOnPhone : public VideoDialog {
 protected:
  static testchapter::Options Android() {
    testchapter::Options o;
    o.device.platform = "android";
    return o;
  }
  VideoDialogOnPhone() : VideoDialog(Android()) {}
};

// Keeping awake starts at Show, not at the end of the fade-in; by the end of the fade-out it is
// off and the video's graphics have been unloaded once.
TEST_F(VideoDialogOnPhone, KeepsThePhoneAwakeWhileOpenAndUnloadsTheVideoAfter) {
  Show(kVideo, false, 0);
  EXPECT_TRUE(f_.P().video().KeepAwake());
  H().Advance(0.6);
  Hide();
  H().Advance(0.6);
  EXPECT_FALSE(f_.P().video().KeepAwake());
  EXPECT_THAT(f_.P().mobile().Unloaded(), ElementsAre(kVideo));
  EXPECT_EQ(f_.P().mobile().ReleaseCount(), 1);
}

}  // namespace
