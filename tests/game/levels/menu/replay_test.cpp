// Replays of single scenes from the extras room, on the real core, panels
// and results window: a tiny hidden-object scene "ho_debris" and a tiny
// minigame "mg_pursuit" of the test's own, written where chapter 1's would
// lie. Locked scenes, the clock, the results window and the way back, the
// best time, the leave dialog, a second replay, and the minigame's buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/interface.h"
#include "platform/cursors.h"

namespace {

using extratest::Room;
using game::int_dialog_secretroom;
using game::rm_extra;
using plat::Value;

// Each name stands for two sprites: spr_debris_<item>, which is clicked in the scene, and
// itm_debris_<item>, kept under the hidden obj_debris_items. A name added here gets both from
// SetUp, and a snapshot from Init.
const std::vector<std::string> kItems = {"brick", "plank", "tile"};
const std::string kExit = "grm_debris_doctorstudy";
const std::string kWindow = "int_dialog_secretroom";

// How often DebrisScene was initialised and loaded. The counts live outside the module, so a test
// can read them without holding the scene.
struct Counts {
  int init = 0, load = 0;
};
// Handed out by reference, so the scene can count up and SetUp can reset both numbers with one
// assignment.
Counts& Debris() {
  static Counts c;
  return c;
}

// Builds one entry of a scene's object list. The properties come by value and are completed here;
// a "name" or "kind" already among them would be overwritten.
Value Obj(std::string name, std::string kind, Value more = Value::object()) {
  more["name"] = std::move(name);
  more["kind"] = std::move(kind);
  return more;
}

game::CmnHub& Cmn(plat::Platform& p) { return game::HubsOf(p)->cmn; }
game::interface& Manager(plat::Platform& p) { return *p.modules().Get<game::interface>("interface"); }
game::interface_impl& Panels(plat::Platform& p) { return *p.modules().Get<game::interface_impl>("interface_impl"); }
// Tells a replay from the story by the profile's current progress, the same value the tests expect
// to be "std" again after the return.
bool InSecret(plat::Platform& p) { return plat::Str(p.profile_global()["currentprogress"]) == "secret"; }

// A hidden-object scene that follows the replay contract: its Init keeps
// snapshots of what a play deletes, each replay entry restores them, shows the item panel and the hint
// button and binds its exit to the extras room; the core's completion ends it.
class DebrisScene : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  // Runs once per loaded module, not once per replay, so the snapshots must be taken here, while
  // all the items still exist. After a win the found sprites are gone and could no longer be
  // copied.
  void Init() override {
    ++Debris().init;
    game::GameHub& g = game::HubsOf(plat_)->game;
    if (g.relations) (*g.relations)[Name()].exitroom = "rm_doctorstudy";
    // What a play deletes: the found objects (never the root, which hangs
    // where the room switcher puts it).
    for (const std::string& i : kItems) snapshots_.push_back(plat_.scene().Snapshot("spr_debris_" + i));
  }
  void Load() override { ++Debris().load; }
  // Prepares every entry, first or repeated. The found sprites come back first, so that the panel
  // list built below names sprites that exist again; the exit takes input last, once its handlers
  // are in place.
  void PreOpen() override {
    plat::Scene& s = plat_.scene();
    // Only a replay restores. The first one does so too, although nothing has been deleted by
    // then.
    if (InSecret(plat_))
      for (const Value& snap : snapshots_) s.Restore(snap);
    Cmn(plat_).InitHo("debris");
    Value list = Value::array();
    for (const std::string& i : kItems) Panels(plat_).ItemPanelItemAdd(list, i, 0, "spr_debris_" + i);
    Panels(plat_).ItemPanelShow(list);
    game::interface& m = Manager(plat_);
    m.WidgetSetVisible(game::InterfaceWidget_BtnHint, true);
    m.WidgetSetInput(game::InterfaceWidget_BtnHint, true);
    plat::Input& in = plat_.input();
    // The exit acts on release alone. Its handlers name module and function as text, so renaming
    // GoToSecretroom or GateMouseEnter in rm_extra would break the exit without a compile error
    // here.
    in.ClearHandler(kExit, plat::Event::Press);
    in.SetHandler(kExit, plat::Event::Release, plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false});
    in.SetHandler(kExit, plat::Event::Enter,
                  plat::Handler{"rm_extra", "GateMouseEnter",
                                Value::array({"debris_doctorstudy", "CURSOR_DOWN", "extra"}), false});
    in.SetHandler(kExit, plat::Event::Leave,
                  plat::Handler{"common_impl", "GateMouseLeave", Value::array({"debris_doctorstudy"}), false});
    s.SetInput(kExit, true);
  }
  // Takes back what PreOpen switched on. The item panel and the hint button belong to the shared
  // interface, not to this scene, so they have to be put away by hand before the extras room
  // appears.
  void PreClose() override {
    Panels(plat_).ItemPanelHide();
    plat_.scene().SetInput(kExit, false);
    game::interface& m = Manager(plat_);
    m.WidgetSetVisible(game::InterfaceWidget_BtnHint, false);
    m.WidgetSetInput(game::InterfaceWidget_BtnHint, false);
  }

 private:
  // One snapshot per entry of kItems, in that order. Filled in Init and never emptied, so the same
  // copies serve each later replay.
  std::vector<Value> snapshots_;
};

