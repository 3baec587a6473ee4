// The story dialog with the game's skin in the test chapter, driven through
// the facade: the page as the string table gives it, continue from the end
// of the fade-in, the skip button at once or after its delay, page changes
// that keep the first page's bindings and skip state, another picture,
// hiding with a delay still running, and the inventory bar's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_dialog_story.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/mobile.h"
#include "platform/strings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Timing checks stop one frame short of a deadline, look, then advance by this much, so an effect
// that comes a frame too early fails just as a late one does.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_dialog_story";
constexpr std::string_view kText = "txt_int_dialog_story";
constexpr std::string_view kSkip = "obj_int_dialog_story_skip";
constexpr std::string_view kContinue = "obj_int_dialog_story_input";
constexpr std::string_view kContinueLabel = "obj_int_dialog_story_continue";
constexpr std::string_view kBar = "int_inventory";
const std::string kCastle = "spr_story_castle";
const std::string kForest = "spr_story_forest";

// Stands in for the caller: its bindings note what they were called with.
class Teller : public plat::Module {
 public:
  explicit Teller(plat::Platform& p) : Module(p) {
    Op("told", [this](const plat::Value& a) {
      calls.push_back(plat::Str(plat::At(a, 0)));
      return plat::Value();
    });
  }
  std::vector<std::string> calls;
};

// Builds a button binding: the module and op to call, with the argument list. A click on a button
// bound to Told("next") ends as "next" in Teller's calls, which lets a test tell whose binding
// ran.
plat::Value Told(std::string_view what) { return plat::Value{{"call", "teller:told"}, {"args", {what}}}; }

// Show and Hide go through the facade; results are read back from the scene, the input and
// Teller's notes. core() is used directly for the current picture and for clicks on a closed
// dialog. gtest builds a new fixture for each test, so no dialog state carries over.
class StoryDialog : public ::testing::Test {
 protected:
  explicit StoryDialog(testchapter::Options o = {}) : f_(o) {}

  void SetUp() override {
    H().Register<Teller>("assets/test/mod_teller", "teller");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule("assets/test/mod_teller");
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      M().WidgetAdd(game::InterfaceWidget_DialogStory, 280);
    });
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies may use
    // core() without a check for null.
    ASSERT_NE(core(), nullptr);
    for (const std::string& c : {kCastle, kForest}) {
      // The pictures belong to the room at first. The dialog takes them as children and later lets
      // them go without a parent, which is why the tests look at ParentName.
      S().Create(c, plat::Kind::Sprite, "rm_hall");
      S().SetPos(c, 512, 300);
    }
    plat::Strings& t = f_.P().strings();
    t.Set("str_story_1", "Long ago, a castle stood on the hill.");
    t.Set("str_story_2", "Nobody remembers who built it.");
    t.Set("str_story_3", "The forest grew around it.");
    t.Set("str_int_dialog_story_skip", "Skip");
    t.Set("str_int_dialog_story_continue", "Next");
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_dialog_story* core() { return f_.P().modules().Get<game::int_dialog_story>("int_dialog_story"); }
  Teller& teller() { return *f_.P().modules().Get<Teller>("teller"); }
  void Show(const std::string& picture, std::string_view page, double skip_delay = 0,
            plat::Value click = Told("next"), plat::Value skip = Told("skip")) {
    f_.Run([&] { M().DialogStoryShow(picture, page, click, skip, skip_delay); });
  }
  void Hide() {
    f_.Run([&] { M().DialogStoryHide(); });
  }
  // Not the same as visible: with no delay the skip button is seen from the start but takes input
  // from the end of the fade-in.
  bool Clickable(std::string_view o) { return f_.P().input().TakesInput(o); }

  testchapter::Fixture f_;
};

TEST_F(StoryDialog, ShowsThePageAndWithoutDelayBothButtonsWorkFromTheEndOfTheFadeIn) {
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 280);
  Show(kCastle, "str_story_1");
  EXPECT_FALSE(S().InputOn(kBar)) << "the bar takes no input while the dialog is up";
  EXPECT_EQ(S().ParentName(kCastle), kRoot);
  EXPECT_DOUBLE_EQ(S().Get(kCastle, plat::Prop::Z), -1000);
  EXPECT_EQ(S().Children(kRoot).front(), kCastle) << "beneath the text and the buttons";
  EXPECT_TRUE(S().Visible(kSkip)) << "no delay: there from the start";
  EXPECT_EQ(H().Text("txt_int_dialog_story_skip"), "Skip");
  EXPECT_EQ(H().Text("txt_int_dialog_story_continue"), "Next");
  H().Advance(0.15);
  EXPECT_EQ(H().Text(kText), "Long ago, a castle stood on the hill.");

  // 0.15 s have passed; this leads to one frame before 0.6 s, the end of the fade-in.
  H().Advance(0.45 - kFrame);
  EXPECT_FALSE(Clickable(kContinue));
  EXPECT_FALSE(Clickable(kSkip));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  plat::Input& in = f_.P().input();
  EXPECT_EQ(in.HitTest(S().ToField(kContinueLabel)), kContinue) << "the label is part of the continue area";
  EXPECT_EQ(in.HitTest(S().ToField(kText)), kContinue);
  EXPECT_EQ(in.HitTest(S().ToField(kSkip)), kSkip);
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(teller().calls, ElementsAre("next", "skip"));
  EXPECT_THAT(M().IntShownList(), IsEmpty()) << "the story dialog stays off the shown-interface list";
}

