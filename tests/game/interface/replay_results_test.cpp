// The replay results window in a small chapter of its own: a stand-in for
// the extras room (its replay clock: the challenge timer restarted every
// 60 s with the whole minutes in `count_timer`, and the end of a replay) and
// the replayed scene "ho_debris". The best-time rule, the time format, the
// opening and the close back to the extras room, and the hidden-object
// core's replay win that fills and opens the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "platform/sound.h"

namespace {

using game::int_dialog_secretroom;
using plat::Value;

// Plays replays from start to win and checks what the results window shows, stores and does on
// closing. Extras sends the player to a scene and runs the clock; its elapsed seconds and
// count_timer together make the run's time, which the window takes when StopTimer is called.
// Closing the window calls back into Extras, which notes the call in Log() and restores the normal
// progress. The Challenge fixture builds on the same chapter and adds the secret room with a
// timer, time bar and star of its own.
constexpr std::string_view kChapter = "replaychapter";
const std::string kRoot = "int_dialog_secretroom";
const std::string kBody(int_dialog_secretroom::kBody);
const std::string kButton(int_dialog_secretroom::kButton);
const std::string kGlow(int_dialog_secretroom::kButtonGlow);
const std::string kExit(int_dialog_secretroom::kExit);
const std::string kNew(int_dialog_secretroom::kTimeNew);
const std::string kBest(int_dialog_secretroom::kTimeBest);
const std::string kClock(int_dialog_secretroom::kChallengeTimer);

// One list for the whole test process, so entries outlive a test; SetUp and the close test clear
// it before they rely on its contents.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// What the window needs of the extras room.
class Extras : public game::RoomModule {
 public:
  explicit Extras(plat::Platform& p) : RoomModule(p) {
    Op("count_timer", [this](const Value&) { return Value(count_timer); });
    // Undoes GoToReplay: the minutes go back to 0, the clock returns to rm_extra and stops, and
    // the progress is "std" again in both the profile and common_impl. The room change comes last,
    // when that state is already in place.
    Bind("GoToSecretroom_end", [this] {
      Log().push_back("rm_extra.GoToSecretroom_end");
      count_timer = 0;
      plat::Scene& s = plat_.scene();
      s.Attach(kClock, "rm_extra");
      s.TimerStop(kClock);
      plat_.profile_global()["currentprogress"] = "std";
      plat_.modules().Get<game::common_impl>("common_impl")->SetCurrentProgress("std");
      testchapter::Shell(plat_).GotoRoom("rm_extra");
    });
  }
  void Init() override {}
  void GoToReplay(const std::string& scene) {
    plat_.profile_global()["currentprogress"] = "secret";
    plat_.modules().Get<game::common_impl>("common_impl")->SetCurrentProgress("secret");
    // Drops the scene's three-character prefix, so "ho_debris" gives the record "win_debris"; a
    // scene name must have such a prefix. The fresh record replaces the one left by an earlier
    // replay.
    game::progress::Record(plat_, "win_" + scene.substr(3)) = game::progress::NewRecord();
    count_timer = 0;
    plat_.scene().Attach(kClock, scene);
    Arm();
    testchapter::Shell(plat_).GotoRoom(scene, 1, true);
  }
  int count_timer = 0;
  // The challenge timer from a full minute, restarted at each end.
  void Arm() {
    // The callback arms the timer again, so it runs on in 60 s rounds while count_timer keeps the
    // finished ones. After 75 s the count is 1 and the timer stands 15 s into its second round.
    // Arming by hand starts a new round but leaves the count as it is.
    plat_.scene().TimerStart(kClock, 60, [this] {
      ++count_timer;
      Arm();
    });
  }
};

class Debris : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    // The entry is keyed by the module's own name, which lets one class serve both ho_debris and
    // mg_race. It needs the relations table that Chapter::Start creates; without one nothing is
    // set.
    if (game::GameHub& g = testchapter::Shell(plat_).game(); g.relations) (*g.relations)[Name()].exitroom = "rm_extra";
  }
};

