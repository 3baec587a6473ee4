// The memories minigame: entries, the clouds' drag, stage openings and
// changes, the reset, the skip, the win back to the street, and the view.
#include "game/levels/level1/mg_memories/mg_memories.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace game {

namespace mg_memories_tables {

// Motion rows for one cloud of one stage, both counted from 1. A row names a picture, its value
// when solved, a direction of 1 or -1 and a range. Cloud 1 drives y, cloud 2 x and cloud 3 alpha
// and scale, so a picture listed under several clouds is moved by each of them along a different
// property.
const std::vector<Motion>& Moves(int stage, int cloud) {
  using V = std::vector<Motion>;
  // Built once and kept for the whole run, so the references handed out stay valid. The rows of
  // cloud 3 carry a range of 0 because ReturnNewPos works out that cloud's value without it.
  static const std::array<std::array<V, 3>, 3> table = {{
      {{
          V{{1, 230, 1, 230}, {2, 194, -1, 260}, {4, 356, -1, 280}, {6, 445, 1, 150}, {8, 393, -1, 100}},
          V{{1, 408, -1, 400}, {2, 539, 1, 300}, {3, 670, -1, 310}, {5, 538, -1, 150}, {7, 687, 1, 220},
            {8, 757, -1, 100}},
          V{{1, 1, -1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}, {5, 1, -1, 0}, {7, 0, 1, 0}, {8, 0, -1, 0}},
      }},
      {{
          V{{2, 295, -1, 200}, {3, 340, -1, 120}, {5, 430, 1, 100}, {6, 466, -1, 220}, {7, 421, 1, 160},
            {9, 137, 1, 230}, {10, 166, -1, 100}, {12, 439, -1, 300}},
          V{{1, 555, 1, 300}, {3, 556, -1, 250}, {4, 686, -1, 320}, {5, 687, 1, 200}, {7, 424, 1, 100},
            {9, 449, -1, 140}, {11, 277, -1, 240}},
          V{{1, 1, -1, 0}, {2, 1, -1, 0}, {4, 1, 1, 0}, {5, 1, 1, 0}, {6, 1, 1, 0}, {8, 1, -1, 0}, {9, 0, 1, 0},
            {10, 0, -1, 0}, {11, 0, 1, 0}, {12, 0, -1, 0}},
      }},
      {{
          V{{1, 231, 1, 200}, {2, 286, -1, 120}, {4, 283, -1, 100}, {6, 348, 1, 180}, {8, 412, -1, 220},
            {11, 136, 1, 160}, {12, 540, -1, 200}, {15, 397, -1, 130}, {16, 120, -1, 80}},
          V{{2, 464, -1, 200}, {3, 595, -1, 320}, {5, 727, -1, 240}, {6, 595, 1, 280}, {7, 595, -1, 100},
            {8, 464, 1, 200}, {9, 464, 1, 160}, {10, 333, -1, 220}, {12, 741, -1, 80}, {14, 318, 1, 200}},
          V{{1, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, -1, 0}, {5, 1, 1, 0}, {7, 1, -1, 0}, {8, 1, 1, 0}, {11, 0, -1, 0},
            {12, 0, -1, 0}, {13, 0, -1, 0}, {14, 0, 1, 0}, {15, 0, 1, 0}, {16, 0, 1, 0}},
      }},
  }};
  // Out of range numbers get this empty list, so loops over the rows do nothing and ReturnNewPos
  // returns 0.
  static const V none;
  if (stage < 1 || stage > 3 || cloud < 1 || cloud > 3) return none;
  return table[static_cast<std::size_t>(stage - 1)][static_cast<std::size_t>(cloud - 1)];
}

}  // namespace mg_memories_tables

namespace {

using plat::Channel;
using plat::Value;
namespace tab = mg_memories_tables;

constexpr std::string_view kAudio = "assets/levels/level1/mg_memories/audio/";
constexpr std::string_view kHoverSound = "assets/levels/level1/mg_memories/audio/aud_cloud_menter";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kStageWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kStageOpenSound = "assets/levels/common/audio/aud_opn_mmg";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_clock_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";

// Turns a number counted from 1 into an index from 0. The result is unsigned, so 0 would wrap to a
// huge index; stage and cloud numbers must be known to be at least 1 before they get here.
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }
std::string N(int n) { return std::to_string(n); }
std::string Cloud(int n) { return "spr_memories_cloud_" + N(n); }
std::string CloudOn(int n) { return Cloud(n) + "_on"; }
std::string Thread(int n) { return "spr_memories_thread_" + N(n); }
std::string Layer(int s) { return "obj_memories_stage_" + N(s); }
std::string Pics(int s) { return Layer(s) + "_pics"; }
std::string StartPic(int s) { return "spr_memories_stage_" + N(s) + "_start"; }
std::string WinPic(int s) { return "spr_memories_stage_" + N(s) + "_win"; }
std::string Piece(int s, int n) { return "obj_memories_picture_" + N(s) + "_" + N(n); }
std::string PiecePic(int s, int n) { return "spr_memories_picture_" + N(s) + "_" + N(n); }
std::string Dark(int s, int n) { return PiecePic(s, n) + "_black"; }
std::string VoiceFile(int line) { return std::string(kAudio) + "aud_memories_1_" + N(line) + "_voc"; }
std::string VoiceCaption(int k) { return "memories_cheshire_voc_" + N(k); }
// Overload picked by argument type: an int gives the thread's scene name, a double gives its y
// scale for a cloud fraction. Passing a fraction as an int would silently choose the name.
double Thread(double f) { return tab::kThreadTop + f * (tab::kThreadBottom - tab::kThreadTop); }
// Also an overload: Pics(stage) with an int is the name of the pictures' node, Pics(Ix(stage))
// with an index is the number of pictures. The Ix call is what selects the count, so it can't be
// dropped.
int Pics(std::size_t s) { return tab::kPicCount[s]; }
// Meant for clouds 1 and 2. Both callers treat cloud 3 in a branch of its own, since it animates
// alpha and scale together.
Channel ChannelOf(int cloud) { return cloud == 1 ? Channel::Y : Channel::X; }

