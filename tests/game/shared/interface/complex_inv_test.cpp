// The compound-item holder in the test chapter with the game's skin: a view
// opens over the scene, a part is taken out of it once it stands, and it
// closes again; requests while it fades change nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

// The tests step to just before a fade should end and then across that moment, so a fade that is
// too short or too long fails on one side or the other.
constexpr double kFrame = 1.0 / 60;
// Names the asset that SetUp writes, with "assets/" in front and without ".json". Register and
// LoadModule both take this path, so it has to change together with the WriteAsset call.
constexpr std::string_view kInventoryPath = "assets/levels/testchapter/mod_inventory1";
const std::string kView = "inv_complex_box";
const std::string kPart = "obj_complex_box_key";

// The chapter's inventory: one compound item, a box with a key to take out.
class Inventory : public plat::Module {
 public:
  explicit Inventory(plat::Platform& p) : Module(p) {
    // The key's click event in the JSON finds this op as "inventory1:get_complex_box_key", where
    // "inventory1" is the name passed to Register. The counter shows that a click really ran the
    // op, not only that the key disappeared.
    Op("get_complex_box_key", [this](const plat::Value&) {
      plat_.scene().SetVisible(kPart, false);
      plat_.scene().SetInput(kPart, false);
      ++taken;
      return plat::Value();
    });
  }
  int taken = 0;
};

class Holder : public ::testing::Test {
 protected:
  // The asset is written and the module class registered before LoadModule asks for either by
  // path.
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    h.WriteAsset("levels/testchapter/mod_inventory1.json",
                 plat::Value::parse(R"({"objects": [
                   {"name": "inv_complex_box", "kind": "object", "x": 300, "y": 200},
                   {"name": "spr_complex_box", "kind": "sprite", "parent": "inv_complex_box",
                    "width": 400, "height": 300, "input": false},
                   {"name": "obj_complex_box_key", "kind": "sprite", "parent": "inv_complex_box",
                    "x": 40, "y": 10, "width": 60, "height": 30,
                    "events": {"click": "inventory1:get_complex_box_key"}}
                 ]})"));
    h.Register<Inventory>(std::string(kInventoryPath), "inventory1");
    h.Start("testchapter");
    h.Advance(1);
    f_.Run([&] {
      f_.P().LoadModule(kInventoryPath);
      M().ComplexInvAdd();
    });
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use core() without
    // checking for null again.
    ASSERT_NE(core(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  // Dereferences the lookup, so it may be used only once the chapter has started. The two lookups
  // below hand back the pointer instead, which lets SetUp test core() against null.
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_complex_inv* core() { return f_.P().modules().Get<game::int_complex_inv>("int_complex_inv"); }
  Inventory* inventory() { return f_.P().modules().Get<Inventory>("inventory1"); }
  void Show(const std::string& view) {
    f_.Run([&] { M().ComplexInvShow(view); });
  }
  void Hide() {
    f_.Run([&] { M().ComplexInvHide(); });
  }

  testchapter::Fixture f_;
};

TEST_F(Holder, OpensTheViewFadingInAndOnlyThenLetsAPartBeTaken) {
  EXPECT_FALSE(S().Visible("int_complex_inv"));
  EXPECT_EQ(S().ParentName("int_complex_inv"), M().originhub);
  EXPECT_DOUBLE_EQ(S().Get("int_complex_inv", plat::Prop::Z), 0);

  Show(kView);
  EXPECT_EQ(core()->State(), "showing");
  EXPECT_TRUE(S().Visible("int_complex_inv"));
  EXPECT_TRUE(S().Active("int_complex_inv"));
  // The holder is already visible and active here, but fully transparent: the fade begins at 0 and
  // needs time to advance.
  EXPECT_DOUBLE_EQ(S().Get("int_complex_inv", plat::Prop::Alpha), 0);
  EXPECT_EQ(S().ParentName(kView), "int_complex_inv_impl");
  EXPECT_EQ(S().GetPos(kView), (plat::Point{0, 0}));
  EXPECT_EQ(M().GetCurrentComplexInv(), "") << "not on screen before the fade ends";
  EXPECT_FALSE(H().Click(kPart)) << "no part is taken while the view fades in";

  // Requests during the fade in change nothing.
  Hide();
  // No such item exists in the asset. The name check below would notice if the holder took the
  // request over during the fade.
  Show("inv_complex_other");
  EXPECT_EQ(core()->State(), "showing");
  EXPECT_EQ(core()->GetCurrentName(), kView);

  // 0.5 - 2/60 is about 0.467 s, still inside the fade; the two frames after it bring the total to
  // 0.5 s, where the state must have changed.
  H().Advance(0.5 - 2 * kFrame);
  EXPECT_EQ(core()->State(), "showing");
  H().Advance(2 * kFrame);
  EXPECT_EQ(core()->State(), "shown");
  EXPECT_TRUE(core()->IsOnScreen());
  EXPECT_EQ(M().GetCurrentComplexInv(), kView);
  ASSERT_TRUE(H().Click(kPart));
  EXPECT_EQ(inventory()->taken, 1);

  Show("inv_complex_other");
  EXPECT_EQ(M().GetCurrentComplexInv(), kView) << "a second item is not shown over the first";
}

TEST_F(Holder, IsOffScreenFromTheAcceptedHideAndLetsTheViewGoAtTheEnd) {
  Show(kView);
  // One frame more than the fade, so the test does not depend on the exact frame in which it ends.
  H().Advance(0.5 + kFrame);
  ASSERT_TRUE(core()->IsOnScreen());
  ASSERT_TRUE(H().Click(kPart));

  Hide();
  EXPECT_EQ(core()->State(), "hiding");
  // On-screen status ends with the request, not with the fade, so the facade reports no item
  // although the view is still fading.
  EXPECT_FALSE(core()->IsOnScreen());
  EXPECT_EQ(M().GetCurrentComplexInv(), "");
  EXPECT_FALSE(H().Click(kPart));
  Hide();
  Show(kView);
  EXPECT_EQ(core()->State(), "hiding") << "requests during the fade out change nothing";

  H().Advance(0.5 + kFrame);
  EXPECT_EQ(core()->State(), "hidden");
  EXPECT_FALSE(S().Visible("int_complex_inv"));
  EXPECT_FALSE(S().Active("int_complex_inv"));
  EXPECT_EQ(S().ParentName(kView), "") << "the view hangs nowhere once closed";
  // The view is detached, not destroyed, and the core still remembers its name, while the facade's
  // GetCurrentComplexInv gives an empty string because nothing is on screen.
  EXPECT_TRUE(S().Exists(kView));
  EXPECT_EQ(core()->GetCurrentName(), kView);
  EXPECT_EQ(M().GetCurrentComplexInv(), "");

  // It opens again as it was left.
  Show(kView);
  H().Advance(0.5 + kFrame);
  EXPECT_TRUE(core()->IsOnScreen());
  // The op hid the key before the view was closed. It is still hidden now, so reopening must reuse
  // the same objects and not reset them.
  EXPECT_FALSE(S().Visible(kPart));
}

}  // namespace
