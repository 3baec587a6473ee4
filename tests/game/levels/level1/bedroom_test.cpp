// The bedroom: the drops on its close-ups' gates, the takes that empty a
// close-up, the pencil and the wardrobe, the map's touches, and the wall
// map's figure puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bedroom_driver.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"

namespace {

using Figs = std::array<int, 6>;

TEST(Bedroom, TheFirstVisitOpensItOnTheMapWithItsCaption) {
  bedroom::Driver d;
  d.LoadWith({}, {}, bedroom::kDoorOpen);
  d.H().Advance(1);
  EXPECT_TRUE(d.Done("opn_bedroom"));
  EXPECT_EQ(d.Caption(), "My bedroom. Everything looks just as I left it... almost.");
  d.Reload();
  EXPECT_EQ(d.Caption(), "");
}

// An item dropped on a close-up's gate opens the close-up and stays in hand.
TEST(Bedroom, ADropOnAGateOpensItsCloseUpAndKeepsTheItem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"inv_mappart", "zz_wallmap"}, {"inv_pencil", "zz_wardrobedoor"}, {"inv_pumpkinbranch", "zz_bed"}};
  for (const auto& [item, zz] : cases) {
    SCOPED_TRACE(item);
    bedroom::Driver d;
    d.LoadWith({}, {item});
    ASSERT_TRUE(d.H().Drag(item, "gzz_bedroom_" + zz.substr(3)));
    d.H().Advance(0.8);
    EXPECT_EQ(d.F().CloseUp(), zz);
    EXPECT_TRUE(d.InBar(item));
    EXPECT_FALSE(d.WrongUse());
  }
}

TEST(Bedroom, ThePrincessBeforeTheMapPartIsAWrongUse) {
  bedroom::Driver d;
  d.LoadWith({}, {"inv_easternprincess", "inv_mappart"});
  d.Open("zz_wallmap");
  d.H().Drag("inv_easternprincess", "obj_wallmap_use_easternprincess");
  d.H().Advance(1);
  EXPECT_TRUE(d.WrongUse());
  EXPECT_FALSE(d.Done("use_easternprincess"));
  EXPECT_TRUE(d.InBar("inv_easternprincess"));
  // With the map part in, the princess goes on and the puzzle starts.
  ASSERT_TRUE(d.H().Drag("inv_mappart", "obj_wallmap_use_mappart"));
  d.H().Advance(1);
  ASSERT_TRUE(d.H().Drag("inv_easternprincess", "obj_wallmap_use_easternprincess"));
  d.H().Advance(1);
  EXPECT_TRUE(d.Done("use_easternprincess"));
  EXPECT_EQ(d.Alpha("spr_wallmap_figure_5"), 1);
  EXPECT_TRUE(d.S().InputOn("obj_wallmap_game"));
  EXPECT_FALSE(d.Locked());
  // The minigame buttons while the puzzle runs, and again at each opening.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(d.S().Visible("int_button_reset") && d.S().Active("int_button_reset"));
    d.Close();
    EXPECT_FALSE(d.S().Visible("int_button_reset") && d.S().Active("int_button_reset"));
    d.Open("zz_wallmap");
  }
}

