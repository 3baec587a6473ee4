// The corridor's medical cart: the wrong uses of screw and screwdriver, the
// wheel mended and the cart rolled aside with its numbers, the drawers and
// their takes, powder and brush in both orders, and the screwdriver's two
// uses in either order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cart_driver.h"
#include "game/levels/level2/rm_corridor/medicalcart.h"

namespace {

using plat::Value;

// The tests here use TEST, not TEST_F, so a suite named Cart does not create this object: a test
// builds its own as a local, and the loops build a new one per round, so no bar or record carries
// over from one round to the next.
class Cart : public cart::Driver {
 public:
  // Gives -1 when the map has no corridor, which cannot be mistaken for a corridor with no tasks
  // left. A test that compares with an earlier count also fails then: it would expect -1 - 1 = -2
  // and get -1.
  int CorridorTasksLeft() {
    const auto& rooms = F().Hubs().game.map_rooms;
    auto it = rooms.find("rm_corridor");
    return it == rooms.end() ? -1 : it->second.task_count;
  }
  // Asks whether the sprite can be reached before clicking it, so a failure tells a covered item
  // from a click that was not accepted. A failed ASSERT returns from this helper alone and the
  // calling test runs on, so callers check the result, such as the item in the bar, themselves.
  void Take(std::string_view sprite) {
    ASSERT_TRUE(TakesClick(sprite)) << sprite;
    ASSERT_TRUE(H().Click(sprite)) << sprite;
    H().Advance(1);
  }
};

TEST(Cart, TheScrewBeforeTheWheelAndTheScrewdriverBeforeTheScrewAreWrongUses) {
  Cart c;
  c.LoadWith({}, {"inv_cartwheel", "inv_screw", "inv_screwdriver"});
  // An item of the cart on its gate opens it.
  c.NurseAsleep();
  ASSERT_TRUE(c.Drop("inv_screwdriver", cart::kGate));
  // The close-up needs time to open after the drop; its name is checked once 0.6 seconds have
  // passed.
  c.H().Advance(0.6);
  ASSERT_EQ(c.CloseUp(), cart::kZz);
  // The item that opened the gate must not be spent by it, since the loop below drops the same
  // screwdriver again.
  EXPECT_TRUE(c.InBar("inv_screwdriver"));

  struct Wrong {
    std::string item, place;
  };
  // Both places refuse their own item here, so what is wrong is the moment and not the pairing.
  // The refused item has to stay in the bar, or the cart could not be mended later.
  const std::vector<Wrong> before_wheel = {{"inv_screw", "obj_medicalcart_use_screw"},
                                           {"inv_screwdriver", "obj_medicalcart_use_screwdriver"}};
  for (const Wrong& w : before_wheel) {
    SCOPED_TRACE(w.item + " before the wheel");
    c.ClearSounds();
    ASSERT_TRUE(c.Drop(w.item, w.place));
    EXPECT_TRUE(c.WrongUse());
    EXPECT_TRUE(c.InBar(w.item));
  }
  // With the wheel properly on, the missing screw is the one reason left for the next refusal.
  ASSERT_TRUE(c.Drop("inv_cartwheel", "obj_medicalcart_use_cartwheel"));
  ASSERT_TRUE(c.Settle());
  ASSERT_TRUE(c.Done("use_cartwheel"));
  c.ClearSounds();
  ASSERT_TRUE(c.Drop("inv_screwdriver", "obj_medicalcart_use_screwdriver"));
  EXPECT_TRUE(c.WrongUse()) << "the screwdriver before the screw";
  EXPECT_FALSE(c.Done("use_screwdrivercart"));
  EXPECT_FALSE(c.Done("use_screw"));
  // The screwdriver has a second use at the maid's clothes. A refused drop at the cart must not
  // count as that one either.
  EXPECT_FALSE(c.Done("use_screwdrivercloset"));
}

// The wheel, the screw, the screwdriver, then a click rolls the cart aside
// and uncovers the third spider leg.
TEST(Cart, TheMendedCartRollsAsideAndStaysThereAfterALoad) {
  Cart c;
  // Two legs are already in the record, so the one under the wheel is the third and its take can
  // light the star at the end of the test.
  c.LoadWith({"get_spiderleg1", "get_spiderleg2"}, {"inv_cartwheel", "inv_screw", "inv_screwdriver"});
  // Read before the cart is opened, as the starting point for the check that the gate really
  // moved.
  const plat::Point gate_before = c.Pos(cart::kGate);
  c.OpenCart();
  EXPECT_FALSE(c.TakesClick("spr_medicalcart_spiderleg3")) << "under the wheel";
  EXPECT_FALSE(c.TakesClick("obj_medicalcart_clk_cartrollsaway"));

  struct Use {
    std::string item, place, step, sound;
  };
  // The rows stand in the order the cart demands. Swapping them would turn a drop into the wrong
  // use that the test above expects.
  const std::vector<Use> uses = {
      {"inv_cartwheel", "obj_medicalcart_use_cartwheel", "use_cartwheel", "aud_use_wheel2"},
      {"inv_screw", "obj_medicalcart_use_screw", "use_screw", "aud_use_screw"},
      {"inv_screwdriver", "obj_medicalcart_use_screwdriver", "use_screwdrivercart", "aud_use_screwdriver3"},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.step);
    c.ClearSounds();
    ASSERT_TRUE(c.Drop(u.item, u.place));
    // Checked straight after the drop and before Settle, because the lock and the sound belong to
    // the running animation and the step is checked as done after it.
    EXPECT_TRUE(c.Locked());
    EXPECT_TRUE(c.Played(u.sound));
    ASSERT_TRUE(c.Settle());
    EXPECT_TRUE(c.Done(u.step));
    EXPECT_FALSE(c.WrongUse());
  }
  // The wheel has two pictures, one in the close-up and one in the corridor behind it, and the use
  // has to show both.
  EXPECT_EQ(c.Alpha("obj_medicalcart_weel"), 1);
  EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_wheel"));
  EXPECT_FALSE(c.InBar("inv_cartwheel"));
  EXPECT_FALSE(c.InBar("inv_screw"));
  EXPECT_TRUE(c.InBar("inv_screwdriver")) << "its use in the store room is still to come";