// Stands in for the secret room, which this game does not build: what the
// window's challenge operations ask of it.
class SecretRoom : public plat::Module {
 public:
  explicit SecretRoom(plat::Platform& p) : Module(p) {
    Op("current_challenge", [this](const Value&) { return Value(challenge); });
    Op("current_npc", [this](const Value&) { return Value(npc); });
  }
  int challenge = 1;
  std::string npc = "witch";
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // The room names, progress names and an empty relations table are set up before LevelLoad, since
  // the rooms' Init fills that table. SecretroomAdd brings in the results window, which SetUp then
  // looks for under kRoot.
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    shell.game().room_names = {"rm_extra", "ho_debris", "mg_race"};
    shell.game().progress_names = {"win_debris"};
    shell.game().relations.emplace();
    plat_.modules().Call("interface_impl", "SecretroomAdd");
    shell.LevelLoad(std::string(kChapter), "std", "rm_extra");
  }
};

class ReplayResults : public ::testing::Test {
 public:
  // Modules and their assets are registered before Start, which runs the chapter that uses them. A
  // failed ASSERT here keeps the test body from running, so tests may count on standing in
  // rm_extra with the window present.
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/replaychapter/mod_replaychapter", "replaychapter");
    testchapter::Add<Extras>(mods, "assets/levels/replaychapter/rm_extra/mod_extra", "rm_extra");
    testchapter::Add<Debris>(mods, "assets/levels/replaychapter/ho_debris/mod_debris", "ho_debris");
    testchapter::Add<Debris>(mods, "assets/levels/replaychapter/mg_race/mod_race", "mg_race");
    h.WriteAsset("levels/replaychapter/rm_extra/mod_extra.json",
                 Value{{"objects", Value::array({Value{{"name", "rm_extra"}, {"kind", "object"}},
                                                 Value{{"name", kClock}, {"kind", "timer"}, {"parent", "rm_extra"}}})}});
    h.WriteAsset("levels/replaychapter/ho_debris/mod_debris.json",
                 Value{{"objects", Value::array({Value{{"name", "ho_debris"}, {"kind", "object"}}})}});
    h.WriteAsset("levels/replaychapter/mg_race/mod_race.json",
                 Value{{"objects", Value::array({Value{{"name", "mg_race"}, {"kind", "object"}}})}});
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_extra");
    ASSERT_TRUE(P().modules().Find(kRoot));
    Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  Value& Profile() { return P().profile_global(); }
  Extras& Extra() { return *P().modules().Get<Extras>("rm_extra"); }
  int_dialog_secretroom& Window() { return *P().modules().Get<int_dialog_secretroom>(kRoot); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  void Advance(double s) { f_.H().Advance(s); }
  // The 2 s wait for the room change also runs on the clock that GoToReplay armed. Arming it again
  // at the end takes them off: without that, a win after 1 min 15 s would read 1:17.
  void Replay() {
    Run([&] { Extra().GoToReplay("ho_debris"); });
    Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "ho_debris");
    // The clock from the moment the scene is on screen.
    Run([&] { Extra().Arm(); });
  }
  // The replay won `minutes` whole minutes and `seconds` into the next one.
  void WinAfter(int minutes, double seconds) {
    // The minutes are written straight into the counter instead of being waited for, so a run of
    // 61 min 5 s takes 5 s of test time. Keep `seconds` below 60, or the timer's restart adds a
    // minute on top.
    Extra().count_timer = minutes;
    Advance(seconds);
    Run([&] { Window().StopTimer(); });
  }
  bool Up() { return S().Active(kRoot) && S().Visible(kRoot) && S().InputOn(kRoot); }
  // Not the opposite of Up(): while the window closes, its input is already off but it is not yet
  // gone, so neither holds.
  bool Gone() { return !S().Active(kRoot) && !S().Visible(kRoot) && !S().InputOn(kRoot); }
  // Matches a part of a log line, and the log keeps earlier sounds; clear it first when the moment
  // of the sound matters.
  bool Heard(std::string_view path) {
    for (const std::string& line : P().sound().Log())
      if (line.find(path) != std::string::npos) return true;
    return false;
  }

