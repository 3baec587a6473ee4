// The sequel teaser: screenshots enlarged, paged as a carousel and laid back;
// the three buttons back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/common/port.h"
#include "game/levels/menu/rm_sequel/rm_sequel.h"
#include "menu_fixture.h"
#include "platform/mobile.h"

namespace {

using game::rm_sequel;
using plat::Prop;

// Enters the teaser from a running game before each test. The helpers click as a player would and
// then advance past the animation, about 0.4 s for enlarging or laying back and 1.4 s for paging,
// so the Expect helpers can compare final positions.
class Sequel : public ::testing::Test {
 protected:
  // The options have to reach the fixture when it is constructed, before SetUp starts the game, so
  // the device variants pass them through their constructors.
  explicit Sequel(menutest::Options o = {}) : f(o) {}

  void SetUp() override {
    f.FromGame();
    f.H().Advance(1);
    Enter();
  }

  // Also used in the middle of tests to come back after leaving. The 1.1 s cover the room
  // transition.
  void Enter() {
    f.Run([&] { f.Common().MenuSneakPeak(); });
    f.H().Advance(1.1);
    ASSERT_EQ(f.OnScreen(), "rm_sequel");
  }

  plat::Scene& S() { return f.S(); }
  // Valid only once the room's module is loaded, which SetUp sees to by entering it.
  rm_sequel& Room() { return *f.P().modules().Get<rm_sequel>("rm_sequel"); }
  // Number of the enlarged screenshot, 0 before the first one. It is read from the state shared
  // through the port, not from the room.
  int Current() { return game::port::Of(f.P())->sequel.screen_curr; }

  void Enlarge(int n) {
    ASSERT_TRUE(f.H().Click(rm_sequel::ScreenName(n)));
    f.H().Advance(0.4);
  }
  // A positive way presses the right arrow, anything else the left one.
  void Page(int way) {
    ASSERT_TRUE(f.H().Click(way > 0 ? "obj_sequel_arrow_right" : "obj_sequel_arrow_left"));
    f.H().Advance(1.4);
  }

  // At rest a screenshot has its own place and depth from Rest(n) and 0.3 of its full size.
  void ExpectAtRest(int n) {
    SCOPED_TRACE("screenshot " + std::to_string(n));
    const std::string shot = rm_sequel::ScreenName(n);
    const rm_sequel::Place rest = rm_sequel::Rest(n);
    EXPECT_NEAR(S().Get(shot, Prop::X), rest.x, 1e-6);
    EXPECT_NEAR(S().Get(shot, Prop::Y), rest.y, 1e-6);
    EXPECT_NEAR(S().Get(shot, Prop::ScaleX), 0.3, 1e-6);
    EXPECT_DOUBLE_EQ(S().Get(shot, Prop::Z), rest.depth);
  }
  // Enlarged means centred at (512, 384), full size and at depth kBigZ, with the current number
  // and the marker agreeing on n.
  void ExpectEnlarged(int n) {
    SCOPED_TRACE("screenshot " + std::to_string(n));
    const std::string shot = rm_sequel::ScreenName(n);
    EXPECT_NEAR(S().Get(shot, Prop::X), 512, 1e-6);
    EXPECT_NEAR(S().Get(shot, Prop::Y), 384, 1e-6);
    EXPECT_NEAR(S().Get(shot, Prop::ScaleX), 1, 1e-6);
    EXPECT_DOUBLE_EQ(S().Get(shot, Prop::Z), rm_sequel::kBigZ);
    EXPECT_EQ(Current(), n);
    EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kCircle, Prop::X), rm_sequel::MarkerX(n));
  }

  menutest::Fixture f;
};

