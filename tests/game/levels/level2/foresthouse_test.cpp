// The forest house: the first entry, the bells in every order, the crow
// figurine's flashback played and skipped, the staff, stone 3, the spade
// with and without the flute, the bell knot, and the chapter's end with its
// two stored fields, also from an entry that finds the end under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foresthouse_driver.h"
#include "seen_place.h"
#include "game/shared/progress.h"
#include "platform/video.h"

namespace {

using plat::Value;

constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
constexpr std::string_view kOutro = "assets/levels/level2/rm_foresthouse/vid_inspection";
constexpr std::string_view kPicture = "spr_forestthicket_zz_homedoor";
constexpr std::string_view kSwitch = "[platform] level switch: common.Start('level3','2');";

class House : public house::Driver {
 public:
  bool OnMap() { return F().Hubs().game.map_rooms.at("rm_foresthouse").open; }
  // Waits for a video's or cut scene's skip control, then clicks it.
  void SkipVideo() {
    for (int i = 0; i < 100 && !P().input().TakesInput(kVideoSkip); ++i) H().Advance(0.1);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(0.5);
  }
  std::string Video() {
    const plat::VideoInfo* v = P().video().Info("vid_fullscreen_video");
    return v && v->playing ? v->resource : std::string();
  }
  int Count(std::string_view line) {
    const auto& lines = H().TraceLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(line)));
  }
  std::pair<std::string, std::string> Stored() {
    const Value& c = game::progress::Common(P(), "std");
    return {plat::Str(plat::Member(c, "chapter")), plat::Str(plat::Member(c, "currentroom"))};
  }
  std::pair<std::string, std::string> Saved() {
    for (const auto& e : std::filesystem::directory_iterator(H().Profiles())) {
      const std::string name = e.path().filename().string();
      if (!name.starts_with("p") || e.path().extension() != ".json" || name == "profiles.json") continue;
      std::ifstream in(e.path());
      const Value doc = Value::parse(in, nullptr, false);
      const Value& c =
          plat::Member(plat::Member(plat::Member(plat::Member(doc, "profile_global"), "progress"), "std"), "common");
      return {plat::Str(plat::Member(c, "chapter")), plat::Str(plat::Member(c, "currentroom"))};
    }
    return {};
  }
  double Rgb() {
    return S().Get("rm_foresthouse", plat::Prop::R) + S().Get("rm_foresthouse", plat::Prop::G) +
           S().Get("rm_foresthouse", plat::Prop::B);
  }
};

const std::pair<std::string, std::string> kChapter3 = {"level3", "rm_witchhouse"};

// ---- the first entry --------------------------------------------------------------------------

// A new game of this copy starts in the house: its first entry.
TEST(ForestHouse, TheFirstEntryZoomsToTheGrannyAndBackAndOpensTheRoomOnTheMap) {
  House h;
  h.F().Start();
  for (int i = 0; i < 40 && !h.Done("opn_foresthouse"); ++i) h.H().Advance(0.05);
  ASSERT_EQ(h.F().OnScreen(), "rm_foresthouse");
  EXPECT_TRUE(h.Done("opn_foresthouse")) << "marked at once";
  EXPECT_TRUE(h.Locked());
  EXPECT_FALSE(h.OnMap());
  for (int i = 0; i < 60 && h.S().Get("rm_foresthouse", plat::Prop::ScaleX) < 1.5; ++i) h.H().Advance(0.05);
  EXPECT_NEAR(h.S().Get("rm_foresthouse", plat::Prop::ScaleX), 1.5, 1e-6);
  EXPECT_NEAR(h.S().Get("rm_foresthouse", plat::Prop::X), 48, 1e-6);
  EXPECT_NEAR(h.S().Get("rm_foresthouse", plat::Prop::Y), -100, 1e-6);
  h.H().Advance(0.1);
  EXPECT_EQ(h.Alpha("anm_foresthouse_granny"), 1);
  EXPECT_TRUE(h.Locked());
  EXPECT_TRUE(h.Settle(10));
  EXPECT_EQ(h.S().Get("rm_foresthouse", plat::Prop::ScaleX), 1);
  EXPECT_EQ(h.S().Get("rm_foresthouse", plat::Prop::X), 0);
  EXPECT_EQ(h.S().Get("rm_foresthouse", plat::Prop::Y), 0);
  EXPECT_TRUE(h.OnMap());
  h.H().Advance(0.6);
  EXPECT_EQ(h.Caption(), "A little house deep in the forest. A tree has grown right across its door.");
  EXPECT_TRUE(h.P().sound().IsPlaying(game::rm_foresthouse::kEnv));
  // The next entry zooms nowhere.
  h.Reload();
  EXPECT_FALSE(h.Locked());
  EXPECT_EQ(h.S().Get("rm_foresthouse", plat::Prop::ScaleX), 1);
  EXPECT_TRUE(h.OnMap());
}

