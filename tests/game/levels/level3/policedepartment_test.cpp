// The police station: the first entry with Red Riding Hood's first dialog
// and the backpack from her hand, the second dialog's condition, the last
// red hat page with its video back into the garden, and a game saved
// between that page and the garden.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::rm_policedepartment;

constexpr std::string_view kRoom = "rm_policedepartment";
constexpr std::string_view kAudio = "assets/levels/level3/rm_policedepartment/audio/";
constexpr std::string_view kGarden = "rm_housegarden";

std::vector<std::string> Through(std::string_view step) { return level3test::Story(step, true); }
std::vector<std::string> Without(std::vector<std::string> steps, std::string_view gone) {
  std::erase(steps, std::string(gone));
  return steps;
}

class Station : public ::testing::Test, public hoatest::RoomDriver<level3test::Fixture, rm_policedepartment> {
 public:
  Station() : RoomDriver({}, kRoom, kAudio, {}) {}

  // A stored game in `room` with `done` done, entered.
  void LoadIn(const std::vector<std::string>& done, std::string_view room = kRoom) {
    F().StartStored(room, done);
    if (room == kRoom) Walk();
  }
  // What the town's other takes record as the game plays them: their step
  // marked done and raised, as their rooms' handlers do.
  void TownTake(std::string_view step) {
    F().Run([&] {
      Core().SetEventDone(step);
      F().Common().CallEventHandler(step);
    });
    H().Advance(1);
  }
  std::string Dialog() { return Core().current_dialog; }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.99; }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  bool VideoStarted() {
    return H().TraceHas("vid_fullscreen_video = assets/levels/level3/rm_policedepartment/vid_backtotale");
  }
  bool Black() { return S().Get(kRoom, plat::Prop::R) < 0.01; }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  // Lets her dialog run, the continue button cutting each phrase short,
  // until figure `n` holds its item out with nothing locked.
  bool HeldOut(int n, double limit = 60) {
    const std::string figure = "obj_policedepartment_dialog_redhood" + std::to_string(n);
    for (double t = 0; t <= limit; t += 0.5) {
      if (Dialog() == figure && !Locked() && TakesInput(figure + "_hand_2")) return true;
      if (S().Exists("int_character_dialog_button_continue") && TakesInput("int_character_dialog_button_continue"))
        H().Click("int_character_dialog_button_continue");
      H().Advance(0.5);
    }
    return false;
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(1);
  }
  // In the garden after the way back: Red Riding Hood and the wolf there,
  // the wolf answering, the town behind on the map.
  void ExpectBackInTheGarden() {
    ASSERT_GE(Until([&] { return F().OnScreen() == kGarden; }, 20), 0);
    H().Advance(1);
    EXPECT_TRUE(Black()) << "the station is left tinted black";
    EXPECT_GT(S().Get("anm_housegarden_redhood", plat::Prop::Alpha), 0.99);
    EXPECT_GT(S().Get("anm_housegarden_wolf", plat::Prop::Alpha), 0.99);
    EXPECT_TRUE(TakesInput("obj_housegarden_wolf_touch"));
    EXPECT_TRUE(Map(kRoom).blocked);
    EXPECT_TRUE(InBar("inv_fixedredhoodpage"));
    EXPECT_FALSE(InBar("inv_redhatpage"));
    EXPECT_TRUE(Done("opn_housegardenwithred"));
  }
};

