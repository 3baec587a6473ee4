// The winged-key minigame on the real game: the maze's data against its
// stages, the shortest routes played through the arrow controls, a move's
// timing, refusals, the hover indicators, the reset, the skip, re-entries
// after a reload and after the win, the take, the hall's magnets, and a
// replay from the extras room.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level1/mg_key/mg_key.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "room_driver.h"

namespace {

using game::mg_key;
using plat::Value;
namespace tab = game::mg_key_tables;

constexpr std::string_view kRoom = "mg_key";
constexpr std::string_view kAudio = "assets/levels/level1/mg_key/audio/";
const std::vector<std::string> kBase = {"beg_level1", "tutor_11", "use_magnet", "opn_key"};

std::string Arrow(int n) { return "obj_key_arrow_" + std::to_string(n); }
std::string Magnet(int m) { return "obj_key_magnet_" + std::to_string(m); }
std::string Indicator(int a, bool right) {
  return "spr_key_wingedkey_arrow_" + std::to_string(a) + (right ? "_right" : "_wrong");
}

// The routes the shortest ways take, stage by stage, and the nodes they pass.
struct Route {
  int stage;
  std::vector<int> arrows;
  std::vector<int> nodes;
};
const std::vector<Route>& Routes() {
  static const std::vector<Route> r = {
      {1, {1, 7, 1, 7, 2, 5, 3, 1, 5, 7}, {2, 23, 24, 25, 26, 28, 29, 30, 21, 22}},
      {2, {1, 6, 3, 5, 3, 5, 1, 6, 6, 1}, {33, 34, 37, 36, 45, 42, 47, 46, 48, 49}},
      {3, {5, 2, 5, 1, 1, 6, 1, 5, 1, 5, 2, 5}, {50, 51, 52, 54, 55, 57, 58, 59, 61, 62, 63, 71}},
  };
  return r;
}

class Driver : public level1test::RoomDriver<mg_key> {
 public:
  Driver() : RoomDriver({}, kRoom, kAudio, kBase) {}

  Value& Rec() { return game::progress::RecordInUse(P(), "win_key"); }
  double Get(std::string_view o, plat::Prop p) { return S().Get(o, p); }
  plat::Point KeyAt() { return {Get(mg_key::kKey, plat::Prop::X), Get(mg_key::kKey, plat::Prop::Y)}; }
  static plat::Point NodeAt(int n) { return {tab::At(n).x, tab::At(n).y}; }

  // A player's click where the object is on screen, through the hit test.
  void Tap(std::string_view name) {
    const plat::Point at = S().ToField(name);
    F().Run([&] {
      plat::Input& in = P().input();
      in.PointerMove(at);
      in.PointerDown(at);
      in.PointerUp(at);
    });
  }
  void Hover(std::string_view name) {
    const plat::Point at = S().ToField(name);
    F().Run([&] { P().input().PointerMove(at); });
  }
  void Away() {
    F().Run([&] { P().input().PointerMove({512, 10}); });
  }
  void Settle(double most = 10) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
    H().Advance(0.05);
  }
  void Play(const Route& r) {
    for (std::size_t i = 0; i < r.arrows.size(); ++i) {
      SCOPED_TRACE("stage " + std::to_string(r.stage) + " move " + std::to_string(i + 1));
      ASSERT_FALSE(Locked());
      Tap(Arrow(r.arrows[i]));
      EXPECT_EQ(Room().Node(), r.nodes[i]) << "the move counts at the click";
      Settle();
    }
  }
  // Into the minigame with the state given (written after the load).
  void EnterAt(int stage, int node, const std::vector<std::string>& done = {}) {
    LoadWith(done);
    F().Run([&] { Rec()["state"] = Value::array({stage, node}); });
    F().Run([&] { F().Common().GotoRoom("rm_doctorstudy"); });
    H().Advance(2);
    Walk();
    Settle();
  }
  bool Seamless() { return P().trace().Seams().empty(); }
};

class Key : public ::testing::Test, public Driver {};

// ---- the maze's data ----------------------------------------------------------------------------