// The bed's two and the wall map's five takes in several orders: the
// close-up closes and its gate goes with the last, and a reload keeps it gone.
TEST(Bedroom, TheLastTakeOfACloseUpClosesItAndRemovesItsGate) {
  struct Case {
    std::string zz;
    std::vector<std::string> before;
    std::vector<std::string> order;
  };
  const std::vector<std::string> box = {"use_unicornhorn", "use_mappart", "use_easternprincess", "win_wallmap"};
  const std::vector<Case> cases = {
      {"zz_bed", {"use_pumpkinbranch"}, {"crystalshoetip", "diary"}},
      {"zz_bed", {"use_pumpkinbranch"}, {"diary", "crystalshoetip"}},
      {"zz_wallmap", box, {"cabinethandle", "crystalshoeheel", "crystaltie", "evilqueenfigurine", "huntsmanfigurine"}},
      {"zz_wallmap", box, {"huntsmanfigurine", "evilqueenfigurine", "crystaltie", "crystalshoeheel", "cabinethandle"}},
      {"zz_wallmap", box, {"evilqueenfigurine", "cabinethandle", "huntsmanfigurine", "crystalshoeheel", "crystaltie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.front() + " first in " + c.zz);
    bedroom::Driver d;
    d.LoadWith(c.before);
    const std::string gate = "gzz_bedroom_" + c.zz.substr(3);
    d.Open(c.zz);
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const std::string from = "spr_" + c.zz.substr(3) + "_" + c.order[i];
      ASSERT_TRUE(d.H().Click(from)) << from;
      d.H().Advance(1.5);
      EXPECT_TRUE(d.InBar("inv_" + c.order[i]));
      const bool last = i + 1 == c.order.size();
      EXPECT_EQ(d.F().CloseUp(), last ? "" : c.zz) << c.order[i];
      EXPECT_EQ(d.S().Exists(gate), !last) << c.order[i];
    }
    d.Reload();
    EXPECT_FALSE(d.S().Exists(gate));
  }
}

TEST(Bedroom, TheSavedTakesOfACloseUpRemoveItsGateAtTheLoad) {
  bedroom::Driver d;
  d.LoadWith({"use_unicornhorn", "use_mappart", "use_easternprincess", "win_wallmap", "get_cabinethandle",
              "get_crystalshoeheel", "get_crystaltie", "get_evilqueenfigurine"});
  EXPECT_TRUE(d.S().Exists("gzz_bedroom_wallmap"));
  d.LoadWith({"use_unicornhorn", "use_mappart", "use_easternprincess", "win_wallmap", "get_cabinethandle",
              "get_crystalshoeheel", "get_crystaltie", "get_evilqueenfigurine", "get_huntsmanfigurine"});
  EXPECT_FALSE(d.S().Exists("gzz_bedroom_wallmap"));
}

// What holds what: the box's takes wait for the horn, the niche's for the
// win, the shoe tip for the branch.
TEST(Bedroom, EachTakeWaitsForWhatOpensIt) {
  struct Case {
    std::string zz, from;
    std::vector<std::string> opened_by;
  };
  const std::vector<Case> cases = {
      {"zz_wallmap", "spr_wallmap_cabinethandle", {"use_unicornhorn"}},
      {"zz_wallmap", "spr_wallmap_crystaltie", {"use_unicornhorn"}},
      {"zz_wallmap", "spr_wallmap_evilqueenfigurine", {"use_mappart", "use_easternprincess", "win_wallmap"}},
      {"zz_wallmap", "spr_wallmap_huntsmanfigurine", {"use_mappart", "use_easternprincess", "win_wallmap"}},
      {"zz_bed", "spr_bed_crystalshoetip", {"use_pumpkinbranch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    for (bool opened : {false, true}) {
      bedroom::Driver d;
      d.LoadWith(opened ? c.opened_by : std::vector<std::string>{});
      d.Open(c.zz);
      const std::string step = "get_" + c.from.substr(c.from.rfind('_') + 1);
      d.H().Click(c.from);
      d.H().Advance(1.5);
      EXPECT_EQ(d.Done(step), opened);
    }
  }
}

TEST(Bedroom, ThePencilClosesTheDoorAndShowsTheWardrobeOpenWithItsGate) {
  bedroom::Driver d;
  d.LoadWith({}, {"inv_pencil"});
  d.Open("zz_wardrobedoor");
  ASSERT_TRUE(d.H().Drag("inv_pencil", "obj_wardrobedoor_use_pencil"));
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("use_pencil"));
  EXPECT_FALSE(d.InBar("inv_pencil"));
  EXPECT_EQ(d.F().CloseUp(), "");
  for (int reload = 0; reload < 2; ++reload) {
    EXPECT_FALSE(d.S().Exists("gzz_bedroom_wardrobedoor"));
    EXPECT_EQ(d.Alpha("spr_bedroom_wardrobe_open"), 1);
    EXPECT_TRUE(d.S().Visible("gho_bedroom_inwardrobe"));
    EXPECT_TRUE(d.S().InputOn("gho_bedroom_inwardrobe"));
    d.Reload();
  }
}

// The view into the wardrobe follows the scene's stage in the story's table.
TEST(Bedroom, TheWardrobeAtItsLastStageShowsTheBoxOpen) {
  struct Case {
    int stage;
    bool won, open;
  };
  // Won, the wardrobe's own reward leaves the basket open and empty.
  for (const Case& c : {Case{12, false, false}, Case{13, false, true}, Case{13, true, true}}) {
    SCOPED_TRACE(c.stage);
    bedroom::Driver d;
    d.LoadWith(c.won ? std::vector<std::string>{"use_pencil", "win_inwardrobe"} : std::vector<std::string>{"use_pencil"});
    game::progress::Table(d.P(), "std")["win_inwardrobe"]["stage"] = plat::Value::array({c.stage});
    d.Reload();
    EXPECT_EQ(d.Alpha("spr_bedroom_ho_box_open") == 1, c.open);
    EXPECT_EQ(d.S().Exists("spr_bedroom_ho_objects"), !c.open);
    EXPECT_EQ(d.S().Exists("spr_bedroom_ho_box_closed"), !c.open);
  }
}

// The map's two touches: their own captions, the same shake of the halves
// back to their fixed places; after the win neither place is there.
TEST(Bedroom, TheMapsTouchesShakeItWithTwoCaptions) {
  struct Case {
    std::vector<std::string> done;
    std::string place, caption;
  };
  const std::vector<Case> cases = {
      {{}, "obj_wallmap_use_mappart", "A piece of the map is missing."},
      {{"use_mappart"}, "obj_wallmap_use_easternprincess", "One of the figures is missing from the map."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    bedroom::Driver d;
    d.LoadWith(c.done);
    d.Open("zz_wallmap");
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(c.place));
    d.H().Advance(0.1);
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_TRUE(d.Locked());
    EXPECT_TRUE(d.P().anim().Running("spr_wallmap_map_right", plat::Channel::X));
    EXPECT_EQ(d.Plays("aud_xx_map"), 1);
    d.H().Advance(0.5);
    EXPECT_FALSE(d.Locked());
    EXPECT_EQ(d.S().Get("spr_wallmap_map_right", plat::Prop::X), 120);
    EXPECT_EQ(d.S().Get("spr_wallmap_map_left", plat::Prop::X), -101);
  }
  bedroom::Driver d;
  d.LoadWith({"use_mappart", "use_easternprincess", "win_wallmap"});
  d.Open("zz_wallmap");
  EXPECT_FALSE(d.S().Exists("obj_wallmap_use_mappart"));
  EXPECT_FALSE(d.S().Exists("obj_wallmap_use_easternprincess"));
  EXPECT_EQ(d.S().Get("spr_wallmap_map_right", plat::Prop::X), 186);
  EXPECT_EQ(d.S().Get("spr_wallmap_map_left", plat::Prop::X), -273);
}

// The bedroom's two finds, as its map record counts them.
TEST(Bedroom, TwoFindsCountForTheBedroomOnTheMap) {
  bedroom::Driver d;
  d.LoadWith({});
  for (const char* find : {"spr_bonus_6", "spr_bonus_7"}) {
    SCOPED_TRACE(find);
    const plat::Reach at = d.F().P().input().VisiblePoint(find);
    EXPECT_TRUE(at.ok()) << at.Why(find);
    ASSERT_TRUE(d.H().Click(find));
    d.H().Advance(2);
  }
  EXPECT_EQ(plat::ToInt(plat::Member(plat::Member(d.P().profile_global(), "collect_found"), "rm_bedroom")), 2);
  EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_bedroom"].collectables, 2);
  d.Reload();
  for (const char* find : {"spr_bonus_6", "spr_bonus_7"}) EXPECT_FALSE(d.S().Exists(find)) << find;
}

// The plant's touch swaps its idle loop for the touch and back.
TEST(Bedroom, ThePlantsTouchPlaysAndReturnsToItsLoop) {
  bedroom::Driver d;
  d.LoadWith({});
  d.ClearSounds();
  ASSERT_TRUE(d.H().Click("obj_bedroom_touch_plant"));
  d.H().Advance(0.1);
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Alpha("anm_bedroom_plant"), 0);
  EXPECT_EQ(d.Alpha("anm_bedroom_plant_touch"), 1);
  EXPECT_TRUE(d.Played("assets/levels/common/audio/aud_xx_leaves"));
  d.H().Advance(1.5);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.Alpha("anm_bedroom_plant"), 1);
  EXPECT_EQ(d.Alpha("anm_bedroom_plant_touch"), 0);
  EXPECT_TRUE(d.P().anim().Running("anm_bedroom_plant", plat::Channel::Frame));
}

