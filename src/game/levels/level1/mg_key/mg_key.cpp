// The winged-key minigame: the maze, the moves, the stage changes, the win,
// the reset, the skip, the hover indicators, the take and the view.
#include "game/levels/level1/mg_key/mg_key.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/base/math.h"
#include "game/levels/common/minigame.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace mg_key_tables {

// Node numbers start at 1 and array slots at 0, so node n sits in slot n - 1. A number outside 1
// to 71 gives one shared empty node, so a search of its exits finds nothing. The ways need not run
// both ways: node 21 leads to 22, but 22 leads only to 33, and 49 only to 50, so a finished stage
// cannot be entered again.
const Node& At(int n) {
  static const std::array<Node, kNodes> nodes = {{
      {143, 570, {{1, 2}}},
      {235, 604, {{1, 3}, {2, 1}, {4, 4}, {7, 23}}},
      {345, 644, {{2, 2}}},
      {89, 345, {{3, 2}, {7, 5}}},
      {203, 296, {{8, 4}, {6, 6}}},
      {190, 353, {{5, 5}, {1, 7}}},
      {315, 392, {{2, 6}, {5, 8}, {7, 11}}},
      {359, 291, {{6, 7}, {2, 9}}},
      {292, 265, {{1, 8}, {4, 10}}},
      {263, 218, {{3, 9}}},
      {494, 325, {{8, 7}, {5, 12}, {7, 15}}},
      {541, 204, {{6, 11}, {8, 13}}},
      {427, 237, {{7, 12}, {4, 14}}},
      {391, 176, {{3, 13}}},
      {690, 261, {{8, 11}, {7, 16}, {1, 18}}},
      {746, 232, {{8, 15}, {2, 17}}},
      {617, 183, {{1, 16}}},
      {757, 299, {{2, 15}, {8, 19}}},
      {643, 364, {{7, 18}, {3, 20}}},
      {683, 435, {{4, 19}, {7, 21}}},
      {789, 406, {{8, 20}, {7, 22}, {6, 30}}},
      {977, 337, {{1, 33}}},
      {360, 562, {{8, 2}, {1, 24}}},
      {559, 628, {{2, 23}, {7, 25}}},
      {649, 590, {{8, 24}, {2, 26}}},
      {468, 522, {{1, 25}, {2, 27}, {5, 28}}},
      {345, 479, {{1, 26}}},
      {538, 401, {{6, 26}, {3, 29}}},
      {571, 492, {{4, 28}, {1, 30}}},
      {723, 549, {{2, 29}, {1, 31}, {5, 21}}},
      {806, 578, {{2, 30}, {5, 32}}},
      {883, 463, {{6, 31}}},
      {1112, 379, {{2, 22}, {6, 34}, {4, 39}}},
      {1075, 473, {{5, 33}, {3, 37}}},
      {978, 511, {}},
      {1270, 401, {{6, 37}, {4, 38}, {3, 45}}},
      {1143, 611, {{4, 34}, {5, 36}}},
      {1209, 292, {{3, 36}}},
      {1042, 249, {{3, 33}}},
      {1262, 166, {{3, 41}}},
      {1374, 361, {{4, 40}}},
      {1476, 324, {{4, 43}, {6, 45}, {1, 47}}},
      {1380, 147, {{3, 42}}},
      {1653, 261, {}},
      {1358, 542, {{4, 36}, {5, 42}}},
      {1628, 454, {{5, 47}, {6, 48}}},
      {1666, 392, {{2, 42}, {6, 46}}},
      {1605, 531, {{5, 46}, {1, 49}}},
      {1857, 617, {{5, 50}}},
      {1930, 498, {{6, 49}, {2, 51}}},
      {1772, 442, {{1, 50}, {5, 52}}},
      {1827, 343, {{5, 53}, {6, 51}, {1, 54}}},
      {1899, 206, {{6, 52}}},
      {1946, 392, {{2, 52}, {1, 55}}},
      {2118, 455, {{2, 54}, {6, 57}}},
      {2004, 664, {{5, 57}}},
      {2066, 570, {{6, 56}, {5, 55}, {1, 58}}},
      {2216, 626, {{2, 57}, {5, 59}}},
      {2296, 536, {{6, 58}, {1, 61}}},
      {2360, 649, {}},
      {2435, 573, {{4, 59}, {5, 62}}},
      {2498, 472, {{2, 63}, {6, 61}}},
      {2307, 388, {{1, 62}, {5, 71}}},
      {2473, 325, {}},
      {2224, 417, {{3, 59}, {4, 66}}},
      {2162, 301, {{3, 65}}},
      {2044, 338, {{5, 68}}},
      {2096, 214, {{6, 67}}},
      {2028, 230, {{4, 70}}},
      {1995, 180, {{3, 69}}},
      {2351, 238, {}},
  }};
  static const Node none;
  if (n < 1 || n > kNodes) return none;
  return nodes[static_cast<std::size_t>(n - 1)];
}

