// The charm-on-lock scene: the way in from the onion, the clicks on the
// pictures, a pair's flight, a reload part-way, the twelfth pair and the
// garden it leaves, an entry after an interrupted win, the pair hint, the
// tutorial, the task texts and two replays from the extras room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charmonlock_driver.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "harness/hint_points.h"

namespace {

using charmonlocktest::Driver;
using charmonlocktest::kScene;
using charmonlocktest::kSelectSound;
using charmonlocktest::kWrongSound;
using charmonlocktest::Pic;
using game::ho_charmonlock;
using plat::Value;

constexpr std::string_view kFly = "obj_charmonlock_items_fly";

class CharmOnLock : public ::testing::Test {
 protected:
  Driver d_;
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  plat::Input& In() { return d_.P().input(); }
  Value Rec() { return d_.Rec(); }
  bool Castle() { return d_.F().OnScreen() == "rm_castlehall"; }
  int Found() { return static_cast<int>(plat::Member(Rec(), "found").size()); }
};

// ---- the way in ----

// The onion's video ends in the scene, with its twelve tasks on the panel.
TEST_F(CharmOnLock, TheOnionsVideoLeadsIntoTheScene) {
  d_.LoadWith(housegardentest::Through("use_teleportamulet"));
  ASSERT_TRUE(d_.Click("obj_housegarden_magiconion_get", 0.5));
  d_.SkipVideo();
  H().Advance(2);
  ASSERT_EQ(d_.F().OnScreen(), std::string(kScene));
  EXPECT_TRUE(game::progress::IsStarted(Rec()));
  EXPECT_EQ(plat::Member(Rec(), "stage"), Value::array({1, 1}));
  for (int i = 1; i <= ho_charmonlock::kCount; ++i)
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(In().TakesInput(Pic(i, k))) << Pic(i, k);
  d_.NoSeam();
}

// ---- the clicks ----

struct ClickCase {
  const char* name;
  std::vector<std::string> clicks;
  std::string selected;  // left selected, "" for none
  int selects, wrongs;   // the two sounds
  bool joined;           // pair 1 joined
};

class CharmOnLockClicks : public CharmOnLock, public ::testing::WithParamInterface<ClickCase> {};

// What each click leaves selected and lifted, with its sound; the highlight
// follows the selection in 0.3 s.
TEST_P(CharmOnLockClicks, TheSelectionAfterTheClicks) {
  const ClickCase& c = GetParam();
  d_.Enter();
  for (const std::string& p : c.clicks) ASSERT_TRUE(d_.Pick(p)) << p;
  EXPECT_EQ(d_.Scene().changed_name()[0], c.selected);
  EXPECT_EQ(d_.Scene().changed_name()[1], "");
  EXPECT_EQ(d_.Scene().selected_item(), c.selected.empty() ? 0 : 1);
  EXPECT_EQ(d_.Plays(kSelectSound), c.selects);
  EXPECT_EQ(d_.Plays(kWrongSound), c.wrongs);
  H().Advance(1);
  EXPECT_EQ(d_.Joined(1), c.joined);
  for (const std::string& p : {Pic(1, 0), Pic(1, 1), Pic(2, 1)}) {
    if (c.joined && p != Pic(2, 1)) {
      EXPECT_FALSE(In().TakesInput(p)) << p;
      continue;
    }
    const bool lifted = p == c.selected;
    EXPECT_EQ(S().ParentName(p), lifted ? kFly : kScene) << p;
    EXPECT_NEAR(d_.Alpha(p + "_blue"), lifted ? 1 : 0, 1e-9) << p;
    EXPECT_TRUE(In().TakesInput(p)) << p;
  }
  const std::vector<std::string> view = d_.Scene().ViewState();
  ASSERT_EQ(view.size(), 2u);
  EXPECT_EQ(view[1], c.selected.empty() ? "nothing selected" : "selected: Sun");
  d_.NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    CharmOnLock, CharmOnLockClicks,
    ::testing::Values(ClickCase{"NothingSelectedSelects", {Pic(1, 0)}, Pic(1, 0), 1, 0, false},
                      ClickCase{"AnotherPairsPictureIsWrong", {Pic(1, 0), Pic(2, 1)}, "", 1, 1, false},
                      ClickCase{"ThePartnerJoinsThePair", {Pic(1, 0), Pic(1, 1)}, "", 2, 0, true},
                      ClickCase{"TheSelectedAgainLetsGo", {Pic(1, 0), Pic(1, 0)}, "", 2, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A wrong pair: both pictures flash red from 0.3 s to 0.6 s and take no
// click until the flash is over.
TEST_F(CharmOnLock, AWrongPairFlashesRedAndWaits) {
  d_.Enter();
  ASSERT_TRUE(H().Click(Pic(1, 0)));
  H().Advance(0.4);
  ASSERT_TRUE(H().Click(Pic(2, 1)));
  for (const std::string& p : {Pic(1, 0), Pic(2, 1)}) EXPECT_FALSE(In().TakesInput(p)) << p;
  H().Advance(0.3);
  for (const std::string& p : {Pic(1, 0), Pic(2, 1)}) {
    EXPECT_NEAR(d_.Alpha(p + "_red"), 1, 0.1) << p;
    EXPECT_FALSE(In().TakesInput(p)) << p;
  }
  EXPECT_NEAR(d_.Alpha(Pic(1, 0) + "_blue"), 0, 1e-9);
  H().Advance(0.35);
  for (const std::string& p : {Pic(1, 0), Pic(2, 1)}) {
    EXPECT_NEAR(d_.Alpha(p + "_red"), 0, 1e-9) << p;
    EXPECT_TRUE(In().TakesInput(p)) << p;
    EXPECT_EQ(S().ParentName(p), kScene) << p;
  }
  d_.NoSeam();
}

// ---- a pair ----

// Either order joins the pair: the task object waits at the midpoint of
// the two pictures, both fly there in 0.5 s, whole until 0.4 s and gone by
// 0.6 s, and the find ticks the task.
TEST_F(CharmOnLock, BothOrdersJoinAPairAtItsMidpoint) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    Driver d;
    d.Enter();
    plat::Scene& s = d.S();
    const plat::Point a = s.ToField(Pic(3, 0)), b = s.ToField(Pic(3, 1));
    const plat::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    ASSERT_TRUE(d.Pick(Pic(3, reversed ? 1 : 0)));
    ASSERT_TRUE(d.H().Click(Pic(3, reversed ? 0 : 1)));
    EXPECT_EQ(d.Scene().changed_name()[0], "");
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(d.P().input().TakesInput(Pic(3, k))) << k;
    // The highlight's 0.3 s, then the flight.
    d.H().Advance(0.3 + 0.35);
    const plat::Point task = s.ToField(ho_charmonlock::TaskObject(3));
    EXPECT_NEAR(task.x, mid.x, 1);
    EXPECT_NEAR(task.y, mid.y, 1);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(d.Alpha(Pic(3, k)), 1, 1e-9) << k;
    EXPECT_TRUE(plat::Member(d.Rec(), "found").empty()) << "found at the flight's end";
    d.H().Advance(0.2);
    for (int k = 0; k < 2; ++k) {
      const plat::Point at = s.ToField(Pic(3, k));
      EXPECT_NEAR(at.x, mid.x, 1) << k;
      EXPECT_NEAR(at.y, mid.y, 1) << k;
    }
    ASSERT_EQ(plat::Member(d.Rec(), "found").size(), 1u);
    EXPECT_EQ(d.Rec()["found"][0], (Value{{"task", "watch"}, {"object", "obj_charmonlock_watch"}}));
    EXPECT_TRUE(d.Joined(3));
    d.H().Advance(0.2);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(d.Alpha(Pic(3, k)), 0, 1e-9) << k;
    d.NoSeam();
  }
}

// ---- leaving and coming back ----

// A chapter load part-way: the joined pairs are gone from the scene and
// ticked on the panel, nothing is selected, and the rest can be joined.
TEST_F(CharmOnLock, AReloadPartWayKeepsTheJoinedPairs) {
  d_.Enter();
  for (int i : {1, 5, 11}) d_.Pair(i);
  ASSERT_TRUE(d_.Pick(Pic(2, 0)));
  H().Advance(2);
  d_.F().Reload();
  H().Advance(2);
  if (d_.F().OnScreen() != kScene) d_.Gate();
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) {
    const bool joined = i == 1 || i == 5 || i == 11;
    EXPECT_EQ(d_.Joined(i), joined) << i;
    EXPECT_EQ(S().Exists(ho_charmonlock::TaskObject(i)), !joined) << i;
    for (int k = 0; k < 2; ++k) EXPECT_EQ(S().Exists(Pic(i, k)), !joined) << i << k;
  }
  EXPECT_EQ(d_.Scene().changed_name()[0], "");
  EXPECT_EQ(d_.Scene().ViewState()[0], "charm on lock: 3 of 12 pairs joined");
  d_.Pair(2);
  EXPECT_TRUE(d_.Joined(2));
  EXPECT_EQ(Found(), 4);
  d_.NoSeam();
}

// Out to the garden with a picture selected: back in, nothing is selected
// and the picture lies in its place again.
TEST_F(CharmOnLock, LeavingLetsTheSelectionGo) {
  d_.Enter();
  ASSERT_TRUE(d_.Pick(Pic(4, 1)));
  H().Advance(0.5);
  ASSERT_TRUE(H().Press(ho_charmonlock::kExit));
  ASSERT_TRUE(H().Release(ho_charmonlock::kExit));
  H().Advance(2);
  ASSERT_EQ(d_.F().OnScreen(), std::string(housegardentest::kRoom));
  d_.Gate();
  EXPECT_EQ(d_.Scene().changed_name()[0], "");
  EXPECT_EQ(S().ParentName(Pic(4, 1)), kScene);
  EXPECT_NEAR(d_.Alpha(Pic(4, 1) + "_blue"), 0, 1e-9);
  ASSERT_TRUE(d_.Pick(Pic(4, 0)));
  EXPECT_EQ(d_.Scene().changed_name()[0], Pic(4, 0));
  d_.NoSeam();
}

// A record whose pair list or stage does not fit is made again from its
// finds, with one log line.
TEST_F(CharmOnLock, ADamagedRecordIsMadeAgainFromItsFinds) {
  const Value found = Value::array({Value{{"task", "luck"}, {"object", "obj_charmonlock_luck"}}});
  d_.Enter(Value{{"done", 0}, {"start", 1}, {"stage", "one"}, {"complete", Value::array({true})}, {"found", found},
                 {"unmark", Value::object()}});
  EXPECT_EQ(Rec()["stage"], Value::array({1, 1}));
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) EXPECT_EQ(d_.Joined(i), i == 4) << i;
  int lines = 0;
  for (const std::string& l : d_.P().trace().Lines())
    lines += l.find("ho_charmonlock: win_charmonlock has no stage") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(S().Exists(Pic(4, 0)));
  EXPECT_TRUE(In().TakesInput(Pic(1, 0)));
  d_.NoSeam();
}

