// The street before the nurse's house: the first entry, the stars and map
// counts of its takes, the nail puller, the bows, the figurines, the door's
// touch and the gates of its two close-ups that empty, each live and after
// a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "nurse_fixture.h"
#include "platform/trace.h"

namespace {

using level4test::NurseDriver;

// Tests that count this sound call ClearSounds first, so the number covers what was played from
// that point on and not what opening the room or a close-up may have played.
constexpr const char* kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";

TEST(NurseHouse, FirstEntryCaptionsOpensTheMapAndKeepsTheGroundsLoop) {
  NurseDriver d;
  // This test starts from a story load instead of InRoom, because the first entry itself is what
  // it checks. InRoom is for the tests that begin with the street already open.
  d.LoadWith(level4test::Story("use_sophiasaddress", true));
  EXPECT_TRUE(d.Done("opn_nearnurseshouse"));
  EXPECT_EQ(d.Caption(), d.Text("bbt_nearnurseshouse_open"));
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.F().Hubs().game.map_rooms.at("rm_nearnurseshouse").open);
  // The map count is 2 on arrival and is still 2 in every row of Takes. It reaches 0 in
  // NailPuller, once the ship and the stamp are both held.
  EXPECT_EQ(d.Left(), 2);
  // Back to the grounds and here again: no caption, the loop never stops.
  d.F().Run([&] { d.P().modules().Get<game::int_blackbartext>("int_blackbartext")->Hide(); });
  d.H().Advance(1);
  d.F().Run([&] { d.F().Common().GotoRoom("rm_lvl4nearhospital"); });
  d.H().Advance(2);
  d.ClearSounds();
  d.Walk();
  // The first caption was hidden before leaving, so an empty string here means the second entry
  // put up none. Without that Hide, old text could be mistaken for a new caption.
  EXPECT_EQ(d.Caption(), "");
  EXPECT_FALSE(d.TraceCount("stop assets/levels/common/audio/audio4/aud_lvl4nearhospital_env") > 0);
  EXPECT_TRUE(d.Seams().empty());
}

// A take's star and map count, with the steps done before it.
struct TakeCase {
  // The close-up to open, the object to click in it and the step that click must mark as done.
  std::string zz, object, step;
  // Steps handed to InRoom as already done. They decide whether this take completes the set behind
  // the star.
  std::vector<std::string> before;
  std::string star;  // "" none
  // Read just when star is not empty; in the rows without a star the false has no effect.
  bool lit;
  // The map count expected right after the take, and again after the load.
  int left;
};

class Takes : public ::testing::TestWithParam<TakeCase> {};

TEST_P(Takes, LightStarsAndCountTheMap) {
  const TakeCase& c = GetParam();
  NurseDriver d;
  d.InRoom(c.before);
  // The star is forced dark first. An alpha of 1 afterwards can then come just from the click, and
  // in the unlit rows the check shows that the take left it at 0.
  if (!c.star.empty()) d.S().Set(c.star, plat::Prop::Alpha, 0);
  d.Open(c.zz);
  d.ClearSounds();
  // ASSERT ends the row here if the click finds nothing to hit, since the checks below would then
  // fail for a reason that has nothing to do with the take.
  ASSERT_TRUE(d.Click(c.object));
  EXPECT_TRUE(d.Done(c.step));
  EXPECT_EQ(d.Plays(kPickUp), 1);
  if (!c.star.empty()) {
    EXPECT_EQ(d.Alpha(c.star), c.lit ? 1 : 0) << c.star;
  }
  EXPECT_EQ(d.Left(), c.left);
  d.Reload();
  EXPECT_TRUE(d.Gone(c.object));
  EXPECT_EQ(d.Left(), c.left);
  EXPECT_TRUE(d.Seams().empty());
}