// ---- the bells ---------------------------------------------------------------------------------

// Any order; the third, whichever it is, clears the chest for the puzzle
// and starts it without unlocking: the first sequence unlocks.
TEST(ForestHouse, TheBellsHangInAnyOrderAndTheThirdStartsThePuzzle) {
  std::array<int, 3> order = {1, 2, 3};
  do {
    SCOPED_TRACE("bells " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    House h;
    h.LoadWith({}, {"inv_bell1", "inv_bell2", "inv_bell3"});
    h.Open("zz_chest");
    // The room's pictures of the bells, by bell: 2, 4 and 5 are their places.
    constexpr std::array<int, 3> kPlace = {2, 4, 5};
    for (int i = 0; i < 3; ++i) {
      const int b = order[static_cast<std::size_t>(i)];
      const std::string item = "inv_bell" + std::to_string(b);
      const std::string bell = "anm_chest_bell_" + std::to_string(kPlace[static_cast<std::size_t>(b - 1)]);
      h.ClearSounds();
      ASSERT_TRUE(h.H().Drag(item, "obj_chest_use_bell1"));
      EXPECT_TRUE(h.Locked());
      EXPECT_FALSE(h.InBar(item));
      EXPECT_TRUE(h.Played("aud_xx_use_bell"));
      h.H().Advance(0.35);
      EXPECT_TRUE(h.Done("use_bell" + std::to_string(b)));
      EXPECT_EQ(h.Alpha(bell), 1);
      EXPECT_EQ(h.Alpha("spr_foresthouse_chest_bell_" + std::to_string(b)), 1);
      if (b > 1) {
        EXPECT_FALSE(h.S().Exists("obj_chest_use_bell" + std::to_string(b))) << "its marker";
      }
      if (i < 2) {
        EXPECT_FALSE(h.Locked());
        EXPECT_TRUE(h.S().Exists("obj_chest_use_bell1"));
        EXPECT_TRUE(h.S().Exists("obj_chest_chest_touch"));
        EXPECT_EQ(h.Rung(), std::vector<int>{});
        continue;
      }
      EXPECT_FALSE(h.S().Exists("obj_chest_use_bell1"));
      EXPECT_FALSE(h.S().Exists("obj_chest_chest_touch"));
      EXPECT_FALSE(h.S().Exists("anm_chest_chest"));
      EXPECT_EQ(h.Alpha("anm_chest_chest_touch"), 1);
      EXPECT_TRUE(h.S().InputOn("obj_chest_game"));
      EXPECT_TRUE(h.Locked()) << "the first sequence rings first";
      EXPECT_TRUE(h.Settle());
      EXPECT_EQ(h.Rung(), (std::vector<int>{1, 5, 3}));
      EXPECT_TRUE(h.Played("assets/levels/common/audio/aud_opn_mmg"));
      EXPECT_TRUE(game::progress::IsStarted(h.H().Progress("win_chest")));
    }
    EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ForestHouse, ABellOnTheChestsGateOpensItAndElsewhereIsAWrongUse) {
  House h;
  h.LoadWith({}, {"inv_bell1"});
  ASSERT_TRUE(h.H().Drag("inv_bell1", "gzz_foresthouse_chest"));
  h.H().Advance(0.6);
  EXPECT_EQ(h.CloseUp(), "zz_chest");
  EXPECT_TRUE(h.InBar("inv_bell1"));
  EXPECT_FALSE(h.Done("use_bell1"));
  h.Close();
  h.ClearSounds();
  ASSERT_TRUE(h.H().Drag("inv_bell1", "gzz_foresthouse_homedoor"));
  EXPECT_TRUE(h.Played(house::kWrongSound));
  EXPECT_TRUE(h.InBar("inv_bell1"));
  EXPECT_EQ(h.CloseUp(), "");
}

// ---- the idol -----------------------------------------------------------------------------------

TEST(ForestHouse, TheCrowFigurinePlaysTheFlashbackThenTheIdolHoldsOutTheStaff) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "flashback skipped" : "flashback to its end");
    House h;
    h.LoadWith({}, {"inv_crowfigurine"});
    h.Open("zz_woodenidol");
    h.ClearSounds();
    ASSERT_TRUE(h.H().Drag("inv_crowfigurine", "obj_woodenidol_use_crowfigurine"));
    EXPECT_TRUE(h.Locked());
    EXPECT_FALSE(h.InBar("inv_crowfigurine"));
    EXPECT_FALSE(h.S().Exists("obj_woodenidol_use_crowfigurine"));
    EXPECT_TRUE(h.Played("aud_use_crow"));
    h.H().Advance(1.7);
    // The cut scene, input free for its own skip control, the forest silent.
    EXPECT_TRUE(h.S().Exists("cs_flashback2"));
    EXPECT_FALSE(h.Locked());
    EXPECT_FALSE(h.P().sound().IsPlaying(game::rm_foresthouse::kEnv));
    EXPECT_TRUE(h.Played("aud_flashback2"));
    EXPECT_TRUE(h.Played("aud_flashback2_voc"));
    EXPECT_FALSE(h.Done("use_crowfigurine"));
    if (skip) {
      h.SkipVideo();
    } else {
      h.H().Advance(20.2);
    }
    // The staff-giving animation, locked, the forest back.
    EXPECT_TRUE(h.Locked());
    EXPECT_TRUE(h.P().sound().IsPlaying(game::rm_foresthouse::kEnv));
    EXPECT_TRUE(h.Played("aud_xx_wood_low"));
    EXPECT_FALSE(h.S().Exists("obj_woodenidol_woodsman"));
    EXPECT_FALSE(h.S().Exists("anm_woodenidol_use_crow"));
    EXPECT_TRUE(h.Settle(5));
    EXPECT_TRUE(h.Done("use_crowfigurine"));
    h.H().Advance(0.6);
    EXPECT_EQ(h.Caption(), "The woodsman left his staff for whoever would come after him.");
    EXPECT_EQ(h.S().Get("anm_woodenidol_staff_give", plat::Prop::Frame), 300);
    EXPECT_EQ(h.Alpha("spr_foresthouse_idol_crow"), 1);
    EXPECT_EQ(h.Alpha("spr_foresthouse_idol_hand_2"), 1);
    EXPECT_FALSE(h.S().Exists("spr_foresthouse_idol_hand_1"));
    EXPECT_EQ(h.S().Get("spr_foresthouse_idol_staff", plat::Prop::X), 862);
    EXPECT_NEAR(h.S().Get("spr_foresthouse_idol_staff", plat::Prop::Angle), 0.93, 1e-9);
    // The staff: taken, the close-up closes for good.
    ASSERT_TRUE(h.TakesClick("spr_woodenidol_staff"));
    ASSERT_TRUE(h.H().Click("spr_woodenidol_staff"));
    h.H().Advance(1.5);
    EXPECT_TRUE(h.Done("get_staff"));
    EXPECT_TRUE(h.InBar("inv_staff"));
    EXPECT_EQ(h.CloseUp(), "");
    EXPECT_FALSE(h.S().Exists("gzz_foresthouse_woodenidol"));
    EXPECT_FALSE(h.S().Exists("spr_foresthouse_idol_staff"));
    EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
  }
}