// With a delay of 3 the button shows at 0.6 + 3 = 3.6 s and takes clicks at 3.6 + 0.3 = 3.9 s.
TEST_F(StoryDialog, WithADelayTheSkipComesThatLongAfterTheFadeInAndWorksAfterItsOwnFade) {
  Show(kCastle, "str_story_1", 3);
  EXPECT_FALSE(S().Visible(kSkip));
  H().Advance(0.6);
  EXPECT_TRUE(Clickable(kContinue)) << "continue does not wait for the skip";
  H().Advance(3 - kFrame);
  EXPECT_FALSE(S().Visible(kSkip));
  H().Advance(kFrame);
  EXPECT_TRUE(S().Visible(kSkip)) << "3 s after the end of the fade-in";
  EXPECT_FALSE(Clickable(kSkip));
  H().Advance(0.3 - kFrame);
  EXPECT_LT(S().Get(kSkip, plat::Prop::Alpha), 1);
  EXPECT_FALSE(Clickable(kSkip));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kSkip, plat::Prop::Alpha), 1);
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(teller().calls, ElementsAre("skip"));
}

// Show with the picture already up counts as a page change: just the text is swapped. The call at
// 1.6 s brings its own bindings and a delay of 0, and none of them take effect; the skip still
// comes at 3.6 s and the clicks give "next 1" and "skip 1".
TEST_F(StoryDialog, APageChangeKeepsTheButtonsTheBindingsAndTheSkipDelayOfTheFirstPage) {
  Show(kCastle, "str_story_1", 3, Told("next 1"), Told("skip 1"));
  H().Advance(1.6);
  Show(kCastle, "str_story_2", 0, Told("next 2"), Told("skip 2"));
  EXPECT_TRUE(Clickable(kContinue)) << "the buttons keep their input while the page changes";
  EXPECT_FALSE(S().Visible(kSkip)) << "the first page's delay still runs";
  EXPECT_EQ(H().Text(kText), "Long ago, a castle stood on the hill.");
  // The text goes out for 0.15 s, is swapped at alpha 0 and comes back for another 0.15 s, so the
  // words change unseen.
  H().Advance(0.15 - kFrame);
  EXPECT_EQ(H().Text(kText), "Long ago, a castle stood on the hill.");
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::Alpha), 0);
  EXPECT_EQ(H().Text(kText), "Nobody remembers who built it.") << "changed while the text is out";
  H().Advance(0.15);
  EXPECT_DOUBLE_EQ(S().Get(kText, plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1) << "the dialog itself did not fade";
  EXPECT_TRUE(H().Click(kContinue));

  H().Advance(2);  // to 3.9 s: the rest of the first page's delay and the skip's fade-in
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(teller().calls, ElementsAre("next 1", "skip 1"));
}

// A different picture makes a new dialog, so here the bindings and the delay of the second call do
// count. The castle had no delay, so its skip button was visible; the forest's delay of 2 must
// hide it again.
TEST_F(StoryDialog, AnotherPictureStartsAfreshAndTheFirstGoesBackToItsCaller) {
  Show(kCastle, "str_story_1", 0, Told("castle next"), Told("castle skip"));
  H().Advance(0.6);
  Show(kForest, "str_story_3", 2, Told("forest next"), Told("forest skip"));
  EXPECT_EQ(S().ParentName(kForest), kRoot);
  EXPECT_EQ(S().ParentName(kCastle), "");
  EXPECT_FALSE(Clickable(kContinue)) << "fades in again";
  EXPECT_FALSE(S().Visible(kSkip)) << "the new picture's delay";
  H().Advance(0.6);
  EXPECT_EQ(H().Text(kText), "The forest grew around it.");
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_THAT(teller().calls, ElementsAre("forest next"));
}

