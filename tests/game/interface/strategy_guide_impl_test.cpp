// The game's strategy guide skin in the test chapter with the widget tests'
// small guide document: the page layouts by number of pictures, the book's fades, the
// buttons with their click sound and glows, the picture slots and the
// enlarged picture's cursor, and the book's place on a wide screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/interface/int_strategy_guide_impl.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using ::testing::ElementsAre;
using Guide = game::int_strategy_guide;

// One frame at 60 a second. Waits add it to a duration so that the clock is past the end of an
// animation, not just short of it.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kClick = "assets/levels/common/audio/aud_menu_clk";

// Starts the test chapter with the window and guide widgets added. The helpers look modules up by
// name on each call, so they keep no pointers between steps.
class StrategyGuideSkin : public ::testing::Test {
 protected:
  explicit StrategyGuideSkin(bool wide = false) : f_(Make(wide)) {}

  // Static because it runs in the constructor's initialiser list, where f_ takes its result and is
  // not built yet.
  static testchapter::Options Make(bool wide) {
    testchapter::Options o;
    o.device.wide_screen = wide;
    return o;
  }

  void SetUp() override {
    // The widget tests' small guide, whose pages hold 0 to 6 pictures.
    std::ifstream in(std::filesystem::path(HOA_SOURCE_DIR) / "tests/game/shared/interface/guide_book_en.xml");
    std::stringstream book;
    book << in.rdbuf();
    // The book is written before the chapter starts and the widget is added, so the small document
    // is in place when the guide needs it.
    H().WriteAssetText("interface/guide/guide_en.xml", book.str());
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_Window);
      M().WidgetAdd(game::InterfaceWidget_StrategyGuide);
    });
    ASSERT_NE(Skin(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  Guide* G() { return f_.P().modules().Get<Guide>("int_strategy_guide"); }
  game::int_strategy_guide_impl* Skin() {
    return f_.P().modules().Get<game::int_strategy_guide_impl>("int_strategy_guide_impl");
  }
  // Without a page the argument stays empty and the choice of page is left to the guide. The wait
  // covers the 0.6 s fade, since the book takes no input until it ends.
  void Open(std::optional<int> page = std::nullopt) {
    f_.Run([&] { M().StrategyGuideShow(page); });
    H().Advance(0.6 + kFrame);
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  bool CoreHasPlayAudio() {
    plat::Module* core = f_.P().modules().Find("common_impl");
    return core && core->Has("PlayAudio");
  }

  testchapter::Fixture f_;
};

TEST_F(StrategyGuideSkin, PicturesStandInOneColumnUpToThreeAndInTwoColumnsFromFour) {
  struct Case {
    int page;
    // Position i belongs to slot i + 1, and the size is the number of pictures. Rows are 140 apart
    // (-120, 20, 160); a single column stands at x 250, two columns at 150 and 350. A lone fifth
    // picture goes to the right column, at 350.
    std::vector<plat::Point> at;
  };
  // The guide's pages with 0, 1, 2, 4, 5 and 6 pictures.
  const std::vector<Case> cases = {
      {1, {}},
      {2, {{250, -120}}},
      {3, {{250, -120}, {250, 20}}},
      {4, {{150, -120}, {350, -120}, {150, 20}, {350, 20}}},
      {5, {{150, -120}, {350, -120}, {150, 20}, {350, 20}, {350, 160}}},
      {6, {{150, -120}, {350, -120}, {150, 20}, {350, 20}, {150, 160}, {350, 160}}},
  };
  // Just page 1 is opened directly. Each later case is one press of the next button further on, so
  // the cases must stay in page order without gaps.
  Open(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    if (c.page > 1) {
      ASSERT_TRUE(H().Press("btn_int_strategy_guide_button_next"));
      H().Advance(0.4 + kFrame);
    }
    ASSERT_EQ(G()->CurrentPage(), c.page);
    EXPECT_EQ(S().Get(Guide::kPageText, plat::Prop::WidthLimit), 400);
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i + 1);
      const std::string slot = Guide::SlotName(static_cast<int>(i) + 1);
      EXPECT_EQ(S().Visible(slot), i < c.at.size());
      if (i < c.at.size()) {
        EXPECT_EQ(S().GetPos(slot), c.at[i]);
      }
    }
  }
  // The three-picture layout, which the guide has no page for.
  const auto& three = Skin()->PAGE_CONTENT_DATA[3].images;
  EXPECT_THAT(three, ElementsAre(plat::Point{250, -120}, plat::Point{250, 20}, plat::Point{250, 160}));
}