TEST_F(Sequel, PagingWrapsAroundTheThreeScreenshots) {
  EXPECT_EQ(Current(), 0) << "nothing enlarged yet";
  // From 3 forward wraps to 1, from 1 back wraps to 3, and from 2 back is a plain step to 1.
  const struct {
    int from, way, to;
  } rows[] = {{3, 1, 1}, {1, -1, 3}, {2, -1, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.from) + " by " + std::to_string(r.way));
    Enlarge(r.from);
    Page(r.way);
    ExpectEnlarged(r.to);
    ExpectAtRest(r.from);
    // Lays the new screenshot back, so the next row starts with all of them at rest and can
    // enlarge its own.
    ASSERT_TRUE(f.H().Click(rm_sequel::kBlack));
    f.H().Advance(0.4);
    ExpectAtRest(r.to);
  }
}

TEST_F(Sequel, PageForwardFromTwoSendsItRightAndBringsThreeIn) {
  Enlarge(2);
  ExpectEnlarged(2);
  ASSERT_TRUE(f.H().Click("obj_sequel_arrow_right"));
  f.H().Advance(0.15);
  const std::string two = rm_sequel::ScreenName(2), three = rm_sequel::ScreenName(3);
  EXPECT_GT(S().Get(two, Prop::X), 512) << "leaves to the right";
  // The strict bounds on both sides show that the flight from the resting place to the centre has
  // begun and not yet ended.
  EXPECT_GT(S().Get(three, Prop::X), 230);
  EXPECT_LT(S().Get(three, Prop::X), 512);
  EXPECT_GT(S().Get(three, Prop::Y), 160) << "flies in from its row";
  EXPECT_LT(S().Get(three, Prop::Y), 384);
  EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kCircle, Prop::X), 0) << "the marker waits";
  f.H().Advance(0.8);
  // At 0.95 s the old screenshot is about 1100 to the right of the centre. The tolerance of 40
  // allows for slight movement at that moment.
  EXPECT_NEAR(S().Get(two, Prop::X), 1612, 40) << "still out to the side";
  EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kCircle, Prop::X), 47);
  // Brings the total to 1.45 s, just past the length of a page turn.
  f.H().Advance(0.5);
  ExpectAtRest(2);
  ExpectEnlarged(3);
  EXPECT_TRUE(S().Visible(rm_sequel::kControls));
  EXPECT_NEAR(S().Get(rm_sequel::kControls, Prop::Alpha), 1, 1e-6);
}

TEST_F(Sequel, TapsDuringAnAnimationChangeNothing) {
  ASSERT_TRUE(f.H().Click(rm_sequel::ScreenName(2)));
  f.H().Advance(0.1);
  EXPECT_TRUE(Room().SlideLocked());
  // Calls the room directly, so the lock itself is tested and not merely whether the sprites take
  // input.
  f.Run([&] {
    Room().ScreenDown(2);
    Room().ScreenDown(std::nullopt);
    Room().ArrowDown(1);
  });
  // 0.1 s and 0.3 s add up to the usual 0.4 s: the ignored taps must not have restarted or
  // prolonged the enlarging.
  f.H().Advance(0.3);
  ExpectEnlarged(2);

  ASSERT_TRUE(f.H().Click("obj_sequel_arrow_right"));
  f.H().Advance(0.5);
  f.Run([&] {
    Room().ArrowDown(1);
    Room().ScreenDown(3);
  });
  f.H().Advance(0.9);
  EXPECT_FALSE(Room().SlideLocked());
  ExpectEnlarged(3);
  // Had the second arrow tap counted, the carousel would have gone on from 3 to 1, and screenshot
  // 1 would not be at rest.
  ExpectAtRest(1);
}

TEST_F(Sequel, TapOnTheEnlargedOneOrItsOverlayLaysItBack) {
  for (const char* target : {"spr_sequel_screen_1", "spr_sequel_screen_black"}) {
    SCOPED_TRACE(target);
    Enlarge(1);
    EXPECT_TRUE(S().InputOn(rm_sequel::kBlack));
    EXPECT_TRUE(S().Active(rm_sequel::kControls));
    EXPECT_NEAR(S().Get(rm_sequel::kBlack, Prop::Alpha), 0.6, 1e-6);
    ASSERT_TRUE(f.H().Click(target));
    // Checked before time advances: controls and overlay are switched off at the tap itself, while
    // position and alpha need the 0.4 s below.
    EXPECT_FALSE(S().Visible(rm_sequel::kControls));
    EXPECT_FALSE(S().Active(rm_sequel::kControls));
    EXPECT_FALSE(S().InputOn(rm_sequel::kControls));
    EXPECT_FALSE(S().InputOn(rm_sequel::kBlack));
    f.H().Advance(0.4);
    ExpectAtRest(1);
    EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kBlack, Prop::Alpha), 0);
    EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kCircles, Prop::Alpha), 0);
    EXPECT_TRUE(Room().Enlarged().empty());
    EXPECT_FALSE(Room().SlideLocked());
  }
}