// What each stage reaches from its start, without passing its end node.
std::set<int> Reach(int from, int end) {
  std::set<int> seen = {from};
  std::deque<int> todo = {from};
  while (!todo.empty()) {
    const int n = todo.front();
    todo.pop_front();
    if (n == end) continue;
    for (const tab::Exit& e : tab::At(n).exits)
      if (seen.insert(e.node).second) todo.push_back(e.node);
  }
  return seen;
}

TEST(KeyMaze, EachStageReachesItsOwnNodesAndItsEndFromEveryOne) {
  std::set<int> one;
  for (int n = 1; n <= 32; ++n) one.insert(n);
  const std::vector<std::set<int>> want = {
      one,
      {22, 33, 34, 36, 37, 38, 39, 42, 43, 45, 46, 47, 48, 49},
      {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63, 71},
  };
  const std::vector<int> start = {1, 22, 49};
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const int end = tab::kStages[static_cast<std::size_t>(s - 1)].end;
    const std::set<int> got = Reach(start[static_cast<std::size_t>(s - 1)], end);
    EXPECT_EQ(got, want[static_cast<std::size_t>(s - 1)]);
    for (int n : got) EXPECT_TRUE(Reach(n, end).contains(end)) << "from node " << n;
  }
}

// Paths walk both ways on opposite arrows, but for the listed one-way paths
// and the way back from 61 to 59 on arrow 4.
TEST(KeyMaze, PathsGoBackOnTheOppositeArrowButTheListedOnes) {
  auto opposite = [](int a) { return a % 2 == 1 ? a + 1 : a - 1; };
  const std::set<std::pair<int, int>> one_way = {{21, 22}, {48, 49}, {63, 71}, {65, 59}, {59, 61}, {61, 59}};
  for (int n = 1; n <= tab::kNodes; ++n) {
    std::set<int> arrows;
    for (const tab::Exit& e : tab::At(n).exits) {
      EXPECT_TRUE(arrows.insert(e.arrow).second) << "node " << n << " has arrow " << e.arrow << " twice";
      if (one_way.contains({n, e.node})) continue;
      EXPECT_EQ(tab::CheckDirection(e.node, opposite(e.arrow)), n) << n << " -> " << e.node;
    }
  }
  struct Case {
    int node, arrow, to;
  };
  for (const Case& c : std::vector<Case>{{61, 4, 59}, {61, 2, 0}, {59, 1, 61}, {65, 3, 59}, {22, 2, 0}, {22, 1, 33},
                                         {71, 2, 0}, {35, 1, 0}, {2, 7, 23}, {0, 1, 0}, {72, 1, 0}, {1, 9, 0}})
    EXPECT_EQ(tab::CheckDirection(c.node, c.arrow), c.to) << c.node << " on " << c.arrow;
}

// ---- moves ----------------------------------------------------------------------------------------

// The three shortest routes one after the other, through the arrow controls:
// each stage's end drops its magnet and scrolls on, the last wins.
TEST_F(Key, TheShortestRoutesPlayTheThreeStagesToTheWin) {
  EnterAt(1, 1);
  ASSERT_FALSE(Locked());
  const std::vector<double> back = {0, -832, -1626};
  for (const Route& r : Routes()) {
    SCOPED_TRACE(r.stage);
    EXPECT_EQ(Room().Stage(), r.stage);
    EXPECT_DOUBLE_EQ(Get(mg_key::kBack, plat::Prop::X), back[static_cast<std::size_t>(r.stage - 1)]);
    Play(r);
    if (r.stage == 3) break;
    EXPECT_EQ(Room().Stage(), r.stage + 1);
    EXPECT_EQ(Room().Node(), r.nodes.back());
    const int fell = r.stage == 1 ? 4 : 2;
    EXPECT_EQ(Get(Magnet(fell), plat::Prop::Alpha), 0);
    EXPECT_FALSE(P().input().TakesInput(Magnet(fell)));
    EXPECT_EQ(Get(Magnet(fell), plat::Prop::Y), 0) << "back up, out of sight";
  }
  EXPECT_DOUBLE_EQ(Get(mg_key::kMagnets, plat::Prop::X), -107);
  EXPECT_EQ(Plays("aud_move_magnet"), 2);
  for (double t = 0; t < 10 && !Done("win_key"); t += 0.1) H().Advance(0.1);
  EXPECT_TRUE(Done("win_key"));
  EXPECT_EQ(plat::ToInt(P().profile_global()["noskipgames"]["win_key"], 0), 1);
  EXPECT_EQ(plat::ToInt(P().profile_global()["playedgames"]["win_key"], 0), 1);
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_win_mg"));
  EXPECT_EQ(Get("spr_key_wingedkey_2", plat::Prop::Alpha), 1);
  EXPECT_FALSE(S().Exists("spr_key_wingedkey"));
  EXPECT_TRUE(P().input().TakesInput(mg_key::kKey)) << "the key is takeable";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Seamless());
}