 protected:
  testchapter::Fixture f_;
};

TEST(ReplayTimeFormat, MinutesAndTwoDigitSecondsWithHoursInFront) {
  struct Case {
    int_dialog_secretroom::Time t;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{{0, 0, 9}, "0:09"},
                                         {{0, 1, 15}, "1:15"},
                                         {{0, 3, 7}, "3:07"},
                                         {{0, 59, 59}, "59:59"},
                                         {{1, 5, 7}, "1:05:07"},
                                         {{12, 0, 0}, "12:00:00"}})
    EXPECT_EQ(int_dialog_secretroom::FormatTime(c.t), c.text);
}

TEST_F(ReplayResults, TheBestTimeIsKeptAndBothTimesShown) {
  struct Case {
    std::string name;
    // With no value the table is there but has no entry for the scene. A profile lacking the table
    // itself is a case of its own, tested further down.
    std::optional<Value> stored;  // the best time before; none: no entry
    int minutes;
    double seconds;
    std::string run_text, best_text;
    Value stored_after;
  };
  // The cases guard against comparing a single field: 1:15 beats 3:07 although 15 seconds is more
  // than 7, and 1:10:00 loses to 1:05:07 although 0 is less than 7. Part seconds are cut, not
  // rounded, so 14.6 is kept as 14.
  const std::vector<Case> cases = {
      {"first run, seconds cut", std::nullopt, 0, 14.6, "0:14", "0:14", Value::array({0, 0, 14})},
      {"first run of 59:59", std::nullopt, 59, 59, "59:59", "59:59", Value::array({0, 59, 59})},
      {"first run of 61 min 5 s", std::nullopt, 61, 5, "1:01:05", "1:01:05", Value::array({1, 1, 5})},
      {"faster run", Value::array({0, 3, 7}), 1, 15, "1:15", "1:15", Value::array({0, 1, 15})},
      {"slower run", Value::array({0, 1, 0}), 3, 7, "3:07", "1:00", Value::array({0, 1, 0})},
      {"as fast", Value::array({0, 3, 7}), 3, 7, "3:07", "3:07", Value::array({0, 3, 7})},
      {"slower than an hour's best", Value::array({1, 5, 7}), 70, 0.5, "1:10:00", "1:05:07",
       Value::array({1, 5, 7})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile()["replay_time"] = Value::object();
    if (c.stored) Profile()["replay_time"]["win_debris"] = *c.stored;
    Replay();
    WinAfter(c.minutes, c.seconds);
    EXPECT_EQ(S().ShownText(kNew), c.run_text);
    EXPECT_EQ(S().ShownText(kBest), c.best_text);
    // Compares the whole table, so a stray entry under another name would fail too.
    EXPECT_EQ(Profile()["replay_time"], Value({{"win_debris", c.stored_after}}));
    EXPECT_FALSE(S().TimerRunning(kClock)) << "the clock is frozen";
    // Ends the replay directly, without opening the window, so that the next case starts from
    // rm_extra with a stopped clock and no minutes.
    Run([&] { Extra().Call("GoToSecretroom_end"); });
    Advance(2);
  }
}

// The extras room's own clock: the minutes come from its restarts.
TEST_F(ReplayResults, TheExtrasRoomsMinutesCountIn) {
  Replay();
  // Crosses one restart of the clock: count_timer becomes 1 by itself and 15 s remain on the
  // running round.
  Advance(75);
  Run([&] { Window().StopTimer(); });
  EXPECT_EQ(S().ShownText(kNew), "1:15");
  EXPECT_EQ(Profile()["replay_time"]["win_debris"], Value::array({0, 1, 15}));
}

TEST_F(ReplayResults, AProfileWithoutTheTableStoresNothing) {
  Profile().erase("replay_time");
  Replay();
  WinAfter(2, 30);
  EXPECT_EQ(S().ShownText(kNew), "2:30");
  // With nowhere to look up a best time, the run counts as its own best for the display, and the
  // window must not create the table to keep it.
  EXPECT_EQ(S().ShownText(kBest), "2:30");
  EXPECT_FALSE(Profile().contains("replay_time"));
}

TEST_F(ReplayResults, OpeningScalesTheBodyInAndFadesTheWindowLate) {
  Replay();
  WinAfter(0, 20);
  // Opens through interface_impl, the way the game asks for the window by name, where the close
  // test calls ShowAnim on the window itself.
  Run([&] { P().modules().Get<game::interface_impl>("interface_impl")->ShowStarsWindow(); });
  EXPECT_TRUE(Heard(int_dialog_secretroom::kWinSound));
  EXPECT_TRUE(Up());
  Advance(0.25);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 0) << "unseen for the first half";
  EXPECT_GT(S().Get(kBody, plat::Prop::ScaleX), 0.5);
  // This is 0.65 s into the opening, past the end of both the fade and the scaling.
  Advance(0.4);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get(kBody, plat::Prop::ScaleX), 1);
  EXPECT_TRUE(Up());

  // The button's glow follows the pointer.
  ASSERT_TRUE(f_.H().Enter(kButton));
  Advance(0.31);
  EXPECT_DOUBLE_EQ(S().Get(kGlow, plat::Prop::Alpha), 1);
  ASSERT_TRUE(f_.H().Leave(kButton));
  Advance(0.31);
  EXPECT_DOUBLE_EQ(S().Get(kGlow, plat::Prop::Alpha), 0);
}