bool Near(double a, double b) { return std::abs(a - b) <= tab::kEpsilon; }

// The saved layout is an array of three parts: the clouds' fractions, the stage from 1 to 3, and
// one flag per stage telling that its opening was shown. A new game has stage 1's start fractions
// and no opening shown.
Value StartState() {
  const auto& f = tab::kStartState[0];
  return Value::array({Value::array({f[0], f[1], f[2]}), 1, Value::array({0, 0, 0})});
}

// A saved state the puzzle can play on: three fractions in 0..1, a stage 1
// to 3 and three flags.
bool Readable(const Value& st) {
  // The sizes are tested before the elements are read, and the order of the tests keeps st[1] and
  // st[2] from being touched on a shorter array. The three flags are counted but their values
  // aren't looked at.
  if (!st.is_array() || st.size() != 3 || !st[0].is_array() || st[0].size() != 3 || !st[1].is_number() ||
      !st[2].is_array() || st[2].size() != 3)
    return false;
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
  // well.
  for (const Value& f : st[0])
    if (!f.is_number() || !(plat::Num(f) >= 0 && plat::Num(f) <= 1)) return false;
  const int stage = plat::ToInt(st[1], 0);
  return stage >= 1 && stage <= 3;
}

}  // namespace

mg_memories::mg_memories(plat::Platform& p) : RoomModule(p) {
  Bind("Reset", &mg_memories::Reset);
  Bind("Skip", &mg_memories::Skip);
  Bind("FocusCloud", &mg_memories::FocusCloud);
  Bind("StartDragCloud", &mg_memories::StartDragCloud);
  Bind("DragCloud", &mg_memories::DragCloud);
  Bind("SetCloud", &mg_memories::SetCloud);
  Bind("ViewState", &mg_memories::ViewState);
}

// ---- the puzzle's numbers -----------------------------------------------------------------------

double mg_memories::ReturnNewPos(int stage, int cloud, std::size_t place, double perc) {
  // The value is the solved one plus the cloud's signed distance from its winning fraction, scaled
  // by the range. For stage 1, cloud 1, first row, a fraction 0.1 above the winning one gives 230
  // + 1 * 230 * 0.1 = 253, and the winning fraction itself gives exactly 230.
  const auto& moves = tab::Moves(stage, cloud);
  if (place >= moves.size()) return 0;
  const tab::Motion& m = moves[place];
  const double w = tab::kWinState[Ix(stage)][Ix(cloud)];
  // Alpha and scale can't leave 0 to 1. With a solved value of 1 and direction -1, a fraction 0.25
  // too high gives 0.75, while 0.25 too low gives 1.25 and is cut to 1, so on that side the piece
  // doesn't change.
  if (cloud == 3) return std::clamp(m.solved + m.dir * (perc - w), 0.0, 1.0);
  return m.solved + m.dir * m.range * (perc - w);
}

// Alpha of a picture's black overlay, taken from how far clouds 1 and 2 are from their winning
// fractions. Cloud 3 plays no part. A picture that neither of the two moves gets 0.
double mg_memories::Darkness(int stage, int pic, const Fractions& f) {
  auto away = [&](int cloud) {
    for (const tab::Motion& m : tab::Moves(stage, cloud))
      if (m.pic == pic) return std::abs(f[Ix(cloud)] - tab::kWinState[Ix(stage)][Ix(cloud)]);
    return 0.0;
  };
  const double dy = away(1), dx = away(2);
  // Two misplaced clouds are averaged, a single one counts in full: distances 0.4 and 0.2 give
  // 0.3, but 0.4 and 0 give 0.4. This keeps a picture moved by one cloud from being shown at half
  // its darkness.
  if (dy > 0 && dx > 0) return (dy + dx) / 2;
  return dx == 0 ? dy : dx;
}

// Every cloud must be within the tolerance of its winning fraction. The epsilon is added so that a
// fraction lying right on the limit isn't lost to floating point rounding.
bool mg_memories::Solved(int stage, const Fractions& f) {
  if (stage < 1 || stage > 3) return false;
  for (int c = 1; c <= 3; ++c)
    if (std::abs(f[Ix(c)] - tab::kWinState[Ix(stage)][Ix(c)]) > tab::kTolerance + tab::kEpsilon) return false;
  return true;
}

// ---- the state --------------------------------------------------------------------------------

Value& mg_memories::Record() { return progress::RecordInUse(plat_, kRecord); }

Value& mg_memories::State() { return minigame::SavedState(plat_, kRecord, Readable, StartState, "mg_memories", "puzzle"); }

// Returns a copy. Callers may change it for drawing, as DragCloud does, or keep it while the
// record is overwritten, as StageChange, Reset and Skip do.
mg_memories::Fractions mg_memories::StoredFractions() {
  const Value& f = State()[0];
  return {plat::Num(f[0]), plat::Num(f[1]), plat::Num(f[2])};
}