// Returning 0 for a missing way works because no node has the number 0. From node 1, arrow 1 gives
// 2 and arrow 2 gives 0. A node of 0, as leaving_ holds at rest, also gives 0 through the empty
// node of At.
int CheckDirection(int node, int arrow) {
  for (const Exit& e : At(node).exits)
    if (e.arrow == arrow) return e.node;
  return 0;
}

// The words are views of string literals, so their data ends in a zero character. ViewState relies
// on that when it hands data() to snprintf; the empty view for a bad arrow would not do there.
std::string_view ArrowWords(int arrow) {
  static constexpr std::array<std::string_view, kArrows> words = {
      "right, slightly down", "left, slightly up", "steeply right and down", "steeply left and up",
      "steeply right and up", "steeply left and down", "right, slightly up",  "left, slightly down"};
  if (arrow < 1 || arrow > kArrows) return {};
  return words[static_cast<std::size_t>(arrow - 1)];
}

}  // namespace mg_key_tables

namespace {

using plat::Channel;
using plat::Value;
namespace tab = mg_key_tables;

constexpr std::string_view kAudio = "assets/levels/level1/mg_key/audio/";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kHoverSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_entrancehall_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kKeyLook = "spr_key_wingedkey";
constexpr std::string_view kKeyWon = "spr_key_wingedkey_2";
// A move takes 0.005 s a unit of its length: 200 units a second.
constexpr double kSecondsPerUnit = 0.005;
constexpr double kScroll = 2;  // seconds a stage's scroll takes
// Half of the key's change of place: it fades out in 0.5 s and in again in another 0.5 s. Reset
// and Skip also wait this long when there is no background to scroll.
constexpr double kFade = 0.5;

std::string N(int n) { return std::to_string(n); }
std::string Magnet(int m) { return "obj_key_magnet_" + N(m); }
std::string MagnetSprite(int m) { return "spr_key_magnet_" + N(m); }
std::string Focus(int a) { return "spr_key_arrow_" + N(a) + "_focus"; }
std::string Indicator(int a, bool right) { return "spr_key_wingedkey_arrow_" + N(a) + (right ? "_right" : "_wrong"); }
std::string Control(int a) { return "obj_key_arrow_" + N(a); }
// Stage numbers run from 1 to 3 and are clamped before the table is read, so no number can index
// outside it.
const tab::Stage& StageOf(int s) { return tab::kStages[static_cast<std::size_t>(std::clamp(s, 1, 3) - 1)]; }

// The stage's part of the maze as a player sees it drawn: every node the
// stage reaches from its first node (its end node closes it) with where its
// ways lead, so the way through can be planned from the words alone.
std::string WaysLine(int stage) {
  // Stages after the first begin on the node that ended the one before: stage 2 begins on 22,
  // stage 3 on 49.
  const int first = stage <= 1 ? 1 : StageOf(stage - 1).end;
  const int end = StageOf(stage).end;
  std::vector<int> nodes{first};
  // The list is also the queue of the search and grows inside the loop, so it must be walked by
  // index; push_back may move the elements and would break iterators.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The end node is listed but not followed, which keeps the next stage's nodes out of the line.
    if (nodes[i] == end) continue;
    for (const tab::Exit& e : tab::At(nodes[i]).exits)
      if (std::find(nodes.begin(), nodes.end(), e.node) == nodes.end()) nodes.push_back(e.node);
  }
  std::sort(nodes.begin(), nodes.end());
  std::string line = "the stage's ways:";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::vector<int> to;
    // The ways of the end node are listed too, so stage 1 shows that 22 leads to 33. Sorted, the
    // exits of node 2 read "2 to 1, 3, 4 and 23", whatever their stored order.
    for (const tab::Exit& e : tab::At(nodes[i]).exits) to.push_back(e.node);
    std::sort(to.begin(), to.end());
    line += (i == 0 ? " " : "; ") + N(nodes[i]) + " to ";
    for (std::size_t j = 0; j < to.size(); ++j)
      line += (j == 0 ? "" : j + 1 == to.size() ? " and " : ", ") + N(to[j]);
  }
  return line;
}