// Two rows take the same shell part 1. With no steps before it the keyholder star stays dark; with
// shell parts 2 and 3 and the pumpkins won, the same click lights it. The bench row shows that
// parts 1 and 2 together are not enough.
INSTANTIATE_TEST_SUITE_P(
    NurseHouse, Takes,
    ::testing::Values(
        TakeCase{"zz_jackpumpkin", "spr_jackpumpkin_pliers", "get_pliers", {}, "inv_thickwire_star_light", true, 2},
        TakeCase{"zz_postbox", "spr_postbox_shellpart1", "get_shellpart1", {}, "inv_keyholder_star_light", false, 2},
        TakeCase{"zz_postbox",
                 "spr_postbox_shellpart1",
                 "get_shellpart1",
                 {"use_fishsoup", "get_shellpart2", "win_pumpkins", "get_shellpart3"},
                 "inv_keyholder_star_light",
                 true,
                 2},
        TakeCase{"zz_bench",
                 "spr_bench_shellpart2",
                 "get_shellpart2",
                 {"use_fishsoup", "get_shellpart1"},
                 "inv_keyholder_star_light",
                 false,
                 2},
        TakeCase{"zz_bench",
                 "spr_bench_horns",
                 "get_horns",
                 {"use_fishsoup", "use_pinkbow", "use_bluebow", "get_shellpart2", "get_zipperrunner"},
                 "inv_brokenfigurine_star_light",
                 true,
                 2},
        TakeCase{"zz_lvl4housedoor", "spr_lvl4housedoor_thickwire", "get_thickwire", {}, "", false, 2},
        TakeCase{"zz_postbox", "spr_postbox_crowfeather", "get_crowfeather", {"use_crosskey"}, "", false, 2}));

// The nail puller frees the ship and takes it with the stamp; the postbox
// empties only when the newspaper went first.
class NailPuller : public ::testing::TestWithParam<bool> {};

TEST_P(NailPuller, TakesTheShipThenTheStamp) {
  // True means the newspaper was taken beforehand, so the nail puller's takes are the last ones
  // and the postbox has to close by itself.
  const bool paper = GetParam();
  NurseDriver d;
  std::vector<std::string> before = {"get_shellpart1"};
  if (paper) before.push_back("get_burntnewspaper");
  d.InRoom(before, {"inv_nailpuller"});
  d.Open("zz_postbox");
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_nailpuller", "obj_postbox_use_nailpuller", 0.1));
  // The lock has to be read before Settle, while the sequence is still running; its results are
  // read after.
  EXPECT_TRUE(d.Locked());
  d.Settle();
  for (const char* s : {"use_nailpuller", "get_ship", "get_collectionstamp2"}) EXPECT_TRUE(d.Done(s)) << s;
  EXPECT_TRUE(d.InBar("inv_ship"));
  EXPECT_TRUE(d.InBar("inv_collectionstamp2"));
  EXPECT_FALSE(d.InBar("inv_nailpuller"));
  // Two items reach the bar but share one pick-up sound, unlike the second bow, which plays it
  // once for each of its two takes.
  EXPECT_EQ(d.Plays(kPickUp), 1);
  EXPECT_LT(d.FirstPlay("aud_use_nailpuller"), d.FirstPlay(kPickUp));
  EXPECT_EQ(d.Left(), 0);
  // With the newspaper gone the close-up shuts and its gate disappears. With the newspaper still
  // inside, the close-up stays open and the gate remains.
  EXPECT_EQ(d.F().CloseUp(), paper ? "" : "zz_postbox");
  EXPECT_EQ(d.Gone("gzz_nearnurseshouse_postbox"), paper);
  // The run that left the newspaper finishes here: it goes back in through the gate, and taking
  // the paper must shut the close-up and remove the gate. Both runs then meet in the same state,
  // so the checks after the load need no condition.
  if (!paper) {
    d.Close();
    ASSERT_TRUE(d.Click("gzz_nearnurseshouse_postbox", 0.6));
    ASSERT_TRUE(d.Click("spr_postbox_burntnewspaper"));
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_postbox"));
  }
  d.Reload();
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_postbox"));
  EXPECT_TRUE(d.InBar("inv_ship"));
  EXPECT_FALSE(d.InBar("inv_nailpuller"));
  EXPECT_EQ(d.Left(), 0);
  EXPECT_TRUE(d.Seams().empty());
}

INSTANTIATE_TEST_SUITE_P(NurseHouse, NailPuller, ::testing::Bool());