int mg_memories::Stage() { return plat::ToInt(State()[1], 1); }

// Tells whether the stage's opening has been counted as shown. DrawScene sets the flag before the
// opening plays and Reset clears it to have the opening played again.
bool mg_memories::Started(int stage) {
  if (stage < 1 || stage > 3) return false;
  return plat::Flag(State()[2][Ix(stage)]);
}

bool mg_memories::Story() { return !progress::InReplay(plat_); }

void mg_memories::StartConditions() {
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = StartState();
}

// ---- the room ---------------------------------------------------------------------------------

void mg_memories::Init() {
  // No cloud is held while this is 0. DragCloud and SetCloud both return early in that case, so
  // clearing it is enough to drop a drag.
  current_cloud_ = 0;
  stage_opening_ = false;
  cloud_start_y_ = 0;
  temp_y_ = 0;
  plat::Scene& s = plat_.scene();
  // Unlike the tables, cloud_x_ is indexed by the cloud number itself. The x is remembered here
  // because later moves go through SetPos, which needs both coordinates although a cloud travels
  // just up and down.
  for (int c = 1; c <= 3; ++c) cloud_x_[static_cast<std::size_t>(c)] = s.Get(Cloud(c), plat::Prop::X);
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->game.hint[std::string(kRecord)] = HintRecord{.type = "win",
                                                  .room = std::string(kStreet),
                                                  .zz = std::string(kRoom),
                                                  .zz_gate = std::string("gmg_nearhome_memories")};
  common& shell = h->cmn.shell();
  // Each of the three steps is subscribed twice, under the record's name and under its own. The
  // first belongs to the minigame's room, the other two to the street, and all three test the
  // record's event themselves before they touch the scene.
  auto mg = ctx::Again<mg_memories>(plat_, [](mg_memories& m) { m.win_memories_mg(); });
  auto loc = ctx::Again<mg_memories>(plat_, [](mg_memories& m) { m.win_memories_loc(); });
  auto end = ctx::Again<mg_memories>(plat_, [](mg_memories& m) { m.win_memories_end(); });
  shell.AddSubscriber(kRecord, mg, kRoom);
  shell.AddSubscriber(kRecord, loc, kStreet);
  shell.AddSubscriber(kRecord, end, kStreet);
  shell.AddSubscriber("win_memories_mg", mg, kRoom);
  shell.AddSubscriber("win_memories_loc", loc, kStreet);
  shell.AddSubscriber("win_memories_end", end, kStreet);
}

void mg_memories::Load() {
  // A replay starts from the beginning even if the record holds a state; a story game does so when
  // there is none yet.
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for what it does to the record, not for its result: the stored state passes through the
  // Readable check here, before the drawing depends on it.
  State();
  // A record that has a state but no skip mark gets one, without disturbing the saved puzzle.
  if (!Record().contains("skip")) Record()["skip"] = 0;
}

void mg_memories::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  current_cloud_ = 0;
  stage_opening_ = false;
  // The function passed here puts the minigame back to its first entry: with the opened event at
  // 0, the narration of AnimStart is due again, and StartConditions returns the clouds and the
  // stage.
  minigame::Enter(plat_, kEnv, Story(), kStreet, [this] {
    Value& opened = progress::RecordInUse(plat_, kOpened);
    opened["done"] = 0;
    opened["start"] = 0;
    StartConditions();
  }, kExit);
  // On a first entry the input stays locked until the third cloud's glow ends in AnimStart. The
  // lock has to come before DrawScene, which may start that very sequence.
  if (!cmn->IsEventDone(kOpened)) cmn->Lock(1);
  DrawScene();
}

void mg_memories::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  if (!minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), Stage() == 3 && Solved(3, StoredFractions()))) return;
  // A state can already be solved on entry, for example after a skip that was interrupted. Testing
  // here lets the win run without another move of a cloud.
  CheckWin();
}

void mg_memories::PreClose() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  if (common_impl* core = ctx::Core(plat_); core && !core->audio.voc.empty()) plat_.sound().Stop(core->audio.voc, 0.5);
  minigame::Leave(plat_, kRecord, Story(), {kExit});
}

// ---- drawing ----------------------------------------------------------------------------------

void mg_memories::SetCloudLook(int cloud, double f) {
  plat::Scene& s = plat_.scene();
  // Running animations on these two channels are stopped first, or they would go on overwriting
  // the values set below.
  plat_.anim().Stop(Cloud(cloud), Channel::Y);
  plat_.anim().Stop(Thread(cloud), Channel::ScaleY);
  s.SetPos(Cloud(cloud), cloud_x_[static_cast<std::size_t>(cloud)], CloudY(f));
  s.Set(Thread(cloud), plat::Prop::ScaleY, Thread(f));
}

// Moves the cloud and stretches its thread over the same 0.5 seconds, so the two stay joined.
// Reset and Skip wait the same 0.5 before their next step.
void mg_memories::AnimateCloud(int cloud, double from, double to) {
  plat::Animator& an = plat_.anim();
  an.Start(Cloud(cloud), Channel::Y, {{0, 0, {CloudY(from)}}, {0.5, 0, {CloudY(to)}}});
  an.Start(Thread(cloud), Channel::ScaleY, {{0, 0, {Thread(from)}}, {0.5, 0, {Thread(to)}}});
}