plat::Point Pos(int node) { return {tab::At(node).x, tab::At(node).y}; }

Value StartState() { return Value::array({1, 1}); }

// A saved state the maze can play on: a stage 1 to 3 and a node of the table.
bool Readable(const Value& st) {
  // The shape is tested before anything is read by index, so a record of another type or length is
  // refused without touching its elements.
  if (!st.is_array() || st.size() != 2 || !st[0].is_number() || !st[1].is_number()) return false;
  const int stage = plat::ToInt(st[0], 0), node = plat::ToInt(st[1], 0);
  return stage >= 1 && stage <= 3 && node >= 1 && node <= tab::kNodes;
}

}  // namespace

// The bound names are what scene data and handlers call by string. win_key_mg names
// "get_wingedkey" in the key's release handler, so the two spellings must stay equal.
mg_key::mg_key(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("Reset", &mg_key::Reset);
  Bind("Skip", &mg_key::Skip);
  Bind("ClickArrow", &mg_key::ClickArrow);
  Bind("FocusArrow", &mg_key::FocusArrow);
  Bind("get_wingedkey", &mg_key::get_wingedkey);
  Bind("SetMagnetsPreLoc", &mg_key::SetMagnetsPreLoc);
  Bind("ViewState", &mg_key::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

Value& mg_key::Record() { return progress::RecordInUse(plat_, kRecord); }

// The result refers into the record itself, so writing State()[1] changes the saved state
// directly. Stage() and Node() come through here as well, so even a plain read can replace an
// unreadable state.
Value& mg_key::State() { return minigame::SavedState(plat_, kRecord, Readable, StartState, "mg_key", "key"); }

int mg_key::Stage() { return plat::ToInt(State()[0], 1); }
int mg_key::Node() { return plat::ToInt(State()[1], 1); }

bool mg_key::Story() { return !progress::InReplay(plat_); }

void mg_key::StartConditions() {
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = StartState();
}

// ---- the room ---------------------------------------------------------------------------------

void mg_key::Init() {
  // The flags are cleared before the hubs are looked up, so they are at rest even when Init
  // returns early.
  moving_ = false;
  leaving_ = 0;
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The key's take first, then the win, as the chapter load replays them.
  steps_.Load(kPath);
  h->game.hint[std::string(kRecord)] = HintRecord{
      .type = "win", .room = std::string(kHall), .zz = std::string(kRoom), .zz_gate = std::string(kGate)};
  common& shell = h->cmn.shell();
  // The win has two parts, one for this room and one for the hall, and the take has a part in the
  // hall. Each part returns at once unless its event is done, so a call that comes too early
  // changes nothing.
  shell.AddSubscriber(kGet, ctx::Again<mg_key>(plat_, [](mg_key& m) { m.get_wingedkey_loc(); }), kHall);
  shell.AddSubscriber(kRecord, ctx::Again<mg_key>(plat_, [](mg_key& m) { m.win_key_mg(); }), kRoom);
  shell.AddSubscriber(kRecord, ctx::Again<mg_key>(plat_, [](mg_key& m) { m.win_key_loc(); }), kHall);
}

// A replay begins at stage 1, node 1 at each load, whatever its record holds. The story does so
// only when no state has been stored yet.
void mg_key::Load() {
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its effect alone: a state that cannot be read is replaced here.
  State();
  if (!Record().contains("skip")) Record()["skip"] = 0;
}

void mg_key::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  moving_ = false;
  leaving_ = 0;
  // The scene is drawn after this call, so it shows the start state if the callback has been run.
  minigame::Enter(plat_, kEnv, Story(), kHall, [this] { StartConditions(); }, kExit);
  DrawScene();
  // The first opening in the story is locked until IntroZoom ends. Open tests the same condition
  // before it marks the opening as done; if the two tests differed, the lock could be left with
  // nothing to release it.
  if (Story() && !cmn->IsEventDone(kOpened)) cmn->Lock(1);
}

void mg_key::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  const bool won = cmn->IsEventDone(kRecord);
  // The last argument is true only for the solved state, stage 3 on node 71.
  minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), Stage() == 3 && Node() == StageOf(3).end);
  if (Story() && !cmn->IsEventDone(kOpened)) {
    cmn->SetEventDone(kOpened);
    IntroZoom();
    return;
  }
  // A maze that is not yet won goes through the same check as a key that has just come to rest. It
  // unlocks the controls on an ordinary node, and on node 71 of stage 3 it starts the win again.
  if (!won) CheckWin();
}

