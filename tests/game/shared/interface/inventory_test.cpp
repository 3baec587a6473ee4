// The inventory bar in the test chapter, with the task header added first as
// every chapter does (so it runs the header's skin of the bar): stacks,
// the visible window and its arrows, opening and the close delay, flights in
// with their arrival actions, hover, drag and drop with the fly-back, auto-hide,
// header mode and the z commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/inventory_fixture.h"
#include "platform/flights.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using inventory_test::BarOptions;
using inventory_test::kFrame;
using inventory_test::kSkinRoot;
using inventory_test::kTarget;

// Gives the tests below a short suite name and passes the options on, so a derived suite can run
// the same fixture on another platform. Each test gets a fresh chapter from SetUp: a bar at z 2
// with no items, and a drop target at 700, 300.
class Bar : public inventory_test::BarFixture {
 protected:
  // The default argument keeps the class default-constructible, which TEST_F needs; it yields "pc"
  // with the task header present.
  explicit Bar(BarOptions o = {}) : BarFixture(std::move(o)) {}
};

// The skin is registered as "int_inventory_impl", so the type asked for in the lookup is what
// tells the header's variant apart. The values checked here are the baseline for the later tests:
// seven visible slots and a closed Y of 716.
TEST_F(Bar, RunsTheHeadersSkinUnderItsCoreAtItsZOrder) {
  EXPECT_NE(f_.P().modules().Get<game::int_taskheader_inventory_impl>("int_inventory_impl"), nullptr);
  EXPECT_EQ(S().ParentName(kSkinRoot), "int_inventory");
  EXPECT_EQ(S().ParentName("int_inventory"), "layer_interface_internal");
  EXPECT_EQ(Get("int_inventory", plat::Prop::Z), 2);
  EXPECT_EQ(bar()->VisibleCount(), 7);
  EXPECT_DOUBLE_EQ(Y(), 716) << "it starts closed";
  EXPECT_FALSE(bar()->IsOpened());
  EXPECT_TRUE(bar()->GetAutohide());
  EXPECT_THAT(bar()->GetInvObjects(), IsEmpty());
}

// Four adds of two names give two entries, because a repeated name raises the count of its
// existing slot instead of making a second hub.
TEST_F(Bar, AddsOfOneItemStackInOneSlotAndARemovalTakesThemAll) {
  Add("a");
  Add("a");
  Add("b");
  Add("a");
  ASSERT_EQ(bar()->Objects().size(), 2u);
  EXPECT_EQ(bar()->Count("inv_a"), 3);
  EXPECT_EQ(S().FindDescendants("obj_int_inventory", "hub_int_inventory_").size(), 2u);
  EXPECT_EQ(S().ParentName("inv_a"), "itm_int_inventory_a");
  EXPECT_EQ(Get("itm_int_inventory_a", plat::Prop::Z), 13);
  EXPECT_EQ(S().GetResource("spr_int_inventory_a_back"), "assets/interface/int_inventory/inventory_back");
  EXPECT_THAT(Positions(), ElementsAre(0, 1));
  // A change of layout moves the hubs for 0.3 s; the extra frame carries the clock past the end,
  // so exact positions can be compared. Slots lie 85 apart, which puts position 1 at X 85.
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::X), 85);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::Y), 2);

  // One call drops the whole stack of three, not a single copy, and b then slides from position 1
  // to 0.
  Run([&] { bar()->DeleteObject("inv_a"); });
  EXPECT_EQ(bar()->Count("inv_a"), 0);
  EXPECT_FALSE(S().Exists("inv_a")) << "this skin keeps no removed item objects";
  EXPECT_FALSE(S().Exists("hub_int_inventory_a"));
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::X), 0);

  Run([&] { bar()->DeleteObject("inv_a"); });  // not in the bar any more
  EXPECT_THAT(Positions(), ElementsAre(0));
}