// ---- the chest's takes ------------------------------------------------------------------------------

TEST(ForestHouse, ShiningStone3IsTakenBeforeAnyBellAndTheChestStaysOpen) {
  House h;
  h.LoadWith({"get_shiningstone1", "get_shiningstone2"});
  h.Open("zz_chest");
  ASSERT_TRUE(h.H().Click("spr_chest_shiningstone3"));
  h.H().Advance(1.5);
  EXPECT_TRUE(h.Done("get_shiningstone3"));
  EXPECT_TRUE(h.InBar("inv_shiningstone"));
  EXPECT_EQ(h.CloseUp(), "zz_chest");
  EXPECT_EQ(h.Alpha("inv_shiningstone_num3"), 1);
  EXPECT_EQ(h.Alpha("inv_shiningstone3"), 1);
  EXPECT_FALSE(h.S().Exists("spr_foresthouse_chest_stone"));
  EXPECT_FALSE(h.S().Exists("spr_chest_shiningstone3_sh"));
}

// The spade's take closes the chest for good and takes the flute along when
// it is still there, after the spade; a flute taken first comes once.
TEST(ForestHouse, TheSpadeTakesTheFluteAlongOnlyWhenItIsStillThere) {
  for (const bool flute_first : {false, true}) {
    SCOPED_TRACE(flute_first ? "the flute first" : "the spade alone");
    House h;
    h.LoadWith({"use_bell1", "use_bell2", "use_bell3", "win_chest"});
    EXPECT_EQ(h.Alpha("spr_foresthouse_chest_open"), 1);
    EXPECT_FALSE(h.S().Exists("anm_foresthouse_chest"));
    h.Open("zz_chest");
    if (flute_first) {
      ASSERT_TRUE(h.H().Click("spr_chest_enchantedflute"));
      h.H().Advance(1.5);
      EXPECT_EQ(h.CloseUp(), "zz_chest");
    }
    h.ClearSounds();
    ASSERT_TRUE(h.TakesClick("spr_chest_spade"));
    ASSERT_TRUE(h.H().Click("spr_chest_spade"));
    h.H().Advance(1.5);
    EXPECT_TRUE(h.Done("get_spade"));
    EXPECT_TRUE(h.Done("get_enchantedflute"));
    EXPECT_EQ(h.Plays(game::StorySteps::kGetSound), 1);
    EXPECT_EQ(h.CloseUp(), "");
    EXPECT_FALSE(h.S().Exists("gzz_foresthouse_chest"));
    EXPECT_FALSE(h.S().Exists("spr_foresthouse_chest_flute"));
    EXPECT_FALSE(h.S().Exists("spr_foresthouse_chest_shovel"));
    const std::vector<std::string> bar = h.BarItems();
    EXPECT_EQ(std::count(bar.begin(), bar.end(), "inv_enchantedflute"), 1);
    EXPECT_EQ(std::count(bar.begin(), bar.end(), "inv_spade"), 1);
    const auto spade = std::find(bar.begin(), bar.end(), "inv_spade");
    const auto flute = std::find(bar.begin(), bar.end(), "inv_enchantedflute");
    if (!flute_first) {
      EXPECT_LT(spade, flute) << "the flute after the spade";
    }
  }
}

