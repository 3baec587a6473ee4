// The castle's last places on the real game: the bas-relief scene's casket,
// the dark room's first entry, its candles, Gretel holding out the tale book
// and the take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/ho_onbasrelief/ho_onbasrelief.h"
#include "game/levels/level3/mg_darkroom/mg_darkroom.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::ho_onbasrelief;
using game::mg_darkroom;
using plat::Value;

class BasRelief : public hoatest::RoomDriver<level3test::Fixture, ho_onbasrelief> {
 public:
  BasRelief() : RoomDriver({}, ho_onbasrelief::kRoom, "", level3test::Story("win_onbasrelief")) {}
  void FindAll() {
    for (std::string_view task : ho_onbasrelief::kTasks) {
      ASSERT_TRUE(H().Click(ho_onbasrelief::Object(task))) << task;
      H().Advance(2.5);
    }
    ASSERT_GE(Until([&] { return Done(ho_onbasrelief::kWin); }, 10), 0);
    H().Advance(2);
    // The win's parts run as the end dialog closes.
    ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
    H().Advance(2);
  }
};

// The ten finds win the scene: the casket flies into the bar once, also
// after a reload; the hall is the room to go back to; the hint record points
// at the hall's gate.
TEST(BasReliefScene, TheWinGivesTheCasketOnce) {
  BasRelief t;
  t.LoadWith({});
  const std::string look = t.LookText();
  EXPECT_NE(look.find("bas-relief: 10 of 10 to find"), std::string::npos) << look;
  for (std::string_view task : ho_onbasrelief::kTasks)
    EXPECT_NE(look.find(t.P().strings().Get("tsk_onbasrelief_" + std::string(task)) + " at "), std::string::npos)
        << task;
  EXPECT_FALSE(t.InBar("inv_casket"));
  t.FindAll();
  EXPECT_EQ(t.Bar().Count("inv_casket"), 1);
  EXPECT_EQ(plat::Str(plat::Member(game::progress::Common(t.P(), "std"), "currentroom")), "rm_castlehall");
  const game::HintRecord& h = game::HubsOf(t.P())->game.hint.at("win_onbasrelief");
  EXPECT_EQ(h.type, "win");
  EXPECT_EQ(h.room, "rm_castlehall");
  EXPECT_EQ(h.zz.value_or(""), "ho_onbasrelief");
  EXPECT_EQ(h.zz_gate.value_or(""), "gho_castlehall_onbasrelief");
  t.F().Reload();
  t.H().Advance(2);
  EXPECT_EQ(t.Bar().Count("inv_casket"), 1) << "a load replays the win's casket once";
  for (const std::string& seam : t.P().trace().Seams()) ADD_FAILURE() << seam;
}

// A replay from the extras room is won by the ten finds and ends in the
// results window; it writes no name but its own and gives no casket (the
// extras room has no bar to give it to).
TEST(BasReliefReplay, AReplayWinsWithoutTheCasket) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_onbasrelief"] = 1;
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  ASSERT_TRUE(r.PlayHop(10));
  ASSERT_EQ(r.F().OnScreen(), ho_onbasrelief::kRoom);
  for (std::string_view task : ho_onbasrelief::kTasks) {
    ASSERT_TRUE(r.H().Click(ho_onbasrelief::Object(task))) << task;
    r.H().Advance(2.5);
  }
  plat::Scene& s = r.S();
  const std::string window(game::int_dialog_secretroom::kButton);
  for (double t = 0; t < 5 && !s.Visible("int_dialog_secretroom"); t += 0.1) r.H().Advance(0.1);
  ASSERT_TRUE(s.Visible("int_dialog_secretroom"));
  EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_onbasrelief"]["done"]), 1);
  for (const auto& [name, rec] : r.Profile()["progress"]["secret"].items())
    EXPECT_TRUE(name == "win_onbasrelief" || !rec.is_object() || plat::Num(plat::Member(rec, "done")) == 0) << name;
  ASSERT_TRUE(r.H().Release(window));
  r.H().Advance(2);
  EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

