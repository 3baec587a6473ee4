// The tooltip popup with the game's skin in the test chapter: the rest of
// the pointer it waits for, where it comes up on a plain and a wide screen,
// the fixed place of item and passage names with the core's touch timer,
// and its grow and shrink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/touch.h"

namespace {

using plat::Value;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_popup";
constexpr std::string_view kText = "txt_int_popup";
constexpr std::string_view kPortPath = "assets/levels/common/mod_port_test";

// Stands in for the gameplay core's touch helpers, which a later part of the
// game brings: the touch-popup flag and the start of its timer.
struct PortLog {
  bool active = false;
  int timer_starts = 0;
};
PortLog& Port() {
  static PortLog log;
  return log;
}

class PortStandIn : public plat::Module {
 public:
  explicit PortStandIn(plat::Platform& p) : Module(p) {
    Op("GetActivePopup", [](const Value&) { return Value(Port().active); });
    Op("ShowPopUp", [](const Value&) {
      Port().active = true;
      ++Port().timer_starts;
      return Value();
    });
  }
};

class Popup : public ::testing::Test {
 protected:
  explicit Popup(bool wide = false) : f_(Options(wide)) {}

  static testchapter::Options Options(bool wide) {
    testchapter::Options o;
    o.device.wide_screen = wide;
    return o;
  }

  void SetUp() override {
    Port() = {};
    testchapter::Add<PortStandIn>(f_.P().modules(), kPortPath, "port");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule(kPortPath);
      M().WidgetAdd(game::InterfaceWidget_Popup, 250);
    });
    ASSERT_NE(core(), nullptr);
    // Ten characters of the skin's 18-unit font: 90 by 21.6, a popup of 150 by 41.6.
    f_.P().strings().Set("str_test_popup", "Study room");
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_popup* core() { return f_.P().modules().Get<game::int_popup>("int_popup"); }
  void PointerAt(double x, double y) {
    f_.Run([&] { f_.P().input().PointerMove({x, y}); });
  }
  void Show(std::string_view text, std::vector<Value> params = {}) {
    f_.Run([&] { M().PopupShow(text, params); });
  }
  void Hide() {
    f_.Run([&] { M().PopupHide(); });
  }
  bool Up() { return S().Active(kRoot) && S().Visible(kRoot); }
  double Alpha() { return S().Get(kRoot, plat::Prop::Alpha); }
  double Scale() { return S().Get(kRoot, plat::Prop::ScaleX); }
  void ExpectSize(game::Size2 size) {
    EXPECT_DOUBLE_EQ(core()->PopupSize().w, size.w);
    EXPECT_NEAR(core()->PopupSize().h, size.h, 1e-9);
  }

  testchapter::Fixture f_;
};

class WideScreenPopup : public Popup {
 protected:
  WideScreenPopup() : Popup(true) {}
};

TEST_F(Popup, ComesUpOnlyAfterThePointerHasRestedAndNeverTakesInput) {
  EXPECT_EQ(S().ParentName(game::int_popup::kTimer), "int_top");
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 250);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(core()->PendingHide());

  PointerAt(500, 400);
  Show("str_test_popup");
  H().Advance(0.35 - kFrame);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(core()->PendingHide());
  H().Advance(kFrame);
  EXPECT_TRUE(Up());
  EXPECT_FALSE(core()->PendingHide());
  EXPECT_EQ(H().Text(kText), "Study room");
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{500, 400})) << "it starts at the pointer's tip";
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_DOUBLE_EQ(Scale(), 0);
  EXPECT_FALSE(f_.P().input().TakesInput(kRoot));
}