// The spade lies in the closed chest out of reach, before the bells and
// while the puzzle is played; stone 3 and the flute can be taken meanwhile.
TEST(ForestHouse, TheSpadeLiesOutOfReachUntilTheChestOpens) {
  for (const bool hung : {false, true}) {
    SCOPED_TRACE(hung ? "the puzzle in play" : "no bell hung");
    House h;
    h.LoadWith(hung ? house::kBells : std::vector<std::string>{});
    h.Open("zz_chest");
    EXPECT_TRUE(h.Settle());
    EXPECT_FALSE(h.TakesClick("spr_chest_spade"));
    h.H().Click("spr_chest_spade");
    EXPECT_TRUE(h.Settle());
    EXPECT_FALSE(h.Done("get_spade"));
    EXPECT_FALSE(h.InBar("inv_spade"));
    EXPECT_EQ(h.CloseUp(), "zz_chest");
    EXPECT_TRUE(h.TakesClick("spr_chest_shiningstone3"));
    EXPECT_TRUE(h.TakesClick("spr_chest_enchantedflute"));
  }
}

// ---- the home door -----------------------------------------------------------------------------------

TEST(ForestHouse, TheBellKnotOpensTheDoorAndShowsTheHouseGate) {
  House h;
  h.LoadWith({}, {"inv_bellknot"});
  EXPECT_FALSE(h.TakesClick("grm_foresthouse_house"));
  h.Open("zz_homedoor");
  h.ClearSounds();
  ASSERT_TRUE(h.H().Drag("inv_bellknot", "obj_homedoor_use_bellknot"));
  EXPECT_TRUE(h.Locked());
  EXPECT_TRUE(h.Played("aud_use_chimes"));
  EXPECT_FALSE(h.S().Exists("obj_homedoor_touch_roots"));
  EXPECT_FALSE(h.S().Exists("anm_homedoor_bell"));
  EXPECT_TRUE(h.Settle(5));
  EXPECT_TRUE(h.Done("use_bellknot"));
  EXPECT_FALSE(h.InBar("inv_bellknot"));
  EXPECT_FALSE(h.S().Exists("anm_homedoor_tree_touch"));
  h.H().Advance(0.6);
  EXPECT_EQ(h.CloseUp(), "");
  EXPECT_FALSE(h.S().Exists("gzz_foresthouse_homedoor"));
  EXPECT_FALSE(h.S().Exists("spr_foresthouse_door_closed"));
  EXPECT_EQ(h.Alpha("spr_foresthouse_door_open"), 1);
  EXPECT_EQ(h.Alpha("spr_foresthouse_bellknot"), 1);
  EXPECT_TRUE(h.TakesClick("grm_foresthouse_house"));
  EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
}

