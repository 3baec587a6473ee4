// The window stack in the test chapter: the order of open windows, the
// backdrop that blocks everything below them, greying the covered window,
// the fly-in and fly-out, the opening action, and the back button as far as
// the widgets that exist now.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The timed tests count in these frames: a fade of 0.3 s is 18 of them and its half 9, so a test
// can stop one frame short of an end and then take that last step by itself.
constexpr double kFrame = 1.0 / 60;
// The stack gets the owner by this path. It has to match both the path that SetUp registers the
// class under and the JSON asset written there, which is the same path without "assets/" and with
// ".json".
constexpr std::string_view kOwnerPath = "assets/levels/testchapter/mod_testwindows";
constexpr std::string_view kBackdrop = "spr_int_window_blackback";
const std::string kA = "wnd_dialog_testa";
const std::string kB = "wnd_dialog_testb";
const std::string kC = "wnd_int_strategy_guide_image";

// The owner of the test windows: counts its starts and opening actions.
class Owner : public plat::Module {
 public:
  // Operations are found by name, as in "testwindows:clk_ok", so the strings here must agree with
  // the click event in the JSON and with the action that Show passes.
  explicit Owner(plat::Platform& p) : Module(p) {
    Op("Init", [this](const plat::Value&) {
      ++inits;
      return plat::Value();
    });
    Op("Opened", [this](const plat::Value& a) {
      opened.push_back(plat::Str(plat::At(a, 0)));
      // The alpha is read during the call, because by the time a test regains control the window
      // may already have started to appear.
      alpha_at_open = plat_.scene().Get(plat::Str(plat::At(a, 0)), plat::Prop::Alpha);
      return plat::Value();
    });
    Op("clk_ok", [this](const plat::Value&) {
      ++clicks;
      return plat::Value();
    });
  }
  int inits = 0;
  int clicks = 0;
  // -1 is no alpha a window can have, so a check for 0 fails if the opening action never ran.
  double alpha_at_open = -1;
  std::vector<std::string> opened;
};

