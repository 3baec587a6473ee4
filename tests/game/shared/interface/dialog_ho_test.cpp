// The scene-completion dialog with the game's skin in the test chapter: the
// reward picture in the dialog, the opening during which nothing takes a
// press, the three controls that each close it once with their sounds, and
// the button's hover glow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_dialog_ho";
constexpr std::string_view kSkinRoot = "int_dialog_ho_impl";
constexpr std::string_view kScaled = "obj_int_dialog_ho_root";
constexpr std::string_view kButton = "obj_int_dialog_ho_button";
constexpr std::string_view kFocus = "spr_int_dialog_ho_button_focus";
constexpr std::string_view kGet = "obj_int_dialog_ho_get";
constexpr std::string_view kExit = "obj_int_dialog_ho_exit";
// The test chapter's scene is the hall: its reward picture.
const std::string kReward = "spr_hall_win";
// Has the form that CoreWithAudio writes: the first PlayAudio argument, a space, then the path.
// Changing the separator there would break these constants.
const std::string kTake = "snd assets/levels/common/audio/aud_get_inv_sfx";
const std::string kClick = "snd assets/levels/common/audio/aud_menu_clk";

// What a player hears and what the dialog sends, in order.
std::vector<std::string>& Heard() {
  // One list shared by the audio op and the bus subscriber, so sounds and messages are kept in
  // their common order. It outlives the single test, which is why SetUp clears it.
  static std::vector<std::string> heard;
  return heard;
}

// The gameplay core with a stand-in for its PlayAudio, which a later part of
// the game brings.
class CoreWithAudio : public game::common_impl {
 public:
  explicit CoreWithAudio(plat::Platform& p) : common_impl(p) {
    // Records the sound and plays nothing, so the expectations can name exactly what was asked
    // for.
    Op("PlayAudio", [](const plat::Value& a) {
      Heard().push_back(plat::Str(plat::At(a, 0)) + " " + plat::Str(plat::At(a, 1)));
      return plat::Value();
    });
  }
};

class HoCompletionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered under the core's own path and name before the chapter starts, so that the
    // dialog's sounds reach this class.
    H().Register<CoreWithAudio>(std::string(game::common_impl::kPath), "common_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_DialogHo, 260); });
    ASSERT_NE(core(), nullptr);
    S().Create(kReward, plat::Kind::Sprite, "rm_hall");
    S().SetPos(kReward, 700, 500);
    // Puts a "hide" entry among the sounds, which lets a test check whether a sound was asked for
    // before or after the message went out.
    f_.P().bus().Subscribe(game::Event_DialogHo_Hide, [](const plat::Value&) { Heard().push_back("hide"); });
    // Cleared last, so that nothing sent or played during start-up counts towards a test.
    H().ClearMessages();
    Heard().clear();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_dialog_ho* core() { return f_.P().modules().Get<game::int_dialog_ho>("int_dialog_ho"); }
  // Returns with the dialog fully open, since the opening takes 0.6 s. The first test calls
  // DialogHoShow itself in order to look inside that time.
  void Open() {
    f_.Run([&] { M().DialogHoShow(); });
    H().Advance(0.6);
  }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }

  testchapter::Fixture f_;
};

TEST_F(HoCompletionDialog, OpensWithTheScenesRewardAndTakesNoPressUntilFullyOpen) {
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 260);
  f_.Run([&] { M().DialogHoShow(); });
  EXPECT_EQ(core()->Item(), kReward);
  EXPECT_EQ(S().ParentName(kReward), "obj_int_dialog_ho");
  EXPECT_EQ(S().GetPos(kReward), (plat::Point{0, 0}));
  EXPECT_FALSE(S().InputOn(kReward));
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_TRUE(S().Visible(kSkinRoot));
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_ho"));

  H().Advance(0.3);
  // At 0.3 s of 0.6 s the scaled root has begun to grow while the skin is still transparent. Both
  // reach 1 together at the end.
  EXPECT_DOUBLE_EQ(S().Get(kSkinRoot, plat::Prop::Alpha), 0) << "it shows only in the second half";
  EXPECT_GT(S().Get(kScaled, plat::Prop::ScaleX), 0);
  for (std::string_view control : {kButton, kGet, kExit}) EXPECT_FALSE(H().Press(control)) << control;
  // The exit field's press handler is bound only when the dialog is fully open and is gone again
  // once a control has been pressed.
  EXPECT_TRUE(f_.P().input().GetHandler(kExit, plat::Event::Press).empty()) << "the field has no press yet";
  H().Advance(0.3 - kFrame);
  EXPECT_FALSE(H().Press(kButton));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kScaled, plat::Prop::ScaleX), 1);
  EXPECT_DOUBLE_EQ(S().Get(kSkinRoot, plat::Prop::Alpha), 1);
  EXPECT_THAT(H().MessagesNamed(game::Event_DialogHo_Hide), IsEmpty());
  EXPECT_TRUE(f_.P().input().TakesInput(kButton));
}

