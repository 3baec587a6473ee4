// The game's loading screen skin: the loading animation of the chapter
// being loaded, chosen by the shell as it switches the level; and the
// loading screen that a level switch sets up and shows until the new
// chapter's first room is on screen.
#include <gtest/gtest.h>

#include <string>

#include "game/interface/int_loading_impl.h"
#include "game/testchapter/testchapter.h"

namespace {

using game::int_loading_impl;

// Starts the test chapter and loads the skin into it, so that the tests can call the skin directly
// or let a level switch drive it.
class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { f_.P().LoadModule(int_loading_impl::kPath); });
    // Stops here if the module did not load; the tests use Skin() without a further check.
    ASSERT_NE(Skin(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  int_loading_impl* Skin() { return f_.P().modules().Get<int_loading_impl>("int_loading_impl"); }
  // The animation's shown frame lies within the named sequence.
  ::testing::AssertionResult Shows(const std::string& clip) {
    const plat::Object* o = f_.P().scene().Find(int_loading_impl::kAnimation);
    if (!o) return ::testing::AssertionFailure() << "no loading animation";
    auto it = o->clips.find(clip);
    if (it == o->clips.end()) return ::testing::AssertionFailure() << "no sequence " << clip;
    // The cast drops any fraction, so a frame value between two pictures counts as the earlier
    // one. Both ends of the sequence belong to it.
    const int frame = static_cast<int>(o->Get(plat::Prop::Frame));
    if (frame < it->second.first || frame > it->second.last)
      return ::testing::AssertionFailure() << "frame " << frame << " is not in " << clip;
    // A frame in range is not enough: a still picture would pass the test above, so the frame
    // channel must be running too.
    if (!f_.P().anim().Running(int_loading_impl::kAnimation, plat::Channel::Frame))
      return ::testing::AssertionFailure() << "the animation does not play";
    return ::testing::AssertionSuccess();
  }

  testchapter::Fixture f_;
};

TEST_F(Loading, EachChapterHasItsAnimationAndAnyOtherNameTheFirst) {
  struct Case {
    const char* level;
    const char* clip;
  };
  // The order matters: "menu" follows level4, so a fallback that just kept the last animation
  // would show the fourth and fail. The empty name stands for a level with no name at all.
  for (const Case& c : {Case{"level2", "loading_lvl_2"}, Case{"level1", "loading_lvl_1"},
                        Case{"level3", "loading_lvl_3"}, Case{"level4", "loading_lvl_4"},
                        Case{"menu", "loading_lvl_1"}, Case{"level5", "loading_lvl_1"}, Case{"", "loading_lvl_1"}}) {
    SCOPED_TRACE(c.level);
    // Called by module and method name, with the level as the one element of an array.
    f_.Run([&] { f_.P().modules().Call("int_loading_impl", "CheckLevel", plat::Value::array({c.level})); });
    EXPECT_EQ(Skin()->CurrentAnimation(), c.clip);
    EXPECT_TRUE(Shows(c.clip));
    // Checked a second time after 2 s, which fails if the animation stops or runs on into the next
    // chapter's frames.
    H().Advance(2);
    EXPECT_TRUE(Shows(c.clip)) << "it goes on playing";
  }
}

TEST_F(Loading, ALevelSwitchShowsTheTargetChaptersAnimationWhileItRuns) {
  for (const char* level : {"level3", "menu"}) {
    SCOPED_TRACE(level);
    f_.Run([&] { f_.P().LoadModule(int_loading_impl::kPath); });
    bool shown = false;
    f_.Run([&] {
      f_.Common().LevelSwitch(level);
      // Read inside the same Run, straight after the switch and before any time is advanced, then
      // checked outside. The std::string makes the comparison one of text; two plain char pointers
      // would compare addresses.
      shown = Shows(level == std::string("level3") ? "loading_lvl_3" : "loading_lvl_1");
    });
    EXPECT_TRUE(shown);
  }
}

TEST_F(Loading, ALevelSwitchShowsTheLoadingScreenUntilTheFirstRoomIsOnScreen) {
  plat::Platform& p = f_.P();
  EXPECT_FALSE(p.LoadingScreenShown()) << "nothing allowed it at the start";
  f_.Run([&] { f_.Common().LevelSwitch("testchapter"); });

  ASSERT_TRUE(p.LoadingScreenShown());
  EXPECT_EQ(p.scene().ParentName(plat::Platform::kLoadingObject), "app") << "over everything";
  EXPECT_EQ(p.scene().ParentName("int_loading_impl"), plat::Platform::kLoadingObject);
  EXPECT_TRUE(Shows("loading_lvl_1"));
  EXPECT_TRUE(p.device().level_loading);
  EXPECT_TRUE(p.trace().Seams().empty()) << testing::PrintToString(p.trace().Seams());

  // The two advances bracket the end of the loading: at 0.25 s the screen must still be up, at
  // 0.75 s it must be gone and the room reached.
  H().Advance(0.25);
  EXPECT_TRUE(p.LoadingScreenShown()) << "the first room still fades in";
  H().Advance(0.5);
  EXPECT_FALSE(p.LoadingScreenShown());
  EXPECT_FALSE(p.device().level_loading);
  EXPECT_EQ(game::GetCurrentRoom(p), "rm_hall");

  // Each later switch shows it again, with the target chapter's animation.
  f_.Run([&] { f_.Common().LevelSwitch("testchapter"); });
  // No time is advanced after the switch, so the screen has to be up again at once.
  EXPECT_TRUE(p.LoadingScreenShown());
  EXPECT_TRUE(Shows("loading_lvl_1"));
}

}  // namespace
