// The hospital corridor: the first entry; the huntsman's arrival once after
// the emergency key, watched or skipped, and the floor indicator's blink at
// later entries and after a reload, never started over; the key on the
// panel's spot before the huntsman; the cover, the switch board's start and
// the board's win as the corridor shows it; the card with spider leg 2 still
// at the door; the lock's win; the room 13 key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corridor_driver.h"

namespace {

using namespace corridortest;

class Corridor : public ::testing::Test, public Driver {};

constexpr const char* kOpenCaption =
    "The hospital corridor. A nurse keeps watch at her desk; while she is awake I cannot look around.";
constexpr const char* kHuntsmanCaption =
    "The huntsman is shut in the lift, and the lift is stuck. Its emergency panel must open somehow.";
const std::vector<std::string> kKeyTaken = With(kAsleep, {"get_emergencykey"});
const std::vector<std::string> kHuntsmanCame = With(kKeyTaken, {"opn_corridorkey"});

// ---- the first entry ----

TEST_F(Corridor, TheFirstEntryOpensTheMapAndGoalAndOnlyTheNurseTakesClicks) {
  LoadWith({});
  EXPECT_TRUE(Done("opn_corridor"));
  EXPECT_EQ(Caption(), kOpenCaption);
  EXPECT_TRUE(OnMap("rm_corridor"));
  EXPECT_EQ(GlobalTask(), 11);
  EXPECT_TRUE(TakesInput("gzz_corridor_nurse"));
  for (const char* gate : {"gzz_corridor_medicalcart", "gzz_corridor_clothesroomdoor", "gzz_corridor_warddoor",
                           "gzz_corridor_liftpanel", "grm_corridor_clothesroom", "grm_corridor_mermaidsward"})
    EXPECT_FALSE(TakesInput(gate)) << gate;
  EXPECT_TRUE(TakesInput("grm_corridor_nearhospital"));

  H().Advance(8);
  Reload();
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the huntsman and the floor indicator ----

struct ArrivalCase {
  const char* name;
  bool skip;
};
class CorridorHuntsman : public Corridor, public ::testing::WithParamInterface<ArrivalCase> {};

// Watched or skipped, the video comes once at the first entry after the
// key: the step is marked at its start, its end gives the caption, the
// panel's gate and the second screens.
TEST_P(CorridorHuntsman, ArrivesOnceAfterTheEmergencyKey) {
  LoadWith(kKeyTaken);
  EXPECT_TRUE(VideoPlays(rm_corridor::kHuntsmanVideo));
  EXPECT_TRUE(Done("opn_corridorkey")) << "marked before the video";
  EXPECT_TRUE(Played("aud_huntsmaninelevator_mus"));
  EXPECT_FALSE(Shown("gzz_corridor_liftpanel")) << "shown at the video's end";
  if (GetParam().skip)
    SkipVideo();
  else
    H().Advance(13);
  EXPECT_EQ(Caption(), kHuntsmanCaption);
  EXPECT_TRUE(TakesInput("gzz_corridor_liftpanel"));
  EXPECT_TRUE(Shown("anm_corridor_elevator_tv_1_2"));
  EXPECT_TRUE(Shown("anm_corridor_elevator_tv_2_2"));
  for (const char* o : {"anm_corridor_elevator_tv_1_1", "anm_corridor_elevator_tv_2_1", "spr_corridor_elevator_floor_1"})
    EXPECT_FALSE(S().Exists(o)) << o;
  EXPECT_TRUE(P().anim().Running(rm_corridor::kFloorBlink, plat::Channel::Alpha));
  EXPECT_FALSE(Locked());

  ClearSounds();
  LeaveAndReturn();
  Reload();
  H().Advance(13);
  EXPECT_EQ(Plays("aud_huntsmaninelevator_mus"), 0) << "no second arrival";
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(TakesInput("gzz_corridor_liftpanel"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Corridor, CorridorHuntsman,
                         ::testing::Values(ArrivalCase{"Watched", false}, ArrivalCase{"Skipped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game left during the video keeps the huntsman: the next load shows him
// arrived without a second video.
TEST_F(Corridor, AGameLeftDuringTheArrivalKeepsIt) {
  LoadWith(kKeyTaken);
  ASSERT_TRUE(VideoPlays(rm_corridor::kHuntsmanVideo));
  P().trace().Clear();
  Reload();
  H().Advance(1);
  EXPECT_FALSE(VideoPlays(rm_corridor::kHuntsmanVideo));
  EXPECT_TRUE(TakesInput("gzz_corridor_liftpanel"));
  EXPECT_FALSE(Locked());
}

// The blink runs on over a visit elsewhere without starting over (away, the
// room's tracks stand still; a second start would drop the opacity to 0 at
// the return), and a chapter load starts it again.
TEST_F(Corridor, TheFloorIndicatorBlinksOnFromItsFirstStart) {
  LoadWith(kHuntsmanCame);
  ASSERT_TRUE(P().anim().Running(rm_corridor::kFloorBlink, plat::Channel::Alpha));
  auto alpha = [&] { return S().Get(rm_corridor::kFloorBlink, plat::Prop::Alpha); };
  ASSERT_GE(Until([&] { return alpha() == 1; }, 2), 0);
  F().Run([&] { F().Common().GotoRoom("rm_atshore"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_atshore");
  const double away = alpha();
  ASSERT_GT(away, 0.3);
  F().Run([&] { F().Common().GotoRoom(std::string(kRoom)); });
  double last = away, jump = 0;
  for (int i = 0; i < 60; ++i) {
    H().Advance(0.05);
    jump = std::max(jump, std::abs(alpha() - last));
    last = alpha();
  }
  ASSERT_EQ(F().OnScreen(), kRoom);
  EXPECT_TRUE(Room().FloorBlinking());
  EXPECT_TRUE(P().anim().Running(rm_corridor::kFloorBlink, plat::Channel::Alpha));
  EXPECT_LE(jump, 0.13) << "the loop started over";

  Reload();
  EXPECT_TRUE(Room().FloorBlinking());
  EXPECT_TRUE(P().anim().Running(rm_corridor::kFloorBlink, plat::Channel::Alpha));
}

TEST_F(Corridor, NoBlinkBeforeTheHuntsman) {
  LoadWith(kAsleep);
  EXPECT_FALSE(Room().FloorBlinking());
  EXPECT_FALSE(P().anim().Running(rm_corridor::kFloorBlink, plat::Channel::Alpha));
  EXPECT_TRUE(Shown("spr_corridor_elevator_floor_1"));
}

// ---- the lift panel ----

// Before the huntsman the panel's spot takes no key; after him the same
// drop opens the close-up, and the key on the cover opens it and starts
// the switch board.
TEST_F(Corridor, TheEmergencyKeyOpensTheCoverOnlyAfterTheHuntsman) {
  LoadWith(kAsleep, {"inv_emergencykey"});
  ASSERT_TRUE(Drop("inv_emergencykey", "gzz_corridor_liftpanel"));
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(CloseUp(), "");
  EXPECT_TRUE(InBar("inv_emergencykey"));

  LoadWith(kHuntsmanCame, {"inv_emergencykey"});
  ClearSounds();
  ASSERT_TRUE(Drop("inv_emergencykey", "gzz_corridor_liftpanel", 0.6));
  EXPECT_FALSE(WrongUse());
  ASSERT_EQ(CloseUp(), "zz_liftpanel");
  EXPECT_TRUE(InBar("inv_emergencykey")) << "the drop on the gate only opens";
  ASSERT_TRUE(Drop("inv_emergencykey", "obj_liftpanel_use_emergencykey", 0.5));
  EXPECT_FALSE(InBar("inv_emergencykey"));
  EXPECT_TRUE(Played("aud_use_wrench_panel"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_emergencykey"));
  ASSERT_GE(Until([&] { return Done("use_emergencykey"); }, 5), 0);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Started("win_liftpanel")) << "the switch board starts";
  EXPECT_TRUE(TakesInput("obj_liftpanel_game"));
  EXPECT_FALSE(S().Exists("spr_corridor_elevator_panel_1"));
  EXPECT_TRUE(Shown("spr_corridor_elevator_panel_2"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The won board, as a load rebuilds it: the huntsman in the open lift, the
// sparks, his ambience, and the bulldog key that takes the gate with it.
TEST_F(Corridor, TheWonPanelLeavesTheBulldogKey) {
  LoadWith(With(kHuntsmanCame, {"use_emergencykey", "win_liftpanel"}));
  EXPECT_TRUE(Shown("anm_corridor_hunter_in_elevator"));
  EXPECT_TRUE(Shown("spr_corridor_elevator_panel_hole"));
  EXPECT_TRUE(Shown("fx_corridor_p_electro"));
  for (const char* o : {"spr_corridor_elevator_door_1", "spr_corridor_elevator_door_2", "spr_corridor_elevator_panel_wires"})
    EXPECT_FALSE(S().Exists(o)) << o;
  EXPECT_TRUE(P().sound().IsPlaying(rm_corridor::kHunterEnv));
  Open("zz_liftpanel");
  EXPECT_FALSE(TakesInput("obj_liftpanel_game"));
  EXPECT_EQ(S().Get("anm_liftpanel_win_mmg", plat::Prop::Frame), 500);
  ASSERT_TRUE(Click("spr_liftpanel_bulldogkey"));
  EXPECT_TRUE(InBar("inv_bulldogkey"));
  EXPECT_EQ(CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_corridor_liftpanel"));
  EXPECT_FALSE(S().Exists("spr_corridor_elevator_bulldog"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_corridor_liftpanel"));
  EXPECT_TRUE(InBar("inv_bulldogkey"));
}

// A board only started shows nothing of the win.
TEST_F(Corridor, AStartedBoardIsNoWin) {
  LoadWith(With(kHuntsmanCame, {"use_emergencykey"}));
  F().Run([&] { Core().SetEventStart("win_liftpanel"); });
  Reload();
  EXPECT_TRUE(S().Exists("spr_corridor_elevator_door_1"));
  EXPECT_FALSE(Shown("anm_corridor_hunter_in_elevator"));
  EXPECT_FALSE(P().sound().IsPlaying(rm_corridor::kHunterEnv));
}

// ---- the store-room door ----

struct CardCase {
  const char* name;
  std::vector<std::string> legs_before;  // beside leg 1 from the grounds
  bool star;
};
class CorridorCard : public Corridor, public ::testing::WithParamInterface<CardCase> {};

// The card with the leg still at the door takes the leg along first; with
// the other two legs taken the broken spider's star lights.
TEST_P(CorridorCard, TheCardTakesTheLegAlongAndStartsTheLock) {
  LoadWith(With(kAsleep, With({"get_accesscard"}, GetParam().legs_before)));
  Open("zz_clothesroomdoor");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_accesscard", "obj_clothesroomdoor_use_accesscard", 0.1));
  EXPECT_TRUE(Done("get_spiderleg2"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_TRUE(Played("aud_xx_use_plastic_card"));
  EXPECT_FALSE(S().Exists("spr_corridor_store_spiderleg"));
  ASSERT_GE(Until([&] { return Done("use_accesscard"); }, 5), 0);
  H().Advance(1);
  EXPECT_FALSE(InBar("inv_accesscard"));
  EXPECT_EQ(S().Get("inv_brokenspider_star_light", plat::Prop::Alpha), GetParam().star ? 1 : 0);
  EXPECT_TRUE(Started("win_clothesroomdoor"));
  EXPECT_TRUE(TakesInput("obj_clothesroomdoor_game"));
  EXPECT_TRUE(Shown("spr_corridor_store_card"));
  EXPECT_TRUE(Shown("spr_corridor_store_panel_green"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Corridor, CorridorCard,
                         ::testing::Values(CardCase{"LegThreeLeft", {}, false},
                                           CardCase{"LastLeg", {"get_spiderleg3"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Corridor, TheLegTakenFirstLeavesTheCardItsOwnStep) {
  LoadWith(With(kAsleep, {"get_accesscard"}));
  Open("zz_clothesroomdoor");
  const int legs = Bar().Count("inv_spiderleg");
  ASSERT_TRUE(Click("spr_clothesroomdoor_spiderleg2"));
  ASSERT_TRUE(Done("get_spiderleg2"));
  EXPECT_EQ(Bar().Count("inv_spiderleg"), legs + 1);
  ClearSounds();
  ASSERT_TRUE(Drop("inv_accesscard", "obj_clothesroomdoor_use_accesscard", 3));
  EXPECT_TRUE(Done("use_accesscard"));
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_EQ(Bar().Count("inv_spiderleg"), legs + 1);
}

// The lock's win opens the way into the store room and takes the door's
// close-up with it; a lock only started does not.
TEST_F(Corridor, TheOpenedLockLeadsIntoTheStoreRoom) {
  const std::vector<std::string> card_in = With(kAsleep, {"get_accesscard", "get_spiderleg2", "use_accesscard"});
  LoadWith(card_in);
  F().Run([&] { Core().SetEventStart("win_clothesroomdoor"); });
  Reload();
  EXPECT_TRUE(S().Exists("gzz_corridor_clothesroomdoor"));
  EXPECT_FALSE(TakesInput("grm_corridor_clothesroom"));

  LoadWith(With(card_in, {"win_clothesroomdoor"}));
  EXPECT_TRUE(TakesInput("grm_corridor_clothesroom"));
  EXPECT_TRUE(Shown("spr_corridor_store_open"));
  EXPECT_FALSE(S().Exists("gzz_corridor_clothesroomdoor"));
  EXPECT_FALSE(S().Exists("obj_corridor_store_closed"));
}

// ---- the ward door ----

TEST_F(Corridor, TheRoom13KeyOpensTheWardForGood) {
  LoadWith(With(kAsleep, {"get_number1"}), {"inv_room13key"});
  Open("zz_warddoor");
  ASSERT_TRUE(Drop("inv_room13key", "obj_warddoor_use_room13key", 3));
  EXPECT_TRUE(Played("aud_use_keydoor"));
  EXPECT_TRUE(Done("use_room13key"));
  H().Advance(1);
  EXPECT_EQ(CloseUp(), "");
  EXPECT_FALSE(InBar("inv_room13key"));
  EXPECT_TRUE(TakesInput("grm_corridor_mermaidsward"));
  EXPECT_TRUE(Shown("spr_corridor_ward_open"));
  EXPECT_FALSE(S().Exists("gzz_corridor_warddoor"));
  EXPECT_FALSE(S().Exists("spr_corridor_ward_handle"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_corridor_warddoor"));
  EXPECT_TRUE(TakesInput("grm_corridor_mermaidsward"));
}

// ---- the touches ----

struct TouchCase {
  const char* zz;
  const char* place;
  const char* sound;
  const char* caption;
};
class CorridorTouch : public Corridor, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(CorridorTouch, TheDoorsAndThePanelTellWhatTheyWant) {
  LoadWith(kHuntsmanCame);
  Open(GetParam().zz);
  ClearSounds();
  ASSERT_TRUE(Click(GetParam().place, 0.1));
  EXPECT_EQ(Caption(), GetParam().caption);
  EXPECT_TRUE(Played(GetParam().sound));
  EXPECT_TRUE(Locked());
  H().Advance(2);
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    Corridor, CorridorTouch,
    ::testing::Values(
        TouchCase{"zz_liftpanel", "obj_liftpanel_use_emergencykey", "aud_xx_panel_metal",
                  "The emergency panel's cover is screwed tight. It needs a special key."},
        TouchCase{"zz_clothesroomdoor", "obj_clothesroomdoor_use_accesscard", "aud_xx_clk_beep",
                  "The store-room door opens with a staff card. The reader beeps and stays red."},
        TouchCase{"zz_warddoor", "obj_warddoor_use_room13key", "aud_xx_clk_handle", "Room 13 is locked. I need its key."}),
    [](const auto& info) { return std::string(info.param.zz).substr(3); });

}  // namespace