// Places the pieces one cloud controls, for a given fraction that needn't be the stored one.
// Properties driven by the other clouds are left as they are, so a full placement takes one call
// per cloud.
void mg_memories::PlacePieces(int stage, int cloud, double f) {
  plat::Scene& s = plat_.scene();
  const auto& moves = tab::Moves(stage, cloud);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string piece = Piece(stage, moves[i].pic);
    const double v = ReturnNewPos(stage, cloud, i, f);
    if (cloud == 1) {
      s.Set(piece, plat::Prop::Y, v);
    } else if (cloud == 2) {
      s.Set(piece, plat::Prop::X, v);
    } else {
      s.Set(piece, plat::Prop::Alpha, v);
      // The scale has a lower bound while alpha may go down to 0: a piece disappears by fading,
      // and never shrinks below kMinScale.
      s.SetScale(piece, std::max(v, tab::kMinScale), std::max(v, tab::kMinScale));
    }
  }
}

void mg_memories::SetOverlays(int stage, const Fractions& f) {
  for (int n = 1; n <= Pics(Ix(stage)); ++n) plat_.scene().Set(Dark(stage, n), plat::Prop::Alpha, Darkness(stage, n, f));
}

// With stop set, ends the pictures' swaying and leaves them at whatever offset they had; callers
// that need them centred set 0, 0 afterwards. Otherwise places the pieces from the stored
// fractions and starts the swaying.
void mg_memories::SetPicturesState(int stage, bool stop) {
  plat::Animator& an = plat_.anim();
  const int count = Pics(Ix(stage));
  if (stop) {
    for (int n = 1; n <= count; ++n) {
      an.Stop(PiecePic(stage, n), Channel::Y);
      an.Stop(PiecePic(stage, n), Channel::X);
    }
    return;
  }
  const Fractions f = StoredFractions();
  for (int c = 1; c <= 3; ++c) PlacePieces(stage, c, f[Ix(c)]);
  SetOverlays(stage, f);
  plat::Random& rnd = plat_.random();
  for (int n = 1; n <= count; ++n) {
    const double a = rnd.Int(2, 8) * (rnd.Int(0, 1) == 0 ? -1.0 : 1.0);
    const double b = rnd.Int(1, 6) * (rnd.Int(0, 1) == 0 ? -1.0 : 1.0);
    // The sway runs on the sprite while the clouds move the piece object, so neither overwrites
    // the other. It starts and ends at 0, swinging 2 to 8 units vertically and 1 to 6
    // horizontally, with a random first direction for each picture.
    an.Start(PiecePic(stage, n), Channel::Y, {{0, 2, {0}}, {1, 2, {a}}, {3, 3, {-a}}, {4, 1, {0}}}, nullptr, true);
    an.Start(PiecePic(stage, n), Channel::X, {{0, 2, {0}}, {1, 2, {b}}, {3, 3, {-b}}, {4, 1, {0}}}, nullptr, true);
  }
}

// Brings the scene in line with the record: clouds, layers and pieces. A stage whose opening was
// already shown is ready at once; otherwise the opening is started from here. PreOpen uses it on
// entry and Reset after its half second.
void mg_memories::DrawScene() {
  plat::Scene& s = plat_.scene();
  const int stage = Stage();
  SetPicturesState(stage, true);
  for (int n = 1; n <= Pics(Ix(stage)); ++n) s.SetPos(PiecePic(stage, n), 0, 0);
  const Fractions f = StoredFractions();
  for (int c = 1; c <= 3; ++c) SetCloudLook(c, f[Ix(c)]);
  for (int k = 1; k <= 3; ++k) {
    plat_.anim().Stop(Layer(k), Channel::Alpha);
    s.Set(Layer(k), plat::Prop::Alpha, k == stage ? 1 : 0);
    if (!Story()) s.Set(WinPic(k), plat::Prop::Alpha, 0);
  }
  if (Started(stage)) {
    SetPicturesState(stage, false);
    s.Set(Pics(stage), plat::Prop::Alpha, 1);
    // A profile saved during the first opening: the stage stands, but the
    // narration whose end frees the input never ran.
    if (Story() && !HubsOf(plat_)->cmn.IsEventDone(kOpened)) {
      HubsOf(plat_)->cmn.SetEventDone(kOpened);
      AnimStart();
    }
    return;
  }
  // This lock is released at the end of the opening, by StageStartEnd or by AnimStart's last glow.
  // The flag is set before anything plays, so a redraw during the opening takes the ready branch
  // above.
  HubsOf(plat_)->cmn.Lock(1);
  State()[2][Ix(stage)] = 1;
  SetStageStartPos(stage);
  StageStartAnim(stage);
}

// ---- timed steps -------------------------------------------------------------------------------

void mg_memories::Arm(double seconds, std::function<void(mg_memories&)> f) {
  // All delayed steps share one timer name. The longer sequences therefore form a chain, in which
  // a step arms the next one from its own callback.
  plat_.scene().TimerStart(kTimer, seconds, ctx::Again<mg_memories>(plat_, std::move(f)));
}

void mg_memories::Rope() {
  HubsOf(plat_)->cmn.PlayAudio("snd", std::string(kAudio) + "aud_cloud_rope" + N(plat_.random().Int(1, 6)));
}

void mg_memories::Voice(int line) { HubsOf(plat_)->cmn.PlayAudio("voc", VoiceFile(line)); }