class Darkroom : public hoatest::RoomDriver<level3test::Fixture, mg_darkroom> {
 public:
  Darkroom() : RoomDriver({}, mg_darkroom::kRoom, "", level3test::Story("opn_darkroom")) {}
  std::vector<int> Now() { return Room().Positions(); }
  void Candle(int n) {
    ASSERT_TRUE(H().Click("spr_darkroom_candle_" + std::to_string(n))) << n;
    H().Advance(0.1);
  }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  // Lit by clicks on 2 and 5, the win played out and Gretel faded in.
  void Light() {
    Candle(2);
    Candle(5);
    ASSERT_GE(Until([&] { return Done(mg_darkroom::kRecord); }, 5), 0);
    H().Advance(1.5);
  }
  bool Takes(std::string_view o) { return P().input().TakesInput(o); }
};

// The first story entry marks opn_darkroom: the house, garden, hall and
// storage blocked on the map, the dark room open, its caption; a second
// entry shows nothing again.
TEST(DarkroomEntry, TheFirstEntryBlocksTheCastleAndOpensTheRoom) {
  Darkroom t;
  t.LoadWith({});
  EXPECT_TRUE(t.Done("opn_darkroom"));
  for (const char* room : {"rm_witchhouse", "rm_housegarden", "rm_castlehall", "rm_relicstorage"})
    EXPECT_TRUE(t.Map(room).blocked) << room;
  EXPECT_TRUE(t.Map("mg_darkroom").open);
  EXPECT_EQ(t.Caption(), t.P().strings().Get("bbt_darkroom_open"));
  EXPECT_EQ(t.Now(), std::vector<int>(5, 0)) << "none burns at the start";
  for (const std::string& seam : t.P().trace().Seams()) ADD_FAILURE() << seam;
}

// A click lights or snuffs a candle and those beside it; the end candles
// have one neighbour. The saved state follows each click.
TEST(DarkroomCandles, AClickTogglesTheCandleAndItsNeighbours) {
  struct Row {
    std::vector<int> clicks, want;
  };
  const std::vector<Row> rows = {
      {{1}, {1, 1, 0, 0, 0}},
      {{3}, {0, 1, 1, 1, 0}},
      {{5}, {0, 0, 0, 1, 1}},
      {{3, 3}, {0, 0, 0, 0, 0}},  // a second click snuffs them again
      {{1, 2}, {0, 0, 1, 0, 0}},
      {{1, 4}, {1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.clicks));
    Darkroom t;
    t.LoadWith({});
    for (int n : r.clicks) t.Candle(n);
    EXPECT_EQ(t.Now(), r.want);
    Value saved = Value::array();
    for (int x : r.want) saved.push_back(x);
    EXPECT_EQ(game::progress::RecordInUse(t.P(), "win_darkroom")["state"], saved);
    const bool all = r.want == std::vector<int>(5, 1);
    EXPECT_EQ(t.Until([&] { return t.Done("win_darkroom"); }, 3) >= 0, all);
  }
}

// The reset snuffs every candle; the skip lights them all and wins, Gretel
// then coming in as after a win by clicks, without the no-skip mark.
TEST(DarkroomCandles, ResetSnuffsAllAndSkipWins) {
  Darkroom t;
  t.LoadWith({});
  t.Candle(1);
  t.F().Run([&] { t.Room().Reset(); });
  t.H().Advance(0.5);
  EXPECT_EQ(t.Now(), std::vector<int>(5, 0));
  t.F().Run([&] { t.Room().Skip(); });
  ASSERT_GE(t.Until([&] { return t.Done("win_darkroom"); }, 5), 0);
  t.H().Advance(1.5);
  EXPECT_EQ(t.Now(), std::vector<int>(5, 1));
  EXPECT_FALSE(plat::Member(t.P().profile_global(), "noskipgames").contains("win_darkroom"));
  EXPECT_TRUE(t.Takes(mg_darkroom::kBook));
}

