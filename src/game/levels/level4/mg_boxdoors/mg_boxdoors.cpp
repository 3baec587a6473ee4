// The scales: choosing and swapping stones, the beams and the lights, the
// win with the drawer and its two items, the reset, the skip and the view.
#include "game/levels/level4/mg_boxdoors/mg_boxdoors.h"

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;
namespace bb = boxdoors_board;
using Stone = mg_boxdoors::Stone;

constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_mermaidsward_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kChooseSound = "assets/levels/common/audio/aud_clk_menter";
constexpr std::string_view kSwapSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kLandSound = "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_clk_small_part";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kWardOpen = "spr_ward_drawers_open";
constexpr std::string_view kWardClosed = "spr_ward_drawers_closed";
// The scale a stone grows to under the cursor, and the seconds the whole way there takes;
// FocusStone shortens that for a part of the way.
constexpr double kShadowFade = 0.1, kHover = 1.05, kHoverTime = 0.3;

std::string N(int n) { return std::to_string(n); }
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }
std::string On(Stone s) { return mg_boxdoors::Sprite(s) + "_on"; }
std::string Shadow(Stone s) { return mg_boxdoors::Sprite(s) + "_sh"; }
std::string Sound(std::string_view name) { return std::string(mg_boxdoors::kAudio) + std::string(name); }
// Colour and number arrive from outside as bare ints; this test comes before they are used in
// object names or as a choice.
bool Valid(Stone s) { return s.colour >= 1 && s.colour <= bb::kScales && s.number >= 1 && s.number <= bb::kPlaces; }
std::string StoneName(Stone s) { return N(s.colour) + "-" + N(s.number); }

// Every stone, colour by colour.
std::vector<Stone> AllStones() {
  std::vector<Stone> out;
  for (int c = 1; c <= bb::kScales; ++c)
    for (int n = 1; n <= bb::kPlaces; ++n) out.push_back({c, n});
  return out;
}

}  // namespace

std::string mg_boxdoors::Beam(int scale) { return "obj_boxdoors_drawer_" + N(scale); }
// Stone {2, 8} is "obj_boxdoors_stone_2_8". The container carries the parent and the position, the
// sprite inside takes input and the hover scale, and the sprite's "_on" and "_sh" companions are
// only faded.
std::string mg_boxdoors::Container(Stone s) { return "obj_boxdoors_stone_" + N(s.colour) + "_" + N(s.number); }
std::string mg_boxdoors::Sprite(Stone s) { return "spr_boxdoors_stone_" + N(s.colour) + "_" + N(s.number); }
std::string mg_boxdoors::Light(int scale) { return "spr_boxdoors_drawer_" + N(scale) + "_handle_win"; }

mg_boxdoors::mg_boxdoors(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("FocusStone", &mg_boxdoors::FocusStone);
  Bind("ChooseStone", &mg_boxdoors::ChooseStone);
  Bind("get_boxkey", &mg_boxdoors::get_boxkey);
  Bind("get_unfinishedsocks", &mg_boxdoors::get_unfinishedsocks);
  Bind("Reset", &mg_boxdoors::Reset);
  Bind("Skip", &mg_boxdoors::Skip);
  Bind("WardGate", &mg_boxdoors::WardGate);
  Bind("ViewState", &mg_boxdoors::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

bool mg_boxdoors::Story() { return !progress::InReplay(plat_); }

Value& mg_boxdoors::Record() { return progress::RecordInUse(plat_, kRecord); }

// Hands the shared helper a test and a fallback: the test fails for anything but 32 distinct
// stones, and the fallback writes out the start layout.
Value& mg_boxdoors::State() {
  return minigame::SavedState(
      plat_, kRecord, [](const Value& st) { return bb::Read(st, nullptr).has_value(); },
      [] { return bb::Write(bb::stones_start); }, kRoom, "scales");
}

// Parses the record anew at each call and returns a copy. Changes to that copy count only after
// Store, and a layout taken before a Store keeps the old arrangement, which the animations rely
// on.
mg_boxdoors::Layout mg_boxdoors::Board() { return bb::Read(State(), nullptr).value_or(bb::stones_start); }

void mg_boxdoors::Store(const Layout& l) { Record()["state"] = bb::Write(l); }

// A fresh copy each time: the start layout itself never changes.
void mg_boxdoors::StartConditions() {
  // Clears the skip flag along with the layout, so a Reset that moves stones also leaves the
  // record unskipped.
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = bb::Write(bb::stones_start);
}

// ---- the room ---------------------------------------------------------------------------------

void mg_boxdoors::Init() {
  // The choice lives only in this member and is not in the record, so it starts empty here.
  chosen_ = {};
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  // The takes' rows (the flight into the bar, the effects, the ward's
  // sprites), then the win's parts here and in the ward.
  steps_.Load(kPath);
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kWard), .zz = std::string(kRoom), .zz_gate = std::string(kWardGate)});
  steps_.On(kRecord, ctx::Again<mg_boxdoors>(plat_, [](mg_boxdoors& m) { m.DrawerOpen(); }), true);
  // The same win has a second listener under the ward's name, because the wardrobe sprites it
  // changes belong to that room. Both callbacks get the module as a parameter and capture no
  // pointer to it.
  if (Hubs* h = HubsOf(plat_))
    h->cmn.shell().AddSubscriber(kRecord, ctx::Again<mg_boxdoors>(plat_, [](mg_boxdoors& m) { m.WardDrawerOpen(); }),
                                 kWard);
}

