// The queen's fight on the real game: entered as the hall's bow drop enters
// it, its symbols, the head shots and crows, the bow, the heads' fire, reset
// and skip in both phases, a resumed crow phase, a finished state saved
// without its win, the map after a reload, and two replays in one menu run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level3/mg_fightingqueen/mg_fightingqueen.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::mg_fightingqueen;
using plat::Value;
using M = mg_fightingqueen;

constexpr int kPairs[4] = {0, 3, 4, 5};

// A fight state: the levels before `level` finished, `matched` pairs of it
// matched, and the crow phase as given.
Value StateAt(int level, int matched, int crows = 0, Value crow_flags = Value::array({0, 0, 0})) {
  Value st = Value::array();
  for (int l = 1; l <= 3; ++l) {
    Value f = Value::array();
    for (int p = 1; p <= kPairs[l]; ++p) f.push_back(l < level || (l == level && p <= matched) ? 1 : 0);
    st.push_back(f);
  }
  st.push_back(level);
  st.push_back(crows);
  st.push_back(crow_flags);
  return st;
}

class Fight : public hoatest::RoomDriver<level3test::Fixture, mg_fightingqueen> {
 public:
  Fight() : RoomDriver({}, "mg_fightingqueen", "assets/levels/level3/mg_fightingqueen/audio/", {}) {}
  Value& Rec() { return game::progress::RecordInUse(P(), M::kRecord); }
  // A saved game up to the bow on the queen; `seed` on the fight's record,
  // then in as the hall's drop goes: its step done, straight into the fight.
  void Enter(const std::function<void(Value&)>& seed = nullptr, bool opened = false) {
    std::vector<std::string> done = level3test::Story(std::string(M::kOpened));
    if (opened) done.push_back(std::string(M::kOpened));
    F().LoadWith(done);
    H().Advance(1.5);
    if (seed) F().Run([&] { seed(Rec()); });
    // The hall's drop of the bow on the queen (its own module plays it).
    F().Run([&] {
      game::HubsOf(P())->cmn.SetEventDone("use_magiconioncastle");
      F().Common().GotoRoom(std::string(M::kRoom));
    });
    H().Advance(1.2);
    ASSERT_EQ(F().OnScreen(), "mg_fightingqueen");
  }
  // Through the intro, until the fight takes input.
  void PastIntro() { ASSERT_GE(Until([&] { return !Locked(); }, 15), 0); }
  void Tap(const std::string& obj, double wait = 0.05) {
    ASSERT_TRUE(H().Click(obj)) << obj;
    H().Advance(wait);
  }
  void MatchPair(int pair, double wait = 1) {
    const int lv = Room().Level();
    Tap(M::Symbol(lv, pair, 1), 0.3);
    Tap(M::Symbol(lv, pair, 2), wait);
  }
  // Every pair of the level, then the crows in `order`, each played out.
  void PlayLevel(std::vector<int> order = {1, 2, 3}) {
    const int lv = Room().Level();
    for (int p = 1; p <= kPairs[lv]; ++p) MatchPair(p);
    Settle(8);
    ASSERT_TRUE(Room().crows_active());
    for (int c : order) {
      Tap(M::Crow(c), 0.05);
      Settle(4);
    }
  }
  bool HeadAlive(int i) { return S().IsDescendantOf(M::Head(i), M::Neck(i)); }
  // Seconds until the skip button is charged.
  double SkipToGo() {
    Value remain;
    P().modules().Call("int_button_skip", "GetTimeRemain", Value::array(), &remain);
    return plat::Num(remain);
  }
  // A click where a player's pointer reaches the object, through the hit test.
  ::testing::AssertionResult PointerClick(std::string_view obj) {
    const plat::Reach r = P().input().VisiblePoint(obj);
    if (!r.ok()) return ::testing::AssertionFailure() << r.Why(obj);
    F().Run([&] {
      P().input().PointerDown(r.at);
      P().input().PointerUp(r.at);
    });
    return ::testing::AssertionSuccess();
  }
  bool Won() { return Done(std::string(M::kRecord)); }
  void PointerAt(double x) {
    F().Run([&] { P().input().PointerMove({x, 400}); });
    H().Advance(0.05);
  }
};

