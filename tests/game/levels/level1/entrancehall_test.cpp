// The entrance hall: its first entry, the drops on its close-ups' gates, the
// statuette's rings, bracelet and takes, the couch's wolf, armrest and box,
// the hall doors and the touches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entrancehall_driver.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"

namespace {

using entrancehall::Driver;

// The first entry is a step of its own, so it has to be played here: the caption, the open map
// room and the goal all come from one walk in. The reload then separates what happens once from
// what lasts, since the caption stays away while the room is still open on the map.
TEST(EntranceHall, TheFirstEntryOpensItOnTheMapAndSetsTheGoalOnce) {
  Driver d;
  // This goes through F() with kWayIn instead of the driver's own LoadWith, because the driver
  // starts from Visited(), which already holds opn_entrancehall. With that step done there would
  // be no first entry left to play.
  d.F().LoadWith(entrancehall::kWayIn, 1);
  d.H().Advance(8);  // the study's goal sheet has gone back in
  d.Walk();
  d.H().Advance(1);
  EXPECT_TRUE(d.Done("opn_entrancehall"));
  EXPECT_EQ(d.Caption(), "The castle's entrance hall. Whoever lives here loves riddles.");
  EXPECT_TRUE(d.F().Hubs().game.map_rooms["rm_entrancehall"].open);
  EXPECT_EQ(game::rec::Get(d.P().profile_global(), game::rec::global_task_first, 0), 6);
  EXPECT_EQ(d.S().ShownText("txt_int_global_task_text"), "Find a way through the castle's entrance hall.");
  EXPECT_LT(d.S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
  // The walk in has recorded opn_entrancehall, so the room loads as already visited from here on.
  d.Reload();
  d.H().Advance(1);
  EXPECT_EQ(d.Caption(), "");
  EXPECT_TRUE(d.F().Hubs().game.map_rooms["rm_entrancehall"].open);
}

// An item dropped on its close-up's gate opens that close-up and stays in hand.
TEST(EntranceHall, ADropOnAGateOpensItsCloseUpAndKeepsTheItem) {
  // Each item is paired with the close-up that holds its place. Three items share the statuette
  // and three share the couch, so the gate has to answer to several items.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"inv_goldenring", "zz_princessstatuette"}, {"inv_silverring", "zz_princessstatuette"},
      {"inv_bracelet", "zz_princessstatuette"},   {"inv_sharpfang", "zz_couch"},
      {"inv_lionhead", "zz_couch"},               {"inv_mosaicpart", "zz_couch"},
      {"inv_wingedkey", "zz_halldoors"}};
  for (const auto& [item, zz] : cases) {
    SCOPED_TRACE(item);
    // A new driver for each item keeps an open close-up or a held item from carrying over into the
    // next case.
    Driver d;
    d.LoadWith({}, {item});
    // The gate's name comes from the close-up's: substr(3) drops "zz_", so "zz_couch" gives
    // "couch" and the drop lands on "gzz_entrancehall_couch".
    ASSERT_TRUE(d.H().Drag(item, "gzz_entrancehall_" + zz.substr(3)));
    d.H().Advance(0.8);
    EXPECT_EQ(d.F().CloseUp(), zz);
    EXPECT_TRUE(d.InBar(item));
    // The item is not used up, yet the drop must not count as a wrong use either.
    EXPECT_FALSE(d.WrongUse());
  }
}

TEST(EntranceHall, TheStatuettesFirstOpeningShowsItsCaptionOnce) {
  Driver d;
  d.LoadWith({});
  d.Open("zz_princessstatuette");
  EXPECT_TRUE(d.Done("opn_princessstatuette"));
  EXPECT_EQ(d.Caption(), "A princess of stone. Her hands are clenched around something.");
  d.Close();
  // The caption of the first opening is hidden by hand. Otherwise the text left over from it could
  // not be told from a caption shown by the second opening.
  d.F().Run([&] { d.P().modules().Call("int_blackbartext", "Hide"); });
  d.H().Advance(1);
  d.Open("zz_princessstatuette");
  EXPECT_EQ(d.Caption(), "");
}

// Either ring first: it shows on the closed hand and the golden ring's place
// stays; the second opens the hand with the spindle and the medallion.
TEST(EntranceHall, TheTwoRingsInEitherOrderOpenTheHand) {
  // Both orders must end in the same state, so the checks after the second ring do not depend on
  // gold_first.
  for (const bool gold_first : {true, false}) {
    SCOPED_TRACE(gold_first ? "golden first" : "silver first");
    Driver d;
    d.LoadWith({}, {"inv_goldenring", "inv_silverring"});
    d.Open("zz_princessstatuette");
    const std::string first = gold_first ? "goldenring" : "silverring";
    const std::string second = gold_first ? "silverring" : "goldenring";
    // Counting starts here and runs over both drops, which is why aud_use_ring stands at 2 further
    // down while aud_statue_hand, heard with the second ring, stands at 1.
    d.ClearSounds();
    // Both rings go on the clenched hand: one place, listed once.
    EXPECT_FALSE(d.S().Seen("obj_princessstatuette_use_silverring"));
    // The silver ring is dropped on the golden ring's place too, so this place has to outlive the
    // first ring, whichever it is.
    ASSERT_TRUE(d.H().Drag("inv_" + first, "obj_princessstatuette_use_goldenring"));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    // The first ring locks the input briefly: still locked at 0.1 s, free by 0.6 s. The second
    // holds it past 1.0 s and lets go by 1.3 s, because the hand opens after the ring is on.
    d.H().Advance(0.5);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_" + first));
    EXPECT_FALSE(d.InBar("inv_" + first));
    // Alpha gives -1 for an object that does not exist, so expecting 1 asks for a sprite that is
    // both there and fully shown. The name has to match the scene's spelling exactly.
    EXPECT_EQ(d.Alpha(gold_first ? "spr_princessstatuette_goldrring" : "spr_princessstatuette_silverring"), 1);
    EXPECT_TRUE(d.S().Exists("obj_princessstatuette_use_goldenring"));
    // Expecting 0 instead of -1 means the open hand is already in the scene, just not shown yet.
    EXPECT_EQ(d.Alpha("obj_princessstatuette_hand_1"), 0);
    EXPECT_FALSE(d.TakesClick("spr_princessstatuette_yarnspindle"));
    EXPECT_EQ(d.Plays("aud_statue_hand"), 0);
    ASSERT_TRUE(d.H().Drag("inv_" + second, "obj_princessstatuette_use_goldenring"));
    d.H().Advance(1.0);
    EXPECT_TRUE(d.Locked()) << "the hand still opens";
    d.H().Advance(0.3);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_" + second));
    EXPECT_EQ(d.Plays("aud_use_ring"), 2);
    EXPECT_EQ(d.Plays("aud_statue_hand"), 1);
    // The first pass looks at the state the play left behind, with the close-up still open. The
    // second looks at the same state rebuilt from the save, so the close-up must be opened again
    // first.
    for (int reload = 0; reload < 2; ++reload) {
      SCOPED_TRACE(reload);
      if (reload) d.Open("zz_princessstatuette");
      EXPECT_FALSE(d.S().Exists("obj_princessstatuette_use_goldenring"));
      EXPECT_FALSE(d.S().Exists("anm_princessstatuette_touch_hand_1"));
      EXPECT_EQ(d.Alpha("obj_princessstatuette_hand_1"), 1);
      // The room view has its own picture of the hand, which must change along with the close-up:
      // the open sprite shown, the closed one gone.
      EXPECT_EQ(d.Alpha("spr_entrancehall_statue_hand_1_open"), 1);
      EXPECT_FALSE(d.S().Exists("spr_entrancehall_statue_hand_1_closed"));
      EXPECT_TRUE(d.TakesClick("spr_princessstatuette_yarnspindle"));
      d.Close();
      d.Reload();
    }
  }
}

TEST(EntranceHall, TheBraceletOpensTheOtherHand) {
  Driver d;
  d.LoadWith({}, {"inv_bracelet"});
  d.Open("zz_princessstatuette");
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_bracelet", "obj_princessstatuette_use_bracelet"));
  // One drop both puts the bracelet on and opens the hand, so the lock lasts as long as for the
  // second ring: still on at 1.0 s, off by 1.3 s.
  d.H().Advance(1.0);
  EXPECT_TRUE(d.Locked());
  d.H().Advance(0.3);
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Done("use_bracelet"));
  EXPECT_EQ(d.Plays("aud_use_bracelet"), 1);
  EXPECT_EQ(d.Plays("aud_statue_hand"), 0) << "no second sound";
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload);
    if (reload) d.Open("zz_princessstatuette");
    EXPECT_EQ(d.Alpha("obj_princessstatuette_hand_2"), 1);
    EXPECT_EQ(d.Alpha("spr_princessstatuette_hand_2"), 1);
    EXPECT_EQ(d.Alpha("spr_entrancehall_statue_bracelet"), 1);
    EXPECT_FALSE(d.S().Exists("anm_princessstatuette_touch_hand_2"));
    EXPECT_TRUE(d.TakesClick("spr_princessstatuette_flower"));
    // The mosaic piece waits for the flower as well as the bracelet, so opening the hand frees
    // just the first of its two takes.
    EXPECT_FALSE(d.TakesClick("spr_princessstatuette_mosaicpart1"));
    d.Close();
    d.Reload();
  }
}