// ---- the end ----

// The twelfth pair wins: the no-hint mark and the replay offer, the win
// done, the castle hall 0.3 s after it; the garden keeps the open portal
// and loses the scene's gate, also after a chapter load.
TEST_F(CharmOnLock, TheTwelfthPairWinsAndLeadsOn) {
  // The extras room's list of scenes played, as a profile has it.
  d_.Enter(Value(), 1, [&] { d_.P().profile_global()["playedhops"] = Value::object(); });
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) d_.Pair(i, i % 2 == 0);
  ASSERT_GE(d_.Until([&] { return game::progress::IsDone(Rec()); }, 6), 0);
  auto room = [&] { return plat::Str(plat::Member(H().Progress("common"), "currentroom")); };
  EXPECT_TRUE(S().TimerRunning(ho_charmonlock::kTimer));
  H().Advance(0.25);
  EXPECT_EQ(room(), kScene);
  H().Advance(0.1);
  EXPECT_EQ(room(), "rm_castlehall");
  H().Advance(2);
  EXPECT_TRUE(Castle());
  const Value& g = d_.P().profile_global();
  EXPECT_EQ(plat::Member(plat::Member(g, "nohintho"), "win_charmonlock"), Value(1));
  EXPECT_EQ(plat::Member(plat::Member(g, "playedhops"), "win_charmonlock"), Value(1));
  EXPECT_EQ(plat::Member(Rec(), "stage"), Value::array({2, 1}));
  auto garden = [&] {
    EXPECT_FALSE(S().Exists(ho_charmonlock::kGate));
    EXPECT_TRUE(S().InputOn("grm_housegarden_castlehall"));
    EXPECT_EQ(d_.Alpha("grm_housegarden_castlehall"), 1);
  };
  garden();
  d_.F().Reload();
  H().Advance(2);
  garden();
  // The garden's own parts run at its first entry after the load.
  d_.F().Run([&] { d_.F().Hubs().cmn.GotoRoom("rm_housegarden"); });
  H().Advance(2);
  ASSERT_EQ(d_.F().OnScreen(), std::string(housegardentest::kRoom));
  garden();
  d_.NoSeam();
}