// A reported position is the list index minus LeftIndex, and the visible window covers positions 0
// to 6. Negative values lie before the window and values from 7 up lie after it.
TEST_F(Bar, NewItemsScrollTheWindowAndTheArrowsFollowWhatLiesBeyondIt) {
  AddMany("abcdefg");
  EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(ArrowAvailable("left"));
  EXPECT_FALSE(ArrowAvailable("right"));

  // The eighth entry does not fit in seven slots, so the window moves to 8 - 7 = 1 to show the
  // newest one. Entry a is then at 0 - 1 = -1, which is why only the left arrow becomes available.
  Add("h");
  EXPECT_EQ(bar()->LeftIndex(), 1);
  EXPECT_THAT(Positions(), ElementsAre(-1, 0, 1, 2, 3, 4, 5, 6));
  EXPECT_TRUE(ArrowAvailable("left"));
  EXPECT_FALSE(ArrowAvailable("right"));
  H().Advance(0.3 + kFrame);
  // The first entry waits just left of the window, shrunk and transparent.
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_a", plat::Prop::X), -85);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_a", plat::Prop::ScaleX), 0);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_a", plat::Prop::Alpha), 0);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_h", plat::Prop::X), 6 * 85);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_h", plat::Prop::Alpha), 1);

  // The ninth add moves the window to 9 - 7 = 2 and starts a new layout. The click that follows is
  // delivered, since Release succeeds, but the bar ignores it until the hubs have settled.
  Add("i");
  ASSERT_TRUE(H().Release("obj_int_inventory_btn_left"));
  EXPECT_EQ(bar()->LeftIndex(), 2) << "an arrow does nothing while the items move";
  H().Advance(0.3 + kFrame);
  ASSERT_TRUE(H().Release("obj_int_inventory_btn_left"));
  EXPECT_EQ(bar()->LeftIndex(), 1);
  EXPECT_THAT(Positions(), ElementsAre(-1, 0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_TRUE(ArrowAvailable("left"));
  EXPECT_TRUE(ArrowAvailable("right"));
  H().Advance(0.3 + kFrame);
  // Scrolling left by one: the last visible one leaves at n, one comes in at 0.
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_i", plat::Prop::X), 7 * 85);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_i", plat::Prop::ScaleX), 0);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::X), 0);
  EXPECT_DOUBLE_EQ(Get("hub_int_inventory_b", plat::Prop::ScaleX), 1);

  ASSERT_TRUE(H().Release("obj_int_inventory_btn_left"));
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(bar()->LeftIndex(), 0);
  EXPECT_FALSE(ArrowAvailable("left"));
  EXPECT_FALSE(H().Release("obj_int_inventory_btn_left")) << "no input at the start of the list";
  // A direction that is neither arrow must not start a layout, or the bar would count as moving
  // and ignore real clicks.
  Run([&] { bar()->ArrowClick("up"); });
  EXPECT_FALSE(bar()->IsObjectsMoving());

  // Item() only returns the name here, because each object still exists until its own removal;
  // were it gone, the helper would create it again.
  for (char c : std::string("abcdefghi")) Run([&] { bar()->DeleteObject(Item(std::string(1, c))); });
  EXPECT_FALSE(ArrowAvailable("left")) << "an empty bar has no arrow to use";
  EXPECT_FALSE(ArrowAvailable("right"));
}

// After nine adds the window starts at 2. Each case scrolls it, removes one entry and checks that
// the seven slots are filled again from whichever side has an entry to give.
TEST_F(Bar, RemovingAVisibleItemPullsANeighbourIntoTheWindow) {
  struct Case {
    const char* name;
    std::string letters;
    std::string show;  // scrolled to first
    std::string remove;
    // LeftIndex expected after the removal. In the first case it goes from 2 to 1, so that eight
    // entries still fill the window up to position 6.
    int left_after;
    std::vector<int> positions;
  };
  for (const Case& c : std::vector<Case>{
           // The entry before the window comes in on the left.
           {"window scrolled", "abcdefghi", "i", "e", 1, {-1, 0, 1, 2, 3, 4, 5, 6}},
           // At the start of the list the entry after the window comes in on the right.
           {"window at the start", "abcdefghi", "a", "c", 0, {0, 1, 2, 3, 4, 5, 6, 7}},
           // An entry before the window moves the window with it.
           {"entry before the window", "abcdefghi", "i", "a", 1, {-1, 0, 1, 2, 3, 4, 5, 6}},
       }) {
    SCOPED_TRACE(c.name);
    // Empties the bar left by the previous case; on the first pass there is nothing to remove. The
    // name is copied out before the call that deletes its entry. Item() then builds new objects,
    // since a removal destroys the old ones.
    for (const auto& e : bar()->GetInvObjects()) {
      const std::string name = e["name"];
      Run([&] { bar()->DeleteObject(name); });
    }
    AddMany(c.letters);
    // No time passes between these calls and the checks: the index and positions change at once,
    // and only the hubs on the screen take 0.3 s to follow.
    Run([&] { bar()->ShowObject(Item(c.show)); });
    Run([&] { bar()->DeleteObject(Item(c.remove)); });
    EXPECT_EQ(bar()->LeftIndex(), c.left_after);
    EXPECT_EQ(Positions(), c.positions);
  }
}