// The idol's empty hand is a place of its own, listed with its words beside
// the staff's touch that lies over it, and the crow dropped on it is taken.
TEST(ForestHouse, TheIdolsHandIsAPlaceBesideTheStaff) {
  House h;
  h.LoadWith({});
  h.Open("zz_woodenidol");
  EXPECT_TRUE(level2test::SeenAndLabelled(h.P(), "obj_woodenidol_use_crowfigurine"));
  EXPECT_TRUE(level2test::SeenAndLabelled(h.P(), "anm_woodenidol_staff_touch"));
  EXPECT_NE(h.P().strings().Get("lbl_obj_woodenidol_use_crowfigurine"),
            h.P().strings().Get("lbl_anm_woodenidol_staff_touch"));
  EXPECT_TRUE(h.P().trace().Seams().empty());
}

// A click on the door's bell, its roots or the idol's staff says what the
// place needs and locks input while its animation plays; the door's bell
// hides its idle swing meanwhile and swings again after.
TEST(ForestHouse, TheDoorAndTheIdolTellWhatTheyNeed) {
  struct Case {
    const char* zz;
    const char* place;
    const char* caption;
    const char* sound;
    const char* anim;
    const char* idle;  // hidden and stopped during the touch ("" none)
  };
  const char* door =
      "The roots hold the door fast. The bell beside the door has no knot to ring it with; with one, it might call "
      "whoever lives here.";
  for (const Case& c :
       {Case{"zz_homedoor", "obj_homedoor_use_bellknot",
             "The old bell by the door has lost its knot. Without one it cannot ring.", "aud_xx_clk_chimes",
             "anm_homedoor_bell_touch",
             "anm_homedoor_bell"},
        Case{"zz_homedoor", "obj_homedoor_touch_roots", door, "aud_xx_clk_rustle2", "anm_homedoor_tree_touch", ""},
        Case{"zz_woodenidol", "anm_woodenidol_staff_touch",
             "The carved woodsman holds out his empty hand. Something small belongs on it.", "aud_xx_clk_wood3",
             "anm_woodenidol_staff_touch", ""}}) {
    SCOPED_TRACE(c.place);
    House h;
    h.LoadWith({});
    h.Open(c.zz);
    h.ClearSounds();
    ASSERT_TRUE(h.H().Click(c.place));
    h.H().Advance(0.1);
    EXPECT_TRUE(h.Locked());
    EXPECT_TRUE(h.Played(c.sound));
    EXPECT_TRUE(h.P().anim().Running(c.anim, plat::Channel::Frame));
    const std::string idle = c.idle;
    if (!idle.empty()) {
      EXPECT_EQ(h.Alpha(idle), 0);
      EXPECT_FALSE(h.P().anim().Running(idle, plat::Channel::Frame));
    }
    EXPECT_TRUE(h.Settle(3));
    EXPECT_EQ(h.Caption(), c.caption);
    if (!idle.empty()) {
      EXPECT_EQ(h.Alpha(c.anim), 0);
      EXPECT_EQ(h.Alpha(idle), 1);
      EXPECT_TRUE(h.P().anim().Running(idle, plat::Channel::Frame));
    }
    EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
  }
}