// ---- the wall map ------------------------------------------------------------------------------------

class Wallmap : public ::testing::Test, public bedroom::Driver {
 protected:
  void Start(const Figs& s) {
    LoadWith(bedroom::kPuzzle);
    SetState(s);
    Open("zz_wallmap");
    H().Advance(0.2);
  }
  const plat::Value& NoSkip() {
    return plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), "win_wallmap");
  }
};

TEST(WallmapSwap, ASwapTestsThePlacesItTouched) {
  struct Case {
    Figs from;
    int a, b;
    Figs then;
    int right;     // plays of "aud_right_act2"
    bool at_once;  // no figure reached or left its place: the win test runs at once
    bool win;
  };
  const std::vector<Case> cases = {
      {{5, 4, 6, 3, 2, 1}, 1, 5, {1, 4, 6, 3, 2, 5}, 1, false, false},
      {{5, 4, 6, 3, 2, 1}, 4, 6, {5, 6, 4, 3, 2, 1}, 0, true, false},
      {{1, 2, 6, 3, 4, 5}, 1, 2, {2, 1, 6, 3, 4, 5}, 0, false, false},
      {{1, 2, 3, 5, 4, 6}, 5, 4, {1, 2, 3, 4, 5, 6}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " then " + std::to_string(c.b));
    bedroom::Driver d;
    d.LoadWith(bedroom::kPuzzle);
    d.SetState(c.from);
    d.Open("zz_wallmap");
    d.ClearSounds();
    ASSERT_TRUE(d.Choose(c.a));
    EXPECT_EQ(d.Room().Selected(), c.a);
    ASSERT_TRUE(d.Choose(c.b));
    EXPECT_EQ(d.State(), c.then);  // saved at once
    EXPECT_TRUE(d.Locked());
    d.H().Advance(0.55);
    EXPECT_EQ(d.Locked(), !c.at_once);
    d.H().Advance(3);
    EXPECT_EQ(d.Plays("aud_right_act2"), c.right);
    EXPECT_EQ(d.Done("win_wallmap"), c.win);
    EXPECT_FALSE(d.Locked());
    if (c.win) continue;
    for (int i = 1; i <= 6; ++i) {
      const int f = c.then[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(d.Alpha("spr_wallmap_figure_" + std::to_string(f) + "_win") == 1, f == i) << "figure " << f;
    }
  }
}

// The shortest way from the start, with and without an entry for the win
// already in `noskipgames` (it is written once only).
TEST(WallmapWin, FiveSwapsSolveItAndTheWinOpensTheNiche) {
  for (bool entry : {false, true}) {
    SCOPED_TRACE(entry);
    bedroom::Driver d;
    d.LoadWith(bedroom::kPuzzle);
    if (entry) d.P().profile_global()["noskipgames"]["win_wallmap"] = 5;
    d.Open("zz_wallmap");
    EXPECT_EQ(d.State(), game::rm_bedroom::kStart);
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 5}, {2, 4}, {3, 6}, {6, 5}, {5, 4}}) {
      EXPECT_FALSE(d.Done("win_wallmap"));
      ASSERT_TRUE(d.Choose(a));
      ASSERT_TRUE(d.Choose(b));
      d.H().Advance(1);
    }
    d.H().Advance(3);
    EXPECT_TRUE(d.Done("win_wallmap"));
    EXPECT_EQ(plat::Num(d.Record()["skip"]), 0);
    EXPECT_EQ(plat::ToInt(plat::Member(game::rec::Raw(d.P().profile_global(), game::rec::noskipgames), "win_wallmap"), 0),
              entry ? 5 : 1);
    EXPECT_TRUE(d.Played("aud_opn_map_wall"));
    EXPECT_FALSE(d.Locked());
    for (int reload = 0; reload < 2; ++reload) {
      EXPECT_TRUE(d.S().InputOn("obj_wallmap_niche"));
      EXPECT_FALSE(d.S().InputOn("obj_wallmap_game"));
      EXPECT_FALSE(d.S().Exists("spr_bedroom_map_map"));
      EXPECT_EQ(d.S().Get("spr_wallmap_map_right", plat::Prop::X), 186);
      EXPECT_EQ(d.S().Get("spr_wallmap_map_left", plat::Prop::X), -273);
      d.Reload();
      d.Open("zz_wallmap");
    }
    // The niche's figurines take clicks now.
    ASSERT_TRUE(d.H().Click("spr_wallmap_evilqueenfigurine"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_evilqueenfigurine"));
  }
}