// From 22 the way leads on only: stage 1's nodes stay out of reach.
TEST_F(Key, StageTwosStartIsADeadEnd) {
  EnterAt(1, 21);
  Tap(Arrow(7));
  EXPECT_EQ(Room().Stage(), 1) << "the stage changes at the move's end";
  H().Advance(1.1);
  EXPECT_EQ(Room().Stage(), 2);
  H().Advance(1.5);
  EXPECT_TRUE(Locked()) << "locked until the scroll ends";
  Settle();
  EXPECT_NEAR(Get(mg_key::kBack, plat::Prop::X), -832, 1e-9);
  ClearSounds();
  Tap(Arrow(2));
  Settle();
  EXPECT_EQ(Room().Node(), 22);
  EXPECT_TRUE(WrongUse());
  Tap(Arrow(1));
  Settle();
  EXPECT_EQ(Room().Node(), 33);
}

// Node 1 to 2 is 98.1 units: 0.490 s at 200 units a second, the key tilting
// on the way, the ring along; the second click sound at the arrival.
TEST_F(Key, AMoveTakesItsLengthAt200UnitsASecond) {
  EnterAt(1, 1);
  ClearSounds();
  Tap(Arrow(1));
  EXPECT_EQ(Room().Node(), 2);
  EXPECT_TRUE(Played("aud_click1"));
  EXPECT_TRUE(Locked());
  H().Advance(0.1634);  // t/3
  EXPECT_NEAR(Get(mg_key::kKey, plat::Prop::Angle), -0.1, 0.01);
  H().Advance(0.30);
  EXPECT_TRUE(Locked()) << "under way at 0.46 s";
  EXPECT_FALSE(Played("aud_click2"));
  const plat::Point mid = KeyAt();
  EXPECT_LT(mid.x, NodeAt(2).x);
  EXPECT_EQ(Get(mg_key::kArrowsRing, plat::Prop::X), mid.x) << "the ring goes along";
  H().Advance(0.05);
  EXPECT_FALSE(Locked()) << "arrived by 0.51 s";
  EXPECT_TRUE(Played("aud_click2"));
  EXPECT_EQ(KeyAt(), NodeAt(2));
  EXPECT_EQ(Get(mg_key::kKey, plat::Prop::Angle), 0);
}

// On node 61 arrow 4 leads back to 59, arrow 2 (the opposite of 59's way
// there) is refused: the wrong-use sound and the 0.6 s shake, nothing else.
TEST_F(Key, OnNode61ArrowFourLeadsBackAndArrowTwoIsRefused) {
  EnterAt(3, 61);
  ClearSounds();
  Tap(Arrow(2));
  EXPECT_EQ(Room().Node(), 61);
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Played("aud_click1"));
  H().Advance(0.55);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(KeyAt(), NodeAt(61));
  EXPECT_EQ(Get(mg_key::kKey, plat::Prop::Angle), 0);
  Tap(Arrow(4));
  Settle();
  EXPECT_EQ(Room().Node(), 59);
  EXPECT_EQ(KeyAt(), NodeAt(59));
}

// ---- hover ----------------------------------------------------------------------------------------