void mg_key::PreClose() { minigame::Leave(plat_, kRecord, Story(), {kExit, kKey}); }

// ---- drawing ----------------------------------------------------------------------------------

void mg_key::SetMagnetLook(int magnet, bool shown) {
  plat::Scene& s = plat_.scene();
  plat_.anim().Stop(Magnet(magnet), Channel::Alpha);
  plat_.anim().Stop(Magnet(magnet), Channel::Y);
  s.Set(Magnet(magnet), plat::Prop::Y, 0);
  s.Set(Magnet(magnet), plat::Prop::Alpha, shown ? 1 : 0);
  s.SetInput(Magnet(magnet), shown);
}

// Puts the whole scene where the record says, without any movement. PreOpen uses it to show a
// stored state, and Reset uses it at the end of its animations to leave exact values behind.
void mg_key::DrawScene() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const int stage = Stage();
  const plat::Point at = Pos(Node());
  an.Stop(kBack, Channel::X);
  // Only the background's x depends on the stage. The key and its ring take the node's coordinates
  // from the table unchanged in all three stages.
  s.Set(kBack, plat::Prop::X, StageOf(stage).back_x);
  // The key is gone once taken: the bar may have taken it at a load.
  for (std::string_view o : {kKey, kArrowsRing}) {
    if (!s.Exists(o)) continue;
    an.Stop(o, Channel::Pos);
    s.SetPos(o, at.x, at.y);
  }
  // The key's fade is left alone: a reset in stage 1 draws the scene while
  // the key still fades in.
  if (s.Exists(kKey)) {
    an.Stop(kKey, Channel::Angle);
    s.Set(kKey, plat::Prop::Angle, 0);
  }
  if (stage == 1) {
    SetMagnetLook(4, true);
    SetMagnetLook(2, true);
  } else {
    // Magnet 4 falls at the end of stage 1 and magnet 2 at the end of stage 2, so stage 3 hides
    // both. Stage 2 leaves magnet 2 as it stands.
    SetMagnetLook(4, false);
    if (stage == 3) SetMagnetLook(2, false);
  }
  an.Stop(kMagnets, Channel::X);
  s.Set(kMagnets, plat::Prop::X, StageOf(stage).magnets_x);
  // Undoes what Win does in a replay: it swaps the two key sprites back and gives the key its
  // input again, so the maze can be played once more.
  if (!Story()) {
    s.Set(kKeyWon, plat::Prop::Alpha, 0);
    s.Set(kKeyLook, plat::Prop::Alpha, 1);
    s.SetInput(kKey, true);
    // The last replay's win animation gives way to the key's look before it.
    an.Stop(kWinAnim, Channel::Frame);
    s.Set(kWinAnim, plat::Prop::Frame, 0);
    s.SetVisible(kWinAnim, false);
  }
}

void mg_key::IntroZoom() {
  plat::Animator& an = plat_.anim();
  // Scale and position share the times 0.7, 1.5 and 2.2 s, so the zoom and the shift start, hold
  // and return together. The end of the scale releases the lock that PreOpen took.
  an.Start(kRoom, Channel::Scale, {{0, 0, {1, 1}}, {0.7, 0, {1.5, 1.5}}, {1.5, 0, {1.5, 1.5}}, {2.2, 0, {1, 1}}},
           ctx::Again<mg_key>(plat_, [](mg_key& m) { HubsOf(m.plat_)->cmn.Lock(0); }));
  an.Start(kRoom, Channel::Pos, {{0, 0, {0, 0}}, {0.7, 0, {86, -385}}, {1.5, 0, {86, -385}}, {2.2, 0, {0, 0}}});
  an.Start(kKey, Channel::Angle,
           {{0, 0, {0}}, {0.6, 0, {0}}, {0.7, 0, {-0.1}}, {0.9, 0, {0.1}}, {1.1, 0, {-0.1}}, {1.3, 0, {0.1}}, {1.5, 0, {0}}});
}

