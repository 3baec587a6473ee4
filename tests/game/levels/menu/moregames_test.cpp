// The more-games screen: the pictures' hover growth, their links by
// platform, a fresh look at every entry, the back button.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/menu/rm_moregames/rm_moregames.h"
#include "menu_fixture.h"
#include "platform/anim.h"
#include "platform/desktop.h"
#include "platform/strings.h"

namespace {

using game::rm_moregames;
using plat::Prop;

class MoreGames : public ::testing::Test {
 protected:
  explicit MoreGames(menutest::Options o = {}) : f(o) {}

  // A failed ASSERT inside Enter returns only from Enter, but GoogleTest then skips the test body
  // because the fatal failure came during SetUp.
  void SetUp() override {
    f.FromGame();
    f.H().Advance(1);
    Enter();
  }
  void Enter() {
    f.Run([&] { f.Common().GotoRoom("rm_moregames"); });
    f.H().Advance(1.1);
    ASSERT_EQ(f.OnScreen(), "rm_moregames");
  }
  double Scale(int n) { return f.S().Get(rm_moregames::ImageName(n), Prop::ScaleX); }

  menutest::Fixture f;
};

// The time follows from the distance: 0.1 of scale takes 0.3 s, so 0.15 s reaches 1.05. The way
// back from there needs another 0.15 s, hence still above 1 after 0.1 s and exactly 1 after 0.2 s.
// A fixed 0.3 s for each run would fail that last check.
TEST_F(MoreGames, GrowthHasOneSpeedWhateverItsStart) {
  const std::string one = rm_moregames::ImageName(1);
  ASSERT_TRUE(f.H().Enter(one));
  f.H().Advance(0.15);
  EXPECT_NEAR(Scale(1), 1.05, 1e-6);
  ASSERT_TRUE(f.H().Leave(one));
  f.H().Advance(0.1);
  EXPECT_GT(Scale(1), 1) << "from 1.05 the shrink takes 0.15 s";
  EXPECT_LT(Scale(1), 1.05);
  f.H().Advance(0.1);
  EXPECT_DOUBLE_EQ(Scale(1), 1);

  ASSERT_TRUE(f.H().Enter(one));
  f.H().Advance(0.15);
  ASSERT_TRUE(f.H().Enter(one));  // again from 1.05
  f.H().Advance(0.1);
  EXPECT_GT(Scale(1), 1.05);
  EXPECT_LT(Scale(1), 1.1);
  f.H().Advance(0.1);
  EXPECT_DOUBLE_EQ(Scale(1), 1.1);
  EXPECT_DOUBLE_EQ(f.S().Get(one, Prop::ScaleY), 1.1);
}

TEST_F(MoreGames, EveryEntryStartsWithThePicturesAtRest) {
  for (int n = 1; n <= 7; ++n)
    EXPECT_DOUBLE_EQ(f.S().Get(rm_moregames::ImageName(n) + "_text_qz", Prop::Alpha), 1) << n;
  EXPECT_DOUBLE_EQ(f.S().Get(rm_moregames::kBadge, Prop::Alpha), 1);

  // Two states are left behind: picture 4 has finished growing after 0.4 s, picture 5 is at about
  // 1.03 with its animation running. The next entry must reset both scales and stop that
  // animation.
  ASSERT_TRUE(f.H().Enter(rm_moregames::ImageName(4)));
  f.H().Advance(0.4);
  ASSERT_TRUE(f.H().Enter(rm_moregames::ImageName(5)));
  f.H().Advance(0.1);  // still growing when the screen is left
  ASSERT_TRUE(f.H().Click("obj_moregames_exit"));
  f.H().Advance(1.1);
  ASSERT_EQ(f.OnScreen(), "rm_menu");

  Enter();
  for (int n : {4, 5}) {
    EXPECT_DOUBLE_EQ(Scale(n), 1) << n;
    EXPECT_FALSE(f.P().anim().Running(rm_moregames::ImageName(n), plat::Channel::Scale)) << n;
  }
}

// Unlike the pictures' growth, the duration is fixed at 0.3 s: from 0.5, half the time covers half
// the remaining way, giving 0.75. A constant speed would already have reached 1.
TEST_F(MoreGames, BackGlowAlwaysTakesItsFullTime) {
  f.S().Set(rm_moregames::kExitFocus, Prop::Alpha, 0.5);
  ASSERT_TRUE(f.H().Enter("obj_moregames_exit"));
  f.H().Advance(0.15);
  EXPECT_NEAR(f.S().Get(rm_moregames::kExitFocus, Prop::Alpha), 0.75, 0.02);
  f.H().Advance(0.2);
  ASSERT_TRUE(f.H().Leave("obj_moregames_exit"));
  f.H().Advance(0.15);
  EXPECT_NEAR(f.S().Get(rm_moregames::kExitFocus, Prop::Alpha), 0.5, 0.02);
}

TEST_F(MoreGames, AnUnknownLinkOpensNothing) {
  f.Run([&] { f.P().modules().Call("rm_moregames", "ClickImage", plat::Value::array({9})); });
  EXPECT_TRUE(f.P().desktop().WebPages().empty());
}

// The part goes into the middle of the string key, so "_mac" gives "str_moregames_img_3_mac_qz".
struct LinkCase {
  const char* platform;
  const char* part;
};

class MoreGamesLinks : public MoreGames, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // Static, because it runs in the constructor's initializer list before the base and its game
  // fixture exist; the platform must be set before the game is built.
  static menutest::Options On(const char* platform) {
    menutest::Options o;
    o.device.platform = platform;
    return o;
  }
  MoreGamesLinks() : MoreGames(On(GetParam().platform)) {}
};

TEST_P(MoreGamesLinks, PictureThreeOpensTheAddressOfItsPlatform) {
  ASSERT_TRUE(f.H().Click(rm_moregames::ImageName(3)));
  const std::string key = std::string("str_moregames_img_3") + GetParam().part + "_qz";
  ASSERT_TRUE(f.P().strings().Has(key));
  ASSERT_EQ(f.P().desktop().WebPages().size(), 1u);
  EXPECT_EQ(f.P().desktop().WebPages().back(), f.P().strings().Get(key));
}

// Only mac has an address of its own here; ios and android are expected to open the pc one.
INSTANTIATE_TEST_SUITE_P(Platforms, MoreGamesLinks,
                         ::testing::Values(LinkCase{"mac", "_mac"}, LinkCase{"pc", "_pc"},
                                           LinkCase{"ios", "_pc"}, LinkCase{"android", "_pc"}));

}  // namespace