// The clouds glow one after another while the narration starts: the first from 0 to 0.9 seconds,
// the second from 0.6 to 1.5, the third from 1.2 to 2.1. Input is freed when the third glow ends,
// without waiting for the voice.
void mg_memories::AnimStart() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.ShowDlgBbt(VoiceCaption(0), 1);
  Voice(1);
  plat::Animator& an = plat_.anim();
  an.Start(CloudOn(1), Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}, {0.9, 0, {0}}});
  an.Start(CloudOn(2), Channel::Alpha, {{0, 0, {0}}, {0.6, 0, {0}}, {0.9, 0, {1}}, {1.2, 0, {1}}, {1.5, 0, {0}}});
  an.Start(CloudOn(3), Channel::Alpha, {{0, 0, {0}}, {1.2, 0, {0}}, {1.5, 0, {1}}, {1.8, 0, {1}}, {2.1, 0, {0}}},
           ctx::Again<mg_memories>(plat_, [](mg_memories& m) { HubsOf(m.plat_)->cmn.Lock(0); }));
}

// Sets up the solved picture with its overlays fully black and the start picture on top at full
// alpha. It neither moves the clouds nor changes the record, so StageChangeVoice can prepare the
// next stage while its layer still has alpha 0.
void mg_memories::SetStageStartPos(int stage) {
  plat::Scene& s = plat_.scene();
  SetPicturesState(stage, true);
  for (int n = 1; n <= Pics(Ix(stage)); ++n) {
    s.SetPos(PiecePic(stage, n), 0, 0);
    s.Set(Dark(stage, n), plat::Prop::Alpha, 1);
  }
  for (int c = 1; c <= 3; ++c) PlacePieces(stage, c, tab::kWinState[Ix(stage)][Ix(c)]);
  s.Set(StartPic(stage), plat::Prop::Alpha, 1);
}

void mg_memories::StageStartAnim(int stage) {
  plat_.scene().Set(Pics(stage), plat::Prop::Alpha, 1);
  // The start picture holds until 1.7 seconds and is gone at 2.2; the pieces begin to move after
  // that.
  plat_.anim().Start(StartPic(stage), Channel::Alpha, {{0, 0, {1}}, {1.7, 0, {1}}, {2.2, 0, {0}}},
                     ctx::Again<mg_memories>(plat_, [stage](mg_memories& m) { m.StageStartEnd(stage); }));
}

// The pieces leave the solved picture for the stage's start.
void mg_memories::StageStartEnd(int stage) {
  plat::Animator& an = plat_.anim();
  const auto& start = tab::kStartState[Ix(stage)];
  const Fractions f{start[0], start[1], start[2]};
  for (int n = 1; n <= Pics(Ix(stage)); ++n)
    an.Start(Dark(stage, n), Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {Darkness(stage, n, f)}}});
  for (int c = 1; c <= 3; ++c) {
    const auto& moves = tab::Moves(stage, c);
    const double w = tab::kWinState[Ix(stage)][Ix(c)];
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const std::string piece = Piece(stage, moves[i].pic);
      // Both ends come from ReturnNewPos: the winning fraction gives the place set by
      // SetStageStartPos, the start fraction the place of the opened puzzle. The motion thus
      // begins without a jump.
      const double from = ReturnNewPos(stage, c, i, w), to = ReturnNewPos(stage, c, i, f[Ix(c)]);
      if (c == 3) {
        an.Start(piece, Channel::Alpha, {{0, 0, {from}}, {0.5, 0, {to}}});
        const double a = std::max(from, tab::kMinScale), b = std::max(to, tab::kMinScale);
        an.Start(piece, Channel::Scale, {{0, 0, {a, a}}, {0.5, 0, {b, b}}});
      } else {
        an.Start(piece, ChannelOf(c), {{0, 0, {from}}, {0.5, 0, {to}}});
      }
    }
  }
  Arm(0.5, [stage](mg_memories& m) {
    // Here the pieces are placed again from the record, so the stored fractions must already be
    // this stage's start values. StartConditions, StageChange and Reset all write them before the
    // opening gets this far.
    m.SetPicturesState(stage, false);
    CmnHub& cmn = HubsOf(m.plat_)->cmn;
    // The first opening goes on to the narration, which frees the input itself at its end. Later
    // openings free it right here.
    if (!cmn.IsEventDone(kOpened)) {
      cmn.SetEventDone(kOpened);
      m.AnimStart();
    } else {
      cmn.Lock(0);
    }
  });
}

// ---- the clouds --------------------------------------------------------------------------------

void mg_memories::FocusCloud(int cloud, int inout) {
  if (cloud < 1 || cloud > 3) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const std::string on = CloudOn(cloud);
  const double a = plat_.scene().Get(on, plat::Prop::Alpha);
  double t = 0;
  if (inout == 0) {
    cmn.ShowCursor("CURSOR_DEFAULT");
    // The time follows the fade still left, so a glow turned back halfway takes 0.15 seconds
    // instead of 0.3 and the speed stays the same.
    t = a * 0.3;
  } else {
    cmn.ShowCursor("CURSOR_GET");
    t = (1 - a) * 0.3;
    // The hover sound needs more than 0.2 seconds of fade, which means a glow below about a third.
    // Leaving a cloud and coming straight back doesn't repeat it.
    if (t > 0.2) cmn.PlayAudio("snd", kHoverSound);
  }
  plat_.anim().Start(on, Channel::Alpha, {{0, 2, {a}}, {t, 2, {inout == 0 ? 0.0 : 1.0}}});
}

