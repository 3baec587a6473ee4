// The magic-stone minigame: drags and swaps, the run of the ring with its
// flip-book, the win, the reset, the skip, the takes and the view.
#include "game/levels/level2/mg_onmagicstone/mg_onmagicstone.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/base/math.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace mg_onmagicstone_tables {

// A slot outside 1 to kSlots is clamped to the nearest end, so 0 gives slot 1's point instead of
// reading outside the table.
plat::Point At(int slot) { return kSlotAt[static_cast<std::size_t>(std::clamp(slot, 1, kSlots) - 1)]; }

int SlotAt(plat::Point p) {
  // Slot 1 takes no drop; where two boxes overlap the lower number wins.
  for (int s = 2; s <= kSlots; ++s) {
    const plat::Point c = At(s);
    // Both comparisons are strict, so a point exactly on a box's border is outside it. A point in
    // no box gives 0, which DropStone treats as a drop that goes home.
    if (std::abs(c.x - p.x) < kHalfBox && std::abs(c.y - p.y) < kHalfBox) return s;
  }
  return 0;
}

}  // namespace mg_onmagicstone_tables

namespace {

using plat::Channel;
using plat::Value;
namespace tab = mg_onmagicstone_tables;

constexpr std::string_view kAudio = "assets/levels/level2/mg_onmagicstone/audio/";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_forestthicket_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kPicture = "assets/levels/level2/mg_onmagicstone/stone_";
constexpr std::string_view kThicketStone = "spr_forestthicket_mg_onmagicstone2";
constexpr std::string_view kGlowBell = "gfx_onmagicstone_bell2";
constexpr std::string_view kGlowCrow = "gfx_onmagicstone_crowfigurine";

std::string N(int n) { return std::to_string(n); }
std::string Sound(std::string_view s) { return std::string(kAudio) + std::string(s); }
double Distance(plat::Point a, plat::Point b) { return CmnHub::math.FindSegmentLength(a, b); }

Value Ordered() {
  Value v = Value::array();
  for (int i = 1; i <= tab::kSlots; ++i) v.push_back(i);
  return v;
}

Value StartState() {
  Value v = Value::array();
  for (int s : tab::kStart) v.push_back(s);
  return v;
}

// Fourteen stones once each, stone 1 on slot 1.
bool Readable(const Value& st) {
  if (!st.is_array() || st.size() != static_cast<std::size_t>(tab::kSlots)) return false;
  // One entry more than there are stones, so a stone's number is its index and entry 0 stays
  // unused.
  std::array<bool, tab::kSlots + 1> seen{};
  for (std::size_t i = 0; i < st.size(); ++i) {
    if (!st[i].is_number()) return false;
    const double d = st[i].get<double>();
    const int n = plat::ToInt(st[i], 0);
    // The range test comes before the lookup in seen, so a bad number never indexes it. Fourteen
    // whole numbers from 1 to 14 without a repeat can only be a full set of the stones.
    if (d != n || n < 1 || n > tab::kSlots || seen[static_cast<std::size_t>(n)]) return false;
    seen[static_cast<std::size_t>(n)] = true;
  }
  // Stone 1 cannot be dragged and slot 1 takes no drop, so a ring with stone 1 elsewhere could
  // never be put in order by hand.
  return plat::ToInt(st[0], 0) == 1;
}

}  // namespace