// A minigame of one click that follows the replay contract.
class PursuitGame : public game::RoomModule {
 public:
  // The bound names are how data and other modules reach the game: the target's click event calls
  // "mg_pursuit:clk_target". Reset is bound to an empty function, as a game of one click has no
  // state to put back.
  explicit PursuitGame(plat::Platform& p) : RoomModule(p) {
    Bind("clk_target", [this] { Win(); });
    Bind("Reset", [] {});
  }
  void Init() override {}
  // Win switches the target's input off, so each entry has to switch it on again; otherwise a
  // second replay could not be won.
  void PreOpen() override { plat_.scene().SetInput("spr_pursuit_target", true); }
  // Keeps the answer of MiniGameShow in first_show, where the minigame test reads it after the
  // transition.
  void Open() override {
    Value first;
    plat_.modules().Call("rm_extra", "MiniGameShow", Value::array(), &first);
    first_show = plat::Flag(first);
  }
  // Covers leaving without a win. After a win the event is done and Win has already called
  // MiniGameHide, so the call is not made twice.
  void PreClose() override {
    if (!Cmn(plat_).IsEventDone("win_pursuit")) plat_.modules().Call("rm_extra", "MiniGameHide");
  }
  bool first_show = false;

 private:
  // The target stops taking input first, so a second tap cannot win again. The clock is stopped
  // before the results window is shown, and the event is marked done here, which PreClose relies
  // on later.
  void Win() {
    plat_.scene().SetInput("spr_pursuit_target", false);
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call(kWindow, "StopTimer");
    Cmn(plat_).SetEventDone("win_pursuit");
    Panels(plat_).ShowStarsWindow();
  }
};