TEST_F(Key, HoverLightsTheRightOrWrongIndicatorAndLeavingPutsItOut) {
  EnterAt(1, 1);
  ClearSounds();
  Hover(Arrow(1));
  H().Advance(0.4);
  EXPECT_EQ(Get("spr_key_arrow_1_focus", plat::Prop::Alpha), 1);
  EXPECT_EQ(Get(Indicator(1, true), plat::Prop::Alpha), 1);
  EXPECT_EQ(Get(Indicator(1, false), plat::Prop::Alpha), 0);
  EXPECT_EQ(Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  Hover(Arrow(2));
  H().Advance(0.4);
  EXPECT_EQ(Get(Indicator(2, false), plat::Prop::Alpha), 1) << "node 1 has no way on arrow 2";
  EXPECT_EQ(Get(Indicator(1, true), plat::Prop::Alpha), 0);
  // Back onto arrow 1 while its glow is still above 0.57: no sound.
  Hover(Arrow(1));
  H().Advance(0.4);
  Hover(Arrow(2));
  H().Advance(0.05);
  ASSERT_GT(Get("spr_key_arrow_1_focus", plat::Prop::Alpha), 0.6);
  ClearSounds();
  Hover(Arrow(1));
  EXPECT_FALSE(Played("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"));
  H().Advance(0.4);
  // A click with the pointer on arrow 1, then away after the move: node 2
  // leads on arrow 1 too, and nothing stays lit.
  Tap(Arrow(1));
  Settle();
  Away();
  H().Advance(0.4);
  for (int a = 1; a <= 8; ++a)
    for (bool right : {true, false}) EXPECT_EQ(Get(Indicator(a, right), plat::Prop::Alpha), 0) << a << right;
}

// During a move the node being left counts where it has a way on the arrow.
TEST_F(Key, DuringAMoveTheNodeBeingLeftChoosesTheIndicator) {
  EnterAt(1, 2);
  Tap(Arrow(1));  // 2 -> 3; node 3 leads only on arrow 2
  ASSERT_TRUE(Room().Moving());
  F().Run([&] { Room().FocusArrow(4, 1); });  // node 2 leads to 4 on arrow 4
  F().Run([&] { Room().FocusArrow(3, 1); });  // neither node leads on arrow 3
  H().Advance(0.35);
  EXPECT_EQ(Get(Indicator(4, true), plat::Prop::Alpha), 1);
  EXPECT_EQ(Get(Indicator(3, false), plat::Prop::Alpha), 1);
  Settle();
  EXPECT_FALSE(Room().Moving());
  F().Run([&] { Room().FocusArrow(5, 1); });  // after it, node 3 alone
  H().Advance(0.35);
  EXPECT_EQ(Get(Indicator(5, false), plat::Prop::Alpha), 1);
}

// ---- reset and skip -------------------------------------------------------------------------------

TEST_F(Key, AResetFromStageThreeScrollsBackOverFourSeconds) {
  EnterAt(3, 55);
  ASSERT_EQ(Get(Magnet(2), plat::Prop::Alpha), 0);
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  EXPECT_EQ(Room().Stage(), 1);
  EXPECT_EQ(Room().Node(), 1) << "the record starts over at once";
  EXPECT_TRUE(Locked());
  H().Advance(0.55);
  EXPECT_EQ(KeyAt(), NodeAt(1));
  EXPECT_LT(Get(mg_key::kKey, plat::Prop::Alpha), 0.2);
  EXPECT_EQ(Get(Magnet(4), plat::Prop::Alpha), 1);
  EXPECT_EQ(Get(Magnet(2), plat::Prop::Alpha), 1);
  H().Advance(0.5);
  EXPECT_EQ(Get(mg_key::kKey, plat::Prop::Alpha), 1);
  H().Advance(2.8);
  EXPECT_TRUE(Locked()) << "at 3.85 s the view still scrolls";
  EXPECT_LT(Get(mg_key::kBack, plat::Prop::X), 0);
  H().Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Get(mg_key::kBack, plat::Prop::X), 0);
  EXPECT_EQ(Get(mg_key::kMagnets, plat::Prop::X), 0);
  EXPECT_TRUE(P().input().TakesInput(Magnet(4)));
  EXPECT_EQ(Get(mg_key::kArrowsRing, plat::Prop::X), NodeAt(1).x);
  Tap(Arrow(1));
  Settle();
  EXPECT_EQ(Room().Node(), 2);
}