// The button closes from the start of the opening, the exit only from its
// end; the close ends the replay back in the extras room.
TEST_F(ReplayResults, TheCloseGoesBackToTheExtrasRoom) {
  struct Case {
    std::string control;
    double after;  // seconds into the opening
    bool closes;
  };
  for (const Case& c : {Case{kButton, 0.1, true}, Case{kExit, 0.1, false}, Case{kExit, 0.7, true},
                        Case{kButton, 0.7, true}}) {
    SCOPED_TRACE(c.control + " at " + std::to_string(c.after));
    Replay();
    WinAfter(0, 10);
    Run([&] { Window().ShowAnim(); });
    Advance(c.after);
    // Both logs still hold entries from the opening or from the pass before, which would satisfy
    // or spoil the checks below.
    Log().clear();
    P().sound().ClearLog();
    // The two controls answer to different events: the button to a release, the exit to a press.
    if (c.control == kButton)
      f_.H().Release(kButton);
    else
      f_.H().Press(kExit);
    // The early press on the exit must leave no trace: no click, and the window still up a second
    // later. The same press then closes it, so the checks after this block hold for every case.
    if (!c.closes) {
      EXPECT_FALSE(Heard(int_dialog_secretroom::kClickSound));
      Advance(1);
      EXPECT_TRUE(Up());
      f_.H().Press(kExit);
    }
    EXPECT_TRUE(Heard(int_dialog_secretroom::kClickSound));
    EXPECT_FALSE(S().InputOn(kRoot));
    EXPECT_TRUE(S().InputOn("obj_port_tap_down")) << "input swallowed";
    Advance(0.5);
    // The replay may end only once the closing animation is over: nothing is logged at 0.5 s, and
    // at 0.65 s the window is gone and the call has come exactly once.
    EXPECT_TRUE(Log().empty()) << testing::PrintToString(Log());
    Advance(0.15);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Log(), std::vector<std::string>{"rm_extra.GoToSecretroom_end"});
    Advance(2);
    EXPECT_EQ(game::GetCurrentRoom(P()), "rm_extra");
    EXPECT_EQ(game::HubsOf(P())->prg.current, "std");
    EXPECT_FALSE(S().InputOn("obj_port_tap_down"));
    EXPECT_FALSE(f_.H().Press(kExit)) << "the window is gone";
  }
}