// Both bow orders, with shell part 2 and the zipper runner taken or left.
class Bows : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(Bows, TheSecondTakesWhatIsLeftAndOpensTheBox) {
  const auto [pink_first, taken] = GetParam();
  NurseDriver d;
  // The soup must be used first: until the cat is fed, the bow places on the bench are not seen.
  std::vector<std::string> before = {"use_fishsoup"};
  if (taken) before.insert(before.end(), {"get_shellpart2", "get_zipperrunner"});
  d.InRoom(before, {"inv_pinkbow", "inv_bluebow"});
  d.Open("zz_bench");
  // Item, place and step names are built from these two words. With pink_first true, the first
  // drop is inv_pinkbow on obj_bench_use_pinkbow and marks use_pinkbow.
  const std::string first = pink_first ? "pink" : "blue", second = pink_first ? "blue" : "pink";
  ASSERT_TRUE(d.Drop("inv_" + first + "bow", "obj_bench_use_" + first + "bow"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_" + first + "bow"));
  EXPECT_TRUE(d.Shown("spr_bench_bow_" + first));
  // One bow leaves the box shut, so the horns inside must not take input yet.
  EXPECT_FALSE(d.TakesInput("spr_bench_horns"));
  // The first bow takes nothing by itself: shell part 2 is done here just when it was in the steps
  // given to InRoom.
  EXPECT_EQ(d.Done("get_shellpart2"), taken);
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_" + second + "bow", "obj_bench_use_" + second + "bow", 0.4));
  // Marked at the end of the fade, input held until the cover is open.
  EXPECT_TRUE(d.Done("use_" + second + "bow"));
  EXPECT_TRUE(d.Locked());
  d.Settle();
  EXPECT_TRUE(d.Done("get_shellpart2"));
  EXPECT_TRUE(d.Done("get_zipperrunner"));
  EXPECT_TRUE(d.InBar("inv_zipperrunner"));
  // Two plays when shell part 2 and the zipper runner were both still lying there, none when both
  // had been taken.
  EXPECT_EQ(d.Plays(kPickUp), taken ? 0 : 2);
  EXPECT_EQ(d.Plays("aud_opn_box4"), 1);
  if (!taken) {
    EXPECT_LT(d.FirstPlay(kPickUp), d.FirstPlay("aud_opn_box4"));
  }
  EXPECT_TRUE(d.TakesInput("spr_bench_horns"));
  EXPECT_TRUE(d.TakesInput("spr_bench_ornament1"));
  // Frame 30 is the cover standing open. The load below must arrive at the same frame.
  EXPECT_EQ(d.Frame("anm_bench_cover"), 30);
  EXPECT_TRUE(d.Shown("spr_nearnurseshouse_bench_box_open"));
  d.Reload();
  d.Open("zz_bench");
  EXPECT_EQ(d.Frame("anm_bench_cover"), 30);
  EXPECT_TRUE(d.Gone("obj_bench_bow_pink"));
  // Of the two bow pictures it is the first bow's that remains, whichever colour that was.
  EXPECT_TRUE(d.Shown("spr_bench_bow_" + first));
  EXPECT_TRUE(d.TakesInput("spr_bench_horns"));
  EXPECT_FALSE(d.InBar("inv_pinkbow"));
  EXPECT_TRUE(d.InBar("inv_shellpart"));
  EXPECT_TRUE(d.Seams().empty());
}

// Combine crosses the two Bool ranges, which gives four runs: each order of the bows with the
// takes done and not done.
INSTANTIATE_TEST_SUITE_P(NurseHouse, Bows, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// Both figurine orders: the second opens the niche and goes into the loops.
class Figurines : public ::testing::TestWithParam<bool> {};

TEST_P(Figurines, TheSecondSlidesTheCoversAndEntersTheLoops) {
  const bool angel_first = GetParam();
  NurseDriver d;
  d.InRoom({}, {"inv_angelfigurine", "inv_devilfigurine"});
  d.Open("zz_figurines");
  const std::string first = angel_first ? "angel" : "devil", second = angel_first ? "devil" : "angel";
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_" + first + "figurine", "obj_figurines_use_" + first + "figurine"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_" + first + "figurine"));
  EXPECT_EQ(d.Plays("assets/levels/level4/inv_complex/inv_brokenfigurine/audio/aud_use_parts_gargoyle"), 1);
  EXPECT_TRUE(d.Shown("spr_nearnurseshouse_figurines_" + first));
  // One figurine is not enough to leave; the close-up stays open for the second.
  EXPECT_EQ(d.F().CloseUp(), "zz_figurines");
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_" + second + "figurine", "obj_figurines_use_" + second + "figurine", 1.1));
  // Both sounds at the end of the figurine's animation, the first slide under way.
  EXPECT_EQ(d.Plays("assets/levels/level4/inv_complex/inv_brokenfigurine/audio/aud_use_parts_gargoyle"), 1);
  EXPECT_EQ(d.Plays("aud_opn_angels"), 1);
  EXPECT_LT(d.FirstPlay("aud_use_parts_gargoyle"), d.FirstPlay("aud_opn_angels"));
  EXPECT_TRUE(d.Locked());
  d.H().Advance(1);
  // The covers move apart, one to the left and one to the right, with a tolerance of one unit.
  EXPECT_NEAR(d.X("spr_figurines_cover_1_1"), -320, 1);
  EXPECT_NEAR(d.X("spr_figurines_cover_2_1"), 328, 1);
  // The step is marked at the end of the slides and not at the drop, so it must still be undone
  // here and done 1.05 seconds later.
  EXPECT_FALSE(d.Done("use_" + second + "figurine"));
  d.H().Advance(1.05);
  EXPECT_TRUE(d.Done("use_" + second + "figurine"));
  EXPECT_GE(d.Until([&] { return d.F().OnScreen() == "mg_angels"; }, 3), 0) << "into the loops";
  d.Reload();
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_figurines"));
  EXPECT_TRUE(d.Shown("gmg_nearnurseshouse_angels"));
  EXPECT_TRUE(d.Shown("spr_nearnurseshouse_figurines_open"));
  // The open niche replaces the picture of the single figurine, so the two must not show together
  // after a load.
  EXPECT_FALSE(d.Shown("spr_nearnurseshouse_figurines_" + first));
  EXPECT_FALSE(d.InBar("inv_angelfigurine"));
  EXPECT_FALSE(d.InBar("inv_devilfigurine"));
}

INSTANTIATE_TEST_SUITE_P(NurseHouse, Figurines, ::testing::Bool());

// A touch on the door takes a wire still on it, then the door rattles.
class Door : public ::testing::TestWithParam<bool> {};

TEST_P(Door, TouchTakesTheWireFirst) {
  const bool wire_taken = GetParam();
  NurseDriver d;
  // Both arms spell out the vector type because a bare braced list cannot be an operand of the
  // conditional operator.
  d.InRoom(wire_taken ? std::vector<std::string>{"get_thickwire"} : std::vector<std::string>{});
  d.Open("zz_lvl4housedoor");
  d.ClearSounds();
  // This is the place where the home keys go, here clicked with no keys in hand.
  ASSERT_TRUE(d.Click("obj_lvl4housedoor_use_homekeys", 0.1));
  EXPECT_EQ(d.Caption(), d.Text("bbt_obj_lvl4housedoor_use_homekeys"));
  // Holds in both runs, from InRoom or from the touch. The pick-up count below tells the two
  // apart.
  EXPECT_TRUE(d.Done("get_thickwire"));
  EXPECT_TRUE(d.InBar("inv_thickwire"));
  EXPECT_EQ(d.Plays(kPickUp), wire_taken ? 0 : 1);
  EXPECT_EQ(d.FirstPlay("assets/levels/level1/rm_entrancehall/audio/aud_xx_door2"), 0);
  EXPECT_TRUE(d.Locked());
  d.Settle();
  EXPECT_FALSE(d.Locked());
  d.Reload();
  EXPECT_TRUE(d.InBar("inv_thickwire"));
  EXPECT_TRUE(d.Gone("spr_nearnurseshouse_door_wire"));
}

INSTANTIATE_TEST_SUITE_P(NurseHouse, Door, ::testing::Bool());

TEST(NurseHouse, HomeKeysOpenTheWayIntoSophiasHouse) {
  NurseDriver d;
  d.InRoom({"get_thickwire"}, {"inv_homekeys"});
  d.Open("zz_lvl4housedoor");
  ASSERT_TRUE(d.Drop("inv_homekeys", "obj_lvl4housedoor_use_homekeys"));
  d.Settle();
  d.H().Advance(1);
  EXPECT_TRUE(d.Done("use_homekeys"));
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_lvl4housedoor"));
  EXPECT_TRUE(d.Shown("grm_nearnurseshouse_insophiashouse"));
  d.Reload();
  // Being shown is not enough after a load: the way into the house must also take input.
  EXPECT_TRUE(d.TakesInput("grm_nearnurseshouse_insophiashouse"));
  EXPECT_FALSE(d.InBar("inv_homekeys"));
}

// The cat eats; a load gives it its eating picture without playing it.
TEST(NurseHouse, FishSoupFeedsTheCatAndALoadRebuildsQuietly) {
  NurseDriver d;
  d.InRoom({}, {"inv_fishsoup"});
  d.Open("zz_bench");
  // While the cat lies on the lid its bow places are no places yet.
  for (const char* bow : {"obj_bench_use_pinkbow", "obj_bench_use_bluebow"}) EXPECT_FALSE(d.S().Seen(bow)) << bow;
  ASSERT_TRUE(d.Drop("inv_fishsoup", "obj_bench_use_fishsoup"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_fishsoup"));
  EXPECT_TRUE(d.TakesInput("spr_bench_zipperrunner"));
  for (const char* bow : {"obj_bench_use_pinkbow", "obj_bench_use_bluebow"}) {
    EXPECT_TRUE(d.S().Seen(bow)) << bow;
    EXPECT_TRUE(d.TakesInput(bow)) << bow;
  }
  EXPECT_TRUE(d.P().anim().Running("anm_bench_cat", plat::Channel::Frame));
  // Cleared right before the load, so a count of 0 for the eating sound speaks of the load alone.
  d.ClearSounds();
  d.Reload();
  EXPECT_FALSE(d.P().anim().Running("anm_bench_cat", plat::Channel::Frame));
  // The still picture a load leaves the fed cat on, in place of the running animation.
  EXPECT_EQ(d.Frame("anm_bench_cat"), 49);
  EXPECT_EQ(d.Plays("aud_use_fish"), 0);
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Shown("anm_nearnurseshouse_cat_2"));
  EXPECT_TRUE(d.S().Visible("obj_bench_use_bluebow")) << "a load shows the fed cat's bow places";
}

// The bench's gate goes with lock part 2 and the figurehead, whichever the
// tongs' end takes last; the ward's step calls them in this order.
TEST(NurseHouse, TongsOnTheBenchEmptyItAndItsGateGoes) {
  NurseDriver d;
  // Everything else on the bench is already taken, so the tongs' two takes are the last and the
  // gate has nothing left to wait for.
  d.InRoom({"use_fishsoup", "get_zipperrunner", "get_shellpart2", "use_pinkbow", "use_bluebow", "get_horns",
            "get_ornament1"},
           {"inv_tongs"});
  d.Open("zz_bench");
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_tongs", "obj_bench_use_tongs"));
  d.Settle();
  EXPECT_TRUE(d.Done("get_lockpart2"));
  EXPECT_TRUE(d.Done("get_figurehead"));
  EXPECT_TRUE(d.Done("use_tongsbench"));
  EXPECT_EQ(d.Plays(kPickUp), 1);
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_bench"));
  EXPECT_TRUE(d.InBar("inv_lockpart"));
  EXPECT_TRUE(d.InBar("inv_figurehead"));
  d.Reload();
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_bench"));
  EXPECT_TRUE(d.InBar("inv_figurehead"));
  EXPECT_TRUE(d.Seams().empty());
}

// Taken in either order by a load, the gates go as the takes are done.
TEST(NurseHouse, GatesGoAfterALoadInEitherOrder) {
  for (const std::vector<std::string>& done :
       {std::vector<std::string>{"get_lockpart2"}, std::vector<std::string>{"get_figurehead"},
        std::vector<std::string>{"get_figurehead", "get_lockpart2"},
        std::vector<std::string>{"get_collectionstamp2", "get_ship"},
        std::vector<std::string>{"get_burntnewspaper", "use_nailpuller", "get_ship", "get_collectionstamp2"}}) {
    // A new driver for each list, so that steps done for one list cannot count towards the next.
    NurseDriver d;
    d.InRoom(done);
    // The expected result is worked out from the list itself. The single get_figurehead keeps both
    // gates; figurehead and lock part 2 together remove the bench's gate and keep the postbox's.
    const auto has = [&](const char* s) { return std::find(done.begin(), done.end(), s) != done.end(); };
    EXPECT_EQ(d.Gone("gzz_nearnurseshouse_bench"), has("get_lockpart2") && has("get_figurehead")) << done.size();
    // Stamp and ship without the newspaper keep this gate, while the last list, which has all
    // three, removes it. The use_nailpuller step plays no part in the condition.
    EXPECT_EQ(d.Gone("gzz_nearnurseshouse_postbox"),
              has("get_collectionstamp2") && has("get_ship") && has("get_burntnewspaper"))
        << done.size();
  }
}

}  // namespace