// Each test gets a chapter that has run for a second, three closed windows that share one owner,
// and an empty window stack.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string objects;
    for (const std::string& w : {kA, kB, kC}) {
      if (!objects.empty()) objects += ",";
      objects += R"({"name": ")" + w + R"(", "kind": "sprite", "x": 100, "y": 100, "width": 400, "height": 300,
                     "events": {"click": "testwindows:clk_ok"}})";
    }
    // The asset and the class are put in place before the chapter starts, but the owner is not
    // loaded here. That is left to the stack, which the count of inits checks.
    H().WriteAsset("levels/testchapter/mod_testwindows.json", plat::Value::parse(R"({"objects": [)" + objects + "]}"));
    H().Register<Owner>(std::string(kOwnerPath), "testwindows");
    H().Start("testchapter");
    H().Advance(1);
    // The window stack is a widget that the test has to add; without it stack() is null and the
    // assertion below ends the set-up.
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Window); });
    ASSERT_NE(stack(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_window* stack() { return f_.P().modules().Get<game::int_window>("int_window"); }
  Owner* owner() { return f_.P().modules().Get<Owner>("testwindows"); }
  // The window's own name travels as the action's argument, so the owner's list shows which window
  // each call was for. Without a start point the window opens at the centre.
  void Show(const std::string& w, std::optional<plat::Point> from = std::nullopt) {
    f_.Run([&] {
      M().WindowShow(kOwnerPath, "testwindows", w, plat::Value{{"call", "testwindows:Opened"}, {"args", {w}}}, from);
    });
  }
  void Hide(const std::string& w) {
    f_.Run([&] { M().WindowHide(w); });
  }
  // Goes through the module's named operation and not the C++ method, so the test also covers the
  // result's way back as a Value. True means that the button found something to close.
  bool Back() {
    plat::Value r;
    f_.Run([&] { f_.P().modules().Call("int_window", "GetIntShown", plat::Value::array(), &r); });
    return plat::Flag(r);
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  // Red alone stands for the grey here; the test of two windows checks once that green and blue
  // match it.
  double Shade(std::string_view o) { return S().Get(o, plat::Prop::R); }
  bool TakesInput(std::string_view o) { return f_.P().input().TakesInput(o); }
  // What a click in the room below would hit.
  std::string HitInTheRoom() { return f_.P().input().HitTest({900, 400}); }

  testchapter::Fixture f_;
};

// The baseline for the other tests: with nothing open, a click at the test point goes through to
// the room.
TEST_F(Windows, TheStackSitsBelowTheTopObjectWithAnEmptyHub) {
  EXPECT_EQ(S().Get("int_window", plat::Prop::Z), 664);
  EXPECT_EQ(S().ParentName("int_window_hub"), "int_window");
  EXPECT_THAT(S().Children("int_window_hub"), IsEmpty());
  EXPECT_FALSE(S().Visible(kBackdrop));
  EXPECT_EQ(HitInTheRoom(), "grm_hall_attic");
}

TEST_F(Windows, OneWindowGrowsInOverTheBackdropAndTakesClicksOnlyAtTheEnd) {
  Show(kA);
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA));
  EXPECT_EQ(S().ParentName(kA), "int_window_hub");
  EXPECT_EQ(owner()->inits, 1) << "the owner was not loaded: the stack loads and starts it";
  EXPECT_THAT(owner()->opened, ElementsAre(kA));
  EXPECT_DOUBLE_EQ(owner()->alpha_at_open, 0) << "the opening action runs while the window is still unseen";
  EXPECT_EQ(M().GetIntShown(), "int_window");
  EXPECT_TRUE(S().Visible(kBackdrop));
  EXPECT_EQ(HitInTheRoom(), kBackdrop) << "the backdrop blocks the room from the start of its fade";

  // The steps add up to the 18 frames of the fly-in: 8 here, just short of the half, then 2 to
  // pass it, then 7, and a last one. A click is tried after 17 frames and again after 18, which
  // pins the moment when input begins.
  H().Advance(0.15 - kFrame);
  EXPECT_GT(Alpha(kBackdrop), 0);
  EXPECT_LT(Alpha(kBackdrop), 0.75);
  EXPECT_DOUBLE_EQ(Alpha(kA), 0) << "invisible for the first half";
  EXPECT_GT(S().Get(kA, plat::Prop::ScaleX), 0);
  EXPECT_LT(S().Get(kA, plat::Prop::ScaleX), 1);
  H().Advance(2 * kFrame);
  EXPECT_GT(Alpha(kA), 0);
  H().Advance(0.15 - 2 * kFrame);
  EXPECT_FALSE(H().Click(kA));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kBackdrop), 0.75);
  EXPECT_DOUBLE_EQ(Alpha(kA), 1);
  EXPECT_DOUBLE_EQ(S().Get(kA, plat::Prop::ScaleX), 1);
  EXPECT_EQ(S().GetPos(kA), (plat::Point{512, 384})) << "opened at the centre by default";
  EXPECT_TRUE(H().Click(kA));
  EXPECT_EQ(owner()->clicks, 1);
}

// Covering takes input away at once and greys slowly; uncovering does the reverse and returns
// input when the brightening is complete. At no time may two windows take clicks.
TEST_F(Windows, ASecondWindowGreysTheFirstAndClosingItGivesTheFirstBackAtTheEnd) {
  Show(kA);
  H().Advance(0.3);
  Show(kB);
  EXPECT_EQ(owner()->inits, 1) << "a loaded owner is not started again";
  EXPECT_FALSE(TakesInput(kA)) << "the covered window loses its input at once";
  H().Advance(0.15);
  EXPECT_LT(Shade(kA), 1);
  EXPECT_GT(Shade(kA), 0.5);
  H().Advance(0.15);
  EXPECT_DOUBLE_EQ(Shade(kA), 0.5);
  EXPECT_DOUBLE_EQ(S().Get(kA, plat::Prop::G), 0.5);
  EXPECT_DOUBLE_EQ(S().Get(kA, plat::Prop::B), 0.5);
  EXPECT_TRUE(TakesInput(kB));
  EXPECT_FALSE(TakesInput(kA));

  // A third greys only the one right below it.
  Show(kC);
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Shade(kB), 0.5);
  // The lowest window stays at 0.5 and is not darkened again to 0.25, because the new window greys
  // its direct neighbour and leaves the rest alone.
  EXPECT_DOUBLE_EQ(Shade(kA), 0.5);
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA, kB, kC));

  // Both go in the same instant, before any frame runs. The first window must brighten even though
  // the one that covered it was itself covered a moment earlier.
  Hide(kC);
  Hide(kB);
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA));
  H().Advance(0.3 - kFrame);
  EXPECT_GT(Shade(kA), 0.5);
  EXPECT_FALSE(TakesInput(kA)) << "no input while it brightens";
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Shade(kA), 1);
  EXPECT_TRUE(TakesInput(kA));
  EXPECT_DOUBLE_EQ(Alpha(kBackdrop), 0.75) << "the backdrop stays while a window is open";
}

