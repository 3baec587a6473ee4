// The clocks of the timed achievements in the test chapter's scenes: the
// time passing from a scene's first entry to its win (the 60, 180 and 600 s
// rules, re-entries, a minigame won by the skip, the quick-scene streak) and
// the fast-find stopwatch of the cellar's item list (windows of 3, 5 and 10
// intervals, the first find of a visit, the find that ends the scene).
// Neither clock runs in a replay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/hoscene/hoscene.h"
#include "platform/mobile.h"

namespace {

using hoscene::Fixture;
using plat::Value;

const std::vector<std::string> kTimed = {"one_ho_less_one_min", "one_mg_less_one_min", "one_ho_more_ten_min",
                                         "three_ho_three_min",  "five_ho_three_min",   "ten_ho_three_min"};
const std::vector<std::string> kFast = {"three_item_ho", "five_item_ho", "ten_item_ho"};
constexpr std::string_view kTimer = "tmr_common_achiev";
constexpr std::string_view kStopwatch = "tmr_cellar_object_achiev";

int Count(Fixture& f, const std::string& achievement) {
  return static_cast<int>(plat::Num(plat::At(f.H().Profile()["achiev"][achievement], 0)));
}

std::set<std::string> Earned(Fixture& f, const std::vector<std::string>& names) {
  std::set<std::string> earned;
  for (const std::string& n : names)
    if (Count(f, n) > 0) earned.insert(n);
  return earned;
}

int Streak(Fixture& f) { return static_cast<int>(plat::Num(plat::Member(f.H().Profile(), "ho_count"))); }

void StartTime(Fixture& f, const std::string& room) {
  f.Run([&] { game::HubsOf(f.P())->cmn.StartTimePassing(room); });
}

void EndTime(Fixture& f, const std::string& room) {
  f.Run([&] { game::HubsOf(f.P())->cmn.EndTimePassing(room); });
}

// A minigame room stands on screen beside the yard: the clock only needs a
// live object of that name to hang on.
void AddMinigameRoom(Fixture& f, const std::string& room) {
  f.S().Create(room, plat::Kind::Object, plat::LayerName(plat::Layer::Room));
}

class TimePassing : public ::testing::Test {
 protected:
  void SetUp() override { f_.Start(); }
  Fixture f_;
};

// --- time passing --------------------------------------------------------------------------

TEST(TimePassingRules, AWinIsJudgedByItsTimeSinceTheFirstEntry) {
  struct Case {
    std::string name;
    std::string room;
    double seconds;
    bool reentered = false;
    bool skipped = false;
    std::string already_earned = {};
    int streak_before = 2;
    int streak_after = 2;
    std::set<std::string> earned = {};
  };
  const std::vector<Case> cases = {
      {.name = "scene in 45 s", .room = "ho_cellar", .seconds = 45, .streak_before = 0, .streak_after = 1,
       .earned = {"one_ho_less_one_min"}},
      {.name = "scene in 45 s, earned before", .room = "ho_cellar", .seconds = 45,
       .already_earned = "one_ho_less_one_min", .streak_before = 0, .streak_after = 1,
       .earned = {"one_ho_less_one_min"}},
      {.name = "third quick scene", .room = "ho_cellar", .seconds = 150, .streak_after = 3,
       .earned = {"three_ho_three_min"}},
      {.name = "scene in 200 s", .room = "ho_cellar", .seconds = 200, .streak_after = 0},
      {.name = "scene after the 600 s ran out", .room = "ho_cellar", .seconds = 610, .streak_after = 0,
       .earned = {"one_ho_more_ten_min"}},
      {.name = "scene entered twice", .room = "ho_cellar", .seconds = 30, .reentered = true, .streak_after = 0},
      {.name = "minigame in 45 s", .room = "mg_lock", .seconds = 45, .earned = {"one_mg_less_one_min"}},
      {.name = "minigame in 100 s", .room = "mg_lock", .seconds = 100},
      {.name = "minigame entered twice", .room = "mg_lock", .seconds = 30, .reentered = true, .streak_after = 0},
      {.name = "minigame won by the skip", .room = "mg_lock", .seconds = 30, .reentered = true, .skipped = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Start();
    if (c.room == "ho_cellar")
      f.Go("ho_cellar");
    else
      AddMinigameRoom(f, c.room);
    f.H().Profile()["ho_count"] = c.streak_before;
    if (!c.already_earned.empty()) f.H().Profile()["achiev"][c.already_earned][0] = 1;
    if (c.skipped) f.Rec("lock")["skip"] = 1;

    StartTime(f, c.room);
    if (c.reentered) {
      f.H().Advance(5);
      StartTime(f, c.room);
      EXPECT_EQ(f.H().Profile()["start_room"], Value::array({Value::array({c.room, 2})}));
    }
    f.H().Advance(c.seconds - (c.reentered ? 5 : 0));
    EndTime(f, c.room);

    EXPECT_EQ(Earned(f, kTimed), c.earned);
    if (!c.already_earned.empty()) {
      EXPECT_EQ(Count(f, c.already_earned), 1) << "counted once";
    }
    EXPECT_EQ(Streak(f), c.streak_after);
    EXPECT_EQ(f.H().Profile()["start_room"], Value::array()) << "the pair goes at the win";
    EXPECT_FALSE(f.S().TimerRunning(kTimer));
  }
}

TEST_F(TimePassing, QuickScenesInARowEarnTheStreakAtThreeFiveAndTen) {
  f_.Go("ho_cellar");
  const std::vector<std::set<std::string>> new_at = {
      {}, {}, {"three_ho_three_min"}, {}, {"five_ho_three_min"}, {}, {}, {}, {}, {"ten_ho_three_min"}, {}};
  std::set<std::string> before;
  for (std::size_t i = 0; i < new_at.size(); ++i) {
    SCOPED_TRACE("win " + std::to_string(i + 1));
    StartTime(f_, "ho_cellar");
    f_.H().Advance(100);
    EndTime(f_, "ho_cellar");
    EXPECT_EQ(Streak(f_), static_cast<int>(i) + 1);
    std::set<std::string> now = Earned(f_, kTimed);
    std::set<std::string> fresh;
    for (const std::string& n : now)
      if (!before.contains(n)) fresh.insert(n);
    EXPECT_EQ(fresh, new_at[i]);
    before = now;
  }
  // A slow one breaks the streak.
  StartTime(f_, "ho_cellar");
  f_.H().Advance(181);
  EndTime(f_, "ho_cellar");
  EXPECT_EQ(Streak(f_), 0);
}

// The pairs live in the profile: a scene left unfinished when the chapter
// restarts counts as entered again.
TEST_F(TimePassing, TheMeasuringOutlivesAChapterRestart) {
  f_.Go("ho_cellar");
  StartTime(f_, "ho_cellar");
  f_.H().Advance(10);
  f_.Run([&] { hoscene::Shell(f_.P()).LevelSwitch("hochapter"); });
  f_.H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "ho_cellar");
  EXPECT_EQ(f_.H().Profile()["start_room"], Value::array({Value::array({"ho_cellar", 1})}));
  StartTime(f_, "ho_cellar");
  f_.H().Advance(10);
  EndTime(f_, "ho_cellar");
  EXPECT_EQ(Earned(f_, kTimed), std::set<std::string>{});
  EXPECT_EQ(Streak(f_), 0);
}

TEST_F(TimePassing, TheWinIsReportedAlsoForASceneNeverTimed) {
  f_.Go("ho_cellar");
  f_.H().Profile()["ho_count"] = 2;
  EndTime(f_, "ho_cellar");
  int closes = 0;
  for (const plat::AnalyticsEvent& e : f_.P().mobile().AnalyticsEvents())
    if (e.number == 13 && e.text == "ho_cellar") ++closes;
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Streak(f_), 2);
  EXPECT_EQ(Earned(f_, kTimed), std::set<std::string>{});
}

