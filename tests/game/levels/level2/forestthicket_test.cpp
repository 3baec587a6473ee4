// The forest thicket on the real game: the first entry, the hammer's one
// drop for the signpost and the bridge base (a table of places and flags),
// the strikes' takes, the blade, the stones on the stone of tales, shining
// stone 1's two takes, the boards' touch, the fence gates' ambience, the
// way to the forest house, the ring's pictures in the room and the morph of
// collectable 4.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_forestthicket/rm_forestthicket.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "level2_fixture.h"
#include "seen_place.h"
#include "platform/anim.h"
#include "platform/sound.h"

namespace {

using game::rm_forestthicket;

constexpr std::string_view kRoom = "rm_forestthicket";
constexpr std::string_view kHammer = "inv_gnomeshammer";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
const std::string kEnv(rm_forestthicket::kEnv);
const std::string kFenceEnv(rm_forestthicket::kFenceEnv);

// The carriage done: the thicket is where the chapter goes on.
const std::vector<std::string> kCarriage = {
    "tutor_21",         "tutor_22",          "tutor_23",        "beg_level2",      "use_lvl2hoclock",
    "use_lvl2hoscales", "use_lvl2hosnowflake", "use_lvl2hohammer", "use_lvl2hogear", "use_lvl2howeight",
    "use_lvl2horune",   "use_lvl2hopickaxe", "win_incarriage"};

std::vector<std::string> Story(std::initializer_list<std::string> more) {
  std::vector<std::string> v = kCarriage;
  v.insert(v.end(), more);
  return v;
}

class Thicket : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }
  level2test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }

  // A saved game with `done` done and nothing else, continued in the thicket
  // (advanced mode: no tutorials). The chapter's start entry clears what an
  // earlier load left.
  void Load(const std::vector<std::string>& done, std::string_view room = kRoom) {
    f_.Start("2");
    H().Advance(0.1);
    f_.Run([&] {
      for (const std::string& step : done) Core().SetEventDone(step);
      P().profile_global()["progress"]["std"]["common"]["currentroom"] = std::string(room);
    });
    P().profile_global()["gamemode"] = 1;
    f_.Reload();
    H().Advance(1.5);
    ASSERT_EQ(f_.OnScreen(), room);
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  int Count(std::string_view item) { return Bar().Count(item); }
  std::string CloseUp() { return f_.CloseUp(); }
  int Tasks() { return f_.Hubs().game.map_rooms.at(std::string(kRoom)).task_count; }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool Locked() { return S().InputOn("obj_int_top_lock"); }
  std::string Caption() { return H().Text("txt_int_blackbartext"); }
  int Plays(std::string_view path) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.find("] play " + std::string(path) + " ") != std::string::npos) ++n;
    return n;
  }

  void Open(std::string_view gate, std::string_view zz) {
    ASSERT_TRUE(H().Click(gate)) << gate;
    H().Advance(0.6);
    ASSERT_EQ(CloseUp(), zz);
  }
  void Drop(std::string_view item, std::string_view target, double wait = 3) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " on " << target;
    H().Advance(wait);
  }
  // An item from a room not built here, into the bar as its take puts it.
  void Give(std::string_view item) {
    f_.Run([&] { P().modules().Get<game::interface>("interface")->InventoryItemAdd(item, "", nullptr); });
    H().Advance(1);
  }
  // Eight turns of the background rotation: track 4 takes its turn once a
  // cycle like the seven others (not at all, or twice, would show here).
  void ExpectTrackFourInTheRotation() {
    P().sound().ClearLog();
    for (int i = 0; i < 64; ++i) {
      f_.Run([&] { Core().PlayBackgroundMusic(); });
      H().Advance(0.1);
    }
    for (int track = 1; track <= 8; ++track) {
      const int n = Plays(game::common_impl::TrackPath(track));
      EXPECT_TRUE(n >= 7 && n <= 9) << "track " << track << " played " << n << " times in 64";
    }
  }
  void GiveStones(int n) {
    for (int k = 1; k <= n; ++k) {
      const std::string step = "get_shiningstone" + std::to_string(k);
      f_.Run([&] {
        Core().SetEventDone(step);
        P().modules().Get<game::interface>("interface")->InventoryItemAdd("inv_shiningstone", "", [this] {
          game::HubsOf(P())->cmn.GetMultyObject("shiningstone", 3);
        });
      });
    }
    H().Advance(1);
  }
};