TEST_F(Bar, ShowObjectScrollsOnlyToItemsOutOfViewAndNeverOpensTheBar) {
  AddMany("abcdefghi");
  EXPECT_EQ(bar()->LeftIndex(), 2);
  H().Advance(0.3 + kFrame);

  Run([&] { bar()->ShowObject("inv_a"); });
  EXPECT_EQ(bar()->LeftIndex(), 0);
  H().Advance(0.3 + kFrame);
  // Entry i has index 8, so making it the last of seven visible slots needs a left index of 8 - 6
  // = 2. Scrolling back to a took the window to 0, with a as the first visible one.
  Run([&] { bar()->ShowObject("inv_i"); });
  EXPECT_EQ(bar()->LeftIndex(), 2) << "the item becomes the last one visible";
  H().Advance(0.3 + kFrame);

  // Entry e has index 4, which is position 2 in a window starting at 2, so there is nothing to
  // scroll. The layout before it had time to finish, so any movement seen here would come from
  // these two calls.
  Run([&] { bar()->ShowObject("inv_e"); });
  Run([&] { bar()->ShowObject("inv_nothing"); });
  EXPECT_EQ(bar()->LeftIndex(), 2);
  EXPECT_FALSE(bar()->IsObjectsMoving()) << "no layout for a visible or unknown item";
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(Bar, OpensUnderThePointerAndClosesATenthOfASecondAfterItLeaves) {
  Add("a");
  EXPECT_FALSE(bar()->IsOpened()) << "an add without a flight leaves a closed bar closed";
  EXPECT_DOUBLE_EQ(ItemScale("a"), 0);

  ASSERT_TRUE(H().Enter("spr_int_inventory_header"));
  EXPECT_TRUE(bar()->IsOpened());
  // The slide from 716 to 639 takes 0.6 s, and the item grows from 0 to its resting scale of 0.7
  // in the same time.
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(Y(), 639);
  EXPECT_DOUBLE_EQ(ItemScale("a"), 0.7);

  Run([&] { bar()->Hide(); });
  H().Advance(0.5);
  EXPECT_TRUE(bar()->IsOpened()) << "a hide without pointer information keeps the pointer on the bar";

  // The leave starts a 0.1 s delay and Hide(false) restarts it 0.05 s later. At 0.12 s after the
  // leave only 0.07 s of the new delay has run, so the bar is still open; 0.05 s more takes it
  // past the end.
  ASSERT_TRUE(H().Leave("spr_int_inventory_header"));
  H().Advance(0.05);
  Run([&] { bar()->Hide(false); });
  H().Advance(0.07);
  EXPECT_TRUE(bar()->IsOpened()) << "the later request starts the delay again";
  H().Advance(0.05);
  EXPECT_FALSE(bar()->IsOpened());
  H().Advance(0.6);
  EXPECT_DOUBLE_EQ(Y(), 716);
  EXPECT_DOUBLE_EQ(ItemScale("a"), 0);
}

// The picked object is put under a numbered fly object on the top layer, which starts at the
// object's own room position. The arrival callback belongs to the landing, so it has not run right
// after the add.
TEST_F(Bar, APickedObjectFliesIntoItsSlotAndItsArrivalRunsAtTheLanding) {
  const std::string folder = Loose("obj_hall_folder");
  int arrived = 0;
  Add("folder", folder, [&] { ++arrived; });
  EXPECT_FALSE(S().InputOn(folder));
  EXPECT_EQ(S().ParentName(folder), "fly_int_inventory_folder_1");
  EXPECT_EQ(S().ParentName("fly_int_inventory_folder_1"), "int_top");
  EXPECT_EQ(S().GetPos("fly_int_inventory_folder_1"), (plat::Point{400, 300}));
  EXPECT_TRUE(bar()->IsOpened()) << "a flight opens the bar";
  EXPECT_EQ(bar()->FlightCount(), 1);
  const auto flights = f_.P().flights().Active();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0]->toobj_name, "sub_int_inventory_folder");
  EXPECT_TRUE(flights[0]->show) << "the first copy fills a new slot";
  EXPECT_EQ(arrived, 0);

  // The flight lasts 0.5 s. Its landing runs the callback, destroys both the picked object and its
  // carrier, and brings the flight count to 0, which lets the bar close.
  H().Advance(0.5 + kFrame);
  EXPECT_EQ(arrived, 1);
  EXPECT_GT(ItemScale("folder"), 0.6) << "made at 0 in the closed bar, it grows as the bar opens";
  EXPECT_FALSE(S().Exists(folder));
  EXPECT_FALSE(S().Exists("fly_int_inventory_folder_1"));
  EXPECT_EQ(bar()->FlightCount(), 0);
  EXPECT_TRUE(bar()->IsOpened());
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened()) << "closes 0.1 s after the landing";
  EXPECT_EQ(arrived, 1);
}

