// The intro screen: two logos, each faded in, held and faded out, a tap that
// ends a hold early, the intro video with its skip, and the way to the main
// menu, which comes once whether the video is skipped, ends, or both.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/menu/rm_intro/rm_intro.h"
#include "menu_steps.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

using game::rm_intro;
using menutest::AdvanceUntil;
using menutest::Fixture;

constexpr double kFrame = 1.0 / 60;
constexpr double kTol = 2 * kFrame;

std::string BackOnScreen(Fixture& f) { return f.S().GetResource(rm_intro::kLogoBack); }
bool LogoTakesTaps(Fixture& f) { return f.P().input().TakesInput(rm_intro::kLogo); }
bool VideoPlays(Fixture& f) { return f.P().video().IsPlaying(rm_intro::kVideo); }

// Launches and waits for the first logo to start appearing.
void LaunchToFirstLogo(Fixture& f) {
  f.Launch();
  ASSERT_GE(AdvanceUntil(f, [&] { return f.S().Get(rm_intro::kLogo, plat::Prop::Alpha) > 0; }), 0);
}

TEST(Intro, TwoLogosThenTheVideoThenTheMainMenu) {
  Fixture f;
  LaunchToFirstLogo(f);
  EXPECT_EQ(f.OnScreen(), "rm_intro");
  EXPECT_EQ(BackOnScreen(f), "assets/levels/menu/rm_intro/back_tqm");
  EXPECT_EQ(f.S().GetResource(rm_intro::kLogoPicture), "assets/levels/menu/rm_intro/logo_tqm");
  EXPECT_DOUBLE_EQ(f.H().Get(rm_intro::kLogoBack, plat::Prop::ScaleX), 4);
  EXPECT_DOUBLE_EQ(f.H().Get(rm_intro::kLogoBack, plat::Prop::ScaleY), 4);

  // 0.8 s to appear, then it takes taps while it is held.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return LogoTakesTaps(f); }), 0.8, kTol);
  EXPECT_DOUBLE_EQ(f.H().Get(rm_intro::kLogo, plat::Prop::Alpha), 1);
  // Held 1.5 s, then the fade-out takes no taps; 0.8 s later the second logo.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return !LogoTakesTaps(f); }), 1.5, kTol);
  EXPECT_NEAR(AdvanceUntil(f, [&] { return BackOnScreen(f).ends_with("back_vq"); }), 0.8, kTol);
  EXPECT_DOUBLE_EQ(f.H().Get(rm_intro::kLogoBack, plat::Prop::ScaleX), 512);
  EXPECT_DOUBLE_EQ(f.H().Get(rm_intro::kLogoBack, plat::Prop::ScaleY), 384);
  EXPECT_EQ(f.S().GetResource(rm_intro::kLogoPicture), "assets/levels/menu/rm_intro/logo_vq");
  EXPECT_FALSE(VideoPlays(f));

  // The second logo's 3.1 s, then the video in its dialog with the intro's sounds.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return VideoPlays(f); }), 3.1, kTol);
  EXPECT_TRUE(f.H().Visible("int_dialog_video"));
  EXPECT_TRUE(f.S().IsDescendantOf(rm_intro::kVideo, "int_dialog_video"));
  EXPECT_TRUE(f.P().sound().IsPlaying(rm_intro::kMusic));
  EXPECT_TRUE(f.P().sound().IsPlaying(rm_intro::kVoice));
  f.H().Advance(1);
  EXPECT_DOUBLE_EQ(f.H().Get("spr_int_dialog_video_top", plat::Prop::Y), -352);
  EXPECT_DOUBLE_EQ(f.H().Get("spr_int_dialog_video_bot", plat::Prop::Y), 353);

  // Its end: the dialog fades, and 0.6 s later the way to the main menu starts.
  const double rest = f.P().video().Duration(rm_intro::kVideo) - 1;
  EXPECT_NEAR(AdvanceUntil(f, [&] { return !VideoPlays(f); }), rest, kTol);
  EXPECT_NEAR(AdvanceUntil(f, [&] { return menutest::Switching(f); }), 0.6, kTol);
  EXPECT_FALSE(f.H().Exists(rm_intro::kVideoEndTimer));
  ASSERT_GE(AdvanceUntil(f, [&] { return f.OnScreen() == "rm_menu"; }, 2), 0);
  // The intro's music plays on until the main theme takes over.
  f.H().Advance(1);
  EXPECT_FALSE(f.P().sound().IsPlaying(rm_intro::kMusic));
  EXPECT_EQ(menutest::Plays(f, "assets/levels/common/audio/aud_maintheme1_mus"), 1);
}