// ---- moves ------------------------------------------------------------------------------------

void mg_key::ClickArrow(int dir) {
  // A number outside 1 to 8 is dropped before the lock is taken, since nothing on this path would
  // release it.
  if (dir < 1 || dir > tab::kArrows) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const int from = Node();
  // The flag and the node left are set for blocked moves too. They are cleared in the end callback
  // of a blocked move, or by CheckWin after a real one.
  moving_ = true;
  leaving_ = from;
  cmn.Lock(1);
  const int to = tab::CheckDirection(from, dir);
  plat::Animator& an = plat_.anim();
  // No way leads there: the key shakes for 0.6 s and the record stays untouched. The controls stay
  // locked until the shake ends.
  if (to == 0) {
    cmn.PlayAudio("snd", kWrongSound);
    an.Start(kKey, Channel::Angle, {{0, 0, {0}}, {0.2, 0, {-0.1}}, {0.4, 0, {0.1}}, {0.6, 0, {0}}},
             ctx::Again<mg_key>(plat_, [](mg_key& m) {
               m.moving_ = false;
               m.leaving_ = 0;
               HubsOf(m.plat_)->cmn.Lock(0);
             }));
    return;
  }
  cmn.PlayAudio("snd", std::string(kAudio) + "aud_click1");
  const plat::Point a = Pos(from), b = Pos(to);
  // The move counts at once: the record holds the new node from the click
  // on, and saves keep the node left until the key rests.
  progress::MoveBegins(plat_);
  // From here on Node() answers with the new node, which is why the old one was kept in `from` and
  // in leaving_.
  State()[1] = to;
  // From node 1 at (143, 570) to node 2 at (235, 604) the length is about 98 units, so the move
  // takes about 0.49 s.
  const double t = kSecondsPerUnit * CmnHub::math.FindSegmentLength(a, b);
  an.Start(kKey, Channel::Angle, {{0, 0, {0}}, {t / 3, 0, {-0.1}}, {2 * t / 3, 0, {0.1}}, {t, 0, {0}}});
  const std::vector<plat::Key> path = {{0, 0, {a.x, a.y}}, {t, 0, {b.x, b.y}}};
  // The ring follows the same path in the same time as the key, so they stay together. Only the
  // key's animation carries the end callback; a second one would run CheckWin twice.
  an.Start(kArrowsRing, Channel::Pos, path);
  an.Start(kKey, Channel::Pos, path, ctx::Again<mg_key>(plat_, [](mg_key& m) {
             m.CheckWin();
             HubsOf(m.plat_)->cmn.PlayAudio("snd", std::string(kAudio) + "aud_click2");
           }));
}

void mg_key::CheckWin() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  moving_ = false;
  leaving_ = 0;
  // Read before the record moves on to the next stage. The code below needs the stage just
  // finished: node 22 in stage 1 turns the record into {2, 22}, yet magnet 4 must fall and the
  // background must scroll from 0 to -832.
  const int stage = Stage();
  const bool stage_end = Node() == StageOf(stage).end;
  // The key rests on its node, at a stage's end already in the next stage
  // (the last stage's end is the solved state: a win cut short wins again).
  if (stage_end && stage < 3) State()[0] = stage + 1;
  // Comes after the stage has been written, so the move is not reported as over while the record
  // still holds the finished stage.
  progress::MoveRests(plat_);
  if (!stage_end) {
    cmn.Lock(0);
    return;
  }
  if (stage == 3) {
    Win();
    return;
  }
  plat::Animator& an = plat_.anim();
  cmn.PlayAudio("snd", std::string(kAudio) + "aud_move_magnet");
  const int m = StageOf(stage).magnet;
  // The magnet hangs for 1 s and falls in the next, which ends together with the 2 s scroll. It is
  // then hidden and put back at Y 0, so a reset only has to fade it in where it belongs.
  an.Start(Magnet(m), Channel::Y, {{0, 1, {0}}, {1, 1, {0}}, {2, 1, {840}}},
           ctx::Again<mg_key>(plat_, [m](mg_key& k) {
             plat::Scene& s = k.plat_.scene();
             s.Set(Magnet(m), plat::Prop::Alpha, 0);
             s.SetInput(Magnet(m), false);
             s.Set(Magnet(m), plat::Prop::Y, 0);
           }));
  const std::vector<plat::Key> swing = {{0, 0, {0}},    {0.2, 0, {-0.1}}, {0.4, 0, {0.1}}, {0.6, 0, {0}},
                                        {0.8, 0, {-0.1}}, {1.2, 0, {0.1}}, {1.4, 0, {0}}};
  an.Start(MagnetSprite(m), Channel::Angle, swing);
  an.Start(MagnetSprite(m) + "_sh", Channel::Angle, swing);
  // The controls stay locked until the scroll is over, so no arrow can be clicked while the
  // background moves.
  an.Start(kBack, Channel::X, {{0, 0, {StageOf(stage).back_x}}, {kScroll, 0, {StageOf(stage + 1).back_x}}},
           ctx::Again<mg_key>(plat_, [](mg_key& k) { HubsOf(k.plat_)->cmn.Lock(0); }));
  // Only stage 3 has another x for the magnets, -107. Stages 1 and 2 both use 0, so the first
  // scroll needs no such movement.
  if (stage + 1 == 3)
    an.Start(kMagnets, Channel::X, {{0, 0, {StageOf(2).magnets_x}}, {kScroll, 0, {StageOf(3).magnets_x}}});
}

