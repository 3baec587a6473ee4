// The loading widget in the test chapter: it holds the game's loading skin,
// and a level switch has that skin show the loading animation of the
// chapter being loaded.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/interface/int_loading_impl.h"
#include "game/shared/interface/int_loading.h"
#include "game/testchapter/testchapter.h"

namespace {

class LoadingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    StartLoadingScreen();
  }

  // As the platform does when it puts up its loading screen.
  void StartLoadingScreen() {
    f_.Run([&] {
      if (auto* w = dynamic_cast<game::int_loading*>(f_.P().LoadModule(game::int_loading::kPath))) w->Init();
    });
  }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::int_loading_impl* Skin() { return f_.P().modules().Get<game::int_loading_impl>("int_loading_impl"); }
  std::string Shown() {
    const plat::Object* o = S().Find(game::int_loading_impl::kAnimation);
    if (!o) return "none";
    const int frame = static_cast<int>(o->Get(plat::Prop::Frame));
    for (const auto& [name, clip] : o->clips)
      if (frame >= clip.first && frame <= clip.last) return name;
    return "none";
  }

  testchapter::Fixture f_;
};

TEST_F(LoadingScreen, HoldsTheGamesLoadingSkin) {
  ASSERT_NE(Skin(), nullptr);
  EXPECT_EQ(S().ParentName("int_loading_impl"), "int_loading");
  EXPECT_EQ(S().ParentName(game::int_loading_impl::kAnimation), "int_loading_impl");
}

TEST_F(LoadingScreen, ALevelSwitchShowsTheTargetChaptersAnimation) {
  for (const auto& [level, clip] : {std::pair{"level3", "loading_lvl_3"}, std::pair{"menu", "loading_lvl_1"},
                                    std::pair{"level4", "loading_lvl_4"}}) {
    SCOPED_TRACE(level);
    StartLoadingScreen();
    std::string shown;
    f_.Run([&] {
      f_.Common().LevelSwitch(level);
      shown = Shown();
    });
    EXPECT_EQ(shown, clip);
  }
}

}  // namespace