// The thicket's picture of the open door waits for the thicket's next entry,
// live and after a load. The thicket is not built here: a stand-in picture
// and the queue the thicket's entry runs.
TEST(ForestHouse, TheOpenDoorShowsInTheThicketOnlyAtItsNextEntry) {
  const auto picture = [](House& h) {
    h.F().Run([&] {
      if (!h.S().Exists(kPicture)) h.S().Create(kPicture, plat::Kind::Sprite);
      h.S().Set(kPicture, plat::Prop::Alpha, 0);
    });
  };
  const auto thicket_entered = [](House& h) { h.F().Run([&] { h.F().Hubs().cmn.ExecuteQueue("rm_forestthicket"); }); };
  House h;
  h.LoadWith({}, {"inv_bellknot"});
  picture(h);
  h.Open("zz_homedoor");
  ASSERT_TRUE(h.H().Drag("inv_bellknot", "obj_homedoor_use_bellknot"));
  EXPECT_TRUE(h.Settle(5));
  EXPECT_EQ(h.Alpha(kPicture), 0) << "not in the house";
  thicket_entered(h);
  EXPECT_EQ(h.Alpha(kPicture), 1);
  h.Reload();
  picture(h);
  EXPECT_EQ(h.Alpha(kPicture), 0);
  thicket_entered(h);
  EXPECT_EQ(h.Alpha(kPicture), 1) << "queued again by the load";
}

// ---- the end ------------------------------------------------------------------------------------------

// One click: the outro once, then the switch to chapter 3 with the chapter
// and its start room stored and saved; the restart begins chapter 3 in the
// witch's house, and what it saves still names it there.
TEST(ForestHouse, TheHouseGatePlaysTheOutroAndSwitchesToChapter3) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "outro skipped" : "outro to its end");
    House h;
    h.LoadWith({"use_bellknot"});
    ASSERT_TRUE(h.TakesClick("grm_foresthouse_house"));
    ASSERT_TRUE(h.H().Click("grm_foresthouse_house"));
    EXPECT_TRUE(h.Done("opn_house"));
    EXPECT_FALSE(h.Locked());
    EXPECT_EQ(h.Video(), kOutro);
    EXPECT_FALSE(h.P().sound().IsPlaying(game::rm_foresthouse::kEnv));
    EXPECT_TRUE(h.Played("aud_inspection"));
    EXPECT_TRUE(h.Played("aud_inspection_voc"));
    const std::string start = "[video] resource vid_fullscreen_video = " + std::string(kOutro);
    // A second click meanwhile does nothing.
    h.H().Click("grm_foresthouse_house");
    EXPECT_EQ(h.Count(start), 1);
    EXPECT_EQ(h.Stored().first, "level2");
    if (skip)
      h.SkipVideo();
    else
      h.H().Advance(31);
    EXPECT_EQ(h.Count(start), 1);
    EXPECT_EQ(h.Stored(), kChapter3);
    EXPECT_EQ(h.Saved(), kChapter3);
    EXPECT_EQ(h.Count(kSwitch), 1);
    EXPECT_EQ(h.P().modules().Get<game::rm_foresthouse>("rm_foresthouse"), nullptr);
    EXPECT_EQ(h.F().OnScreen(), "rm_witchhouse");
    h.H().Advance(5);
    EXPECT_EQ(h.Saved(), kChapter3);
    EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
  }
}