// ---- the win ----------------------------------------------------------------------------------

void mg_key::Win() {
  // Reached from CheckWin and from the timer of Skip, both with the record already at stage 3,
  // node 71. The lock taken here is not released in this method; WinEnd takes over when the clip
  // has ended.
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  if (Story()) {
    cmn.MiniGameHide();
    cmn.PlayAudio("snd", kWinSound);
    if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
    cmn.EndTimePassing(kRoom);
  } else {
    plat_.scene().SetInput(kKey, false);
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  }
  plat::Scene& s = plat_.scene();
  // The sprites are swapped by alpha and none is deleted, since DrawScene has to bring the first
  // one back for the next replay.
  s.Set(kKeyWon, plat::Prop::Alpha, 1);
  s.Set(kKeyLook, plat::Prop::Alpha, 0);
  s.SetVisible(kWinAnim, true);
  plat_.anim().PlayClip(kWinAnim, "play", ctx::Again<mg_key>(plat_, [](mg_key& m) { m.WinEnd(); }));
}

void mg_key::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

// ---- the win's and the take's parts -----------------------------------------------------------

void mg_key::win_key_mg() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  // This part may run more than once, live and at a chapter load, so the sprite is deleted only if
  // it is still there.
  if (s.Exists(kKeyLook)) s.Delete(kKeyLook);
  const std::string key(kKey);
  in.SetHandler(key, plat::Event::Release, plat::Handler{std::string(kRoom), "get_wingedkey", Value::array(), false});
  in.SetHandler(key, plat::Event::Enter, plat::Handler{"common_impl", "ShowCursor", Value::array({"CURSOR_GET"}), false});
  // Leaving the key gives the pointer back its own look.
  in.SetHandler(key, plat::Event::Leave, plat::Handler{"common_impl", "ShowCursor", Value::array({"CURSOR_DEFAULT"}), false});
  s.SetInput(key, true);
  s.SetInput(kMagnets, false);
  // The look is set directly, without playing the clip, because at a chapter load Win has not run
  // and has not shown the won key either.
  s.Set(kWinAnim, plat::Prop::Frame, 200);
  s.SetVisible(kKeyWon, true);
  s.Set(kKeyWon, plat::Prop::Alpha, 1);
}

void mg_key::win_key_loc() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  // The same place that SetMagnetsPreLoc gives for stage 3, so the magnets in the hall do not jump
  // when the maze is won.
  s.SetPos("obj_entrancehall_magnets", 72, 32);
  for (std::string_view gone : {"spr_entrancehall_tank_magnet_2", "spr_entrancehall_tank_magnet_4"})
    if (s.Exists(gone)) s.Delete(gone);
}

void mg_key::get_wingedkey_loc() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kGet)) return;
  if (plat_.scene().Exists(kGate)) plat_.scene().Delete(kGate);
}

