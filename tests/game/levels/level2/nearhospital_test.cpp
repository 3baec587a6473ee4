// The hospital grounds: the arrival once, also when left before the first
// click; the first click's doctor video watched, skipped and left for the
// main menu; the hint before it; the gates; the screwdriver that brings the
// token; the skull and the bag; the dollars in either order; the scarf on
// the window with and without the broken spider; drops on the gates; the
// touches and the rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "harness/hint_points.h"
#include "nearhospital_driver.h"
#include "platform/sound.h"

namespace {

using namespace groundstest;

class HospitalGrounds : public ::testing::Test, public Driver {};

// How often diary page 6 stands in the diary (page 5 came from the shore).
int Page6(const std::vector<int>& diary) { return static_cast<int>(std::count(diary.begin(), diary.end(), 6)); }

// ---- the arrival and the first click ----

// The arrival: the grounds on the map, the forest rooms blocked, goal 10, the
// narrator's caption and voice; away before the first click and back (and
// after a load), none of it again, and the click area still starts the video.
TEST_F(HospitalGrounds, TheArrivalComesOnceAlsoWhenLeftBeforeTheFirstClick) {
  // Saved on the shore after page 1: its video leads here.
  LoadWith({}, {}, "rm_atshore");
  ASSERT_GE(Until([&] { return F().OnScreen() == kRoom; }, 25), 0);
  H().Advance(2);
  EXPECT_TRUE(Done("opn_nearhospital"));
  EXPECT_EQ(Caption(), kArrival);
  EXPECT_EQ(Plays(kVoice), 1);
  EXPECT_TRUE(Map("rm_nearhospital").open);
  for (const char* r : {"rm_forestthicket", "rm_atshore", "rm_foresthouse"}) EXPECT_TRUE(Map(r).blocked) << r;
  EXPECT_EQ(GlobalTask(), 10);
  EXPECT_EQ(S().ShownText("txt_int_global_task_text"), "Find a way into the hospital.");
  EXPECT_TRUE(S().Visible("obj_nearhospital_hunter"));
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/audio2/aud_nearhospital_env"));

  ClearSounds();
  F().Run([&] { F().Common().GotoRoom("rm_forestthicket"); });
  H().Advance(3);
  Walk();
  H().Advance(2);
  Reload();
  H().Advance(2);
  EXPECT_EQ(Plays(kVoice), 0);
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(Map("rm_nearhospital").open);
  EXPECT_TRUE(Map("rm_atshore").blocked);
  EXPECT_EQ(GlobalTask(), 10);
  ASSERT_TRUE(TakesInput(kFirstClick));
  ASSERT_TRUE(Click(kFirstClick));
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_nearhospital/vid_doctor"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

struct VideoCase {
  const char* name;
  bool skip;
};
class HospitalGroundsDoctorVideo : public HospitalGrounds, public ::testing::WithParamInterface<VideoCase> {};

// The first click stops the voice, plays the doctor video; watched or
// skipped, it ends with the caption, diary page 6, the ambience and the
// grounds opened: the hunter gone, the hook's place and the door's spot
// taking clicks, the gates bound.
TEST_P(HospitalGroundsDoctorVideo, TheFirstClickOpensTheGrounds) {
  LoadWith({});
  H().Advance(1);
  ASSERT_TRUE(P().sound().IsPlaying(std::string(kVoice)));
  // The press and the release on a gate do nothing yet: the click area lies over them.
  EXPECT_EQ(P().input().HitTest(S().ToField("gzz_nearhospital_motorcycle")), kFirstClick);
  H().Press("gzz_nearhospital_motorcycle");
  H().Release("gzz_nearhospital_motorcycle");
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "");

  ASSERT_TRUE(Click(kFirstClick));
  EXPECT_FALSE(P().sound().IsPlaying(std::string(kVoice)));
  EXPECT_TRUE(H().TraceHas("[sound] stop " + std::string(kVoice) + " on voc, fade-out 0.5 s"));
  EXPECT_TRUE(Done("clk_nearhospitalfirst"));
  EXPECT_TRUE(P().video().IsPlaying("vid_fullscreen_video"));
  EXPECT_TRUE(P().sound().IsPlaying(std::string(kAudio) + "aud_doctor_mus"));
  EXPECT_FALSE(P().sound().IsPlaying("assets/levels/common/audio/audio2/aud_nearhospital_env"));
  EXPECT_EQ(Page6(Diary()), 0) << "the page comes at the video's end";
  if (GetParam().skip)
    SkipVideo();
  else
    H().Advance(17);
  EXPECT_FALSE(P().video().IsPlaying("vid_fullscreen_video"));
  EXPECT_EQ(Caption(), kAfterDoctor);
  EXPECT_EQ(Page6(Diary()), 1);
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/audio2/aud_nearhospital_env"));
  for (const char* gone : {"obj_nearhospital_hunter", "anm_nearhospital_bushes", "obj_nearhospital_clk_nearhospitalfirst"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_TRUE(TakesInput("obj_nearhospital_use_hookwithrope"));
  ASSERT_TRUE(Click("obj_nearhospital_doors_bbt"));
  EXPECT_EQ(Caption(), "The hospital door is locked, and no one answers.");

  // Pressed on one gate and released on another: nothing opens.
  ASSERT_TRUE(H().Press("gzz_nearhospital_motorcycle"));
  ASSERT_TRUE(H().Release("gzz_nearhospital_vendingmachine"));
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "");
  for (const char* zz : {"zz_motorcycle", "zz_vendingmachine", "zz_hospitalwindow"}) {
    Open(zz);
    Close();
  }
  // A load opens the grounds the same way and adds the page once.
  Reload();
  EXPECT_EQ(Page6(Diary()), 1);
  EXPECT_FALSE(S().Exists(kFirstClick));
  Open("zz_motorcycle");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HospitalGrounds, HospitalGroundsDoctorVideo,
                         ::testing::Values(VideoCase{"Watched", false}, VideoCase{"Skipped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first click the hint points at the motorcycle's gate; a click
// there, where the player's pointer goes, starts the doctor video.
TEST_F(HospitalGrounds, TheHintBeforeTheFirstClickLeadsToTheMotorcycle) {
  LoadWith({});
  H().Advance(3);
  F().Run([&] { Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(hoatest::HintPointsAt(S(), kRoom, "gzz_nearhospital_motorcycle"));
  H().Advance(4);
  ClickAt(S().ToField("gzz_nearhospital_motorcycle"));
  H().Advance(1);
  EXPECT_TRUE(Done("clk_nearhospitalfirst"));
  SkipVideo();
  ClickAt(S().ToField("gzz_nearhospital_motorcycle"));
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "zz_motorcycle");
}

// The phone's back button over the doctor video, the main menu and the game
// continued: the step is done, the grounds are open and page 6 is kept.
class HospitalGroundsLeftMidway : public ::testing::Test, public Driver {
 public:
  HospitalGroundsLeftMidway() : Driver(Phone()) {}
  static level2test::Options Phone() {
    level2test::Options o;
    o.device.platform = "android";
    return o;
  }
};

TEST_F(HospitalGroundsLeftMidway, DuringTheDoctorVideoPageSixIsKept) {
  LoadWith({"opn_nearhospital"});
  ASSERT_TRUE(Click(kFirstClick, 2));
  ASSERT_TRUE(P().video().IsPlaying("vid_fullscreen_video"));
  ToTheMenuAndBack();
  EXPECT_TRUE(Done("clk_nearhospitalfirst"));
  EXPECT_EQ(Page6(Diary()), 1);
  EXPECT_FALSE(S().Exists(kFirstClick));
  Open("zz_motorcycle");
}

// ---- the motorcycle ----

struct ScrewdriverCase {
  const char* name;
  std::vector<std::string> clicks;
  int sounds;
};
class HospitalGroundsScrewdriver : public HospitalGrounds, public ::testing::WithParamInterface<ScrewdriverCase> {};

// The screwdriver taken while the token lies on it brings the token, with
// one sound; the token taken first, each comes once with its own.
TEST_P(HospitalGroundsScrewdriver, TheScrewdriverBringsTheToken) {
  LoadWith(kOpen);
  Open("zz_motorcycle");
  EXPECT_EQ(Caption(), "An old motorcycle. A skull sits on its handlebars and a leather bag hangs from the seat.");
  ClearSounds();
  for (const std::string& c : GetParam().clicks) ASSERT_TRUE(Click(c)) << c;
  EXPECT_EQ(Plays(kGetSound), GetParam().sounds);
  EXPECT_EQ(Bar().Count("inv_screwdriver"), 1);
  EXPECT_EQ(Bar().Count("inv_token"), 1);
  EXPECT_TRUE(Done("get_token"));
  for (const char* gone : {"spr_nearhospital_moto_token", "spr_nearhospital_moto_screwdriver", "gfx_motorcycle_token"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  Reload();
  EXPECT_EQ(Bar().Count("inv_token"), 1);
  EXPECT_FALSE(S().Exists("spr_nearhospital_moto_token"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    HospitalGrounds, HospitalGroundsScrewdriver,
    ::testing::Values(ScrewdriverCase{"TokenOnIt", {"spr_motorcycle_screwdriver"}, 1},
                      ScrewdriverCase{"TokenFirst", {"spr_motorcycle_token", "spr_motorcycle_screwdriver"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption comes at the first opening only.
TEST_F(HospitalGrounds, TheMotorcycleTellsOfItselfOnce) {
  LoadWith(kOpen);
  Open("zz_motorcycle");
  EXPECT_TRUE(Done("opn_motorcycle"));
  Close();
  F().Run([&] { P().modules().Get<game::int_blackbartext>("int_blackbartext")->Hide(); });
  H().Advance(1);
  ASSERT_EQ(Caption(), "");
  Open("zz_motorcycle");
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
}

// The skull opens with the bulldog key, the bag with the spider; each drop
// on the gate only opens the close-up; page 4, piece 2 and the knife count
// the room's three tasks down.
TEST_F(HospitalGrounds, TheSkullAndTheBagOpenAndTheTasksCountDown) {
  LoadWith(With(kOpen, {"get_bulb", "get_screwdriver", "get_token"}), {"inv_bulldogkey", "inv_spider"});
  EXPECT_EQ(Map("rm_nearhospital").task_count, 3);
  ASSERT_TRUE(Drop("inv_bulldogkey", "gzz_nearhospital_motorcycle", 0.6));
  ASSERT_EQ(F().CloseUp(), "zz_motorcycle");
  EXPECT_TRUE(InBar("inv_bulldogkey"));
  EXPECT_FALSE(WrongUse());
  EXPECT_FALSE(TakesInput("spr_motorcycle_magicpage4")) << "inside the shut skull";
  // The spider on the skull is a wrong use.
  Drop("inv_spider", "obj_motorcycle_use_bulldogkey");
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(InBar("inv_spider"));
  ASSERT_TRUE(Drop("inv_bulldogkey", "obj_motorcycle_use_bulldogkey", 0.1));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar("inv_bulldogkey"));
  H().Advance(0.7);
  EXPECT_NE(S().Get("spr_motorcycle_skull_jaw", plat::Prop::Angle), 0) << "the jaw drops under way";
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_bulldogkey"));
  EXPECT_DOUBLE_EQ(S().Get("spr_motorcycle_skull_jaw", plat::Prop::Angle), 0.39);
  EXPECT_TRUE(S().Visible("spr_nearhospital_moto_skull_open"));
  ASSERT_TRUE(Drop("inv_spider", "obj_motorcycle_use_spider", 2));
  EXPECT_TRUE(Done("use_spider"));
  EXPECT_FALSE(S().Exists("anm_motorcycle_bag_touch"));
  for (const char* take : {"spr_motorcycle_magicpage4", "spr_motorcycle_puzzlepiece2", "spr_motorcycle_knife"})
    ASSERT_TRUE(Click(take)) << take;
  for (const char* item : {"inv_magicpage", "inv_puzzlepiece2", "inv_knife"}) EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(Map("rm_nearhospital").task_count, 0);
  EXPECT_EQ(F().CloseUp(), "") << "nothing is left in it";
  Reload();
  EXPECT_EQ(Map("rm_nearhospital").task_count, 0);
  EXPECT_DOUBLE_EQ(S().Get("spr_motorcycle_skull_jaw", plat::Prop::Angle), 0.39);
  EXPECT_TRUE(S().Visible("obj_motorcycle_bag_open"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

struct LastTakeCase {
  const char* name;
  std::vector<std::string> done;
  const char* last;  // the take left
};
class HospitalGroundsLastTake : public HospitalGrounds, public ::testing::WithParamInterface<LastTakeCase> {};

// The motorcycle stays open with any take left, the free ones too: the bulb
// lights the store room's lamp later. Its last take closes it and the gate
// goes, also after a load.
TEST_P(HospitalGroundsLastTake, TheMotorcycleClosesWithItsLastTake) {
  const std::vector<std::string> opened = With(kOpen, {"opn_motorcycle", "use_bulldogkey", "use_spider"});
  LoadWith(With(opened, GetParam().done));
  Open("zz_motorcycle");
  ASSERT_TRUE(Click(GetParam().last));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_nearhospital_motorcycle"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_nearhospital_motorcycle"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    HospitalGrounds, HospitalGroundsLastTake,
    ::testing::Values(LastTakeCase{"BulbLast",
                                   {"get_screwdriver", "get_token", "get_magicpage4", "get_puzzlepiece2", "get_knife"},
                                   "spr_motorcycle_bulb"},
                      LastTakeCase{"ScrewdriverAndTokenLast",
                                   {"get_bulb", "get_magicpage4", "get_puzzlepiece2", "get_knife"},
                                   "spr_motorcycle_screwdriver"},
                      LastTakeCase{"KnifeLast",
                                   {"get_bulb", "get_screwdriver", "get_token", "get_magicpage4", "get_puzzlepiece2"},
                                   "spr_motorcycle_knife"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three the map counts taken with the bulb still there: the close-up
// stays open to it and its gate stays, also after a load.
TEST_F(HospitalGrounds, TheMotorcycleKeepsItsGateWhileTheBulbLies) {
  LoadWith(With(kOpen, {"opn_motorcycle", "use_bulldogkey", "use_spider", "get_screwdriver", "get_token"}));
  Open("zz_motorcycle");
  for (const char* take : {"spr_motorcycle_magicpage4", "spr_motorcycle_puzzlepiece2", "spr_motorcycle_knife"})
    ASSERT_TRUE(Click(take)) << take;
  EXPECT_EQ(F().CloseUp(), "zz_motorcycle");
  EXPECT_TRUE(S().Exists("gzz_nearhospital_motorcycle"));
  Close();
  Reload();
  Open("zz_motorcycle");
  EXPECT_TRUE(TakesInput("spr_motorcycle_bulb"));
}

// ---- the touches ----

struct TouchCase {
  const char* name;
  const char* zz;
  const char* place;
  const char* caption;
};
class HospitalGroundsTouch : public HospitalGrounds, public ::testing::WithParamInterface<TouchCase> {};

// What still waits for its item tells so, locked for its short animation.
TEST_P(HospitalGroundsTouch, ALockedThingTellsWhatItWaitsFor) {
  LoadWith(kOpen);
  Open(GetParam().zz);
  H().Advance(5);
  ASSERT_TRUE(H().Click(GetParam().place));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  H().Advance(0.5);
  EXPECT_EQ(Caption(), GetParam().caption);
  H().Advance(1);
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    HospitalGrounds, HospitalGroundsTouch,
    ::testing::Values(
        TouchCase{"Skull", "zz_motorcycle", "obj_motorcycle_use_bulldogkey",
                  "The skull's jaw is locked shut. There is a hollow in its forehead the shape of a bulldog's head."},
        TouchCase{"Bag", "zz_motorcycle", "obj_motorcycle_use_spider",
                  "The bag is fastened with a clasp shaped like a spider. It lacks the spider that fits it."},
        TouchCase{"Machine", "zz_vendingmachine", "obj_vendingmachine_use_dollars",
                  "A vending machine. It takes dollar bills."},
        TouchCase{"Window", "zz_hospitalwindow", "obj_hospitalwindow_use_scarf",
                  "The window is shut. With something soft around my hand I could break the glass without a sound."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the vending machine ----

struct DollarCase {
  const char* name;
  const char* first;
  const char* second;
  bool scarf_taken;  // before the dollars
};
class HospitalGroundsDollars : public HospitalGrounds, public ::testing::WithParamInterface<DollarCase> {};

// Either dollar first: lamp 1 after it; the second lights lamp 2, takes the
// scarf along when it is still in the machine, closes the close-up and
// goes to the minigame, whose gate stands in the close-up's place.
TEST_P(HospitalGroundsDollars, TheSecondDollarLeadsIntoTheMinigame) {
  const DollarCase& c = GetParam();
  LoadWith(c.scarf_taken ? With(kOpen, {"get_scarf"}) : kOpen, {"inv_dollar1", "inv_dollar2"});
  Open("zz_vendingmachine");
  ASSERT_TRUE(Drop(c.first, "obj_vendingmachine_use_dollars", 0.1));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar(c.first));
  H().Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(S().Get("spr_vendingmachine_green_1", plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get("spr_vendingmachine_green_2", plat::Prop::Alpha), 0);
  EXPECT_EQ(F().CloseUp(), "zz_vendingmachine");
  EXPECT_TRUE(S().Exists("obj_vendingmachine_use_dollars"));
  // A load keeps the first dollar in; the second comes again from its room.
  Reload();
  Give({c.second});
  Open("zz_vendingmachine");
  EXPECT_DOUBLE_EQ(S().Get("spr_vendingmachine_green_1", plat::Prop::Alpha), 1);
  ClearSounds();
  ASSERT_TRUE(Drop(c.second, "obj_vendingmachine_use_dollars", 0.1));
  EXPECT_EQ(Plays(kGetSound), c.scarf_taken ? 0 : 1);
  EXPECT_TRUE(InBar("inv_scarf"));
  EXPECT_TRUE(Done("get_scarf"));
  EXPECT_FALSE(S().Exists("obj_vendingmachine_use_dollars"));
  // The lock is a switch: the flap's end, before the lamp's, lets input back.
  H().Advance(0.9);
  EXPECT_EQ(Locked(), c.scarf_taken);
  ASSERT_GE(Until([&] { return S().Get("spr_vendingmachine_green_2", plat::Prop::Alpha) == 1; }, 2), 0);
  H().Advance(2);
  EXPECT_TRUE(Done("use_dollar1"));
  EXPECT_TRUE(Done("use_dollar2"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_EQ(F().OnScreen(), "mg_invendingmachine");
  EXPECT_FALSE(S().Exists("gzz_nearhospital_vendingmachine"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_nearhospital_vendingmachine"));
  EXPECT_TRUE(TakesInput("gmg_nearhospital_invendingmachine"));
  EXPECT_EQ(Bar().Count("inv_scarf"), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HospitalGrounds, HospitalGroundsDollars,
                         ::testing::Values(DollarCase{"OneThenTwo", "inv_dollar1", "inv_dollar2", false},
                                           DollarCase{"TwoThenOne", "inv_dollar2", "inv_dollar1", false},
                                           DollarCase{"ScarfTakenBefore", "inv_dollar1", "inv_dollar2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scarf is there to take from the first click on; the flap closes
// behind it under the lock, and the machine's glass then reacts to a touch.
TEST_F(HospitalGrounds, TheScarfIsTakenFromTheMachine) {
  LoadWith(kOpen);
  Open("zz_vendingmachine");
  ASSERT_TRUE(TakesInput("anm_vendingmachine_scarf"));
  ASSERT_TRUE(Click("anm_vendingmachine_scarf", 0.1));
  EXPECT_TRUE(Locked());
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_scarf"));
  EXPECT_FALSE(S().Exists("spr_nearhospital_vend_scarf"));
  EXPECT_FALSE(S().Exists("anm_vendingmachine_glass_close"));
  EXPECT_TRUE(S().Visible("anm_vendingmachine_glass_touch"));
  Reload();
  EXPECT_EQ(Bar().Count("inv_scarf"), 1);
  EXPECT_FALSE(S().Exists("anm_vendingmachine_scarf"));
}

// ---- the window ----

struct ScarfCase {
  const char* name;
  bool spider_taken;
};
class HospitalGroundsScarf : public HospitalGrounds, public ::testing::WithParamInterface<ScarfCase> {};

// The scarf dropped on the window's gate opens it and stays in hand; on the
// window it breaks the glass: the broken spider comes along when it still
// lies there, the close-up closes and the hospital room's gate opens.
TEST_P(HospitalGroundsScarf, TheScarfOpensTheWindow) {
  LoadWith(GetParam().spider_taken ? With(kOpen, {"get_brokenspider"}) : kOpen, {"inv_scarf"});
  Drop("inv_scarf", "gzz_nearhospital_vendingmachine");
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(F().CloseUp(), "");
  ASSERT_TRUE(Drop("inv_scarf", "gzz_nearhospital_hospitalwindow", 0.6));
  ASSERT_EQ(F().CloseUp(), "zz_hospitalwindow");
  EXPECT_TRUE(InBar("inv_scarf"));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_scarf", "obj_hospitalwindow_use_scarf", 0.1));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kGetSound), GetParam().spider_taken ? 0 : 1);
  H().Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_scarf"));
  EXPECT_EQ(Bar().Count("inv_brokenspider"), 1);
  EXPECT_FALSE(InBar("inv_scarf"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_nearhospital_hospitalwindow"));
  EXPECT_TRUE(TakesInput("gho_nearhospital_hospitalroom"));
  EXPECT_TRUE(S().Visible("spr_nearhospital_window_open"));
  Reload();
  EXPECT_TRUE(TakesInput("gho_nearhospital_hospitalroom"));
  EXPECT_EQ(Bar().Count("inv_brokenspider"), 1);
  // The way in leads into the hospital room.
  ASSERT_TRUE(Click("gho_nearhospital_hospitalroom", 3));
  EXPECT_EQ(F().OnScreen(), "ho_hospitalroom");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HospitalGrounds, HospitalGroundsScarf,
                         ::testing::Values(ScarfCase{"SpiderStillThere", false}, ScarfCase{"SpiderTakenBefore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the rope ----

// The hook with rope only on its place: anywhere else a wrong use; there
// the rope hangs down and the way into the corridor opens.
TEST_F(HospitalGrounds, TheRopeOpensTheWayIntoTheCorridor) {
  LoadWith(kOpen, {"inv_hookwithrope"});
  Drop("inv_hookwithrope", "gzz_nearhospital_motorcycle");
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_TRUE(InBar("inv_hookwithrope"));
  ASSERT_TRUE(Drop("inv_hookwithrope", "obj_nearhospital_use_hookwithrope", 1));
  EXPECT_TRUE(Done("use_hookwithrope"));
  EXPECT_TRUE(TakesInput("grm_nearhospital_corridor"));
  EXPECT_DOUBLE_EQ(S().Get("spr_nearhospital_rope", plat::Prop::Alpha), 1);
  Reload();
  EXPECT_TRUE(TakesInput("grm_nearhospital_corridor"));
}

}  // namespace
