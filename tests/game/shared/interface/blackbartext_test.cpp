// The black-bar caption with the game's skin in the test chapter: its
// fades, the click that closes it only once it has fully appeared, the
// replacement of a caption on screen, and the speaker's portrait.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/interface/int_blackbartext_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

// One step at 60 frames a second. The tests stop a frame or two short of the 0.3 s fade (18
// frames) and then step over its end, to check both sides of it.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kSkinRoot = "int_blackbartext_impl";
constexpr std::string_view kText = "txt_int_blackbartext";
constexpr std::string_view kClickZone = "obj_int_blackbartext_transpanent";
constexpr std::string_view kPortrait = "spr_int_blackbartext_character_1";

// Starts each test with the caption added but not yet shown. Show and Hide run through the
// fixture's Run, and time moves only when a test calls Advance, so a check right after Show sees
// the first moment of the fade.
class BlackBarCaption : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_BlackBarText, 1500); });
    ASSERT_NE(core(), nullptr);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use core() and
    // skin() without a null check.
    ASSERT_NE(skin(), nullptr);
    f_.P().strings().Set("bbt_first", "The door is locked.");
    f_.P().strings().Set("bbt_second", "I need a key.");
    // 600 units wide at the caption's font size.
    f_.P().strings().Set("bbt_wide", std::string(60, 'w'));
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_blackbartext* core() { return f_.P().modules().Get<game::int_blackbartext>("int_blackbartext"); }
  game::int_blackbartext_impl* skin() {
    return f_.P().modules().Get<game::int_blackbartext_impl>("int_blackbartext_impl");
  }
  // Takes the key of a string set in SetUp or by the test, not the text itself, and goes through
  // the interface module; Hide below calls the core directly.
  void Show(std::string_view text) {
    f_.Run([&] { M().BBTShow(text); });
  }
  void Hide() {
    f_.Run([&] { core()->Hide(); });
  }
  // Read from the skin's root, the object that fades, not from the core's own object.
  double Alpha() { return S().Get(kSkinRoot, plat::Prop::Alpha); }
  bool Clickable() { return f_.P().input().TakesInput(kClickZone); }

  testchapter::Fixture f_;
};

TEST_F(BlackBarCaption, FadesInAndClosesOnAClickOnlyOnceFullyShown) {
  EXPECT_EQ(S().ParentName("int_blackbartext"), M().originhub);
  EXPECT_DOUBLE_EQ(S().Get("int_blackbartext", plat::Prop::Z), 1500);
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_FALSE(Clickable());

  Show("bbt_first");
  EXPECT_TRUE(core()->IsShown());
  EXPECT_EQ(H().Text(kText), "The door is locked.");
  // 16 of the fade's 18 frames, so alpha must be strictly between 0 and 1; the two frames after
  // the refused click complete it.
  H().Advance(0.3 - 2 * kFrame);
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  EXPECT_FALSE(H().Click(kClickZone)) << "no click while it fades in";
  H().Advance(2 * kFrame);
  EXPECT_DOUBLE_EQ(Alpha(), 1);

  EXPECT_TRUE(H().Click(kClickZone));
  // The core counts as hidden from the click on, while the picture still needs 0.3 s to fade out.
  EXPECT_FALSE(core()->IsShown());
  EXPECT_FALSE(Clickable());
  H().Advance(0.3 - 2 * kFrame);
  EXPECT_GT(Alpha(), 0);
  H().Advance(2 * kFrame);
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_FALSE(Clickable());
}

TEST_F(BlackBarCaption, ANewCaptionFadesTheShownOneOutFirstAndOnlyItTakesTheClick) {
  Show("bbt_first");
  H().Advance(0.3);
  ASSERT_TRUE(Clickable());

  // A replacement takes two fades of 0.3 s: the old caption goes out, the text changes at 0.3 s,
  // and the new one is fully shown at 0.6 s.
  Show("bbt_second");
  EXPECT_FALSE(Clickable());
  EXPECT_EQ(H().Text(kText), "The door is locked.") << "the old text fades out";
  H().Advance(0.3 - kFrame);
  EXPECT_GT(Alpha(), 0);
  EXPECT_EQ(H().Text(kText), "The door is locked.");
  H().Advance(kFrame);
  EXPECT_EQ(H().Text(kText), "I need a key.");
  // Halfway through, alpha is at its lowest, yet the core still reports a caption as shown.
  EXPECT_TRUE(core()->IsShown());
  EXPECT_FALSE(Clickable());
  H().Advance(0.3 - kFrame);
  EXPECT_FALSE(Clickable()) << "the new caption takes clicks only after its own fade-in";
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(), 1);
  EXPECT_TRUE(Clickable());
}