// The first entry opens the station on the map (its tasks never count down)
// and starts her first dialog; she then holds the backpack out, every drop
// refused, until it is taken.
TEST_F(Station, TheFirstEntryOpensTheMapAndSheHoldsTheBackpackOut) {
  LoadIn(Through("get_redhatpage3"), "rm_witchhouse");
  EXPECT_FALSE(Map(kRoom).open);
  Walk();
  EXPECT_TRUE(Done("opn_policedepartment"));
  EXPECT_TRUE(Map(kRoom).open);
  EXPECT_FALSE(Map(kRoom).blocked);
  EXPECT_EQ(Map(kRoom).task_count, 99);
  ASSERT_TRUE(HeldOut(1));
  EXPECT_TRUE(Played("aud_redhood_dlg1_voc"));
  EXPECT_TRUE(Shown("spr_policedepartment_redhatbackpack"));
  EXPECT_EQ(Dialog(), "obj_policedepartment_dialog_redhood1") << "drops are refused while she holds it out";
  EXPECT_FALSE(TakesInput("obj_policedepartment_clk_redhood2"));

  ASSERT_TRUE(Click("spr_policedepartment_redhatbackpack", 1));
  EXPECT_TRUE(Done("get_redhatbackpack"));
  EXPECT_TRUE(InBar("inv_redhatbackpack"));
  EXPECT_EQ(Dialog(), "");
  Settle();
  EXPECT_TRUE(Gone("obj_policedepartment_dialog_redhood1"));
  EXPECT_TRUE(Shown("anm_policedepartment_redhood"));
  EXPECT_TRUE(TakesInput("obj_policedepartment_clk_redhood2"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});

  // Her dialog is not played again, and the bar keeps one backpack.
  ClearSounds();
  Reload();
  EXPECT_EQ(Bar().Count("inv_redhatbackpack"), 1);
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Gone("obj_policedepartment_dialog_redhood1"));
  EXPECT_FALSE(Played("aud_redhood_dlg1_voc"));
}

// Skipped, the dialog still ends with the backpack held out.
TEST_F(Station, TheFirstDialogSkippedStillHoldsTheBackpackOut) {
  LoadIn(Through("get_redhatpage3"));
  ASSERT_GE(Until([&] { return TakesInput("spr_character_dialog_skip"); }, 5), 0);
  ASSERT_TRUE(Click("spr_character_dialog_skip", 0.2));
  EXPECT_TRUE(Locked()) << "until her hand is out";
  Settle();
  EXPECT_EQ(Dialog(), "obj_policedepartment_dialog_redhood1");
  EXPECT_TRUE(TakesInput("obj_policedepartment_dialog_redhood1_hand_2"));
}

// Heard out to its last phrase, her talk gives under the lock too: the
// interface is still off, and the way out taken then would leave it off.
TEST_F(Station, TheGivingAfterHerLastPhraseKeepsTheStationLocked) {
  LoadIn(Through("get_redhatpage3"));
  ASSERT_GE(Until([&] { return TakesInput("spr_character_dialog_continue"); }, 5), 0);
  ASSERT_TRUE(Click("spr_character_dialog_continue", 0.2));
  EXPECT_TRUE(Locked()) << "until her hand is out";
  EXPECT_FALSE(P().input().VisiblePoint("grm_policedepartment_nearpolicedepartment").ok());
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Dialog(), "obj_policedepartment_dialog_redhood1");
  EXPECT_TRUE(P().input().VisiblePoint("grm_policedepartment_nearpolicedepartment").ok());
}

// A game left while she holds the backpack out: she holds it out again and
// drops stay refused.
TEST_F(Station, AReloadWithTheBackpackHeldOutHoldsItOutAgain) {
  LoadIn(Through("opn_policedepartment"));
  H().Advance(1);
  EXPECT_EQ(Dialog(), "obj_policedepartment_dialog_redhood1");
  EXPECT_TRUE(TakesInput("obj_policedepartment_dialog_redhood1_hand_2"));
  EXPECT_TRUE(Gone("vid_policedepartment_dialog_redhood1_lipsync1"));
  EXPECT_FALSE(Played("aud_redhood_dlg1_voc"));
}

// The second dialog waits for what the return would leave behind in the
// town; each of the four missing keeps her waiting with the caption.
struct ReadyCase {
  const char* name;
  const char* missing;  // "" all taken
};

class StationReady : public Station, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(StationReady, TheSecondDialogStartsOnlyWithEverythingTaken) {
  const ReadyCase& c = GetParam();
  std::vector<std::string> done = Through("get_redhatbackpack");
  for (std::string_view step : rm_policedepartment::kBeforeReturn) done = Without(done, step);
  LoadIn(done);
  for (std::string_view step : rm_policedepartment::kBeforeReturn)
    if (step != c.missing) TownTake(step);
  ASSERT_TRUE(Click("obj_policedepartment_clk_redhood2", 0.5));
  const bool ready = std::string_view(c.missing).empty();
  EXPECT_EQ(Done("clk_redhood2"), ready);
  EXPECT_EQ(Room().Talk().Running() == "redhood2" || S().Get("obj_policedepartment_dialog_redhood2", plat::Prop::Alpha) > 0,
            ready);
  if (!ready) {
    EXPECT_NE(Caption().find("Not yet"), std::string::npos) << Caption();
    EXPECT_TRUE(TakesInput("obj_policedepartment_clk_redhood2")) << "she can be asked again";
    return;
  }
  ASSERT_TRUE(HeldOut(2));
  EXPECT_TRUE(Played("aud_redhood_dlg2_voc"));
  EXPECT_TRUE(Gone("obj_policedepartment_clk_redhood2"));
  EXPECT_TRUE(Shown("spr_policedepartment_redhatpage4"));
}