// In stage 1 the input comes back at 0.5 s, while the key still fades in.
TEST_F(Key, AResetInStageOneFreesTheInputAsTheKeyFadesIn) {
  EnterAt(1, 7);
  F().Run([&] { Room().Reset(); });
  H().Advance(0.55);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(KeyAt(), NodeAt(1));
  const double a = Get(mg_key::kKey, plat::Prop::Alpha);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 0.3);
  H().Advance(0.5);
  EXPECT_EQ(Get(mg_key::kKey, plat::Prop::Alpha), 1);
}

TEST_F(Key, AResetOnNodeOneDoesNothing) {
  EnterAt(1, 1);
  ClearSounds();
  F().Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(P().anim().Running(mg_key::kKey, plat::Channel::Alpha));
  EXPECT_TRUE(P().sound().Log().empty());
}

// The skip from stage 1: the key fades over to 71, the view scrolls four
// seconds, the win plays; `skip` keeps it from the no-skip achievements.
TEST_F(Key, ASkipFromStageOneWinsWithoutTheNoSkipEntry) {
  EnterAt(1, 5);
  F().Run([&] { Room().Skip(); });
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 0), 1);
  EXPECT_EQ(Room().Stage(), 3);
  EXPECT_EQ(Room().Node(), 71);
  H().Advance(0.55);
  EXPECT_EQ(KeyAt(), NodeAt(71));
  EXPECT_EQ(Get(mg_key::kArrowsRing, plat::Prop::X), NodeAt(5).x) << "the ring stays until the next entry";
  H().Advance(3.3);
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_win_mg")) << "the win waits for the scroll";
  H().Advance(0.2);
  EXPECT_NEAR(Get(mg_key::kBack, plat::Prop::X), -1626, 1e-9);
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_win_mg"));
  for (double t = 0; t < 10 && !Done("win_key"); t += 0.1) H().Advance(0.1);
  EXPECT_TRUE(Done("win_key"));
  EXPECT_FALSE(P().profile_global().contains("noskipgames") &&
               P().profile_global()["noskipgames"].contains("win_key"));
  EXPECT_EQ(plat::ToInt(P().profile_global()["playedgames"]["win_key"], 0), 1);
  EXPECT_EQ(Get(Magnet(4), plat::Prop::Alpha), 1) << "the skip drops no magnet";
  EXPECT_TRUE(P().input().TakesInput(mg_key::kKey));
}

// ---- entries --------------------------------------------------------------------------------------

// Mid-stage after a reload: the same stage, node, view and magnets.
TEST_F(Key, ReentryMidStageAfterAReloadShowsTheSameMaze) {
  EnterAt(1, 21);
  Tap(Arrow(7));
  Settle();
  Tap(Arrow(1));
  Settle();
  Tap(Arrow(6));
  Settle();
  ASSERT_EQ(Room().Node(), 34);
  Reload();
  Settle();
  EXPECT_EQ(Room().Stage(), 2);
  EXPECT_EQ(Room().Node(), 34);
  EXPECT_EQ(KeyAt(), NodeAt(34));
  EXPECT_EQ(Get(mg_key::kArrowsRing, plat::Prop::Y), NodeAt(34).y);
  EXPECT_EQ(Get(mg_key::kBack, plat::Prop::X), -832);
  EXPECT_EQ(Get(Magnet(4), plat::Prop::Alpha), 0);
  EXPECT_EQ(Get(Magnet(2), plat::Prop::Alpha), 1);
  EXPECT_FALSE(P().input().TakesInput(Magnet(4)));
  EXPECT_FALSE(Locked());
  Tap(Arrow(3));
  Settle();
  EXPECT_EQ(Room().Node(), 37);
}

// The way back to the hall lies above the item bar: with items in the bar a
// player still reaches it, mid-stage and after a reload into the maze.
TEST_F(Key, TheWayBackToTheHallIsWithinThePointersReach) {
  LoadWith({}, {"inv_gnomehammer", "inv_bell"});
  F().Run([&] { F().Common().GotoRoom("rm_doctorstudy"); });
  H().Advance(2);
  Walk();
  Settle();
  for (const char* when : {"entered", "reloaded"}) {
    SCOPED_TRACE(when);
    const plat::Reach r = P().input().VisiblePoint("grm_key_entrancehall");
    EXPECT_TRUE(r.ok()) << r.Why("grm_key_entrancehall");
    Reload();
    Settle();
  }
}