TEST_F(BlackBarCaption, HideWithNothingShownDoesNothingAndHideDuringAReplacementLeavesNothing) {
  Hide();
  EXPECT_FALSE(f_.P().anim().Running(kSkinRoot, plat::Channel::Alpha));
  EXPECT_DOUBLE_EQ(Alpha(), 0);

  Show("bbt_first");
  H().Advance(0.3);
  Show("bbt_second");
  // A third of the way into the old caption's fade-out, with the second one still waiting for its
  // turn.
  H().Advance(0.1);
  Hide();
  // Longer than both fades together (0.6 s), so a waiting caption that had survived Hide would be
  // seen by now.
  H().Advance(1);
  EXPECT_FALSE(core()->IsShown());
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_EQ(H().Text(kText), "The door is locked.") << "the waiting caption was dropped";
  EXPECT_FALSE(Clickable());

  // A caption shown and hidden again before its fade-in ends stays hidden.
  Show("bbt_second");
  H().Advance(0.1);
  Hide();
  H().Advance(1);
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_FALSE(Clickable());
}

TEST_F(BlackBarCaption, APortraitShowsBesideTheTextForOneCaptionOnly) {
  // The numbers below rest on this width: 1024 - 100 leaves 924 for the text, and its x of 50 is
  // half of 100.
  ASSERT_DOUBLE_EQ(S().DrawnSize(kPortrait).x, 100);
  // Must be set before Show, which uses up the request at once, before any time passes.
  skin()->character_shown = 1;
  Show("bbt_wide");
  EXPECT_DOUBLE_EQ(S().DrawnSize(kText).x, 600);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::WidthLimit), 924);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::X), 50);
  // Minus half of the 600 units of text.
  EXPECT_DOUBLE_EQ(S().Get(kPortrait, plat::Prop::X), -300);
  EXPECT_DOUBLE_EQ(S().Get(kPortrait, plat::Prop::Alpha), 1);
  EXPECT_FALSE(skin()->character_shown.has_value()) << "the request is used once";

  H().Advance(0.3);
  // No portrait is requested this time. After 0.3 s the old caption has faded out and the text has
  // changed, so the layout must be back to full width and centre.
  Show("bbt_first");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(S().Get(kPortrait, plat::Prop::Alpha), 0);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::WidthLimit), 1024);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::X), 0);
}

TEST_F(BlackBarCaption, ALongTextBesideAPortraitWrapsWithinTheBar) {
  f_.P().strings().Set("bbt_long", "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                                   "fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two");
  skin()->character_shown = 1;
  Show("bbt_long");
  const plat::Point drawn = S().DrawnSize(kText);
  EXPECT_LE(drawn.x, 924);
  EXPECT_GT(drawn.y, 24) << "wrapped onto a second line";
  // The offset follows the width actually drawn after wrapping, not the limit of 924, and is
  // rounded to whole units: a drawn width of 901 would give -450.
  EXPECT_DOUBLE_EQ(S().Get(kPortrait, plat::Prop::X), -std::floor(drawn.x / 2));
}

}  // namespace

// While a caption is up, its click area leaves the corner buttons and the top
// of a minigame's field (the clouds that rise to y 45) to the pointer, and
// still takes a click on the middle of the text.
TEST_F(BlackBarCaption, TheClickAreaCoversNeitherTheCornerButtonsNorAMinigamesTop) {
  // Added with 10 and 6, against the caption's 1500, so that the corner spots below have real
  // buttons under them.
  f_.Run([&] {
    M().WidgetAdd(game::InterfaceWidget_BtnMenu, 10);
    M().WidgetAdd(game::InterfaceWidget_BtnGuide, 6);
  });
  Show("bbt_wide");
  H().Advance(0.3);
  // Without this the checks on the spots would pass for the wrong reason, as a zone that takes no
  // input is not expected to be hit anywhere.
  ASSERT_TRUE(Clickable());
  const plat::Input& in = f_.P().input();
  struct Spot {
    const char* what;
    plat::Point at;
  };
  // Each spot only has to miss the caption's zone; what it hits instead, if anything, is left
  // open.
  for (const Spot& spot : {Spot{"the menu button", {60, 40}}, Spot{"the guide button", {965, 40}},
                           Spot{"a cloud at the top", {150, 45}}, Spot{"a cloud's edge", {300, 60}},
                           Spot{"the menu button's corner", {94, 12}}, Spot{"the guide button's corner", {931, 68}}})
    EXPECT_NE(in.HitTest(spot.at), kClickZone) << spot.what;
  // The counterpart to the spots above: the zone must still be there at the middle of the 1024
  // width.
  EXPECT_EQ(in.HitTest({512, 40}), kClickZone) << "the text's middle";
  EXPECT_TRUE(H().Click(kClickZone));
  EXPECT_FALSE(core()->IsShown());
}