// Won, Gretel fades in holding the book out; a drop on her is refused; the
// take puts the book into the bar as a compound item, she fades out under
// the lock and is gone, also after a reload.
TEST(DarkroomGretel, SheHoldsTheBookOutUntilItIsTaken) {
  Darkroom t;
  t.LoadWith({});
  EXPECT_FALSE(t.Takes(mg_darkroom::kBook));
  t.Light();
  EXPECT_GT(t.Alpha(mg_darkroom::kGretel), 0.99);
  EXPECT_TRUE(t.Takes(mg_darkroom::kBook));
  EXPECT_EQ(t.Core().current_dialog, mg_darkroom::kGretel);
  EXPECT_NE(t.LookText().find("Gretel holds out the tale book"), std::string::npos) << t.LookText();
  t.ClearSounds();
  t.InView("inv_mermaidpage");
  ASSERT_TRUE(t.Drop("inv_mermaidpage", mg_darkroom::kGretel));
  EXPECT_TRUE(t.WrongUse()) << "drops are refused while she holds the book out";
  EXPECT_FALSE(t.Done("get_talebook"));
  ASSERT_TRUE(t.H().Click(mg_darkroom::kBook));
  t.H().Advance(0.2);
  EXPECT_TRUE(t.Done("get_talebook"));
  EXPECT_TRUE(t.Locked()) << "locked while she fades out";
  t.H().Advance(1);
  EXPECT_FALSE(t.Locked());
  EXPECT_FALSE(t.S().Exists(mg_darkroom::kGretel));
  EXPECT_FALSE(t.S().Exists("gfx_darkroom_talebook"));
  EXPECT_TRUE(t.InBar("inv_talebook"));
  EXPECT_EQ(t.Core().current_dialog, "");
  t.Reload();
  t.H().Advance(1);
  EXPECT_FALSE(t.S().Exists(mg_darkroom::kGretel));
  EXPECT_EQ(t.Bar().Count("inv_talebook"), 1);
  for (const std::string& seam : t.P().trace().Seams()) ADD_FAILURE() << seam;
}

// A replay of the dark room: the candles start out, clicks on 2 and 5 win it
// into the results window; Gretel stays away, and the replay's table holds
// no name but the room's own "win_" name, no opn_darkroom nor the take.
TEST(DarkroomReplay, AReplayLightsTheCandlesAndWritesOnlyItsWin) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_darkroom"] = 1;
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  ASSERT_TRUE(r.PlayMinigame(10));
  r.H().Advance(2);
  ASSERT_EQ(r.F().OnScreen(), mg_darkroom::kRoom);
  auto& room = *r.P().modules().Get<mg_darkroom>(mg_darkroom::kRoom);
  EXPECT_EQ(room.Positions(), std::vector<int>(5, 0));
  for (int n : {2, 5}) {
    ASSERT_TRUE(r.H().Click("spr_darkroom_candle_" + std::to_string(n)));
    r.H().Advance(0.1);
  }
  plat::Scene& s = r.S();
  for (double t = 0; t < 5 && !s.Visible("int_dialog_secretroom"); t += 0.1) r.H().Advance(0.1);
  ASSERT_TRUE(s.Visible("int_dialog_secretroom"));
  EXPECT_FALSE(s.Visible(mg_darkroom::kGretel));
  const Value& secret = r.Profile()["progress"]["secret"];
  EXPECT_EQ(plat::Num(plat::Member(secret["win_darkroom"], "done")), 1);
  for (const auto& [name, rec] : secret.items())
    EXPECT_TRUE(name == "win_darkroom" || !rec.is_object() || plat::Num(plat::Member(rec, "done")) == 0) << name;
  EXPECT_FALSE(secret.contains("opn_darkroom"));
  EXPECT_FALSE(secret.contains("get_talebook"));
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