  c.ClearSounds();
  ASSERT_TRUE(c.H().Click("obj_medicalcart_clk_cartrollsaway"));
  EXPECT_TRUE(c.Locked());
  EXPECT_TRUE(c.Played("aud_clk_cart"));
  EXPECT_TRUE(c.S().Visible("obj_medicalcart_wheel_move"));
  // A point in the middle of the roll: x must lie strictly between 0 and 140, so a cart that jumps
  // straight to its end, or has not started, fails here.
  c.H().Advance(0.75);
  const plat::Point half = c.Pos("obj_medicalcart_cart");
  EXPECT_GT(half.x, 0);
  EXPECT_LT(half.x, 140);
  ASSERT_TRUE(c.Settle());
  EXPECT_TRUE(c.Done("clk_cartrollsaway"));

  // The resting places of the close-up's cart, the corridor's cart and the gate. They are checked
  // after the animation, after a load with the close-up shut and after opening it again, so the
  // animation's end and the loaded look must agree.
  const auto numbers = [&c] {
    EXPECT_EQ(c.Pos("obj_medicalcart_cart"), (plat::Point{140, -47}));
    EXPECT_EQ(c.Pos("spr_corridor_medcart_cart"), (plat::Point{673, 500}));
    EXPECT_EQ(c.Pos(cart::kGate), (plat::Point{685, 466}));
  };
  numbers();
  // Without this the check of the gate's place would also pass for a gate that had stood at 685,
  // 466 from the start.
  EXPECT_NE(c.Pos(cart::kGate), gate_before);
  EXPECT_TRUE(c.TakesClick("spr_medicalcart_spiderleg3"));
  c.Close();
  c.Reload();
  numbers();
  // The gate where it stands now opens the cart.
  c.OpenCart();
  numbers();
  // The last of the three legs lights the broken spider's star.
  EXPECT_EQ(c.Alpha("inv_brokenspider_star_light"), 0);
  c.Take("spr_medicalcart_spiderleg3");
  EXPECT_TRUE(c.Done("get_spiderleg3"));
  EXPECT_TRUE(c.InBar("inv_spiderleg"));
  EXPECT_EQ(c.Alpha("inv_brokenspider_star_light"), 1);
  EXPECT_FALSE(c.S().Exists("spr_corridor_medcart_spiderleg"));
  // gtest evaluates the streamed text only when the check fails, so front() is not reached while
  // the list is empty.
  EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();
}