// Sets up both small scenes and enters the extras room. A typical test unlocks a scene in the
// profile, calls Start, plays with FindAll or a click, and returns through CloseWindow; the time
// steps in these helpers are long enough for the animations in between.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counts are static and outlive a test, so without this reset a test would also see the
    // loads of those run before it in the same process.
    Debris() = {};
    hoatest::Harness& h = r_.H();
    h.Register<DebrisScene>("assets/levels/level1/ho_debris/mod_debris", "ho_debris");
    h.Register<PursuitGame>("assets/levels/level1/mg_pursuit/mod_pursuit", "mg_pursuit");
    // The exit starts without input and its glow with alpha 0. The scene's PreOpen enables the
    // former, and the hover test watches the latter rise to 1.
    Value debris = Value::array(
        {Obj("ho_debris", "object"),
         Obj("spr_debris_bg", "sprite",
             {{"parent", "ho_debris"}, {"x", 512}, {"y", 384}, {"width", 1024}, {"height", 768}, {"input", false}}),
         Obj("obj_debris_items", "object", {{"parent", "ho_debris"}, {"visible", false}}),
         Obj(kExit, "object",
             {{"parent", "ho_debris"},
              {"x", 512},
              {"y", 700},
              {"input", false},
              {"input_rect", Value::array({-100, -40, 200, 80})}}),
         Obj(kExit + "_focus", "sprite",
             {{"parent", "ho_debris"}, {"x", 512}, {"y", 700}, {"alpha", 0}, {"input", false}})});
    // The items stand 250 apart at x = 150, 400 and 650. At 60 wide they don't overlap, so each
    // click can hit only the one it means.
    for (std::size_t i = 0; i < kItems.size(); ++i) {
      const std::string& item = kItems[i];
      debris.push_back(Obj("spr_debris_" + item, "sprite",
                           {{"parent", "ho_debris"},
                            {"x", 150 + 250 * static_cast<int>(i)},
                            {"y", 200},
                            {"width", 60},
                            {"height", 60},
                            {"input", false},
                            {"events", {{"click", {{"call", "common_impl:HoItemFind"}, {"sender", true}}}}}}));
      debris.push_back(Obj("itm_debris_" + item, "sprite",
                           {{"parent", "obj_debris_items"}, {"width", 60}, {"height", 60}, {"input", false}}));
    }
    h.WriteAsset("levels/level1/ho_debris/mod_debris.json", Value{{"objects", debris}});
    h.WriteAsset("levels/level1/mg_pursuit/mod_pursuit.json",
                 Value{{"objects", Value::array({Obj("mg_pursuit", "object"),
                                                 Obj("spr_pursuit_target", "sprite",
                                                     {{"parent", "mg_pursuit"},
                                                      {"x", 512},
                                                      {"y", 384},
                                                      {"width", 80},
                                                      {"height", 80},
                                                      {"events", {{"click", "mg_pursuit:clk_target"}}}})})}});
    // Comes last, when modules and scene files are in place. Entering the room does not load the
    // scenes themselves: the test of the locked ones finds no module for them.
    r_.Enter();
  }

  plat::Platform& P() { return r_.P(); }
  plat::Scene& S() { return r_.S(); }
  hoatest::Harness& H() { return r_.H(); }
  Value& Profile() { return r_.Profile(); }
  // A reference into the live profile, so each call shows the record as it is at that moment,
  // including the reset at the start of a second replay.
  Value& SecretRecord(const std::string& name) { return Profile()["progress"]["secret"][name]; }

  // Marks a scene as won in the story; the set is "playedhops" or "playedgames". A card already
  // drawn keeps its locked picture, so tests that look at the card call Reenter next, while those
  // that only play go straight to Start.
  void Unlock(const char* set, const char* key) { Profile()[set][key] = 1; }
  // Back to the extras room so that its cards are drawn afresh.
  void Reenter() {
    r_.Visit("rm_menu");
    r_.Visit("rm_extra");
  }
  // The replay's start as the player makes it; the scene on screen after the transition.
  void Start(std::string_view section) {
    r_.Section(section);
    // A failed ASSERT leaves only this helper, not the calling test. That is why tests check the
    // room on screen again after Start.
    ASSERT_TRUE(r_.Play());
    // Play itself takes 0.5 s, so the challenge clock has run for 2 s when Start returns. The
    // best-time test subtracts exactly that.
    H().Advance(1.5);
  }
  // Waits a second after each find, and one more at the end for the scene's completion and the
  // results window.
  void FindAll() {
    for (const std::string& item : kItems) {
      ASSERT_TRUE(H().Click("spr_debris_" + item)) << item;
      H().Advance(1);
    }
    H().Advance(1);
  }
  // Both conditions count: a window that is visible but takes no input could not be closed with
  // its button.
  bool WindowUp() { return S().Visible(kWindow) && S().InputOn(kWindow); }
  // The results window's button, and the closing animation to its end.
  void CloseWindow() {
    ASSERT_TRUE(H().Release(std::string(int_dialog_secretroom::kButton)));
    H().Advance(2);
  }
  // The stored time as [hours, minutes, seconds], or null when the scene has none yet.
  Value Best(const char* key) { return Profile()["replay_time"].value(key, Value()); }

  Room r_;
};

