// The tutorial bubble with the game's skin in the test chapter: its size,
// what it blocks and when its buttons answer, the back button, a second
// bubble waiting for the first, and the forced show and hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_tutorial";
constexpr std::string_view kBubble = "int_tutorial_impl";
constexpr std::string_view kText = "txt_int_tutorial";
constexpr std::string_view kBlocker = "obj_int_tutorial_input";
constexpr std::string_view kCatcher = "obj_int_tutorial_transpanent";
constexpr std::string_view kLeft = "obj_int_tutorial_buttons_left";
constexpr std::string_view kMessage = "Event_Tutorial_Click";

// Words of n characters, one per line at the bubble's wrapping width.
std::string Lines(int count, int n) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(n, 'x');
  return s;
}

class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Tutorial, 310); });
    ASSERT_NE(core(), nullptr);
    f_.P().strings().Set("str_tutor_1", "Click the drawer.");
    f_.P().strings().Set("str_tutor_2", "Open the map.");
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  plat::Input& In() { return f_.P().input(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_tutorial* core() { return f_.P().modules().Get<game::int_tutorial>("int_tutorial"); }
  void Show(std::string_view text, bool block = true, double x = 512, double y = 384, bool force = false) {
    f_.Run([&] { M().TutorialShow(text, block, x, y, Value(), force); });
  }
  void Hide(bool force = false) {
    f_.Run([&] { M().TutorialHide(force); });
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> out;
    for (const Value& v : H().MessagesNamed(kMessage)) out.push_back(plat::Str(plat::Member(v, "button_id")));
    return out;
  }
  std::string HitAt(double x, double y) { return In().HitTest({x, y}); }

  testchapter::Fixture f_;
};

TEST_F(Tutorial, TheBubbleIs500WideAndAsHighAsItsTextPlus20AtLeast100) {
  EXPECT_EQ(S().ParentName(game::int_tutorial::kTimer), "int_top");
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 310);
  // The sizing rule with the skin's constants, whatever the text's width.
  EXPECT_EQ(M().GetParamsForGrid(kBubble, 320, 50), (game::Size2{500, 100}));
  EXPECT_EQ(M().GetParamsForGrid(kBubble, 320, 95), (game::Size2{500, 115}));
  EXPECT_EQ(M().GetParamsForGrid(kBubble, 900, 0), (game::Size2{500, 100}));

  struct Case {
    std::string text;
    double h;        // the bubble (its input area)
    double frame_h;  // the frame as drawn
  };
  // The skin's text: 20 units a line of 24, wrapped at 440.
  const std::vector<Case> cases = {
      {"ok", 100, 124},            // a word: the least bubble, the frame's own least height
      {Lines(4, 40), 116, 124},    // four lines of 96
      {Lines(6, 40), 164, 164},    // six lines of 144
      {std::string(80, 'x'), 100, 124},  // a word wider than the bubble keeps it 500 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    f_.P().strings().Set("str_test_tutorial", c.text);
    Show("str_test_tutorial", true, 400, 300);
    EXPECT_EQ(H().Text(kText), c.text);
    EXPECT_EQ(core()->BubbleSize(), (game::Size2{500, c.h}));
    EXPECT_EQ(S().GetInputRect(kBubble), (plat::Rect{-250, -c.h / 2, 500, c.h}));
    EXPECT_EQ(S().GetInputRect("grd_int_tutorial"), (plat::Rect{-250, -c.frame_h / 2, 500, c.frame_h}));
    EXPECT_EQ(S().GetPos(kBubble), (plat::Point{400, 300}));
    H().Advance(0.3);
    Hide();
    H().Advance(0.3);
    EXPECT_TRUE(core()->IsClosed());
  }
}

TEST_F(Tutorial, ABlockingBubbleAnswersOnlyOnceFullyShownAndBlocksThroughout) {
  Show("str_tutor_1", true, 512, 300);
  EXPECT_TRUE(core()->IsShowing());
  EXPECT_TRUE(core()->IsActive());
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 0);
  // Fading in: everything is blocked, the buttons too.
  EXPECT_EQ(HitAt(50, 700), kBlocker);
  EXPECT_EQ(HitAt(512, 300), kBlocker);
  EXPECT_FALSE(H().Click(kLeft));
  f_.Run([&] { core()->MouseDown("yes"); });
  H().Advance(0.3 - kFrame);
  EXPECT_TRUE(core()->IsShowing());
  EXPECT_TRUE(Answers().empty());

  H().Advance(kFrame);
  EXPECT_TRUE(core()->IsShown());
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_EQ(HitAt(50, 700), kBlocker) << "a blocking bubble keeps its blocker";
  EXPECT_EQ(HitAt(512, 300), kBubble) << "the bubble itself answers nothing";
  EXPECT_TRUE(H().Click(kLeft));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"yes"}));

  // Fading out: blocked again, no answers.
  Hide();
  EXPECT_TRUE(core()->IsClosing());
  EXPECT_TRUE(core()->IsActive());
  EXPECT_EQ(HitAt(512, 300), kBlocker);
  EXPECT_FALSE(H().Click(kLeft));
  f_.Run([&] { core()->MouseDown("no"); });
  H().Advance(0.3 - kFrame);
  EXPECT_TRUE(S().Visible(kRoot));
  H().Advance(kFrame);
  EXPECT_TRUE(core()->IsClosed());
  EXPECT_FALSE(core()->Blocking());
  EXPECT_FALSE(S().Active(kRoot));
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_FALSE(In().TakesInput(kBlocker));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"yes"}));
}