void mg_memories::StartDragCloud(int cloud) {
  if (cloud < 1 || cloud > 3) return;
  HubsOf(plat_)->cmn.PlayAudio("snd", kTakeSound);
  current_cloud_ = cloud;
  // The pointer's y at the grab is the zero point of the whole drag. temp_y_ starts equal to it
  // but moves along, marking where the last rope sound was played.
  cloud_start_y_ = static_cast<int>(std::floor(plat_.input().Pointer().y));
  temp_y_ = cloud_start_y_;
  FocusCloud(cloud, 0);
}

void mg_memories::DragCloud() {
  const int cloud = current_cloud_;
  if (cloud == 0) return;
  const int y = static_cast<int>(std::floor(plat_.input().Pointer().y));
  Fractions f = StoredFractions();
  // The pointer's full travel since the grab is added to the stored position. That works because
  // the drag doesn't write to the record; storing the fraction here would count the same travel
  // again at the next call.
  const double cy = std::clamp(CloudY(f[Ix(cloud)]) + (y - cloud_start_y_), tab::kCloudTop, tab::kCloudBottom);
  const double nf = (cy - tab::kCloudTop) / (tab::kCloudBottom - tab::kCloudTop);
  // A rope sound comes after 15 units of travel in either direction from the last one: starting at
  // 300, the next is due at 315 or above, or at 285 or below.
  if (temp_y_ <= y - 15 || temp_y_ >= y + 15) {
    Rope();
    temp_y_ = y;
  }
  const int stage = Stage();
  PlacePieces(stage, cloud, nf);
  // f is a local copy, used for the overlays. Darkness reads just the first two clouds, so leaving
  // out the third changes nothing on screen.
  if (cloud != 3) f[Ix(cloud)] = nf;
  SetOverlays(stage, f);
  plat_.scene().SetPos(Cloud(cloud), cloud_x_[static_cast<std::size_t>(cloud)], cy);
  plat_.scene().Set(Thread(cloud), plat::Prop::ScaleY, Thread(nf));
}

double mg_memories::TouchCorrected(double y) const {
  const plat::Device& d = plat_.device();
  if (d.platform == "android") return y - 100;
  if (d.platform == "ios") return y - (d.tablet ? 50 : 75);
  return y;
}

void mg_memories::SetCloud() {
  // The held cloud is taken and cleared in one step, before anything else happens. A release
  // without a grab, or a second one, finds 0 and leaves the record alone.
  const int cloud = std::exchange(current_cloud_, 0);
  const int start = std::exchange(cloud_start_y_, 0);
  if (cloud == 0) return;
  const int y = static_cast<int>(std::floor(TouchCorrected(plat_.input().Pointer().y)));
  Fractions f = StoredFractions();
  const double cy = std::clamp(CloudY(f[Ix(cloud)]) + (y - start), tab::kCloudTop, tab::kCloudBottom);
  const double nf = (cy - tab::kCloudTop) / (tab::kCloudBottom - tab::kCloudTop);
  // The release is where a move becomes part of the record. It must come before CheckWin, which
  // reads the fractions back from there.
  State()[0][Ix(cloud)] = nf;
  f[Ix(cloud)] = nf;
  const int stage = Stage();
  PlacePieces(stage, cloud, nf);
  SetOverlays(stage, f);
  SetCloudLook(cloud, nf);
  CheckWin();
}

// ---- stages and the win ------------------------------------------------------------------------

void mg_memories::CheckWin() {
  const int stage = Stage();
  if (!Solved(stage, StoredFractions())) return;
  if (stage < 3)
    StageChange(stage);
  else
    FinalWin();
}

// Runs for stages 1 and 2, so stage + 1 is a valid table row. The sequence goes from the win
// picture through the voice line and the crossfade to the next stage's opening, with the input
// locked until that opening ends.
void mg_memories::StageChange(int stage) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  // Copied before the record is overwritten: the clouds still hang at these places on screen, and
  // StageChangeFade needs them as the start of its animation.
  const Fractions old = StoredFractions();
  Value& st = State();
  const auto& next = tab::kStartState[Ix(stage + 1)];
  // The next stage stands in the record at once, its opening counted as
  // shown: a save during the narration reloads the next stage, ready.
  st[1] = stage + 1;
  st[0] = Value::array({next[0], next[1], next[2]});
  st[2][Ix(stage + 1)] = 1;
  // The record already says that the next stage was shown, so this mark is what lets ViewState
  // report an opening until the crossfade is over.
  stage_opening_ = true;
  cmn.PlayAudio("snd", kStageWinSound);
  plat_.anim().Start(WinPic(stage), Channel::Alpha, {{0, 0, {0}}, {1, 0, {1}}},
                     ctx::Again<mg_memories>(plat_, [stage, old](mg_memories& m) { m.StageChangeVoice(stage, old); }));
}

void mg_memories::StageChangeVoice(int stage, Fractions old) {
  SetStageStartPos(stage + 1);
  SetPicturesState(stage, true);
  HubsOf(plat_)->cmn.ShowDlgBbt(VoiceCaption(stage), 1);
  Voice(stage + 1);
  Arm(tab::kVoiceTime[Ix(stage)], [stage, old](mg_memories& m) { m.StageChangeFade(stage, old); });
}