TEST_F(Replay, ALockedSceneOnlySaysSo) {
  struct Case {
    std::string section, dialog, module, card;
  };
  for (const Case& c :
       std::vector<Case>{{"hop", "playhop", "ho_debris", "assets/levels/menu/rm_extra/ho/ho_1_a"},
                         {"minigame", "playmg", "mg_pursuit", "assets/levels/menu/rm_extra/mg/mg_1_a"}}) {
    SCOPED_TRACE(c.section);
    // The locked card's picture ends in "_a"; the same card without that ending is what a won
    // scene shows.
    EXPECT_EQ(S().GetResource("spr_extra_" + c.section + "_back"), c.card);
    r_.Section(c.section);
    ASSERT_TRUE(r_.Play());
    EXPECT_EQ(r_.Message(), c.dialog);
    ASSERT_TRUE(r_.DialogButton("center"));
    EXPECT_EQ(r_.F().OnScreen(), "rm_extra");
    EXPECT_FALSE(InSecret(P()));
    EXPECT_EQ(game::HubsOf(P())->prg.current, "");
    // The refusal comes before any loading, so the scene's module must not exist at all.
    EXPECT_EQ(P().modules().Find(c.module), nullptr);
  }
}

// In words, a replay page says which scene its card shows and whether Go plays it.
TEST_F(Replay, TheCardOfAReplayPageIsSaidInWords) {
  // Collects the lines of ViewState as plain strings. An empty list is a valid answer, given by a
  // page without a card.
  auto state = [&] {
    Value out;
    EXPECT_TRUE(P().modules().Call("rm_extra", "ViewState", Value::array(), &out));
    std::vector<std::string> lines;
    for (const Value& l : out) lines.push_back(plat::Str(l));
    return lines;
  };
  EXPECT_THAT(state(), testing::IsEmpty()) << "the bonus chapter's page has no card";
  r_.Section("minigame");
  EXPECT_THAT(state(), testing::ElementsAre("puzzle 1 of 13, Chase: not won in the story yet"));
  Unlock("playedhops", "win_debris");
  Reenter();
  r_.Section("hop");
  EXPECT_THAT(state(), testing::ElementsAre("hidden-object scene 1 of 15, Debris: won in the story, Go plays it"));
  // A scene of a chapter not built yet is named all the same, by its place in the list and its name.
  for (int n = 0; n < 7; ++n) ASSERT_TRUE(H().Click("spr_extra_arr_hop_right"));
  // Seven steps to the right from scene 1 lead to scene 8.
  EXPECT_THAT(state(), testing::ElementsAre("hidden-object scene 8 of 15, Fisherman's hut: not won in the story yet"));
}

TEST_F(Replay, AWonReplayEndsInTheResultsWindowAndBackInTheExtrasRoom) {
  Unlock("playedhops", "win_debris");
  Reenter();
  EXPECT_EQ(S().GetResource("spr_extra_hop_back"), "assets/levels/menu/rm_extra/ho/ho_1");
  EXPECT_EQ(S().Get("spr_extra_hop_time", plat::Prop::Alpha), 0) << "no time yet";
  Start("hop");
  ASSERT_EQ(r_.F().OnScreen(), "ho_debris");
  EXPECT_TRUE(InSecret(P()));
  EXPECT_EQ(game::HubsOf(P())->prg.current, "secret");
  EXPECT_TRUE(S().Visible("int_button_hint") && P().input().TakesInput("int_button_hint"));
  EXPECT_TRUE(S().TimerRunning(rm_extra::kChallengeTimer));
  EXPECT_EQ(Debris().init, 1);
  EXPECT_EQ(Debris().load, 1);

  FindAll();
  ASSERT_TRUE(WindowUp());
  EXPECT_FALSE(S().TimerRunning(rm_extra::kChallengeTimer)) << "the clock stopped at the win";
  EXPECT_EQ(SecretRecord("win_debris")["done"], 1);
  const Value best = Best("win_debris");
  ASSERT_TRUE(best.is_array());
  // The expected text is made from the stored time, so the test holds whatever number of seconds
  // the run took.
  const std::string shown = int_dialog_secretroom::FormatTime(
      {static_cast<int>(best[0]), static_cast<int>(best[1]), static_cast<int>(best[2])});
  EXPECT_EQ(H().Text(std::string(int_dialog_secretroom::kTimeNew)), shown);

  CloseWindow();
  EXPECT_EQ(r_.F().OnScreen(), "rm_extra");
  EXPECT_FALSE(InSecret(P()));
  EXPECT_EQ(plat::Str(Profile()["currentprogress"]), "std");
  EXPECT_EQ(game::HubsOf(P())->prg.current, "std");
  // The timer must be back under the extras room, stopped, and its minute count at 0, or the next
  // replay would begin with time already on the clock.
  EXPECT_EQ(S().ParentName(rm_extra::kChallengeTimer), "rm_extra");
  EXPECT_FALSE(S().TimerRunning(rm_extra::kChallengeTimer));
  EXPECT_EQ(r_.Extra().count_timer, 0);
  EXPECT_FALSE(S().Visible("int_button_hint"));
  // The card shows the new best time at once.
  EXPECT_EQ(S().Get("spr_extra_hop_time", plat::Prop::Alpha), 1);
  EXPECT_EQ(H().Text("txt_extra_hop_time"), "Best time: " + shown);
}

