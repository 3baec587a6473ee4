// The item panel's skin: its slides (the task header's values), the arrow
// highlight, the flight of a found object and what its landing asks of the
// game's interface, the colour fill, and the stage change that frees the
// input cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_itempanel_impl.h"
#include "game/interface/int_taskheader_impl.h"
#include "game/interface/interface_impl.h"
#include "game/shared/progress.h"
#include "platform/flights.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "../shared/interface/itempanel_fixture.h"

namespace {

using namespace itempanel_test;
using game::int_itempanel;
using game::int_itempanel_impl;
using plat::Value;

class ItemPanelSkin : public PanelFixture {
 protected:
  double RootY() { return Get(kSkinRoot, plat::Prop::Y); }
  game::interface_impl& G() { return *f_.P().modules().Get<game::interface_impl>("interface_impl"); }
  bool CoverOn() { return S().InputOn(game::interface_impl::kLock); }
  // Counts log lines, not matches: each line that holds "play " and then the path adds 1. The
  // match is a plain substring, so a longer path that starts with this one counts too.
  int Plays(std::string_view path) {
    int n = 0;
    for (const std::string& line : f_.P().sound().Log())
      n += line.find("play " + std::string(path)) != std::string::npos;
    return n;
  }
};

// --- slides ------------------------------------------------------------------------------------

TEST_F(ItemPanelSkin, TheShowWaitsAtTheBottomThenRisesAndTheHideSinksThenWaits) {
  const Value list = Entries(2);
  Run([&] { panel()->Show(list); });
  // Still inside the wait before the rise, which is why the root stands at 830 and takes no input.
  // The next 0.7 s bring the time to 1.25 s, past the end of the rise.
  H().Advance(0.55);
  EXPECT_DOUBLE_EQ(RootY(), 830);
  EXPECT_FALSE(S().InputOn("int_itempanel"));
  H().Advance(0.7);
  EXPECT_DOUBLE_EQ(RootY(), 639);
  EXPECT_TRUE(S().InputOn("int_itempanel"));

  Run([&] { panel()->Hide(); });
  // The hide runs in the reverse order: down at 0.6 s, yet the panel object stays active through a
  // second wait and goes inactive by about 1.2 s.
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(RootY(), 830);
  EXPECT_TRUE(S().Active("int_itempanel"));
  H().Advance(0.6);
  EXPECT_FALSE(S().Active("int_itempanel"));
}

TEST_F(ItemPanelSkin, TheSlideValuesAreTheTaskHeadersCopiedAtInit) {
  auto* header = f_.P().modules().Get<game::int_taskheader_impl>(game::int_taskheader_impl::kRoot);
  ASSERT_NE(header, nullptr);
  // Changed before the panel is added below, because the skin copies these values as it starts; a
  // change made after that would not reach it.
  header->MOVE_ANIM_TIME_BEG = 0.2;
  header->MOVE_ANIM_TIME_END = 0.5;
  header->MOVE_ANIM_POS_Y_TOP = 600;
  header->MOVE_ANIM_POS_Y_BOT = 900;
  Run([&] { M().WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel"); });
  ASSERT_NE(skin(), nullptr);
  EXPECT_DOUBLE_EQ(skin()->MOVE_ANIM_POS_Y_TOP, 600);
  const Value list = Entries(1);
  Run([&] { panel()->Show(list); });
  // With the values 0.2 and 0.5 the rise starts at 0.2 s and is over at 0.5 s, both counted from
  // the show. So 0.15 s finds the root at 900, and 0.15 + 0.4 = 0.55 s finds it at 600.
  H().Advance(0.15);
  EXPECT_DOUBLE_EQ(RootY(), 900);
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(RootY(), 600);
  EXPECT_TRUE(S().InputOn("int_itempanel"));
}

// --- arrows --------------------------------------------------------------------------------------

TEST_F(ItemPanelSkin, AnArrowHighlightFadesByItsShareOfTheFullTime) {
  ShowItems(9);
  const std::string arrow = int_itempanel::ArrowObject("right");
  const std::string focus = int_itempanel_impl::ArrowFocus("right");
  struct Case {
    bool enter;
    double from;
    double seconds;  // (1 - a) x 0.3 in, a x 0.3 out
    const char* cursor;
  };
  // Worked from the starting opacity: in from 0.4 leaves 0.6 to go, 0.6 x 0.3 = 0.18 s; out from
  // 0.5 takes 0.5 x 0.3 = 0.15 s; out from 1 takes the full 0.3 s.
  const std::vector<Case> cases = {
      {true, 0.4, 0.18, "CURSOR_HAND"},
      {false, 1.0, 0.3, "CURSOR_DEFAULT"},
      {false, 0.5, 0.15, "CURSOR_DEFAULT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Set by hand, so that each case starts from its own opacity whatever the one before left
    // behind.
    S().Set(focus, plat::Prop::Alpha, c.from);
    ASSERT_TRUE(c.enter ? H().Enter(arrow) : H().Leave(arrow));
    EXPECT_EQ(Cursor(), c.cursor);
    // The end is bracketed: two frames before it the fade must still be under way, and one frame
    // after it (-2 + 3) it must be done. A fade of fixed length would fail the partial cases.
    H().Advance(c.seconds - 2 * kFrame);
    const double mid = Get(focus, plat::Prop::Alpha);
    EXPECT_TRUE(mid > 0 && mid < 1) << mid;
    H().Advance(3 * kFrame);
    EXPECT_DOUBLE_EQ(Get(focus, plat::Prop::Alpha), c.enter ? 1 : 0);
  }
}

// --- the flight of a find ----------------------------------------------------------------------------

TEST_F(ItemPanelSkin, AFoundObjectFliesToItsPictureWhichThenLeavesThePanel) {
  ShowItems(2);
  const std::string found = Hint("a"), effect = Hint("a") + "_effect";
  // The third argument is what is left to find: 1 here, as b remains, and 0 for the last find
  // below, whose landing asks for the end.
  Run([&] { skin()->HoItemContourFindAnim(found, Item("a"), 1, false); });
  // The object gives up input as soon as it takes off, so a second click cannot find it again in
  // flight.
  EXPECT_FALSE(S().InputOn(found));
  ASSERT_TRUE(f_.P().particles().IsParticles(effect));
  EXPECT_EQ(S().ParentName(effect), found);
  EXPECT_EQ(S().GetResource(effect), int_itempanel_impl::kFindEffect);
  // Counts the active flights that head for this picture; flights of another kind or to another
  // target are left out.
  int to_picture = 0;
  for (const auto* f : f_.P().flights().Active())
    to_picture += f->kind == plat::FlightKind::SceneToInventory && f->toobj_name == Item("a");
  EXPECT_EQ(to_picture, 2);

  // Cleared after the launch, so the empty list checked below speaks of the landing alone.
  H().ClearMessages();
  // The flight takes 0.5 s. Its landing deletes the object with its effect and takes picture a off
  // the panel, but b is left, so no end is asked for.
  H().Advance(0.5 + kFrame);
  EXPECT_FALSE(S().Exists(found));
  EXPECT_FALSE(S().Exists(effect));
  EXPECT_EQ(Names(), (std::vector<std::string>{Item("b")}));
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());

  // The last find: its landing empties the panel, which asks for the end.
  Run([&] { skin()->HoItemContourFindAnim(Hint("b"), Item("b"), 0, false); });
  H().Advance(0.5 + kFrame);
  EXPECT_FALSE(S().Exists(Item("b")));
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
}

TEST_F(ItemPanelSkin, AFindInAUseItemsSceneMakesThePictureUsable) {
  shelf().use_ho_items = true;
  ShowItems(2);
  // Two layers of the picture: the first in view, the second at opacity 0. The landing swaps them,
  // deleting the first and showing the second, which is how the picture turns from a sought item
  // into a usable one.
  S().Create("spr_shelf_a_1", plat::Kind::Sprite, Item("a"));
  S().Create("spr_shelf_a_2", plat::Kind::Sprite, Item("a"));
  S().Set("spr_shelf_a_2", plat::Prop::Alpha, 0);
  // Checked first, so that TakesInput being true after the landing proves that the landing changed
  // it.
  ASSERT_FALSE(f_.P().input().TakesInput(Item("a")));
  // With true as the last argument the picture stays on the panel after the landing: both names
  // are still listed, unlike in the test above.
  Run([&] { skin()->HoItemContourFindAnim(Hint("a"), Item("a"), 1, true); });
  H().Advance(0.5 + kFrame);
  EXPECT_FALSE(S().Exists(Hint("a")));
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_FALSE(S().Exists("spr_shelf_a_1"));
  EXPECT_DOUBLE_EQ(Get("spr_shelf_a_2", plat::Prop::Alpha), 1);
  EXPECT_TRUE(f_.P().input().TakesInput(Item("a")));
  // Now the player can drag it onto the scene.
  shelf().take.insert(Item("a"));
  // The target takes a because it was put in the take set just before; the accepted drop is what
  // removes the picture from the panel.
  ASSERT_TRUE(H().Drag(Item("a"), kTarget));
  EXPECT_EQ(Names(), (std::vector<std::string>{Item("b")}));
}

// --- colour fill -----------------------------------------------------------------------------------

class ColourFill : public ItemPanelSkin {
 protected:
  // One item of three parts, its layers at opacity 0.
  void SetUp() override {
    // The base set-up has to come first, as everything below uses the harness and scene it
    // prepares. MakeItem in turn precedes the layers, which are attached to the item.
    ItemPanelSkin::SetUp();
    MakeItem("a");
    Value parts = Value::array();
    for (int k = 1; k <= 3; ++k) {
      S().Create(Part(k), plat::Kind::Sprite, kScene);
      S().Create(Layer(k), plat::Kind::Sprite, Item("a"));
      S().Set(Layer(k), plat::Prop::Alpha, 0);
      // Each part goes in as an array of its own, so the hint reads [[part 1], [part 2], [part
      // 3]]: one item with three separate finds.
      parts.push_back(Value::array({Part(k)}));
    }
    const Value list = Value::array({{{"name", Item("a")}, {"hint", parts}}});
    Run([&] { panel()->Show(list); });
    // The rise is over by 1.25 s, so the tests start with the panel up and at rest. The messages
    // of the show are then dropped.
    H().Advance(1.3);
    H().ClearMessages();
  }
  // Parts lie in the scene and are what the player finds; layers lie on the item's picture and
  // light up in return. Their numbers need not match: part 3 found first lights layer 1.
  static std::string Part(int k) { return "spr_shelf_a_" + std::to_string(k); }
  static std::string Layer(int k) { return "itm_shelf_a_" + std::to_string(k); }
  double Alpha(int k) { return Get(Layer(k), plat::Prop::Alpha); }
};

TEST_F(ColourFill, PartsLightTheLayersInTheOrderTheyAreFound) {
  // The third part first, then the first: layers 1 and 2 light up, each
  // with its own fade and sound.
  Run([&] { skin()->HoItemColorFindAnim(Part(3), Item("a"), 1, 2, 1); });
  // Staggers the two flights: the first lands at 0.5 s, the second at 0.6 s. The checks below rely
  // on this gap to tell the two fades apart.
  H().Advance(0.1);
  Run([&] { skin()->HoItemColorFindAnim(Part(1), Item("a"), 1, 1, 2); });
  // Now just past 0.5 s: part 3 has landed and layer 1 has begun its fade, while part 1 is still
  // in the air and layer 2 dark.
  H().Advance(0.4 + 2 * kFrame);
  EXPECT_FALSE(S().Exists(Part(3)));
  EXPECT_TRUE(S().Exists(Part(1)));
  EXPECT_GT(Alpha(1), 0);
  EXPECT_LT(Alpha(1), 1);
  EXPECT_DOUBLE_EQ(Alpha(2), 0);
  // Just past 0.8 s: layer 1 ends its 0.3 s fade, begun at 0.5 s, and layer 2 is about 0.2 s into
  // its own. At 0.9 s, after the next advance, layer 2 is full as well.
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(1), 1);
  EXPECT_GT(Alpha(2), 0);
  EXPECT_LT(Alpha(2), 1);
  H().Advance(0.1);
  EXPECT_DOUBLE_EQ(Alpha(2), 1);
  EXPECT_DOUBLE_EQ(Alpha(3), 0);
  EXPECT_EQ(Plays(int_itempanel_impl::kFillSound), 2);
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
  // Colour-fill entries stay on the panel.
  EXPECT_EQ(Names(), (std::vector<std::string>{Item("a")}));
}

TEST_F(ColourFill, TheLastPartEndsTheSceneWhenItLands) {
  // The fourth argument counts the parts still missing and the fifth names the layer to light.
  // With 0 missing the landing asks for the end, though no part flew before this one.
  Run([&] { skin()->HoItemColorFindAnim(Part(2), Item("a"), 1, 0, 3); });
  // One frame short of the landing and then one frame past it, which ties the message to the
  // landing and not to the launch.
  H().Advance(0.5 - kFrame);
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
  H().Advance(2 * kFrame);
  EXPECT_EQ(Sent(int_itempanel::kEventDialogHoShow).size(), 1u);
  // Sent before its layer has faded in.
  EXPECT_LT(Alpha(3), 1);
}

TEST_F(ColourFill, ALastPartLandingAfterTheSceneWasLeftHidesThePanel) {
  Run([&] { f_.Common().GotoRoom("rm_hall"); });
  H().Advance(2.5);
  ASSERT_EQ(game::GetCurrentRoom(f_.P()), "rm_hall");
  ASSERT_TRUE(panel()->IsShown());
  // A part that still flies where the game goes on.
  S().Attach(Part(1), "layer_level_internal");
  // Emptied here so that the count of 0 below covers this landing and nothing earlier.
  f_.P().sound().ClearLog();
  Run([&] { skin()->HoItemColorFindAnim(Part(1), Item("a"), 1, 0, 3); });
  H().Advance(0.5 + kFrame);
  EXPECT_FALSE(S().Exists(Part(1)));
  // Away from its scene the landing just removes the part and hides the panel: no end message, no
  // fill sound, no lit layer.
  EXPECT_FALSE(panel()->IsShown());
  EXPECT_TRUE(Sent(int_itempanel::kEventDialogHoShow).empty());
  EXPECT_EQ(Plays(int_itempanel_impl::kFillSound), 0);
  EXPECT_DOUBLE_EQ(Alpha(3), 0);
}

// --- stage change ------------------------------------------------------------------------------------

TEST_F(ItemPanelSkin, TheStageChangeFreesTheInputCoverAtItsEnd) {
  struct Case {
    std::string type;
    double end;       // the cover is freed here
    bool root_sinks;  // to 830 at 0.6 s, then up again
  };
  // The two kinds of change: "alp" leaves the root at 639 and is over at 0.5 s; the empty type
  // takes the root down and up again and is over at 1.8 s.
  const std::vector<Case> cases = {{"alp", 0.5, false}, {"", 1.8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    shelf().change_stage_anim_type = c.type;
    ShowItems(2);
    ASSERT_DOUBLE_EQ(RootY(), 639);
    // Both old pictures are gone before the new list comes, so the three names counted below all
    // belong to the next stage.
    for (const char* x : {"a", "b"}) Run([&] { panel()->DeleteObject(Item(x)); });
    const Value next = Entries(3);
    Run([&] { G().ItemPanelSetNewItem(next); });
    // The cover is on from the call itself and must hold through the whole change, so the player
    // cannot reach the new items before they are in place.
    EXPECT_TRUE(CoverOn());
    EXPECT_DOUBLE_EQ(Get(int_itempanel::kSlotRow, plat::Prop::Alpha), 0);
    EXPECT_EQ(Names().size(), 3u);
    H().Advance(0.25);
    EXPECT_DOUBLE_EQ(Get(int_itempanel::kSlotRow, plat::Prop::Alpha), 0);
    if (c.root_sinks) {
      // 0.25 + 0.35 = 0.6 s, the lowest point. The row is switched back to full opacity here,
      // while the root is down.
      H().Advance(0.35);
      EXPECT_DOUBLE_EQ(RootY(), 830);
      EXPECT_DOUBLE_EQ(Get(int_itempanel::kSlotRow, plat::Prop::Alpha), 1);
      // From 0.6 s on to two frames before the end; the three frames further down then step one
      // frame past it. The other branch does the same from 0.25 s.
      H().Advance(c.end - 0.6 - 2 * kFrame);
    } else {
      H().Advance(c.end - 0.25 - 2 * kFrame);
      EXPECT_DOUBLE_EQ(RootY(), 639);
    }
    EXPECT_TRUE(CoverOn());
    H().Advance(3 * kFrame);
    EXPECT_FALSE(CoverOn());
    EXPECT_DOUBLE_EQ(Get(int_itempanel::kSlotRow, plat::Prop::Alpha), 1);
    EXPECT_DOUBLE_EQ(RootY(), 639);
    EXPECT_TRUE(panel()->IsShown());
    EXPECT_TRUE(S().InputOn("int_itempanel"));
    // Hides the panel and waits out the 1.2 s of the hide, so the next case starts from a hidden
    // panel.
    Run([&] { panel()->Hide(); });
    H().Advance(1.3);
  }
}

}  // namespace
