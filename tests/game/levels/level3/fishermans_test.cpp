// The fisherman's hut on the real game: its ten things found by clicks in
// the story, the win's marks and the way back to the street, a reload in the
// middle, and two replays from the extras room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/level3/ho_fishermans/ho_fishermans.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::ho_fishermans;
using plat::Value;

constexpr std::string_view kWindow = "int_dialog_secretroom";

class Hut : public hoatest::RoomDriver<level3test::Fixture, ho_fishermans> {
 public:
  Hut() : RoomDriver({}, ho_fishermans::kRoom, "", level3test::Story("win_fishermans")) {}
  Value& Rec() { return game::progress::RecordInUse(P(), ho_fishermans::kWin); }
  void Find(std::string_view task) {
    ASSERT_TRUE(H().Click(ho_fishermans::Object(task))) << task;
    H().Advance(2.5);
  }
};

// Every thing on the panel and in the scene has its text, and the view says
// where each is.
TEST(Fishermans, EveryThingHasItsTextAndPlace) {
  Hut t;
  t.LoadWith({});
  const std::string look = t.LookText();
  EXPECT_NE(look.find("fisherman's hut: 10 of 10 to find"), std::string::npos) << look;
  for (std::string_view task : ho_fishermans::kTasks) {
    const std::string id = "tsk_fishermans_" + std::string(task);
    ASSERT_TRUE(t.P().strings().Has(id)) << id;
    EXPECT_NE(look.find(t.P().strings().Get(id) + " at "), std::string::npos) << task;
    EXPECT_TRUE(t.P().strings().Has("lbl_" + ho_fishermans::Object(task))) << task;
  }
  EXPECT_TRUE(t.P().strings().Has("lbl_" + std::string(ho_fishermans::kExit)));
}

// A thing something lies over (a notice of the interface) is out of reach in
// words, never by an object's name; the story's win says what the search
// gives, the way on in the street.
TEST(Fishermans, StateLinesSayWhereInWordsAndNameTheReward) {
  Hut t;
  t.LoadWith({});
  plat::Scene& s = t.S();
  s.Create("test_cover", plat::Kind::Object, "layer_interface");
  s.SetInputRect("test_cover", plat::Rect{-4000, -4000, 8000, 8000});
  s.SetInput("test_cover", true);
  std::string look = t.LookText();
  EXPECT_NE(look.find("Bucket, out of reach now"), std::string::npos) << look;
  EXPECT_EQ(look.find("covered by"), std::string::npos) << look;
  EXPECT_EQ(look.find("Bucket at"), std::string::npos) << look;
  s.Delete("test_cover");
  look = t.LookText();
  EXPECT_NE(look.find("Bucket at "), std::string::npos) << look;
  for (std::string_view task : ho_fishermans::kTasks) t.Find(task);
  ASSERT_GE(t.Until([&] { return t.Done(ho_fishermans::kWin); }, 10), 0);
  look = t.LookText();
  EXPECT_NE(look.find("fisherman's hut: all found; the search's reward: the way on to the police station"),
            std::string::npos)
      << look;
}

// The ten finds win: the no-hint and played marks, the street as the room
// to go back to, and the scene's record done; a reload halfway keeps the
// finds gone.
TEST(Fishermans, TenFindsWinAndReloadKeepsTheFinds) {
  Hut t;
  t.LoadWith({});
  for (std::size_t i = 0; i < 5; ++i) t.Find(ho_fishermans::kTasks[i]);
  t.Reload();
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_FALSE(t.S().Exists(ho_fishermans::Object(ho_fishermans::kTasks[i]))) << i;
  EXPECT_NE(t.LookText().find("5 of 10 to find"), std::string::npos) << t.LookText();
  for (std::size_t i = 5; i < ho_fishermans::kTasks.size(); ++i) t.Find(ho_fishermans::kTasks[i]);
  ASSERT_GE(t.Until([&] { return t.Done(ho_fishermans::kWin); }, 10), 0);
  const Value& g = t.P().profile_global();
  EXPECT_TRUE(plat::Member(g, "nohintho").contains("win_fishermans"));
  EXPECT_TRUE(plat::Member(g, "playedhops").contains("win_fishermans"));
  EXPECT_EQ(plat::Str(plat::Member(game::progress::Common(t.P(), "std"), "currentroom")), "rm_street");
  for (const std::string& seam : t.P().trace().Seams()) ADD_FAILURE() << seam;
}

// Two replays in one menu run: each starts with all ten things back, is won
// by ten clicks and ends in the results window; the story's record stays.
TEST(FishermansReplay, TwoReplaysStartWholeAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_fishermans"] = 1;
  const Value story = plat::Member(r.Profile()["progress"]["std"], "win_fishermans");
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(8));
    ASSERT_EQ(r.F().OnScreen(), ho_fishermans::kRoom);
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    for (std::string_view task : ho_fishermans::kTasks) {
      ASSERT_TRUE(r.P().input().TakesInput(ho_fishermans::Object(task))) << task;
      ASSERT_TRUE(r.H().Click(ho_fishermans::Object(task))) << task;
      r.H().Advance(2.5);
    }
    for (double t = 0; t < 5 && !(s.Visible(kWindow) && s.InputOn(kWindow)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(kWindow) && s.InputOn(kWindow));
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_fishermans"]["done"]), 1);
    // The replay's table holds no name but the scene's own.
    for (const auto& [name, rec] : r.Profile()["progress"]["secret"].items())
      EXPECT_TRUE(name == "win_fishermans" || !rec.is_object() || plat::Num(plat::Member(rec, "done")) == 0) << name;
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(plat::Member(r.Profile()["progress"]["std"], "win_fishermans"), story);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