// The clock runs from the start, through the transition, and counts whole
// minutes; over an hour the window shows hours.
TEST_F(Replay, TheClockCountsFromTheStartInMinutesAndSeconds) {
  struct Case {
    double seconds;     // after the release of the action button
    int extra_minutes;  // added to the counted ones before the win
    Value stored;
    std::string shown;
  };
  Unlock("playedhops", "win_debris");
  // 75 s give one minute and 15 s, stored as [0, 1, 15]. In the second case 4 s plus 61 added
  // minutes make 1 h 1 min 4 s, stored as [1, 1, 4].
  for (const Case& c :
       std::vector<Case>{{75, 0, Value::array({0, 1, 15}), "1:15"}, {4, 61, Value::array({1, 1, 4}), "1:01:04"}}) {
    SCOPED_TRACE(c.shown);
    // Cleared for each case: 1:01:04 is longer than 1:15 and would not replace it as best time.
    Profile()["replay_time"] = Value::object();
    r_.Section("hop");
    ASSERT_TRUE(r_.Play());  // 0.5 s
    H().Advance(c.seconds - 0.5);
    // count_timer holds whole minutes, so adding to it stands in for over an hour of simulated
    // play.
    r_.Extra().count_timer += c.extra_minutes;
    // Stops the clock directly instead of finding the items, whose waits would add seconds to the
    // time under test.
    r_.F().Run([&] { P().modules().Call(kWindow, "StopTimer"); });
    EXPECT_EQ(H().Text(std::string(int_dialog_secretroom::kTimeNew)), c.shown);
    EXPECT_EQ(Best("win_debris"), c.stored);
    r_.F().Run([&] { r_.Extra().GoToSecretroom_end(); });
    H().Advance(2);
    EXPECT_EQ(H().Text("txt_extra_hop_time"), "Best time: " + c.shown);
  }
}

TEST_F(Replay, TheBestTimeChangesOnlyForAShorterRun) {
  Unlock("playedhops", "win_debris");
  Profile()["replay_time"] = Value::object();
  // The runs build on each other, as the profile is kept between them: 30 s sets the best time, 40
  // s leaves it at 0:30, and 20 s lowers it to 0:20.
  for (const auto& [seconds, best] :
       std::vector<std::pair<double, std::string>>{{30, "0:30"}, {40, "0:30"}, {20, "0:20"}}) {
    SCOPED_TRACE(seconds);
    Start("hop");
    H().Advance(seconds - 2);
    r_.F().Run([&] { P().modules().Call(kWindow, "StopTimer"); });
    EXPECT_EQ(H().Text(std::string(int_dialog_secretroom::kTimeBest)), best);
    r_.F().Run([&] { r_.Extra().GoToSecretroom_end(); });
    H().Advance(2);
  }
  EXPECT_EQ(Best("win_debris"), Value::array({0, 0, 20}));
}

