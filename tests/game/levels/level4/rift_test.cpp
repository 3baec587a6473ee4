// The troll's rift on the real game: the first entry and its intro, the
// light rays by clicks, reset, skip and a saved state, the troll's defeat,
// the statue's niche and its paired takes, the pegs outside it, the drops
// on gates and places, and the saved states that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::mg_trollrift;
using game::light_rays::Set;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level4/mg_trollrift/audio/";
constexpr std::string_view kIntro = "assets/levels/level4/mg_trollrift/vid_lvl4intro";
constexpr std::string_view kDefeat = "assets/levels/level4/mg_trollrift/vid_defeatingtroll";
constexpr std::string_view kMove = "aud_move_crystall";
constexpr std::array<std::string_view, 3> kSideGates = {"gzz_trollrift_skeleton", "gzz_trollrift_trollcave",
                                                        "gzz_trollrift_trollstatue"};

level4test::Options Phone() {
  level4test::Options o;
  o.device.platform = "android";
  return o;
}

class Rift : public level4test::RoomDriver<mg_trollrift> {
 public:
  explicit Rift(level4test::Options o = {}) : RoomDriver(o, "mg_trollrift", kAudio) {}
  // A saved game with the story done before `step` (and `more`), in the rift.
  void Before(std::string_view step, const std::vector<std::string>& more = {}, const std::vector<std::string>& items = {}) {
    std::vector<std::string> done = level4test::Story(step);
    done.insert(done.end(), more.begin(), more.end());
    LoadWith(done, items);
    H().Advance(1);
  }
  bool VideoPlaying() { return P().video().IsPlaying("vid_fullscreen_video"); }
  void WaitVideo() {
    for (double t = 0; t < 90 && VideoPlaying(); t += 0.5) H().Advance(0.5);
    H().Advance(1);
  }
  Value& Rec(std::string_view r = "win_trollrift") { return game::progress::RecordInUse(P(), r); }
  Set Now() { return Room().Rays().Orientations(); }
  Set Rays() { return Room().Rays().Rays(); }
  bool Turn(int crystal, int times = 1) {
    for (int k = 0; k < times; ++k) {
      if (!H().Click("obj_trollrift_crystal_" + std::to_string(crystal))) return false;
      H().Advance(0.6);
    }
    return true;
  }
  // From the start, the shortest way to the win: 2, 4, 3, 2, 4 turns.
  void Solve() {
    const int turns[] = {2, 4, 3, 2, 4};
    for (int c = 1; c <= 5; ++c) ASSERT_TRUE(Turn(c, turns[c - 1])) << c;
  }
  std::vector<int> Diary() {
    std::vector<int> out;
    const Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "ext");
    if (notes.is_array())
      for (const Value& n : notes) out.push_back(plat::ToInt(n));
    return out;
  }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  int Tasks() { return F().Hubs().game.map_rooms.at("mg_trollrift").task_count; }
  bool OnMap() { return F().Hubs().game.map_rooms.at("mg_trollrift").open; }
  bool NoSkip() { return plat::Member(P().profile_global(), "noskipgames").contains("win_trollrift"); }
  bool Played2() { return plat::Member(P().profile_global(), "playedgames").contains("win_trollrift2"); }
  bool Takes(std::string_view o) { return S().Exists(o) && S().InputOn(o); }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  bool WidgetShown(std::string_view w) {
    auto* ui = P().modules().Get<game::interface>("interface");
    return ui && S().Visible(ui->WidgetName(w));
  }
};

// ---- the first entry ----