// The flights start at 0 and 0.2 s and so land at 0.5 and 0.7 s. Each carries its own callback
// although both feed one slot, so neither landing may run or overwrite the other's.
TEST_F(Bar, TwoAddsOfOneItemInFlightEachRunTheirOwnArrivalOnce) {
  std::vector<std::string> arrivals;
  Add("coin", Loose("obj_hall_coin_1"), [&] { arrivals.push_back("first"); });
  H().Advance(0.2);
  Add("coin", Loose("obj_hall_coin_2", 600, 200), [&] { arrivals.push_back("second"); });
  EXPECT_TRUE(S().Exists("fly_int_inventory_coin_1"));
  EXPECT_TRUE(S().Exists("fly_int_inventory_coin_2"));
  EXPECT_EQ(S().FindDescendants("obj_int_inventory", "hub_int_inventory_").size(), 1u);
  EXPECT_FALSE(f_.P().flights().Active().back()->show) << "the second copy fills no new slot";

  // The clock now stands just past 0.5 s, between the two landings. The first landing must not
  // close the bar while the count of flights is still above 0.
  H().Advance(0.3 + kFrame);
  EXPECT_THAT(arrivals, ElementsAre("first"));
  EXPECT_FALSE(S().Exists("fly_int_inventory_coin_1"));
  EXPECT_TRUE(bar()->IsOpened()) << "the second copy still flies";
  H().Advance(0.2);
  EXPECT_THAT(arrivals, ElementsAre("first", "second"));
  EXPECT_EQ(bar()->Count("inv_coin"), 2);
  // A further second shows that no callback runs again once its flight is over.
  H().Advance(1);
  EXPECT_THAT(arrivals, ElementsAre("first", "second"));
}

TEST_F(Bar, AnAddWhileTheLevelLoadsFliesNothingAndArrivesAtOnce) {
  const std::string folder = Loose("obj_hall_folder");
  // The flag is up only during the add, and that is enough to choose the path without a flight: no
  // carrier is made, the bar stays closed and the new item keeps scale 0.
  f_.P().device().level_loading = true;
  int arrived = 0;
  Add("folder", folder, [&] { ++arrived; });
  f_.P().device().level_loading = false;
  // Off the screen at once; the rest of the load's parts may still address it.
  EXPECT_FALSE(S().IsAttached(S().IndexOf(folder)));
  Run([&] { bar()->EndLoad(); });
  EXPECT_FALSE(S().Exists(folder)) << "gone at the load's end";
  EXPECT_EQ(arrived, 1);
  EXPECT_THAT(f_.P().flights().Active(), IsEmpty());
  EXPECT_FALSE(S().Exists("fly_int_inventory_folder_1"));
  EXPECT_FALSE(bar()->IsOpened());
  EXPECT_DOUBLE_EQ(ItemScale("folder"), 0);
}

