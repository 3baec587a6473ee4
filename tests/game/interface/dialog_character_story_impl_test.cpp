// The game's skins of the character and story dialogs: the skip buttons (and
// the story's continue label) at the right screen edge, also after the
// screen changes; the skip buttons' hover glows; a line change that meets a
// half-faded frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The screen's width is settled when the fixture is built, through the constructor's argument,
// because the skins already stand at their edge when SetUp has added them. A test class for
// another width only passes another argument.
class DialogSkins : public ::testing::Test {
 protected:
  explicit DialogSkins(bool wide = false) : f_(Make(wide)) {}

  // Static because it runs in the constructor's initializer list, before f_ exists.
  static testchapter::Options Make(bool wide) {
    testchapter::Options o;
    o.device.wide_screen = wide;
    return o;
  }

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_DialogCharacter, 270);
      M().WidgetAdd(game::InterfaceWidget_DialogStory, 280);
    });
    // The pictures that ShowBoth names in its calls; they must be in the scene before a dialog is
    // shown with them.
    for (std::string_view o : {"spr_hall_owl", "spr_story_castle"}) S().Create(o, plat::Kind::Sprite, "rm_hall");
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  // Counts from the object's parent, unlike ToField, which gives the place on the screen. The same
  // edge therefore reads 977 in one dialog and 465 in the other.
  double X(std::string_view o) { return S().Get(o, plat::Prop::X); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  void ShowBoth() {
    f_.Run([&] {
      M().DialogCharacterShow("spr_hall_owl", "str_owl", plat::Value(), plat::Value());
      M().DialogStoryShow("spr_story_castle", "str_story", plat::Value(), plat::Value());
    });
    H().Advance(0.6);
  }

  testchapter::Fixture f_;
};

TEST_F(DialogSkins, TheButtonsStandAtTheRightEdgeOfTheDesignScreen) {
  // The story skin stands at the screen's centre, the character skin at its corner.
  EXPECT_DOUBLE_EQ(S().ToField("obj_int_dialog_story_skip").x, 977);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_skip"), 977);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_skip"), 465);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_continue"), 465);
}

// Both skip glows, the same way: in from where they stand, out in the share
// already faded in, with the hand cursor over the button.
TEST_F(DialogSkins, TheSkipGlowsFadeFromWhereTheyStand) {
  ShowBoth();
  for (std::string_view dialog : {"character", "story"}) {
    SCOPED_TRACE(dialog);
    const std::string skip = "obj_int_dialog_" + std::string(dialog) + "_skip";
    const std::string glow = "txt_int_dialog_" + std::string(dialog) + "_skip_focus";
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);
    EXPECT_TRUE(H().Enter(skip));
    EXPECT_EQ(f_.P().cursors().CurrentName(), "CURSOR_HAND");
    // One frame short of 0.3 s the glow is not yet full, and the next frame completes it, which
    // pins the length of the fade to a single frame.
    H().Advance(0.3 - kFrame);
    EXPECT_LT(Alpha(glow), 1);
    H().Advance(kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);

    EXPECT_TRUE(H().Leave(skip));
    EXPECT_EQ(f_.P().cursors().CurrentName(), "CURSOR_DEFAULT");
    H().Advance(0.15);
    // The value really reached is kept, since frame steps may leave it slightly off 0.5 and the
    // time left is worked out from it.
    const double a = Alpha(glow);
    EXPECT_NEAR(a, 0.5, 0.02);
    EXPECT_TRUE(H().Enter(skip));
    // Only the missing part is faded: from 0.5 that takes 0.15 s. A fade that always took 0.3 s
    // would still be short of 1 after the two frames that follow.
    H().Advance((1 - a) * 0.3 - kFrame);
    EXPECT_LT(Alpha(glow), 1);
    H().Advance(2 * kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);
    EXPECT_TRUE(H().Leave(skip));
    H().Advance(0.3);
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);
  }
}

TEST_F(DialogSkins, ALineChangeMeetingAHalfFadedFrameTakesOnlyTheTimeLeft) {
  ShowBoth();
  f_.P().strings().Set("str_owl_2", "Hoo.");
  // Set by hand to stand for a frame caught in the middle of a fade when the new line arrives.
  S().Set("grd_int_dialog_character", plat::Prop::Alpha, 0.5);
  f_.Run([&] { M().DialogCharacterShow("spr_hall_owl", "str_owl_2", plat::Value(), plat::Value()); });
  // The fade-out takes 0.4 s from full, so 0.5 leaves 0.2 s. The old text must stay until the last
  // frame of that.
  H().Advance(0.2 - kFrame);
  EXPECT_NE(H().Text("txt_int_dialog_character"), "Hoo.");
  H().Advance(kFrame);
  EXPECT_EQ(H().Text("txt_int_dialog_character"), "Hoo.") << "half of the 0.4 s fade-out";
  // The text is exchanged when the frame is at 0, so the player never sees one line turn into the
  // other.
  EXPECT_DOUBLE_EQ(Alpha("grd_int_dialog_character"), 0);
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha("grd_int_dialog_character"), 1);
}

class DialogSkinsWide : public DialogSkins {
 protected:
  DialogSkinsWide() : DialogSkins(true) {}
};

TEST_F(DialogSkinsWide, TheButtonsFollowTheRightEdgeOfAWideScreen) {
  // The wide screen's right edge lies 171 further right, and each button moves by that amount from
  // its place on the design screen.
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_skip"), 977 + 171);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_skip"), 465 + 171);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_continue"), 465 + 171);

  // The flag is changed before the message is sent, so whoever answers the message by reading the
  // device finds the new width.
  f_.P().device().wide_screen = false;
  f_.Run([&] { f_.P().bus().Send(plat::msg::kTexturesChanged); });
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_skip"), 977);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_skip"), 465);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_continue"), 465);
  // Only the buttons carry the shift. If the roots moved as well, the buttons would be shifted
  // twice.
  EXPECT_DOUBLE_EQ(X("int_dialog_character_impl"), 0) << "the dialogs themselves stay";
  EXPECT_DOUBLE_EQ(X("int_dialog_story_impl"), 512);
}

}  // namespace