mg_onmagicstone::mg_onmagicstone(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("Reset", &mg_onmagicstone::Reset);
  Bind("Skip", &mg_onmagicstone::Skip);
  Bind("PlayAnim", &mg_onmagicstone::PlayAnim);
  Bind("FocusPlay", &mg_onmagicstone::FocusPlay);
  Bind("FocusStone", &mg_onmagicstone::FocusStone);
  Bind("DragStone", &mg_onmagicstone::DragStone);
  Bind("DropStone", &mg_onmagicstone::DropStone);
  Bind("get_bell2", &mg_onmagicstone::get_bell2);
  Bind("get_crowfigurine", &mg_onmagicstone::get_crowfigurine);
  Bind("ViewState", &mg_onmagicstone::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

Value& mg_onmagicstone::Record() { return progress::RecordInUse(plat_, kRecord); }

Value& mg_onmagicstone::State() { return minigame::SavedState(plat_, kRecord, Readable, StartState, "mg_onmagicstone", "ring"); }

int mg_onmagicstone::StoneOn(int slot) {
  return plat::ToInt(State()[static_cast<std::size_t>(std::clamp(slot, 1, tab::kSlots) - 1)], 1);
}

// The inverse of StoneOn, found by searching the ring; 0 means that no slot holds the stone.
int mg_onmagicstone::SlotOf(int stone) {
  for (int s = 1; s <= tab::kSlots; ++s)
    if (StoneOn(s) == stone) return s;
  return 0;
}

bool mg_onmagicstone::Solved() {
  for (int s = 1; s <= tab::kSlots; ++s)
    if (StoneOn(s) != s) return false;
  return true;
}

bool mg_onmagicstone::Story() { return !progress::InReplay(plat_); }

void mg_onmagicstone::StartConditions() {
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = StartState();
}

// ---- the room ---------------------------------------------------------------------------------

void mg_onmagicstone::Init() {
  // moving_ is the stone being dragged or about to follow in a swap, and vacated_ is the slot it
  // left open; 0 in both means no drag is under way.
  moving_ = 0;
  vacated_ = 0;
  running_ = false;
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The takes' rows (instant and minigame parts), then the thicket's parts,
  // then the win's.
  steps_.Load(kPath);
  common& shell = h->cmn.shell();
  shell.AddSubscriber(kBell, ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.get_bell2_loc(); }),
                      kThicket);
  shell.AddSubscriber(kCrow,
                      ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.get_crowfigurine_loc(); }),
                      kThicket);
  shell.AddSubscriber(kRecord,
                      ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.win_onmagicstone_mg(); }), kRoom);
  // The win has two parts under the same record: one sets this room to its won state, the other
  // removes the stone from the thicket.
  shell.AddSubscriber(kRecord,
                      ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.win_onmagicstone_loc(); }),
                      kThicket);
}

void mg_onmagicstone::Load() {
  // A replay starts from the start ring whatever the record holds; in the story only a record
  // without a state does.
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  State();
  if (!Record().contains("skip")) Record()["skip"] = 0;
}

void mg_onmagicstone::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  // A drag or run cut short by leaving the room must not carry over, or the next drag would keep
  // the old vacated_ slot.
  moving_ = 0;
  vacated_ = 0;
  running_ = false;
  minigame::Enter(plat_, kEnv, Story(), kThicket, [this] { StartConditions(); }, kExit);
  // Drawn after Enter, because the callback passed to it can rewrite the ring that DrawScene
  // reads.
  DrawScene();
  // The ring is in order but not yet won: input is locked here so that no stone can be moved
  // before Open starts the run.
  if (Story() && !cmn->IsEventDone(kRecord) && Solved()) cmn->Lock(1);
}

void mg_onmagicstone::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  if (!minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), Solved())) return;
  // Solved by hand and left before the run: the run wins now.
  if (Solved()) PlayAnim();
}

void mg_onmagicstone::PreClose() { minigame::Leave(plat_, kRecord, Story()); }

// ---- drawing ----------------------------------------------------------------------------------

void mg_onmagicstone::DrawScene() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // Stone 1 too: the last winning run left it on slot 2.
  for (int slot = 1; slot <= tab::kSlots; ++slot) {
    const std::string st = Stone(StoneOn(slot));
    // A glide still running would move the stone away again after SetPos, so it is stopped first.
    // The stone may also still hang on the drag layer, hence the Attach.
    an.Stop(st, Channel::Pos);
    s.Attach(st, kGame);
    const plat::Point at = tab::At(slot);
    s.SetPos(st, at.x, at.y);
  }
  // The pulse invites a press of the play button; a ring already in order needs none, since Open
  // runs it by itself.
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord) && !Solved()) AnmPlayButton();
  // A replay can follow an earlier win, which left the flip-book pictures showing, the stone open
  // and the game layer without input. Frame 1 is left out because the run never fades it.
  if (!Story()) {
    for (int i = 2; i <= tab::kSlots; ++i) {
      an.Stop(Frame(i), Channel::Alpha);
      s.Set(Frame(i), plat::Prop::Alpha, 0);
    }
    an.Stop(kOpen, Channel::Frame);
    s.Set(kOpen, plat::Prop::Frame, 0);
    s.SetInput(kGame, true);
  }
}

void mg_onmagicstone::AnmPlayButton() {
  plat_.scene().Set(kGlow, plat::Prop::Alpha, 0);
  // One pulse takes 2 s: up to full in 0.8 s, held until 1.2 s, then down to nothing.
  plat_.anim().Start(kGlow, Channel::Alpha, {{0, 0, {0}}, {0.8, 0, {1}}, {1.2, 0, {1}}, {2, 0, {0}}}, nullptr, true);
}