TEST_F(Bar, AnItemTakenOutWhileItFliesInLandsWithoutItsArrival) {
  const std::string folder = Loose("obj_hall_folder");
  int arrived = 0;
  Add("folder", folder, [&] { ++arrived; });
  H().Advance(0.2);
  // Removing the entry cancels the arrival but not the flight. The flight goes on to its landing
  // at 0.5 s, where the picked object and the carrier are still cleaned up and the hold on the bar
  // is released.
  Run([&] { bar()->DeleteObject("inv_folder"); });
  EXPECT_TRUE(bar()->IsOpened()) << "the copy still flies";
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(arrived, 0);
  EXPECT_FALSE(S().Exists(folder));
  EXPECT_FALSE(S().Exists("fly_int_inventory_folder_1"));
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(Bar, HoveringAnItemZoomsItHoldsTheBarOpenAndRunsItsOwnHandlers) {
  // The item's own handler is set before the add, because the bar replaces it with ItemMouseEnter
  // and calls the original from there. The item's name goes in front of the handler's own
  // arguments, hence the "enter inv_a" that is recorded.
  f_.P().input().SetHandler(Item("a"), plat::Event::Enter, {"testinv", "note", plat::Value::array({"enter"}), true});
  Add("a");
  EXPECT_EQ(f_.P().input().GetHandler("inv_a", plat::Event::Enter).op, "ItemMouseEnter");
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  H().Advance(0.6 + kFrame);

  // From the bar onto the item: the bar's leave asks to close, the item's enter holds it.
  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  ASSERT_TRUE(H().Enter("inv_a"));
  EXPECT_THAT(inv().used, ElementsAre("enter inv_a"));
  // This wait covers the zoom from 0.7 to 0.8 and also outlasts the 0.1 s delay begun by the bar's
  // leave, so an open bar shows that the item's enter cancelled the close.
  H().Advance(0.15 + kFrame);
  EXPECT_TRUE(bar()->IsOpened());
  EXPECT_DOUBLE_EQ(ItemScale("a"), 0.8);

  ASSERT_TRUE(H().Leave("inv_a"));
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened()) << "leaving an item lets the bar close 0.1 s later";
}

TEST_F(Bar, ADropThatUsesTheItemEndsTheDragWithoutAFlyBack) {
  Add("key");
  // Makes use_item delete the item from within its own drop handler, so the bar has to finish the
  // drop with an entry that is already gone.
  inv().take.insert("inv_key");
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  H().Advance(0.6 + kFrame);

  ASSERT_TRUE(H().Drag("inv_key", kTarget));
  EXPECT_THAT(inv().used, ElementsAre("inv_key@obj_hall_target"));
  EXPECT_EQ(bar()->Count("inv_key"), 0);
  EXPECT_FALSE(S().Exists("inv_key"));
  EXPECT_EQ(bar()->GetDraggingObject(), std::nullopt);
  EXPECT_THAT(f_.P().flights().Active(), IsEmpty());
  EXPECT_TRUE(f_.P().cursors().PointerVisible());
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");

  // The close would not come if the finished drag or a leftover flight still held the bar.
  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

// Here use_item leaves the item in the bar, which counts as a miss. The item is sent home by a
// CursorToInventory flight, with its input off until it lands.
TEST_F(Bar, AMissFliesTheItemBackAndADropDuringThatFlightIsIgnored) {
  Add("key");
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  H().Advance(0.6 + kFrame);

  ASSERT_TRUE(H().Drag("inv_key", kTarget));
  EXPECT_THAT(inv().used, ElementsAre("inv_key@obj_hall_target"));
  EXPECT_EQ(bar()->GetDraggingObject(), std::nullopt);
  EXPECT_FALSE(S().InputOn("inv_key"));
  const auto flights = f_.P().flights().Active();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0]->kind, plat::FlightKind::CursorToInventory);
  EXPECT_EQ(flights[0]->obj_name, "itm_int_inventory_key");
  EXPECT_EQ(flights[0]->scale, 0.7);
  EXPECT_EQ(bar()->FlightCount(), 1);
  // It starts from where it was dropped.
  EXPECT_NEAR(S().ToField("itm_int_inventory_key").x, 700, 1e-6);

  // Calling ItemDrop directly gets round the disabled input, so this checks the bar's own guard:
  // use_item must not be called again during the fly-back.
  Run([&] { bar()->ItemDrop("inv_key"); });
  EXPECT_EQ(inv().used.size(), 1u) << "a second drop while it flies back does nothing";

  // The fly-back takes 0.2 s. Both the slot's node and the item inside it must be back at 0, 0, or
  // the next drag would start with an offset.
  H().Advance(0.2 + kFrame);
  EXPECT_EQ(S().GetPos("itm_int_inventory_key"), (plat::Point{0, 0}));
  EXPECT_EQ(S().GetPos("inv_key"), (plat::Point{0, 0}));
  EXPECT_DOUBLE_EQ(ItemScale("key"), 0.7);
  EXPECT_TRUE(S().InputOn("inv_key"));
  EXPECT_EQ(bar()->FlightCount(), 0);

  ASSERT_TRUE(H().Drag("inv_key", kTarget)) << "home again, it can be dragged once more";
  EXPECT_EQ(inv().used.size(), 2u);
}