void mg_memories::StageChangeFade(int stage, Fractions old) {
  plat_.modules().Call("int_blackbartext", "Hide");
  HubsOf(plat_)->cmn.PlayAudio("snd", kStageOpenSound);
  const auto& next = tab::kStartState[Ix(stage + 1)];
  for (int c = 1; c <= 3; ++c) AnimateCloud(c, old[Ix(c)], next[Ix(c)]);
  plat::Animator& an = plat_.anim();
  an.Start(Layer(stage), Channel::Alpha, {{0, 0, {1}}, {1, 0, {0}}});
  // The next stage's opening waits for the full second of the crossfade, by which time the clouds
  // have settled for half a second at the new start.
  an.Start(Layer(stage + 1), Channel::Alpha, {{0, 0, {0}}, {1, 0, {1}}}, ctx::Again<mg_memories>(plat_, [stage](mg_memories& m) {
             m.stage_opening_ = false;
             m.StageStartAnim(stage + 1);
           }));
}

void mg_memories::FinalWin() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  if (Story()) {
    cmn.PlayAudio("snd", kWinSound);
    cmn.MiniGameHide();
    if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
    cmn.EndTimePassing(kRoom);
  } else {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  }
  plat_.anim().Start(WinPic(3), Channel::Alpha, {{0, 0, {0}}, {1, 0, {1}}},
                     ctx::Again<mg_memories>(plat_, [](mg_memories& m) { m.FinalWinVoice(); }));
}

void mg_memories::FinalWinVoice() {
  // Stops the swaying once the win picture has faded in fully; until then the pieces go on moving
  // beneath the fade.
  SetPicturesState(3, true);
  HubsOf(plat_)->cmn.ShowDlgBbt(VoiceCaption(3), 1);
  Voice(4);
  Arm(tab::kVoiceTime[2], [](mg_memories& m) { m.Win(); });
}

void mg_memories::Win() {
  plat_.modules().Call("int_blackbartext", "Hide");
  WinEnd();
}

void mg_memories::WinEnd() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(0);
  // The event must be marked before the handlers are called, since win_memories_mg and
  // win_memories_loc return at once while it isn't done.
  cmn.SetEventDone(kRecord);
  // A replay ends with the stars window. The changes to the street, the story's bookkeeping and
  // the move to the clock belong to the story alone.
  if (!Story()) {
    plat_.modules().Call("interface_impl", "ShowStarsWindow");
    return;
  }
  cmn.CallEventHandler("win_memories_mg");
  cmn.CallEventHandler("win_memories_loc");
  minigame::StoryWon(plat_, kRecord);
  cmn.ShowBbt("nearhome_after_win_memories");
  cmn.GotoRoom(kStreet);
  cmn.GotoSubRoom(kClock, kClockFrom);
}

// ---- the subscribers ----------------------------------------------------------------------------

void mg_memories::win_memories_mg() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat_.scene().SetInput(kControl, false);
}

void mg_memories::win_memories_loc() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  s.SetVisible("anm_clockatentrace_win_mg", true);
  s.Set("anm_clockatentrace_win_mg", plat::Prop::Alpha, 1);
  s.SetVisible("gzz_nearhome_clockatentrace", true);
  s.SetActive("gzz_nearhome_clockatentrace", true);
  s.SetInput("gzz_nearhome_clockatentrace", true);
  s.SetVisible("obj_clockatentrace_after_win", true);
  s.Set("obj_clockatentrace_after_win", plat::Prop::Alpha, 1);
  for (std::string_view gone : {"gmg_nearhome_memories", "spr_nearhome_clock_memories", "spr_clockatentrace_number12",
                                "obj_clockatentrace_clock"})
    if (s.Exists(gone)) s.Delete(gone);
}

void mg_memories::win_memories_end() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  for (std::string_view gone : {"spr_nearhome_clock_gears", "spr_nearhome_clock_hands"})
    if (s.Exists(gone)) s.Delete(gone);
  s.SetInput("obj_clockatentrace_after_win", true);
  // The animation is put straight on frame 400 instead of being played up to it.
  s.Set("anm_clockatentrace_win_mg", plat::Prop::Frame, 400);
}

// ---- reset and skip ------------------------------------------------------------------------------

void mg_memories::AnimatePiecesToSolved(int stage, int cloud, double from) {
  plat::Animator& an = plat_.anim();
  const auto& moves = tab::Moves(stage, cloud);
  const double w = tab::kWinState[Ix(stage)][Ix(cloud)];
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string piece = Piece(stage, moves[i].pic);
    const double a = ReturnNewPos(stage, cloud, i, from), b = ReturnNewPos(stage, cloud, i, w);
    if (cloud == 3) {
      an.Start(piece, Channel::Alpha, {{0, 0, {a}}, {0.5, 0, {b}}});
      const double sa = std::max(a, tab::kMinScale), sb = std::max(b, tab::kMinScale);
      an.Start(piece, Channel::Scale, {{0, 0, {sa, sa}}, {0.5, 0, {sb, sb}}});
    } else {
      an.Start(piece, ChannelOf(cloud), {{0, 0, {a}}, {0.5, 0, {b}}});
    }
  }
}