// ---- the entry --------------------------------------------------------------------------------

// The first entry, out of the carriage's escape video, shows its caption and
// the goal, and puts track 4 into the rotation, again at every load; the
// carriage's gate is gone once it is won. The next entry says nothing.
TEST_F(Thicket, TheFirstEntryTellsTheGoalOnce) {
  Load(kCarriage, "ho_incarriage");
  for (double t = 0; t < 60 && f_.OnScreen() != kRoom; t += 0.5) H().Advance(0.5);
  H().Advance(1);
  ASSERT_EQ(f_.OnScreen(), kRoom);
  EXPECT_TRUE(Done("opn_forestthicket"));
  EXPECT_EQ(Caption(), "Out of the carriage at last, but lost in a thick forest. There must be a way out of here.");
  EXPECT_EQ(plat::Num(H().Profile()["global_task_first"]), 8);
  EXPECT_EQ(H().Text("txt_int_global_task_text"), "Find a way out of the forest thicket.");
  EXPECT_FALSE(S().Exists("gho_forestthicket_incarriage"));
  EXPECT_TRUE(P().sound().IsPlaying(kEnv));
  H().Advance(10);
  ExpectTrackFourInTheRotation();
  Reload();
  ASSERT_EQ(f_.OnScreen(), kRoom);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(plat::Num(H().Profile()["global_task_first"]), 8);
  ExpectTrackFourInTheRotation();
}

// ---- the hammer -------------------------------------------------------------------------------

enum class Hit { kOpens, kFirst, kDouble, kSecond, kBridge, kWrong };

struct HammerCase {
  std::string name;
  std::string place;  // where the hammer is dropped
  bool file, first, nails;
  Hit hit;
};

class Hammer : public Thicket, public ::testing::WithParamInterface<HammerCase> {};