// The statuette closes with the last of its hands' four takes, whatever the
// order and whether the apple is taken; a reload keeps the gate gone.
TEST(EntranceHall, TheLastTakeOfTheHandsClosesTheStatuette) {
  const std::vector<std::string> open = {"use_goldenring", "use_silverring", "use_bracelet"};
  struct Case {
    std::vector<std::string> order;
    bool apple;
  };
  // The orders mix the two hands but keep the flower before mosaicpart1 and the spindle before the
  // medallion, since the second take of each hand waits for the first. Between them they end once
  // on the bracelet's hand and twice on the rings' hand.
  const std::vector<Case> cases = {
      {{"flower", "mosaicpart1", "yarnspindle", "heartmedallion"}, false},
      {{"yarnspindle", "heartmedallion", "flower", "mosaicpart1"}, true},
      {{"flower", "yarnspindle", "mosaicpart1", "heartmedallion"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.back() + " last");
    Driver d;
    // The apple's step is added in one case to show that it plays no part in the closing; in the
    // other two it still lies there when the statuette closes.
    d.LoadWith(c.apple ? std::vector<std::string>{"use_goldenring", "use_silverring", "use_bracelet", "get_apple"}
                       : open);
    d.Open("zz_princessstatuette");
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const std::string from = "spr_princessstatuette_" + c.order[i];
      ASSERT_TRUE(d.H().Click(from)) << from;
      d.H().Advance(1.5);
      // With four takes this is true at i = 3, so the first three must leave both the close-up and
      // its gate in place.
      const bool last = i + 1 == c.order.size();
      EXPECT_EQ(d.F().CloseUp(), last ? "" : "zz_princessstatuette") << c.order[i];
      EXPECT_EQ(d.S().Exists("gzz_entrancehall_princessstatuette"), !last) << c.order[i];
    }
    // The piece taken as mosaicpart1 is held as inv_mosaicpart, the one item that stands for the
    // mosaic's pieces.
    EXPECT_TRUE(d.InBar("inv_flower") && d.InBar("inv_mosaicpart") && d.InBar("inv_yarnspindle") &&
                d.InBar("inv_heartmedallion"));
    d.Reload();
    EXPECT_FALSE(d.S().Exists("gzz_entrancehall_princessstatuette"));
  }
}