// The last pair joined but the win not run: the next entry runs it at once.
TEST_F(CharmOnLock, AnEntryWithTheStagePastTheLastWinsAtOnce) {
  Value found = Value::array();
  Value complete = Value::array();
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) {
    found.push_back(Value{{"task", std::string(ho_charmonlock::kPairs[i - 1].task)},
                          {"object", ho_charmonlock::TaskObject(i)}});
    complete.push_back(true);
  }
  d_.Enter(Value{{"done", 0}, {"start", 1}, {"stage", Value::array({2, 1})}, {"complete", complete},
                 {"found", found}, {"unmark", Value::object()}},
           1, nullptr, 0);
  // The win runs as the scene opens, with no click.
  ASSERT_GE(d_.Until([&] { return d_.Done("win_charmonlock"); }, 2), 0);
  EXPECT_FALSE(S().InputOn(ho_charmonlock::kExit));
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) EXPECT_FALSE(S().Exists(Pic(i, 0))) << i;
  EXPECT_FALSE(S().Exists(ho_charmonlock::kGate));
  H().Advance(0.35);
  EXPECT_EQ(plat::Str(plat::Member(H().Progress("common"), "currentroom")), "rm_castlehall");
  d_.NoSeam();
}

// ---- the pair hint ----

struct HintCase {
  const char* name;
  std::vector<int> joined;
  int selected;  // pair whose first picture is selected, 0 for none
  std::vector<std::string> pointed;
};