// The first entry: locked through the intro until 1 s after its end; then
// the buttons and the fight's timing; the bar hidden; the house and garden
// blocked on the map from the intro's end, and again after a reload.
TEST(FightingQueen, FirstEntryIntroThenTheMapBlocks) {
  Fight t;
  t.Enter();
  EXPECT_TRUE(t.Done(std::string(M::kOpened)));
  EXPECT_TRUE(t.Locked());
  EXPECT_FALSE(t.MinigameShown());
  t.H().Advance(0.6);
  EXPECT_FALSE(t.P().input().Shown("spr_int_inventory")) << "the bar hidden";
  // Input comes back 1 s after the intro's animation ends (the portal shown).
  ASSERT_GE(t.Until([&] { return t.Alpha("anm_fightingqueen_portal_front") > 0; }, 6), 0);
  t.H().Advance(0.9);
  EXPECT_TRUE(t.Locked());
  EXPECT_FALSE(t.MinigameShown());
  t.H().Advance(0.15);
  EXPECT_FALSE(t.Locked());
  EXPECT_TRUE(t.MinigameShown());
  EXPECT_FALSE(t.S().Exists("anm_fightingqueen_game_start"));
  auto& map = t.F().Hubs().game.map_rooms;
  EXPECT_TRUE(map["rm_witchhouse"].blocked);
  EXPECT_TRUE(map["rm_housegarden"].blocked);
  for (int p = 1; p <= 3; ++p) EXPECT_TRUE(t.P().input().TakesInput(M::Symbol(1, p, 1)));
  t.Reload();
  auto& again = t.F().Hubs().game.map_rooms;
  EXPECT_TRUE(again["rm_witchhouse"].blocked);
  EXPECT_TRUE(again["rm_housegarden"].blocked);
}

// One table of clicks: select, deselect, match, a wrong pair; the sound of
// each, what is picked after it, and the input lock while it plays.
TEST(FightingQueen, ClicksSelectDeselectMatchWrong) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, int>> clicks;
    int chosen;
    std::vector<int> matched;  // pairs of level 1
    const char* last_sound;    // "" none
  };
  const std::vector<Row> rows = {
      {"select", {{2, 1}}, 21, {}, "assets/levels/common/audio/aud_menter_ho"},
      {"select the second first", {{3, 2}}, 32, {}, "assets/levels/common/audio/aud_menter_ho"},
      {"deselect", {{2, 1}, {2, 1}}, 0, {}, ""},
      {"match", {{2, 2}, {2, 1}}, 0, {2}, "assets/levels/common/audio/aud_clk_menter"},
      {"wrong pair", {{1, 1}, {3, 1}}, 0, {}, "assets/levels/common/audio/aud_wrong_apply"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fight t;
    t.Enter(nullptr, true);
    t.Settle();
    for (std::size_t i = 0; i < r.clicks.size(); ++i) {
      if (i + 1 == r.clicks.size()) t.ClearSounds();
      t.Tap(M::Symbol(1, r.clicks[i].first, r.clicks[i].second), 0.05);
      if (i + 1 < r.clicks.size()) t.Settle();
    }
    EXPECT_EQ(t.Room().chosen_symbol(), r.chosen);
    if (std::string(r.last_sound).empty()) {
      EXPECT_EQ(t.Plays("assets/levels/common/audio/aud_menter_ho"), 0);
    } else {
      EXPECT_EQ(t.Plays(r.last_sound), 1);
      EXPECT_TRUE(t.Locked()) << "locked while it plays";
    }
    t.Settle();
    EXPECT_FALSE(t.Locked());
    for (int p = 1; p <= 3; ++p) {
      const bool m = std::find(r.matched.begin(), r.matched.end(), p) != r.matched.end();
      EXPECT_EQ(t.Room().PairMatched(1, p), m) << p;
      EXPECT_EQ(t.P().input().TakesInput(M::Symbol(1, p, 1)), !m) << p;
    }
  }
}

