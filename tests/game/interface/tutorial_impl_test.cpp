// The game's tutorial window skin in the test chapter: the answers of its
// buttons with their click, their hover glow, the window's fades, and the
// arrows: numbering, bob, removal, and a forced re-show that keeps its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_tutorial_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

using plat::Value;

// Drives the tutorial bubble through the interface module and checks what a player would see and
// hear: alpha, positions, cursor, sounds and the answers sent. Each test gets a fresh fixture that
// starts the test chapter, adds the tutorial widget and puts answers and sounds into one shared
// log, so comparing the log also checks their order. Time moves in the steps a test asks for, so a
// check made straight after a show sees the first moment of the fade.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_tutorial";
constexpr std::string_view kSkinRoot = "int_tutorial_impl";
constexpr std::string_view kLeft = "obj_int_tutorial_buttons_left";
constexpr std::string_view kRight = "obj_int_tutorial_buttons_right";
constexpr std::string_view kCenter = "obj_int_tutorial_buttons_center";
constexpr std::string_view kLeftFocus = "spr_int_tutorial_buttons_left_focus";
constexpr std::string_view kCatcher = "obj_int_tutorial_transpanent";
const std::string kClick = "snd assets/levels/common/audio/aud_menu_clk";

// What a player hears and what the bubble sends, in order.
std::vector<std::string>& Heard() {
  // Static, so entries outlive a test; SetUp has to clear them.
  static std::vector<std::string> heard;
  return heard;
}

// The gameplay core with a stand-in for its PlayAudio, which a later part of
// the game brings.
class CoreWithAudio : public game::common_impl {
 public:
  explicit CoreWithAudio(plat::Platform& p) : common_impl(p) {
    // Joins the first two arguments with a space, the form kClick is written in: "snd", then the
    // path.
    Op("PlayAudio", [](const Value& a) {
      Heard().push_back(plat::Str(plat::At(a, 0)) + " " + plat::Str(plat::At(a, 1)));
      return Value();
    });
  }
};

// The angle is in radians, turning from straight down: 0 points down and -1.57 left.
Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

class TutorialSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    Heard().clear();
    // Registered ahead of Start, so that the chapter comes up with the core that notes its sounds.
    H().Register<CoreWithAudio>(std::string(game::common_impl::kPath), "common_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Tutorial, 310); });
    // Writes to the same log as PlayAudio, so a test can tell that the answer came before the
    // click.
    f_.P().bus().Subscribe("Event_Tutorial_Click", [](const Value& v) {
      Heard().push_back("answer " + plat::Str(plat::Member(v, "button_id")));
    });
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_tutorial* core() { return f_.P().modules().Get<game::int_tutorial>("int_tutorial"); }
  // The bubble stands at (512, 340), which the arrow test's field positions rest on. No time is
  // advanced here, so the fade is still at its start on return.
  void Show(std::string_view text, Value arrows = Value(), bool block = true, bool force = false) {
    f_.Run([&] { M().TutorialShow(text, block, 512, 340, std::move(arrows), force); });
  }
  void Hide(bool force = false) {
    f_.Run([&] { M().TutorialHide(force); });
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  // The trailing underscore keeps the unnumbered spr_int_tutorial_arrow out of the result.
  std::vector<std::string> Arrows() { return S().FindDescendants(kSkinRoot, "spr_int_tutorial_arrow_"); }

  testchapter::Fixture f_;
};

TEST_F(TutorialSkin, HasTheGamesFrameMeasures) {
  auto* skin = f_.P().modules().Get<game::int_tutorial_impl>("int_tutorial_impl");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(S().ParentName(kSkinRoot), kRoot);
  const game::GridConstants& g = skin->grid;
  EXPECT_EQ(g.CORNER_W, 84);
  EXPECT_EQ(g.CORNER_H, 60);
  EXPECT_EQ(g.MID_W, 4);
  EXPECT_EQ(g.MID_H, 4);
  EXPECT_EQ(g.FIXED_W, 500);
  EXPECT_EQ(g.BORDER_H, 20);
  EXPECT_EQ(g.MIN_H, 100);
  // Left unset, which is not the same as a width of 0.
  EXPECT_FALSE(g.BORDER_W.has_value());
}

TEST_F(TutorialSkin, FadesTheWindowInAndOutIn03Seconds) {
  Show("str_tutor_enable");
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 0);
  H().Advance(0.15);
  // An even fade would stand at 0.5 here, half-way through its 0.3 s, so a larger alpha shows the
  // faster start.
  EXPECT_GT(Alpha(kRoot), 0.5) << "slowing toward its end";
  H().Advance(0.15);
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 1);
  Hide();
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 0);
  EXPECT_FALSE(S().Visible(kRoot));
}