// The hammer's one drop, tried in order: the signpost's gate opens it, the
// boards take the first strike before the file and the double strike after
// it, the second place only the second strike after both, the bridge base's
// nails only once they are in; anything else is a wrong use.
TEST_P(Hammer, OneDropForTheSignpostAndTheBridgeBase) {
  const HammerCase& c = GetParam();
  std::vector<std::string> done = Story({"opn_forestthicket", "get_rustyblade", "get_cloth", "get_scull"});
  if (c.first) done.insert(done.end(), {"use_gnomeshammerpath1", "get_bridgeplanks1", "get_bridgeplanks2"});
  if (c.file) done.insert(done.end(), {"use_file", "get_wolffaceemblem"});
  const bool bridge = c.place.starts_with("obj_complex_");
  if (bridge) {
    done.insert(done.end(), {"get_bridgebase", "use_bridgeplanks"});
    if (c.nails) done.push_back("use_nails");
  }
  Load(done);
  if (bridge) {
    f_.Run([&] { Core().InventoryComplexItemAdd("inv_bridgebase", "", nullptr); });
    H().Advance(1);
    ASSERT_TRUE(H().Press("inv_bridgebase"));
    H().Advance(0.6);
  } else if (c.place.starts_with("obj_poinrter_")) {
    Open("gzz_forestthicket_poinrter", "zz_poinrter");
  }
  const int tasks = Tasks();
  P().sound().ClearLog();
  Drop(kHammer, c.place);

  EXPECT_EQ(Plays(kWrongSound), c.hit == Hit::kWrong ? 1 : 0);
  EXPECT_EQ(Done("use_gnomeshammerpath1"), c.first || c.hit == Hit::kFirst || c.hit == Hit::kDouble);
  EXPECT_EQ(Done("use_gnomeshammerpath2"), c.hit == Hit::kSecond || c.hit == Hit::kDouble);
  EXPECT_EQ(Done("get_bridgeplanks3"), c.hit == Hit::kSecond || c.hit == Hit::kDouble);
  EXPECT_EQ(Done("use_gnomeshammerbridge"), c.hit == Hit::kBridge);
  // Only the bridge strike takes the hammer.
  EXPECT_EQ(Count(kHammer), c.hit == Hit::kBridge ? 0 : 1);
  const bool closed = c.hit == Hit::kSecond || c.hit == Hit::kDouble;
  EXPECT_EQ(Tasks(), closed ? tasks - 1 : tasks);
  EXPECT_EQ(S().Exists("gzz_forestthicket_poinrter"), !closed);
  if (c.hit == Hit::kOpens) {
    EXPECT_EQ(CloseUp(), "zz_poinrter");
  }
  if (c.hit == Hit::kFirst) {
    EXPECT_EQ(CloseUp(), "zz_poinrter") << "the signpost stays open";
    EXPECT_EQ(Count("inv_bridgeplanks"), 2);
    EXPECT_TRUE(S().InputOn("obj_poinrter_use_hammer2"));
  }
  if (closed) {
    EXPECT_EQ(CloseUp(), "");
    EXPECT_EQ(Count("inv_bridgeplanks"), 3);
    EXPECT_DOUBLE_EQ(Alpha("inv_bridgebase_star_light"), 1);
  }
  if (c.hit == Hit::kBridge) {
    EXPECT_FALSE(S().Exists("obj_complex_bridgebase_use_gnomeshammer"));
    EXPECT_TRUE(S().InputOn("obj_complex_bridgebase_get_bridge"));
  }
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    Places, Hammer,
    ::testing::Values(
        HammerCase{"signpost_gate", "gzz_forestthicket_poinrter", false, false, false, Hit::kOpens},
        HammerCase{"signpost_gate_after_both", "gzz_forestthicket_poinrter", true, true, false, Hit::kOpens},
        HammerCase{"boards_first_strike", "obj_poinrter_use_gnomeshammer", false, false, false, Hit::kFirst},
        HammerCase{"boards_after_the_file", "obj_poinrter_use_gnomeshammer", true, false, false, Hit::kDouble},
        HammerCase{"second_place_before_the_file", "obj_poinrter_use_hammer2", false, true, false, Hit::kWrong},
        HammerCase{"second_place_before_any_strike", "obj_poinrter_use_hammer2", false, false, false, Hit::kWrong},
        HammerCase{"second_place_after_the_file", "obj_poinrter_use_hammer2", true, true, false, Hit::kSecond},
        HammerCase{"second_place_file_but_no_strike", "obj_poinrter_use_hammer2", true, false, false, Hit::kWrong},
        HammerCase{"nails_in_place", "obj_complex_bridgebase_use_gnomeshammer", true, true, true, Hit::kBridge},
        HammerCase{"nails_not_yet_in", "obj_complex_bridgebase_use_gnomeshammer", true, true, false, Hit::kWrong},
        HammerCase{"elsewhere_in_the_room", "spr_forestthicket_bg", false, false, false, Hit::kWrong}),
    [](const ::testing::TestParamInfo<HammerCase>& i) { return i.param.name; });

// The first strike before the file knocks the skull off while it hangs
// there: its take flies and sounds as a click's would; taken before, the
// strike takes nothing more.
TEST_F(Thicket, TheFirstStrikeTakesTheSkullOnlyWhileItIsThere) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "skull taken before" : "skull still there");
    std::vector<std::string> done = Story({"opn_forestthicket"});
    if (taken) done.push_back("get_scull");
    Load(done);
    Open("gzz_forestthicket_poinrter", "zz_poinrter");
    P().sound().ClearLog();
    Drop(kHammer, "obj_poinrter_use_gnomeshammer");
    EXPECT_TRUE(Done("get_scull"));
    EXPECT_EQ(Count("inv_scull"), 1);
    EXPECT_FALSE(S().Exists("obj_poinrter_scull"));
    EXPECT_FALSE(S().Exists("spr_forestthicket_zz_pointer_skull"));
    // The skull's take sound, then one for the two planks.
    EXPECT_EQ(Plays(kGetSound), taken ? 1 : 2);
    EXPECT_EQ(Count("inv_bridgeplanks"), 2);
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(1);
  }
}