// The won map's figures ride on its opened halves: none takes a click, so
// none is swapped out of the solved arrangement, live or after a reload.
TEST_F(Wallmap, TheOpenedMapsFiguresTakeNoClick) {
  Start({1, 2, 3, 5, 4, 6});
  ASSERT_TRUE(Choose(5));
  ASSERT_TRUE(Choose(4));
  H().Advance(4);
  ASSERT_TRUE(Done("win_wallmap"));
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_FALSE(S().InputOn("spr_wallmap_figure_" + std::to_string(i))) << i;
      EXPECT_FALSE(Choose(i)) << i;
    }
    H().Advance(1);
    EXPECT_EQ(State(), game::rm_bedroom::kSolved);
    EXPECT_EQ(S().ParentName("spr_wallmap_figure_1"), "obj_wallmap_game_1");
    Reload();
    Open("zz_wallmap");
  }
}

TEST_F(Wallmap, AClickOnTheSelectedFigureOnlyDeselectsIt) {
  Start(game::rm_bedroom::kStart);
  ClearSounds();
  ASSERT_TRUE(Choose(3));
  H().Advance(0.3);
  EXPECT_EQ(Alpha("spr_wallmap_figure_3_select"), 1);
  ASSERT_TRUE(Choose(3));
  H().Advance(0.3);
  EXPECT_EQ(Room().Selected(), 0);
  EXPECT_EQ(Alpha("spr_wallmap_figure_3_select"), 0);
  EXPECT_EQ(State(), game::rm_bedroom::kStart);
  EXPECT_EQ(Plays("aud_xx_clk_detail"), 2);
  EXPECT_FALSE(Played("aud_xx_move_detail"));
  EXPECT_FALSE(Locked());
}