void mg_boxdoors::Load() {
  // A replay starts over at every load; the story does so only while its record has no layout yet.
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its check of the saved layout; the result is not needed here.
  State();
}

void mg_boxdoors::PreOpen() {
  // Enter comes before DrawScene because it is handed StartConditions: the drawing has to show the
  // layout that is in the record afterwards.
  minigame::Enter(plat_, kEnv, Story(), kWard, [this] { StartConditions(); }, kExit);
  DrawScene();
}

void mg_boxdoors::Open() {
  // A saved layout already solved (a win cut short) wins at once, with no
  // measurement of its own.
  if (!minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), bb::CheckWin(Board()))) return;
  // On an unsolved board this just releases the lock; on a solved one it starts the win.
  CheckWin();
}

void mg_boxdoors::PreClose() { minigame::Leave(plat_, kRecord, Story()); }

void mg_boxdoors::Close() {
  // In the story a choice stays as it is when the player leaves. In a replay it is undone, since
  // the next visit begins with a new layout in which the lit stones would be the wrong ones.
  if (Story() || chosen_.Empty()) return;
  plat::Scene& s = plat_.scene();
  for (const Stone& st : AllStones()) s.SetInput(Sprite(st), true);
  // The layout still is the one the choice was made on, because a swap clears chosen_ before it
  // stores anything. The neighbours found here are therefore the stones that were lit.
  const bb::Place at = bb::FindIndex(Board(), chosen_);
  std::vector<Stone> lit = {chosen_};
  if (at.Found())
    for (const bb::Place& n : bb::Neighbours(at)) lit.push_back(bb::At(Board(), n));
  for (const Stone& st : lit) {
    plat_.anim().Stop(On(st), Channel::Alpha);
    s.Set(On(st), plat::Prop::Alpha, 0);
  }
  chosen_ = {};
}

// ---- drawing ----------------------------------------------------------------------------------

void mg_boxdoors::DrawScene() {
  // Puts every stone, beam and light straight into the pose the record asks for. Each running
  // animation is stopped first, or it would go on writing over the value set here. It also brings
  // stones back from the flight layer, which is how Reset and Skip end their flights.
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const Layout l = Board();
  const bb::Tilts t = bb::CheckScalesOrient(l);
  const bb::Flags done = bb::Complete(l);
  // After the win the lights stay dark although all four scales are complete, as Win has faded
  // them out.
  const bool won = HubsOf(plat_) && HubsOf(plat_)->cmn.IsEventDone(kRecord);
  for (int i = 1; i <= bb::kScales; ++i) {
    for (int j = 1; j <= bb::kPlaces; ++j) {
      const std::string c = Container(l[Ix(i)][Ix(j)]);
      an.Stop(c, Channel::Pos);
      s.Attach(c, Beam(i));
      // The position is relative to the beam, so a stone needs only its x there and follows the
      // beam's turning by itself.
      s.SetPos(c, bb::stones_pos[Ix(j)], 0);
    }
    an.Stop(Beam(i), Channel::Angle);
    s.Set(Beam(i), plat::Prop::Angle, t[Ix(i)]);
    an.Stop(Light(i), Channel::Alpha);
    s.Set(Light(i), plat::Prop::Alpha, done[Ix(i)] && !won ? 1 : 0);
  }
}