class CharmOnLockHint : public CharmOnLock, public ::testing::WithParamInterface<HintCase> {};

TEST_P(CharmOnLockHint, WhereThePairHintPoints) {
  const HintCase& c = GetParam();
  d_.Enter();
  for (int i : c.joined) d_.Pair(i);
  if (c.selected) {
    ASSERT_TRUE(d_.Pick(Pic(c.selected, 0)));
  }
  H().Advance(1);
  d_.F().Run([&] { d_.P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
  d_.F().Run([&] { d_.P().modules().Call("int_button_hint", "MouseDown"); });
  H().Advance(0.2);
  for (const std::string& o : c.pointed) EXPECT_TRUE(hoatest::HintPointsAt(S(), kScene, o)) << o;
  if (c.selected) {
    EXPECT_FALSE(hoatest::HintPointsAt(S(), kScene, Pic(c.selected, 0)));
    EXPECT_FALSE(S().Exists("fx_hint_place_ho_charmonlock_double_hint_2"));
  }
  EXPECT_EQ(plat::ToInt(plat::Member(Rec(), "is_hint")), 1);
  d_.NoSeam();
}

// With all pairs but one joined, the random start can only land on it.
INSTANTIATE_TEST_SUITE_P(
    CharmOnLock, CharmOnLockHint,
    ::testing::Values(HintCase{"ASelectionPointsAtItsPartner", {}, 7, {Pic(7, 1)}},
                      HintCase{"NoSelectionPointsAtBothOfAPair", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 0,
                               {Pic(11, 0), Pic(11, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the tutorial ----

// tutor_20 shows in the casual mode only, and not after the tutorials
// were skipped; in the advanced mode it is marked done unseen.
TEST(CharmOnLockTutor, ByModeAndBySkip) {
  struct Case {
    const char* name;
    int mode;
    bool skipped;
    bool shown, done;
  };
  for (const Case c : {Case{"casual", 0, false, true, false}, Case{"advanced", 1, false, false, true},
                       Case{"casual, skipped", 0, true, false, false}}) {
    SCOPED_TRACE(c.name);
    Driver d;
    d.Enter(Value(), c.mode, [&] {
      if (c.skipped) game::rec::Set(game::rec::Game(d.P()), game::rec::lvl1_tutor_skip, true);
    });
    auto* bubble = d.P().modules().Get<game::int_tutorial>("int_tutorial");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->IsShown(), c.shown);
    EXPECT_EQ(d.Done("tutor_20"), c.done);
    if (c.shown) {
      EXPECT_EQ(d.H().Text("txt_int_tutorial"), d.P().strings().Get("str_tutor_20"));
    }
  }
}

// ---- the task panel ----

// The twelve task texts stand on the panel in pair order; pair 11's id
// begins with the Cyrillic es and has its text.
TEST_F(CharmOnLock, ThePanelShowsTheTwelveTexts) {
  d_.Enter();
  H().Advance(1);
  const std::string es = "\xD1\x81";
  EXPECT_EQ(std::string(ho_charmonlock::kPairs[10].task).substr(0, 2), es);
  EXPECT_EQ(d_.P().strings().Get("tsk_charmonlock_" + es + "inderellacarriage"), "Carriage at midnight");
  for (int i = 1; i <= ho_charmonlock::kCount; ++i) {
    const std::string id = "tsk_charmonlock_" + std::string(ho_charmonlock::kPairs[i - 1].task);
    EXPECT_EQ(H().Text("txt_int_taskpanel_task_" + std::to_string(i)), d_.P().strings().Get(id)) << id;
  }
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_11"), "Carriage at midnight");
  d_.NoSeam();
}

// ---- the replay ----

// Two replays in one run of the menu, the first won: each starts with all
// 24 pictures in their places, nothing joined, no tutorial, and ends in
// the results window; the story's record is left alone.
TEST(CharmOnLockReplay, TwoReplaysStartWhole) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_charmonlock"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  plat::Input& in = r.P().input();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  std::vector<plat::Point> places;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(9));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    auto* m = r.P().modules().Get<ho_charmonlock>(kScene);
    ASSERT_TRUE(m);
    std::vector<plat::Point> now;
    for (int i = 1; i <= ho_charmonlock::kCount; ++i)
      for (int k = 0; k < 2; ++k) {
        const std::string p = Pic(i, k);
        ASSERT_TRUE(s.Exists(p)) << p;
        EXPECT_EQ(s.Get(p, plat::Prop::Alpha), 1) << p;
        EXPECT_EQ(s.ParentName(p), kScene) << p;
        EXPECT_EQ(s.Get(p + "_blue", plat::Prop::Alpha), 0) << p;
        EXPECT_TRUE(in.TakesInput(p)) << p;
        now.push_back(s.ToField(p));
      }
    if (run == 1) places = now;
    for (std::size_t j = 0; j < now.size() && run == 2; ++j) {
      EXPECT_NEAR(now[j].x, places[j].x, 1e-6) << j;
      EXPECT_NEAR(now[j].y, places[j].y, 1e-6) << j;
    }
    EXPECT_EQ(m->changed_name()[0], "");
    EXPECT_EQ(plat::Member(h.Progress("win_charmonlock"), "complete").size(), 12u);
    EXPECT_EQ(in.GetHandler(std::string(ho_charmonlock::kExit), plat::Event::Release),
              (plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false}));
    const auto* bubble = r.P().modules().Get<game::int_tutorial>("int_tutorial");
    EXPECT_TRUE(!bubble || !bubble->IsShown());
    // The first run leaves a picture selected on its way: the second still
    // starts whole.
    for (int i = 1; i <= ho_charmonlock::kCount; ++i) {
      ASSERT_TRUE(h.Click(Pic(i, 1))) << i;
      ASSERT_TRUE(h.Click(Pic(i, 0))) << i;
      h.Advance(1);
    }
    h.Advance(4);
    EXPECT_FALSE(in.TakesInput(std::string(ho_charmonlock::kExit)));
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_charmonlock");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
