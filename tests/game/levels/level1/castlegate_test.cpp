// The castle gate: its first entry, the coals taken by a click or by
// touching the dog, the golden bone opening the way (its gate, its wrong
// use, the exit and the castle grounds' open gate, also after a reload).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castlegate_driver.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"

namespace {

using castlegate::Driver;

const std::vector<std::string> kCoals = {"get_coals"};
// The coals, through the tree hollow, give the secret parcel and its bone.
const std::vector<std::string> kBone = {"get_coals", "get_goldenbone"};

class CastleGate : public ::testing::Test, public Driver {};

TEST_F(CastleGate, TheFirstEntryOpensTheMapEntryOnceWithoutACaption) {
  LoadWith({}, {}, castlegate::kArrived);
  EXPECT_TRUE(Done("opn_castlegate"));
  EXPECT_TRUE(F().Hubs().game.map_rooms["rm_castlegate"].open);
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_castlegate_env"));
  // The way back is lit from the start, the way on not.
  EXPECT_TRUE(Lit("grm_castlegate_nearcastle_focus"));
  EXPECT_FALSE(Lit("grm_castlegate_entrancehall_focus"));
  EXPECT_FALSE(S().InputOn("grm_castlegate_entrancehall"));
  NoSeams();
}

// The way back lies above the item bar, where the pointer reaches it with
// items in the bar; the way on too, once the bone has opened it.
TEST_F(CastleGate, BothWaysOutAreWithinThePointersReach) {
  LoadWith(kCoals, {"inv_goldenbone"});
  const plat::Reach back = P().input().VisiblePoint("grm_castlegate_nearcastle");
  EXPECT_TRUE(back.ok()) << back.Why("grm_castlegate_nearcastle");
  Open("zz_castledoor");
  Drop("inv_goldenbone", "obj_castledoor_use_goldenbone");
  H().Advance(2);
  ASSERT_TRUE(Done("use_goldenbone"));
  for (const char* exit : {"grm_castlegate_nearcastle", "grm_castlegate_entrancehall"}) {
    const plat::Reach r = P().input().VisiblePoint(exit);
    EXPECT_TRUE(r.ok()) << r.Why(exit);
  }
}

// A click on the coals: they fly to the bar at once, the dog wakes under
// the lock, and its eyes glow red in the room.
TEST_F(CastleGate, TheCoalsTakenWakeTheDog) {
  LoadWith({});
  Open("zz_castledoor");
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_castledoor_coals"));
  EXPECT_TRUE(Done("get_coals"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_TRUE(Played("aud_xx_dogs_head"));
  EXPECT_FALSE(S().Exists("gfx_castledoor_coals"));
  EXPECT_FALSE(S().Exists("spr_castlegate_gate_coal"));
  H().Advance(0.3);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Shown("spr_castlegate_gate_red_eyes"));
  H().Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_coals"));
  EXPECT_FALSE(S().Exists("anm_castledoor_dog_first"));
  EXPECT_TRUE(Shown("anm_castledoor_dog_touch"));
  EXPECT_TRUE(Shown("spr_castledoor_gear1"));
  EXPECT_TRUE(Shown("spr_castlegate_gate_red_eyes"));
  NoSeams();
}

// The dog touched while the coals are there takes them, with the bone's
// caption; after that a touch only plays its touch animation.
TEST_F(CastleGate, TheDogTouchedTakesTheCoalsWhileTheyAreThere) {
  LoadWith({});
  Open("zz_castledoor");
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_castledoor_use_goldenbone"));
  EXPECT_EQ(Caption(), "The dog guards the door and won't let me pass. A treat might win it over.");
  EXPECT_TRUE(Done("get_coals"));
  EXPECT_EQ(Plays("aud_xx_dogs_head"), 1);
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_coals"));
  EXPECT_TRUE(Shown("spr_castlegate_gate_red_eyes"));
  EXPECT_FALSE(S().Exists("spr_castledoor_coals"));

  ClearSounds();
  H().Advance(5);
  ASSERT_TRUE(H().Click("obj_castledoor_use_goldenbone"));
  EXPECT_EQ(Caption(), "The dog guards the door and won't let me pass. A treat might win it over.");
  EXPECT_TRUE(Played("aud_xx_dogs_head"));
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(P().anim().Running("anm_castledoor_dog_touch", plat::Channel::Frame));
  H().Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Bar().Count("inv_coals"), 1);
  NoSeams();
}

// The bone on the castle door's gate opens the close-up and stays in hand;
// anywhere else but the dog it is a wrong use.
TEST_F(CastleGate, TheBoneOnTheGateOpensTheDoorAndElsewhereIsAWrongUse) {
  LoadWith(kCoals, {"inv_goldenbone"});
  ClearSounds();
  Drop("inv_goldenbone", "gzz_castlegate_castledoor");
  H().Advance(0.6);
  EXPECT_EQ(F().CloseUp(), "zz_castledoor");
  EXPECT_TRUE(InBar("inv_goldenbone"));
  EXPECT_FALSE(WrongUse());
  Drop("inv_goldenbone", "spr_castledoor_gear1");
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(Caption(), "That does not work here.");
  EXPECT_FALSE(Done("use_goldenbone"));
  H().Advance(1);
  EXPECT_TRUE(InBar("inv_goldenbone"));
  NoSeams();
}

// The bone fed to the dog: the close-up closes for good, the exit to the
// hall opens lit, and the castle grounds show the open gate when entered;
// a reload rebuilds all of it and leaves the bone out of the bar.
TEST_F(CastleGate, TheBoneOpensTheWayAlsoAfterAReload) {
  LoadWith(kCoals, {"inv_goldenbone"});
  Open("zz_castledoor");
  ClearSounds();
  Drop("inv_goldenbone", "obj_castledoor_use_goldenbone");
  EXPECT_TRUE(Played("aud_use_bone"));
  EXPECT_FALSE(InBar("inv_goldenbone"));
  EXPECT_FALSE(S().Exists("obj_castledoor_use_goldenbone"));
  EXPECT_FALSE(S().Exists("anm_castledoor_dog_touch"));
  H().Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_goldenbone")) << "marked at the animation's end";
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_goldenbone"));
  EXPECT_EQ(F().CloseUp(), "");

  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(S().Exists("gzz_castlegate_castledoor"));
    EXPECT_FALSE(S().Exists("spr_castlegate_gate_red_eyes"));
    EXPECT_TRUE(Shown("spr_castlegate_gate_open"));
    EXPECT_TRUE(S().InputOn("grm_castlegate_entrancehall"));
    EXPECT_TRUE(S().Active("grm_castlegate_entrancehall"));
    EXPECT_TRUE(Lit("grm_castlegate_entrancehall_focus"));
    EXPECT_FALSE(InBar("inv_goldenbone"));
    // The grounds' part waits for the grounds: here their two objects stand in.
    plat::Scene& s = S();
    s.Create("spr_nearcastle_gate_open", plat::Kind::Sprite, "layer_room");
    s.Set("spr_nearcastle_gate_open", plat::Prop::Alpha, 0);
    s.Create("grm_nearcastle_castlegate_focus", plat::Kind::Sprite, "layer_room");
    F().Run([&] { F().Common().CallRoomEventHandlers("rm_nearcastle"); });
    EXPECT_DOUBLE_EQ(Alpha("spr_nearcastle_gate_open"), 1);
    EXPECT_EQ(s.GetResource("grm_nearcastle_castlegate_focus"), "assets/levels/level1/rm_nearcastle/focus_castlegate_2");
    s.Delete("spr_nearcastle_gate_open");
    s.Delete("grm_nearcastle_castlegate_focus");
  };
  check("live");
  Reload();
  check("after a reload");
  NoSeams();
}

}  // namespace