// The stack forgets the window immediately, while the scene keeps it hooked to the hub until the
// fly-out ends. Code that asks whether a window is open must therefore ask the stack and not the
// scene.
TEST_F(Windows, ClosingTheLastWindowFadesTheBackdropWhichBlocksUntilTheEnd) {
  Show(kA);
  H().Advance(0.3);
  Hide(kA);
  EXPECT_THAT(stack()->Stack(), IsEmpty()) << "off the stack at once";
  EXPECT_FALSE(TakesInput(kA));
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  H().Advance(0.15);
  EXPECT_DOUBLE_EQ(Alpha(kA), 0) << "gone from sight half-way";
  EXPECT_LT(Alpha(kBackdrop), 0.75);
  // This brings the time to 17 of 18 frames: the window has been unseen since the half, yet the
  // backdrop still blocks the room and the hub still holds the window.
  H().Advance(0.15 - kFrame);
  EXPECT_EQ(HitInTheRoom(), kBackdrop);
  EXPECT_EQ(S().ParentName(kA), "int_window_hub");
  H().Advance(kFrame);
  EXPECT_NE(HitInTheRoom(), kBackdrop);
  EXPECT_FALSE(S().Visible(kBackdrop));
  EXPECT_FALSE(S().Active(kBackdrop));
  EXPECT_EQ(S().ParentName(kA), "") << "unhooked, still in the scene";
  EXPECT_TRUE(S().Exists(kA));

  // Opening it once more shows that the close left the object usable and that it can be hooked to
  // the hub a second time.
  Show(kA);
  H().Advance(0.3);
  EXPECT_TRUE(TakesInput(kA)) << "it can open again";
}

TEST_F(Windows, AWindowFromThePointerFliesBackThereWhenItCloses) {
  Show(kC, plat::Point{200, 100});
  // One frame is enough to tell where the flight starts. From (200, 100) to (512, 384) an even
  // pace would cover 312 / 18, about 17 units, across and 284 / 18, about 16, down, which stays
  // below the limits of 220 and 120.
  H().Advance(kFrame);
  const plat::Point early = S().GetPos(kC);
  EXPECT_LT(early.x, 220);
  EXPECT_LT(early.y, 120);
  H().Advance(0.3);
  EXPECT_EQ(S().GetPos(kC), (plat::Point{512, 384}));
  Hide(kC);
  H().Advance(0.3);
  EXPECT_EQ(S().GetPos(kC), (plat::Point{200, 100}));
  EXPECT_DOUBLE_EQ(S().Get(kC, plat::Prop::ScaleX), 0);
}

TEST_F(Windows, ShowingAnOpenWindowAgainOnlyRunsItsOpeningAction) {
  Show(kA);
  H().Advance(0.3);
  Show(kB);
  H().Advance(0.3);
  Show(kB);
  H().Advance(kFrame);
  EXPECT_THAT(owner()->opened, ElementsAre(kA, kB, kB));
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA, kB));
  EXPECT_DOUBLE_EQ(Alpha(kB), 1) << "no second fly-in";
  EXPECT_TRUE(TakesInput(kB));
  EXPECT_DOUBLE_EQ(Shade(kA), 0.5);
  // The manager's list grows with each show, the repeated one included: three calls give three
  // entries while the stack holds two windows.
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_window", "int_window", "int_window"));
}

// The first window's fly-in would end at 0.3 s, but it is covered at 0.1 s. Its end must not hand
// input back to a window that now lies under another.
TEST_F(Windows, AWindowCoveredDuringItsFlyInGetsNoInputAtItsEnd) {
  Show(kA);
  H().Advance(0.1);
  Show(kB);
  H().Advance(0.3);
  EXPECT_TRUE(TakesInput(kB));
  EXPECT_FALSE(TakesInput(kA));
  Hide(kB);
  H().Advance(0.3);
  EXPECT_TRUE(TakesInput(kA));
}