// Levels 1, 2 and 3 kill heads 3, 2 and 1; the crows fall in any order;
// after the third level's crows the fight is won without the skip and leads
// back to the castle hall.
TEST(FightingQueen, LevelsKillHeadsThreeTwoOneAndWin) {
  Fight t;
  t.Enter();
  t.PastIntro();
  const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
  const int killed[4] = {0, 3, 2, 1};
  for (int lv = 1; lv <= 3; ++lv) {
    SCOPED_TRACE(lv);
    ASSERT_EQ(t.Room().Level(), lv);
    for (int p = 1; p <= kPairs[lv]; ++p) t.MatchPair(p);
    t.Settle(8);
    EXPECT_FALSE(t.HeadAlive(killed[lv]));
    for (int h = 1; h <= 3; ++h)
      if (h != killed[lv]) {
        EXPECT_EQ(t.HeadAlive(h), h < killed[lv]) << h;
      }
    ASSERT_TRUE(t.Room().crows_active());
    const std::vector<int>& order = orders[static_cast<std::size_t>(lv - 1)];
    for (std::size_t k = 0; k < order.size(); ++k) {
      t.Tap(M::Crow(order[k]), 0.05);
      t.Settle(4);
      if (lv == 3 && k == 2) break;
      EXPECT_EQ(t.Room().CrowCount(), static_cast<int>((k + 1) % 3));
    }
  }
  ASSERT_GE(t.Until([&] { return t.Won(); }, 5), 0);
  EXPECT_EQ(plat::ToInt(t.Rec()["state"][3], 0), 4);
  EXPECT_EQ(plat::Num(t.P().profile_global()["noskipgames"][std::string(M::kRecord)]), 1);
  EXPECT_FALSE(t.S().Exists("inv_magiconion_arrow"));
  EXPECT_GE(t.Until([&] { return t.F().OnScreen() == "rm_castlehall"; }, 5), 0);
  t.H().Advance(1.5);
  EXPECT_TRUE(t.P().input().Shown("spr_int_inventory")) << "the bar back";
  EXPECT_EQ(t.P().trace().Seams(), std::vector<std::string>{});
}

// The head shot's aim: 0 straight below the head, else the turn towards it;
// the bow follows the pointer, stopped at 120 and 916.
TEST(FightingQueen, TheAimAndTheBowsClamp) {
  EXPECT_DOUBLE_EQ(M::AimAngle(400, {400, 200}), M::kArrowRest);
  const double left = M::AimAngle(600, {400, 200});
  const double right = M::AimAngle(200, {400, 200});
  EXPECT_NEAR(left, M::kArrowRest + std::atan2(200, 522), 1e-9);
  EXPECT_NEAR(right, M::kArrowRest - std::atan2(200, 522), 1e-9);
  Fight t;
  t.Enter(nullptr, true);
  struct Row {
    double x;
    int bow;
  };
  for (const Row& r : {Row{50, 120}, Row{119.7, 120}, Row{333.9, 333}, Row{916.2, 916}, Row{1010, 916}}) {
    t.PointerAt(r.x);
    EXPECT_EQ(t.Room().bow_pos(), r.bow) << r.x;
    EXPECT_DOUBLE_EQ(t.S().Get(M::kBowMove, plat::Prop::X), r.bow);
  }
}

