// The ward, played as a player does: the close-up gates that open only once
// Anna's first dialog has ended, the puzzle parts fitted into the drawer unit
// and the switch into the scales, the food tray's and the clock's takes and
// the gates that go with the second of two, the turned sprites, the tongs'
// and the wrench's places, and the bed's things that wait for their group.
// Items of the rooms around go into the bar by the bar's own add; those of
// rooms this build may not have yet skip their cases.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_ward/rm_ward.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "ward_fixture.h"

namespace {

using game::rm_ward;
using level4test::WardDriver;

constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

class HospitalWard : public ::testing::Test, public WardDriver {};
class HospitalWardOrder : public ::testing::TestWithParam<bool>, public WardDriver {};

// The bar items these cases drop come from the service room and the scales:
// each must be there, or the case would prove nothing.
#define NEED(...)                                                        \
  do {                                                                   \
    In({});                                                              \
    for (std::string_view i : {__VA_ARGS__}) ASSERT_TRUE(Known(i)) << i; \
  } while (false)

// ---- the close-up gates --------------------------------------------------------------------

// Before dialog 1 the gates take nothing, not even a drop; after it a press
// and a release on the same gate open the close-up, a release elsewhere not.
TEST_F(HospitalWard, TheGatesOpenTheirCloseUpsOnlyAfterTheFirstDialog) {
  In({});
  for (std::string_view gate : {"gzz_ward_foodtray", "gzz_ward_lvl4clock", "gzz_ward_drawerunit"})
    EXPECT_FALSE(TakesInput(gate)) << gate;
  Give({"inv_wrench"});
  Drop("inv_wrench", "gzz_ward_lvl4clock");
  EXPECT_EQ(F().CloseUp(), "");

  In({"clk_wardfirst", "get_pandaseye2"});
  struct Case {
    std::string_view gate, zz;
  };
  for (const Case c : {Case{"gzz_ward_foodtray", "zz_foodtray"}, Case{"gzz_ward_lvl4clock", "zz_lvl4clock"},
                       Case{"gzz_ward_drawerunit", "zz_drawerunit"}}) {
    SCOPED_TRACE(std::string(c.gate));
    ASSERT_TRUE(H().Press(c.gate));
    ASSERT_TRUE(H().Release("grm_ward_lvl4corridor"));
    H().Advance(0.6);
    EXPECT_EQ(F().CloseUp(), "");
    EXPECT_EQ(F().OnScreen(), rm_ward::kRoom);
    ASSERT_TRUE(H().Press(c.gate));
    ASSERT_TRUE(H().Release(c.gate));
    H().Advance(0.6);
    EXPECT_EQ(F().CloseUp(), c.zz);
    Close();
  }
  EXPECT_TRUE(Seams().empty()) << ::testing::PrintToString(Seams());
}

// ---- the puzzle parts ----------------------------------------------------------------------

// Three pieces open the close-up from its gate but are refused on the place;
// the fourth fits them all: 3, 2, 1 and 4 fade in 0.3 s apart, and at 1.5 s
// the drawer unit is the scales' gate and the player goes into the scales.
TEST_F(HospitalWard, TheFourPuzzlePartsFitOneAfterAnotherAndLeadIntoTheScales) {
  In({"clk_wardfirst", "get_pandaseye2", "get_puzzlepart1", "get_puzzlepart2", "get_puzzlepart3"});
  ASSERT_TRUE(Drop("inv_puzzlepart", "gzz_ward_drawerunit"));
  EXPECT_EQ(F().CloseUp(), "zz_drawerunit");
  ClearSounds();
  Drop("inv_puzzlepart", "obj_drawerunit_use_puzzlepart");
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_puzzlepart"));
  EXPECT_TRUE(InBar("inv_puzzlepart"));

  In({"clk_wardfirst", "get_pandaseye2", "get_puzzlepart1", "get_puzzlepart2", "get_puzzlepart3", "get_puzzlepart4"});
  Open("zz_drawerunit");
  InView("inv_puzzlepart");
  ASSERT_TRUE(H().Drag("inv_puzzlepart", "obj_drawerunit_use_puzzlepart"));
  EXPECT_TRUE(Played("aud_use_parts_drawers"));
  EXPECT_FALSE(InBar("inv_puzzlepart"));
  const auto a = [&](int i) { return Alpha("spr_drawerunit_puzzle_" + std::to_string(i)); };
  struct At {
    double t;
    std::vector<double> alphas;  // parts 1 to 4
  };
  double now = 0;
  for (const At& at : {At{0.15, {0, 0, 0.5, 0}}, At{0.45, {0, 0.5, 1, 0}}, At{0.75, {0.5, 1, 1, 0}},
                       At{1.05, {1, 1, 1, 0.5}}, At{1.4, {1, 1, 1, 1}}}) {
    H().Advance(at.t - now);
    now = at.t;
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(a(i), at.alphas[i - 1], 0.06) << "part " << i << " at " << at.t;
    EXPECT_FALSE(Done("use_puzzlepart")) << at.t;
    EXPECT_TRUE(Locked()) << at.t;
  }
  H().Advance(0.15);
  EXPECT_TRUE(Done("use_puzzlepart"));
  EXPECT_TRUE(Gone("gzz_ward_drawerunit"));
  EXPECT_TRUE(Shown("gmg_ward_boxdoors"));
  EXPECT_TRUE(Shown("spr_ward_drawers_closed"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_GE(Until([&] { return F().OnScreen() == "mg_boxdoors"; }, 3), 0) << "into the scales";
}

// ---- the food tray -------------------------------------------------------------------------

// The knife, the fork and the long rod turn before they fly.
TEST_F(HospitalWard, TheTrayTakesTurnTheirSpriteBeforeTheFlight) {
  In({"clk_wardfirst", "get_pandaseye2"});
  Open("zz_foodtray");
  struct Case {
    std::string_view click, sprite;
    double angle;
  };
  for (const Case c : {Case{"obj_foodtray_kitchenknife_get", "spr_foodtray_kitchenknife", rm_ward::kKnifeAngle},
                       Case{"obj_foodtray_twotoothedfork_get", "spr_foodtray_twotoothedfork", rm_ward::kForkAngle}}) {
    ASSERT_TRUE(H().Click(c.click)) << c.click;
    EXPECT_NEAR(S().Get(c.sprite, plat::Prop::Angle), c.angle, 1e-9) << c.sprite;
    H().Advance(1.5);
  }
  EXPECT_TRUE(InBar("inv_kitchenknife"));
  EXPECT_TRUE(InBar("inv_twotoothedfork"));
  // Neither closes the tray.
  EXPECT_EQ(F().CloseUp(), "zz_foodtray");
  EXPECT_FALSE(Gone("gzz_ward_foodtray"));
  EXPECT_DOUBLE_EQ(rm_ward::kRodAngle, -2.6235);
}

// The honey spoon frees the honey, taken at once after the spoon's sound;
// the tray's gate goes with the second of the honey and the rod, whichever.
TEST_P(HospitalWardOrder, TheTraysGateGoesWithTheSecondOfHoneyAndRod) {
  const bool rod_first = GetParam();
  {
    In({"clk_wardfirst", "get_pandaseye2"}, {"inv_honeyspoon"});
    if (rod_first) {
      F().Run([&] {
        Room().Steps().SetDone("get_longrod");
        Room().Steps().Call("get_longrod");
      });
      H().Advance(1.5);
    }
    Open("zz_foodtray");
    ClearSounds();
    InView("inv_honeyspoon");
    ASSERT_TRUE(H().Drag("inv_honeyspoon", "obj_foodtray_use_honeyspoon"));
    Settle();
    H().Advance(1.5);
    EXPECT_TRUE(Done("use_honeyspoon"));
    EXPECT_TRUE(Done("get_honey"));
    EXPECT_TRUE(InBar("inv_honey"));
    const int spoon = FirstPlay("aud_take_honey"), pick = FirstPlay(kGetSound);
    EXPECT_GE(spoon, 0);
    EXPECT_GT(pick, spoon);
    EXPECT_EQ(Gone("gzz_ward_foodtray"), rod_first);
    EXPECT_EQ(F().CloseUp(), rod_first ? "" : "zz_foodtray");
  }
  // After a reload the gate stays as the takes left it.
  Reload();
  EXPECT_EQ(Gone("gzz_ward_foodtray"), rod_first);
  EXPECT_TRUE(Seams().empty()) << ::testing::PrintToString(Seams());
}

// The fish soup is taken from the plate and never closes the tray; the pen's
// handle lifts the cover first, the pour fills the plate.
TEST_F(HospitalWard, ThePenLiftsThePanAndTheSoupComesToThePlate) {
  In({"clk_wardfirst", "get_pandaseye2"}, {"inv_selfmadepen"});
  Open("zz_foodtray");
  EXPECT_FALSE(TakesInput("obj_foodtray_clk_poursouptobowl"));
  ASSERT_TRUE(Drop("inv_selfmadepen", "obj_foodtray_use_selfmadepen", 0.1));
  Settle();
  EXPECT_TRUE(Done("use_selfmadepen"));
  EXPECT_TRUE(Gone("obj_foodtray_pan_cover"));
  EXPECT_TRUE(Gone("spr_ward_tray_pan_cover"));
  ASSERT_TRUE(Click("obj_foodtray_clk_poursouptobowl", 0.1));
  Settle();
  EXPECT_TRUE(Done("clk_poursouptobowl"));
  ASSERT_TRUE(Click("spr_foodtray_fishsoup", 1.5));
  EXPECT_TRUE(InBar("inv_fishsoup"));
  EXPECT_TRUE(Gone("spr_ward_tray_plate"));
  EXPECT_EQ(F().CloseUp(), "zz_foodtray");
  EXPECT_FALSE(Gone("gzz_ward_foodtray"));
}

// The pan's soup and the drawer's rod are no places while pan and drawer are
// shut; their openings show them, live and at a load alike.
TEST_F(HospitalWard, TheTraysPlacesWaitUntilPanAndDrawerOpen) {
  struct Case {
    const char* place;
    const char* opening;
    const char* item;
    const char* opening_place;
  };
  for (const Case& c : {Case{"obj_foodtray_clk_poursouptobowl", "use_selfmadepen", "inv_selfmadepen",
                             "obj_foodtray_use_selfmadepen"},
                        Case{"obj_foodtray_use_tongs", "use_cakeamulet", "inv_cakeamulet", "obj_foodtray_use_cakeamulet"}}) {
    SCOPED_TRACE(c.place);
    In({"clk_wardfirst", "get_pandaseye2"}, {c.item});
    Open("zz_foodtray");
    EXPECT_FALSE(S().Seen(c.place));
    ASSERT_TRUE(Drop(c.item, c.opening_place, 0.1));
    Settle();
    EXPECT_TRUE(Done(c.opening));
    EXPECT_TRUE(S().Seen(c.place));
    EXPECT_TRUE(TakesInput(c.place));
    Reload();
    EXPECT_TRUE(S().Visible(c.place));
    Close();
  }
}

// ---- the tongs -----------------------------------------------------------------------------

// The tongs stay after their first use and leave the bar at the start of the
// second, in either order; a reload with both done leaves them out, with
// one done keeps them.
TEST_P(HospitalWardOrder, TheTongsLeaveTheBarWithTheSecondOfTheirUses) {
  NEED("inv_tongs", "inv_cakeamulet");
  const bool bench_first = GetParam();
  {
    std::vector<std::string> done = {"clk_wardfirst", "get_pandaseye2", "get_tongs", "use_cakeamulet"};
    if (bench_first) done.push_back("use_tongsbench");
    In(done, {"inv_tongs"});
    Open("zz_foodtray");
    ClearSounds();
    InView("inv_tongs");
    ASSERT_TRUE(H().Drag("inv_tongs", "obj_foodtray_use_tongs"));
    EXPECT_EQ(InBar("inv_tongs"), !bench_first) << "at the start of the use";
    Settle();
    H().Advance(1.5);
    EXPECT_TRUE(Done("use_tongsfoodtray"));
    EXPECT_TRUE(Done("get_longrod"));
    EXPECT_TRUE(InBar("inv_longrod"));
    EXPECT_GT(FirstPlay(kGetSound), FirstPlay("aud_use_tweezers4"));
    Reload();
    EXPECT_EQ(InBar("inv_tongs"), !bench_first);
  }
}

// Before the drawer is open the tongs are refused on the rod.
TEST_F(HospitalWard, TheTongsWaitForTheOpenDrawer) {
  NEED("inv_tongs");
  In({"clk_wardfirst", "get_pandaseye2"}, {"inv_tongs"});
  Open("zz_foodtray");
  ClearSounds();
  Drop("inv_tongs", "obj_foodtray_use_tongs");
  EXPECT_FALSE(Done("use_tongsfoodtray"));
  EXPECT_TRUE(InBar("inv_tongs"));
}

// ---- the clock and the wrench ----------------------------------------------------------------

// The wrench turns the bolt, which is taken at once; the wrench stays for the
// dog case. The clock's gate goes with the second of the ballerina and the bolt.
TEST_P(HospitalWardOrder, TheWrenchStaysAfterTheClockAndTheClockClosesWithItsSecondTake) {
  const bool ballerina_first = GetParam();
  {
    In({"clk_wardfirst", "get_pandaseye2", "get_wrench", "get_lvl4clockhands"}, {"inv_wrench", "inv_lvl4clockhands"});
    Open("zz_lvl4clock");
    const auto hands = [&] {
      ASSERT_TRUE(Drop("inv_lvl4clockhands", "obj_lvl4clock_use_lvl4clockhands", 0.1));
      Settle();
      ASSERT_TRUE(Click("spr_lvl4clock_ballerina", 1.5));
    };
    if (ballerina_first) hands();
    ClearSounds();
    ASSERT_TRUE(Drop("inv_wrench", "obj_lvl4clock_use_wrench", 0.1));
    Settle();
    H().Advance(1.5);
    EXPECT_TRUE(Done("use_wrenchclock"));
    EXPECT_TRUE(Done("get_lvl4bolt2"));
    EXPECT_TRUE(InBar("inv_wrench"));
    EXPECT_GT(FirstPlay(kGetSound), FirstPlay("aud_use_wrench"));
    EXPECT_EQ(Gone("gzz_ward_lvl4clock"), ballerina_first);
    if (!ballerina_first) {
      hands();
      EXPECT_TRUE(Gone("gzz_ward_lvl4clock"));
    }
    EXPECT_EQ(F().CloseUp(), "");
    Reload();
    EXPECT_TRUE(InBar("inv_wrench"));
    EXPECT_TRUE(Gone("gzz_ward_lvl4clock"));
  }
  EXPECT_TRUE(Seams().empty()) << ::testing::PrintToString(Seams());
}

// ---- the bed -------------------------------------------------------------------------------

// Of the three knitting things the first two only lie on the bed; the third,
// whichever it is, opens dialog 3 and names itself as its starter.
TEST_F(HospitalWard, TheThirdKnittingThingOnTheBedStartsTheDialog) {
  NEED("inv_woolball", "inv_knittingneedles", "inv_unfinishedsocks");
  const std::vector<std::string> things = {"woolball", "knittingneedles", "unfinishedsocks"};
  for (std::size_t last = 0; last < things.size(); ++last) {
    SCOPED_TRACE(things[last]);
    // Each order from a new game: a load keeps what the last order did.
    F().StartFresh();
    In({"clk_wardfirst", "get_pandaseye2", "use_volunteersign", "get_puzzlepart4"},
       {"inv_woolball", "inv_knittingneedles", "inv_unfinishedsocks"});
    for (std::size_t i = 0; i < things.size(); ++i) {
      if (i == last) continue;
      ASSERT_TRUE(Drop("inv_" + things[i], "obj_ward_use_" + things[i], 0.1));
      Settle();
    }
    EXPECT_EQ(Room().Dialogs().StartFunc(), "");
    ASSERT_TRUE(Drop("inv_" + things[last], "obj_ward_use_" + things[last], 0.1));
    Settle();
    EXPECT_EQ(Room().Dialogs().StartFunc(), things[last]);
    for (const std::string& t : things) EXPECT_TRUE(Done("use_" + t));
  }
}

// A load rebuilds the bed: the things on it, and once all three knitting
// things lie there dialog 3's give pose with the pen's and the notebook's
// places; two of them show no places yet.
TEST_F(HospitalWard, ALoadRebuildsTheBedAndTheThirdDialogsPose) {
  const std::vector<std::string> before = {"clk_wardfirst", "get_pandaseye2", "use_volunteersign", "get_puzzlepart4"};
  std::vector<std::string> two = before;
  two.insert(two.end(), {"use_woolball", "use_knittingneedles"});
  In(two);
  EXPECT_TRUE(Shown("spr_ward_bed_sign"));
  EXPECT_TRUE(Shown("spr_ward_bed_wool"));
  EXPECT_TRUE(Shown("spr_ward_bed_needles"));
  EXPECT_FALSE(Shown("spr_ward_bed_socks"));
  EXPECT_TRUE(TakesInput("obj_ward_use_unfinishedsocks"));
  EXPECT_FALSE(TakesInput("obj_ward_use_lvl4pen"));
  two.push_back("use_unfinishedsocks");
  In(two);
  EXPECT_TRUE(Shown("spr_ward_bed_socks"));
  EXPECT_TRUE(TakesInput("obj_ward_use_lvl4pen"));
  EXPECT_TRUE(TakesInput("obj_ward_use_lvl4notebook"));
  EXPECT_FALSE(S().Exists("obj_ward_use_unfinishedsocks"));
}

// Pen and notebook are refused on the bed until the socks for Sophia are
// taken, even with their places shown.
TEST_F(HospitalWard, PenAndNotebookWaitForTheSocks) {
  NEED("inv_lvl4pen");
  In({"clk_wardfirst", "get_pandaseye2", "use_volunteersign", "get_puzzlepart4", "use_woolball", "use_knittingneedles",
      "use_unfinishedsocks"},
     {"inv_lvl4pen"});
  // Anna holds the socks out, which refuses every drop; past that the bed
  // still waits for their take.
  F().Run([&] { Core().current_dialog.clear(); });
  ClearSounds();
  Drop("inv_lvl4pen", "obj_ward_use_lvl4pen");
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_lvl4pen"));
  EXPECT_TRUE(InBar("inv_lvl4pen"));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, HospitalWardOrder, ::testing::Bool());

}  // namespace