TEST_F(TutorialSkin, ButtonsAnswerWithAClickAndTheCatcherWithout) {
  struct Case {
    std::string_view control;
    bool block;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {kLeft, true, {"answer yes", kClick}},
      {kRight, true, {"answer no", kClick}},
      {kCenter, true, {"answer some", kClick}},
      {kCatcher, false, {"answer empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Heard().clear();
    Show("str_tutor_enable", Value(), c.block);
    // The fade has to be over before the press, since a press during it gets no answer.
    H().Advance(0.3);
    EXPECT_TRUE(H().Click(c.control));
    EXPECT_EQ(Heard(), c.heard);
    Hide();
    // Lets the window close fully, so the next case opens it from hidden.
    H().Advance(0.3);
  }
  // A press during a fade answers nothing, and no click is heard from the
  // bubble's side beyond the binding's own sound.
  Heard().clear();
  Show("str_tutor_enable");
  // Calls the handler by name with no time advanced since Show, so the window is still at alpha 0.
  // The sound comes with the call, while the answer is withheld.
  f_.Run([&] { f_.P().modules().Call("int_tutorial_impl", "ButtonClick", Value::array({"yes"})); });
  EXPECT_EQ(Heard(), (std::vector<std::string>{kClick}));
}

TEST_F(TutorialSkin, AButtonsGlowFadesWithThePointerFromWhereItStands) {
  Show("str_tutor_enable");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kLeftFocus), 0);
  EXPECT_TRUE(H().Enter(kLeft));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.15);
  // Read back instead of taken as 0.5, because the fade-out time below is worked out from it: at
  // 0.5 the way down takes 0.3 * 0.5 = 0.15 s.
  const double half = Alpha(kLeftFocus);
  EXPECT_NEAR(half, 0.5, 0.02) << "evenly over 0.3 s";
  // Leaving half-way fades out in half the time.
  EXPECT_TRUE(H().Leave(kLeft));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  // Stops one frame short of the expected end, about 0.133 s in, where some glow must be left. A
  // fade-out that took the full 0.3 s would still be lit one frame later.
  H().Advance(0.3 * half - kFrame);
  EXPECT_GT(Alpha(kLeftFocus), 0);
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kLeftFocus), 0);

  EXPECT_TRUE(H().Enter(kLeft));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kLeftFocus), 1);
  EXPECT_TRUE(H().Leave(kLeft));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kLeftFocus), 0);
}