// Input changes hands at the call itself, while the picture stays attached for the 0.6 s of the
// fade-out; let go sooner, it would vanish from a dialog still on screen.
TEST_F(StoryDialog, HidingFadesOutGivesTheBarBackAndForgetsThePicture) {
  Show(kCastle, "str_story_1");
  H().Advance(0.6);
  Hide();
  EXPECT_TRUE(S().InputOn(kBar));
  EXPECT_FALSE(Clickable(kContinue));
  EXPECT_FALSE(Clickable(kSkip));
  H().Advance(0.6 - kFrame);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_EQ(S().ParentName(kCastle), kRoot);
  H().Advance(kFrame);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_FALSE(S().Active(kRoot));
  EXPECT_EQ(S().ParentName(kCastle), "") << "detached: its caller puts it back";
  EXPECT_EQ(core()->Current(), std::nullopt);
  EXPECT_TRUE(f_.P().mobile().Unloaded().empty()) << "graphics stay loaded on desktop systems";

  // With nothing shown, hide, continue and skip do nothing.
  Hide();
  f_.Run([&] {
    core()->ContinueClick();
    core()->SkipClick();
  });
  H().Advance(1);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_THAT(teller().calls, IsEmpty());
}

TEST_F(StoryDialog, ASkipDelayLeftRunningByHideIsStoppedByTheNextPicture) {
  // The delay ends while the dialog fades out: the button comes as it would.
  Show(kCastle, "str_story_1", 1);
  // The delay ends at 0.6 + 1 = 1.6 s; this stops at 1.4 s, with 0.2 s to go.
  H().Advance(0.6 + 0.8);
  Hide();
  H().Advance(0.2);
  EXPECT_TRUE(S().Visible(kSkip)) << "Hide does not stop the delay";
  H().Advance(0.4);
  EXPECT_FALSE(S().Visible(kRoot));

  // Hidden before its delay ends (0.3 s were left): the next picture hides
  // the button and starts its own delay from the end of its own fade-in.
  Show(kForest, "str_story_3", 2);
  // 1.1 of the 2 s are used up, so 0.9 s are left at Hide and 0.3 s after the fade-out.
  H().Advance(0.6 + 1.1);
  Hide();
  H().Advance(0.6);
  Show(kCastle, "str_story_1", 2);
  EXPECT_FALSE(S().Visible(kSkip));
  EXPECT_FALSE(Clickable(kSkip));
  // Past the 0.3 s at which the old delay would have ended.
  H().Advance(0.5);
  EXPECT_FALSE(S().Visible(kSkip));
  H().Advance(0.1 + 2 - kFrame);
  EXPECT_FALSE(S().Visible(kSkip)) << "no leftover of the last delay";
  H().Advance(kFrame);
  EXPECT_TRUE(S().Visible(kSkip));
}

TEST_F(StoryDialog, ButtonsWithoutBindingsDoNothing) {
  // Empty bindings are allowed: the click still lands on the button, but nothing is called and the
  // dialog stays up.
  Show(kCastle, "str_story_1", 0, plat::Value(), plat::Value());
  H().Advance(0.6);
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_TRUE(core()->Current() == kCastle);
}

// The same picture during a fade-out is not a page change, since the dialog is already closing:
// the second call's bindings replace the first's.
TEST_F(StoryDialog, APageShownWhileTheDialogFadesOutBringsItBack) {
  Show(kCastle, "str_story_1", 0, Told("next 1"), Told("skip 1"));
  H().Advance(0.6);
  Hide();
  H().Advance(0.3);
  Show(kCastle, "str_story_2", 0, Told("next 2"), Told("skip 2"));
  // Longer than the 0.3 s left of the fade-out and a whole fade-in, so a leftover end of the
  // fade-out would have hidden the dialog and detached the picture by now.
  H().Advance(1);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_EQ(H().Text(kText), "Nobody remembers who built it.");
  EXPECT_EQ(S().ParentName(kCastle), kRoot);
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_THAT(teller().calls, ElementsAre("next 2")) << "a new dialog, with its own bindings";
}

class StoryDialogOnPhone : public StoryDialog {
 protected:
  // Static because it is called to make the base class's argument, before the base and its members
  // exist.
  static testchapter::Options Android() {
    testchapter::Options o;
    o.device.platform = "android";
    return o;
  }
  StoryDialogOnPhone() : StoryDialog(Android()) {}
};

TEST_F(StoryDialogOnPhone, UnloadsThePicturesGraphicsAfterTheFadeOut) {
  Show(kCastle, "str_story_1");
  H().Advance(0.6);
  Hide();
  H().Advance(0.6);
  EXPECT_THAT(f_.P().mobile().Unloaded(), ElementsAre(kCastle));
  EXPECT_EQ(f_.P().mobile().ReleaseCount(), 1);
}

}  // namespace