// The fang on a wolf never touched: the first touch plays before the fang.
TEST(EntranceHall, TheFangOnAWolfNeverTouchedPlaysTheFirstTouchFirst) {
  for (const bool touched : {false, true}) {
    SCOPED_TRACE(touched ? "touched before" : "never touched");
    Driver d;
    // clk_sharpfang is the record of the wolf's first touch; loading with it or without it is the
    // whole difference between the two runs.
    d.LoadWith(touched ? std::vector<std::string>{"clk_sharpfang"} : std::vector<std::string>{}, {"inv_sharpfang"});
    d.Open("zz_couch");
    d.ClearSounds();
    ASSERT_TRUE(d.H().Drag("inv_sharpfang", "obj_couch_use_sharpfang"));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    // At 0.1 s just one of the two sounds has played: the touch's on an untouched wolf, the fang's
    // on a touched one.
    EXPECT_EQ(d.Plays("aud_single_clk_wood1"), touched ? 0 : 1);
    EXPECT_EQ(d.Plays("aud_use_fang"), touched ? 1 : 0);
    // The drop records the first touch too, so this step is done even when the player never
    // clicked the wolf.
    EXPECT_TRUE(d.Done("clk_sharpfang"));
    // The untouched wolf is looked at 0.9 s after the drop, when the touch has ended and the fang
    // has followed. The touched one has had its fang sound since the first check, and the count
    // must still be 1.
    d.H().Advance(touched ? 1.2 : 0.8);
    EXPECT_EQ(d.Plays("aud_use_fang"), 1);
    EXPECT_FALSE(d.S().Exists("anm_couch_touch_woolf"));
    d.H().Advance(1.2);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_sharpfang"));
    EXPECT_FALSE(d.InBar("inv_sharpfang"));
    EXPECT_EQ(d.S().Get("anm_couch_use_fang", plat::Prop::Frame), 200);
    ASSERT_TRUE(d.H().Click("obj_couch_woodenwolf"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_woodenwolf"));
    // The wolf in the room view goes with the one taken in the close-up.
    EXPECT_FALSE(d.S().Exists("spr_entrancehall_coach_wolf"));
  }
}

// The wolf's first touch and the later ones sound apart; after the first the
// wolf plays its second clip.
TEST(EntranceHall, TheWolfsFirstTouchSoundsApartFromTheLaterOnes) {
  Driver d;
  d.LoadWith({});
  d.Open("zz_couch");
  d.ClearSounds();
  // The wolf's touch is a click on the same place that takes the fang.
  ASSERT_TRUE(d.H().Click("obj_couch_use_sharpfang"));
  d.H().Advance(0.1);
  EXPECT_EQ(d.Caption(), "The wooden wolf has lost a tooth. It won't come loose without it.");
  EXPECT_TRUE(d.Locked());
  EXPECT_TRUE(d.Done("clk_sharpfang"));
  EXPECT_EQ(d.Plays("aud_single_clk_wood1"), 1);
  d.H().Advance(1);
  EXPECT_FALSE(d.Locked());
  // The first clip comes to rest at frame 20, which is also where the second one begins.
  EXPECT_EQ(d.S().Get("anm_couch_touch_woolf", plat::Prop::Frame), 20);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(d.H().Click("obj_couch_use_sharpfang"));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    // A frame below 20 would mean that the first clip is playing again.
    EXPECT_GE(d.S().Get("anm_couch_touch_woolf", plat::Prop::Frame), 20);
    d.H().Advance(1);
    EXPECT_FALSE(d.Locked());
  }
  // Three touches in all: the first gave the one aud_single_clk_wood1, the two in the loop gave
  // the two aud_xx_clk_box.
  EXPECT_EQ(d.Plays("aud_single_clk_wood1"), 1);
  EXPECT_EQ(d.Plays("aud_xx_clk_box"), 2);
  // After a load the wolf keeps its second clip.
  d.Close();
  d.Reload();
  EXPECT_EQ(d.S().Get("anm_couch_touch_woolf", plat::Prop::Frame), 20);
}

// Every touch shows the caption of the place it waits on and locks until its
// animation ends; the step that uses the place ends it.
TEST(EntranceHall, TouchesShowTheirPlacesCaption) {
  struct Case {
    std::string zz, place, caption, sound;
  };
  const std::vector<Case> cases = {
      {"zz_halldoors", "obj_halldoors_use_wingedkey", "The doors are locked. The keyhole has little wings carved around it.", "aud_xx_door2"},
      {"zz_couch", "obj_couch_use_mosaicpart", "The box's lid is a mosaic with three pieces missing.", "aud_xx_clk_wood2"},
      {"zz_couch", "obj_couch_use_lionhead", "The armrest has an empty socket, shaped like a lion's head.", "aud_xx_lions_head"},
      {"zz_princessstatuette", "obj_princessstatuette_use_goldenring", "Her fingers are closed tight. Two of them look made to wear rings.", "aud_xx_stone"},
      {"zz_princessstatuette", "obj_princessstatuette_use_bracelet", "This hand is clenched too. There is a groove around the wrist.", "aud_xx_stone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    Driver d;
    // The statuette shows a caption at its first opening. Marking that opening as done leaves the
    // touch as the source of the caption checked below.
    d.LoadWith({"opn_princessstatuette"});
    d.Open(c.zz);
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(c.place));
    d.H().Advance(0.1);
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_EQ(d.Plays(c.sound), 1);
    EXPECT_TRUE(d.Locked());
    d.H().Advance(1);
    EXPECT_FALSE(d.Locked());
  }
}

// The tank's three places answer a click with what each waits for; they
// have no animation of their own, so the input stays free.
TEST(EntranceHall, TheTanksPlacesSayWhatTheyWaitFor) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"obj_aquarium_use_jug", "The fish darts about the tank, far too quick for my hands. It needs something to be caught in."},
      {"obj_aquarium_use_scoopnet", "The fish slips away whenever I reach for it. Something could drive it into a trap."},
      {"obj_aquarium_use_magnet", "Something glints at the bottom of the tank, too deep to reach. It looks like metal."},
  };
  // One driver serves all three places, so each click also has to replace the caption of the one
  // before.
  Driver d;
  d.LoadWith({});
  d.Open("zz_aquarium");
  for (const auto& [place, caption] : cases) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(d.H().Click(place));
    d.H().Advance(0.6);
    EXPECT_EQ(d.Caption(), caption);
    EXPECT_FALSE(d.Locked());
  }
}