void mg_key::get_wingedkey() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // A second release before the switch to the hall takes nothing more.
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(kGet)) return;
  // Input goes off before the step is played, so the key takes no further release while it runs.
  plat_.scene().SetInput(kKey, false);
  // The callback keeps only the platform's address and looks the hub up again when it runs, doing
  // nothing if there is none.
  steps_.PlayStep(kGet, [pp = &plat_] {
    if (CmnHub* c = ctx::Cmn(*pp)) c->GotoRoom(kHall);
  });
}

// Shows the maze's progress in the hall: stage 1 has both magnets, stage 2 hides magnet 4 and
// stage 3 hides both. It must run only before the win, because win_key_loc deletes the two sprites
// that are set here.
void mg_key::SetMagnetsPreLoc() {
  plat::Scene& s = plat_.scene();
  const int stage = Stage();
  static constexpr std::array<plat::Point, 3> kAt = {{{0, 0}, {36, 10}, {72, 32}}};
  // The index stays within the three places because State() accepts only stages 1 to 3.
  const plat::Point at = kAt[static_cast<std::size_t>(stage - 1)];
  s.SetPos("obj_entrancehall_magnets", at.x, at.y);
  s.Set("spr_entrancehall_tank_magnet_4", plat::Prop::Alpha, stage == 1 ? 1 : 0);
  if (stage != 2) s.Set("spr_entrancehall_tank_magnet_2", plat::Prop::Alpha, stage == 1 ? 1 : 0);
}

// ---- reset and skip ---------------------------------------------------------------------------

// The key fades out, stands on `node` and fades in again.
void mg_key::FadeKeyTo(int node) {
  // The key is moved when its alpha has reached 0, so the jump is not seen. The whole change takes
  // 1 s, and `node` is captured by value because the callback runs long after this call has
  // returned.
  plat_.anim().Start(kKey, Channel::Alpha, {{0, 0, {1}}, {kFade, 0, {0}}}, ctx::Again<mg_key>(plat_, [node](mg_key& m) {
                       const plat::Point at = Pos(node);
                       m.plat_.scene().SetPos(kKey, at.x, at.y);
                       m.plat_.anim().Start(kKey, Channel::Alpha, {{0, 0, {0}}, {kFade, 0, {1}}});
                     }));
}

void mg_key::Reset() {
  // On node 1 the maze is already at its start, so there is nothing to move and no lock is taken.
  if (Node() == 1) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  // Must be read before StartConditions puts the record back to stage 1, or the scroll and the
  // magnets would be skipped.
  const int s = Stage();
  cmn.Lock(1);
  StartConditions();
  double t = kFade;
  FadeKeyTo(1);
  if (s >= 2) {
    // Two seconds for each stage scrolled back: 2 s from stage 2, 4 s from stage 3.
    t = kScroll * (s - 1);
    an.Start(kBack, Channel::X, {{0, 0, {StageOf(s).back_x}}, {t, 0, {StageOf(1).back_x}}});
    const std::vector<plat::Key> in = {{0, 0, {0}}, {kFade, 0, {1}}};
    // Magnet 4 has fallen in both later stages, magnet 2 only in stage 3. The fades restore just
    // the look; the magnets take input again when DrawScene runs at the end.
    an.Start(Magnet(4), Channel::Alpha, in);
    if (s == 3) {
      an.Start(Magnet(2), Channel::Alpha, in);
      an.Start(kMagnets, Channel::X, {{0, 0, {StageOf(3).magnets_x}}, {t, 0, {StageOf(1).magnets_x}}});
    }
  }
  // The timer is as long as the scroll. DrawScene then also sets the ring on node 1, which no
  // animation above does, and the controls are released.
  plat_.scene().TimerStart(kTimer, t, ctx::Again<mg_key>(plat_, [](mg_key& m) {
                             m.DrawScene();
                             HubsOf(m.plat_)->cmn.Lock(0);
                           }));
}