// A game closed during the last move's scroll: the entry finishes the stage.
TEST_F(Key, AnEntryOnAStageEndFinishesTheStageChange) {
  EnterAt(3, 71);
  for (double t = 0; t < 10 && !Done("win_key"); t += 0.1) H().Advance(0.1);
  EXPECT_TRUE(Done("win_key")) << "a skip cut short is won by the next entry";
}

// After the win, before the take: the key still takeable, no second win;
// the take adds the key, tidies the glow and makes for the hall.
TEST_F(Key, ReentryAfterTheWinAndTheTake) {
  EnterAt(3, 63);
  Tap(Arrow(5));
  for (double t = 0; t < 10 && !Done("win_key"); t += 0.1) H().Advance(0.1);
  ASSERT_TRUE(Done("win_key"));
  Reload();
  Settle();
  ClearSounds();
  H().Advance(1);
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_win_mg"));
  EXPECT_FALSE(P().anim().Running("anm_key_win", plat::Channel::Frame));
  EXPECT_EQ(Get("anm_key_win", plat::Prop::Frame), 200);
  EXPECT_EQ(Get("spr_key_wingedkey_2", plat::Prop::Alpha), 1);
  EXPECT_FALSE(S().Exists("spr_key_wingedkey"));
  EXPECT_FALSE(P().input().TakesInput(mg_key::kMagnets));
  EXPECT_FALSE(S().Visible("int_button_skip") && S().Active("int_button_skip")) << "no minigame buttons";
  // What the hall, another room's module, shows of the take: stand-ins.
  F().Run([&] {
    S().Create("obj_entrancehall_magnets", plat::Kind::Object, "layer_room");
    S().Create("grm_entrancehall_castlegate_focus", plat::Kind::Sprite, "layer_room");
  });
  Hover(mg_key::kKey);
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_GET");
  Away();
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT") << "the take cursor goes with the pointer";
  Tap(mg_key::kKey);
  EXPECT_TRUE(Done("get_wingedkey"));
  H().Advance(1);
  EXPECT_TRUE(InBar("inv_wingedkey"));
  EXPECT_FALSE(S().Exists("gfx_key_wingedkey"));
  EXPECT_FALSE(S().Exists("spr_key_wingedkey_sh"));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1);
  Tap(mg_key::kKey);
  H().Advance(1);
  EXPECT_EQ(Bar().Count("inv_wingedkey"), 1) << "one key";
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// The hall's magnets as the stage stands, and the win's and the take's
// parts waiting for the hall. The hall's objects stand in for its scene.
TEST_F(Key, TheHallShowsTheMagnetsAsTheStageStands) {
  EnterAt(1, 1);
  F().Run([&] {
    S().Create("obj_entrancehall_magnets", plat::Kind::Object, "layer_room");
    S().Create("spr_entrancehall_tank_magnet_2", plat::Kind::Sprite, "obj_entrancehall_magnets");
    S().Create("spr_entrancehall_tank_magnet_4", plat::Kind::Sprite, "obj_entrancehall_magnets");
    S().Create(mg_key::kGate, plat::Kind::Object, "layer_room");
  });
  struct Case {
    int stage;
    double a4, a2, x, y;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 1, 0, 0}, {2, 0, 1, 36, 10}, {3, 0, 0, 72, 32}, {1, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.stage);
    F().Run([&] {
      Rec()["state"] = Value::array({c.stage, tab::kStages[static_cast<std::size_t>(c.stage - 1)].end});
      P().modules().Call(kRoom, "SetMagnetsPreLoc");
    });
    EXPECT_EQ(Get("spr_entrancehall_tank_magnet_4", plat::Prop::Alpha), c.a4);
    EXPECT_EQ(Get("spr_entrancehall_tank_magnet_2", plat::Prop::Alpha), c.a2);
    EXPECT_EQ(Get("obj_entrancehall_magnets", plat::Prop::X), c.x);
    EXPECT_EQ(Get("obj_entrancehall_magnets", plat::Prop::Y), c.y);
  }
  // Stage 2 leaves magnet 2 as it stands.
  F().Run([&] {
    S().Set("spr_entrancehall_tank_magnet_2", plat::Prop::Alpha, 0.5);
    Rec()["state"] = Value::array({2, 22});
    P().modules().Call(kRoom, "SetMagnetsPreLoc");
  });
  EXPECT_EQ(Get("spr_entrancehall_tank_magnet_2", plat::Prop::Alpha), 0.5);
  // The parts do nothing before their steps are done.
  F().Run([&] {
    Room().win_key_loc();
    Room().get_wingedkey_loc();
  });
  EXPECT_TRUE(S().Exists("spr_entrancehall_tank_magnet_4"));
  EXPECT_TRUE(S().Exists(mg_key::kGate));
  F().Run([&] {
    Core().SetEventDone("win_key");
    Core().SetEventDone("get_wingedkey");
    Room().win_key_loc();
    Room().get_wingedkey_loc();
  });
  EXPECT_FALSE(S().Exists("spr_entrancehall_tank_magnet_4"));
  EXPECT_FALSE(S().Exists("spr_entrancehall_tank_magnet_2"));
  EXPECT_EQ(Get("obj_entrancehall_magnets", plat::Prop::X), 72);
  EXPECT_FALSE(S().Exists(mg_key::kGate));
}