// At a replay's win the hidden-object core hides the panels, stops the
// clock and opens the window by name.
TEST_F(ReplayResults, TheSceneCoresReplayWinFillsAndOpensTheWindow) {
  Replay();
  // Set after Replay(), which leaves the count at 0; with the 12.5 s that follow, the time is
  // 4:12.
  Extra().count_timer = 4;
  Advance(12.5);
  Run([&] { P().modules().Get<game::common_impl>("common_impl")->DialogHo_Show(); });
  EXPECT_EQ(S().ShownText(kNew), "4:12");
  EXPECT_EQ(S().ShownText(kBest), "4:12");
  EXPECT_TRUE(Up());
  EXPECT_EQ(game::progress::Record(P(), "win_debris")["done"], 1);
}

// ---- the secret-room challenge ----------------------------------------------------

class Challenge : public ReplayResults {
 public:
  // The base SetUp has to run first, as it starts the chapter whose scene gets these objects. They
  // are made by hand under the names the window uses. The bar's width of 500 makes one percent of
  // the time limit 5 units wide.
  void SetUp() override {
    ReplayResults::SetUp();
    testchapter::Add<SecretRoom>(P().modules(), "assets/test/rm_secretroom", "rm_secretroom");
    Run([&] { P().LoadModule("assets/test/rm_secretroom"); });
    S().Create(std::string(int_dialog_secretroom::kSecretTimer), plat::Kind::Timer, "layer_interface");
    S().Create(std::string(int_dialog_secretroom::kTimeBarTimer), plat::Kind::Timer, "layer_interface");
    S().Create(std::string(int_dialog_secretroom::kTimeBar), plat::Kind::Sprite, "layer_interface");
    S().Set(int_dialog_secretroom::kTimeBar, plat::Prop::Width, 500);
    S().Set(int_dialog_secretroom::kTimeBar, plat::Prop::Height, 24);
    S().Create(std::string(int_dialog_secretroom::kTimeBarText), plat::Kind::Text, "layer_interface");
  }
  SecretRoom& Room() { return *P().modules().Get<SecretRoom>("rm_secretroom"); }
  // The challenge's clock from its start value.
  void StartClock() { S().TimerStart(int_dialog_secretroom::kSecretTimer, 600); }
  // The bar shrinks by its crop; its Width stays at the full 500.
  double BarWidth() { return S().Get(int_dialog_secretroom::kTimeBar, plat::Prop::CropW); }
  std::string BarText() { return S().ShownText(int_dialog_secretroom::kTimeBarText); }
};