TEST(EntranceHall, TheLionHeadFreesTheNote) {
  Driver d;
  d.LoadWith({}, {"inv_lionhead"});
  d.Open("zz_couch");
  // The note takes no click until the armrest is open; without this check the later click would
  // not show that the lion's head freed it.
  EXPECT_FALSE(d.TakesClick("spr_couch_note"));
  ASSERT_TRUE(d.H().Drag("inv_lionhead", "obj_couch_use_lionhead"));
  d.H().Advance(2.5);
  EXPECT_TRUE(d.Done("use_lionhead"));
  EXPECT_FALSE(d.S().Exists("obj_couch_use_lionhead"));
  EXPECT_FALSE(d.S().Exists("spr_entrancehall_lion_closed"));
  EXPECT_EQ(d.Alpha("spr_entrancehall_lion_open"), 1);
  ASSERT_TRUE(d.H().Click("spr_couch_note"));
  d.H().Advance(1.5);
  EXPECT_TRUE(d.InBar("inv_note"));
}

// Two pieces of the mosaic are a wrong use and stay in hand; three open the box.
TEST(EntranceHall, TheBoxTakesTheMosaicOnlyWithAllThreePieces) {
  Driver d;
  // No item is given by hand here: inv_mosaicpart is in the bar because the loaded steps include
  // the takes of pieces 1 and 2.
  d.LoadWith({"use_bracelet", "get_flower", "get_mosaicpart1", "use_lionhead", "get_note", "clk_unwrapnote",
              "get_mosaicpart2"});
  d.Open("zz_couch");
  ASSERT_TRUE(d.InBar("inv_mosaicpart"));
  ASSERT_TRUE(d.H().Drag("inv_mosaicpart", "obj_couch_use_mosaicpart"));
  d.H().Advance(1);
  EXPECT_TRUE(d.WrongUse());
  EXPECT_FALSE(d.Done("use_mosaicpart"));
  EXPECT_TRUE(d.InBar("inv_mosaicpart"));
  EXPECT_FALSE(d.TakesClick("spr_couch_wings"));

  d.Close();
  // The same driver loads a second game, now with the third piece taken as well, so WrongUse must
  // be clear again by the end of this drop.
  d.LoadWith({"use_bracelet", "get_flower", "get_mosaicpart1", "use_lionhead", "get_note", "clk_unwrapnote",
              "get_mosaicpart2", "use_nestling", "get_mosaicpart3"});
  d.Open("zz_couch");
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_mosaicpart", "obj_couch_use_mosaicpart"));
  d.H().Advance(2);
  EXPECT_FALSE(d.WrongUse());
  EXPECT_TRUE(d.Done("use_mosaicpart"));
  EXPECT_FALSE(d.InBar("inv_mosaicpart"));
  EXPECT_EQ(d.Plays("aud_use_wood_part"), 1);
  // The box in the room view has to follow the close-up, its cover coming to rest turned by this
  // angle.
  EXPECT_EQ(d.S().Get("spr_entrancehall_coach_box_cover", plat::Prop::Angle), -0.09);
  EXPECT_TRUE(d.TakesClick("spr_couch_wings"));
}