// --- the stopwatch -----------------------------------------------------------------------------

class Stopwatch : public TimePassing {
 protected:
  void SetUp() override {
    TimePassing::SetUp();
    f_.Go("ho_cellar");
  }
  // Finds the next cellar item `after` seconds after the previous find.
  void Find(double after = 0) {
    f_.H().Advance(after);
    const std::string item = "spr_cellar_" + hoscene::Cellar::kItems[next_++];
    ASSERT_TRUE(f_.H().Click(item)) << item;
  }
  Value Intervals() { return plat::Member(f_.C().achiev, "stopwatch"); }
  std::size_t next_ = 0;
};

TEST_F(Stopwatch, WindowsOfThreeFiveAndTenIntervals) {
  struct Case {
    std::string name;
    std::vector<double> gaps;  // seconds between finds (the first find records 0)
    std::set<std::string> earned;
  };
  const std::vector<Case> cases = {
      {"two finds only", {1}, {}},
      {"0, 1.2, 1.1", {1.2, 1.1}, {"three_item_ho"}},
      {"three exactly in 3 s", {1.5, 1.5}, {"three_item_ho"}},
      {"three in 4 s", {2, 2}, {}},
      {"five in 5 s, no three in 3 s", {1.6, 1.6, 0.9, 0.9}, {"five_item_ho"}},
      {"ten a second apart", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {"three_item_ho", "five_item_ho", "ten_item_ho"}},
      {"slow finds", {4, 4, 4, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Start();
    f.Go("ho_cellar");
    std::size_t next = 0;
    auto find = [&](double after) {
      f.H().Advance(after);
      ASSERT_TRUE(f.H().Click("spr_cellar_" + hoscene::Cellar::kItems[next++]));
    };
    find(0);
    for (double gap : c.gaps) find(gap);
    EXPECT_EQ(Earned(f, kFast), c.earned);
    const Value list = plat::Member(f.C().achiev, "stopwatch");
    ASSERT_EQ(list.size(), c.gaps.size() + 1);
    EXPECT_EQ(list[0], 0);
    EXPECT_NEAR(plat::Num(list[1]), c.gaps[0], 1e-6);
    EXPECT_TRUE(f.S().TimerRunning(kStopwatch)) << "items are left";
  }
}

TEST_F(Stopwatch, TheThirdQuickFindCountsNotTheSecond) {
  Find();
  Find(1.2);
  EXPECT_EQ(Count(f_, "three_item_ho"), 0);
  Find(1.1);
  EXPECT_EQ(Count(f_, "three_item_ho"), 1);
  Find(0.5);
  EXPECT_EQ(Count(f_, "three_item_ho"), 1) << "earned once";
}

// The scene's PreClose closes the stopwatch: the next visit starts from 0,
// however long the scene stood waiting.
TEST_F(Stopwatch, TheFirstFindOfAVisitRecordsZero) {
  Find();
  Find(2);
  f_.Run([&] { f_.C().StopwatchHoClose(); });
  EXPECT_EQ(Intervals(), Value::array());
  f_.Go("rm_yard");
  f_.H().Advance(5);
  f_.Go("ho_cellar");
  Find(3);
  EXPECT_EQ(Intervals(), Value::array({0}));
  Find(1.5);
  ASSERT_EQ(Intervals().size(), 2u);
  EXPECT_NEAR(plat::Num(Intervals()[1]), 1.5, 1e-6);
}

// The completing find has ended the scene's time passing (and with it the
// list) before its own step: it records 0 in a fresh list, so the quick
// finds before it make no window of three.
TEST_F(Stopwatch, TheFindThatEndsTheSceneStartsAFreshList) {
  StartTime(f_, "ho_cellar");
  hoscene::OnHoComplete() = [this] { f_.C().EndTimePassing("ho_cellar"); };
  Find();
  Find(0.5);
  f_.M().itempanel.countdown = 1;
  Find(0.5);
  EXPECT_EQ(Intervals(), Value::array({0}));
  EXPECT_EQ(Count(f_, "three_item_ho"), 0);
  EXPECT_FALSE(f_.S().TimerRunning(kStopwatch)) << "nothing is left to find";
  EXPECT_EQ(Count(f_, "one_ho_less_one_min"), 1);
}

TEST_F(Stopwatch, NoClockRunsInAReplay) {
  f_.Run([&] { f_.C().SetCurrentProgress("secret"); });
  StartTime(f_, "ho_cellar");
  EXPECT_EQ(f_.H().Profile()["start_room"], Value::array());
  EXPECT_FALSE(f_.S().TimerRunning(kTimer));
  Find();
  Find(0.5);
  Find(0.5);
  EXPECT_FALSE(f_.S().Exists(kStopwatch));
  EXPECT_EQ(Intervals(), Value());
  EndTime(f_, "ho_cellar");
  EXPECT_EQ(Earned(f_, kFast), std::set<std::string>{});
  EXPECT_EQ(Earned(f_, kTimed), std::set<std::string>{});
}

}  // namespace