TEST_F(HoCompletionDialog, EachControlClosesItOnceWithItsOwnSounds) {
  struct Case {
    std::string_view control;
    std::vector<std::string> heard;
  };
  // The order matters: the take sound comes before the hide message and the click sound after it.
  // The exit field closes without any sound.
  const std::vector<Case> cases = {
      {kButton, {kTake, "hide", kClick}},
      {kGet, {kTake, "hide"}},
      {kExit, {"hide"}},
  };
  // All the cases run on one dialog, so the second and third also show that it opens properly
  // again after closing with the reward still in its holder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Open();
    H().ClearMessages();
    Heard().clear();
    EXPECT_TRUE(H().Press(c.control));
    // The first press must cut off input at once, and for all the controls, before the closing
    // animation runs. Otherwise a double press would send the hide message twice.
    EXPECT_FALSE(H().Press(c.control)) << "a second quick press finds no input";
    EXPECT_FALSE(H().Press(kButton));
    EXPECT_THAT(Heard(), ElementsAreArray(c.heard));
    const auto sent = H().MessagesNamed(game::Event_DialogHo_Hide);
    ASSERT_EQ(sent.size(), 1u);
    // The message carries an empty object, which is not the same as a null value.
    EXPECT_EQ(sent[0], plat::Value::object());
    EXPECT_THAT(M().IntShownList(), IsEmpty());
    EXPECT_TRUE(f_.P().input().GetHandler(kExit, plat::Event::Press).empty());

    H().Advance(0.6 - kFrame);
    EXPECT_TRUE(S().Visible(kRoot));
    H().Advance(kFrame);
    EXPECT_DOUBLE_EQ(S().Get(kScaled, plat::Prop::ScaleX), 0);
    EXPECT_FALSE(S().Visible(kRoot));
    EXPECT_FALSE(S().Active(kRoot));
    EXPECT_FALSE(S().Active(kSkinRoot));
    EXPECT_EQ(S().ParentName(kReward), "obj_int_dialog_ho") << "the reward stays in the holder";
    // Counted again after the animation, because its end must not send a second message.
    EXPECT_THAT(H().MessagesNamed(game::Event_DialogHo_Hide), testing::SizeIs(1));
  }
}

TEST_F(HoCompletionDialog, TheButtonGlowsWithTheHandAndTheFieldShowsTheDownArrow) {
  Open();
  EXPECT_TRUE(H().Enter(kButton));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(S().Get(kFocus, plat::Prop::Alpha), 1);

  // Back in from half-way faded out: the remaining half takes 0.15 s.
  EXPECT_TRUE(H().Leave(kButton));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.3);
  // Sets the glow by hand to half. A full fade takes 0.3 s, so the way from 0.5 to 1 should take
  // (1 - 0.5) * 0.3 = 0.15 s.
  S().Set(kFocus, plat::Prop::Alpha, 0.5);
  EXPECT_TRUE(H().Enter(kButton));
  H().Advance(0.15 - kFrame);
  // Still below 1 a frame early, which shows that the time is scaled to the remaining distance and
  // that the glow does not jump to its end.
  EXPECT_LT(S().Get(kFocus, plat::Prop::Alpha), 1);
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kFocus, plat::Prop::Alpha), 1);

  EXPECT_TRUE(H().Enter(kExit));
  EXPECT_EQ(Cursor(), "CURSOR_DOWN");
  EXPECT_TRUE(H().Leave(kExit));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
}

}  // namespace