void mg_boxdoors::Wait(double seconds, StorySteps::Part done) {
  plat::Scene& s = plat_.scene();
  // Without the timer object the next part runs at once. Otherwise the chain would end here and
  // the lock taken at the start of a move would stay on. All waits share this one timer, so a
  // following wait is started from the callback of the one before.
  if (!s.Exists(kTimer)) {
    s.Seam("no scene object " + std::string(kTimer));
    if (done) done();
    return;
  }
  s.TimerStart(kTimer, seconds, std::move(done));
}

// ---- hover and choice -------------------------------------------------------------------------

void mg_boxdoors::FocusStone(int colour, int number, int inout) {
  const Stone st{colour, number};
  if (!Valid(st)) return;
  const std::string spr = Sprite(st);
  const double from = plat_.scene().Get(spr, plat::Prop::ScaleX);
  const double to = inout != 0 ? kHover : 1;
  // The time is cut to the part of the way still to go, so the speed stays the same when the
  // cursor turns back midway. From scale 1.02, growing takes 0.03 * 0.3 / 0.05 = 0.18 s and
  // shrinking 0.02 * 0.3 / 0.05 = 0.12 s.
  const double t = (inout != 0 ? kHover - from : from - 1) * kHoverTime / (kHover - 1);
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor(inout != 0 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  plat_.anim().Stop(spr, Channel::Scale);
  // Already at or past the goal: the scale is set directly, as an animation would have no length.
  if (t <= 0) {
    plat_.scene().SetScale(spr, to, to);
    return;
  }
  plat_.anim().Start(spr, Channel::Scale, {{0, 2, {from, from}}, {t, 2, {to, to}}});
}

void mg_boxdoors::ChooseStone(int colour, int number) {
  Hubs* h = HubsOf(plat_);
  const Stone st{colour, number};
  if (!h || !Valid(st) || h->cmn.IsEventDone(kRecord)) return;
  // Three cases follow: nothing chosen yet, so this stone is chosen; the chosen stone again, so it
  // is let go; another stone, which is swapped if it is a neighbour.
  if (chosen_.Empty()) {
    h->cmn.PlayAudio("snd", kChooseSound);
    chosen_ = st;
    SelectAnim(st, 1, Board());
    return;
  }
  if (chosen_ == st) {
    chosen_ = {};
    SelectAnim(st, 0, Board());
    return;
  }
  // Only the chosen stone's neighbours take input while it is chosen.
  if (!bb::AreNeighbours(Board(), chosen_, st)) return;
  // The deselect has to come before SwitchAnim stores the swap, because SelectAnim finds the lit
  // stones through the layout. A stone chosen on place 3 lit places 2 and 4; after a swap to the
  // right it would stand on 4, and the stones around that place would be faded instead.
  const Stone old = chosen_;
  chosen_ = {};
  SelectAnim(old, 0, Board());
  SwitchAnim(old, st);
}

void mg_boxdoors::SelectAnim(Stone st, int inout, const Layout& l) {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const bb::Place at = bb::FindIndex(l, st);
  std::vector<Stone> near;
  if (at.Found())
    for (const bb::Place& n : bb::Neighbours(at)) near.push_back(bb::At(l, n));
  // Choosing first shuts out all 32 stones and then lets the chosen one and its neighbours back
  // in; letting go opens all of them again.
  for (const Stone& x : AllStones()) s.SetInput(Sprite(x), inout == 0);
  if (inout != 0) {
    // The chosen stone joins the list, so it keeps its input and a second click can let it go.
    near.push_back(st);
    for (const Stone& x : near) {
      s.SetInput(Sprite(x), true);
      an.Stop(On(x), Channel::Alpha);
      an.Start(On(x), Channel::Alpha, {{0, 2, {0}}, {kSelect, 2, {1}}});
    }
    return;
  }
  // The whole group was lit together, so the chosen stone's alpha serves for all of it. Starting
  // from that value avoids a jump when the choice is dropped before it has fully lit up.
  const double from = s.Get(On(st), plat::Prop::Alpha);
  near.push_back(st);
  for (const Stone& x : near) {
    an.Stop(On(x), Channel::Alpha);
    an.Start(On(x), Channel::Alpha, {{0, 0, {from}}, {kSelect, 0, {0}}});
  }
}

// ---- the swap ---------------------------------------------------------------------------------

void mg_boxdoors::SwitchAnim(Stone old, Stone now) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // The lock lasts through the flight, the turning of the beams and the change of lights.
  // CheckWin, at the end of that chain, releases it or goes on to the win.
  h->cmn.Lock(1);
  h->cmn.PlayAudio("snd", kSwapSound);
  Layout l = Board();
  // Places, tilts and colours are taken before the swap: the flight has to start from beams that
  // still hang the old way, and CheckScales later compares against these values.
  const bb::Place po = bb::FindIndex(l, old), pn = bb::FindIndex(l, now);
  const bb::Tilts tilts = bb::CheckScalesOrient(l);
  const bb::Flags colors = bb::CheckScalesColor(l);
  const auto first = bb::FlightPoint(po.scale, po.place, tilts[Ix(po.scale)]);
  const auto second = bb::FlightPoint(pn.scale, pn.place, tilts[Ix(pn.scale)]);
  // The record holds the swap from its start.
  bb::Swap(l, old, now);
  Store(l);
  for (const Stone& x : {old, now}) {
    an.Stop(Shadow(x), Channel::Alpha);
    an.Start(Shadow(x), Channel::Alpha, {{0, 0, {1}}, {kShadowFade, 0, {0}}});
    s.Attach(Container(x), kFly);
  }
  // The positions are set after the change of parent, since FlightPoint gives them in the flight
  // layer's frame and not along a beam.
  s.SetPos(Container(old), first[0], first[1]);
  s.SetPos(Container(now), second[0], second[1]);
  an.Start(Container(now), Channel::Pos, {{0, 0, {second[0], second[1]}}, {kFlight, 0, {first[0], first[1]}}});
  // Runs when the stones arrive. The values from before the move are captured by copy, because by
  // then the record holds only the new layout.
  const auto land = ctx::Again<mg_boxdoors>(plat_, [old, now, po, pn, tilts, colors](mg_boxdoors& m) {
    plat::Scene& sc = m.plat_.scene();
    if (Hubs* hh = HubsOf(m.plat_)) hh->cmn.PlayAudio("snd", kLandSound);
    for (const Stone& x : {old, now}) {
      m.plat_.anim().Stop(Shadow(x), Channel::Alpha);
      m.plat_.anim().Start(Shadow(x), Channel::Alpha, {{0, 0, {0}}, {kShadowFade, 0, {1}}});
    }
    // This callback hangs on the other stone's flight, so this one is stopped by hand before its
    // final place is set.
    m.plat_.anim().Stop(Container(now), Channel::Pos);
    sc.Attach(Container(old), Beam(pn.scale));
    sc.SetPos(Container(old), bb::stones_pos[Ix(pn.place)], 0);
    sc.Attach(Container(now), Beam(po.scale));
    sc.SetPos(Container(now), bb::stones_pos[Ix(po.place)], 0);
    m.CheckScales(tilts, colors);
  });
  // Only this flight carries the landing. A result of 0 is taken to mean that nothing was started,
  // and the landing is then run directly so that the move still finishes.
  if (an.Start(Container(old), Channel::Pos, {{0, 0, {first[0], first[1]}}, {kFlight, 0, {second[0], second[1]}}},
               land) == 0)
    land();
}