TEST_F(Wallmap, ResetDoesNothingOnTheStartRedrawsASelectionAndStartsAMovedBoardOver) {
  Start(game::rm_bedroom::kStart);
  // The start arrangement, nothing selected: nothing happens.
  F().Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked());
  // Only a selection: cleared, unlocked after 0.3 s.
  ASSERT_TRUE(Choose(2));
  H().Advance(0.3);
  F().Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Room().Selected(), 0);
  H().Advance(0.25);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Alpha("spr_wallmap_figure_2_select"), 0);
  // Figures moved, after a skip charge: the start again, `skip` 0.
  game::progress::RecordInUse(P(), "win_wallmap")["skip"] = 1;
  ASSERT_TRUE(Choose(1));
  ASSERT_TRUE(Choose(5));
  H().Advance(1);
  ASSERT_NE(State(), game::rm_bedroom::kStart);
  ClearSounds();
  F().Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_xx_move_detail"));
  EXPECT_EQ(State(), game::rm_bedroom::kStart);
  EXPECT_EQ(plat::Num(Record()["skip"]), 0);
  H().Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().GetPos("spr_wallmap_figure_1").x, game::rm_bedroom::kFigPos[5].x);
  EXPECT_EQ(Alpha("spr_wallmap_figure_1_win"), 0);
}