// The end's part blackens the room and switches its gates off at the video's
// end (with the switch), not at the click.
TEST(ForestHouse, TheRoomStaysLitWhileTheOutroPlays) {
  House h;
  h.LoadWith({"use_bellknot"});
  ASSERT_TRUE(h.H().Click("grm_foresthouse_house"));
  EXPECT_EQ(h.Rgb(), 3) << "black only once the video ends";
  EXPECT_TRUE(h.S().Active("obj_foresthouse_gates"));
}

// Entered with the end under way (the game left during the outro): the
// room is black with its gates off from the load, the outro plays again
// without the step's handler, and the switch follows.
TEST(ForestHouse, AnEntryWithTheEndDonePlaysTheOutroAgainAndSwitches) {
  House h;
  h.LoadWith({"use_bellknot", "opn_house"});
  EXPECT_EQ(h.Rgb(), 0);
  EXPECT_FALSE(h.S().Active("obj_foresthouse_gates"));
  EXPECT_FALSE(h.S().Visible("obj_foresthouse_gates"));
  EXPECT_FALSE(h.TakesClick("grm_foresthouse_house"));
  EXPECT_EQ(h.Video(), kOutro);
  EXPECT_FALSE(h.Locked());
  h.SkipVideo();
  EXPECT_EQ(h.Stored(), kChapter3);
  EXPECT_EQ(h.Saved(), kChapter3);
  EXPECT_EQ(h.Count(kSwitch), 1);
  EXPECT_EQ(h.F().OnScreen(), "rm_witchhouse");
}

// ---- a load with everything done ----------------------------------------------------------------------

TEST(ForestHouse, ALoadWithEveryStepDoneRebuildsTheHouse) {
  House h;
  h.LoadWith({"get_shiningstone3", "use_crowfigurine", "get_staff", "use_bell1", "use_bell2", "use_bell3",
              "win_chest", "get_enchantedflute", "get_spade", "use_bellknot"});
  for (std::string_view gone : {"gzz_foresthouse_woodenidol", "gzz_foresthouse_chest", "gzz_foresthouse_homedoor",
                                "spr_foresthouse_door_closed", "spr_foresthouse_idol_hand_1", "anm_foresthouse_chest",
                                "spr_foresthouse_chest_stone", "spr_foresthouse_chest_flute",
                                "spr_foresthouse_chest_shovel", "spr_foresthouse_idol_staff"})
    EXPECT_FALSE(h.S().Exists(gone)) << gone;
  for (std::string_view shown : {"spr_foresthouse_door_open", "spr_foresthouse_bellknot", "spr_foresthouse_chest_open",
                                 "spr_foresthouse_idol_crow", "spr_foresthouse_idol_hand_2",
                                 "spr_foresthouse_chest_bell_1", "spr_foresthouse_chest_bell_2",
                                 "spr_foresthouse_chest_bell_3"})
    EXPECT_EQ(h.Alpha(shown), 1) << shown;
  EXPECT_TRUE(h.TakesClick("grm_foresthouse_house"));
  // The house counts no map task: it never gets the check marker.
  const game::MapRoomRecord& map = h.F().Hubs().game.map_rooms.at("rm_foresthouse");
  EXPECT_EQ(map.task_count, 99);
  EXPECT_EQ(map.tasks_done, 0);
  EXPECT_TRUE(h.P().trace().Seams().empty()) << h.P().trace().Seams().front();
}

}  // namespace