void mg_boxdoors::CheckScales(const bb::Tilts& old_angles, const bb::Flags& old_colors) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  const Layout l = Board();
  const bb::Tilts t = bb::CheckScalesOrient(l);
  const bb::Flags c = bb::CheckScalesColor(l);
  bool turned = false;
  for (int i = 1; i <= bb::kScales; ++i) {
    // Comparing doubles exactly is sound here, as both sides hold one of the same three constants.
    // A beam that stays level, or stays down on the same side, is left alone.
    if (t[Ix(i)] == old_angles[Ix(i)]) continue;
    turned = true;
    plat_.anim().Stop(Beam(i), Channel::Angle);
    plat_.anim().Start(Beam(i), Channel::Angle, {{0, 0, {old_angles[Ix(i)]}}, {kTurn, 0, {t[Ix(i)]}}});
  }
  // The lights follow once the beams have come to rest. They may change without a change of
  // colours: own stones 2, 3, 5, 1 | 4, 6, 7, 8 weigh 7 to 9, and swapping 1 with 4 across the
  // pivot gives 8 to 8, so the tilt goes from -0.08 to 0 and the light comes on.
  const auto lights = ctx::Again<mg_boxdoors>(plat_, [t, c, old_angles, old_colors, turned](mg_boxdoors& m) {
    // A turned beam counts as a change even if no light switches, so the win check still waits for
    // kLight after it.
    bool changed = turned;
    for (int i = 1; i <= bb::kScales; ++i) {
      const bool was = old_colors[Ix(i)] && old_angles[Ix(i)] == 0;
      const bool is = c[Ix(i)] && t[Ix(i)] == 0;
      if (was == is) continue;
      changed = true;
      m.plat_.anim().Stop(Light(i), Channel::Alpha);
      m.plat_.anim().Start(Light(i), Channel::Alpha, {{0, 0, {was ? 1.0 : 0.0}}, {kLight, 0, {is ? 1.0 : 0.0}}});
    }
    if (changed)
      m.Wait(kLight, ctx::Again<mg_boxdoors>(m.plat_, [](mg_boxdoors& g) { g.CheckWin(); }));
    else
      m.CheckWin();
  });
  // A swap that tips no beam, such as one inside a single pan, has nothing to wait for and makes
  // no sound.
  if (!turned) {
    lights();
    return;
  }
  h->cmn.PlayAudio("snd", Sound("aud_parts_move"));
  Wait(kTurn, lights);
}