void mg_key::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  // The stage is kept before the record jumps to the end, since the length of the scroll depends
  // on it.
  const int s = Stage();
  cmn.Lock(1);
  Value& r = Record();
  r["skip"] = 1;
  // The solved state is stored at once, before the animations. If they are cut short, Open finds
  // stage 3 on node 71 and starts the win.
  r["state"] = Value::array({3, tab::kNodes});
  double t = kFade;
  FadeKeyTo(tab::kNodes);
  if (s <= 2) {
    // From stage 1 this gives 4 s and from stage 2 it gives 2 s. In stage 3 the background is
    // already in place and only the 0.5 s fade-out is waited for.
    t = kScroll * (3 - s);
    an.Start(kBack, Channel::X, {{0, 0, {StageOf(s).back_x}}, {t, 0, {StageOf(3).back_x}}});
    // Stage 1's value serves as the start for stage 2 as well, because both are 0.
    an.Start(kMagnets, Channel::X, {{0, 0, {StageOf(1).magnets_x}}, {t, 0, {StageOf(3).magnets_x}}});
  }
  plat_.scene().TimerStart(kTimer, t, ctx::Again<mg_key>(plat_, [](mg_key& m) { m.Win(); }));
}

// ---- hover ------------------------------------------------------------------------------------

void mg_key::FocusArrow(int arrow, int inout) {
  if (arrow < 1 || arrow > tab::kArrows) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const std::string f = Focus(arrow);
  // Fades start from the present alpha and last in proportion to what is left, so a pointer that
  // turns back midway causes no jump. At alpha 0.5, either direction takes 0.15 s.
  const double a = s.Get(f, plat::Prop::Alpha);
  const double to = inout == 0 ? 0 : 1;
  double d = 0;
  if (inout == 0) {
    cmn.ShowCursor("CURSOR_DEFAULT");
    d = 0.3 * a;
  } else {
    cmn.ShowCursor("CURSOR_HAND");
    d = 0.3 * (1 - a);
    // Sounds only when the alpha is below about 0.57, so a pointer that slips off and straight
    // back on does not repeat it.
    if (d > 0.13) cmn.PlayAudio("snd", kHoverSound);
  }
  int n = tab::CheckDirection(Node(), arrow);
  // During a move the record already holds the new node. A way out of the node being left takes
  // precedence, so the arrow just clicked still counts as right; if there is none, the new node
  // decides.
  if (moving_)
    if (const int left = tab::CheckDirection(leaving_, arrow); left != 0) n = left;
  if (inout == 0) {
    // A move since the pointer came may have changed which indicator is lit:
    // both go out, each from where it stands.
    for (bool right : {true, false}) {
      const std::string ind = Indicator(arrow, right);
      an.Start(ind, Channel::Alpha, {{0, 2, {s.Get(ind, plat::Prop::Alpha)}}, {d, 2, {0}}});
    }
  } else {
    an.Start(Indicator(arrow, n != 0), Channel::Alpha, {{0, 2, {a}}, {d, 2, {to}}});
  }
  an.Start(f, Channel::Alpha, {{0, 2, {a}}, {d, 2, {to}}});
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_key::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // A key still on its way is reported on the node it is moving to, because the record changes at
  // the click.
  const int stage = Stage(), node = Node();
  if (cmn.IsEventDone(kRecord)) {
    // A replay's key stays where it is.
    if (!Story()) {
      out.push_back("winged key: won");
      return out;
    }
    out.push_back(cmn.IsEventDone(kGet) ? "winged key: won, the key taken" : "winged key: won, the key to take");
    if (!cmn.IsEventDone(kGet)) {
      // Asked for only while the key is still to be taken, as the object may be gone afterwards.
      const plat::Point at = plat_.scene().ToField(kKey);
      char line[120];
      std::snprintf(line, sizeof line, "the key at (%d, %d)", plat::ToInt(std::round(at.x), 0),
                    plat::ToInt(std::round(at.y), 0));
      out.push_back(line);
    }
    return out;
  }
  out.push_back("winged key: stage " + N(stage) + " of 3, the key on node " + N(node) + ", the stage ends on node " +
                N(StageOf(stage).end));
  for (int a = 1; a <= tab::kArrows; ++a) {
    const int to = tab::CheckDirection(node, a);
    // Arrows without a way are left out: on node 1 only arrow 1 is listed, leading to node 2.
    if (to == 0) continue;
    const plat::Point at = plat_.scene().ToField(Control(a));
    char line[160];
    std::snprintf(line, sizeof line, "arrow %d (%s) at (%d, %d) leads to node %d", a, tab::ArrowWords(a).data(),
                  plat::ToInt(std::round(at.x), 0), plat::ToInt(std::round(at.y), 0), to);
    out.push_back(line);
  }
  out.push_back(WaysLine(stage));
  return out;
}

}  // namespace game