TEST(RiftFirstEntry, BlackAndBareUntilTheIntroEndsThenTheRiftOpens) {
  Rift r;
  r.F().StartFresh();
  ASSERT_TRUE(r.VideoPlaying());
  EXPECT_TRUE(r.H().TraceHas(std::string("vid_fullscreen_video = ") + std::string(kIntro)));
  for (std::string_view w : {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                             game::InterfaceWidget_BtnMenu, game::InterfaceWidget_BtnMap})
    EXPECT_FALSE(r.WidgetShown(w)) << w;
  EXPECT_EQ(r.S().Get("mg_trollrift", plat::Prop::R), 0);
  // Marked before the video: map, goal and page are there already.
  EXPECT_TRUE(r.Done("beg_level4"));
  EXPECT_TRUE(r.OnMap());
  EXPECT_EQ(r.GlobalTask(), 22);
  EXPECT_EQ(r.Diary(), std::vector<int>{11});
  r.WaitVideo();
  EXPECT_EQ(r.S().Get("mg_trollrift", plat::Prop::R), 1);
  for (std::string_view w : {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                             game::InterfaceWidget_BtnMenu, game::InterfaceWidget_BtnMap})
    EXPECT_TRUE(r.WidgetShown(w)) << w;
  EXPECT_EQ(r.Caption(), r.P().strings().Get("bbt_trollrift_open"));
  EXPECT_FALSE(r.Locked());
  EXPECT_TRUE(r.P().sound().IsPlaying("assets/levels/common/audio/audio4/aud_trollrift_env"));
  EXPECT_EQ(r.Diary(), std::vector<int>{11});
  // A later entry: no video, no caption.
  r.Reload();
  r.H().Advance(1);
  EXPECT_FALSE(r.VideoPlaying());
  EXPECT_EQ(r.Caption(), "");
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// Left for the main menu during the intro and continued: the page is held,
// once, and the intro does not come back.
TEST(RiftFirstEntry, PageElevenIsKeptWhenTheIntroIsLeftForTheMainMenu) {
  Rift r(Phone());
  r.F().StartFresh();
  ASSERT_TRUE(r.VideoPlaying());
  // The phone's back button to the options, out to the main menu, and the chapter continued.
  r.F().Run([&] { r.P().BackButton(); });
  r.H().Advance(1);
  ASSERT_TRUE(r.S().Visible("wnd_dialog_options"));
  ASSERT_TRUE(r.H().Click("dialog_options_button_left"));
  ASSERT_GE(r.Until([&] { return r.F().OnScreen() == "rm_menu"; }, 10), 0);
  r.H().Advance(2);
  r.F().Start();
  r.H().Advance(2);
  ASSERT_EQ(r.F().OnScreen(), "mg_trollrift");
  EXPECT_TRUE(r.Done("beg_level4"));
  EXPECT_EQ(r.Diary(), std::vector<int>{11});
  EXPECT_EQ(r.GlobalTask(), 22);
  EXPECT_TRUE(r.OnMap());
  EXPECT_FALSE(r.VideoPlaying());
  r.Reload();
  EXPECT_EQ(r.Diary(), std::vector<int>{11});
}

// Entered from the main menu once the story is won, the goal sheet comes out
// with the story's last goal; the intro skipped at once sets the rift's while
// the sheet is still out, and the sheet must say the new one.
TEST(RiftFirstEntry, TheGoalSheetStillOutTakesTheNewGoal) {
  Rift r;
  r.F().StartFresh();
  r.WaitVideo();
  auto call = [&](std::string_view op, Value args) {
    r.F().Run([&] { r.P().modules().Call("interface_impl", op, args); });
  };
  r.H().Advance(10);
  call("SetCurrentGlobalTask", Value::array({21}));
  call("ShowGlobalTask", Value::array({Value()}));
  r.H().Advance(1);
  ASSERT_EQ(r.H().Text("txt_int_global_task_text"), r.P().strings().Get("str_global_task_21"));
  call("SetCurrentGlobalTask", Value::array({22}));
  call("ShowGlobalTask", Value::array({Value()}));
  r.H().Advance(1);
  EXPECT_EQ(r.H().Text("txt_int_global_task_text"), r.P().strings().Get("str_global_task_22"));
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// ---- the crystals cleaned: the puzzle wakes ----

TEST(RiftCrystals, TheSetOnTheGateOpensOnlyThenInsideItCleansAndTakesThePieceAlong) {
  Rift r;
  // The piece still on the crystals: the set takes it along.
  std::vector<std::string> done = level4test::Story("use_sculptorsset");
  std::erase(done, "get_runestone1");
  r.LoadWith(done, {"inv_sculptorsset"});
  ASSERT_FALSE(r.Done("get_runestone1"));
  ASSERT_TRUE(r.Drop("inv_sculptorsset", "gzz_trollrift_crystals"));
  EXPECT_EQ(r.F().CloseUp(), "zz_crystals");
  EXPECT_TRUE(r.InBar("inv_sculptorsset"));
  EXPECT_FALSE(r.Done("use_sculptorsset"));
  for (std::string_view g : kSideGates) EXPECT_TRUE(r.Takes(g)) << g;
  ASSERT_TRUE(r.Drop("inv_sculptorsset", "obj_crystals_use_sculptorsset", 0.1));
  EXPECT_TRUE(r.Locked());
  r.H().Advance(4);
  EXPECT_TRUE(r.Done("use_sculptorsset"));
  EXPECT_TRUE(r.Done("get_runestone1"));
  EXPECT_TRUE(r.InBar("inv_runestone"));
  EXPECT_FALSE(r.InBar("inv_sculptorsset"));
  EXPECT_EQ(r.F().CloseUp(), "");
  EXPECT_FALSE(r.S().Exists("gzz_trollrift_crystals"));
  for (std::string_view g : kSideGates) EXPECT_FALSE(r.Takes(g)) << g;
  // The light layer up, the crystals take clicks, the minigame's buttons out.
  EXPECT_EQ(r.Alpha("obj_trollrift_light"), 1);
  EXPECT_FALSE(r.Locked());
  EXPECT_TRUE(r.MinigameShown());
  EXPECT_TRUE(r.Takes("obj_trollrift_crystal_1"));
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

TEST(RiftCrystals, DormantCrystalsTakeNoClicks) {
  Rift r;
  r.Before("use_sculptorsset");
  EXPECT_FALSE(r.Takes("obj_trollrift_game"));
  EXPECT_FALSE(r.H().Click("obj_trollrift_crystal_1"));
  EXPECT_EQ(r.Now(), game::light_rays::kStart);
  EXPECT_FALSE(r.MinigameShown());
}

// ---- the light rays played ----

TEST(RiftLightRays, ClicksTurnAndRelightAndFifteenOfThemDefeatTheTroll) {
  Rift r;
  r.Before("win_trollrift");
  ASSERT_TRUE(r.Room().Active());
  EXPECT_EQ(r.Rays(), (Set{1, 0, 0, 0, 0}));
  EXPECT_EQ(r.Alpha("spr_trollrift_light_1"), 1);
  EXPECT_EQ(r.Alpha("spr_trollrift_ray_1_1"), 1);
  r.ClearSounds();
  ASSERT_TRUE(r.Turn(1));
  EXPECT_EQ(r.Now(), (Set{2, 3, 2, 4, 5}));
  EXPECT_EQ(r.Rays(), (Set{2, 0, 7, 0, 0}));
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_2"), 1);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_1"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_ray_3_7"), 1);
  EXPECT_EQ(r.Alpha("spr_trollrift_light_3"), 1);
  EXPECT_EQ(r.Plays(kMove), 1);
  EXPECT_TRUE(r.Played("aud_glow_crystall")) << "a crystal newly lit";
  // Saved at once in the record.
  EXPECT_EQ(r.Rec()["state"], game::light_rays::Write({2, 3, 2, 4, 5}));
  ASSERT_TRUE(r.Turn(1));
  EXPECT_EQ(r.Alpha("spr_trollrift_light_3"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_ray_3_7"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_light_2"), 1);
  ASSERT_TRUE(r.Turn(1, 3));
  EXPECT_EQ(r.Now(), game::light_rays::kStart) << "orientation 5 turns to 1";
  r.Solve();
  EXPECT_EQ(r.Now(), game::light_rays::kWin);
  EXPECT_TRUE(r.Locked());
  EXPECT_TRUE(r.Played("assets/levels/common/audio/aud_win_mg"));
  ASSERT_GE(r.Until([&] { return r.VideoPlaying(); }, 2), 0);
  EXPECT_TRUE(r.H().TraceHas(std::string("vid_fullscreen_video = ") + std::string(kDefeat)));
  r.WaitVideo();
  EXPECT_FALSE(r.MinigameShown());
  EXPECT_TRUE(r.Done("win_trollrift"));
  EXPECT_FALSE(r.S().Exists("anm_trollrift_troll"));
  EXPECT_FALSE(r.S().Exists("obj_trollrift_light"));
  EXPECT_EQ(r.Alpha("spr_trollrift_troll_stones"), 1);
  EXPECT_TRUE(r.Takes("grm_trollrift_neargingerbreadhouse"));
  for (std::string_view g : kSideGates) EXPECT_TRUE(r.Takes(g)) << g;
  EXPECT_EQ(r.Caption(), r.P().strings().Get("bbt_trollrift_after_defeat"));
  EXPECT_TRUE(r.NoSkip());
  EXPECT_TRUE(r.Played2()) << "the extras room offers the replay";
  EXPECT_FALSE(r.Locked());
  // The same look after a load.
  r.Reload();
  EXPECT_FALSE(r.S().Exists("anm_trollrift_troll"));
  EXPECT_TRUE(r.Takes("grm_trollrift_neargingerbreadhouse"));
  for (std::string_view g : kSideGates) EXPECT_TRUE(r.Takes(g)) << g;
  EXPECT_FALSE(r.MinigameShown());
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// The highlight follows the pointer; left during a turn, the one lit at the
// click fades, not the new orientation's.
TEST(RiftLightRays, TheHoverHighlightDuringATurnIsTheOneLitAtTheClick) {
  Rift r;
  r.Before("win_trollrift");
  r.F().Run([&] { r.Room().Rays().FocusCrystal(2, 1); });
  r.H().Advance(0.4);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_2_3_focus"), 1);
  ASSERT_TRUE(r.H().Click("obj_trollrift_crystal_2"));
  r.H().Advance(0.1);
  ASSERT_TRUE(r.Room().Rays().Turning());
  r.F().Run([&] { r.Room().Rays().FocusCrystal(2, 0); });
  r.H().Advance(0.4);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_2_3_focus"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_2_4_focus"), 0);
  r.H().Advance(0.5);
  EXPECT_FALSE(r.Room().Rays().Turning());
  EXPECT_EQ(r.Now(), (Set{1, 4, 2, 4, 5}));
}

// Left mid-way and continued: the turns made are kept and drawn, the
// puzzle is played on from there.
TEST(RiftLightRays, TheOrientationsSurviveALoad) {
  Rift r;
  r.Before("win_trollrift");
  ASSERT_TRUE(r.Turn(1, 2));
  ASSERT_TRUE(r.Turn(2));
  r.Reload();
  EXPECT_EQ(r.Now(), (Set{3, 4, 2, 4, 5}));
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_3"), 1);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_1"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_light_2"), 1);
  EXPECT_TRUE(r.MinigameShown());
  EXPECT_FALSE(r.Locked());
  ASSERT_TRUE(r.Turn(2, 3));
  EXPECT_EQ(r.Now(), (Set{3, 2, 2, 4, 5}));
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// The core leaves a minigame room when a compound item opens, but not the rift.
TEST(RiftLightRays, OpeningACompoundItemKeepsThePlayerInTheRift) {
  Rift r;
  r.Before("win_trollrift");
  r.F().Run([&] { r.Core().InventoryComplexItemAdd("inv_dirtytorch", "", nullptr); });
  r.H().Advance(1);
  r.F().Run([&] { r.Core().ShowComplexItem("dirtytorch"); });
  r.H().Advance(2);
  EXPECT_EQ(r.F().OnScreen(), "mg_trollrift");
  r.F().Run([&] { r.Core().HideComplexItem(); });
  r.H().Advance(1);
  EXPECT_EQ(r.F().OnScreen(), "mg_trollrift");
  EXPECT_TRUE(r.Turn(1));
}

// `look` tells each crystal's orientation, its light and where to click it.
TEST(RiftLightRays, TheCrystalsInWords) {
  Rift r;
  r.Before("win_trollrift");
  ASSERT_TRUE(r.Turn(1));
  const std::string look = r.LookText();
  for (const char* part : {"1 turned to 2 of 5, glowing at 110,300", "2 turned to 3 of 5, dark at 300,170",
                           "3 turned to 2 of 5, glowing at 300,440", "5 turned to 5 of 5, dark"})
    EXPECT_NE(look.find(part), std::string::npos) << part << "\n" << look;
  EXPECT_EQ(look.find("spr_"), std::string::npos) << look;
}

TEST(RiftLightRays, AResetAtTheStartDoesNothingAndOtherwiseGoesBackWithTheSkipFlagCleared) {
  Rift r;
  r.Before("win_trollrift");
  r.ClearSounds();
  r.F().Run([&] { r.Room().Reset(); });
  EXPECT_FALSE(r.Played(kMove));
  EXPECT_FALSE(r.Locked());
  ASSERT_TRUE(r.Turn(1, 2));
  ASSERT_TRUE(r.Turn(4));
  r.Rec()["skip"] = 1;
  r.ClearSounds();
  r.F().Run([&] { r.Room().Reset(); });
  EXPECT_TRUE(r.Locked());
  EXPECT_EQ(r.Plays(kMove), 1);
  r.H().Advance(0.6);
  EXPECT_FALSE(r.Locked());
  EXPECT_EQ(r.Now(), game::light_rays::kStart);
  EXPECT_EQ(r.Rec()["skip"], 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_light_2"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_1"), 1);
  EXPECT_EQ(r.Alpha("spr_trollrift_crystal_1_3"), 0);
  EXPECT_FALSE(r.Done("win_trollrift")) << "no win test follows a reset";
}

TEST(RiftLightRays, ASkipWinsWithoutTheNoSkipCount) {
  Rift r;
  r.Before("win_trollrift");
  ASSERT_TRUE(r.Turn(3));
  r.F().Run([&] { r.Room().Skip(); });
  EXPECT_EQ(r.Now(), game::light_rays::kWin);
  EXPECT_EQ(r.Rec()["skip"], 1);
  ASSERT_GE(r.Until([&] { return r.VideoPlaying(); }, 2), 0.4);
  r.WaitVideo();
  EXPECT_TRUE(r.Done("win_trollrift"));
  EXPECT_FALSE(r.NoSkip());
  EXPECT_TRUE(r.Played2());
}

// Left after the winning turn but before the video's end: the next entry wins at once.
TEST(RiftLightRays, ASavedWinningStateWinsAtTheNextEntry) {
  Rift r;
  r.Before("win_trollrift");
  r.Rec()["state"] = game::light_rays::Write(game::light_rays::kWin);
  r.Reload();
  ASSERT_GE(r.Until([&] { return r.VideoPlaying(); }, 2), 0);
  r.WaitVideo();
  EXPECT_TRUE(r.Done("win_trollrift"));
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// A saved orientation set the puzzle cannot read starts it over, with one log line.
TEST(RiftLightRays, DamagedSavedStatesStartOver) {
  const Value cases[] = {Value::array({1, 3, 2, 4}), Value::array({1, 3, 2, 4, 6}), Value::array({0, 3, 2, 4, 5}),
                         Value::array({1, 3, 2.5, 4, 5}), Value("12345"), Value::object()};
  for (const Value& bad : cases) {
    SCOPED_TRACE(plat::DumpSafe(bad));
    Rift r;
    r.Before("win_trollrift");
    ASSERT_TRUE(r.Turn(2));
    r.Rec()["state"] = bad;
    r.P().profiles().Save();
    const std::size_t lines = r.H().TraceLines().size();
    r.Reload();
    int logged = 0;
    for (std::size_t i = lines; i < r.H().TraceLines().size(); ++i)
      if (r.H().TraceLines()[i].find("[mg_trollrift] unreadable state") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(r.Now(), game::light_rays::kStart);
    EXPECT_EQ(r.Rec()["state"], game::light_rays::Write(game::light_rays::kStart));
    EXPECT_TRUE(r.Turn(1));
    EXPECT_EQ(r.Seams(), std::vector<std::string>{});
  }
}

// ---- the statue ----

// The pegs lie outside the niche: taken with it closed, before and after the light rays.
TEST(RiftStatue, ThePegsAreTakenWithTheNicheClosed) {
  for (std::string_view before : {"use_sculptorsset", "use_runestone"}) {
    SCOPED_TRACE(before);
    Rift r;
    r.Before(before, {}, {});
    if (r.Done("get_pegs")) {
      // The list puts the pegs early: take them back out of the done steps.
      r.F().Run([&] { r.Rec("get_pegs")["done"] = 0; });
      r.Reload();
    }
    EXPECT_TRUE(r.S().Visible("spr_trollrift_statue_pegs"));
    r.Open("zz_trollstatue");
    EXPECT_FALSE(r.S().Visible("obj_trollstatue_niche_open"));
    ASSERT_TRUE(r.Click("spr_trollstatue_pegs"));
    EXPECT_TRUE(r.Done("get_pegs"));
    EXPECT_TRUE(r.InBar("inv_pegs"));
    EXPECT_FALSE(r.S().Exists("spr_trollrift_statue_pegs"));
    EXPECT_EQ(r.F().CloseUp(), "zz_trollstatue") << "the statue still holds the niche";
    EXPECT_EQ(r.Seams(), std::vector<std::string>{});
  }
}

TEST(RiftStatue, TheFirstOpeningShowsItsCaptionOnce) {
  Rift r;
  r.Before("opn_trollstatue");
  r.Open("zz_trollstatue");
  EXPECT_TRUE(r.Done("opn_trollstatue"));
  EXPECT_EQ(r.Caption(), r.P().strings().Get("bbt_trollstatue_open"));
  r.H().Advance(1);
  ASSERT_TRUE(r.Click("obj_int_blackbartext_transpanent"));
  ASSERT_EQ(r.Caption(), "");
  r.Close();
  r.Open("zz_trollstatue");
  EXPECT_EQ(r.Caption(), "");
}

// One piece (before the well's), two (before the fairy's).
TEST(RiftStatue, TheRuneStoneWithFewerThanThreePiecesIsRefused) {
  for (std::string_view before : {"get_runestone2", "get_runestone3"}) {
    SCOPED_TRACE(before);
    Rift r;
    r.Before(before);
    if (!r.InBar("inv_runestone")) r.Give({"inv_runestone"});
    r.Open("zz_trollstatue");
    r.ClearSounds();
    ASSERT_TRUE(r.Drop("inv_runestone", "obj_trollstatue_use_runestone"));
    EXPECT_TRUE(r.WrongUse());
    EXPECT_FALSE(r.Done("use_runestone"));
    EXPECT_TRUE(r.InBar("inv_runestone"));
    EXPECT_TRUE(r.S().Exists("obj_trollstatue_use_runestone"));
  }
}

TEST(RiftStatue, ThreePiecesSetTheStonesAndThePuzzleStarts) {
  Rift r;
  r.Before("use_runestone");
  ASSERT_TRUE(r.InBar("inv_runestone"));
  r.Open("zz_trollstatue");
  ASSERT_TRUE(r.Drop("inv_runestone", "obj_trollstatue_use_runestone", 3));
  EXPECT_TRUE(r.Done("use_runestone"));
  EXPECT_FALSE(r.InBar("inv_runestone"));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.Alpha("spr_trollstatue_runestone_" + std::to_string(i)), 1);
  EXPECT_EQ(r.Alpha("obj_trollstatue_game"), 1);
  EXPECT_TRUE(r.MinigameShown());
  EXPECT_FALSE(r.Locked());
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// The niche open: the pyramid takes the wings along (two map tasks, the gate
// gone, the close-up closed); the wings first leave the pyramid and the
// close-up open, and the pyramid after them closes it.
TEST(RiftStatue, TheNichesPairedTakesInBothOrders) {
  struct Case {
    std::vector<std::string> clicks;
    int tasks_after_first;
    bool open_after_first;
  };
  const Case cases[] = {{{"spr_trollstatue_pyramid"}, 0, false},
                        {{"spr_trollstatue_lvl4wings", "spr_trollstatue_pyramid"}, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.front());
    Rift r;
    r.Before("get_pyramid");
    const int tasks = r.Tasks();
    ASSERT_EQ(tasks, 2);
    EXPECT_EQ(r.Alpha("spr_trollrift_statue_niche"), 1);
    r.Open("zz_trollstatue");
    ASSERT_TRUE(r.Click(c.clicks.front(), 2));
    EXPECT_EQ(r.Tasks(), c.tasks_after_first);
    EXPECT_EQ(r.F().CloseUp() == "zz_trollstatue", c.open_after_first);
    EXPECT_EQ(r.S().Exists("gzz_trollrift_trollstatue"), c.open_after_first);
    if (c.clicks.size() > 1) {
      ASSERT_TRUE(r.Click(c.clicks[1], 2));
    }
    EXPECT_TRUE(r.Done("get_pyramid"));
    EXPECT_TRUE(r.Done("get_lvl4wings"));
    EXPECT_TRUE(r.InBar("inv_pyramid"));
    EXPECT_TRUE(r.InBar("inv_lvl4wings"));
    EXPECT_EQ(r.Tasks(), 0);
    EXPECT_EQ(r.F().CloseUp(), "");
    EXPECT_FALSE(r.S().Exists("gzz_trollrift_trollstatue"));
    EXPECT_EQ(r.Plays(game::StorySteps::kGetSound), static_cast<int>(c.clicks.size()));
    EXPECT_EQ(r.Seams(), std::vector<std::string>{});
  }
}

// ---- the skeleton and the cave ----

TEST(RiftSkeleton, TheWateringCanGivesTheHotWaterAndTheSkeletonsGateGoes) {
  Rift r;
  r.Before("use_fullwateringcan", {}, {});
  if (!r.InBar("inv_fullwateringcan")) r.Give({"inv_fullwateringcan"});
  r.Open("zz_skeleton");
  ASSERT_TRUE(r.Drop("inv_fullwateringcan", "obj_skeleton_use_fullwateringcan", 4));
  EXPECT_TRUE(r.Done("use_fullwateringcan"));
  EXPECT_TRUE(r.Done("get_hotwater"));
  EXPECT_TRUE(r.InBar("inv_hotwater"));
  EXPECT_EQ(r.F().CloseUp(), "");
  EXPECT_FALSE(r.Takes("gzz_trollrift_skeleton"));
  EXPECT_FALSE(r.Locked());
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

TEST(RiftCave, TheTorchLightsTheCaveAndOpensTheScenesGate) {
  Rift r;
  r.Before("use_lvl4torch", {}, {});
  if (!r.InBar("inv_lvl4torch")) r.Give({"inv_lvl4torch"});
  EXPECT_FALSE(r.Takes("gho_trollrift_introllscave"));
  r.Open("zz_trollcave");
  ASSERT_TRUE(r.Drop("inv_lvl4torch", "obj_trollcave_use_lvl4torch", 2));
  EXPECT_TRUE(r.Done("use_lvl4torch"));
  EXPECT_EQ(r.F().CloseUp(), "");
  EXPECT_FALSE(r.S().Exists("gzz_trollrift_trollcave"));
  EXPECT_TRUE(r.Takes("gho_trollrift_introllscave"));
  EXPECT_EQ(r.Alpha("spr_trollrift_cave_light"), 1);
  EXPECT_EQ(r.Seams(), std::vector<std::string>{});
}

// Every item of the rift dropped on the room elsewhere than on its gate or
// place is a wrong use and stays in the bar.
TEST(RiftDrops, AnywhereElseIsAWrongUse) {
  Rift r;
  r.Before("use_fullwateringcan", {}, {});
  r.Give({"inv_fullwateringcan"});
  r.ClearSounds();
  ASSERT_TRUE(r.Drop("inv_fullwateringcan", "gzz_trollrift_trollstatue"));
  EXPECT_TRUE(r.WrongUse());
  EXPECT_TRUE(r.InBar("inv_fullwateringcan"));
  EXPECT_EQ(r.F().CloseUp(), "");
}

TEST(RiftTroll, ATouchPlaysHisAnimationWithACaption) {
  Rift r;
  r.Before("use_sculptorsset");
  ASSERT_TRUE(r.Click("obj_trollrift_troll_bbt", 0.1));
  EXPECT_TRUE(r.Locked());
  EXPECT_EQ(r.Caption(), r.P().strings().Get("bbt_trollrift_troll"));
  EXPECT_TRUE(r.Played("aud_xx_troll"));
  r.Settle();
  EXPECT_FALSE(r.Locked());
  EXPECT_EQ(r.Alpha("anm_trollrift_troll"), 1);
  EXPECT_EQ(r.Alpha("anm_trollrift_troll_touch"), 0);
}

}  // namespace