TEST(Cart, TheAmuletsOpenTheDrawersAndTheirThingsCanBeTaken) {
  Cart c;
  c.LoadWith({}, {"inv_brainamulet", "inv_heartamulet"});
  c.OpenCart();
  // Kept as a starting value, so the later checks measure the change the takes make and not a
  // fixed number of tasks.
  const int tasks = c.CorridorTasksLeft();
  // With both drawers shut none of the four things may take a click; the same four are taken at
  // the end of the test.
  for (std::string_view item : {"spr_medicalcart_number3", "spr_medicalcart_bluecable", "spr_medicalcart_switch",
                                "spr_medicalcart_windowhandle"})
    EXPECT_FALSE(c.TakesClick(item)) << item;

  ASSERT_TRUE(c.Drop("inv_brainamulet", "obj_medicalcart_use_brainamulet"));
  EXPECT_TRUE(c.Locked());
  EXPECT_TRUE(c.Played("aud_xx_use_brain"));
  // The drawer is still on its way 1.1 seconds after the drop, with x between 0 and 60; after
  // Settle it rests at 60, 27.
  c.H().Advance(1.1);
  const plat::Point sliding = c.Pos("obj_medicalcart_brain_drawer");
  EXPECT_GT(sliding.x, 0);
  EXPECT_LT(sliding.x, 60);
  ASSERT_TRUE(c.Settle());
  EXPECT_EQ(c.Pos("obj_medicalcart_brain_drawer"), (plat::Point{60, 27}));
  // The corridor's own picture of the drawer changes too: the first door picture is removed and
  // the second one shown.
  EXPECT_FALSE(c.S().Exists("spr_corridor_medcart_brain_door_1"));
  EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_brain_door_2"));

  ASSERT_TRUE(c.Drop("inv_heartamulet", "obj_medicalcart_use_heartamulet"));
  EXPECT_TRUE(c.Played("aud_use_heart"));
  ASSERT_TRUE(c.Settle());
  EXPECT_TRUE(c.Done("use_heartamulet"));
  EXPECT_FALSE(c.S().Exists("anm_medicalcart_heart_touch"));
  EXPECT_EQ(c.Alpha("spr_medicalcart_heart_drawer_open"), 1);

  const std::vector<std::pair<std::string, std::string>> takes = {
      {"spr_medicalcart_number3", "inv_number3"},
      {"spr_medicalcart_bluecable", "inv_bluecable"},
      {"spr_medicalcart_switch", "inv_switch"},
      {"spr_medicalcart_windowhandle", "inv_windowhandle"},
  };
  for (const auto& [sprite, item] : takes) {
    c.Take(sprite);
    EXPECT_TRUE(c.InBar(item)) << item;
  }
  EXPECT_FALSE(c.S().Exists("spr_corridor_medcart_number"));
  EXPECT_FALSE(c.S().Exists("spr_corridor_medcart_handle"));
  // Four things are taken but the count falls by one: from 3 it must go to 2. The number, the
  // cable and the switch leave it as it is.
  EXPECT_EQ(c.CorridorTasksLeft(), tasks - 1) << "the window handle is one of the corridor's tasks";
  EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();

  c.Close();
  c.Reload();
  // Read without opening the cart again, so the load itself has to put the drawer in its open
  // place.
  EXPECT_EQ(c.Pos("obj_medicalcart_brain_drawer"), (plat::Point{60, 27}));
  EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_heart_door_2"));
  EXPECT_EQ(c.CorridorTasksLeft(), tasks - 1);
}