TEST_F(Sequel, ALaterVisitFindsTheScreenshotItLeftEnlarged) {
  Enlarge(2);
  Page(1);
  // Leaves without laying the screenshot back. The paging before it makes sure that the number
  // kept is the current 3, not the 2 first enlarged.
  f.Run([&] { f.Common().GotoRoom("rm_menu"); });
  f.H().Advance(1.1);
  Enter();
  ExpectEnlarged(3);
  ASSERT_TRUE(f.H().Click(rm_sequel::kBlack));
  f.H().Advance(0.4);
  ExpectAtRest(3);
}

TEST_F(Sequel, EveryButtonReturnsToTheMainMenuWithItsReport) {
  const struct {
    const char* button;
    int zero_events;  // analytics event 0: the back button's own, then the closing's
    std::optional<plat::MobilePage> page;
  } rows[] = {
      {"obj_sequel_btn_back", 2, std::nullopt},
      {"obj_sequel_btn_rate", 1, plat::MobilePage::Rating},
      {"obj_sequel_btn_feedback", 1, plat::MobilePage::Feedback},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.button);
    // SetUp has entered the room for the first row; each later row starts in the main menu, where
    // the previous button led.
    if (f.OnScreen() != "rm_sequel") Enter();
    // Events and pages pile up over the rows, so the sizes before the click mark where this row's
    // own begin.
    const auto events = f.P().mobile().AnalyticsEvents().size();
    const auto pages = f.P().mobile().PagesOpened().size();
    ASSERT_TRUE(f.H().Click(r.button));
    f.H().Advance(1.1);
    EXPECT_EQ(f.OnScreen(), "rm_menu");
    const auto& ev = f.P().mobile().AnalyticsEvents();
    int zeros = 0;
    for (auto i = events; i < ev.size(); ++i) zeros += ev[i].number == 0 ? 1 : 0;
    EXPECT_EQ(zeros, r.zero_events);
    const auto& opened = f.P().mobile().PagesOpened();
    if (r.page) {
      // Asserted, as back() on an empty list would be undefined.
      ASSERT_EQ(opened.size(), pages + 1);
      EXPECT_EQ(opened.back(), *r.page);
    } else {
      EXPECT_EQ(opened.size(), pages);
    }
  }
}

class SequelOnDevice : public Sequel {
 protected:
  // Static, because the derived classes call it for the base's constructor argument, before the
  // base object exists.
  static menutest::Options Device(const char* platform, const char* language) {
    menutest::Options o;
    o.device.platform = platform;
    o.device.language = language;
    return o;
  }
  explicit SequelOnDevice(menutest::Options o) : Sequel(o) {}
};

class SequelJapanese : public SequelOnDevice {
 protected:
  SequelJapanese() : SequelOnDevice(Device("ios", "ja")) {}
};
class SequelGerman : public SequelOnDevice {
 protected:
  SequelGerman() : SequelOnDevice(Device("android", "de")) {}
};

// The two tests form a pair: Japanese lowers the font size to 22, and German shows that 26 stays
// for another language.
TEST_F(SequelJapanese, TextIsSetSmaller) { EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kText, Prop::FontSize), 22); }
TEST_F(SequelGerman, TextKeepsItsSize) { EXPECT_DOUBLE_EQ(S().Get(rm_sequel::kText, Prop::FontSize), 26); }

}  // namespace