// The wings close the couch for good; they make the medallion's part ready
// only once the ruby heart is in it.
TEST(EntranceHall, TheWingsCloseTheCouchAndLightTheMedallionOnlyAfterTheRubyHeart) {
  for (const bool heart : {false, true}) {
    SCOPED_TRACE(heart ? "ruby heart in" : "no ruby heart");
    Driver d;
    // use_mosaicpart opens the box that holds the wings, and get_heartmedallion puts the medallion
    // in the bar, where its light can be looked at.
    std::vector<std::string> done = {"use_mosaicpart", "use_silverring", "use_goldenring", "get_heartmedallion"};
    if (heart) done.push_back("use_rubyheart");
    d.LoadWith(done);
    d.Open("zz_couch");
    ASSERT_TRUE(d.H().Click("spr_couch_wings"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_wings"));
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_FALSE(d.S().Exists("gzz_entrancehall_couch"));
    // Without the heart the light must be 0 and not -1: the medallion is in the bar with its light
    // present but dark.
    EXPECT_EQ(d.Alpha("inv_heartmedallion_star_light"), heart ? 1 : 0);
    d.Reload();
    EXPECT_FALSE(d.S().Exists("gzz_entrancehall_couch"));
  }
}

TEST(EntranceHall, TheYarnSpindleMakesTheScoopNetsPartReady) {
  Driver d;
  d.LoadWith({"use_goldenring", "use_silverring", "opn_princessstatuette"});
  // The broken net is given before the spindle is taken, so its light can be seen dark first and
  // lit after. That ties the change to the take.
  d.Give({"inv_brokenscoopnet"});
  EXPECT_EQ(d.Alpha("inv_brokenscoopnet_star_light"), 0);
  d.Open("zz_princessstatuette");
  ASSERT_TRUE(d.H().Click("spr_princessstatuette_yarnspindle"));
  d.H().Advance(1.5);
  EXPECT_EQ(d.Alpha("inv_brokenscoopnet_star_light"), 1);
  // Taking the spindle also uncovers the medallion, the next take from the same hand.
  EXPECT_TRUE(d.TakesClick("spr_princessstatuette_heartmedallion"));
}

TEST(EntranceHall, TheWingedKeyOpensTheHall) {
  Driver d;
  d.LoadWith({}, {"inv_wingedkey"});
  // Before the key the gate to the hall is inactive, not just covered by something else.
  EXPECT_FALSE(d.S().Active("grm_entrancehall_hall"));
  d.Open("zz_halldoors");
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_wingedkey", "obj_halldoors_use_wingedkey"));
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("use_wingedkey"));
  EXPECT_EQ(d.Plays("aud_use_key"), 1);
  EXPECT_FALSE(d.InBar("inv_wingedkey"));
  // The close-up shuts by itself once the key has turned, as its gate is gone from the room.
  EXPECT_EQ(d.F().CloseUp(), "");
  // Both passes look at the room view alone, so nothing has to be opened again after the reload.
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload);
    EXPECT_FALSE(d.S().Exists("gzz_entrancehall_halldoors"));
    EXPECT_TRUE(d.S().Active("grm_entrancehall_hall"));
    EXPECT_TRUE(d.TakesClick("grm_entrancehall_hall"));
    EXPECT_EQ(d.Alpha("spr_entrancehall_open_doors"), 1);
    EXPECT_TRUE(d.S().Visible("grm_entrancehall_hall_focus"));
    d.Reload();
  }
}

}  // namespace