// The first opening zooms in on the key, locked until it ends.
TEST_F(Key, TheFirstOpeningZoomsInOnce) {
  LoadWith({}, {}, {"beg_level1", "tutor_11", "use_magnet"});
  EXPECT_TRUE(Done("opn_key"));
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  const double scale = Get(kRoom, plat::Prop::ScaleX);
  EXPECT_GT(scale, 1);
  H().Advance(0.5);
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_EQ(Get(kRoom, plat::Prop::ScaleX), 1);
  EXPECT_EQ(Get(kRoom, plat::Prop::Y), 0);
  F().Run([&] { F().Common().GotoRoom("rm_doctorstudy"); });
  H().Advance(2);
  Walk();
  H().Advance(0.3);
  EXPECT_EQ(Get(kRoom, plat::Prop::ScaleX), 1) << "once";
  EXPECT_FALSE(Locked());
}

// A state that cannot be read starts the maze over, with a log line.
TEST_F(Key, AnUnreadableStateStartsOver) {
  for (const Value& bad : {Value::array({4, 1}), Value::array({1, 72}), Value("x"), Value::array({1})}) {
    SCOPED_TRACE(bad.dump());
    EnterAt(1, 1);
    F().Run([&] { Rec()["state"] = bad; });
    EXPECT_EQ(Room().Node(), 1);
    EXPECT_EQ(Room().Stage(), 1);
    EXPECT_TRUE(H().TraceHas("[mg_key] unreadable state"));
  }
}

// The view names the stage, the key's node and the arrows that lead on,
// where a player finds them.
TEST_F(Key, TheViewNamesTheNodeAndTheArrowsThatLeadOn) {
  EnterAt(1, 2);
  Value lines;
  F().Run([&] { ASSERT_TRUE(P().modules().CallIfDefined(kRoom, "ViewState", Value::array(), &lines)); });
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "winged key: stage 1 of 3, the key on node 2, the stage ends on node 22");
  const plat::Point at = S().ToField(Arrow(4));
  EXPECT_EQ(lines[3], "arrow 4 (steeply left and up) at (" + std::to_string(plat::ToInt(std::round(at.x), 0)) + ", " +
                          std::to_string(plat::ToInt(std::round(at.y), 0)) + ") leads to node 4");
}