// The clouds go to the stage's start while the pieces go to the solved picture, because the
// opening that follows begins with that picture and then takes it apart. Just the current stage is
// reset; earlier stages stay won.
void mg_memories::Reset() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  current_cloud_ = 0;
  const int stage = Stage();
  const Fractions f = StoredFractions();
  const auto& start = tab::kStartState[Ix(stage)];
  for (int k = 1; k <= 3; ++k) plat_.scene().Set(WinPic(k), plat::Prop::Alpha, 0);
  for (int c = 1; c <= 3; ++c)
    if (!Near(f[Ix(c)], start[Ix(c)])) AnimateCloud(c, f[Ix(c)], start[Ix(c)]);
  SetPicturesState(stage, true);
  for (int c = 1; c <= 3; ++c)
    if (!Near(f[Ix(c)], tab::kWinState[Ix(stage)][Ix(c)])) AnimatePiecesToSolved(stage, c, f[Ix(c)]);
  // The overlays end fully black and the start picture fully visible, the same values
  // SetStageStartPos sets half a second later, so the change to the opening can't be seen.
  for (int n = 1; n <= Pics(Ix(stage)); ++n)
    an.Start(Dark(stage, n), Channel::Alpha, {{0, 0, {Darkness(stage, n, f)}}, {0.5, 0, {1}}});
  an.Start(StartPic(stage), Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
  cmn.Lock(1);
  Rope();
  // The stage's opening is played again by the drawing, which counts it as
  // shown: till then saves keep the stage as it was.
  progress::MoveBegins(plat_);
  Value& st = State();
  st[0] = Value::array({start[0], start[1], start[2]});
  // With the flag cleared, DrawScene takes its opening branch, sets the flag again and in the end
  // frees the input locked above.
  st[2][Ix(stage)] = 0;
  Arm(0.5, [](mg_memories& m) {
    m.DrawScene();
    progress::MoveRests(m.plat_);
  });
}

void mg_memories::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  current_cloud_ = 0;
  cmn.Lock(1);
  Rope();
  // The stage and fractions on screen are read before the record is replaced below. Afterwards
  // Stage() returns 3, which is why the callbacks carry their own copy of the stage.
  const int stage = Stage();
  const Fractions f = StoredFractions();
  Value& r = Record();
  r["skip"] = 1;
  // Stage 3 solved: a skip cut short is won by the next entry's win test.
  const auto& solved = tab::kWinState[2];
  r["state"] = Value::array({Value::array({solved[0], solved[1], solved[2]}), 3, Value::array({1, 1, 1})});
  progress::MoveRests(plat_);
  for (int c = 1; c <= 3; ++c) {
    const double w = tab::kWinState[Ix(stage)][Ix(c)];
    if (Near(f[Ix(c)], w)) continue;
    AnimateCloud(c, f[Ix(c)], w);
    AnimatePiecesToSolved(stage, c, f[Ix(c)]);
  }
  Arm(0.5, [stage](mg_memories& m) {
    CmnHub& c = HubsOf(m.plat_)->cmn;
    c.MiniGameHide();
    c.PlayAudio("snd", kWinSound);
    c.EndTimePassing(kRoom);
    c.ShowDlgBbt(VoiceCaption(stage), 1);
    m.Voice(stage + 1);
    m.plat_.anim().Start(WinPic(stage), Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
    m.Arm(tab::kVoiceTime[Ix(stage)], [stage](mg_memories& mm) { mm.SkipVoice(stage, stage + 1); });
  });
}

// Stage k's line after a skip; past the last stage, the win.
void mg_memories::SkipVoice(int stage, int k) {
  if (k > 3) {
    Win();
    return;
  }
  HubsOf(plat_)->cmn.ShowDlgBbt(VoiceCaption(k), 1);
  Voice(k + 1);
  // The win picture is made visible before its layer fades in from 0, so the stage appears already
  // finished.
  plat_.scene().Set(WinPic(k), plat::Prop::Alpha, 1);
  plat_.anim().Start(Layer(k), Channel::Alpha, {{0, 0, {0}}, {1, 0, {1}}});
  Arm(tab::kVoiceTime[Ix(k)], [stage, k](mg_memories& m) { m.SkipVoice(stage, k + 1); });
}

// ---- the view -------------------------------------------------------------------------------------

std::vector<std::string> mg_memories::ViewState() {
  std::vector<std::string> out;
  const int stage = Stage();
  const Fractions f = StoredFractions();
  if (HubsOf(plat_)->cmn.IsEventDone(kRecord))
    out.push_back("memories: won");
  else
    out.push_back("memories: stage " + N(stage) + " of 3" + (Started(stage) && !stage_opening_ ? "" : " (opening)"));
  static constexpr std::array<std::string_view, 3> kWhat = {"slides pieces up and down", "slides pieces sideways",
                                                            "fades and shrinks pieces"};
  for (int c = 1; c <= 3; ++c) {
    const bool held = current_cloud_ == c;
    // A held cloud's y is read from the scene, because the stored fraction doesn't change until
    // the release.
    const double y = held ? plat_.scene().Get(Cloud(c), plat::Prop::Y) : CloudY(f[Ix(c)]);
    // What the eye tells of the cloud's pieces: whether they fit the picture.
    const double w = tab::kWinState[Ix(stage)][Ix(c)];
    const bool fits = std::abs(f[Ix(c)] - w) <= tab::kTolerance + tab::kEpsilon;
    char line[200];
    // Passing data() to %s is sound here because the views are made from string literals and so
    // end in a null character. snprintf cuts the text to the buffer's size if it should ever grow
    // longer.
    std::snprintf(line, sizeof line, "cloud %d (%s): at y %d of %d to %d%s, its pieces %s", c, kWhat[Ix(c)].data(),
                  plat::ToInt(std::round(y), 0), static_cast<int>(tab::kCloudTop),
                  static_cast<int>(tab::kCloudBottom), held ? " (held)" : "", fits ? "in place" : "out of place");
    out.push_back(line);
  }
  return out;
}

}  // namespace game