TEST_F(Bar, TheBarStaysOpenWhileAnItemIsOnTheCursor) {
  Add("key");
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  // Starts the drag without a drop, so the item stays on the cursor. The leave that follows asks
  // the bar to close, and the 1 s wait is far longer than the 0.1 s delay.
  Run([&] { bar()->ItemDragStart("inv_key"); });
  EXPECT_FALSE(f_.P().cursors().PointerVisible());
  EXPECT_EQ(bar()->GetDraggingObject(), "inv_key");
  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  H().Advance(1);
  EXPECT_TRUE(bar()->IsOpened());
  EXPECT_EQ(bar()->GetDraggingObject(), "inv_key") << "the pick-up flight has landed";

  Run([&] { bar()->ObjectDoNotDrop(); });
  Run([&] { bar()->ItemDrop("inv_key"); });
  EXPECT_EQ(bar()->GetDraggingObject(), std::nullopt) << "every drop ends the drag";
  EXPECT_TRUE(f_.P().cursors().PointerVisible());
  // The item's way home holds the bar for 0.2 s, and only its landing starts the 0.1 s close
  // delay, so the bar closes about 0.3 s after the drop.
  H().Advance(0.2 + kFrame);
  EXPECT_TRUE(bar()->IsOpened());
  H().Advance(0.1);
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(Bar, RemovingTheDraggedItemLeavesAnotherFlightHoldingTheBarOpen) {
  Add("key");
  Add("folder", Loose("obj_hall_folder"));
  // Two things now hold the bar: the dragged key and the folder's 0.5 s flight. Deleting the key
  // must release only its own share, leaving a flight count of 1.
  Run([&] { bar()->ItemDragStart("inv_key"); });
  Run([&] { bar()->DeleteObject("inv_key"); });
  EXPECT_EQ(bar()->GetDraggingObject(), std::nullopt);
  EXPECT_TRUE(f_.P().cursors().PointerVisible());
  EXPECT_EQ(bar()->FlightCount(), 1);
  H().Advance(0.3);
  EXPECT_TRUE(bar()->IsOpened()) << "the folder is still on its way";
  // Together with the 0.3 s above this reaches the folder's landing at 0.5 s and the 0.1 s delay
  // after it, with two frames to spare.
  H().Advance(0.2 + 0.1 + 2 * kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(Bar, WithAutoHideOffTheBarOpensAtOnceAndNothingClosesIt) {
  Add("a");
  Run([&] { bar()->SetAutohide(false, true); });
  EXPECT_TRUE(bar()->IsOpened());
  EXPECT_DOUBLE_EQ(Y(), 639) << "at its open place without a slide";
  EXPECT_DOUBLE_EQ(ItemScale("a"), 0) << "a forced open leaves the items' scale";
  // Entering and leaving would normally start the close delay; with auto-hide off neither that nor
  // an explicit Hide(false) has any effect.
  ASSERT_TRUE(H().Enter("spr_int_inventory"));
  ASSERT_TRUE(H().Leave("spr_int_inventory"));
  Run([&] { bar()->Hide(false); });
  H().Advance(1);
  EXPECT_TRUE(bar()->IsOpened());
  EXPECT_DOUBLE_EQ(Y(), 639);

  Run([&] { bar()->SetAutohide(true); });
  Run([&] { bar()->Hide(false); });
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

TEST_F(Bar, HeaderModeSlidesTheBarOutOfSightAndBack) {
  // Both modes run on the same bar, so the second pass also shows that the first left it usable.
  // The item is added only once, since a second add would just raise its count.
  for (bool autohide : {true, false}) {
    SCOPED_TRACE(autohide ? "auto-hide on" : "auto-hide off");
    if (!bar()->Count("inv_a")) Add("a");
    Run([&] { bar()->SetAutohide(autohide); });

    // The change has two parts of 0.6 s each: the bar first slides down past 820 and is hidden
    // with its input off, then it moves unseen to its header place at 596.
    Run([&] { bar()->ShowForTaskHeader(); });
    EXPECT_TRUE(bar()->IsOpenedForTaskHeader());
    H().Advance(0.6 - kFrame);
    EXPECT_GT(Y(), 820);
    EXPECT_TRUE(S().Visible(kSkinRoot));
    H().Advance(2 * kFrame);
    EXPECT_FALSE(S().Visible(kSkinRoot)) << "out of sight at 0.6 s";
    EXPECT_FALSE(S().InputOn(kSkinRoot));
    H().Advance(0.6);
    EXPECT_DOUBLE_EQ(Y(), 596);
    // The wait of 0.2 s is twice the usual close delay, so a close that was wrongly scheduled
    // would show.
    Run([&] { bar()->Hide(false); });
    H().Advance(0.2);
    EXPECT_TRUE(bar()->IsOpened()) << "nothing closes the bar in header mode";

    // The way back mirrors it: 0.6 s unseen, then the bar is made visible below the screen and
    // slides up to its resting place. That place depends on auto-hide: 716 when on, 639 when off.
    Run([&] { bar()->HideForTaskHeader(); });
    EXPECT_FALSE(bar()->IsOpenedForTaskHeader());
    H().Advance(0.6 - kFrame);
    EXPECT_FALSE(S().Visible(kSkinRoot));
    H().Advance(2 * kFrame);
    EXPECT_TRUE(S().Visible(kSkinRoot)) << "back in sight at 0.6 s, below the screen";
    EXPECT_TRUE(S().InputOn(kSkinRoot));
    EXPECT_GT(Y(), 716);
    H().Advance(1.2);
    EXPECT_DOUBLE_EQ(Y(), autohide ? 716 : 639) << "closed, or open when pinned open";
    EXPECT_DOUBLE_EQ(ItemScale("a"), autohide ? 0 : 0.7);
    EXPECT_FALSE(bar()->IsOpened()) << "the open flag waits for the next Show";
  }
}

TEST_F(Bar, OnTheWayToTheAchievementsTheBarStaysOutOfSight) {
  auto* core = f_.P().modules().Get<game::common_impl>("common_impl");
  ASSERT_NE(core, nullptr);
  Add("a");
  Run([&] { bar()->ShowForTaskHeader(); });
  H().Advance(1.3);
  ASSERT_FALSE(S().Visible(kSkinRoot));

  // A notice's click sends the player away while the header is up.
  core->go_acievements = true;
  Run([&] { bar()->HideForTaskHeader(); });
  // Longer than the whole return of about 1.8 s, so the bar has had every chance to reappear.
  H().Advance(1.9);
  EXPECT_FALSE(S().Visible(kSkinRoot));
  EXPECT_FALSE(S().InputOn(kSkinRoot));
  EXPECT_DOUBLE_EQ(Y(), 716) << "it still goes to its closed place";
  S().SetVisible(kSkinRoot, false);
  Run([&] { bar()->Show(true); });
  H().Advance(0.7);
  EXPECT_FALSE(S().Visible(kSkinRoot)) << "opening does not bring it back either";

  core->go_acievements = false;
  // The wait covers the 0.1 s delay and the 0.6 s slide, so the next Show opens a closed bar and,
  // with the flag cleared, brings it back into sight.
  Run([&] { bar()->Hide(false); });
  H().Advance(0.8);
  Run([&] { bar()->Show(true); });
  H().Advance(0.7);
  EXPECT_TRUE(S().Visible(kSkinRoot));
  EXPECT_TRUE(S().InputOn(kSkinRoot));
}

// The steps are relative to the z of 2 given in SetUp: one increase makes 3, and two decreases
// then make 1.
TEST_F(Bar, EachZCommandMovesTheBarByOne) {
  Run([&] { f_.P().bus().Send(game::Command_Inventory_IncreaseZ, plat::Value::object()); });
  EXPECT_EQ(Get("int_inventory", plat::Prop::Z), 3);
  Run([&] { f_.P().bus().Send(game::Command_Inventory_DecreaseZ, plat::Value::object()); });
  Run([&] { f_.P().bus().Send(game::Command_Inventory_DecreaseZ, plat::Value::object()); });
  EXPECT_EQ(Get("int_inventory", plat::Prop::Z), 1);
}

TEST_F(Bar, SwitchSelectsTheHeadersInventoryTab) {
  auto* header = f_.P().modules().Get<game::int_taskheader>("int_taskheader");
  ASSERT_NE(header, nullptr);
  Run([&] { header->Show(); });
  // Lets the header finish its opening before the tab is switched.
  H().Advance(1.2 + kFrame);
  H().ClearMessages();
  Run([&] { bar()->Switch(); });
  EXPECT_FALSE(header->IsTask());
  EXPECT_EQ(Get("int_inventory", plat::Prop::Z), 3) << "the bar comes in front of the task panel";
}

// Eight entries put the window at 1. Without an entry before it the left arrow would take no
// input, and Enter on it would fail.
TEST_F(Bar, ControlsLightTheirGlowAndHoldTheBarOpenWhileThePointerIsOnThem) {
  AddMany("abcdefgh");  // something before the window: the left arrow takes input
  H().Advance(0.3 + kFrame);
  for (const std::string control : {"left", "global_task"}) {
    SCOPED_TRACE(control);
    const std::string obj = "obj_int_inventory_btn_" + control;
    const std::string glow = "spr_int_inventory_btn_" + control + "_focus";
    ASSERT_TRUE(H().Enter(obj));
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    EXPECT_TRUE(bar()->IsOpened());
    // The glow fades in over 0.3 s, so halfway its alpha lies strictly between 0 and 1, which
    // tells a fade from a jump.
    H().Advance(0.15);
    EXPECT_GT(Get(glow, plat::Prop::Alpha), 0);
    EXPECT_LT(Get(glow, plat::Prop::Alpha), 1);
    H().Advance(0.15 + kFrame);
    EXPECT_DOUBLE_EQ(Get(glow, plat::Prop::Alpha), 1);
    ASSERT_TRUE(H().Leave(obj));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    // The bar has to close before the next control is tried, so that the open bar seen there is
    // the work of that control's own enter.
    H().Advance(0.1 + kFrame);
    EXPECT_FALSE(bar()->IsOpened());
    H().Advance(0.3);
    EXPECT_DOUBLE_EQ(Get(glow, plat::Prop::Alpha), 0);
  }
}

// Runs the same fixture with the device reporting "android", for behaviour that depends on the
// platform.
class AndroidBar : public Bar {
 protected:
  AndroidBar() : Bar(BarOptions{"android", true}) {}
};

TEST_F(AndroidBar, TheFlightStartsAtTheScenePositionTimesTheInterfaceScale) {
  // The scale must be set before the add, which fixes the start of the flight. Unequal factors
  // show that each axis uses its own: 400 * 1.5 = 600 and 300 * 2 = 600, while swapped ones would
  // give 800 and 450.
  S().SetScale("layer_interface_internal", 1.5, 2);
  Add("folder", Loose("obj_hall_folder", 400, 300));
  EXPECT_EQ(S().GetPos("fly_int_inventory_folder_1"), (plat::Point{600, 600}));
}

}  // namespace