// The last state line draws the stage's part of the maze in words: a player
// who reads only it finds a way from the stage's first node to its end, and
// each way it names is one an arrow takes.
TEST_F(Key, TheViewDrawsTheStagesWaysThroughTheMaze) {
  const int firsts[] = {1, 22, 49}, ends[] = {22, 49, 71};
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    EnterAt(stage, firsts[stage - 1]);
    Value lines;
    F().Run([&] { ASSERT_TRUE(P().modules().CallIfDefined(kRoom, "ViewState", Value::array(), &lines)); });
    ASSERT_FALSE(lines.empty());
    const std::string line = lines.back().get<std::string>();
    const std::string head = "the stage's ways: ";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    // "1 to 2; 2 to 1, 3, 4 and 23; ..." read back into the ways it names.
    std::map<int, std::vector<int>> ways;
    std::istringstream entries(line.substr(head.size()));
    for (std::string entry; std::getline(entries, entry, ';');) {
      std::istringstream words(entry);
      int from = 0;
      std::string to_word;
      ASSERT_TRUE(words >> from >> to_word) << entry;
      for (std::string w; words >> w;)
        if (w != "and") ways[from].push_back(std::stoi(w));
    }
    for (const auto& [from, tos] : ways)
      for (int to : tos) {
        bool by_arrow = false;
        for (int a = 1; a <= game::mg_key_tables::kArrows; ++a) by_arrow |= game::mg_key_tables::CheckDirection(from, a) == to;
        EXPECT_TRUE(by_arrow) << from << " to " << to;
      }
    std::set<int> reached{firsts[stage - 1]};
    std::deque<int> next{firsts[stage - 1]};
    while (!next.empty()) {
      const int n = next.front();
      next.pop_front();
      for (int to : ways[n])
        if (reached.insert(to).second) next.push_back(to);
    }
    EXPECT_TRUE(reached.contains(ends[stage - 1])) << line;
  }
}

// The win's record leads the hint to the hall's gate; the take's also to the key.
TEST_F(Key, TheHintRecordsLeadThroughTheHallsGate) {
  EnterAt(1, 1);
  const auto& hint = game::HubsOf(P())->game.hint;
  ASSERT_TRUE(hint.contains("win_key") && hint.contains("get_wingedkey"));
  for (const char* step : {"win_key", "get_wingedkey"}) {
    SCOPED_TRACE(step);
    const game::HintRecord& r = hint.at(step);
    EXPECT_EQ(r.room, "rm_entrancehall");
    EXPECT_EQ(r.zz.value_or(""), "mg_key");
    EXPECT_EQ(r.zz_gate.value_or(""), "gmg_entrancehall_key");
  }
  EXPECT_EQ(hint.at("win_key").type, "win");
  EXPECT_EQ(hint.at("get_wingedkey").type, "get");
  EXPECT_EQ(hint.at("get_wingedkey").get_obj.value_or(""), "obj_key_wingedkey");
}

// ---- replay ---------------------------------------------------------------------------------------

// Two replays in one visit: each starts on node 1 in the key's look before
// the win, whatever the story holds, plays the three stages and ends in the
// results window; the story's record and the no-skip list stay untouched.
TEST(KeyReplay, TwoReplaysStartOnNodeOneAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_key"] = 1;
  r.Profile()["progress"]["std"]["win_key"]["state"] = Value::array({2, 36});
  const Value story = r.Profile()["progress"]["std"]["win_key"];
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(3));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), "mg_key");
    auto& room = *r.P().modules().Get<mg_key>("mg_key");
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_EQ(room.Stage(), 1);
    EXPECT_EQ(room.Node(), 1);
    EXPECT_EQ(s.Get("spr_key_wingedkey", plat::Prop::Alpha), 1);
    EXPECT_EQ(s.Get("spr_key_wingedkey_2", plat::Prop::Alpha), 0);
    EXPECT_FALSE(s.Visible("anm_key_win"));
    EXPECT_EQ(s.Get(mg_key::kBack, plat::Prop::X), 0);
    EXPECT_EQ(s.Get("mg_key", plat::Prop::ScaleX), 1) << "no intro zoom";
    EXPECT_FALSE(s.Visible("int_button_skip") && s.Active("int_button_skip")) << "no skip button";
    for (const Route& route : Routes())
      for (int a : route.arrows) {
        for (double t = 0; t < 10 && locked(); t += 0.05) r.H().Advance(0.05);
        const plat::Point at = s.ToField(Arrow(a));
        r.F().Run([&] {
          r.P().input().PointerMove(at);
          r.P().input().PointerDown(at);
          r.P().input().PointerUp(at);
        });
      }
    EXPECT_EQ(room.Node(), 71);
    for (double t = 0; t < 10 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_FALSE(r.P().input().TakesInput(mg_key::kKey)) << "a replay's key is not taken";
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_key"));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["std"]["win_key"], story);
  EXPECT_FALSE(r.Profile().contains("noskipgames") && r.Profile()["noskipgames"].contains("win_key"));
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