TEST_F(Popup, MovingOnWithinTheDelayShowsNothing) {
  // Over a passage and away again: the hide cancels the waiting popup.
  PointerAt(500, 400);
  Show("str_test_popup");
  H().Advance(0.3);
  Hide();
  H().Advance(1);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(core()->PendingHide());

  // Over one thing and on to the next: only the last one comes up, a whole
  // delay after it was asked for.
  Show("str_test_popup");
  H().Advance(0.3);
  f_.P().strings().Set("str_test_other", "Attic");
  Show("str_test_other");
  H().Advance(0.35 - kFrame);
  EXPECT_FALSE(Up());
  H().Advance(kFrame);
  EXPECT_TRUE(Up());
  EXPECT_EQ(H().Text(kText), "Attic");
}

TEST_F(Popup, FillsTheTextsPlaceholders) {
  f_.P().strings().Set("str_global_task_1", "Find %1 of %2");
  PointerAt(500, 400);
  Show("str_global_task_1", {Value(3), Value("7")});
  H().Advance(0.35);
  EXPECT_EQ(H().Text(kText), "Find 3 of 7");
}

TEST_F(Popup, StandsAboveThePointerInsideTheScreenOrBelowItNearTheTop) {
  struct Case {
    const char* what;
    plat::Point pointer, end;
  };
  // The popup is 150 by 41.6.
  const std::vector<Case> cases = {
      {"above the pointer, 30 clear", {500, 400}, {500, 349.2}},
      {"at the left edge: 20 inside", {10, 400}, {95, 349.2}},
      {"at the right edge: 20 inside", {1020, 400}, {929, 349.2}},
      {"near the top: below and to the left", {500, 10}, {405, 60.8}},
      {"near the top left: below and to the right, clear of the cursor", {100, 10}, {227, 60.8}},
      {"exactly its height from the top: above", {500, 41.6}, {500, -9.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerAt(c.pointer.x, c.pointer.y);
    Show("str_test_popup");
    H().Advance(0.35);
    ExpectSize({150, 41.6});
    H().Advance(0.2);
    const plat::Point at = S().GetPos(kRoot);
    EXPECT_NEAR(at.x, c.end.x, 1e-9);
    EXPECT_NEAR(at.y, c.end.y, 1e-9);
    EXPECT_DOUBLE_EQ(Alpha(), 1);
    EXPECT_DOUBLE_EQ(Scale(), 1);
    Hide();
    H().Advance(0.2);
  }
}

TEST_F(Popup, StartsFromThePointerWithTheLevelsZoomTakenOut) {
  plat::Touch& touch = f_.P().touch();
  touch.SetPinchZoom(true);
  touch.SetSceneZoom(true);
  ASSERT_TRUE(touch.Pinch(2, {512, 384}));
  PointerAt(612, 484);
  Show("str_test_popup");
  H().Advance(0.35);
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{562, 434}));
}

TEST_F(Popup, SizesItsFrameToTheTextButNeverBelowTwoCorners) {
  PointerAt(500, 400);
  f_.P().strings().Set("str_test_short", "ok");  // 18 by 21.6: a popup of 78 by 41.6
  Show("str_test_short");
  H().Advance(0.35);
  ExpectSize({78, 41.6});
  EXPECT_EQ(S().GetInputRect("grd_int_popup"), (plat::Rect{-57, -23, 114, 46}));
  Hide();
  H().Advance(0.2);

  f_.P().strings().Set("str_test_long", std::string(40, 'x'));  // 360 wide: 420
  Show("str_test_long");
  H().Advance(0.35);
  EXPECT_EQ(S().GetInputRect("grd_int_popup"), (plat::Rect{-210, -23, 420, 46}));
}