void mg_onmagicstone::FocusPlay(int inout) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  // The fade starts from the alpha the pulse has reached, and its time shrinks with the distance
  // left, so the speed is constant: from 0.4 it takes 0.18 s to reach 1 and 0.12 s to reach 0.
  const double a = plat_.scene().Get(kGlow, plat::Prop::Alpha);
  an.Stop(kGlow, Channel::Alpha);
  if (inout != 0) {
    cmn.ShowCursor("CURSOR_HAND");
    an.Start(kGlow, Channel::Alpha, {{0, 2, {a}}, {(1 - a) * 0.3, 2, {1}}});
    return;
  }
  cmn.ShowCursor("CURSOR_DEFAULT");
  // The pulse resumes only after the fade out. running_ is tested at that moment, because a run
  // may have started while the glow was fading.
  an.Start(kGlow, Channel::Alpha, {{0, 2, {a}}, {a * 0.3, 2, {0}}}, ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) {
             if (!m.running_) m.AnmPlayButton();
           }));
}

// ---- drags and swaps --------------------------------------------------------------------------

void mg_onmagicstone::DragStone(int num, bool /*second*/) {
  // Stone 1 is fixed at the top and is never picked up.
  if (num < 2 || num > tab::kSlots) return;
  HubsOf(plat_)->cmn.PlayAudio("snd", kTakeSound);
  // Only the first drag of a swap looks up its slot. When CheckStone drags the displaced stone,
  // moving_ is already set, and vacated_ goes on naming the slot left open.
  if (moving_ == 0) vacated_ = SlotOf(num);
  moving_ = num;
  plat_.scene().Attach(Stone(num), kDrag, true);
}

void mg_onmagicstone::DropStone(int num, bool second) {
  if (num < 2 || num > tab::kSlots) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Input is locked from the release on; CheckStone unlocks it once the last stone of the move has
  // landed.
  cmn.Lock(1);
  // A drop without its drag start (a press and release in place) comes home.
  if (vacated_ == 0) vacated_ = SlotOf(num);
  plat::Point from;
  // The second drop of a swap has no pointer behind it: it starts from the centre of the open
  // slot, where CheckStone has just put the stone.
  if (second) {
    from = tab::At(vacated_);
  } else {
    from = plat_.scene().FromField(kGame, plat_.input().Pointer());
    const plat::Device& d = plat_.device();
    // On touch devices the drop point is moved up from the finger by 100 on Android, and on iOS by
    // 50 on a tablet or 75 on a phone. The moved point decides the slot and is also where the
    // glide begins.
    if (d.platform == "android") from.y -= 100;
    else if (d.platform == "ios") from.y -= d.tablet ? 50 : 75;
  }
  const int target = tab::SlotAt(from);
  plat::Point to;
  // 0 stands for no swap; CheckStone then only unlocks the input.
  int displaced = 0;
  // Outside every slot, on slot 1 or back on its own slot: the stone glides home, the ring stays
  // as it is and the drag is over.
  if (target == 0 || target == vacated_) {
    to = tab::At(vacated_);
    moving_ = 0;
    vacated_ = 0;
  } else {
    // The swap counts at once: the record holds both stones' new slots.
    displaced = StoneOn(target);
    // Example: stone 5 goes from slot 3 onto slot 8, which holds stone 9. The ring gets 9 on slot
    // 3 and 5 on slot 8, moving_ becomes 9, and vacated_ stays 3 so that the second drop knows
    // where stone 9 belongs.
    moving_ = displaced;
    Value& st = State();
    st[static_cast<std::size_t>(vacated_ - 1)] = displaced;
    st[static_cast<std::size_t>(target - 1)] = num;
    to = tab::At(target);
  }
  // The time grows with the distance, up to kGlideMost; a drop already on its place takes 0.
  const double t = std::min(tab::kGlideMost, tab::kGlidePerUnit * Distance(from, to));
  plat_.anim().Start(Stone(num), Channel::Pos, {{0, 0, {from.x, from.y}}, {t, 0, {to.x, to.y}}},
                     ctx::Again<mg_onmagicstone>(plat_, [num, displaced, second](mg_onmagicstone& m) {
                       HubsOf(m.plat_)->cmn.PlayAudio("snd", Sound("aud_xx_use_stone2"));
                       m.CheckStone(num, displaced, second);
                     }));
}