// ---- the win ----------------------------------------------------------------------------------

void mg_boxdoors::CheckWin() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // Every swap ends here, so an unsolved board gives control back to the player.
  if (!bb::CheckWin(Board())) {
    h->cmn.Lock(0);
    return;
  }
  // Open can lead here without a move before it, so the lock is taken here as well.
  h->cmn.Lock(1);
  Win();
}

void mg_boxdoors::Win() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  CmnHub& cmn = h->cmn;
  // A replay has no drawer and no items: its controls and timer are stopped and the win is
  // reported at once.
  if (!Story()) {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    WinEnd();
    return;
  }
  cmn.MiniGameHide();
  if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
  cmn.EndTimePassing(kRoom);
  cmn.PlayAudio("snd", kWinSound);
  cmn.PlayAudio("snd", Sound("aud_opn_drawer4"));
  plat::Animator& an = plat_.anim();
  // The lights hold for half a second and are out after one. The drawer waits through that same
  // second and then fades in until 1.5 s, so the two never overlap.
  for (int i = 1; i <= bb::kScales; ++i) {
    an.Stop(Light(i), Channel::Alpha);
    an.Start(Light(i), Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}});
  }
  plat::Scene& s = plat_.scene();
  const auto end = ctx::Again<mg_boxdoors>(plat_, [](mg_boxdoors& m) { m.WinEnd(); });
  // The win is reported from the end of the drawer's fade. Without the drawer object it is
  // reported directly, or the game would stay locked and unwon.
  if (!s.Exists(kDrawer)) {
    s.Seam("no scene object " + std::string(kDrawer));
    end();
    return;
  }
  s.SetVisible(kDrawer, true);
  s.SetActive(kDrawer, true);
  s.Set(kDrawer, plat::Prop::Alpha, 0);
  an.Stop(kDrawer, Channel::Alpha);
  an.Start(kDrawer, Channel::Alpha, {{0, 0, {0}}, {1, 0, {0}}, {1.5, 0, {1}}}, end);
}

void mg_boxdoors::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

void mg_boxdoors::DrawerOpen() {
  // Sets the finished picture outright, without fades, so the result does not depend on Win's
  // animation having run. The board's input goes off and the drawer with the items is shown.
  if (!steps_.Done(kRecord)) return;
  steps_.Input(kGame, false);
  for (int i = 1; i <= bb::kScales; ++i) {
    plat_.anim().Stop(Light(i), Channel::Alpha);
    plat_.scene().Set(Light(i), plat::Prop::Alpha, 0);
  }
  steps_.Show(kDrawer, true);
}

void mg_boxdoors::WardDrawerOpen() {
  // The ward's half of the win: the open drawer takes the place of the closed one.
  if (!steps_.Done(kRecord)) return;
  steps_.Show(kWardOpen);
  steps_.Delete(kWardClosed);
}