TEST_F(Popup, NamesOfItemsAndPassagesStandAboveTheBarAndStartTheTouchTimerOnce) {
  PointerAt(100, 10);
  f_.P().strings().Set("pop_rm_attic", "To the attic");
  Show("pop_rm_attic");
  H().Advance(0.35);
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{512, 645}));
  EXPECT_EQ(Port().timer_starts, 1);
  H().Advance(0.2);
  EXPECT_NEAR(S().GetPos(kRoot).x, 512, 1e-9);
  EXPECT_NEAR(S().GetPos(kRoot).y, 594.2, 1e-9) << "30 above the bar point";

  // While the core's timer runs a second name does not start it again.
  Show("str_inv_key");
  H().Advance(0.35);
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{512, 645}));
  EXPECT_EQ(Port().timer_starts, 1);

  // The core's timer has run out: the next one starts it again; any other
  // text goes by the pointer and leaves the timer alone.
  Port().active = false;
  Show("str_inv_key");
  H().Advance(0.35);
  EXPECT_EQ(Port().timer_starts, 2);
  Port().active = false;
  Show("str_test_popup");
  H().Advance(0.35);
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{100, 10}));
  EXPECT_EQ(Port().timer_starts, 2);
}

TEST_F(Popup, AHideShrinksItAwayFromWhereItStands) {
  PointerAt(500, 400);
  Show("str_test_popup");
  H().Advance(0.35 + 0.2);
  Hide();
  EXPECT_TRUE(core()->PendingHide());
  H().Advance(0.2 - kFrame);
  EXPECT_TRUE(Up());
  EXPECT_GT(Alpha(), 0);
  H().Advance(kFrame);
  EXPECT_FALSE(Up());
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_DOUBLE_EQ(Scale(), 0);

  // Hidden half-way through its grow: it fades and shrinks from there.
  Show("str_test_popup");
  H().Advance(0.35 + 0.1);
  const double alpha = Alpha();
  const double scale = Scale();
  ASSERT_GT(alpha, 0);
  ASSERT_LT(alpha, 1);
  Hide();
  H().Advance(kFrame);
  EXPECT_LE(Alpha(), alpha);
  EXPECT_LE(Scale(), scale);
  H().Advance(0.2);
  EXPECT_FALSE(Up());

  // A second hide changes nothing.
  Hide();
  H().Advance(0.2);
  EXPECT_FALSE(Up());
}

TEST_F(Popup, ANewTextWhileShownFliesOutFromTheNewPointOnceTheDelayEnds) {
  PointerAt(500, 400);
  Show("str_test_popup");
  H().Advance(0.35 + 0.2);
  f_.P().strings().Set("str_test_other", "Attic");
  PointerAt(700, 500);
  Show("str_test_other");
  H().Advance(0.35 - kFrame);
  EXPECT_EQ(H().Text(kText), "Study room");
  EXPECT_NEAR(S().GetPos(kRoot).y, 349.2, 1e-9);
  H().Advance(kFrame);
  EXPECT_EQ(H().Text(kText), "Attic");
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{700, 500}));
  EXPECT_DOUBLE_EQ(Alpha(), 0);
}

TEST_F(WideScreenPopup, StaysInsideTheWideScreensEdges) {
  // The visible screen runs from -171 to 1195.
  struct Case {
    plat::Point pointer, end;
  };
  for (const Case& c : std::vector<Case>{{{-160, 400}, {-76, 349.2}}, {{1180, 400}, {1100, 349.2}},
                                         {{10, 400}, {10, 349.2}}, {{-100, 10}, {27, 60.8}}}) {
    SCOPED_TRACE(c.pointer.x);
    PointerAt(c.pointer.x, c.pointer.y);
    Show("str_test_popup");
    H().Advance(0.35 + 0.2);
    EXPECT_NEAR(S().GetPos(kRoot).x, c.end.x, 1e-9);
    EXPECT_NEAR(S().GetPos(kRoot).y, c.end.y, 1e-9);
    Hide();
    H().Advance(0.2);
  }
}

TEST_F(Popup, GoesWithItsWidget) {
  PointerAt(500, 400);
  Show("str_test_popup");
  f_.Run([&] { M().WidgetRemove(game::InterfaceWidget_Popup); });
  EXPECT_FALSE(S().Exists(game::int_popup::kTimer));
  H().Advance(1);  // the waiting request is gone with it
  Show("str_test_popup");
  H().Advance(1);
  EXPECT_FALSE(S().Exists(kRoot));
}

}  // namespace
