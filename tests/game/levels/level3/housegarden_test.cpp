// The house garden: what each story state shows and refuses, the flowerbed's
// and the statuette's drops, takes and end looks, the map tasks, the wolf,
// and the two world switches with their interrupted forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "housegarden_driver.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace {

using namespace housegardentest;

constexpr std::string_view kWrong = "assets/levels/common/audio/aud_wrong_apply";

class Garden : public ::testing::Test, public Driver {
 public:
  explicit Garden(level3test::Options o = {}) : Driver(o) {}
  // The red-hat page's pieces the town hands out, as its takes add them:
  // one bar entry per piece, those of the built scenes already there.
  void TownPieces() {
    while (Bar().Count("inv_redhatpage") < 4)
      F().Run([&] {
        P().modules().Get<game::interface>("interface")->InventoryItemAdd("inv_redhatpage", "", [this] {
          game::HubsOf(P())->cmn.GetMultyObject("redhatpage", 4);
        });
      });
    H().Advance(1);
  }
  // The rune scoop dropped on the flowerbed's gate: taken (the close-up
  // opens, the scoop stays) or refused (the wrong-use sound, nothing opens).
  bool ScoopOnTheGateTaken() {
    Give({"inv_runescoop"});
    ClearSounds();
    EXPECT_TRUE(Drop("inv_runescoop", "gzz_housegarden_flowerbed"));
    H().Advance(0.6);
    const bool taken = CloseUp() == "zz_flowerbed";
    EXPECT_EQ(WrongUse(), !taken);
    EXPECT_TRUE(InBar("inv_runescoop"));
    if (taken) Close();
    return taken;
  }
};

// ---- the story states ------------------------------------------------------------------

struct StateCase {
  const char* name;
  const char* through;            // the steps done: the story through this one
  const char* room;               // where the game is stored
  std::vector<std::string> shown;  // seen (alpha 1)
  std::vector<std::string> gone;
  int figure;   // granny's figure holding its item out (0 none)
  int drop;     // the rune scoop on the flowerbed's gate: 1 taken, 0 refused, -1 not tried
  bool music;   // granny's theme
  const char* video;  // the world switch the entry plays ("" none)
};

