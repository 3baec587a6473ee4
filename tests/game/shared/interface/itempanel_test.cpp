// The item panel's core: the window of seven and its arrows, removal and the
// window's shift, drag and drop with the flight home, the hide that gives
// the scene its items and handlers back, the hint's candidates, completion
// and the developer space key; for the game's panel and, where they part,
// for the framework's core.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/shared/interface/int_itempanel.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "itempanel_fixture.h"
#include "platform/bus.h"
#include "platform/flights.h"

namespace {

using namespace itempanel_test;
using game::int_itempanel;
using plat::Value;

// These tests run against the game's panel, because the fixture's default options have game set to
// true. SetUp leaves the scene open with an empty panel. A test then fills the panel through
// ShowItems or Show, acts on it, advances the harness clock past the slide or flight concerned and
// reads the scene back.
class ItemPanel : public PanelFixture {};

class FrameworkItemPanel : public PanelFixture {
 protected:
  // With game set to false, SetUp adds the panel widget without a module path, still at z 3, and
  // the framework's core answers instead of the game's panel.
  FrameworkItemPanel() : PanelFixture(PanelOptions{.game = false}) {}
};

// --- the window -------------------------------------------------------------------------------

TEST_F(ItemPanel, TheWindowIsTheConfiguredSevenSlots) {
  // The tables and coordinates further down are written for seven slots: window slots 0 to 6, with
  // 7 as the parking place on the right. Another configured size would break those numbers, so it
  // is checked first.
  EXPECT_EQ(f_.P().config().InventorySize(), 7);
  EXPECT_EQ(panel()->VisibleCount(), 7);
}

TEST_F(ItemPanel, ShowLaysTheEntriesOutInTheWindowAndParksTheRest) {
  // Slots 0 to 6 are in the window, and entries beyond it share slot 7. With 13 entries, "a" to
  // "g" get 0 to 6 and the six entries "h" to "m" are all parked at 7.
  struct Case {
    int count;
    std::vector<int> positions;
    bool right;
  };
  const std::vector<Case> cases = {
      {7, {0, 1, 2, 3, 4, 5, 6}, false},
      {8, {0, 1, 2, 3, 4, 5, 6, 7}, true},
      {13, {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // MakeItem returns early for a picture that exists, so a later case reuses the earlier
    // pictures and creates just the extra ones.
    const Value list = Entries(c.count);
    Run([&] { panel()->Show(list); });
    EXPECT_EQ(Positions(), c.positions);
    EXPECT_FALSE(ArrowShown("left"));
    EXPECT_EQ(ArrowShown("right"), c.right);
    // The first layout places at once: no slide to wait for.
    EXPECT_FALSE(panel()->IsObjectsMoving());
    for (int i = 0; i < c.count; ++i) {
      const std::string x(1, static_cast<char>('a' + i));
      const int p = c.positions[static_cast<std::size_t>(i)];
      // Slots are 90 units apart, so slot 6 lies at 540. A parked entry sits at 630, on the same
      // row but with alpha 0.
      EXPECT_DOUBLE_EQ(HubX(x), 90.0 * p) << x;
      EXPECT_DOUBLE_EQ(HubY(x), 2) << x;
      EXPECT_DOUBLE_EQ(HubAlpha(x), p == 7 ? 0 : 1) << x;
      EXPECT_EQ(S().ParentName(Item(x)), int_itempanel::ItmName(Item(x))) << x;
    }
    // The cases share one panel. Hiding it and waiting out the slide sends the pictures home, so
    // the next Show begins with a first layout again rather than a running slide.
    Run([&] { panel()->Hide(); });
    H().Advance(1.3);
  }
}

TEST_F(ItemPanel, ACarrierTakesTheItemsSizeAndScale) {
  ShowItems(1);
  const std::string itm = int_itempanel::ItmName(Item("a"));
  EXPECT_DOUBLE_EQ(Get(itm, plat::Prop::ScaleX), 0.62);
  EXPECT_DOUBLE_EQ(Get(itm, plat::Prop::Z), 13);
  // The rectangle is the picture's own 80 by 60 from MakeItem, centred on the carrier: -80/2 = -40
  // and -60/2 = -30. It is not shrunk by the 0.62 scale, which is a separate property.
  EXPECT_EQ(S().GetInputRect(itm), (plat::Rect{-40, -30, 80, 60}));
  EXPECT_EQ(S().GetPos(Item("a")), (plat::Point{0, 0}));
  const std::string back = int_itempanel::BackName(Item("a"));
  EXPECT_EQ(S().GetResource(back), "assets/interface/int_inventory/inventory_shadow");
  EXPECT_DOUBLE_EQ(Get(back, plat::Prop::Y), -4);
  EXPECT_DOUBLE_EQ(Get(back, plat::Prop::Blend), 2);
  EXPECT_FALSE(S().InputOn(back));
  // The game leaves the item's input to the scene.
  EXPECT_FALSE(f_.P().input().TakesInput(Item("a")));
}

TEST_F(ItemPanel, AnArrowScrollsByOneAndIgnoresPressesWhileTheSlotsSlide) {
  ShowItems(13);
  ASSERT_TRUE(H().Click(int_itempanel::ArrowObject("right")));
  EXPECT_EQ(panel()->LeftIndex(), 1);
  EXPECT_TRUE(panel()->IsObjectsMoving());
  // 0.1 s falls inside the slide and the further 0.25 s takes it past its end. The press in
  // between still reaches the arrow, as Click returns true, but the panel drops it and the left
  // index stays 1.
  H().Advance(0.1);
  // Within the slide: ignored.
  EXPECT_TRUE(H().Click(int_itempanel::ArrowObject("right")));
  EXPECT_EQ(panel()->LeftIndex(), 1);
  H().Advance(0.25);
  EXPECT_FALSE(panel()->IsObjectsMoving());
  // Entry 1 shrank away to the left, entry 8 grew in at slot 6.
  EXPECT_DOUBLE_EQ(HubX("a"), -90);
  // The place to the left of the window is slot -1, so x is -90. The entry there also drops from y
  // 2 to 16 and has scale 0, while slot 6 is at 6 * 90 = 540.
  EXPECT_DOUBLE_EQ(HubY("a"), 16);
  EXPECT_DOUBLE_EQ(HubAlpha("a"), 0);
  EXPECT_DOUBLE_EQ(Get(int_itempanel::HubName(Item("a")), plat::Prop::ScaleX), 0);
  EXPECT_DOUBLE_EQ(HubX("h"), 540);
  EXPECT_DOUBLE_EQ(HubY("h"), 2);
  EXPECT_DOUBLE_EQ(HubAlpha("h"), 1);
  EXPECT_DOUBLE_EQ(Get(int_itempanel::HubName(Item("h")), plat::Prop::ScaleX), 1);
  EXPECT_TRUE(ArrowShown("left"));
  EXPECT_TRUE(ArrowShown("right"));

  // One more step right gives left index 2, then two steps left give 0. The 0.35 s waits are
  // needed because a press during a slide would be ignored and the count would come out wrong.
  ASSERT_TRUE(H().Click(int_itempanel::ArrowObject("right")));
  EXPECT_EQ(panel()->LeftIndex(), 2);
  H().Advance(0.35);
  ASSERT_TRUE(H().Click(int_itempanel::ArrowObject("left")));
  H().Advance(0.35);
  ASSERT_TRUE(H().Click(int_itempanel::ArrowObject("left")));
  H().Advance(0.35);
  EXPECT_EQ(panel()->LeftIndex(), 0);
  EXPECT_FALSE(ArrowShown("left"));
  EXPECT_DOUBLE_EQ(HubX("a"), 0);
  EXPECT_DOUBLE_EQ(HubAlpha("a"), 1);
}

TEST_F(ItemPanel, TheRightArrowStopsAtTheLastEntry) {
  // With 8 entries and 7 slots the largest left index is 8 - 7 = 1, so a single step reaches the
  // end.
  ShowItems(8);
  ASSERT_TRUE(H().Click(int_itempanel::ArrowObject("right")));
  H().Advance(0.35);
  EXPECT_EQ(panel()->LeftIndex(), 1);
  EXPECT_FALSE(ArrowShown("right"));
  // ArrowClick is called directly because the hidden arrow takes no input. This shows that the
  // method keeps the limit itself and does not rely on the arrow being off.
  Run([&] { panel()->ArrowClick("right"); });
  EXPECT_EQ(panel()->LeftIndex(), 1);
}

// --- removal ----------------------------------------------------------------------------------

TEST_F(ItemPanel, RemovalShiftsTheWindowSoThatItStaysFull) {
  // scroll is the number of steps right taken before the removal, and left is the left index
  // expected straight after it.
  struct Case {
    const char* what;
    int scroll;
    std::string remove;
    int left;
  };
  // Scrolled by one, the window holds "b" to "h". Removing "c" moves the left index back to 0, so
  // "a" returns and "a", "b", "d" to "h" fill the seven slots. Removing "a" also gives 0, yet the
  // same seven stay in view. Removing "m", beyond the window, leaves the index at 1.
  const std::vector<Case> cases = {
      {"visible, scrolled", 1, "c", 0},
      {"parked left", 1, "a", 0},
      {"parked right", 1, "m", 1},
      {"visible, not scrolled", 0, "c", 0},
      {"parked right, not scrolled", 0, "m", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowItems(13);
    for (int i = 0; i < c.scroll; ++i) {
      Run([&] { panel()->ArrowClick("right"); });
      H().Advance(0.35);
    }
    Run([&] { panel()->DeleteObject(Item(c.remove)); });
    EXPECT_EQ(panel()->LeftIndex(), c.left);
    EXPECT_EQ(panel()->Objects()->size(), 12u);
    EXPECT_FALSE(S().Exists(Item(c.remove)));
    EXPECT_FALSE(S().Exists(int_itempanel::ItmName(Item(c.remove))));
    EXPECT_FALSE(S().Exists(int_itempanel::HubName(Item(c.remove))));
    H().Advance(0.35);
    // Seven visible whatever was removed.
    int visible = 0;
    // Adds one for a position from 0 to 6. Entries parked on either side fall outside that range
    // and are not counted.
    for (int p : Positions()) visible += p >= 0 && p < 7;
    EXPECT_EQ(visible, 7);
    Run([&] { panel()->Hide(); });
    H().Advance(1.3);
    // MakeItem skips a picture that exists, so the pictures are deleted to have the next case
    // build its thirteen anew.
    for (int i = 0; i < 13; ++i) S().Delete(Item(std::string(1, static_cast<char>('a' + i))));
  }
}

TEST_F(ItemPanel, RemovingTheLastEntryLeavesTheArrowsAndCompletes) {
  ShowItems(8);
  Run([&] { panel()->ArrowClick("right"); });
  H().Advance(0.35);
  ASSERT_TRUE(ArrowShown("left"));
  // Removal starts at "a", which is parked left after the scroll. That brings the left index back
  // to 0 with seven entries left, so from then on neither arrow is needed.
  for (int i = 0; i < 8; ++i) {
    Run([&] { panel()->DeleteObject(Item(std::string(1, static_cast<char>('a' + i)))); });
    H().Advance(0.35);
  }
  // The list is empty but still there, unlike after Hide, when Objects returns null. TryCompleteHo
  // depends on that difference: an empty list completes the scene, a null one does not.
  EXPECT_TRUE(panel()->Objects()->empty());
  // The last layout had one entry at slot 0: no arrow; nothing redrew them after.
  EXPECT_FALSE(ArrowShown("left"));
  H().ClearMessages();
  Run([&] { panel()->TryCompleteHo(); });
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
}

TEST_F(ItemPanel, RemovalOfWhatIsNotOnThePanelDoesNothing) {
  ShowItems(3);
  // "z" has a picture in the same items hub but was not in the list given to Show, so a removal by
  // name must leave the picture alone.
  MakeItem("z");
  Run([&] { panel()->DeleteObject(Item("z")); });
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_TRUE(S().Exists(Item("z")));
  Run([&] { panel()->Hide(); });
  // Hide has already dropped the list, though the pictures ride on the panel until the slide ends.
  // A removal in that time must not destroy "a", which still has to go back to the scene's hub.
  Run([&] { panel()->DeleteObject(Item("a")); });
  H().Advance(1.3);
  EXPECT_TRUE(S().Exists(Item("a")));
  EXPECT_EQ(S().ParentName(Item("a")), kItemsHub);
}

// --- drag and drop ------------------------------------------------------------------------------

TEST_F(ItemPanel, ADropTheSceneDoesNotUseFliesThePictureHome) {
  ShowItems(3);
  // MakeItem turns the picture's input off and the game's panel leaves it so, hence the test
  // switches it on before dragging.
  S().SetInput(Item("b"), true);
  ASSERT_TRUE(H().Drag(Item("b"), kTarget));
  // The scene's own handlers still run under the panel's: first the drag note, then the drop,
  // which sees the target under the pointer. As "b" is not in take, the scene leaves it on the
  // panel.
  EXPECT_EQ(shelf().log, (std::vector<std::string>{"drag " + Item("b"), "drop " + Item("b") + "@" + std::string(kTarget)}));
  EXPECT_EQ(panel()->DraggingObject(), "");
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  EXPECT_FALSE(!f_.P().cursors().PointerVisible());
  // On its way home it takes no input.
  EXPECT_FALSE(S().InputOn(Item("b")));
  const std::string itm = int_itempanel::ItmName(Item("b"));
  // The carrier flies, not the picture. The picture must be back at 0,0 within its carrier as
  // well, or it would end up beside its slot.
  EXPECT_TRUE(f_.P().flights().IsFlying(itm));
  H().Advance(0.25);
  EXPECT_FALSE(f_.P().flights().IsFlying(itm));
  EXPECT_EQ(S().GetPos(itm), (plat::Point{0, 0}));
  EXPECT_EQ(S().GetPos(Item("b")), (plat::Point{0, 0}));
  EXPECT_DOUBLE_EQ(Get(itm, plat::Prop::ScaleX), 0.62);
  EXPECT_TRUE(S().InputOn(Item("b")));
}

TEST_F(ItemPanel, ADropThatUsesTheItemUpHasNoFlightHome) {
  ShowItems(3);
  S().SetInput(Item("b"), true);
  // This makes the scene's drop handler call DeleteObject while the panel is still handling the
  // drop. The panel has to notice that the entry is gone before it sends a carrier home.
  shelf().take.insert(Item("b"));
  ASSERT_TRUE(H().Drag(Item("b"), kTarget));
  EXPECT_FALSE(S().Exists(Item("b")));
  EXPECT_EQ(Names(), (std::vector<std::string>{Item("a"), Item("c")}));
  for (const auto* f : f_.P().flights().Active()) ADD_FAILURE() << "flight of " << f->obj_name;
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  EXPECT_FALSE(!f_.P().cursors().PointerVisible());
}

TEST_F(ItemPanel, RemovingTheDraggedItemStopsItsPickUp) {
  ShowItems(3);
  S().SetInput(Item("a"), true);
  // StartDrag is called without a drop, so the item is still in hand when it is removed. The
  // removal itself must then clear the dragged name, bring the pointer back and end the flight.
  Run([&] { panel()->StartDrag(Item("a")); });
  EXPECT_EQ(panel()->DraggingObject(), Item("a"));
  EXPECT_TRUE(!f_.P().cursors().PointerVisible());
  Run([&] { panel()->DeleteObject(Item("a")); });
  EXPECT_EQ(panel()->DraggingObject(), "");
  EXPECT_FALSE(!f_.P().cursors().PointerVisible());
  EXPECT_TRUE(f_.P().flights().Active().empty());
}

TEST_F(ItemPanel, HoverZoomsTheCarrierThenRunsTheScenesOwnHandler) {
  ShowItems(2);
  S().SetInput(Item("a"), true);
  const std::string itm = int_itempanel::ItmName(Item("a"));
  ASSERT_TRUE(H().Enter(Item("a")));
  // 0.2 s is enough for the zoom from 0.62 to 0.72, and again for the way back.
  H().Advance(0.2);
  EXPECT_DOUBLE_EQ(Get(itm, plat::Prop::ScaleX), 0.72);
  ASSERT_TRUE(H().Leave(Item("a")));
  H().Advance(0.2);
  EXPECT_DOUBLE_EQ(Get(itm, plat::Prop::ScaleX), 0.62);
  EXPECT_EQ(shelf().log, (std::vector<std::string>{"enter " + Item("a"), "leave " + Item("a")}));
}

// --- hiding ---------------------------------------------------------------------------------------

TEST_F(ItemPanel, HideGivesTheHandlersBackAndTheItemsGoHomeAtTheEndOfTheSlide) {
  const Value list = Entries(3);
  plat::Input& in = f_.P().input();
  // Taken before Show, which puts the panel's StopDrag in place of the scene's drop handler. Hide
  // has to restore exactly this one.
  const plat::Handler own_drop = in.GetHandler(Item("a"), plat::Event::Drop);
  Run([&] { panel()->Show(list); });
  H().Advance(1.3);
  EXPECT_TRUE(S().InputOn("int_itempanel"));
  EXPECT_EQ(S().ParentName(kItemsHub), int_itempanel::kInterfaceHub);
  EXPECT_EQ(in.GetHandler(Item("a"), plat::Event::Drop).op, "StopDrag");
  Run([&] { panel()->DeleteObject(Item("c")); });

  Run([&] { panel()->Hide(); });
  // The flag, the list, the panel's input and the handlers change at once in Hide. Moving the
  // pictures home and switching the panel off wait for the end of the slide.
  EXPECT_EQ(panel()->already_hide, true);
  EXPECT_EQ(panel()->Objects(), nullptr);
  EXPECT_FALSE(S().InputOn("int_itempanel"));
  EXPECT_EQ(in.GetHandler(Item("a"), plat::Event::Drop), own_drop);
  EXPECT_TRUE(S().Draggable(Item("a")));
  // The items stay on the panel while it slides away.
  H().Advance(1.0);
  EXPECT_EQ(S().ParentName(Item("a")), int_itempanel::ItmName(Item("a")));
  EXPECT_TRUE(S().Active("int_itempanel"));
  // This brings the total to 1.3 s, past the end of the slide, while at 1.0 s the panel was still
  // active.
  H().Advance(0.3);
  EXPECT_FALSE(S().Active("int_itempanel"));
  EXPECT_FALSE(S().Visible("int_itempanel"));
  for (const char* x : {"a", "b"}) {
    EXPECT_EQ(S().ParentName(Item(x)), kItemsHub) << x;
    EXPECT_FALSE(S().Exists(int_itempanel::HubName(Item(x)))) << x;
  }
  // The kept list is the one given, removals and all.
  EXPECT_EQ(panel()->ho_items, list);
}

TEST_F(ItemPanel, ASecondHideDoesNothing) {
  ShowItems(2);
  Run([&] { panel()->Hide(); });
  H().Advance(1.3);
  // 500 serves as a marker: if the second Hide started another slide, y would have moved away from
  // it within the 0.7 s that follow.
  S().Set(kSkinRoot, plat::Prop::Y, 500);
  Run([&] { panel()->Hide(); });
  H().Advance(0.7);
  EXPECT_DOUBLE_EQ(Get(kSkinRoot, plat::Prop::Y), 500);
}

TEST_F(ItemPanel, AShowDuringTheHideSlideSendsTheOldItemsHomeAndStaysUp) {
  ShowItems(2);
  Run([&] { panel()->Hide(); });
  // At 0.9 s the hide slide is still running, so the old pictures have not gone home by themselves
  // yet.
  H().Advance(0.9);
  // The next scene's list, while the old one still slides away.
  MakeItem("x");
  const Value next = Value::array({{{"name", Item("x")}, {"hint", Hint("x")}}});
  Run([&] { panel()->Show(next); });
  for (const char* x : {"a", "b"}) {
    EXPECT_EQ(S().ParentName(Item(x)), kItemsHub) << x;
    EXPECT_FALSE(S().Exists(int_itempanel::HubName(Item(x)))) << x;
  }
  // Two seconds is well beyond what was left of the old slide. If its end still took effect, it
  // would have switched the panel off and taken "x" away by now.
  H().Advance(2);
  EXPECT_TRUE(S().Active("int_itempanel"));
  EXPECT_TRUE(S().Visible("int_itempanel"));
  EXPECT_TRUE(S().InputOn("int_itempanel"));
  EXPECT_EQ(S().ParentName(Item("x")), int_itempanel::ItmName(Item("x")));
  EXPECT_TRUE(S().Exists(int_itempanel::HubName(Item("x"))));
}

TEST_F(ItemPanel, TheGamesPanelStartsHidden) {
  // A fresh panel: Hide after Init plays nothing.
  Run([&] { M().WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel"); });
  EXPECT_EQ(panel()->already_hide, true);
  EXPECT_FALSE(panel()->IsShown());
  const double y = Get(kSkinRoot, plat::Prop::Y);
  Run([&] { panel()->Hide(); });
  EXPECT_FALSE(f_.P().anim().Running(kSkinRoot, plat::Channel::Y));
  EXPECT_DOUBLE_EQ(Get(kSkinRoot, plat::Prop::Y), y);
}

TEST_F(FrameworkItemPanel, TheFirstHideAfterInitPlaysTheHideOnce) {
  // already_hide can be unset, as here, or hold a value. The framework's core starts with it unset
  // and plays its first Hide, while the game's panel starts with true and plays nothing.
  EXPECT_FALSE(panel()->already_hide.has_value());
  Run([&] { panel()->Hide(); });
  EXPECT_TRUE(f_.P().anim().Running(kSkinRoot, plat::Channel::Y));
  H().Advance(1.3);
  // It ended: the panel is put away.
  EXPECT_FALSE(S().Active("int_itempanel"));
  Run([&] { panel()->Hide(); });
  EXPECT_FALSE(f_.P().anim().Running(kSkinRoot, plat::Channel::Y));
}

TEST_F(FrameworkItemPanel, ShowTurnsTheItemsInputOnAndKeepsOneRow) {
  ShowItems(9);
  // The framework's core turns input on for pictures that MakeItem had turned off, where the
  // game's panel leaves them as they are.
  EXPECT_TRUE(S().InputOn(Item("a")));
  EXPECT_TRUE(f_.P().input().TakesInput(Item("a")));
  EXPECT_DOUBLE_EQ(HubY("a"), 0);
  EXPECT_EQ(S().GetResource(int_itempanel::BackName(Item("a"))), "assets/interface/resources/item_back");
  Run([&] { panel()->ArrowClick("right"); });
  H().Advance(0.35);
  // The entry parked on the left keeps y 0 here, whereas the game's panel lowers it to 16.
  EXPECT_DOUBLE_EQ(HubY("a"), 0);
  EXPECT_DOUBLE_EQ(HubX("a"), -90);
}

// --- hint and completion ----------------------------------------------------------------------------

std::set<std::string> ItemsOf(std::string_view letters) {
  // Turns letters into picture names in the form Picks returns: "ab" gives itm_shelf_a and
  // itm_shelf_b.
  std::set<std::string> out;
  for (char c : letters) out.insert("itm_shelf_" + std::string(1, c));
  return out;
}

TEST_F(ItemPanel, TheHintPicksAmongTheVisibleEntriesOfTheFirstSeven) {
  ShowItems(13);
  // Picks asks 80 times and collects the first target of each hint. If the seven are equally
  // likely, a given one is missed with a chance of (6/7)^80, about 4 in a million, so comparing
  // whole sets is reliable.
  EXPECT_EQ(Picks(), ItemsOf("abcdefg"));
  Run([&] { panel()->ArrowClick("right"); });
  H().Advance(0.35);
  // Entry 8 is visible at slot 6 but its object takes no input in the scene.
  EXPECT_EQ(Picks(), ItemsOf("bcdefg"));
}

TEST_F(FrameworkItemPanel, TheHintPicksAmongTheWholeWindow) {
  ShowItems(13);
  Run([&] { panel()->ArrowClick("right"); });
  H().Advance(0.35);
  // After one step the window is "b" to "h", and here "h" counts too, though it is the eighth
  // entry.
  EXPECT_EQ(Picks(), ItemsOf("bcdefgh"));
}

TEST_F(ItemPanel, TheHintPointsAtThePictureThenItsHidingPlace) {
  ShowItems(1);
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  const auto sent = Sent(game::Command_Effect_ShowHoHint);
  ASSERT_EQ(sent.size(), 1u);
  const Value& hint = sent[0]["hint"];
  ASSERT_EQ(hint.size(), 2u);
  // The picture is nested in the panel, where its own position is 0,0, so the expected point is
  // converted to field coordinates.
  const plat::Point at = S().ToField(Item("a"));
  EXPECT_EQ(hint[0], (Value{{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", Item("a")}}));
  EXPECT_EQ(hint[1]["obj_name"], Hint("a"));
  // MakeItem places hiding places at 100 + 40 per letter after "a", so "a" is at 100, 200.
  EXPECT_DOUBLE_EQ(plat::Num(hint[1]["pos_x"]), 100);
  EXPECT_DOUBLE_EQ(plat::Num(hint[1]["pos_y"]), 200);
}

TEST_F(ItemPanel, AUseItemsSceneHintsOnlyAtObjectsStillToFind) {
  shelf().use_ho_items = true;
  ShowItems(9);
  // Turning off a hiding place's input marks its object as found. "b" is then the one entry whose
  // object is still to be found.
  for (const char* x : {"a", "c", "d", "e", "f", "g", "h", "i"}) S().SetInput(Hint(x), false);
  EXPECT_EQ(Picks(), ItemsOf("b"));
  // Every visible one found, none used yet: nothing to point at on the panel.
  S().SetInput(Hint("b"), false);
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  // The hint does not fail silently: in place of the effect, one message says there is nothing to
  // point at.
  EXPECT_TRUE(Sent(game::Command_Effect_ShowHoHint).empty());
  EXPECT_EQ(Sent(int_itempanel::kEventHoHintNoObjects).size(), 1u);
}

TEST_F(ItemPanel, AColourFillHintPointsAtOnePartOfAnItemWithPartsLeft) {
  // Two items of three parts each; the first is complete.
  game::progress::Record(f_.P(), "win_shelf")["item_parts"] = Value::array({Value::array({3, 3}), Value::array({1, 3})});
  // In these entries hint is a list of parts, each a one-element list with a sprite name, instead
  // of the single name that Entries gives.
  Value list = Value::array();
  for (const char* x : {"a", "b"}) {
    MakeItem(x);
    Value parts = Value::array();
    for (int k = 1; k <= 3; ++k) {
      const std::string part = "spr_shelf_" + std::string(x) + "_" + std::to_string(k);
      // Part 1 of "b" is not created, which agrees with its record of 1 out of 3. The parts of "a"
      // do exist, so it is the record of 3 out of 3 that rules "a" out.
      if (!(std::string(x) == "b" && k == 1)) S().Create(part, plat::Kind::Sprite, kScene);
      parts.push_back(Value::array({part}));
    }
    list.push_back({{"name", Item(x)}, {"hint", parts}});
  }
  Run([&] { panel()->Show(list); });
  H().Advance(1.3);
  H().ClearMessages();
  for (int i = 0; i < 20; ++i) Run([&] { panel()->ShowHoHint(); });
  const auto sent = Sent(game::Command_Effect_ShowHoHint);
  ASSERT_EQ(sent.size(), 20u);
  for (const Value& m : sent) {
    // The found first part is gone: the second, and no panel target.
    ASSERT_EQ(m["hint"].size(), 1u);
    EXPECT_EQ(m["hint"][0]["obj_name"], "spr_shelf_b_2");
  }
}

TEST_F(ItemPanel, HintAndCompletionDoNothingWhileHidden) {
  ShowItems(2);
  Run([&] { panel()->Hide(); });
  // Cleared after Hide so that messages sent by showing or hiding do not count. The check then
  // covers messages of every name, not just the hint's.
  H().ClearMessages();
  Run([&] {
    panel()->ShowHoHint();
    panel()->TryCompleteHo();
  });
  EXPECT_TRUE(H().Messages().empty());
}

TEST_F(ItemPanel, CompletionIsSentOnlyForAnEmptyList) {
  // After Init the list is there and empty.
  H().ClearMessages();
  Run([&] { panel()->TryCompleteHo(); });
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
  ShowItems(1);
  H().ClearMessages();
  Run([&] { panel()->TryCompleteHo(); });
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
  Run([&] { panel()->DeleteObject(Item("a")); });
  Run([&] { panel()->TryCompleteHo(); });
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
}

TEST_F(ItemPanel, ShowWithAnEmptyListShowsAnEmptyStrip) {
  // Eight entries are one more than the slots, so the right arrow is on before the empty list
  // arrives.
  ShowItems(8);
  Run([&] { panel()->Hide(); });
  H().Advance(1.3);
  Run([&] { panel()->Show(Value::array()); });
  H().Advance(1.3);
  EXPECT_TRUE(panel()->IsShown());
  EXPECT_TRUE(panel()->Objects()->empty());
  // The arrows keep what the last layout left.
  EXPECT_TRUE(ArrowShown("right"));
}

// --- the developer space key ----------------------------------------------------------------------

// Stands in for the gameplay core to record what reaches it.
class CoreRecorder : public plat::Module {
 public:
  explicit CoreRecorder(plat::Platform& p) : Module(p) {
    Op("DialogHo_Show", [](const Value& a) {
      Calls().push_back("DialogHo_Show " + a.dump());
      return Value();
    });
  }
  static std::vector<std::string>& Calls() {
    // The list is static because the module manager owns the recorder and the test has no pointer
    // to it. It outlives a test, so it must be cleared before use.
    static std::vector<std::string> calls;
    return calls;
  }
};

TEST_F(ItemPanel, TheSpaceKeyEndsTheSceneThroughTheCoreOnlyWhileShown) {
  // The recorder is registered under the name common_impl, so a call meant for the gameplay core
  // reaches it once it is loaded.
  f_.P().modules().Register("tests/core_recorder", "common_impl",
                            [](plat::Platform& p) { return std::make_unique<CoreRecorder>(p); });
  Run([&] { f_.P().LoadModule("tests/core_recorder"); });
  // The hub must not keep the replaced core.
  game::HubsOf(f_.P())->cmn.core = nullptr;
  CoreRecorder::Calls().clear();
  f_.P().DeveloperKey(32);
  EXPECT_TRUE(CoreRecorder::Calls().empty());
  ShowItems(2);
  f_.P().DeveloperKey(13);
  EXPECT_TRUE(CoreRecorder::Calls().empty());
  H().ClearMessages();
  f_.P().DeveloperKey(32);
  EXPECT_EQ(CoreRecorder::Calls(), (std::vector<std::string>{"DialogHo_Show [true]"}));
  // Through the core, not the shell's message.
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
}

TEST_F(FrameworkItemPanel, TheSpaceKeySendsTheCompletionEvenWhileHidden) {
  H().ClearMessages();
  f_.P().DeveloperKey(13);
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
  // Nothing was shown in this test, yet the framework's core answers the space key, and does so
  // with the message rather than a call to the core.
  f_.P().DeveloperKey(32);
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
}

}  // namespace