TEST_F(Challenge, TheTimeBarCountsTheLimitDownAndStopsAtTheEnd) {
  struct Step {
    double at;  // seconds since the challenge began
    double width;
    std::string text;
  };
  struct Case {
    int challenge;
    std::vector<Step> steps;
  };
  // The limit is 60 s for challenge 1 and 80 s for challenge 2. The width follows the time left in
  // whole percent, cut down: after 10 s of 80, 70 s are left, 87.5 % becomes 87 and the bar is 435
  // wide. It does not go below 1, as the last step shows. The text cuts part seconds, so 9.5 s
  // left reads 0:09.
  const std::vector<Case> cases = {
      {1, {{0, 500, "1:00"}, {15, 375, "0:45"}, {50.5, 75, "0:09"}, {55.5, 35, "0:04"}, {59.5, 1, "0:00"}}},
      {2, {{0, 500, "1:20"}, {9.5, 440, "1:10"}, {10, 435, "1:10"}, {15, 405, "1:05"}, {70, 60, "0:10"},
           {79.5, 1, "0:00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.challenge);
    Room().challenge = c.challenge;
    StartClock();
    Run([&] { Window().TimeBarDecrease(); });
    double now = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.at);
      // Steps are given from the start of the challenge, so the clock moves by the difference:
      // from 15 to 50.5 it advances 35.5 s.
      Advance(step.at - now);
      now = step.at;
      EXPECT_DOUBLE_EQ(BarWidth(), step.width);
      EXPECT_EQ(BarText(), step.text);
    }
    EXPECT_FALSE(S().TimerRunning(int_dialog_secretroom::kTimeBarTimer)) << "the updates stop at the end";
    Advance(5);
    EXPECT_EQ(BarText(), "0:00");
  }
}

TEST_F(Challenge, TheStarRatesTheWinAndAddsUpPerCharacterAndChallenge) {
  EXPECT_EQ(int_dialog_secretroom::TimeBarText(7), "0:07");
  struct Case {
    std::string room;
    double elapsed;
    int percent;
  };
  // The rating is 100 until 50 s before the limit, then falls by 2 for each second and is cut to a
  // whole number: in ho_debris, 35 s leaves 25 s and gives 50, and 59.4 s gives 1. From the limit
  // on it is a flat 10. mg_race has the limit of 80 s, so its fall starts at 30 s.
  const std::vector<Case> cases = {
      {"ho_debris", 5, 100}, {"ho_debris", 10, 100}, {"ho_debris", 35, 50}, {"ho_debris", 59.4, 1},
      {"ho_debris", 60, 10}, {"ho_debris", 300, 10}, {"mg_race", 30, 100},  {"mg_race", 55, 50},
      {"mg_race", 80, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room + " after " + std::to_string(c.elapsed));
    // Each case starts again from 20 stored for the witch's challenge 1, so sums do not carry over
    // from one case to the next.
    Profile()["secretroom"] = Value{{"stars_state", Value{{"witch", Value{{"1", 20}}}}}};
    Run([&] { testchapter::Shell(P()).GotoRoom(c.room); });
    Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), c.room);
    // Started after the room change, so the 2 s spent on it do not count against the rating.
    StartClock();
    Advance(c.elapsed);
    Run([&] { Window().SetStar(); });
    EXPECT_FALSE(S().TimerRunning(int_dialog_secretroom::kSecretTimer));
    EXPECT_EQ(S().ShownText(int_dialog_secretroom::kPercent), std::to_string(c.percent) + " %");
    EXPECT_NEAR(S().Get(int_dialog_secretroom::kStar, plat::Prop::CropW), 140.0 * c.percent / 100, 1e-9);
    const Value& stars = Profile()["secretroom"]["stars_state"]["witch"];
    // The record's key follows the room being played: mg_race writes under "2" although
    // current_challenge still answers 1, and the 20 under "1" stays untouched. In ho_debris the
    // rating is added to the 20, so 50 gives 70 and 100 stops at 100.
    if (c.room == "mg_race") {
      EXPECT_EQ(stars["1"], 20);
      EXPECT_EQ(stars["2"], c.percent);
    } else {
      EXPECT_EQ(stars["1"], std::min(100, 20 + c.percent)) << "capped at 100";
    }
  }

  // Another character starts its own record; a profile whose table is no table keeps it.
  Room().npc = "troll";
  // The last case left the player in mg_race and the clock has just begun, so the troll's new
  // record is 100 under "2".
  StartClock();
  Run([&] { Window().SetStar(); });
  EXPECT_EQ(Profile()["secretroom"]["stars_state"]["troll"], Value({{"2", 100}}));
  // A number in place of the table must survive SetStar unchanged, and the trace must say why
  // nothing was stored.
  Profile()["secretroom"] = 7;
  StartClock();
  Run([&] { Window().SetStar(); });
  EXPECT_EQ(Profile()["secretroom"], 7);
  EXPECT_TRUE(f_.H().TraceHas("secret-room stars are not a table"));
}

}  // namespace