// Hiding a name that is not on the stack must not pop the top window, start the backdrop's fade or
// remove an entry from the manager's list.
TEST_F(Windows, ClosingAWindowThatIsNotOpenChangesNothing) {
  Show(kA);
  H().Advance(0.3);
  Hide(kB);
  H().Advance(0.3);
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA));
  EXPECT_TRUE(TakesInput(kA));
  EXPECT_DOUBLE_EQ(Alpha(kBackdrop), 0.75);
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_window"));
}

TEST_F(Windows, TheManagersHideIntClosesTheTopmostWindow) {
  Show(kA);
  Show(kB);
  H().Advance(0.3);
  std::optional<std::string> hidden;
  // The manager answers with the name of the widget it acted on, which is the stack and not the
  // window that closed.
  f_.Run([&] { hidden = M().HideInt(); });
  EXPECT_EQ(hidden, "int_window");
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA));
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_window"));
}

TEST_F(Windows, TheBackButtonClosesTheTopmostWindowAndThenLetsTheLevelRun) {
  Show(kA);
  H().Advance(0.3);
  Show(kC);
  H().Advance(0.3);
  // The pause is set by hand so that the test can see when it is lifted: the first press leaves
  // it, as one window remains, and the press that empties the stack ends it.
  f_.P().SetLevelPause(true);
  // No dialog of the shell answers yet: the stack closes the window itself.
  EXPECT_TRUE(Back());
  EXPECT_THAT(stack()->Stack(), ElementsAre(kA));
  EXPECT_TRUE(f_.P().LevelPaused()) << "a window is still open";
  H().Advance(0.3);
  EXPECT_TRUE(Back());
  EXPECT_THAT(stack()->Stack(), IsEmpty());
  EXPECT_FALSE(f_.P().LevelPaused());
  EXPECT_FALSE(Back()) << "nothing left to close in a plain room";
}

TEST_F(Windows, TheBackButtonClosesTheCompoundItemHolderInAGameScene) {
  H().WriteAsset("levels/testchapter/mod_testholder.json", plat::Value::parse(R"({"objects": [
    {"name": "inv_complex_box", "kind": "sprite", "width": 400, "height": 300}]})"));
  H().Register<Owner>("assets/levels/testchapter/mod_testholder", "testholder");
  f_.Run([&] {
    // The holder's scene needs a loaded owner before it can be shown, so the module is loaded
    // first, then the holder added, then the scene put in it.
    f_.P().LoadModule("assets/levels/testchapter/mod_testholder");
    M().ComplexInvAdd();
    M().ComplexInvShow("inv_complex_box");
  });
  H().Advance(1);
  auto* holder = f_.P().modules().Get<game::int_complex_inv>("int_complex_inv");
  ASSERT_TRUE(holder && holder->IsOnScreen());
  EXPECT_TRUE(Back());
  EXPECT_EQ(holder->State(), "hiding");
  H().Advance(1);
  EXPECT_FALSE(Back());

  // Without a room list (the menu chapter) the back button leaves scenes alone.
  f_.Run([&] { M().ComplexInvShow("inv_complex_box"); });
  H().Advance(1);
  ASSERT_TRUE(holder->IsOnScreen());
  // Clearing the room names turns the same running chapter into one without a room list, so the
  // two halves of the test differ in nothing else.
  game::HubsOf(f_.P())->game.room_names.clear();
  EXPECT_FALSE(Back());
  EXPECT_TRUE(holder->IsOnScreen());
}

TEST_F(Windows, NoWindowSurvivesALevelSwitch) {
  Show(kA);
  H().Advance(0.3);
  H().Start("testchapter");
  H().Advance(1);
  // The widget is added again after the restart. The new stack must be empty, and the back button
  // must find nothing to close.
  f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Window); });
  EXPECT_THAT(stack()->Stack(), IsEmpty());
  EXPECT_FALSE(S().Visible(kBackdrop));
  EXPECT_FALSE(Back());
}

}  // namespace