// Runs when a dropped stone lands. num2 is the stone it displaced, or 0; with one, the same drag
// and drop is played for it with second set, which ends the chain here.
void mg_onmagicstone::CheckStone(int num1, int num2, bool second) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat_.scene().Attach(Stone(num1), kGame, true);
  if (num2 == 0 || second) {
    cmn.Lock(0);
    return;
  }
  // The input stays locked until the displaced stone has landed: a drag in
  // between would take a stone the record has already moved.
  plat_.scene().TimerStart(kDropTimer, 0.1, ctx::Again<mg_onmagicstone>(plat_, [num2](mg_onmagicstone& m) {
                             // vacated_ still names the slot the first stone left, because
                             // DropStone clears it only for a stone that goes home.
                             const plat::Point at = tab::At(m.vacated_);
                             m.plat_.scene().SetPos(Stone(num2), at.x, at.y);
                             m.DragStone(num2, true);
                             m.DropStone(num2, true);
                           }));
}

// ---- the run ----------------------------------------------------------------------------------

void mg_onmagicstone::PlayAnim() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  running_ = true;
  cmn.Lock(1);
  // Taken once and handed to the timer below, so the end of the run follows the ring as it was
  // when the run began.
  const bool solved = Solved();
  if (solved) Record()["state"] = Ordered();
  an.Start(kPlay, Channel::Alpha, {{0, 0, {1}}, {0.15, 0, {0}}, {0.3, 0, {1}}});
  for (int slot = 1; slot <= tab::kSlots; ++slot) {
    const int stone = StoneOn(slot);
    MoveStone(stone, slot, slot);
    // Each slot's frame gets the picture numbered 15 minus its stone. A ring in order therefore
    // shows 14, 13 and so on down to 1, while any other ring shows the pictures out of sequence.
    s.SetResource(Frame(slot), std::string(kPicture) + N(tab::kSlots + 1 - stone));
  }
  PlayMainAnim(1);
  // Fourteen steps are one full turn of the ring. After a failed run the button and the input come
  // back; after a good one the lock stays on and the win takes over.
  s.TimerStart(kTimer, tab::kSlots * tab::kStep, ctx::Again<mg_onmagicstone>(plat_, [solved](mg_onmagicstone& m) {
                 if (solved) {
                   m.Win();
                   return;
                 }
                 m.running_ = false;
                 HubsOf(m.plat_)->cmn.Lock(0);
                 m.AnmPlayButton();
               }));
  cmn.PlayAudio("snd", Sound("aud_xx_clk_ring"));
}

// Moves a stone one slot down in number, from slot 1 round to 14, and calls itself from the end of
// each step. old_pos is the slot where the run began and serves only to find the stop.
void mg_onmagicstone::MoveStone(int num, int pos, int old_pos) {
  const int next = pos == 1 ? tab::kSlots : pos - 1;
  const plat::Point a = tab::At(pos), b = tab::At(next);
  plat_.anim().Start(Stone(num), Channel::Pos, {{0, 0, {a.x, a.y}}, {tab::kStep, 0, {b.x, b.y}}},
                     ctx::Again<mg_onmagicstone>(plat_, [num, next, old_pos](mg_onmagicstone& m) {
                       // A full turn: the stone is back on its starting slot after fourteen steps.
                       if (next == old_pos) return;
                       // A ring in order stops one step earlier, on the slot after the start:
                       // stone 3 goes 2, 1, 14 and on down to 4. Stone 14 would need slot 15, so
                       // its stop is slot 1.
                       if (m.Solved() && (next == old_pos + 1 || (num == tab::kSlots && next == 1))) return;
                       m.MoveStone(num, next, old_pos);
                     }));
}

void mg_onmagicstone::PlayMainAnim(int k) {
  plat::Animator& an = plat_.anim();
  const bool solved = Solved();
  // k is the last frame shown, and the call with 1 fades in frame 2. A ring in order leaves this
  // chain at 13 so that its last picture gets a fade of its own, without a follow-up.
  const int last = solved ? tab::kSlots - 1 : tab::kSlots;
  if (k < last) {
    an.Start(Frame(k + 1), Channel::Alpha, {{0, 0, {0}}, {tab::kStep, 0, {1}}},
             ctx::Again<mg_onmagicstone>(plat_, [k](mg_onmagicstone& m) { m.PlayMainAnim(k + 1); }));
    return;
  }
  if (solved) {
    // Frame 14 comes in during the thirteenth step, the one in which the stones stop, and stays
    // visible for the win.
    an.Start(Frame(tab::kSlots), Channel::Alpha, {{0, 0, {0}}, {tab::kStep, 0, {1}}});
    return;
  }
  // A failed run uses the fourteenth step to clear the book: the frames below the last vanish at
  // once, and the last, still at full alpha, fades out alone.
  for (int i = 2; i < tab::kSlots; ++i) {
    an.Stop(Frame(i), Channel::Alpha);
    plat_.scene().Set(Frame(i), plat::Prop::Alpha, 0);
  }
  an.Start(Frame(tab::kSlots), Channel::Alpha, {{0, 0, {1}}, {tab::kStep, 0, {0}}});
}

