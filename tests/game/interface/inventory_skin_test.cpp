// The plain inventory bar skin, which the bar runs when no task header is
// there: slots 100 apart, a slide between 705 and 778 with the fairies
// flying while it moves, removed item objects kept aside with their own
// handlers back, and no header mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/interface/int_inventory_impl.h"
#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/shared/interface/inventory_fixture.h"

namespace {

using inventory_test::BarOptions;
using inventory_test::kFrame;

// Nothing is set up here beyond the options handed to the shared fixture, so each test starts with
// the bar at rest and empty.
class PlainBar : public inventory_test::BarFixture {
 protected:
  PlainBar() : BarFixture(BarOptions{"pc", false}) {}
  // A non-null result does not tell which skin runs, since the task header's skin may answer to
  // the same type; the first test adds a dynamic_cast for that.
  game::int_inventory_impl* skin() { return f_.P().modules().Get<game::int_inventory_impl>("int_inventory_impl"); }
  bool FairiesActive() { return S().Active(game::int_inventory_impl::kFairies); }
};

TEST_F(PlainBar, WithoutATaskHeaderTheBarRunsThePlainSkin) {
  ASSERT_NE(skin(), nullptr);
  EXPECT_EQ(dynamic_cast<game::int_taskheader_inventory_impl*>(skin()), nullptr);
  EXPECT_DOUBLE_EQ(Y(), 778);

  AddMany("ab");
  EXPECT_DOUBLE_EQ(ItemScale("b"), 0.7) << "this bar never grows its items when it opens";
  // One frame past 0.3 s, so that a move ending there has written its last value and exact
  // comparison holds. Item b is second, at index 1: 1 x 100 = 100.
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::X), 100);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::Y), 0);
}

TEST_F(PlainBar, TheBarSlidesWithItsFairiesFlyingUntilTheirTurnEnds) {
  EXPECT_FALSE(FairiesActive());
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  EXPECT_TRUE(FairiesActive());
  EXPECT_TRUE(skin()->FairiesFlying());
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(Y(), 705);
  // Two separate states: the flying flag drops with the end of the slide, while the fairies'
  // object stays active until its current flight is over, within 0.7 s more.
  EXPECT_FALSE(skin()->FairiesFlying());
  EXPECT_TRUE(FairiesActive()) << "the fairies finish the flight they are in";
  H().Advance(0.7);
  EXPECT_FALSE(FairiesActive());

  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  // Leaving does not close the bar at once. The wait of 0.1 s comes first, then the way down takes
  // up to 0.6 s.
  H().Advance(0.1 + kFrame);
  EXPECT_TRUE(FairiesActive());
  H().Advance(0.6);
  EXPECT_DOUBLE_EQ(Y(), 778);
}

TEST_F(PlainBar, ARemovedItemIsKeptAsideWithItsOwnHandlersBack) {
  const std::string item = Item("a");
  // Read before Add, which puts the bar's ItemDrop handler in its place; read later, there would
  // be nothing to compare the restored handler with.
  const plat::Handler own = f_.P().input().GetHandler(item, plat::Event::Drop);
  Add("a");
  EXPECT_EQ(f_.P().input().GetHandler(item, plat::Event::Drop).op, "ItemDrop");
  Run([&] { bar()->DeleteObject(item); });
  EXPECT_EQ(S().ParentName(item), "int_inventory_items_hub");
  EXPECT_EQ(f_.P().input().GetHandler(item, plat::Event::Drop), own);
  EXPECT_TRUE(f_.P().input().GetHandler(item, plat::Event::Enter).empty());
  EXPECT_FALSE(S().Exists("hub_int_inventory_a"));
}

TEST_F(PlainBar, ArrowsScrollOnPressAndLeavingAnItemLetsTheBarClose) {
  AddMany("abcdefgh");
  H().Advance(0.3 + kFrame);
  ASSERT_TRUE(H().Press("obj_int_inventory_btn_left"));
  // No release and no time passes between press and check, so the scroll has to happen on the
  // press itself.
  EXPECT_EQ(bar()->LeftIndex(), 0);

  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  H().Advance(0.6 + kFrame);
  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  ASSERT_TRUE(H().Enter("inv_b"));
  ASSERT_TRUE(H().Leave("inv_b"));  // straight off the bar
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(PlainBar, HeaderModeMovesNothing) {
  Run([&] { bar()->ShowForTaskHeader(); });
  // Over twice the 0.6 s of a slide, so a slide started by mistake would show in Y.
  H().Advance(1.3);
  EXPECT_DOUBLE_EQ(Y(), 778);
  Run([&] { bar()->HideForTaskHeader(); });
  EXPECT_FALSE(bar()->IsOpenedForTaskHeader());
  EXPECT_FALSE(bar()->IsOpened());
}

}  // namespace