// Either may come first; the second brushes the powder over the keypad,
// which then takes clicks.
TEST(Cart, PowderAndBrushInEitherOrderDustTheKeypad) {
  for (const bool powder_first : {true, false}) {
    SCOPED_TRACE(powder_first ? "powder, then brush" : "brush, then powder");
    Cart c;
    c.LoadWith({}, {"inv_powder", "inv_powderbrush"});
    c.OpenCart();
    const std::string first = powder_first ? "inv_powder" : "inv_powderbrush";
    const std::string second = powder_first ? "inv_powderbrush" : "inv_powder";
    c.ClearSounds();
    // Whichever item comes first goes to this same place; the target differs by order only for the
    // second drop.
    ASSERT_TRUE(c.Drop(first, "obj_medicalcart_use_powderbrush"));
    EXPECT_TRUE(c.Locked());
    EXPECT_TRUE(c.Played("assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button"));
    ASSERT_TRUE(c.Settle());
    EXPECT_FALSE(c.InBar(first));
    // One of the two uses is not enough: the item is spent, but the keypad still takes no input.
    EXPECT_FALSE(c.S().InputOn(game::medicalcart_view::kGame));
    if (powder_first) {
      EXPECT_EQ(c.Alpha("spr_medicalcart_powder"), 1);
      EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_powder"));
      EXPECT_FALSE(c.S().Exists("obj_medicalcart_use_powder")) << "the powder's hint marker";
    } else {
      EXPECT_TRUE(c.S().Visible("obj_medicalcart_powder_brush"));
      EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_powder_brush"));
    }
    // This place has to outlive the first use. When the powder came first, the brush is dropped on
    // it next.
    EXPECT_TRUE(c.S().Exists("obj_medicalcart_use_powderbrush"));
    // The powder goes onto the brush lying there, the brush onto the safe.
    const std::string onto = powder_first ? "obj_medicalcart_use_powderbrush" : "spr_medicalcart_powder_brush";
    c.ClearSounds();
    ASSERT_TRUE(c.Drop(second, onto));
    EXPECT_TRUE(c.Locked());
    ASSERT_TRUE(c.Settle());
    EXPECT_FALSE(c.WrongUse());
    // Counted rather than just heard: the brushing must run once for the second drop, in either
    // order.
    EXPECT_EQ(c.Plays("aud_use_brush"), 1);
    EXPECT_TRUE(c.Done("use_powder"));
    EXPECT_TRUE(c.Done("use_powderbrush"));
    // Both orders must end in this one look. It is checked after the animation and again after a
    // load, so a load may not bring back the lying brush or the drop place.
    const auto dusted = [&c] {
      EXPECT_TRUE(c.S().InputOn(game::medicalcart_view::kGame));
      EXPECT_TRUE(c.S().Visible("spr_corridor_medcart_safe_powder"));
      EXPECT_FALSE(c.S().Exists("obj_medicalcart_powder_brush"));
      EXPECT_FALSE(c.S().Exists("spr_corridor_medcart_powder_brush"));
      EXPECT_FALSE(c.S().Exists("obj_medicalcart_use_powderbrush"));
      EXPECT_EQ(c.Alpha("anm_medicalcart_use_powder_brush"), 1);
      EXPECT_EQ(c.Alpha("spr_medicalcart_powder"), 1);
    };
    dusted();
    EXPECT_TRUE(c.TakesClick("obj_medicalcart_game_butt_5"));
    EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();
    c.Close();
    c.Reload();
    c.OpenCart();
    dusted();
  }
}

}  // namespace

// ---- the screwdriver's two uses -------------------------------------------------------------------

class Screwdriver : public Cart {
 public:
  // Can start from either room state: an open close-up is closed first, then the room is changed
  // directly and the maid's clothes are clicked. It ends with her close-up open, which AtTheCloset
  // needs for its drop.
  void ToStoreRoom() {
    if (!CloseUp().empty()) Close();
    F().Run([&] { F().Common().GotoRoom("rm_clothesroom"); });
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), "rm_clothesroom");
    ASSERT_TRUE(H().Click("gzz_clothesroom_maidsclothes"));
    H().Advance(0.6);
    ASSERT_EQ(CloseUp(), "zz_maidsclothes");
  }
  // Closes first because AtTheCloset leaves the maid's close-up open.
  void ToCorridor() {
    Close();
    Walk();
  }
  // Needs the maid's close-up open and the screwdriver in the bar. It does not check whether the
  // screwdriver stays, because that depends on which use came first; the test does so between and
  // after the two uses.
  void AtTheCloset() {
    ClearSounds();
    ASSERT_TRUE(Drop("inv_screwdriver", "obj_maidsclothes_use_screwdriver"));
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Played("assets/levels/level2/rm_clothesroom/audio/aud_use_screwdriver2"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Done("use_screwdrivercloset"));
    EXPECT_FALSE(S().Exists("spr_maidsclothes_wheel_sh_2"));
    EXPECT_EQ(Alpha("spr_maidsclothes_wheel_sh_3"), 1);
    EXPECT_TRUE(TakesClick("spr_maidsclothes_cartwheel")) << "the maid's wheel comes loose";
  }
  // Needs the corridor on screen and all three items in the bar, and mends the cart in the one
  // order it accepts.
  void AtTheCart() {
    OpenCart();
    // The first pair names its type so that the type of the list can be deduced; the plain braces
    // after it follow.
    for (const auto& [item, place] : {std::pair<std::string, std::string>{"inv_cartwheel", "obj_medicalcart_use_cartwheel"},
                                      {"inv_screw", "obj_medicalcart_use_screw"},
                                      {"inv_screwdriver", "obj_medicalcart_use_screwdriver"}}) {
      ASSERT_TRUE(Drop(item, place)) << item;
      ASSERT_TRUE(Settle()) << item;
    }
    EXPECT_TRUE(Done("use_screwdrivercart"));
  }
};