// ---- the win ----------------------------------------------------------------------------------

void mg_onmagicstone::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  running_ = false;
  // The story stops the room's time count and plays the win sound; a replay tells the extras'
  // modules instead and closes the game layer to input itself.
  if (Story()) {
    cmn.PlayAudio("snd", kWinSound);
    cmn.MiniGameHide();
    if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
    cmn.EndTimePassing(kRoom);
  } else {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    plat_.scene().SetInput(kGame, false);
  }
  // The win is reported from the end of the opening clip, not from its start.
  plat_.anim().PlayClip(kOpen, "play", ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.WinEnd(); }));
  cmn.PlayAudio("snd", Sound("aud_stone_win"));
}

void mg_onmagicstone::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

// ---- the win's and the takes' parts -----------------------------------------------------------

void mg_onmagicstone::win_onmagicstone_mg() {
  // Writes the finished look directly instead of playing it, so it gives the same picture after
  // the clip and on a later load; without the win it does nothing.
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  s.SetInput(kGame, false);
  s.SetInput(kPlay, false);
  // A reward already taken is gone.
  for (std::string_view reward : {kCrowObj, kBellObj})
    if (s.Exists(reward)) s.SetInput(reward, true);
  // The clip is stopped before its frame is set, or it could go on and overwrite it. The glow
  // below is handled in the same way.
  plat_.anim().Stop(kOpen, Channel::Frame);
  s.Set(kOpen, plat::Prop::Frame, 700);
  plat_.anim().Stop(kGlow, Channel::Alpha);
  s.Set(kGlow, plat::Prop::Alpha, 0);
}

void mg_onmagicstone::win_onmagicstone_loc() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  if (plat_.scene().Exists(kThicketStone)) plat_.scene().Delete(kThicketStone);
}

void mg_onmagicstone::get_bell2_loc() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (!cmn.IsEventDone(kBell)) return;
  plat::Scene& s = plat_.scene();
  if (s.Exists("spr_forestthicket_mg_onmagicstone_bell")) s.Delete("spr_forestthicket_mg_onmagicstone_bell");
  // Both takes test for the other, so the gate goes with whichever comes second, in either order.
  // The Exists tests let the part run again without harm.
  if (cmn.IsEventDone(kCrow) && s.Exists(kGate)) s.Delete(kGate);
}

void mg_onmagicstone::get_crowfigurine_loc() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (!cmn.IsEventDone(kCrow)) return;
  plat::Scene& s = plat_.scene();
  if (s.Exists("spr_forestthicket_mg_onmagicstone_bird")) s.Delete("spr_forestthicket_mg_onmagicstone_bird");
  if (cmn.IsEventDone(kBell) && s.Exists(kGate)) s.Delete(kGate);
}

void mg_onmagicstone::Take(std::string_view step, std::string_view obj, std::string_view other) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // A second release before the switch to the thicket takes nothing more.
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(step)) return;
  // The reward stops reacting at once, before its step has played out.
  if (plat_.scene().Exists(obj)) plat_.scene().SetInput(obj, false);
  // The callback runs later, when the view passed in may no longer be valid, so it keeps its own
  // copy of the name.
  const std::string o(other);
  steps_.PlayStep(step, [pp = &plat_, o] {
    CmnHub* c = ctx::Cmn(*pp);
    // Leaves for the thicket only when the other reward is taken too; after the first take the
    // player stays to pick up the second.
    if (c && c->IsEventDone(o)) c->GotoRoom(kThicket);
  });
}

void mg_onmagicstone::get_bell2() { Take(kBell, kBellObj, kCrow); }
void mg_onmagicstone::get_crowfigurine() { Take(kCrow, kCrowObj, kBell); }

// ---- reset and skip ---------------------------------------------------------------------------