TEST_F(TutorialSkin, ArrowsStandInTheBubbleFadeInAndBobTowardWhereTheyPoint) {
  // One arrow points sideways and one down, so the bob is checked on both axes.
  Show("str_tutor_2", Value::array({Arrow(320, 0, -1.57), Arrow(-100, 80, 0)}));
  EXPECT_EQ(Arrows(), (std::vector<std::string>{"spr_int_tutorial_arrow_1", "spr_int_tutorial_arrow_2"}));
  EXPECT_EQ(core()->ArrowCount(), 2);
  const std::string first = "spr_int_tutorial_arrow_1";
  const std::string second = "spr_int_tutorial_arrow_2";
  EXPECT_EQ(S().ParentName(first), kSkinRoot);
  EXPECT_EQ(S().GetResource(first), "assets/interface/resources/tutorial_arrow");
  EXPECT_EQ(S().GetPos(first), (plat::Point{320, 0}));
  EXPECT_EQ(S().GetPos(second), (plat::Point{-100, 80}));
  EXPECT_DOUBLE_EQ(Alpha(first), 0);
  // On screen relative to the bubble's centre at (512, 340).
  EXPECT_EQ(S().ToField(first), (plat::Point{832, 340}));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(first), 1);

  // Half-way through the bob: 20 units toward where each points.
  H().Advance(0.4);
  EXPECT_NEAR(S().GetPos(first).x, 300, 0.01) << "-1.57 points left";
  // 1.57 is a rounded quarter turn: 20 * cos(1.57) leaves about 0.016 on y, hence the tolerance of
  // 0.02.
  EXPECT_NEAR(S().GetPos(first).y, 0, 0.02);
  EXPECT_NEAR(S().GetPos(second).x, -100, 1e-9);
  EXPECT_NEAR(S().GetPos(second).y, 100, 1e-9) << "0 points down";
  // Back at 1.4 s, and again without end.
  H().Advance(0.7);
  EXPECT_NEAR(S().GetPos(first).x, 320, 1e-6);
  H().Advance(0.7);
  EXPECT_NEAR(S().GetPos(first).x, 300, 0.01);
}

TEST_F(TutorialSkin, ArrowsGoWithTheirBubbleAndTheNextOnesNumberFromOneAgain) {
  Show("str_tutor_2", Value::array({Arrow(320, 0, -1.57), Arrow(0, 80, 1.57)}));
  H().Advance(0.3);
  Hide();
  H().Advance(0.15);
  // Half-way through the fade-out the arrows are still in the scene, just fainter; they are
  // removed when it ends.
  EXPECT_EQ(Arrows().size(), 2u);
  EXPECT_LT(Alpha("spr_int_tutorial_arrow_1"), 1);
  H().Advance(0.15);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_FALSE(S().Exists("spr_int_tutorial_arrow_1"));

  Show("str_tutor_3", Value::array({Arrow(0, -90, 3.14)}));
  EXPECT_EQ(Arrows(), (std::vector<std::string>{"spr_int_tutorial_arrow_1"}));
  EXPECT_EQ(core()->ArrowCount(), 1);
  H().Advance(0.3);
  Hide();
  H().Advance(0.3);

  // Without arrows only the window shows.
  Show("str_tutor_enable");
  EXPECT_TRUE(Arrows().empty());
  // A bubble without arrows gives an empty optional, not a count of 0.
  EXPECT_FALSE(core()->ArrowCount().has_value());
  EXPECT_FALSE(S().Visible("spr_int_tutorial_arrow"));
}

TEST_F(TutorialSkin, ABubbleReopenedAtOnceAfterAForcedCloseKeepsItsNewArrows) {
  Show("str_tutor_2", Value::array({Arrow(320, 0, -1.57)}));
  H().Advance(0.3);
  // No time passes between the forced close and the next show, so the new arrow needs the name
  // spr_int_tutorial_arrow_1 while the old one's fade-out is unfinished.
  Hide(true);
  Show("str_tutor_3", Value::array({Arrow(-200, 0, 1.57)}));
  // One frame past 0.3 s, so a delete left over from the old fade-out would have come due before
  // the checks.
  H().Advance(0.3 + kFrame);
  // The old arrow's fade-out had a delete pending; it does not take the new one.
  ASSERT_TRUE(S().Exists("spr_int_tutorial_arrow_1"));
  EXPECT_DOUBLE_EQ(Alpha("spr_int_tutorial_arrow_1"), 1);
  EXPECT_NEAR(S().GetPos("spr_int_tutorial_arrow_1").y, 0, 0.1);
  // The new arrow starts at -200 and swings up to 20 units right, so this early it is still left
  // of -180; the old one stood at 320 and would fail.
  EXPECT_LT(S().GetPos("spr_int_tutorial_arrow_1").x, -180);
  EXPECT_TRUE(core()->IsShown());
}

}  // namespace