TEST_F(StrategyGuideSkin, TheBookFadesInOverSixTenthsAndTakesClicksAtTheEndOnly) {
  f_.Run([&] { M().StrategyGuideShow(); });
  EXPECT_DOUBLE_EQ(Alpha(Guide::kImplRoot), 0);
  H().Advance(0.3);
  EXPECT_NEAR(Alpha(Guide::kImplRoot), 0.5, 0.02);
  EXPECT_FALSE(f_.P().input().TakesInput(Guide::kImplRoot));
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(Guide::kImplRoot), 1);
  EXPECT_TRUE(f_.P().input().TakesInput(Guide::kImplRoot));
  EXPECT_TRUE(f_.P().input().TakesInput(Guide::kToc)) << "the first page faded in meanwhile";

  f_.Run([&] { G()->Hide(); });
  // Hiding gives up input and the entry in the shown list within the call, while the book stays
  // visible for its 0.6 s fade.
  EXPECT_FALSE(f_.P().input().TakesInput(Guide::kImplRoot));
  EXPECT_THAT(M().IntShownList(), testing::IsEmpty());
  H().Advance(0.3);
  EXPECT_NEAR(Alpha(Guide::kImplRoot), 0.5, 0.02);
  EXPECT_TRUE(S().Visible("int_strategy_guide"));
  H().Advance(0.3 + kFrame);
  EXPECT_FALSE(S().Visible("int_strategy_guide"));
  EXPECT_FALSE(S().Active("int_strategy_guide"));
}

TEST_F(StrategyGuideSkin, EachButtonStepsTheGuideThenPlaysTheClick) {
  ASSERT_TRUE(CoreHasPlayAudio()) << "the gameplay core plays the sounds";
  struct Case {
    std::string button;
    int page;
  };
  // Each case starts from the page the one before left: opened at 2, next gives 3, prev 2, toc -1
  // for the contents, and close leaves -1.
  const std::vector<Case> cases = {
      {"btn_int_strategy_guide_button_next", 3}, {"btn_int_strategy_guide_button_prev", 2},
      {"btn_int_strategy_guide_button_toc", -1}, {"btn_int_strategy_guide_button_close", -1}};
  Open(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Silences the click of the case before, so that a click heard below belongs to this press.
    f_.P().sound().StopAll();
    ASSERT_TRUE(H().Press(c.button));
    EXPECT_EQ(G()->CurrentPage(), c.page);
    EXPECT_TRUE(f_.P().sound().IsPlaying(kClick));
    H().Advance(0.4 + kFrame);
  }
  // About 0.42 s have passed since the close button, less than the book's 0.6 s fade, so the guide
  // stops being active before its picture is gone.
  EXPECT_FALSE(G()->isActive());
}

TEST_F(StrategyGuideSkin, APictureOpensWithoutASoundAndItsWindowShowsTheDownwardCursor) {
  Open(2);
  f_.P().sound().StopAll();
  ASSERT_TRUE(H().Press(Guide::SlotName(1)));
  EXPECT_FALSE(f_.P().sound().IsPlaying(kClick));
  H().Advance(0.3 + kFrame);
  ASSERT_TRUE(H().Enter(Guide::kImageWindow));
  EXPECT_EQ(Cursor(), "CURSOR_DOWN");
  ASSERT_TRUE(H().Leave(Guide::kImageWindow));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
}

TEST_F(StrategyGuideSkin, GlowsFollowThePointerAndResumeFromWhereTheyStood) {
  Open(2);
  for (const std::string control : {"btn_int_strategy_guide_button_next", "obj_int_strategy_guide_page_image_1"}) {
    SCOPED_TRACE(control);
    // Replaces the prefix before the first underscore: btn_int_strategy_guide_button_next gives
    // spr_int_strategy_guide_button_next_focus.
    const std::string glow = "spr_" + control.substr(control.find('_') + 1) + "_focus";
    ASSERT_TRUE(H().Enter(control));
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    H().Advance(0.3 + kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);
    // Left at 0.5, the glow goes out in 0.15 s.
    S().Set(glow, plat::Prop::Alpha, 0.5);
    ASSERT_TRUE(H().Leave(control));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    // The two checks bracket the expected end: at about 0.133 s the glow is still there, at about
    // 0.167 s it is gone. A fade that took the full 0.3 s from any starting alpha would fail the
    // second.
    H().Advance(0.15 - kFrame);
    EXPECT_GT(Alpha(glow), 0);
    H().Advance(2 * kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);
  }
}

// Runs the same setup on a device reported as wide. The option goes through the constructor
// because f_ is built there, before SetUp.
class StrategyGuideSkinWide : public StrategyGuideSkin {
 protected:
  StrategyGuideSkinWide() : StrategyGuideSkin(true) {}
};

TEST_F(StrategyGuideSkinWide, TheBookStaysWhereItStandsOnANarrowScreen) {
  EXPECT_EQ(Skin()->DIRECTION, 0);
  Open();
  // Sent with the book open, so that its place is checked after a texture change and not just
  // after the opening.
  f_.Run([&] { f_.P().bus().Send(plat::msg::kTexturesChanged); });
  EXPECT_EQ(S().GetPos(Guide::kImplRoot), (plat::Point{512, 384}));
}

}  // namespace