TEST_F(Wallmap, SkipWinsWithoutANoSkipEntry) {
  Start({1, 2, 6, 3, 4, 5});
  ASSERT_TRUE(Choose(4));
  H().Advance(0.3);
  F().Run([&] { Room().Skip(); });
  EXPECT_EQ(State(), game::rm_bedroom::kSolved);  // stored at once
  EXPECT_EQ(plat::Num(Record()["skip"]), 1);
  EXPECT_EQ(Room().Selected(), 0);
  EXPECT_TRUE(Locked());
  H().Advance(4);
  EXPECT_TRUE(Done("win_wallmap"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), "win_wallmap").is_null());
}

TEST_F(Wallmap, TheSelectionOutlivesTheCloseUpButNotAReload) {
  Start(game::rm_bedroom::kStart);
  ASSERT_TRUE(Choose(6));
  H().Advance(0.3);
  Close();
  Open("zz_wallmap");
  EXPECT_EQ(Room().Selected(), 6);
  EXPECT_EQ(Alpha("spr_wallmap_figure_6_select"), 1);
  ASSERT_TRUE(Choose(1));  // the swap with the kept selection
  H().Advance(1);
  const Figs swapped = State();
  EXPECT_EQ(swapped, (Figs{5, 4, 1, 3, 2, 6}));
  ASSERT_TRUE(Choose(2));
  H().Advance(0.3);
  Reload();
  Open("zz_wallmap");
  EXPECT_EQ(Room().Selected(), 0);
  EXPECT_EQ(Alpha("spr_wallmap_figure_2_select"), 0);
  EXPECT_EQ(State(), swapped);
  // Each figure drawn on its saved place.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(S().GetPos("spr_wallmap_figure_" + std::to_string(swapped[i - 1])).x,
              game::rm_bedroom::kFigPos[static_cast<std::size_t>(i - 1)].x);
}

TEST_F(Wallmap, AnUnreadableSavedStateStartsThePuzzleOver) {
  for (const plat::Value& bad : {plat::Value::array({1, 1, 2, 3, 4, 5}), plat::Value::array({1, 2}), plat::Value("x")}) {
    SCOPED_TRACE(plat::DumpSafe(bad));
    LoadWith(bedroom::kPuzzle);
    game::progress::RecordInUse(P(), "win_wallmap")["state"] = bad;
    Reload();
    EXPECT_EQ(State(), game::rm_bedroom::kStart);
    EXPECT_EQ(plat::DumpSafe(Record()["state"]), "[5,4,6,3,2,1]");
  }
}

// The hover light: its time is what is left of 0.3 s from where it stands,
// with the hover sound only for more than 0.13 s of it.
TEST_F(Wallmap, TheHoverLightTakesTheRestOfItsTime) {
  Start(game::rm_bedroom::kStart);
  ClearSounds();
  const std::string light = "spr_wallmap_figure_4_light";
  F().Run([&] { Room().FocusFigurine(4, 1); });
  H().Advance(0.31);
  EXPECT_EQ(Alpha(light), 1);
  EXPECT_EQ(Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  F().Run([&] { Room().FocusFigurine(4, 0); });
  H().Advance(0.05);
  F().Run([&] { Room().FocusFigurine(4, 1); });  // back in at once: a short way, no sound
  EXPECT_EQ(Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  H().Advance(0.31);
  EXPECT_EQ(Alpha(light), 1);
}

// A skip cut short left the solved arrangement saved without the win: the
// next opening's win test wins it.
TEST_F(Wallmap, ASolvedArrangementSavedWithoutTheWinIsWonAtTheNextOpening) {
  LoadWith(bedroom::kPuzzle);
  SetState(game::rm_bedroom::kSolved);
  game::progress::RecordInUse(P(), "win_wallmap")["skip"] = 1;
  Reload();
  Open("zz_wallmap");
  EXPECT_TRUE(Locked());
  H().Advance(3);
  EXPECT_TRUE(Done("win_wallmap"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), "win_wallmap").is_null());
}

}  // namespace