double mg_onmagicstone::SendHome(int stone, int from, int to) {
  // Glides one stone between two slots on the drag layer and returns the time it needs, so that
  // the caller can wait for the longest glide. The ring itself is not changed here; Reset and Skip
  // write it.
  const plat::Point a = tab::At(from), b = tab::At(to);
  const double t = tab::kHomePerUnit * Distance(a, b);
  const std::string st = Stone(stone);
  plat_.scene().Attach(st, kDrag, true);
  plat_.anim().Start(st, Channel::Pos, {{0, 0, {a.x, a.y}}, {t, 0, {b.x, b.y}}},
                     ctx::Again<mg_onmagicstone>(plat_, [st](mg_onmagicstone& m) { m.plat_.scene().Attach(st, kGame, true); }));
  return t;
}

void mg_onmagicstone::Reset() {
  double longest = 0;
  bool moved = false;
  for (int slot = 1; slot <= tab::kSlots; ++slot) {
    const int stone = StoneOn(slot);
    if (stone == tab::kStart[static_cast<std::size_t>(slot - 1)]) continue;
    // The stone's index in kStart plus 1 is its home slot: a stone found at index 4 goes to slot
    // 5.
    const auto home = std::find(tab::kStart.begin(), tab::kStart.end(), stone);
    longest = std::max(longest, SendHome(stone, slot, static_cast<int>(home - tab::kStart.begin()) + 1));
    moved = true;
  }
  // With every stone at its start there is nothing to wait for, so neither the lock nor the record
  // is touched.
  if (!moved) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  // Written only after the loop, which still needs the old ring to know where each glide begins.
  StartConditions();
  plat_.scene().TimerStart(kTimer, longest,
                           ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { HubsOf(m.plat_)->cmn.Lock(0); }));
}

void mg_onmagicstone::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  // The ring is copied first because the record is set to the solved order before the glides
  // start, and they need the old slots.
  std::array<int, tab::kSlots> before{};
  for (int slot = 1; slot <= tab::kSlots; ++slot) before[static_cast<std::size_t>(slot - 1)] = StoneOn(slot);
  Value& r = Record();
  r["skip"] = 1;
  r["state"] = Ordered();
  double longest = 0;
  for (int slot = 1; slot <= tab::kSlots; ++slot) {
    const int stone = before[static_cast<std::size_t>(slot - 1)];
    // In the solved ring a stone's number is its slot, so it also serves as the glide's target.
    if (stone != slot) longest = std::max(longest, SendHome(stone, slot, stone));
  }
  plat::Animator& an = plat_.anim();
  const double a = plat_.scene().Get(kGlow, plat::Prop::Alpha);
  an.Stop(kGlow, Channel::Alpha);
  an.Start(kGlow, Channel::Alpha, {{0, 0, {a}}, {0.3, 0, {0}}});
  // After the longest glide the normal run starts. It finds the ring in order and leads to the win
  // as a solution by hand does; with no stone to move the wait is 0.
  plat_.scene().TimerStart(kTimer, longest, ctx::Again<mg_onmagicstone>(plat_, [](mg_onmagicstone& m) { m.PlayAnim(); }));
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_onmagicstone::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // After the win the ring no longer matters: the story lists which rewards are still to take, and
  // a replay has none to offer.
  if (cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("magic stone: won");
      return out;
    }
    std::string line = "magic stone: open";
    for (auto [step, what] : {std::pair{kBell, "the bell"}, std::pair{kCrow, "the crow figurine"}})
      line += std::string(", ") + what + (cmn.IsEventDone(step) ? " taken" : " to take");
    out.push_back(line);
    return out;
  }
  std::string line = "magic stone: ";
  line += running_ ? "the ring runs" : Solved() ? "the ring in order, not yet run" : "the ring out of order";
  // During a swap this names the displaced stone, although the player has already let go of the
  // first one.
  if (moving_ != 0) line += ", stone " + N(moving_) + " held";
  out.push_back(line);
  std::string ring = "slots 1 to 14 hold stones";
  for (int slot = 1; slot <= tab::kSlots; ++slot) ring += (slot == 1 ? " " : ", ") + N(StoneOn(slot));
  out.push_back(ring);
  out.push_back(
      "a stone dragged onto another swaps places with it; stone 1 stays at the top; in order means slot n holds stone "
      "n, clockwise from the top; the play button runs the ring, and a ring in order opens the stone");
  return out;
}

}  // namespace game