// Which heads breathe fire, by level and phase.
TEST(FightingQueen, DragonsActiveByLevelAndPhase) {
  struct Row {
    Value state;
    bool crow_phase;
    bool active[3];
  };
  const std::vector<Row> rows = {
      {StateAt(1, 0), false, {true, true, true}},
      {StateAt(1, 3, 1, Value::array({1, 0, 0})), true, {true, true, false}},
      {StateAt(2, 0), false, {true, true, false}},
      {StateAt(2, 4, 2, Value::array({1, 1, 0})), true, {true, false, false}},
      {StateAt(3, 1), false, {true, false, false}},
      {StateAt(3, 5, 1, Value::array({0, 0, 1})), true, {false, false, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(plat::DumpSafe(r.state));
    Fight t;
    t.Enter([&](Value& rec) { rec["state"] = r.state; }, true);
    t.Settle();
    EXPECT_EQ(t.Room().crows_active(), r.crow_phase);
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(t.Room().CheckDragonForActive(h), r.active[h - 1]) << h;
  }
  // Level 4 has no head left.
  Fight t;
  t.Enter([&](Value& rec) {
    rec["state"] = StateAt(3, 5);
    rec["state"][3] = 4;
  }, true);
  for (int h = 1; h <= 3; ++h) EXPECT_FALSE(t.Room().CheckDragonForActive(h));
}

// A fire pause is a whole number of seconds from 12 to 25.
TEST(FightingQueen, FirePausesAreWholeSecondsTwelveToTwentyFive) {
  Fight t;
  t.Enter(nullptr, true);
  for (int i = 1; i <= 3; ++i) {
    const std::string tm = "tmr_fightingqueen_fire_timer_" + std::to_string(i);
    ASSERT_TRUE(t.S().TimerRunning(tm));
    const double left = t.S().TimerRemaining(tm) + t.S().TimerElapsed(tm);
    EXPECT_EQ(left, std::floor(left));
    EXPECT_GE(left, 12);
    EXPECT_LE(left, 25);
  }
}

// Reset: nothing to do at a fresh level (input untouched); a matched pair
// comes back; in the crow phase the crows burst and the head regrows.
TEST(FightingQueen, ResetInBothPhases) {
  {
    Fight t;
    t.Enter(nullptr, true);
    t.Settle();
    t.F().Run([&] { t.Room().Reset(); });
    EXPECT_FALSE(t.Locked());
  }
  {
    Fight t;
    t.Enter([](Value& r) { r["state"] = StateAt(2, 0); }, true);
    t.Settle();
    t.MatchPair(1);
    t.MatchPair(3);
    t.Settle();
    t.F().Run([&] { t.Room().Reset(); });
    EXPECT_TRUE(t.Locked());
    t.Settle();
    EXPECT_EQ(t.Room().Level(), 2);
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(t.Room().PairMatched(2, p));
    EXPECT_TRUE(t.P().input().TakesInput(M::Symbol(2, 1, 1)));
  }
  {
    Fight t;
    t.Enter([](Value& r) { r["state"] = StateAt(2, 4, 1, Value::array({0, 1, 0})); }, true);
    t.Settle();
    EXPECT_FALSE(t.HeadAlive(2));
    t.F().Run([&] { t.Room().Reset(); });
    t.Settle();
    EXPECT_TRUE(t.HeadAlive(2)) << "the head regrows";
    EXPECT_FALSE(t.HeadAlive(3)) << "finished levels stay finished";
    EXPECT_FALSE(t.Room().crows_active());
    EXPECT_EQ(t.Room().CrowCount(), 0);
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(t.Room().PairMatched(2, p));
    EXPECT_FALSE(t.P().input().TakesInput(M::Crow(1)));
  }
}

// Skip: the win 1.5 s later, 0.5 s in level 3's crow phase; no no-skip mark
// but the played mark.
TEST(FightingQueen, SkipInBothPhases) {
  struct Row {
    Value state;
    double win_after;
  };
  for (const Row& r : {Row{StateAt(1, 1), 1.5}, Row{StateAt(2, 4, 1, Value::array({1, 0, 0})), 1.5},
                       Row{StateAt(3, 5, 2, Value::array({1, 0, 1})), 0.5}}) {
    SCOPED_TRACE(plat::DumpSafe(r.state));
    Fight t;
    t.Enter([&](Value& rec) { rec["state"] = r.state; }, true);
    t.Settle();
    t.F().Run([&] { t.Room().Skip(); });
    EXPECT_EQ(plat::ToInt(t.Rec()["skip"], 0), 1);
    t.H().Advance(r.win_after - 0.1);
    EXPECT_FALSE(t.Won());
    t.H().Advance(0.2);
    EXPECT_TRUE(t.Won());
    EXPECT_FALSE(t.P().profile_global()["noskipgames"].contains(std::string(M::kRecord)));
    EXPECT_TRUE(t.P().profile_global()["playedgames"].contains(std::string(M::kRecord)));
  }
}

// A crow phase saved with one crow shot comes back with the other two in
// place; one with none shot comes back as a finished level and shoots again.
TEST(FightingQueen, AResumedCrowPhase) {
  {
    Fight t;
    t.Enter([](Value& r) { r["state"] = StateAt(1, 3, 1, Value::array({0, 1, 0})); }, true);
    t.Settle();
    EXPECT_TRUE(t.Room().crows_active());
    EXPECT_FALSE(t.P().input().TakesInput(M::Crow(2)));
    EXPECT_TRUE(t.P().input().TakesInput(M::Crow(1)));
    EXPECT_TRUE(t.P().input().TakesInput(M::Crow(3)));
    t.Tap(M::Crow(3));
    t.Settle();
    t.Tap(M::Crow(1));
    t.Settle();
    EXPECT_EQ(t.Room().Level(), 2);
    EXPECT_FALSE(t.Room().crows_active());
  }
  {
    Fight t;
    t.Enter([](Value& r) { r["state"] = StateAt(1, 3); }, true);
    t.Settle(8);
    EXPECT_TRUE(t.Room().crows_active()) << "the head shot runs again at entry";
    EXPECT_FALSE(t.HeadAlive(3));
  }
}

// Left by the map after the head shot, before the first crow: the next
// entry has the head back on its neck and shoots it again.
TEST(FightingQueen, LeftBeforeTheFirstCrowTheHeadIsShotAgain) {
  Fight t;
  t.Enter(nullptr, true);
  t.Settle();
  for (int p = 1; p <= 3; ++p) t.MatchPair(p);
  t.Settle(8);
  ASSERT_TRUE(t.Room().crows_active());
  ASSERT_FALSE(t.HeadAlive(3));
  t.F().Run([&] { t.F().Common().GotoRoom("rm_castlehall"); });
  t.H().Advance(2);
  t.F().Run([&] { t.F().Common().GotoRoom("mg_fightingqueen"); });
  // The switch's 1 s, then the arrow's 0.4 s flight.
  t.H().Advance(1.1);
  ASSERT_EQ(t.F().OnScreen(), "mg_fightingqueen");
  EXPECT_TRUE(t.Room().crows_active());
  EXPECT_TRUE(t.HeadAlive(3)) << "the arrow flies at a living head";
  t.Settle(8);
  EXPECT_FALSE(t.HeadAlive(3));
  EXPECT_TRUE(t.P().input().TakesInput(M::Crow(1)));
}

// The finished state saved without its win (the skip's pause cut short by
// the main menu) wins at the next entry instead of reading past the table.
TEST(FightingQueen, LevelFourWithoutTheWinWinsAtEntry) {
  Fight t;
  t.Enter([](Value& r) {
    r["state"] = StateAt(3, 5);
    r["state"][3] = 4;
    r["skip"] = 1;
  }, true);
  ASSERT_GE(t.Until([&] { return t.Won(); }, 3), 0);
  EXPECT_FALSE(t.P().profile_global()["noskipgames"].contains(std::string(M::kRecord)));
  EXPECT_GE(t.Until([&] { return t.F().OnScreen() == "rm_castlehall"; }, 5), 0);
}

// The same state reached the way a player reaches it: the skip, then the
// phone's back button and the main menu before the win; the continue wins.
TEST(FightingQueen, ASkipCutShortByTheMainMenuWinsAtTheNextEntry) {
  Fight t;
  t.Enter(nullptr, true);
  t.Settle();
  t.MatchPair(1);
  t.F().Run([&] { t.Room().Skip(); });
  t.H().Advance(0.2);
  ASSERT_TRUE(t.H().Click("obj_int_button_menu"));
  t.H().Advance(2);
  ASSERT_FALSE(t.Won()) << "the in-game menu holds the skip's pause";
  EXPECT_EQ(plat::ToInt(t.Rec()["state"][3], 0), 4);
  ASSERT_TRUE(t.H().Click("dialog_options_button_left"));
  t.H().Advance(2);
  ASSERT_EQ(t.F().OnScreen(), "rm_menu");
  // The menu's continue: the game saved in the fight loads into it.
  t.F().Start();
  t.H().Advance(2);
  if (!t.Won()) t.Walk();
  ASSERT_GE(t.Until([&] { return t.Won(); }, 3), 0);
  EXPECT_GE(t.Until([&] { return t.F().OnScreen() == "rm_castlehall"; }, 5), 0);
  EXPECT_EQ(t.P().trace().Seams(), std::vector<std::string>{});
}

// `look` tells the level, the heads, what is left and what is picked, with
// a label for every symbol and crow.
TEST(FightingQueen, TheViewInWords) {
  Fight t;
  t.Enter([](Value& r) { r["state"] = StateAt(2, 1); }, true);
  t.Settle();
  t.Tap(M::Symbol(2, 3, 2), 0.5);
  const std::string look = t.LookText();
  EXPECT_NE(look.find("Level 2 of 3; serpent heads left: 2"), std::string::npos) << look;
  EXPECT_NE(look.find("Pairs left to match: 3 of 4"), std::string::npos) << look;
  EXPECT_NE(look.find("Picked: a leaf sign"), std::string::npos) << look;
  for (int l = 1; l <= 3; ++l)
    for (int p = 1; p <= kPairs[l]; ++p)
      for (int n = 1; n <= 2; ++n) EXPECT_TRUE(t.P().strings().Has("lbl_" + M::Symbol(l, p, n)));
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(t.P().strings().Has("lbl_" + M::Crow(c)));
  EXPECT_TRUE(t.P().strings().Has("info_fightingqueen"));
}

// Two replays in one menu run: each starts at level 1 from a fresh state,
// is won by clicks and ends in the results window; the story stays as it was.
TEST(FightingQueenReplay, TwoReplaysStartOverAndEndInTheResults) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"][std::string(M::kRecord)] = 1;
  const Value story = plat::Member(r.Profile()["progress"]["std"], std::string(M::kRecord));
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(9));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "mg_fightingqueen");
    auto& room = *r.P().modules().Get<mg_fightingqueen>("mg_fightingqueen");
    EXPECT_EQ(room.Level(), 1);
    EXPECT_FALSE(s.InputOn("spr_fightingqueen_black"));
    for (int lv = 1; lv <= 3; ++lv) {
      for (int p = 1; p <= kPairs[lv]; ++p)
        for (int n = 1; n <= 2; ++n) {
          for (double w = 0; w < 10 && s.InputOn(game::interface_impl::kLock); w += 0.05) r.H().Advance(0.05);
          ASSERT_TRUE(r.H().Click(M::Symbol(lv, p, n)));
          r.H().Advance(0.05);
        }
      for (int c = 1; c <= 3; ++c) {
        for (double w = 0; w < 10 && s.InputOn(game::interface_impl::kLock); w += 0.05) r.H().Advance(0.05);
        ASSERT_TRUE(r.H().Click(M::Crow(c)));
        r.H().Advance(0.05);
      }
    }
    for (double w = 0; w < 5 && !(s.Visible(window) && s.InputOn(window)); w += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  EXPECT_EQ(plat::Member(r.Profile()["progress"]["std"], std::string(M::kRecord)), story);
}

}  // namespace