TEST(Intro, ATapDuringAHoldEndsItAndOnlyThen) {
  Fixture f;
  LaunchToFirstLogo(f);
  // During the fade-in the logo takes no tap.
  f.H().Advance(0.4);
  EXPECT_FALSE(f.H().Press(rm_intro::kLogo));
  ASSERT_GE(AdvanceUntil(f, [&] { return LogoTakesTaps(f); }), 0);
  f.H().Advance(0.5);
  EXPECT_TRUE(f.H().Press(rm_intro::kLogo));
  EXPECT_FALSE(LogoTakesTaps(f));
  // The fade-out starts at once; the interrupted hold ends nothing later.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return BackOnScreen(f).ends_with("back_vq"); }), 0.8, kTol);
  EXPECT_EQ(f.P().modules().Get<rm_intro>("rm_intro")->logo_counter(), 2);
  // During the fade-out of the second logo a tap does nothing either.
  ASSERT_GE(AdvanceUntil(f, [&] { return LogoTakesTaps(f); }), 0);
  EXPECT_TRUE(f.H().Press(rm_intro::kLogo));
  f.H().Advance(0.3);
  EXPECT_FALSE(f.H().Press(rm_intro::kLogo));
  EXPECT_NEAR(AdvanceUntil(f, [&] { return VideoPlays(f); }), 0.5, kTol);
}

// Early, the skip fades the voice; just before the video's own end, that end
// still comes while the dialog fades. Either way the main menu follows once,
// 0.6 s after the skip.
TEST(Intro, SkipLeadsToTheMainMenuOnceAlsoWhenTheVideoEndsToo) {
  for (const double before_end : {20.0, 0.3}) {
    SCOPED_TRACE(before_end);
    Fixture f;
    f.Launch();
    ASSERT_GE(AdvanceUntil(f, [&] { return VideoPlays(f); }), 0);
    const double length = f.P().video().Duration(rm_intro::kVideo);
    f.H().Advance(length - before_end);
    ASSERT_TRUE(VideoPlays(f));
    const bool voice_on = f.P().sound().IsPlaying(rm_intro::kVoice);
    ASSERT_TRUE(f.H().Click("obj_int_dialog_video_skip"));
    EXPECT_EQ(f.H().TraceHas("stop " + std::string(rm_intro::kVoice) + " on voc, fade-out 0.5 s"), voice_on);
    EXPECT_NEAR(AdvanceUntil(f, [&] { return menutest::Switching(f); }), 0.6, kTol);
    EXPECT_FALSE(f.H().Visible("int_dialog_video")) << "the dialog has faded";
    ASSERT_GE(AdvanceUntil(f, [&] { return !menutest::Switching(f); }, 3), 0);
    EXPECT_EQ(f.OnScreen(), "rm_menu");
    // The rest of the video, and a report of its end that comes later still.
    f.H().Advance(before_end);
    f.Run([&] { f.P().modules().Call("rm_intro", "IntroVideoEnd"); });
    f.H().Advance(2);
    EXPECT_FALSE(menutest::Switching(f));
    EXPECT_EQ(menutest::Plays(f, "assets/levels/common/audio/aud_maintheme1_mus"), 1);
    EXPECT_EQ(f.OnScreen(), "rm_menu");
  }
}

TEST(Intro, LogoScaleIsTakenLandscape) {
  struct Case {
    const char* platform;
    int w, h;
    bool wide;
    double scale_x;
  };
  // (h / 768) / (w / 1024): 1 on 4:3, about 0.75 on 16:9.
  const double wide = 1024.0 / 1366;
  for (const Case c : {Case{"pc", 1024, 768, false, 1}, Case{"pc", 768, 1024, false, 1},
                       Case{"pc", 1366, 768, false, wide}, Case{"android", 768, 1366, false, wide},
                       // ios measures the application, not the screen
                       Case{"ios", 768, 1024, true, wide}, Case{"ios", 1366, 768, false, 1}}) {
    plat::Device d;
    d.platform = c.platform;
    d.screen_w = c.w;
    d.screen_h = c.h;
    d.wide_screen = c.wide;
    Fixture f(menutest::Options{d});
    f.Launch();
    EXPECT_NEAR(f.H().Get(rm_intro::kLogoPicture, plat::Prop::ScaleX), c.scale_x, 1e-9)
        << c.platform << " " << c.w << "x" << c.h;
    EXPECT_EQ(f.P().device().performance_mode, std::string(c.platform) == "android") << c.platform;
  }
}

}  // namespace