namespace {

// The hall's two finds, as its map record counts them.
TEST(EntranceHall, TwoFindsCountForTheHallOnTheMap) {
  Driver d;
  d.LoadWith({});
  for (const char* find : {"spr_bonus_13", "spr_bonus_14"}) {
    SCOPED_TRACE(find);
    ASSERT_TRUE(d.TakesClick(find)) << d.P().input().VisiblePoint(find).Why(find);
    ASSERT_TRUE(d.H().Click(find));
    d.H().Advance(2);
  }
  // The profile's count of finds must match the number the map expects for this room. The next
  // check pins that number to 2, so the two cannot agree by both being 0.
  EXPECT_EQ(plat::ToInt(plat::Member(plat::Member(d.P().profile_global(), "collect_found"), "rm_entrancehall")),
            d.F().Hubs().game.map_rooms["rm_entrancehall"].collectables);
  EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_entrancehall"].collectables, 2);
  d.Reload();
  for (const char* find : {"spr_bonus_13", "spr_bonus_14"}) EXPECT_FALSE(d.S().Exists(find)) << find;
}

}  // namespace

namespace {

// Every way out of the room and into its close-ups can be reached by a pointer.
TEST(EntranceHall, EveryGateCanBeReached) {
  Driver d;
  d.LoadWith({});
  // The gate to the hall itself is left out, because it takes no click until the winged key is
  // used.
  for (const char* gate : {"gzz_entrancehall_princessstatuette", "gzz_entrancehall_aquarium", "gzz_entrancehall_couch",
                           "gzz_entrancehall_halldoors", "grm_entrancehall_castlegate"})
    EXPECT_TRUE(d.TakesClick(gate)) << d.P().input().VisiblePoint(gate).Why(gate);
  EXPECT_TRUE(d.S().Visible("grm_entrancehall_castlegate_focus")) << "its light is on at every entry";
}

}  // namespace