TEST_F(Tutorial, ABubbleThatDoesNotBlockAnswersEmptyToAClickAnywhereElse) {
  Show("str_tutor_1", false, 512, 300);
  EXPECT_FALSE(core()->Blocking());
  EXPECT_FALSE(In().TakesInput(kBlocker));
  EXPECT_FALSE(In().TakesInput(kCatcher));
  H().Advance(0.3);
  EXPECT_EQ(HitAt(50, 700), kCatcher);
  EXPECT_EQ(HitAt(512, 300), kBubble);
  EXPECT_TRUE(H().Click(kCatcher));
  EXPECT_EQ(Answers(), (std::vector<std::string>{"empty"}));

  // While it fades out it blocks like any other.
  Hide();
  EXPECT_EQ(HitAt(50, 700), kBlocker);
  H().Advance(0.3);
  EXPECT_EQ(HitAt(50, 700), "");
}

TEST_F(Tutorial, ShowAndHideAreIgnoredOutOfTurn) {
  Show("str_tutor_1");
  Hide();  // fading in: not yet
  EXPECT_TRUE(core()->IsShowing());
  f_.Run([&] { core()->Show("str_tutor_2", false, {100, 100}); });
  EXPECT_EQ(H().Text(kText), "Click the drawer.");
  EXPECT_EQ(S().GetPos(kBubble), (plat::Point{512, 384}));
  EXPECT_TRUE(core()->Blocking());
  H().Advance(0.3);
  EXPECT_TRUE(core()->IsShown());
}

TEST_F(Tutorial, TheBackButtonAnswersYesToAFullyShownBubbleAndLeavesItOpen) {
  f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Window); });
  auto* window = f_.P().modules().Get<game::int_window>("int_window");
  ASSERT_NE(window, nullptr);
  bool closed = true;
  f_.Run([&] { closed = window->GetIntShown(); });
  EXPECT_FALSE(closed) << "no bubble";

  Show("str_tutor_1");
  f_.Run([&] { closed = window->GetIntShown(); });
  EXPECT_FALSE(closed) << "still fading in";
  H().Advance(0.3);
  f_.Run([&] { closed = window->GetIntShown(); });
  EXPECT_TRUE(closed);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"yes"}));
  EXPECT_TRUE(core()->IsShown());
}

TEST_F(Tutorial, ASecondBubbleWaitsUntilTheFirstHasShownAndGone) {
  Show("str_tutor_1");
  H().Advance(0.1);
  Show("str_tutor_2", true, 300, 200);
  H().Advance(0.15);  // 0.25: the first still fades in
  EXPECT_TRUE(core()->IsShowing());
  EXPECT_EQ(H().Text(kText), "Click the drawer.");
  H().Advance(0.2);  // 0.45: shown, then asked to go by the next retry
  EXPECT_TRUE(core()->IsClosing());
  H().Advance(0.1);  // 0.55: still fading out
  EXPECT_TRUE(core()->IsClosing());
  EXPECT_EQ(H().Text(kText), "Click the drawer.");
  H().Advance(0.15);  // 0.7: the retry after its end has opened the second
  EXPECT_TRUE(core()->IsShowing());
  EXPECT_EQ(H().Text(kText), "Open the map.");
  EXPECT_EQ(S().GetPos(kBubble), (plat::Point{300, 200}));
  H().Advance(1);
  EXPECT_TRUE(core()->IsShown()) << "no retry hides the second";
  EXPECT_FALSE(S().TimerRunning(game::int_tutorial::kTimer));
}

TEST_F(Tutorial, AForcedShowIsShownAtOnceAndAForcedHideClosedAtOnce) {
  Show("str_tutor_1", true, 512, 384, true);
  EXPECT_TRUE(core()->IsShown());
  f_.Run([&] { core()->MouseDown("ok"); });
  EXPECT_EQ(Answers(), (std::vector<std::string>{"ok"}));
  // Its input still waits for the end of the fade.
  EXPECT_FALSE(In().TakesInput(kLeft));
  H().Advance(0.3);
  EXPECT_TRUE(In().TakesInput(kLeft));

  Hide(true);
  EXPECT_TRUE(core()->IsClosed());
  EXPECT_FALSE(core()->IsActive());
  EXPECT_TRUE(S().Visible(kRoot)) << "the fade-out goes on";
  // The next bubble opens at once, over the fading one.
  Show("str_tutor_2");
  EXPECT_TRUE(core()->IsShowing());
  EXPECT_EQ(H().Text(kText), "Open the map.");
  H().Advance(0.3);
  EXPECT_TRUE(core()->IsShown());
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);

  // Forcing a bubble that is not fading changes nothing.
  f_.Run([&] {
    core()->ForceHideEnd();
    core()->ForceShowEnd();
  });
  EXPECT_TRUE(core()->IsShown());
}

TEST_F(Tutorial, ForcedOverAnOpenBubbleTheNewTextIsIgnored) {
  Show("str_tutor_1");
  H().Advance(0.3);
  Show("str_tutor_2", true, 512, 384, true);
  EXPECT_EQ(H().Text(kText), "Click the drawer.");
  EXPECT_TRUE(core()->IsShown());
}

}  // namespace