TEST_F(Replay, TheExitAsksAndLeavesWithoutATime) {
  Unlock("playedhops", "win_debris");
  Start("hop");
  ASSERT_EQ(r_.F().OnScreen(), "ho_debris");

  // The exit's hover: the down-arrow cursor, its glow and the popup back to the extras room.
  ASSERT_TRUE(H().Enter(kExit));
  // The popup appears only after its delay, so the check waits just past it.
  H().Advance(game::int_popup::DELAY_TIME + 0.1);
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DOWN");
  EXPECT_EQ(S().Get(kExit + "_focus", plat::Prop::Alpha), 1);
  EXPECT_EQ(S().GetText(game::int_popup::kText), "pop_extra");
  ASSERT_TRUE(H().Leave(kExit));

  ASSERT_TRUE(H().Release(kExit));
  H().Advance(1);
  ASSERT_EQ(r_.Message(), "secretroom_leave_challenge");
  // The right button means no: the dialog closes, and both the clock and the replay go on.
  ASSERT_TRUE(r_.DialogButton("right"));
  EXPECT_EQ(r_.Message(), "");
  EXPECT_EQ(r_.F().OnScreen(), "ho_debris") << "no goes on";
  EXPECT_TRUE(S().TimerRunning(rm_extra::kChallengeTimer));
  EXPECT_TRUE(InSecret(P()));

  ASSERT_TRUE(H().Release(kExit));
  H().Advance(1);
  ASSERT_EQ(r_.Message(), "secretroom_leave_challenge");
  // The left button means yes. It leads back like a win does, but StopTimer's result must not
  // appear in the profile.
  ASSERT_TRUE(r_.DialogButton("left"));
  H().Advance(1);
  EXPECT_EQ(r_.F().OnScreen(), "rm_extra");
  EXPECT_FALSE(InSecret(P()));
  EXPECT_EQ(game::HubsOf(P())->prg.current, "std");
  EXPECT_TRUE(Best("win_debris").is_null()) << "no time kept";
  EXPECT_FALSE(S().TimerRunning(rm_extra::kChallengeTimer));
}

TEST_F(Replay, ASecondReplayStartsAfreshWithoutLoadingTheSceneAgain) {
  Unlock("playedhops", "win_debris");
  Start("hop");
  FindAll();
  CloseWindow();
  ASSERT_EQ(r_.F().OnScreen(), "rm_extra");
  for (const std::string& item : kItems) EXPECT_FALSE(S().Exists("spr_debris_" + item)) << item << " found";

  Start("hop");
  ASSERT_EQ(r_.F().OnScreen(), "ho_debris");
  // Still one load after two replays, so the items seen below come from the snapshots and not from
  // the scene file.
  EXPECT_EQ(Debris().init, 1);
  EXPECT_EQ(Debris().load, 1);
  // The record of the first win is wiped at the start, or the scene would count as finished before
  // anything is found.
  EXPECT_EQ(SecretRecord("win_debris")["done"], 0);
  EXPECT_EQ(SecretRecord("win_debris")["found"], Value::array());
  for (const std::string& item : kItems) EXPECT_TRUE(S().Exists("spr_debris_" + item)) << item;
  FindAll();
  EXPECT_TRUE(WindowUp()) << "won again";
}

TEST_F(Replay, AMinigameReplayHasInfoAndResetButNoHintOrSkip) {
  Unlock("playedgames", "win_pursuit");
  Reenter();
  EXPECT_EQ(S().GetResource("spr_extra_minigame_back"), "assets/levels/menu/rm_extra/mg/mg_1");
  Start("minigame");
  ASSERT_EQ(r_.F().OnScreen(), "mg_pursuit");
  H().Advance(1);
  EXPECT_TRUE(P().modules().Get<PursuitGame>("mg_pursuit")->first_show);
  EXPECT_TRUE(game::progress::IsStarted(SecretRecord("win_pursuit")));
  EXPECT_TRUE(S().Visible("int_button_info"));
  EXPECT_TRUE(S().Visible("int_button_reset"));
  EXPECT_FALSE(S().Visible("int_button_hint"));
  // Stronger than being hidden: the skip button must not have been loaded at all.
  EXPECT_FALSE(Manager(P()).IsWidgetLoaded(game::InterfaceWidget_BtnSkip));

  ASSERT_TRUE(H().Click("spr_pursuit_target"));
  H().Advance(1);
  ASSERT_TRUE(WindowUp());
  EXPECT_TRUE(Best("win_pursuit").is_array());
  CloseWindow();
  EXPECT_EQ(r_.F().OnScreen(), "rm_extra");
  EXPECT_EQ(game::HubsOf(P())->prg.current, "std");
  // These buttons sit in the shared interface, so they would stay visible over the extras room if
  // the game did not hide them.
  EXPECT_FALSE(S().Visible("int_button_info"));
  EXPECT_FALSE(S().Visible("int_button_reset"));
}

}  // namespace