// ---- the items --------------------------------------------------------------------------------

void mg_boxdoors::get_boxkey() { Take(kKey, kSocks); }
void mg_boxdoors::get_unfinishedsocks() { Take(kSocks, kKey); }

void mg_boxdoors::Take(std::string_view step, std::string_view other) {
  // A second click before the switch takes nothing more.
  if (!Story() || !steps_.Done(kRecord) || steps_.Done(step)) return;
  steps_.Take(step);
  // The two items can be taken in either order. The first finds the other still missing and stays
  // in the room; the second finds it done and leads back to the ward.
  if (steps_.Done(other))
    if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom(kWard);
}

void mg_boxdoors::WardGate() {
  // Can be called after either item, as it does nothing until both are taken.
  if (steps_.Done(kKey) && steps_.Done(kSocks)) steps_.Delete(kWardGate);
}

// ---- reset and skip ---------------------------------------------------------------------------

bool mg_boxdoors::FlyTo(const Layout& from, const Layout& to) {
  // Starts the flights and returns whether any stone had to move. It neither writes the record nor
  // lands the stones: they hang in the flight layer until the caller has waited kFlight and called
  // DrawScene.
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const bb::Tilts t = bb::CheckScalesOrient(from);
  bool any = false;
  for (int i = 1; i <= bb::kScales; ++i)
    for (int j = 1; j <= bb::kPlaces; ++j) {
      const Stone st = from[Ix(i)][Ix(j)];
      const bb::Place goal = bb::FindIndex(to, st);
      if (!goal.Found() || goal == bb::Place{i, j}) continue;
      any = true;
      const auto a = bb::FlightPoint(i, j, t[Ix(i)]);
      // The goal point uses the old tilt too, because the beams turn only after the stones have
      // landed.
      const auto b = bb::FlightPoint(goal.scale, goal.place, t[Ix(goal.scale)]);
      s.Attach(Container(st), kFly);
      s.SetPos(Container(st), a[0], a[1]);
      an.Stop(Container(st), Channel::Pos);
      an.Start(Container(st), Channel::Pos, {{0, 0, {a[0], a[1]}}, {kFlight, 0, {b[0], b[1]}}});
    }
  return any;
}

void mg_boxdoors::Reset() {
  Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.IsEventDone(kRecord)) return;
  // Everything needed from the old layout is read before StartConditions overwrites the record.
  const Layout before = Board();
  const bb::Tilts tilts = bb::CheckScalesOrient(before);
  const bb::Flags was = bb::Complete(before);
  const bool flies = FlyTo(before, bb::stones_start);
  const bool chose = !chosen_.Empty();
  if (chose) {
    const Stone st = chosen_;
    chosen_ = {};
    SelectAnim(st, 0, before);
  }
  // The start layout with no stone chosen needs no reset, so the lock is not even taken.
  if (!flies && !chose) return;
  h->cmn.Lock(1);
  if (flies) StartConditions();
  // With only a choice to drop, the wait covers just its fade, and the record has been left alone.
  Wait(flies ? kFlight : kSelect, ctx::Again<mg_boxdoors>(plat_, [tilts, was](mg_boxdoors& m) {
         // DrawScene snaps beams and lights to their final pose, so the animations after it must
         // begin from the remembered old values. No scale is complete in the start layout, so a
         // light that was on can only go out.
         m.DrawScene();
         plat::Animator& an = m.plat_.anim();
         for (int i = 1; i <= bb::kScales; ++i) {
           if (was[Ix(i)]) an.Start(Light(i), Channel::Alpha, {{0, 0, {1}}, {kTurn, 0, {0}}});
           if (tilts[Ix(i)] != bb::ang_start[Ix(i)])
             an.Start(Beam(i), Channel::Angle, {{0, 0, {tilts[Ix(i)]}}, {kTurn, 0, {bb::ang_start[Ix(i)]}}});
         }
         // Unlocks directly and without a win check, since the start layout is not solved.
         m.Wait(kTurn, ctx::Again<mg_boxdoors>(m.plat_, [](mg_boxdoors& g) {
                  if (Hubs* hh = HubsOf(g.plat_)) hh->cmn.Lock(0);
                }));
       }));
}