// An unfinished fight left by its way back and entered again by the hall's
// gate, both clicked: in the symbol phase, after a head shot before the
// first crow, and with the chapter reloaded in the hall between. The hall
// gives the bar and the hint button back, the skip charge is kept, the map
// keeps the house and garden blocked, and the fight goes on where it stood.
TEST(FightingQueen, LeftByItsWayBackAndResumedByTheHallsGate) {
  struct Case {
    const char* name;
    int pairs;  // of level 1, matched before leaving
    bool reload;
  };
  for (const Case& c : {Case{"mid symbol phase", 1, false}, Case{"after the head shot", 3, false},
                        Case{"reloaded in the hall", 2, true}}) {
    SCOPED_TRACE(c.name);
    Fight t;
    t.Enter();
    t.PastIntro();
    for (int p = 1; p <= c.pairs; ++p) t.MatchPair(p);
    if (c.pairs == 3) {
      t.Settle(8);
      ASSERT_TRUE(t.Room().crows_active());
    }
    t.H().Advance(2);  // some of the skip's charge
    const double to_go = t.SkipToGo();
    ASSERT_GT(to_go, 0);
    ASSERT_TRUE(t.PointerClick(M::kExit));
    t.H().Advance(2);
    ASSERT_EQ(t.F().OnScreen(), "rm_castlehall");
    EXPECT_FALSE(t.MinigameShown());
    EXPECT_TRUE(t.S().Visible("int_button_hint")) << "the hint button is back";
    EXPECT_TRUE(t.P().input().TakesInput("spr_int_inventory")) << "the bar is back";
    EXPECT_FALSE(t.Won());
    if (c.reload) {
      t.F().Reload();
      t.H().Advance(2);
      ASSERT_EQ(t.F().OnScreen(), "rm_castlehall");
    }
    auto& map = t.F().Hubs().game.map_rooms;
    EXPECT_TRUE(map["rm_witchhouse"].blocked);
    EXPECT_TRUE(map["rm_housegarden"].blocked);
    ASSERT_TRUE(t.PointerClick("gmg_castlehall_fightingqueen"));
    t.H().Advance(2);
    ASSERT_EQ(t.F().OnScreen(), "mg_fightingqueen");
    EXPECT_TRUE(t.MinigameShown());
    // Kept, give or take the switches' fades.
    EXPECT_NEAR(t.SkipToGo(), to_go, 2.5) << "the skip charge is kept";
    EXPECT_EQ(t.Room().Level(), 1);
    t.Settle(8);
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(t.P().input().TakesInput(M::Symbol(1, p, 1)), p > c.pairs) << "pair " << p;
    if (c.pairs == 3) {
      EXPECT_TRUE(t.Room().crows_active());
      EXPECT_FALSE(t.HeadAlive(3));
      EXPECT_TRUE(t.P().input().TakesInput(M::Crow(1)));
    }
    // The rest of the level, and the fight goes on to level 2.
    for (int p = c.pairs + 1; p <= 3; ++p) t.MatchPair(p);
    t.Settle(8);
    for (int crow : {1, 2, 3}) {
      t.Tap(M::Crow(crow));
      t.Settle(4);
    }
    EXPECT_EQ(t.Room().Level(), 2);
  }
}