class GardenStates : public Garden, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GardenStates, EachStateShowsAndRefusesWhatItsRecordsSay) {
  const StateCase& c = GetParam();
  LoadWith(Through(c.through), {}, plat::Value::object(), c.room);
  if (std::string_view(c.room) != kRoom) {
    EXPECT_FALSE(Map(kRoom).open);
    return;
  }
  H().Advance(1);
  for (const std::string& o : c.shown) EXPECT_TRUE(Shown(o)) << o;
  for (const std::string& o : c.gone) EXPECT_TRUE(Gone(o)) << o;
  for (int n = 1; n <= 3; ++n) {
    const std::string figure = "obj_housegarden_dialog_granny" + std::to_string(n);
    if (n == c.figure) {
      EXPECT_TRUE(Shown(figure)) << figure;
      EXPECT_TRUE(TakesInput(figure + "_hand_2")) << figure;
      EXPECT_TRUE(Playing("anm_housegarden_dialog_granny" + std::to_string(n) + "_hand_2"));
    } else if (S().Exists(figure)) {
      EXPECT_FALSE(Shown(figure)) << figure;
    }
  }
  EXPECT_EQ(Dialog(), c.figure ? "obj_housegarden_dialog_granny" + std::to_string(c.figure) : "");
  EXPECT_EQ(P().sound().IsPlaying(kDialogMusic), c.music);
  EXPECT_EQ(VideoStarted("vid_goingtoreality"), std::string_view(c.video) == "vid_goingtoreality");
  EXPECT_FALSE(VideoStarted("vid_returntofairyland"));
  if (c.drop >= 0) {
    EXPECT_EQ(ScoopOnTheGateTaken(), c.drop == 1);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Garden, GardenStates,
    ::testing::Values(
        StateCase{"NotYetEntered", "win_gardendoor", "rm_witchhouse", {}, {}, 0, -1, false, ""},
        StateCase{"Entered",
                  "opn_housegarden",
                  "rm_housegarden",
                  {"obj_housegarden_clk_housegardenfirst"},
                  {},
                  0,
                  1,
                  false,
                  ""},
        StateCase{"PageHeldOut",
                  "clk_housegardenfirst",
                  "rm_housegarden",
                  {"spr_housegarden_redhatpage1"},
                  {"obj_housegarden_clk_housegardenfirst"},
                  1,
                  0,
                  true,
                  ""},
        StateCase{"OnTheWayToTheRealWorld",
                  "get_redhatpage1",
                  "rm_housegarden",
                  {},
                  {"obj_housegarden_dialog_granny1", "spr_housegarden_redhatpage1"},
                  0,
                  -1,
                  false,
                  "vid_goingtoreality"},
        StateCase{"InTheRealWorld", "opn_street", "rm_housegarden", {}, {"obj_housegarden_dialog_granny1"}, 0, 1, false,
                  ""},
        StateCase{"RecipeHeldOut",
                  "opn_housegardenwithred",
                  "rm_housegarden",
                  {"spr_housegarden_magicamuletrecipe"},
                  {"obj_housegarden_dialog_granny1", "vid_housegarden_dialog_granny2_lipsync1"},
                  2,
                  0,
                  true,
                  ""},
        StateCase{"Free",
                  "get_magicamuletrecipe",
                  "rm_housegarden",
                  {"obj_housegarden_use_teleportamulet", "obj_housegarden_portal_bbt"},
                  {"obj_housegarden_dialog_granny2"},
                  0,
                  1,
                  false,
                  ""},
        StateCase{"OnionHeldOut",
                  "use_teleportamulet",
                  "rm_housegarden",
                  {"anm_housegarden_portal", "anm_housegarden_pornal_stone", "obj_housegarden_magiconion_get"},
                  {"obj_housegarden_use_teleportamulet", "obj_housegarden_portal_bbt", "obj_housegarden_dialog_granny2"},
                  3,
                  0,
                  true,
                  ""},
        StateCase{"CharmOnLockPending",
                  "get_magiconion",
                  "rm_housegarden",
                  {"gho_housegarden_charmonlock", "anm_housegarden_portal"},
                  {"obj_housegarden_dialog_granny3", "obj_housegarden_magiconion_get"},
                  0,
                  1,
                  false,
                  ""},
        StateCase{"PortalOpen",
                  "win_charmonlock",
                  "rm_housegarden",
                  {"anm_housegarden_portal"},
                  {"obj_housegarden_dialog_granny3"},
                  0,
                  1,
                  false,
                  ""}),
    [](const ::testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

// The portal plays from the third dialog on, on the castle's tracks once
// they are its own, and its stone with it.
TEST_F(Garden, ThePortalPlaysItsTrackByTheRecords) {
  LoadWith(Through("use_teleportamulet"));
  EXPECT_TRUE(Playing("anm_housegarden_portal"));
  EXPECT_TRUE(Playing("anm_housegarden_pornal_stone"));
  LoadWith(Through("win_charmonlock"));
  H().Advance(0.3);
  // The castle's track starts at its frame 50.
  EXPECT_GE(Frame("anm_housegarden_portal"), 50);
  EXPECT_LT(Frame("anm_housegarden_portal"), 75);
}

// ---- the first entry and the first click -------------------------------------------------

TEST_F(Garden, TheFirstEntryOpensTheMapAndShowsItsCaptionOnce) {
  LoadWith(Through("win_gardendoor"), {}, plat::Value::object(), "rm_witchhouse");
  EXPECT_FALSE(Map(kRoom).open);
  Walk();
  EXPECT_TRUE(Done("opn_housegarden"));
  EXPECT_TRUE(Map(kRoom).open);
  EXPECT_EQ(Caption(), "Granny's garden. Someone is waiting by the old apple tree.");
  // Dismissed, the way a click on the bar does; a second entry does not bring it back.
  F().Run([&] { P().modules().Get<game::int_blackbartext>("int_blackbartext")->Hide(); });
  H().Advance(1);
  F().Run([&] { F().Common().GotoRoom("rm_witchhouse"); });
  H().Advance(2);
  Walk();
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
}

// Before dialog 1 a press on a gate leads nowhere; after it only a press and
// a release on the same gate open its close-up.
TEST_F(Garden, TheGatesWorkFromTheEndOfTheFirstDialog) {
  LoadWith(Through("opn_housegarden"));
  H().Click("gzz_housegarden_flowerbed");
  H().Advance(0.6);
  EXPECT_EQ(CloseUp(), "");
  ASSERT_TRUE(Click("obj_housegarden_clk_housegardenfirst", 0.1));
  EXPECT_TRUE(Done("clk_housegardenfirst"));
  ASSERT_TRUE(DialogEnds(1));
  EXPECT_TRUE(Gone("obj_housegarden_clk_housegardenfirst"));
  EXPECT_TRUE(TakesInput("obj_housegarden_portal_bbt"));
  H().Press("gzz_housegarden_flowerbed");
  H().Release("gzz_housegarden_robinstatuette");
  H().Advance(0.6);
  EXPECT_EQ(CloseUp(), "");
  Open("zz_robinstatuette");
  Close();
  Open("zz_flowerbed");
}

// ---- the close-ups' drops ----------------------------------------------------------------

struct DropCase {
  const char* name;
  std::vector<std::string> done;  // beside the story through the recipe
  const char* item;
  const char* zz;      // opened first ("" the garden)
  const char* target;
  const char* expect;  // "open" the close-up opens, "step" the step is done, "wrong"
};

class GardenDrops : public Garden, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GardenDrops, AnItemGoesOnItsPlaceOnlyWhenItsStepIsReady) {
  const DropCase& c = GetParam();
  std::vector<std::string> done = Through("get_magicamuletrecipe");
  for (const std::string& s : c.done) done.push_back(s);
  LoadWith(done);
  if (std::string(c.item) != "inv_copperfeather") Give({c.item});
  if (*c.zz) Open(c.zz);
  ClearSounds();
  const std::string step = "use_" + std::string(c.item).substr(4);
  ASSERT_TRUE(Drop(c.item, c.target, 6));
  const std::string expect = c.expect;
  EXPECT_EQ(Done(step), expect == "step");
  EXPECT_EQ(WrongUse(), expect == "wrong");
  EXPECT_EQ(InBar(c.item), expect != "step");
  if (expect == "open") {
    EXPECT_EQ(CloseUp(), std::string_view(c.target).find("flowerbed") != std::string_view::npos ? "zz_flowerbed"
                                                                                              : "zz_robinstatuette");
  }
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Garden, GardenDrops,
    ::testing::Values(
        DropCase{"PrunersOnThePlace", {}, "inv_pruners", "zz_flowerbed", "obj_flowerbed_use_pruners", "step"},
        DropCase{"PrunersOnTheStatuette", {}, "inv_pruners", "", "gzz_housegarden_robinstatuette", "wrong"},
        DropCase{"ScoopOnTheGateBeforeThePruners", {}, "inv_runescoop", "", "gzz_housegarden_flowerbed", "open"},
        DropCase{"ScoopOnTheGroundBeforeThePruners", {}, "inv_runescoop", "zz_flowerbed", "obj_flowerbed_use_runescoop",
                 "wrong"},
        DropCase{"ScoopOnTheGroundAfterThePearls",
                 {"use_pruners", "win_flowerbed"},
                 "inv_runescoop",
                 "zz_flowerbed",
                 "obj_flowerbed_use_runescoop",
                 "step"},
        DropCase{"SeedsOnTheGateBeforeTheHole", {}, "inv_poisonedseeds", "", "gzz_housegarden_flowerbed", "open"},
        DropCase{"SeedsOnTheGroundBeforeTheHole",
                 {"use_pruners", "win_flowerbed"},
                 "inv_poisonedseeds",
                 "zz_flowerbed",
                 "obj_flowerbed_use_runescoop",
                 "wrong"},
        DropCase{"SeedsInTheHole",
                 {"use_pruners", "win_flowerbed", "use_runescoop"},
                 "inv_poisonedseeds",
                 "zz_flowerbed",
                 "obj_flowerbed_use_poisonedseeds",
                 "step"},
        DropCase{"FertilizerOnTheGateBeforeTheSeeds", {}, "inv_cauldronwtihfertilizer", "",
                 "gzz_housegarden_flowerbed", "open"},
        DropCase{"FertilizerOnTheSownHole",
                 {"use_pruners", "win_flowerbed", "use_runescoop", "use_poisonedseeds"},
                 "inv_cauldronwtihfertilizer",
                 "zz_flowerbed",
                 "obj_flowerbed_use_cauldronwtihfertilizer",
                 "step"},
        DropCase{"FertilizerOnTheStatuette", {}, "inv_cauldronwtihfertilizer", "zz_robinstatuette",
                 "obj_robinstatuette_use_copperfeather", "wrong"},
        // The house's feather alone: the casket's is not taken.
        DropCase{"OneFeatherOnTheHands", {"get_copperfeather1"}, "inv_copperfeather", "zz_robinstatuette",
                 "obj_robinstatuette_use_copperfeather", "wrong"},
        DropCase{"OneFeatherOnTheGate", {"get_copperfeather1"}, "inv_copperfeather", "", "gzz_housegarden_robinstatuette", "open"},
        DropCase{"BothFeathersOnTheHands", {"get_copperfeather1", "get_copperfeather2"}, "inv_copperfeather", "zz_robinstatuette",
                 "obj_robinstatuette_use_copperfeather", "step"}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// The two feathers go in one after the other and the hands open: 1.4 s
// under the lock from the drop.
TEST_F(Garden, TheFeathersChainEndsOnePointFourSecondsAfterTheDrop) {
  std::vector<std::string> done = Through("get_magicamuletrecipe");
  done.push_back("get_copperfeather1");
  done.push_back("get_copperfeather2");
  LoadWith(done);
  ASSERT_EQ(Bar().Count("inv_copperfeather"), 2);
  Open("zz_robinstatuette");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_copperfeather", "obj_robinstatuette_use_copperfeather", 0));
  // The bar lets the item go on the next frame.
  ASSERT_GE(Until([&] { return Played("aud_use_feathers"); }, 0.2), 0);
  EXPECT_TRUE(Locked());
  H().Advance(1.3);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_copperfeather"));
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_copperfeather"));
  EXPECT_FALSE(InBar("inv_copperfeather"));
  EXPECT_TRUE(Shown("obj_robinstatuette_statue_open_2"));
  EXPECT_TRUE(Shown("spr_housegarden_robinstatuette_opened_hands"));
  EXPECT_TRUE(Gone("spr_housegarden_robinstatuette_closed_hands"));
  EXPECT_TRUE(TakesInput("obj_robinstatuette_quiverofgoldarrows_get"));
  EXPECT_TRUE(TakesInput("spr_robinstatuette_fleurdelis"));
}

// The tree grows from the fertilizer: the leaves in front at once, the leaf
// carried by the tree within the pointer's reach, the final frames set; a
// reload shows the same.
TEST_F(Garden, TheTreeEndsOnItsLastFramesWithTheLeafOnItLiveAndAfterAReload) {
  LoadWith(With(Through("get_magicamuletrecipe"), {"use_pruners", "win_flowerbed", "use_runescoop", "use_poisonedseeds"}),
           {"inv_cauldronwtihfertilizer"});
  Open("zz_flowerbed");
  EXPECT_EQ(Frame("anm_flowerbed_use_scoop"), 300);
  ASSERT_TRUE(Drop("inv_cauldronwtihfertilizer", "obj_flowerbed_use_cauldronwtihfertilizer", 0));
  EXPECT_TRUE(Played("aud_take_flower"));
  ASSERT_GE(Until([&] { return Z("anm_flowerbed_leaves") == 15; }, 3), 0);
  EXPECT_TRUE(Locked());
  ASSERT_GE(Until([&] { return Done("use_cauldronwtihfertilizer"); }, 6), 0);
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "live" : "reloaded");
    // On the grown stage, drawn over the first: under the first the grown
    // stage, which takes input, would cover the leaf from the pointer.
    EXPECT_EQ(Parent("obj_flowerbed_leavewithstickydew"), "anm_flowerbed_tree_grow_2");
    EXPECT_EQ(Frame("anm_flowerbed_tree_grow"), 400);
    EXPECT_EQ(Frame("anm_flowerbed_tree_grow_2"), 400);
    EXPECT_EQ(Frame("anm_flowerbed_use_scoop"), 300);
    EXPECT_EQ(Z("anm_flowerbed_leaves"), 15);
    EXPECT_TRUE(Shown("anm_flowerbed_tree_drops"));
    EXPECT_TRUE(Shown("spr_housegarden_flowerbed_apple_flower"));
    EXPECT_TRUE(Gone("anm_flowerbed_use_cauldron"));
    EXPECT_TRUE(TakesInput("spr_flowerbed_leavewithstickydew"));
    const plat::Reach leaf = P().input().VisiblePoint("spr_flowerbed_leavewithstickydew");
    EXPECT_EQ(leaf.status, plat::Reach::Status::Reachable) << leaf.Why("spr_flowerbed_leavewithstickydew");
    if (pass == 0) {
      Close();
      Reload();
      Open("zz_flowerbed");
    }
  }
}

// ---- the two pairs of takes --------------------------------------------------------------

struct PairCase {
  const char* name;
  const char* zz;
  const char* gate;
  const char* first;
  const char* second;
};

class GardenPairs : public Garden, public ::testing::WithParamInterface<PairCase> {};

TEST_P(GardenPairs, TheSecondTakeOfAPairClosesTheCloseUpForGood) {
  const PairCase& c = GetParam();
  LoadWith(With(Through("get_magicamuletrecipe"), {"use_pruners", "win_flowerbed", "use_runescoop", "use_poisonedseeds",
                                                   "use_cauldronwtihfertilizer", "get_copperfeather1", "get_copperfeather2",
                                                   "use_copperfeather"}));
  Open(c.zz);
  ASSERT_TRUE(Click(c.first));
  EXPECT_EQ(CloseUp(), c.zz);
  EXPECT_TRUE(S().Exists(c.gate));
  ASSERT_TRUE(Click(c.second));
  EXPECT_EQ(CloseUp(), "");
  EXPECT_TRUE(Gone(c.gate));
  Reload();
  EXPECT_TRUE(Gone(c.gate));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Garden, GardenPairs,
    ::testing::Values(PairCase{"LeafThenCrown", "zz_flowerbed", "gzz_housegarden_flowerbed",
                               "spr_flowerbed_leavewithstickydew", "spr_flowerbed_goldcrown"},
                      PairCase{"CrownThenLeaf", "zz_flowerbed", "gzz_housegarden_flowerbed", "spr_flowerbed_goldcrown",
                               "spr_flowerbed_leavewithstickydew"},
                      PairCase{"QuiverThenFleurDeLis", "zz_robinstatuette", "gzz_housegarden_robinstatuette",
                               "obj_robinstatuette_quiverofgoldarrows_get", "spr_robinstatuette_fleurdelis"},
                      PairCase{"FleurDeLisThenQuiver", "zz_robinstatuette", "gzz_housegarden_robinstatuette",
                               "spr_robinstatuette_fleurdelis", "obj_robinstatuette_quiverofgoldarrows_get"}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// The garden's two map tasks are the statuette's takes, counted down live
// and again by every chapter load.
TEST_F(Garden, TheQuiverAndTheFleurDeLisCountTheMapTasksDown) {
  LoadWith(With(Through("get_magicamuletrecipe"), {"get_copperfeather1", "get_copperfeather2", "use_copperfeather"}));
  EXPECT_EQ(Map(kRoom).task_count, 2);
  Open("zz_robinstatuette");
  ASSERT_TRUE(Click("obj_robinstatuette_quiverofgoldarrows_get"));
  EXPECT_EQ(Map(kRoom).task_count, 1);
  ASSERT_TRUE(Click("spr_robinstatuette_fleurdelis"));
  EXPECT_EQ(Map(kRoom).task_count, 0);
  EXPECT_EQ(Map(kRoom).tasks_done, 1);
  EXPECT_TRUE(InBar("inv_quiverofgoldarrows"));
  EXPECT_TRUE(InBar("inv_fleurdelis"));
  // A load starts again from the chapter's two and counts both down again.
  Reload();
  EXPECT_EQ(Map(kRoom).task_count, 0);
  LoadWith(With(Through("get_magicamuletrecipe"), {"get_copperfeather1", "get_copperfeather2", "use_copperfeather", "get_fleurdelis"}));
  EXPECT_EQ(Map(kRoom).task_count, 1);
}

// ---- touches -----------------------------------------------------------------------------

struct TouchCase {
  const char* name;
  std::vector<std::string> done;  // beside the story through the recipe
  const char* zz;
  const char* object;
  const char* caption;
  const char* sound;
};

class GardenTouches : public Garden, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(GardenTouches, ATouchShowsWhatThePlaceWaitsFor) {
  const TouchCase& c = GetParam();
  LoadWith(With(Through("get_magicamuletrecipe"), c.done));
  Open(c.zz);
  ClearSounds();
  ASSERT_TRUE(Click(c.object, 0.1));
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_TRUE(Played(c.sound));
  EXPECT_TRUE(Locked());
  ASSERT_GE(Until([&] { return !Locked(); }, 3), 0);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Garden, GardenTouches,
    ::testing::Values(
        TouchCase{"Bush", {}, "zz_flowerbed", "obj_flowerbed_use_pruners",
                  "The bush has grown over the whole bed. Something sharp could cut it back.", "aud_xx_clk_rustle3"},
        TouchCase{"Ground", {"use_pruners", "win_flowerbed"}, "zz_flowerbed", "obj_flowerbed_use_runescoop",
                  "The ground is hard. I need something to dig with.", "aud_xx_clk_ground"},
        TouchCase{"Hole", {"use_pruners", "win_flowerbed", "use_runescoop"}, "zz_flowerbed",
                  "obj_flowerbed_use_poisonedseeds", "A fresh hole, just the size for a few seeds.",
                  "aud_xx_clk_ground"},
        TouchCase{"Robin", {}, "zz_robinstatuette", "obj_robinstatuette_use_copperfeather",
                  "The robin's hands are shut tight. Two slots wait for its feathers.", "aud_xx_clk_stone_man"}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

// Any number but 1 is the dug hole's caption.
TEST_F(Garden, TouchGroundWithAnyNumberButOneShowsTheSeedsCaption) {
  LoadWith(With(Through("get_magicamuletrecipe"), {"use_pruners", "win_flowerbed"}));
  Open("zz_flowerbed");
  for (int num : {0, 2, 7, -1}) {
    F().Run([&] { P().modules().Call(std::string(kRoom), "touch_ground", plat::Value::array({num})); });
    EXPECT_EQ(Caption(), "A fresh hole, just the size for a few seeds.") << num;
    ASSERT_GE(Until([&] { return !Locked(); }, 3), 0);
  }
}

// The wolf howls with its sound or paws silently, as the platform's seeded
// draw says, and goes back to breathing and scratching.
TEST_F(Garden, TheWolfHowlsOrPawsAsTheDrawSays) {
  LoadWith(Through("opn_housegardenwithred"));
  int howls = 0, paws = 0;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    P().random().Seed(seed);
    plat::Random same(seed);
    const bool howl = same.Int(1, 2) == 1;
    ClearSounds();
    F().Run([&] { P().modules().Call(std::string(kRoom), "touch_housegarden_wolf", plat::Value::array()); });
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Played("aud_wolf_clk"), howl) << seed;
    // Each reaction is a track of its own: frames 50 to 99 (howl) or 100 to 149 (paw).
    H().Advance(0.1);
    EXPECT_EQ(static_cast<int>(Frame("anm_housegarden_wolf")) / 50, howl ? 1 : 2) << seed;
    ASSERT_GE(Until([&] { return !Locked(); }, 4), 0);
    H().Advance(0.1);
    EXPECT_TRUE(Playing("anm_housegarden_wolf"));
    EXPECT_LT(Frame("anm_housegarden_wolf"), 50);
    (howl ? howls : paws)++;
  }
  EXPECT_GT(howls, 0);
  EXPECT_GT(paws, 0);
}

// ---- the way into the real world ---------------------------------------------------------

TEST_F(Garden, ThePagePlaysTheVideoAndLeavesForTheStreet) {
  LoadWith(Through("clk_housegardenfirst"));
  ASSERT_TRUE(Click("spr_housegarden_redhatpage1", 0.5));
  EXPECT_TRUE(Done("get_redhatpage1"));
  EXPECT_TRUE(InBar("inv_redhatpage"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Gone("gfx_housegarden_redhatpage1"));
  EXPECT_TRUE(VideoStarted("vid_goingtoreality"));
  EXPECT_FALSE(Locked());
  // Granny goes with the video's end.
  EXPECT_TRUE(S().Exists("obj_housegarden_dialog_granny1"));
  SkipVideo();
  H().Advance(2);
  EXPECT_TRUE(Gone("obj_housegarden_dialog_granny1"));
  EXPECT_TRUE(Black());
  ASSERT_GE(Until([&] { return F().OnScreen() == "rm_street"; }, 3), 0);
}

// A game saved between the page and the street's first entry goes through
// the video again; the piece stays in the bar once.
TEST_F(Garden, AnEntryWithThePageTakenAndNoStreetPlaysTheVideoAgain) {
  LoadWith(Through("get_redhatpage1"));
  EXPECT_TRUE(VideoStarted("vid_goingtoreality"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Gone("obj_housegarden_dialog_granny1"));
  EXPECT_EQ(Bar().Count("inv_redhatpage"), 1);
  H().Advance(14);
  EXPECT_TRUE(Black());
  ASSERT_GE(Until([&] { return F().OnScreen() == "rm_street"; }, 3), 0);
}

// Walked into from the house, the entry is locked from PreOpen through the
// switch's fade and lets go as the video starts.
TEST_F(Garden, TheInterruptedSwitchIsLockedUntilItsVideoStarts) {
  LoadWith(Through("get_redhatpage1"), {}, plat::Value::object(), "rm_witchhouse");
  ASSERT_FALSE(VideoStarted("vid_goingtoreality"));
  F().Run([&] { F().Common().GotoRoom(kRoom); });
  ASSERT_GE(Until([&] { return F().OnScreen() == kRoom; }, 2), 0);
  EXPECT_TRUE(Locked());
  H().Advance(0.4);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(VideoStarted("vid_goingtoreality"));
  ASSERT_GE(Until([&] { return VideoStarted("vid_goingtoreality"); }, 3), 0);
  EXPECT_FALSE(Locked());
}

// ---- the way back ------------------------------------------------------------------------

// As the police station's video ends: its map part, then the garden. Input
// is locked from the entry until dialog 2 begins, 0.5 s after Open.
TEST_F(Garden, TheReturnLocksInputUntilTheSecondDialogBegins) {
  LoadWith(Through("get_redhatpage4"), {}, plat::Value::object(), "rm_witchhouse");
  TownPieces();
  ASSERT_EQ(Bar().Count("inv_redhatpage"), 4);
  F().Run([&] {
    F().Common().CallEventHandler("opn_housegardenwithred_task");
    F().Common().GotoRoom(kRoom);
  });
  const std::string figure = "obj_housegarden_dialog_granny2";
  ASSERT_GE(Until([&] { return S().Exists(figure) && S().Get(figure, plat::Prop::Alpha) > 0; }, 5), 0);
  EXPECT_TRUE(Done("opn_housegardenwithred"));
  EXPECT_TRUE(Locked());
  H().Advance(0.4);
  EXPECT_TRUE(Locked());
  ASSERT_GE(Until([&] { return !Locked(); }, 0.3), 0);
  EXPECT_FALSE(InBar("inv_redhatpage"));
  EXPECT_TRUE(InBar("inv_fixedredhoodpage"));
  EXPECT_EQ(GlobalTask(), 18);
}

// The recipe: granny hands it over, lowers her hand, waits 2.5 s, hands
// again and fades out in 0.5 s; input stays locked all through.
TEST_F(Garden, TheRecipeLocksInputUntilGrannyHasFadedOut) {
  LoadWith(Through("opn_housegardenwithred"));
  ASSERT_EQ(Dialog(), "obj_housegarden_dialog_granny2");
  ClearSounds();
  ASSERT_TRUE(Click("spr_housegarden_magicamuletrecipe", 0));
  EXPECT_TRUE(Done("get_magicamuletrecipe"));
  EXPECT_TRUE(InBar("inv_magicamuletrecipe"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_TRUE(TakesInput("obj_housegarden_use_teleportamulet"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Playing("anm_housegarden_dialog_granny2_recipe_1"));
  EXPECT_TRUE(Playing("anm_housegarden_dialog_granny2_hand_down"));
  EXPECT_EQ(S().Get("anm_housegarden_dialog_granny2_hand_2", plat::Prop::Alpha), 0);
  const double handed = Until([&] { return !Playing("anm_housegarden_dialog_granny2_recipe_1"); }, 10);
  ASSERT_GE(handed, 0);
  H().Advance(2.4);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Playing("anm_housegarden_dialog_granny2_recipe_1"));
  ASSERT_GE(Until([&] { return Playing("anm_housegarden_dialog_granny2_recipe_1"); }, 0.2), 0);
  ASSERT_GE(Until([&] { return Dialog().empty(); }, 10), 0);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(S().Exists("obj_housegarden_dialog_granny2"));
  H().Advance(0.45);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Gone("obj_housegarden_dialog_granny2"));
  EXPECT_FALSE(P().sound().IsPlaying(kDialogMusic));
}

// The onion: the video back to fairyland, granny gone and the scene's gate
// shown at its end, the garden black and the switch to the scene.
TEST_F(Garden, TheOnionLeadsIntoTheCharmOnLockScene) {
  LoadWith(Through("use_teleportamulet"));
  ASSERT_TRUE(Click("obj_housegarden_magiconion_get", 0.5));
  EXPECT_TRUE(Done("get_magiconion"));
  EXPECT_TRUE(InBar("inv_magiconion"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Gone("obj_housegarden_magiconion_hint"));
  EXPECT_TRUE(VideoStarted("vid_returntofairyland"));
  SkipVideo();
  H().Advance(2);
  EXPECT_TRUE(Gone("obj_housegarden_dialog_granny3"));
  EXPECT_TRUE(TakesInput("gho_housegarden_charmonlock") || F().OnScreen() != std::string(kRoom));
  EXPECT_TRUE(Black());
  EXPECT_TRUE(H().TraceHas("ho_charmonlock"));
}

// A game saved inside the police station's video comes into the garden
// without the video's map part: the entry raises it, as the four pieces in
// the bar show it has not run, so the mended page comes and the map is right.
TEST_F(Garden, AnInterruptedReturnStillMendsThePageAndSetsTheMap) {
  LoadWith(Through("get_redhatpage4"));
  H().Advance(2);
  EXPECT_TRUE(Done("opn_housegardenwithred"));
  EXPECT_FALSE(InBar("inv_redhatpage"));
  EXPECT_TRUE(InBar("inv_fixedredhoodpage"));
  EXPECT_EQ(GlobalTask(), 18);
  EXPECT_TRUE(Map(kRoom).open);
  EXPECT_TRUE(Map("rm_witchhouse").open);
  for (std::string_view town : {"rm_street", "rm_nearpolicedepartment", "rm_policedepartment"})
    EXPECT_TRUE(Map(town).blocked) << town;
  Reload();
  EXPECT_EQ(Bar().Count("inv_fixedredhoodpage"), 1);
  EXPECT_FALSE(InBar("inv_redhatpage"));
}

// The phone's back button during dialog 2, the main menu and the game
// continued: the dialog is not played again and diary page 9 is there.
class GardenLeftMidway : public Garden {
 public:
  GardenLeftMidway() : Garden(Phone()) {}
  static level3test::Options Phone() {
    level3test::Options o;
    o.device.platform = "android";
    return o;
  }
};

TEST_F(GardenLeftMidway, DuringTheSecondDialogPageNineIsKept) {
  LoadWith(Through("get_redhatpage4"), {}, plat::Value::object(), "rm_witchhouse");
  F().Run([&] {
    F().Common().CallEventHandler("opn_housegardenwithred_task");
    F().Common().GotoRoom(kRoom);
  });
  ASSERT_GE(Until([&] { return S().Exists("obj_housegarden_dialog_granny2") &&
                               S().Get("obj_housegarden_dialog_granny2", plat::Prop::Alpha) > 0.99; },
                  5),
            0);
  EXPECT_FALSE(HasPage(9));
  ToTheMenuAndBack();
  EXPECT_TRUE(HasPage(9));
  EXPECT_EQ(Dialog(), "obj_housegarden_dialog_granny2");
  EXPECT_TRUE(TakesInput("obj_housegarden_dialog_granny2_hand_2"));
}

}  // namespace