void mg_boxdoors::Skip() {
  Hubs* h = HubsOf(plat_);
  if (!h || !Story() || h->cmn.IsEventDone(kRecord)) return;
  h->cmn.Lock(1);
  // Kept for the flights and the deselect, which both need the layout from before the solved one
  // is written below.
  const Layout before = Board();
  const bb::Tilts tilts = bb::CheckScalesOrient(before);
  const bb::Flags was = bb::Complete(before);
  // The solved layout and the skip flag at once: a skip cut short wins at
  // the next entry, and counts as skipped.
  Value& r = Record();
  r["skip"] = 1;
  r["state"] = bb::Write(bb::Solved());
  FlyTo(before, bb::Solved());
  if (!chosen_.Empty()) {
    const Stone st = chosen_;
    chosen_ = {};
    // The deselect works on the layout the choice was made on.
    SelectAnim(st, 0, before);
  }
  // Once the stones have landed, lights that were off fade in and tilted beams swing level; scales
  // complete before the skip stay as DrawScene left them. CheckWin then finds the solved layout in
  // the record and plays the usual win.
  Wait(kFlight, ctx::Again<mg_boxdoors>(plat_, [tilts, was](mg_boxdoors& m) {
         m.DrawScene();
         plat::Animator& an = m.plat_.anim();
         for (int i = 1; i <= bb::kScales; ++i) {
           if (!was[Ix(i)]) an.Start(Light(i), Channel::Alpha, {{0, 0, {0}}, {kTurn, 0, {1}}});
           if (tilts[Ix(i)] != 0) an.Start(Beam(i), Channel::Angle, {{0, 0, {tilts[Ix(i)]}}, {kTurn, 0, {0}}});
         }
         if (Hubs* hh = HubsOf(m.plat_)) hh->cmn.PlayAudio("snd", Sound("aud_parts_move"));
         m.Wait(kTurn, ctx::Again<mg_boxdoors>(m.plat_, [](mg_boxdoors& g) { g.CheckWin(); }));
       }));
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_boxdoors::ViewState() {
  std::vector<std::string> out;
  Hubs* h = HubsOf(plat_);
  if (!h) return out;
  // Once won, the scales are no longer described: a replay reports just the win, and the story
  // says which of the two items are still to be taken.
  if (h->cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("scales: won");
      return out;
    }
    std::string line = "scales: won, the drawer open:";
    line += std::string(" the box key ") + (steps_.Done(kKey) ? "taken" : "to take");
    line += std::string(", the socks ") + (steps_.Done(kSocks) ? "taken" : "to take");
    out.push_back(line);
    return out;
  }
  const Layout l = Board();
  const bb::Tilts t = bb::CheckScalesOrient(l);
  const bb::Flags lit = bb::Complete(l);
  out.push_back("scales: " + (chosen_.Empty() ? std::string("no stone chosen")
                                              : "stone " + StoneName(chosen_) + " chosen, on scale " +
                                                    N(bb::FindIndex(l, chosen_).scale) + " place " +
                                                    N(bb::FindIndex(l, chosen_).place)));
  for (int i = 1; i <= bb::kScales; ++i) {
    std::string line = "scale " + N(i) + " (colour " + N(i) + "), places 1 to 8:";
    // The bar before place 5 marks the pivot. Scale 1 of the start layout reads "1-3 2-1 4-2 2-8 |
    // 1-4 3-3 3-8 4-6; pans 8/9, right pan down, light off".
    for (int j = 1; j <= bb::kPlaces; ++j) line += (j == 5 ? " |" : "") + std::string(" ") + StoneName(l[Ix(i)][Ix(j)]);
    const auto [left, right] = bb::Pans(l, i);
    line += "; pans " + N(left) + "/" + N(right) + ", ";
    line += t[Ix(i)] > 0 ? "left pan down" : t[Ix(i)] < 0 ? "right pan down" : "level";
    line += lit[Ix(i)] ? ", light on" : ", light off";
    out.push_back(line);
  }
  // This text repeats the numbers of stones_weight and the rules of Neighbours and Complete by
  // hand, so a change to any of them has to be made here too.
  out.push_back(
      "a stone is colour-number and weighs by its number: 1 and 5 weigh 1, 3 and 7 weigh 3, the others 2; click a "
      "stone, then the stone above, below or beside it to swap them (again the chosen one to let go); each scale "
      "must hold only its own colour and hang level");
  return out;
}

}  // namespace game