// A shot cut short by closing the game, the arrow still in the air: the
// fight starts again as it stood before the shot, never with the crows shot
// and the level not moved on, and plays on from there. The third crow is
// the one whose level moves on, or whose fight is won.
TEST(FightingQueen, AShotCutShortByTheCloseStartsAgainBeforeIt) {
  struct Case {
    const char* name;
    Value before;
    int crow;
    int level_after;  // once the crow is shot again; 4 for the win
    bool crows_after;
  };
  for (const Case& c : {Case{"the first crow", StateAt(2, 4), 1, 2, true},
                        Case{"the third crow", StateAt(1, 3, 2, Value::array({1, 1, 0})), 3, 2, false},
                        Case{"the fight's last crow", StateAt(3, 5, 2, Value::array({1, 0, 1})), 2, 4, false}}) {
    SCOPED_TRACE(c.name);
    Fight t;
    t.Enter([&](Value& r) { r["state"] = c.before; }, true);
    t.Settle(8);
    ASSERT_TRUE(t.Room().crows_active());
    const Value before = t.Rec()["state"];
    t.Tap(M::Crow(c.crow), 0.2);
    ASSERT_TRUE(t.Locked()) << "the arrow is in the air";
    t.P().Close();
    EXPECT_EQ(t.Rec()["state"], before);
    t.F().Start();
    t.H().Advance(1.5);
    t.Walk();
    t.Settle(8);
    ASSERT_EQ(t.F().OnScreen(), "mg_fightingqueen");
    EXPECT_EQ(t.Rec()["state"], before);
    EXPECT_TRUE(t.Room().crows_active());
    EXPECT_TRUE(t.P().input().TakesInput(M::Crow(c.crow))) << "the crow is in the air again";
    t.Tap(M::Crow(c.crow));
    t.Settle(4);
    if (c.level_after > 3) {
      EXPECT_GE(t.Until([&] { return t.Won(); }, 3), 0);
    } else {
      EXPECT_EQ(t.Room().Level(), c.level_after);
      EXPECT_EQ(t.Room().crows_active(), c.crows_after);
    }
    EXPECT_FALSE(t.P().profiles().MoveUnderWay());
    EXPECT_EQ(t.P().trace().Seams(), std::vector<std::string>{});
  }
}