// The file first: one drop plays both strikes; the first two planks are
// fired before they are marked, so they land showing no piece, and the
// third shows all three. The signpost is done for.
TEST_F(Thicket, TheDoubleStrikeGivesThreePlanksAndClosesTheSignpost) {
  Load(Story({"opn_forestthicket", "get_scull", "use_file", "get_wolffaceemblem"}));
  Open("gzz_forestthicket_poinrter", "zz_poinrter");
  ASSERT_TRUE(H().Drag(kHammer, "obj_poinrter_use_gnomeshammer"));
  H().Advance(0.9);
  EXPECT_FALSE(Done("get_bridgeplanks1")) << "fired, not yet marked";
  EXPECT_TRUE(Locked());
  H().Advance(0.3);
  EXPECT_EQ(Count("inv_bridgeplanks"), 2);
  EXPECT_DOUBLE_EQ(Alpha("inv_bridgeplanks_num0"), 1) << "their landings count no piece";
  H().Advance(2);
  for (const char* s : {"get_bridgeplanks1", "get_bridgeplanks2", "get_bridgeplanks3", "use_gnomeshammerpath1",
                        "use_gnomeshammerpath2"})
    EXPECT_TRUE(Done(s)) << s;
  EXPECT_EQ(Count("inv_bridgeplanks"), 3);
  EXPECT_DOUBLE_EQ(Alpha("inv_bridgeplanks_num3"), 1);
  EXPECT_DOUBLE_EQ(Alpha("inv_bridgeplanks_num0"), 0);
  EXPECT_EQ(Tasks(), 3);
  EXPECT_EQ(CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_forestthicket_poinrter"));
  for (const char* o : {"spr_forestthicket_zz_pointer_bridgeplanks", "spr_forestthicket_zz_pointer_bridgeplanks2",
                        "txt_forestthicket_zz_pointer_text1", "txt_forestthicket_zz_pointer_text4"})
    EXPECT_FALSE(S().Exists(o)) << o;
  EXPECT_EQ(Count(kHammer), 1);
  EXPECT_FALSE(Locked());
}

// Both signpost strikes one after the other, the file between them: the
// hammer stays in the bar for the bridge.
TEST_F(Thicket, TheHammerStaysThroughBothSignpostStrikes) {
  Load(Story({"opn_forestthicket", "get_scull"}));
  Open("gzz_forestthicket_poinrter", "zz_poinrter");
  Drop(kHammer, "obj_poinrter_use_gnomeshammer");
  ASSERT_TRUE(Done("use_gnomeshammerpath1"));
  EXPECT_EQ(Count(kHammer), 1);
  Give("inv_file");
  Drop("inv_file", "obj_poinrter_use_file");
  ASSERT_TRUE(Done("get_wolffaceemblem"));
  EXPECT_EQ(Count("inv_wolffaceemblem"), 1);
  EXPECT_FALSE(S().Exists("obj_poinrter_use_file")) << "the wolf's head takes no touch after the file";
  Drop(kHammer, "obj_poinrter_use_hammer2");
  EXPECT_TRUE(Done("get_bridgeplanks3"));
  EXPECT_EQ(Count(kHammer), 1);
  EXPECT_EQ(CloseUp(), "");
}

// Loaded with the bridge strike done and the bridge not yet taken, the view
// shows the struck nails when it is next opened and gives the bridge when it
// closes.
TEST_F(Thicket, AfterAReloadTheBridgeBaseGivesTheBridgeOnClosing) {
  Load(Story({"opn_forestthicket", "get_bridgebase", "use_bridgeplanks", "use_nails", "use_gnomeshammerbridge"}));
  EXPECT_EQ(Count(kHammer), 0);
  f_.Run([&] { Core().InventoryComplexItemAdd("inv_bridgebase", "", nullptr); });
  H().Advance(1);
  EXPECT_TRUE(S().Exists("obj_complex_bridgebase_use_gnomeshammer")) << "the strike's parts wait for the view";
  EXPECT_DOUBLE_EQ(Alpha("anm_complex_bridgebase_use_hammer"), 0);
  ASSERT_TRUE(H().Press("inv_bridgebase"));
  H().Advance(0.6);
  EXPECT_FALSE(S().Exists("obj_complex_bridgebase_use_gnomeshammer"));
  EXPECT_DOUBLE_EQ(Alpha("anm_complex_bridgebase_use_hammer"), 1);
  EXPECT_DOUBLE_EQ(S().Get("anm_complex_bridgebase_use_hammer", plat::Prop::Frame), 300);
  ASSERT_TRUE(H().Press("btn_int_complex_inv_impl_close"));
  H().Advance(1.5);
  EXPECT_TRUE(Done("get_selfmadebridgre"));
  EXPECT_EQ(Count("inv_selfmadebridgre"), 1);
  EXPECT_EQ(Count("inv_bridgebase"), 0);
}

// ---- the path and the stone of tales -----------------------------------------------------------

// The blade on the path's gate only opens the path; on the lianas it cuts
// them, the path closes for good and the way to the shore shows.
TEST_F(Thicket, TheBladeOpensThePathThenCutsTheLianas) {
  Load(Story({"opn_forestthicket", "get_cloth", "get_rustyblade", "get_scull", "use_scull", "get_acid", "use_cloth",
              "use_acid", "get_blade"}));
  Drop("inv_blade", "gzz_forestthicket_path", 0.6);
  EXPECT_EQ(CloseUp(), "zz_path");
  EXPECT_EQ(Count("inv_blade"), 1);
  EXPECT_FALSE(Done("use_blade"));
  Drop("inv_blade", "obj_path_use_blade");
  EXPECT_TRUE(Done("use_blade"));
  EXPECT_EQ(Count("inv_blade"), 0);
  EXPECT_EQ(CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_forestthicket_path"));
  EXPECT_TRUE(S().Visible("grm_forestthicket_atshore"));
  EXPECT_TRUE(S().InputOn("grm_forestthicket_atshore"));
  EXPECT_FALSE(S().Exists("spr_forestthicket_zz_path_branch"));
}

// One or two shining stones are a wrong use; the third opens the ring at
// once, and the stone of tales cannot be entered again.
TEST_F(Thicket, TheStonesOfTalesTakesOnlyAllThreeStones) {
  for (const int stones : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(stones) + " stones");
    Load(Story({"opn_forestthicket", "get_rustyblade"}));
    GiveStones(stones);
    Open("gzz_forestthicket_stoneoftales", "zz_stoneoftales");
    P().sound().ClearLog();
    Drop("inv_shiningstone", "obj_stoneoftales_use_shiningstone", 2.5);
    EXPECT_EQ(Plays(kWrongSound), stones < 3 ? 1 : 0);
    EXPECT_EQ(Done("use_shiningstone"), stones == 3);
    if (stones < 3) {
      EXPECT_EQ(Count("inv_shiningstone"), stones);
      EXPECT_EQ(CloseUp(), "zz_stoneoftales");
      f_.Run([&] { f_.Common().CloseSubRoom(); });
      H().Advance(1);
      continue;
    }
    EXPECT_EQ(f_.OnScreen(), "mg_onmagicstone");
    EXPECT_EQ(Count("inv_shiningstone"), 0);
    EXPECT_FALSE(S().Exists("gzz_forestthicket_stoneoftales"));
    EXPECT_FALSE(S().Exists("spr_forestthicket_mg_onmagicstone1"));
    EXPECT_TRUE(S().InputOn("gmg_forestthicket_onmagicstone"));
  }
}

// What the ring does in the room: the open stone goes with the win, the bell
// and the crow with their takes, the ring's gate with the second of them.
TEST_F(Thicket, TheRingsPicturesGoWithItsWinAndTakes) {
  const std::vector<std::string> ring = {"get_shiningstone1", "get_shiningstone2", "get_shiningstone3",
                                         "use_shiningstone"};
  std::vector<std::string> done = Story({"opn_forestthicket"});
  done.insert(done.end(), ring.begin(), ring.end());
  Load(done);
  EXPECT_DOUBLE_EQ(Alpha("spr_forestthicket_mg_onmagicstone2"), 1);
  done.insert(done.end(), {"win_onmagicstone", "get_bell2"});
  Load(done);
  EXPECT_FALSE(S().Exists("spr_forestthicket_mg_onmagicstone2"));
  EXPECT_FALSE(S().Exists("spr_forestthicket_mg_onmagicstone_bell"));
  EXPECT_TRUE(S().Exists("spr_forestthicket_mg_onmagicstone_bird"));
  EXPECT_TRUE(S().InputOn("gmg_forestthicket_onmagicstone"));
  done.push_back("get_crowfigurine");
  Load(done);
  EXPECT_FALSE(S().Exists("spr_forestthicket_mg_onmagicstone_bird"));
  EXPECT_FALSE(S().Exists("gmg_forestthicket_onmagicstone"));
}

// ---- the fence gates --------------------------------------------------------------------------

// Shining stone 1 goes along with the fence door's touch and with the
// emblem's drop while it lies there, once.
TEST_F(Thicket, ShiningStoneOneIsTakenByTheDoorsTouchAndByTheEmblem) {
  for (const bool emblem : {false, true}) {
    SCOPED_TRACE(emblem ? "the emblem's drop" : "the fence door's touch");
    Load(Story({"opn_forestthicket", "get_scull", "use_file", "get_wolffaceemblem"}));
    Open("gzz_forestthicket_fencegates", "zz_fencegates");
    P().sound().ClearLog();
    if (emblem) {
      // The lock opens, then the puzzle zooms in and its gear turns.
      Drop("inv_wolffaceemblem", "obj_fencegates_use_wolffaceemblem", 5);
      EXPECT_TRUE(Done("use_wolffaceemblem"));
      EXPECT_FALSE(S().Exists("obj_fencegates_cap"));
      EXPECT_TRUE(S().InputOn("gzz_fencegates_mmg"));
    } else {
      ASSERT_TRUE(H().Click("obj_fencegates_use_wolffaceemblem"));
      H().Advance(0.1);
      EXPECT_EQ(Caption(), "The gates are locked. The lock has a hollow shaped like a wolf's face.");
      H().Advance(2);
      // A second touch takes nothing more.
      ASSERT_TRUE(H().Click("obj_fencegates_use_wolffaceemblem"));
      H().Advance(2);
    }
    EXPECT_TRUE(Done("get_shiningstone1"));
    EXPECT_EQ(Count("inv_shiningstone"), 1);
    EXPECT_EQ(Plays(kGetSound), 1);
    EXPECT_FALSE(Locked());
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(1);
  }
}

// The places the skull and the shining stones go are seen with their words
// in their close-ups, not only found by the hint's circle; the skull, once on
// its stake, is seen too.
TEST_F(Thicket, TheStakeAndTheStonesHollowsAreSeenPlaces) {
  Load(Story({"opn_forestthicket", "get_scull"}));
  Open("gzz_forestthicket_fencegates", "zz_fencegates");
  EXPECT_TRUE(level2test::SeenAndLabelled(P(), "obj_fencegates_use_scull"));
  Drop("inv_scull", "obj_fencegates_use_scull");
  ASSERT_TRUE(Done("use_scull"));
  f_.Run([&] { f_.Common().CloseSubRoom(); });
  H().Advance(1);
  Open("gzz_forestthicket_stoneoftales", "zz_stoneoftales");
  EXPECT_TRUE(level2test::SeenAndLabelled(P(), "obj_stoneoftales_use_shiningstone"));
}

// Opened before the skull step, the fence gates play their loop over the
// thicket's; the skull step's end and every closing leave the thicket's
// loop alone.
TEST_F(Thicket, TheFenceGatesLoopPlaysOverTheThicketsUntilTheSkull) {
  Load(Story({"opn_forestthicket", "get_scull"}));
  Open("gzz_forestthicket_fencegates", "zz_fencegates");
  EXPECT_TRUE(P().sound().IsPlaying(kFenceEnv));
  EXPECT_TRUE(P().sound().IsPlaying(kEnv));
  f_.Run([&] { f_.Common().CloseSubRoom(); });
  H().Advance(3);
  EXPECT_FALSE(P().sound().IsPlaying(kFenceEnv));
  EXPECT_TRUE(P().sound().IsPlaying(kEnv));
  Open("gzz_forestthicket_fencegates", "zz_fencegates");
  ASSERT_TRUE(P().sound().IsPlaying(kFenceEnv));
  Drop("inv_scull", "obj_fencegates_use_scull");
  EXPECT_TRUE(Done("use_scull"));
  EXPECT_TRUE(Done("get_acid"));
  EXPECT_EQ(Count("inv_acid"), 1);
  EXPECT_DOUBLE_EQ(Alpha("inv_rustyblade_star_light"), 1);
  H().Advance(2.5);
  EXPECT_FALSE(P().sound().IsPlaying(kFenceEnv));
  EXPECT_TRUE(P().sound().IsPlaying(kEnv));
  f_.Run([&] { f_.Common().CloseSubRoom(); });
  H().Advance(1);
  Open("gzz_forestthicket_fencegates", "zz_fencegates");
  EXPECT_FALSE(P().sound().IsPlaying(kFenceEnv)) << "the skull has quietened it";
}

// The way to the forest house comes only with the puzzle's win: a puzzle
// started but not won leaves the gates shut; the win shows the way, takes
// the close-up's gate and one map task.
TEST_F(Thicket, TheWayToTheHouseOpensOnlyWhenTheWolvesAreWon) {
  const std::vector<std::string> before = Story({"opn_forestthicket", "get_shiningstone1", "get_scull", "use_file",
                                                 "get_wolffaceemblem", "use_wolffaceemblem"});
  Load(before);
  f_.Run([&] { Core().SetEventStart("win_fencegates"); });
  Reload();
  EXPECT_FALSE(S().Visible("grm_forestthicket_foresthouse"));
  EXPECT_FALSE(S().InputOn("grm_forestthicket_foresthouse"));
  EXPECT_TRUE(S().Exists("gzz_forestthicket_fencegates"));
  EXPECT_EQ(Tasks(), 4);
  f_.Run([&] { Core().SetEventDone("win_fencegates"); });
  Reload();
  EXPECT_TRUE(S().Visible("grm_forestthicket_foresthouse"));
  EXPECT_TRUE(S().InputOn("grm_forestthicket_foresthouse"));
  EXPECT_DOUBLE_EQ(Alpha("spr_forestthicket_zz_fencegates"), 1);
  EXPECT_FALSE(S().Exists("gzz_forestthicket_fencegates"));
  EXPECT_EQ(Tasks(), 3);
}

// The four tasks of the thicket: plank 3, the wolves, bell 2 and the crow.
TEST_F(Thicket, TheMapsTasksRunOutWithTheFourSteps) {
  Load(Story({"opn_forestthicket", "get_bridgeplanks3", "win_fencegates", "get_bell2", "get_crowfigurine"}));
  EXPECT_EQ(Tasks(), 0);
  EXPECT_EQ(f_.Hubs().game.map_rooms.at(std::string(kRoom)).tasks_done, 1);
}

// ---- the signpost's boards -------------------------------------------------------------------

// The touch wobbles the boards still loose; board 1 only once the skull is
// off it. The third board's wobble holds the lock.
TEST_F(Thicket, TheBoardsTouchWobblesWhatIsStillLoose) {
  Load(Story({"opn_forestthicket"}));
  Open("gzz_forestthicket_poinrter", "zz_poinrter");
  ASSERT_TRUE(H().Click("obj_poinrter_use_gnomeshammer"));
  H().Advance(0.1);
  EXPECT_EQ(Caption(), "The boards of the signpost are loose. A few good knocks would bring them down.");
  EXPECT_FALSE(P().anim().Running("anm_poinrter_board_1_touch", plat::Channel::Frame)) << "the skull holds it";
  EXPECT_TRUE(P().anim().Running("anm_poinrter_board_2_touch", plat::Channel::Frame));
  EXPECT_TRUE(P().anim().Running("anm_poinrter_board_3_touch_1", plat::Channel::Frame));
  EXPECT_DOUBLE_EQ(Alpha("anm_poinrter_wolf_touch"), 0);
  EXPECT_TRUE(Locked());
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(Alpha("anm_poinrter_wolf_touch"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_poinrter_board_3_touch_1"), 0);
  ASSERT_TRUE(H().Click("obj_poinrter_scull"));
  H().Advance(1);
  ASSERT_TRUE(H().Click("obj_poinrter_use_gnomeshammer"));
  H().Advance(0.1);
  EXPECT_TRUE(P().anim().Running("anm_poinrter_board_1_touch", plat::Channel::Frame));
  H().Advance(1);
  EXPECT_FALSE(Locked());
}

// ---- collectable 4 -----------------------------------------------------------------------------

// The two looks take turns: 5 s the first, a 0.3 s cross-fade, the second
// until 10 s, back by 10.3 s; every entry starts again from the first look,
// and once taken no loop runs.
TEST_F(Thicket, CollectableFourMorphsFromEachEntry) {
  Load(Story({"opn_forestthicket"}));
  auto at = [&](double t, double one, double two) {
    EXPECT_NEAR(Alpha("spr_col_4_1"), one, 1e-6) << t << " s";
    EXPECT_NEAR(Alpha("spr_col_4_2"), two, 1e-6) << t << " s";
  };
  auto cycle = [&] {
    double now = 0;
    for (const auto& [t, one, two] : std::vector<std::tuple<double, double, double>>{
             {0, 1, 0}, {5, 1, 0}, {5.3, 0, 1}, {10, 0, 1}, {10.3, 1, 0}, {15, 1, 0}}) {
      H().Advance(t - now);
      now = t;
      at(t, one, two);
    }
  };
  f_.Run([&] { f_.Common().GotoRoom("mg_onmagicstone"); });
  H().Advance(2);
  // The entry's PreOpen, which starts the loop, runs 1 s after the switch.
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  H().Advance(1);
  cycle();
  // Halfway through a cross-fade, a new entry starts over.
  H().Advance(0.15);
  f_.Run([&] { f_.Common().GotoRoom("mg_onmagicstone"); });
  H().Advance(2);
  // The entry's PreOpen, which starts the loop, runs 1 s after the switch.
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  H().Advance(1);
  cycle();
  ASSERT_TRUE(H().Click("obj_col_4"));
  H().Advance(2);
  EXPECT_FALSE(S().Exists("obj_col_4"));
  Reload();
  EXPECT_FALSE(S().Exists("spr_col_4_1"));
  EXPECT_FALSE(P().anim().Running("spr_col_4_1", plat::Channel::Alpha));
}

// ---- the hint ---------------------------------------------------------------------------------

// What the hint offers in the thicket along the story, with the room's
// records and the chapter's order and lists: the second strike waits for
// the file, the stones for all three, the bridge strike is offered in the
// bridge base's view.
TEST_F(Thicket, TheHintOffersTheNextStepAlongTheStory) {
  f_.Start();
  H().Advance(0.5);
  auto reach = [&](std::string_view name) {
    bool before = true;
    for (const std::string& step : f_.Hubs().game.progress_names) {
      if (step == name) before = false;
      game::progress::RecordInUse(P(), step)["done"] = before ? 1 : 0;
    }
  };
  auto at = [&](std::string_view place) { return Core().FindCurrentHintPlace(place).value_or("(none)"); };
  struct Point {
    const char* reached;  // every step before it done
    const char* place;
    const char* offered;
  };
  for (const Point& p : {
           Point{"get_rustyblade", "rm_forestthicket", "get_rustyblade"},
           Point{"get_scull", "rm_forestthicket", "get_scull"},
           Point{"use_gnomeshammerpath1", "rm_forestthicket", "use_gnomeshammerpath1"},
           Point{"get_shiningstone1", "rm_forestthicket", "get_shiningstone1"},
           Point{"use_scull", "rm_forestthicket", "use_scull"},
           // the blade is still to be made in its view: nothing in the room
           Point{"use_cloth", "rm_forestthicket", "(none)"},
           Point{"use_blade", "rm_forestthicket", "use_blade"},
           Point{"use_file", "rm_forestthicket", "use_file"},
           Point{"use_gnomeshammerpath2", "rm_forestthicket", "use_gnomeshammerpath2"},
           Point{"use_wolffaceemblem", "rm_forestthicket", "use_wolffaceemblem"},
           // the lock open: the puzzle's own record, by the gate inside the fence gates
           Point{"win_fencegates", "rm_forestthicket", "win_fencegates"},
           // stone 3 lies in the house: two stones are not enough
           Point{"get_shiningstone3", "rm_forestthicket", "(none)"},
           Point{"use_shiningstone", "rm_forestthicket", "use_shiningstone"},
           Point{"use_gnomeshammerbridge", "inv_complex_bridgebase", "use_gnomeshammerbridge"},
       }) {
    SCOPED_TRACE(p.reached);
    reach(p.reached);
    EXPECT_EQ(at(p.place), p.offered);
  }
}

}  // namespace