INSTANTIATE_TEST_SUITE_P(Station, StationReady,
                         ::testing::Values(ReadyCase{"NoPage2", "get_redhatpage2"},
                                           ReadyCase{"NoPage3", "get_redhatpage3"},
                                           ReadyCase{"NoWolfFigurine", "get_wolffigurine"},
                                           ReadyCase{"NoOldPruners", "get_oldpruners"}, ReadyCase{"AllTaken", ""}),
                         [](const ::testing::TestParamInfo<ReadyCase>& i) { return std::string(i.param.name); });

// The page from her hand: the video back into the tale with its music,
// then the garden with Red Riding Hood and the wolf.
TEST_F(Station, ThePagePlaysTheVideoBackIntoTheGarden) {
  std::vector<std::string> done = Through("clk_redhood2");
  for (std::string_view step : {"get_wolffigurine", "get_oldpruners"}) done.emplace_back(step);
  LoadIn(done);
  H().Advance(1);
  ASSERT_EQ(Dialog(), "obj_policedepartment_dialog_redhood2");
  ClearSounds();
  ASSERT_TRUE(Click("spr_policedepartment_redhatpage4", 0.5));
  EXPECT_TRUE(Done("get_redhatpage4"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Gone("gfx_policedepartment_redhatpage4"));
  EXPECT_TRUE(Gone("spr_policedepartment_redhatpage4_sh"));
  EXPECT_TRUE(Played(game::StorySteps::kGetSound));
  EXPECT_TRUE(VideoStarted());
  EXPECT_TRUE(Played("assets/levels/level2/rm_mermaidsward/audio/aud_teleport2"));
  EXPECT_FALSE(P().sound().IsPlaying(rm_policedepartment::kEnv));
  EXPECT_TRUE(S().Exists("obj_policedepartment_dialog_redhood2")) << "she goes with the video's end";
  SkipVideo();
  ExpectBackInTheGarden();
  EXPECT_TRUE(Gone("obj_policedepartment_dialog_redhood2"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A game saved after the page, before the garden: the station plays the
// video again, locked until it starts, and ends in the garden.
TEST_F(Station, AGameSavedAfterThePageReplaysTheVideoIntoTheGarden) {
  LoadIn(Through("get_redhatpage4"), "rm_witchhouse");
  F().Run([&] { F().Common().GotoRoom(kRoom); });
  ASSERT_GE(Until([&] { return F().OnScreen() == kRoom; }, 2), 0);
  EXPECT_TRUE(Locked());
  ASSERT_GE(Until([&] { return VideoStarted(); }, 3), 0);
  EXPECT_FALSE(Locked());
  H().Advance(12);
  ExpectBackInTheGarden();
}

// The safe's gate stays while the figurine is inside, live and after a load.
TEST_F(Station, TheSafesGateGoesWithTheFigurine) {
  std::vector<std::string> done = Without(Through("get_redhatbackpack"), "get_wolffigurine");
  LoadIn(done);
  EXPECT_TRUE(TakesInput("gmg_policedepartment_safe"));
  TownTake("get_wolffigurine");
  EXPECT_TRUE(Gone("gmg_policedepartment_safe"));
  EXPECT_TRUE(Gone("gmg_policedepartment_safe_focus"));
  done.emplace_back("get_wolffigurine");
  LoadIn(done);
  EXPECT_TRUE(Gone("gmg_policedepartment_safe"));
}

TEST_F(Station, TheNoteGivesTheSafesCode) {
  LoadIn(Through("get_redhatbackpack"));
  ASSERT_TRUE(Click("obj_policedepartment_note", 0.3));
  EXPECT_EQ(Caption(), "A note pinned by the safe: 4 - 7 - 2.");
}

}  // namespace