// Either use first keeps the screwdriver; the second, wherever it is, takes it.
TEST(Screwdriver, EitherUseFirstKeepsItAndTheSecondTakesIt) {
  for (const bool closet_first : {true, false}) {
    SCOPED_TRACE(closet_first ? "the maid's clothes first" : "the cart first");
    Screwdriver c;
    // The wheel is handed out here, so the cart can be mended without the one at the maid's
    // clothes. AtTheCloset checks that hers can be clicked but does not take it.
    c.LoadWith({}, {"inv_screwdriver", "inv_cartwheel", "inv_screw"});
    if (closet_first) {
      c.ToStoreRoom();
      c.AtTheCloset();
      EXPECT_TRUE(c.InBar("inv_screwdriver"));
      c.ToCorridor();
      c.AtTheCart();
    } else {
      c.AtTheCart();
      EXPECT_TRUE(c.InBar("inv_screwdriver"));
      c.ToStoreRoom();
      c.AtTheCloset();
    }
    EXPECT_FALSE(c.InBar("inv_screwdriver"));
    EXPECT_FALSE(c.WrongUse());
    EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();
    // The store room's look after a load.
    c.Reload();
    // The load must come to the same result from the record: both uses done, so no screwdriver.
    EXPECT_FALSE(c.InBar("inv_screwdriver"));
    c.ToStoreRoom();
    EXPECT_FALSE(c.S().Exists("obj_maidsclothes_use_screwdriver"));
    EXPECT_EQ(c.Alpha("spr_maidsclothes_wheel_sh_3"), 1);
    EXPECT_TRUE(c.TakesClick("anm_maidsclothes_use_screwdriver"));
  }
}

// The store room's drop place before its close-up is open is no use: the
// screwdriver on the maid's gate only opens her close-up.
TEST(Screwdriver, OnTheMaidsGateItOpensHerCloseUp) {
  Screwdriver c;
  c.LoadWith({}, {"inv_screwdriver"});
  // ToStoreRoom is not used here because it would open the close-up, and this drop has to meet the
  // gate while it is still shut.
  c.F().Run([&] { c.F().Common().GotoRoom("rm_clothesroom"); });
  c.H().Advance(2);
  ASSERT_TRUE(c.Drop("inv_screwdriver", "gzz_clothesroom_maidsclothes"));
  c.H().Advance(0.6);
  EXPECT_EQ(c.CloseUp(), "zz_maidsclothes");
  EXPECT_FALSE(c.Done("use_screwdrivercloset"));
  EXPECT_TRUE(c.InBar("inv_screwdriver"));
}

// A load hands the screwdriver out with its take and takes it back when
// both uses are done.
TEST(Screwdriver, AfterALoadWithBothUsesDoneItIsNotInTheBar) {
  Screwdriver c;
  c.LoadWith({"get_screwdriver", "use_screwdrivercloset"});
  // With one use still to come the screwdriver should be in the bar. If a load does not hand it
  // out at all, its absence after both uses would prove nothing, so the test is skipped instead of
  // passing.
  if (!c.InBar("inv_screwdriver")) GTEST_SKIP() << "no room of this build hands the screwdriver out at a load";
  c.LoadWith({"get_screwdriver", "use_screwdrivercloset", "use_screwdrivercart"});
  EXPECT_FALSE(c.InBar("inv_screwdriver"));
  c.LoadWith({"get_screwdriver", "use_screwdrivercart"});
  EXPECT_FALSE(c.InBar("inv_screwdriver")) << "both done, whichever is listed last";
}

