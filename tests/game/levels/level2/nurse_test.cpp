// The nurse's close-up: her first look with input locked, once; the pills,
// done only once their video is over (watched or skipped), which open the
// corridor's other close-ups; her card and amulet, untouchable while she is
// awake; the money box and the horseshoe, the dollar; the trash box and the
// cutters, which bring the crumpled package at once, also before the dollar;
// the boxes' touches and the look after a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corridor_driver.h"

namespace {

using namespace corridortest;

class Nurse : public ::testing::Test, public Driver {};

const std::vector<std::string> kSeen = With(kEntered, {"opn_nurse"});
constexpr const char* kAfterPills = "The mermaid is in room 13! The nurse sleeps soundly now; I can search the corridor.";

TEST_F(Nurse, HerLookPlaysOnceAtTheFirstOpening) {
  LoadWith(kEntered);
  Open("zz_nurse");
  EXPECT_TRUE(Done("opn_nurse"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(H().Click("spr_nurse_accesscard")) << "nothing is taken while she is awake";
  ASSERT_GE(Until([&] { return !Locked(); }, 12), 0);
  EXPECT_EQ(S().Get("anm_nurse_nurse", plat::Prop::Frame), 229);
  ASSERT_TRUE(Click("obj_nurse_nurse_touch"));
  EXPECT_EQ(Caption(), "The nurse will not let me past her desk. Perhaps something could make her sleep.");
  EXPECT_FALSE(H().Click("spr_nurse_accesscard"));
  EXPECT_FALSE(H().Click("spr_nurse_brainamulet"));
  Close();

  Open("zz_nurse");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(P().anim().Running("anm_nurse_nurse", plat::Channel::Frame));
  Reload();
  Open("zz_nurse");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().Get("anm_nurse_nurse", plat::Prop::Frame), 229);
}

struct PillsCase {
  const char* name;
  bool skip;
};
class NursePills : public Nurse, public ::testing::WithParamInterface<PillsCase> {};

// The pills on her gate open the close-up; on her cup they play, she falls
// asleep, and the step is done only at the video's end or skip.
TEST_P(NursePills, AreDoneOnlyAfterTheirVideo) {
  LoadWith(kSeen);
  ASSERT_TRUE(InBar("inv_lvl2sleepingpills"));
  ASSERT_TRUE(Drop("inv_lvl2sleepingpills", "gzz_corridor_nurse", 0.6));
  ASSERT_EQ(CloseUp(), "zz_nurse");
  EXPECT_TRUE(InBar("inv_lvl2sleepingpills"));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_lvl2sleepingpills", "obj_nurse_use_lvl2sleepingpills", 0.1));
  EXPECT_FALSE(InBar("inv_lvl2sleepingpills"));
  EXPECT_TRUE(Played("aud_use_pill"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(S().Exists("obj_nurse_use_lvl2sleepingpills"));
  EXPECT_GT(S().Get("anm_nurse_nurse", plat::Prop::CropW), 0) << "cut to her upper half";
  ASSERT_GE(Until([&] { return VideoPlays(rm_corridor::kPillsVideo); }, 8), 0);
  EXPECT_EQ(S().Get("anm_nurse_nurse", plat::Prop::CropW), 0);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("use_lvl2sleepingpills")) << "not before the video's end";
  EXPECT_FALSE(Shown("gzz_corridor_warddoor"));
  if (GetParam().skip) {
    SkipVideo();
  } else {
    H().Advance(10);
    EXPECT_FALSE(Done("use_lvl2sleepingpills"));
    H().Advance(5);
  }
  EXPECT_TRUE(Done("use_lvl2sleepingpills"));
  EXPECT_EQ(Caption(), kAfterPills);
  EXPECT_EQ(CloseUp(), "zz_nurse") << "the close-up stays open";
  EXPECT_TRUE(TakesInput("spr_nurse_accesscard"));
  EXPECT_TRUE(TakesInput("spr_nurse_brainamulet"));
  EXPECT_TRUE(TakesInput("obj_nurse_asleep_bbt"));
  EXPECT_FALSE(S().Exists("anm_corridor_nurse_1"));
  EXPECT_TRUE(Shown("anm_corridor_nurse_2"));
  EXPECT_TRUE(P().anim().Running("anm_nurse_nurse", plat::Channel::Frame)) << "she sleeps on";
  EXPECT_TRUE(P().sound().IsPlaying(rm_corridor::kEnv));
  Close();
  for (const char* gate : {"gzz_corridor_medicalcart", "gzz_corridor_clothesroomdoor", "gzz_corridor_warddoor"})
    EXPECT_TRUE(TakesInput(gate)) << gate;
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Nurse, NursePills, ::testing::Values(PillsCase{"Watched", false}, PillsCase{"Skipped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game left during the video has the pills used and not yet done: the
// load gives them back for another try.
TEST_F(Nurse, AGameLeftDuringThePillsVideoGivesThemBack) {
  LoadWith(kSeen);
  Open("zz_nurse");
  ASSERT_TRUE(Drop("inv_lvl2sleepingpills", "obj_nurse_use_lvl2sleepingpills", 0.1));
  ASSERT_GE(Until([&] { return VideoPlays(rm_corridor::kPillsVideo); }, 8), 0);
  Reload();
  EXPECT_FALSE(Done("use_lvl2sleepingpills"));
  EXPECT_TRUE(InBar("inv_lvl2sleepingpills"));
  Open("zz_nurse");
  EXPECT_TRUE(S().Exists("obj_nurse_use_lvl2sleepingpills"));
}

// After a load with her asleep: her sleeping loop at each opening, the card
// and the amulet to take, the pills gone from the bar.
TEST_F(Nurse, AsleepAfterALoadHerCardAndAmuletAreTaken) {
  LoadWith(kAsleep);
  EXPECT_FALSE(InBar("inv_lvl2sleepingpills"));
  EXPECT_TRUE(Shown("spr_corridor_nurse_card"));
  Open("zz_nurse");
  EXPECT_TRUE(P().anim().Running("anm_nurse_nurse", plat::Channel::Frame));
  ASSERT_TRUE(Click("obj_nurse_asleep_bbt"));
  EXPECT_EQ(Caption(), "She is fast asleep. Better not wake her.");
  ASSERT_TRUE(Click("spr_nurse_accesscard"));
  ASSERT_TRUE(Click("spr_nurse_brainamulet"));
  EXPECT_TRUE(InBar("inv_accesscard"));
  EXPECT_TRUE(InBar("inv_brainamulet"));
  for (const char* o : {"spr_corridor_nurse_card", "spr_corridor_nurse_brain", "gfx_nurse_accesscard",
                        "spr_nurse_brainamulet_sh"})
    EXPECT_FALSE(S().Exists(o)) << o;
  EXPECT_EQ(CloseUp(), "zz_nurse") << "her money and the package are still there";
  Close();
  Reload();
  EXPECT_FALSE(S().Exists("spr_corridor_nurse_card"));
  EXPECT_TRUE(InBar("inv_accesscard"));
}

// ---- the boxes ----

TEST_F(Nurse, TheHorseshoeOpensTheMoneyBoxForTheDollar) {
  LoadWith(kAsleep, {"inv_horseshoe"});
  Open("zz_nurse");
  EXPECT_FALSE(H().Click("spr_nurse_dollar2")) << "the box is shut";
  ClearSounds();
  ASSERT_TRUE(Click("obj_nurse_use_horseshoe", 0.1));
  EXPECT_EQ(Caption(), "Her money box is locked. Something strong and bent could prise the lid open.");
  EXPECT_TRUE(Played("aud_xx_clk_money_box"));
  H().Advance(1.5);
  ClearSounds();
  ASSERT_TRUE(Drop("inv_horseshoe", "obj_nurse_use_cutters"));
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(InBar("inv_horseshoe"));
  ASSERT_TRUE(Drop("inv_horseshoe", "obj_nurse_use_horseshoe", 2));
  EXPECT_TRUE(Done("use_horseshoe"));
  EXPECT_FALSE(InBar("inv_horseshoe"));
  EXPECT_EQ(S().Get("anm_nurse_moneybox", plat::Prop::Frame), 54);
  EXPECT_TRUE(Shown("spr_corridor_nurse_moneybox_cover_2"));
  EXPECT_FALSE(S().Exists("spr_corridor_nurse_moneybox_cover_1"));
  ASSERT_TRUE(Click("spr_nurse_dollar2"));
  EXPECT_TRUE(InBar("inv_dollar2"));
  EXPECT_FALSE(S().Exists("gfx_nurse_dollar2"));
  Close();
  Reload();
  EXPECT_TRUE(Shown("spr_corridor_nurse_moneybox_cover_2"));
  EXPECT_TRUE(InBar("inv_dollar2"));
}

// The cutters bring the package without a click and count a map task; cut
// before the money box is opened, the close-up stays for the dollar, whose
// take closes it for good.
TEST_F(Nurse, TheCuttersBringThePackageAndLeaveTheDollarToTake) {
  LoadWith(With(kAsleep, {"get_accesscard", "get_brainamulet"}), {"inv_cutters", "inv_horseshoe"});
  const int tasks = Tasks("rm_corridor");
  Open("zz_nurse");
  ClearSounds();
  ASSERT_TRUE(Click("obj_nurse_use_cutters", 0.1));
  EXPECT_EQ(Caption(), "The trash box is wired shut. I need something to cut the wire.");
  EXPECT_TRUE(Played("aud_xx_clk_paper2"));
  H().Advance(1.5);
  ASSERT_TRUE(Drop("inv_cutters", "obj_nurse_use_cutters", 0.1));
  EXPECT_TRUE(Played("aud_use_tweezers"));
  ASSERT_GE(Until([&] { return Done("get_crumpledpackage"); }, 6), 0);
  H().Advance(1);
  EXPECT_TRUE(Done("use_cutters"));
  EXPECT_TRUE(InBar("inv_crumpledpackage"));
  EXPECT_FALSE(InBar("inv_cutters"));
  EXPECT_EQ(Tasks("rm_corridor"), tasks - 1);
  EXPECT_EQ(S().Get("anm_nurse_trashbox", plat::Prop::Frame), 112);
  EXPECT_FALSE(S().Exists("spr_corridor_nurse_nuts"));
  EXPECT_EQ(CloseUp(), "zz_nurse") << "the dollar is still to take";
  EXPECT_TRUE(S().Exists("gzz_corridor_nurse"));

  ASSERT_TRUE(Drop("inv_horseshoe", "obj_nurse_use_horseshoe", 2));
  ASSERT_TRUE(Click("spr_nurse_dollar2"));
  EXPECT_TRUE(InBar("inv_dollar2"));
  EXPECT_EQ(CloseUp(), "") << "her last take closes her close-up";
  EXPECT_FALSE(S().Exists("gzz_corridor_nurse"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_corridor_nurse"));
  EXPECT_EQ(Tasks("rm_corridor"), tasks - 1);
  EXPECT_FALSE(S().Exists("spr_corridor_nurse_nuts"));
  EXPECT_TRUE(InBar("inv_crumpledpackage"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