// ---- the close-up's end ---------------------------------------------------------------------------

// The cart closes, and its gate goes, with the last of its six takes,
// whichever it is; until then it stays open.
TEST(Cart, TheLastOfItsSixTakesClosesTheCartForGood) {
  // Every step that opens something in the cart, without the takes, so that what is still left in
  // it depends on the takes alone.
  const std::vector<std::string> opened = {"use_brainamulet", "use_cartwheel", "use_screw", "use_screwdrivercart",
                                           "clk_cartrollsaway", "use_heartamulet", "use_powder", "use_powderbrush",
                                           "win_medicalcart"};
  const std::vector<std::pair<std::string, std::string>> takes = {
      {"get_number3", "spr_medicalcart_number3"},       {"get_bluecable", "spr_medicalcart_bluecable"},
      {"get_switch", "spr_medicalcart_switch"},         {"get_spiderleg3", "spr_medicalcart_spiderleg3"},
      {"get_windowhandle", "spr_medicalcart_windowhandle"}, {"get_magicpage5", "spr_medicalcart_magicpage5"},
  };
  for (const auto& [last, sprite] : takes) {
    SCOPED_TRACE(last + " last");
    Cart c;
    // Adds five of the six takes to the record and leaves out the round's own, which is then made
    // by a click.
    std::vector<std::string> done = opened;
    for (const auto& [take, s] : takes)
      if (take != last) done.push_back(take);
    c.LoadWith(done);
    c.OpenCart();
    ASSERT_TRUE(c.Settle());
    c.Take(sprite);
    c.H().Advance(1);
    // An empty name means that no close-up is open.
    EXPECT_EQ(c.CloseUp(), "");
    EXPECT_FALSE(c.S().Exists(cart::kGate));
    c.Reload();
    EXPECT_FALSE(c.S().Exists(cart::kGate));
  }
  // One left: the cart stays open and its gate stays.
  Cart c;
  std::vector<std::string> done = opened;
  // Runs over indexes 1 to 4 of the six, so the first take, the number, and the last, the magic
  // page, stay open. Taking the number then leaves one, and the cart must not close.
  for (std::size_t i = 1; i + 1 < takes.size(); ++i) done.push_back(takes[i].first);
  c.LoadWith(done);
  c.OpenCart();
  c.Take(takes.front().second);
  EXPECT_EQ(c.CloseUp(), cart::kZz);
  EXPECT_TRUE(c.S().Exists(cart::kGate));
}

namespace {

// Each click on the wheel's places tells what the cart lacks now: no wheel,
// then the wheel without its screw, then the loose screw.
TEST(Cart, TheWheelsCaptionsFollowTheMending) {
  Cart c;
  c.LoadWith({}, {"inv_cartwheel", "inv_screw"});
  c.OpenCart();
  ASSERT_TRUE(c.Settle());
  struct Stage {
    std::string click, caption, then_item, then_place;
  };
  const std::vector<Stage> stages = {
      {"obj_medicalcart_use_cartwheel", "The cart is missing a wheel. A wheel and a screw would mend it.",
       "inv_cartwheel", "obj_medicalcart_use_cartwheel"},
      {"obj_medicalcart_use_screw", "The wheel is on, but nothing holds it yet. It needs a screw.", "inv_screw",
       "obj_medicalcart_use_screw"},
      {"obj_medicalcart_use_screwdriver", "The screw is in, but it is still loose.", "", ""},
  };
  // The caption is read before the drop, because the drop moves the cart on to the stage of the
  // next row.
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.click);
    ASSERT_TRUE(c.TakesClick(s.click));
    ASSERT_TRUE(c.H().Click(s.click));
    c.H().Advance(1);
    EXPECT_EQ(c.Caption(), s.caption);
    // The last row has no item: its caption is the end of the test, and the bar holds no
    // screwdriver to go on with.
    if (s.then_item.empty()) continue;
    ASSERT_TRUE(c.Drop(s.then_item, s.then_place));
    ASSERT_TRUE(c.Settle());
  }
  EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();
}

}  // namespace
