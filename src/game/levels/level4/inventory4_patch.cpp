// The torn-off patch and its sewing puzzle (see inventory4_patch.h).
#include "game/levels/level4/inventory4_patch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/levels/common/compound_views.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/flights.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace sw = sewing;

namespace {

constexpr std::string_view kX = "tornoffpatch";
constexpr std::string_view kView = "inv_complex_tornoffpatch";
constexpr std::string_view kThreadIn = "use_yellowthread";
constexpr std::string_view kNeedleIn = "use_needle";
constexpr std::string_view kSign = "get_volunteersign";
constexpr std::string_view kStar = "inv_tornoffpatch_star_light";

// This layer fades in only once both parts are in, and fades out again before the win; WinLook
// then deletes it.
constexpr std::string_view kGame = "obj_complex_tornoffpatch_game";
constexpr std::string_view kSewLayer = "obj_complex_tornoffpatch_game_fly";
constexpr std::string_view kThread = "spr_complex_tornoffpatch_thread";
constexpr std::string_view kLooseNeedle = "spr_complex_tornoffpatch_needle_1";
constexpr std::string_view kNeedle = "spr_complex_tornoffpatch_needle";
constexpr std::string_view kNeedleGlow = "spr_complex_tornoffpatch_needle_bl";
constexpr std::string_view kSignTarget = "obj_complex_tornoffpatch_volunteersign";
constexpr std::string_view kSignSpark = "gfx_complex_tornoffpatch_volunteersign";
constexpr std::string_view kBack = "obj_complex_tornoffpatch_deletelast";
constexpr std::string_view kTimer = "tmr_complex_tornoffpatch_timer";
constexpr std::string_view kReadyFx = "fx_complex_tornoffpatch_ready";
constexpr std::string_view kHintFx = "fx_complex_tornoffpatch_hint";
constexpr std::string_view kFlightFx = "assets/interface/resources/fx/ho_get_obj";

constexpr std::string_view kPartSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kChooseSound = "assets/levels/level3/mg_darkroom/audio/aud_xx_menter_darkroom";
constexpr std::string_view kFocusSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kGatherSound = "assets/levels/level3/rm_relicstorage/audio/aud_mirror";
constexpr std::string_view kNeedleSound = "assets/levels/level4/inv_complex/inv_tornoffpatch/audio/aud_use_needle";

constexpr double kPartFade = 0.3;
constexpr double kGameFade = 0.5;
constexpr double kNeedleFade = 0.2;
constexpr double kFocusTime = 0.3;
constexpr double kWon = 300;  // the last sewing animation's last frame
// All symbols at home share this one depth. In the sewing layer the depth is the place in the row
// instead, so it follows the order of picking.
constexpr int kHomeZ = 2;

std::string N(std::string_view head, int n) { return std::string(head) + std::to_string(n); }
std::string Symbol(int stage, int num) {
  return "spr_complex_tornoffpatch_symbol_" + std::to_string(stage) + "_" + std::to_string(num);
}
std::string Stage(int s) { return N("obj_complex_tornoffpatch_stage_", s); }
std::string Sewing(int s) { return N("anm_complex_tornoffpatch_sew_", s); }
std::string Ready(int s) { return N("obj_complex_tornoffpatch_ready_", s); }
std::string HintObj(int s) { return N("obj_complex_tornoffpatch_hint_", s); }
std::string FlyPoint(int s) { return N("obj_complex_tornoffpatch_stage_fly_", s); }

// "1, 5 and 7"; "none" when empty.
std::string Listed(const std::vector<int>& nums) {
  // The empty list has to leave here, because front() below needs an element. With two numbers the
  // loop runs once and joins them with " and " alone, no comma.
  if (nums.empty()) return "none";
  std::string t = std::to_string(nums.front());
  for (std::size_t i = 1; i < nums.size(); ++i) t += (i + 1 == nums.size() ? " and " : ", ") + std::to_string(nums[i]);
  return t;
}

// Everything in which the two drops differ: the step they mark, the bar item, the drop place, the
// sprite that appears, and the step that tells whether the part was found at all. PartIn and Init
// run the same code for both parts by swapping rules.
struct PartRule {
  std::string_view step, item, place, sprite, get;
};
constexpr PartRule kThreadRule{kThreadIn, "inv_yellowthread", "obj_complex_tornoffpatch_use_yellowthread", kThread,
                           "get_yellowthread"};
constexpr PartRule kNeedleRule{kNeedleIn, "inv_needle", "obj_complex_tornoffpatch_use_needle", kLooseNeedle,
                           "get_needle"};
const PartRule& RuleOf(bool thread) { return thread ? kThreadRule : kNeedleRule; }

}  // namespace

// The handlers are bound without any condition, so each one checks for itself whether its move is
// allowed at that moment.
PatchView::PatchView(inventory4& m, plat::Platform& p, CompoundViews& views)
    : Inventory4Group(m, p, views),
      BoardView(p, kTimer),
      record_(p, kRecord, sw::Read, sw::Write, sw::Board{}, "inventory4", "sewing puzzle") {
  Op("opn_tornoffpatch", [this] { opn_tornoffpatch(); });
  Op("use_yellowthread", [this] { use_yellowthread(); });
  Op("use_needle", [this] { use_needle(); });
  Op("get_volunteersign", [this] { get_volunteersign(); });
  OpInt2("complex_tornoffpatch.FocusSymbol", [this](int num, int inout) { FocusSymbol(num, inout); });
  OpInt("complex_tornoffpatch.ChooseSymbol", [this](int num) { ChooseSymbol(num); });
  Op("complex_tornoffpatch.DeleteLast", [this] { DeleteLast(); });
  Op("complex_tornoffpatch.Reset", [this] { Reset(); });
  Op("complex_tornoffpatch.Skip", [this] { Skip(); });
}

// ---- set-up ------------------------------------------------------------------------------

void PatchView::Init() {
  // Only Skip sets this flag and only this line clears it. Once a skip has begun, Sewn keeps to
  // the skip's path until the next Init.
  skip_inprogress_ = false;
  StorySteps& st = Steps(kX);
  // Each pass builds one part's handlers with the roles swapped: in the thread's pass `other.get`
  // is the needle's get step, in the needle's pass it is the thread's.
  for (bool thread : {true, false}) {
    const PartRule& me = RuleOf(thread);
    const PartRule& other = RuleOf(!thread);
    // The light goes out when the other part is not found yet; with both in,
    // the puzzle waits and it stays on.
    const StorySteps::Part light = [pp = &plat_, get = other.get] {
      // This runs long after Init has returned, so it holds the platform pointer and a view of a
      // constexpr string, not the loop's locals.
      CmnHub* cmn = CmnOf(*pp);
      if (cmn && !cmn->IsEventDone(get) && pp->scene().Exists(kStar)) pp->scene().Set(kStar, plat::Prop::Alpha, 0);
    };
    st.On(me.step, light, false);
    st.On(std::string(me.step) + "_inv", light, false);
    // PartsLook works from the steps that are done, not from which key called it, so one handler
    // serves both the step and its "_end".
    const StorySteps::Part look = Later([](PatchView& v) { v.PartsLook(); });
    st.On(me.step, look, true);
    st.On(std::string(me.step) + "_end", look, true);
  }
  // The sign's take: the patch leaves the bar with it.
  st.On(
      kSign,
      [pp = &plat_] {
        // The patch gives a single product, so its bar item goes without asking about any other
        // step.
        if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove(CompoundViews::Item(kX));
      },
      false);
  st.On(kRecord, Later([](PatchView& v) { v.WinLook(); }), true);
}

// Returned by value: a caller keeps the board as it was before its own Store. ChooseSymbol,
// CheckWin, SendHome and Skip all go on using the old stage or row after writing a new one.
sw::Board PatchView::Board() const { return record_.Get(); }

bool PatchView::Playable() const {
  // True only from the second part's drop until the record is won. Every move that changes the
  // board asks this first; the hover in FocusSymbol does not.
  const StorySteps& st = Steps(kX);
  return st.Done(kThreadIn) && st.Done(kNeedleIn) && !st.Done(kRecord);
}

bool PatchView::OnScreen() const {
  // With no interface the view counts as closed. The comparison is with the full view name, not
  // with the short key that Close and State are given.
  interface* ui = ctx::Ui(plat_);
  return ui && ui->GetCurrentComplexInv() == kView;
}

// ---- opening and closing -------------------------------------------------------------------

void PatchView::opn_tornoffpatch() {
  common_impl* core = ctx::Core(plat_);
  interface* ui = ctx::Ui(plat_);
  if (!core || !ui) return;
  // A press while a view is shown only closes it.
  if (ui->GetCurrentComplexInv().empty()) {
    // Loaded first because DrawScene and CheckWin both read the board through the record. Drawing
    // comes before judging, since a win found here animates symbols that DrawScene has just
    // placed.
    record_.Load();
    // Drawn even while a part is still missing, so the right stage is already set up when the
    // second drop fades the game layer in. A won patch gets its look from WinLook instead.
    if (!Steps(kX).Done(kRecord)) DrawScene();
    if (Playable()) {
      if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow(kX);
      // A full sequence left from before is judged now.
      CheckWin();
    }
  }
  core->ShowComplexItem(kX);
}

bool PatchView::Close(std::string_view x) {
  // False says that the name belongs to another group. For the patch the answer is true even when
  // there is nothing to hand out.
  if (x != kX) return false;
  StorySteps& st = Steps(kX);
  // Won but not taken: closing grants the sign, so it cannot be left behind in the view. Once the
  // sign is taken neither branch applies, because Playable is false for a won record.
  if (st.Done(kRecord) && !st.Done(kSign)) {
    Grant(kX, kSign);
    st.Sound(StorySteps::kGetSound);
  } else if (Playable()) {
    // The skip charge waits in the record for the next opening.
    if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kX);
  }
  return true;
}

void PatchView::get_volunteersign() {
  // A click before the win must not give the sign, so the record is asked first.
  if (!Steps(kX).Done(kRecord)) return;
  TakeProduct(kX, kSign);
}

// ---- the thread and the needle ---------------------------------------------------------------

void PatchView::use_yellowthread() { PartIn(true); }
void PatchView::use_needle() { PartIn(false); }

void PatchView::PartIn(bool thread) {
  const PartRule& me = RuleOf(thread);
  const PartRule& other = RuleOf(!thread);
  StorySteps& st = Steps(kX);
  // A second drop of a part already in is answered like a drop in the wrong place, and no step
  // changes.
  if (st.Done(me.step) || !views_.DropsOn(me.item, me.place)) {
    if (CmnHub* cmn = CmnOf(plat_)) cmn->WrongApply();
    return;
  }
  // This part is going in right now, so the other step alone decides whether the pair is complete.
  // With the needle in and the thread dropped, `both` is true.
  const bool both = st.Done(other.step);
  Part after;
  if (both)
    after = Later([](PatchView& v) {
      if (CmnHub* cmn = CmnOf(v.plat_)) cmn->MiniGameShow(kX);
    });
  // The lambda copies the sprite's name and the flags, because it may run after this method's
  // locals are gone.
  st.RunUse(
      me.step, kPartSound,
      [this, thread, both, sprite = me.sprite](Part done) {
        if (!both) {
          // The first part only appears. `done` goes along as the fade's callback, so the step
          // ends when the sprite is fully shown.
          Fade(sprite, 0, 1, kPartFade, std::move(done));
          return;
        }
        // The threaded needle comes, then the game layer.
        Fade(kNeedle, 0, 1, kPartFade, Later([done](PatchView& v) { v.Fade(kGame, 0, 1, kGameFade, done); }));
        Fade(kNeedleGlow, 0, 1, kPartFade);
        // If the thread comes second, the loose needle is in view and has to give way to the
        // threaded one. If the needle comes second, the thread is already shown and the loose
        // needle never appeared.
        if (thread) {
          Fade(kThread, 0, 1, kPartFade);
          Fade(kLooseNeedle, 1, 0, kPartFade);
        }
      },
      std::move(after));
}

void PatchView::PartsLook() {
  StorySteps& st = Steps(kX);
  // Rebuilds the end state of PartIn's fades from the two steps, whatever the order of the drops:
  // thread alone, loose needle alone, or both with the threaded needle and the game layer. With
  // neither in, nothing is touched.
  const bool thread = st.Done(kThreadIn), needle = st.Done(kNeedleIn);
  if (thread) Alpha(kThread, 1);
  if (thread && needle) {
    st.Delete(kLooseNeedle);
    st.Show(kGame, true);
    Alpha(kNeedle, 1);
    Alpha(kNeedleGlow, 1);
  } else if (needle) {
    Alpha(kLooseNeedle, 1);
  }
}

// The sign takes its click once the patch is sewn on.
void PatchView::WinLook() {
  StorySteps& st = Steps(kX);
  // The handler is hung on the record's name, but the look may be set only for a record really
  // won, as the deletes below cannot be undone.
  if (!st.Done(kRecord)) return;
  // The third sewing animation is left out on purpose: its last frame is the finished patch that
  // stays in view.
  for (const std::string& o : {std::string(kGame), Sewing(1), Sewing(2), std::string(kSewLayer)}) st.Delete(o);
  st.Input(kSignTarget);
  plat::Scene& s = plat_.scene();
  if (s.Exists(Sewing(3))) {
    // Stopped before the frame is set, or a running animation would write its own frame over the
    // final one.
    plat_.anim().Stop(Sewing(3), plat::Channel::Frame);
    s.Set(Sewing(3), plat::Prop::Alpha, 1);
    s.Set(Sewing(3), plat::Prop::Frame, kWon);
  }
  if (s.Exists(kSignSpark)) s.SetActive(kSignSpark, true);
}

// ---- drawing ------------------------------------------------------------------------------------

void PatchView::DrawScene() {
  plat::Scene& s = plat_.scene();
  // One copy of the board serves the whole drawing, so stage, places and symbols all come from the
  // same state.
  const sw::Board b = Board();
  for (int k = 1; k <= sw::kStages; ++k) {
    const bool now = k == b.stage;
    // A fade still running on this container would overwrite the alpha set next.
    plat_.anim().Stop(Stage(k), plat::Channel::Alpha);
    Alpha(Stage(k), now ? 1 : 0);
    if (s.Exists(Stage(k))) s.SetInput(Stage(k), now);
    Alpha(Sewing(k), now ? 1 : 0);
  }
  // The chosen symbols wait at the sewing point, the others at home.
  for (int n = 1; n <= sw::Symbols(b.stage); ++n) {
    // Place 0 means the symbol is not in the row. If symbol 3 was picked first and symbol 1
    // second, they have places 1 and 2 and go to the needle; the rest go home.
    if (const int place = sw::PlaceOf(b, n); place != 0) {
      ToSewingLayer(b.stage, n, place);
      if (s.Exists(Symbol(b.stage, n))) s.SetPos(Symbol(b.stage, n), sw::kSewPoint.x, sw::kSewPoint.y);
    } else {
      AtHome(b.stage, n);
    }
  }
}

void PatchView::AtHome(int stage, int num) {
  plat::Scene& s = plat_.scene();
  const std::string o = Symbol(stage, num);
  // A missing object is reported and skipped, so the other symbols are still placed.
  if (!s.Exists(o)) {
    s.Seam("no scene object " + o);
    return;
  }
  // A flight that is still running would carry the symbol away from the home position written
  // below.
  plat_.anim().Stop(o, plat::Channel::Pos);
  // Chosen symbols hang in the sewing layer. They must return to their stage's container, or they
  // would not fade and take input with it.
  if (s.Exists(Stage(stage))) s.Attach(o, Stage(stage));
  const sw::Spot home = sw::Home(stage, num);
  s.SetPos(o, home.x, home.y);
  s.Set(o, plat::Prop::Z, kHomeZ);
}

void PatchView::ToSewingLayer(int stage, int num, int place) {
  plat::Scene& s = plat_.scene();
  const std::string o = Symbol(stage, num);
  // Changes parent and depth only. The caller moves the symbol, by Fly or, when drawing, by
  // SetPos.
  if (!s.Exists(o) || !s.Exists(kSewLayer)) {
    // Names the symbol if that is what is missing, otherwise the layer.
    s.Seam("no scene object " + (s.Exists(o) ? std::string(kSewLayer) : o));
    return;
  }
  s.Attach(o, kSewLayer);
  s.Set(o, plat::Prop::Z, place);
}

void PatchView::Fly(int stage, int num, sw::Spot from, sw::Spot to, double seconds, Part done) {
  const std::string o = Symbol(stage, num);
  if (!plat_.scene().Exists(o) ||
      plat_.anim().Start(o, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}}, done) == 0) {
    // Callers lock the input and free it in `done`. When the flight cannot start, `done` has to
    // run here, or the puzzle would stay locked. It was handed to Start as a copy, so it can still
    // be called.
    if (done) done();
  }
}

// ---- the player's moves -------------------------------------------------------------------------

void PatchView::FocusSymbol(int num, int inout) {
  CmnHub* cmn = CmnOf(plat_);
  const int stage = Board().stage;
  // Checked against the stage in the record, so a number that this stage does not have changes
  // neither cursor nor glow.
  if (!cmn || !sw::IsSymbol(stage, num)) return;
  const bool in = inout == 1;
  cmn->ShowCursor(in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const std::string glow = Symbol(stage, num) + "_focus";
  plat::Scene& s = plat_.scene();
  if (!s.Exists(glow)) return;
  const double a = s.Get(glow, plat::Prop::Alpha);
  // The time shrinks with the way left, so the glow keeps one speed when the pointer turns back
  // halfway. At alpha 0.25 entering takes 0.75 * 0.3 = 0.225 s and leaving 0.075 s.
  const double t = in ? (1 - a) * kFocusTime : a * kFocusTime;
  // Silent when the glow is still bright: 0.13 s is reached at an alpha of about 0.57, so a quick
  // leave and return does not repeat the sound.
  if (in && t > 0.13) cmn->PlayAudio("snd", kFocusSound);
  // The glow is already at its goal, so the value is set directly and no animation of zero length
  // is started.
  if (t <= 0) {
    s.Set(glow, plat::Prop::Alpha, in ? 1 : 0);
    return;
  }
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 3, {a}}, {t, 3, {in ? 1.0 : 0.0}}});
}

void PatchView::ChooseSymbol(int num) {
  if (!OnScreen() || !Playable()) return;
  const sw::Board b = Board();
  const sw::Pick pick = sw::Choose(b, num);
  // Place 0 means the pick was refused. Nothing is locked or stored yet, so leaving here needs no
  // undoing.
  if (pick.place == 0) return;
  StorySteps& st = Steps(kX);
  st.Lock(true);
  st.Sound(kChooseSound);
  // The pick that fills the row: in a row of four, place 4. Only this one leads to a judgement.
  const bool last = pick.place == sw::Length(b.stage);
  // The row's last symbol is judged when it lands: until then saves keep the
  // row as it stood, never a full row whose stage has not moved on.
  if (last) progress::MoveBegins(plat_);
  // Stored before the flight, so the record is already right if the view closes while the symbol
  // is in the air. For the last symbol it has to come after MoveBegins, or a save could catch the
  // full row unjudged.
  record_.Store(pick.after);
  ToSewingLayer(b.stage, num, pick.place);
  const sw::Spot home = sw::Home(b.stage, num);
  // An ordinary pick frees the input on landing. The last one keeps the lock and leaves it to
  // CheckWin's verdict.
  Fly(b.stage, num, home, sw::kSewPoint, sw::FlightTime(home, sw::kSewPoint), Later([last](PatchView& v) {
        if (last)
          v.CheckWin();
        else
          v.Steps(kX).Lock(false);
      }));
}

void PatchView::DeleteLast() {
  if (!OnScreen() || !Playable()) return;
  const sw::Board b = Board();
  const sw::Back back = sw::DeleteLast(b);
  // An empty row has nothing to take back; leaving before the lock keeps the input free.
  if (back.place == 0) return;
  Steps(kX).Lock(true);
  record_.Store(back.after);
  const sw::Spot home = sw::Home(b.stage, back.num);
  Fly(b.stage, back.num, sw::kSewPoint, home, sw::FlightTime(sw::kSewPoint, home),
      Later([stage = b.stage, num = back.num](PatchView& v) {
        v.Steps(kX).Lock(false);
        v.AtHome(stage, num);
      }));
}

void PatchView::CheckWin() {
  // Every verdict also ends the move that ChooseSymbol began with MoveBegins. Won, right and open
  // call MoveRests here; wrong leaves it to SendHome.
  StorySteps& st = Steps(kX);
  const sw::Board b = Board();
  switch (sw::Judge(b)) {
    case sw::Verdict::won:
      // The full row is the solved state: a win cut short wins at the next opening.
      progress::MoveRests(plat_);
      // Input locked, notices held, the minigame's buttons gone.
      st.PuzzleSolved(kX);
      st.Sound(kWinSound);
      AnimSewing(b.stage);
      return;
    case sw::Verdict::right:
      st.Lock(true);
      // The next stage counts at once; the sewing is only the view.
      record_.Store(sw::Next(b));
      // Comes after the Store above, so the first save allowed again already holds the next stage.
      progress::MoveRests(plat_);
      // `b` still names the stage just solved, although the record is one further.
      AnimSewing(b.stage);
      return;
    case sw::Verdict::wrong:
      st.Lock(true);
      st.Sound(kWrongSound);
      // The wrong row stays in view for 1 s with the input locked. SendHome holds the lock for
      // another 0.5 s, so the player can click again after 1.5 s.
      Timer(1, Later([](PatchView& v) { v.SendHome(); }));
      return;
    case sw::Verdict::open:
      // A row not yet full, as when the view opens on a puzzle left halfway. It stays as it is.
      progress::MoveRests(plat_);
      return;
  }
}

void PatchView::Reset() {
  if (!OnScreen() || !Playable()) return;
  SendHome();
}

// Stages already sewn stay sewn.
void PatchView::SendHome() {
  const sw::Board b = Board();
  // Read before the record is cleared, since afterwards it no longer tells which symbols are at
  // the needle.
  const std::vector<int> chosen = sw::Chosen(b);
  if (chosen.empty()) {
    // Only a judgement can find nothing left to send (the record changed under it): input back.
    progress::MoveRests(plat_);
    Steps(kX).Lock(false);
    return;
  }
  // All flights take the same fixed time, unlike single moves, whose time comes from FlightTime.
  // The row moves as one and a single timer can end it.
  for (int n : chosen) Fly(b.stage, n, sw::kSewPoint, sw::Home(b.stage, n), sw::kFixedFlight);
  StorySteps& st = Steps(kX);
  st.Lock(true);
  st.Sound(kChooseSound);
  // A wrong row's move rests once it is cleared; the flights home are only the view.
  record_.Store(sw::Cleared(b));
  progress::MoveRests(plat_);
  // The timer holds its own copy of the list. AtHome stops a flight still running, so each symbol
  // ends exactly at home.
  Timer(0.5, Later([stage = b.stage, chosen](PatchView& v) {
          v.Steps(kX).Lock(false);
          for (int n : chosen) v.AtHome(stage, n);
        }));
}

// ---- sewing a stage --------------------------------------------------------------------------------

void PatchView::AnimSewing(int stage) {
  plat::Scene& s = plat_.scene();
  StorySteps& st = Steps(kX);
  const std::string ready = Ready(stage);
  for (int i = 1; i <= sw::Length(stage); ++i) {
    // Taken from the solution, not from the record, which may already stand at the next stage. By
    // now the symbols at the needle are the right ones, whether the player or the skip brought
    // them.
    const std::string o = Symbol(stage, sw::RightAt(stage, i));
    if (!s.Exists(o) || !s.Exists(ready)) continue;
    plat_.anim().Stop(o, plat::Channel::Pos);
    s.Attach(o, ready);
    // All symbols are stacked at the container's origin and told apart by depth, so one flight of
    // the container carries them all.
    s.SetPos(o, 0, 0);
    s.Set(o, plat::Prop::Z, i);
  }
  // A faded stage still under the pointer would choose the next stage's symbol of that number.
  if (s.Exists(Stage(stage))) s.SetInput(Stage(stage), false);
  Fade(Stage(stage), 1, 0, kGameFade);
  st.Sound(kGatherSound);
  plat::Particles& fx = plat_.particles();
  if (s.Exists(ready)) fx.Create(kReadyFx, kFlightFx, ready);
  if (s.Exists(HintObj(stage))) fx.Create(kHintFx, kFlightFx, HintObj(stage));
  const std::string to = FlyPoint(stage);
  if (!s.Exists(to)) s.Seam("no scene object " + to);
  // Four objects fly to the same point, but only the landing of the gathered symbols drives the
  // puzzle on. The two effects just delete themselves.
  auto fly = [&](std::string obj, plat::Action landed) {
    plat::FlightRequest r;
    r.kind = plat::FlightKind::Hint;
    r.obj_name = std::move(obj);
    r.toobj_name = to;
    r.end_trig = std::move(landed);
    plat_.flights().Fly(std::move(r));
  };
  // Owns a copy of the name, because the landing comes after this method has returned.
  auto gone = [pp = &plat_](std::string_view name) {
    return [pp, n = std::string(name)] { pp->particles().Delete(n); };
  };
  fly(std::string(kReadyFx), gone(kReadyFx));
  // The gathered symbols' arrival starts the sewing.
  fly(ready, Later([stage](PatchView& v) {
        v.Steps(kX).Sound(kNeedleSound);
        v.Fade(kNeedle, 1, 0, kNeedleFade);
        // Control goes on to Sewn when the animation ends; until then the input stays locked.
        v.Steps(kX).PlayAnim(Sewing(stage), v.Later([stage](PatchView& w) { w.Sewn(stage); }));
      }));
  fly(std::string(kHintFx), gone(kHintFx));
  fly(HintObj(stage), nullptr);
}

void PatchView::Sewn(int stage) {
  // After the last stage the game layer fades first and the win is counted when the fade is over,
  // with the lock held throughout.
  if (stage >= sw::kStages) {
    Fade(kGame, 1, 0, kGameFade, Later([](PatchView& v) { v.Win(); }));
    return;
  }
  // A skip goes straight to the next sewing: no needle comes back, no container fades in and the
  // input stays locked.
  if (skip_inprogress_) {
    Skip_end(stage + 1);
    return;
  }
  plat::Scene& s = plat_.scene();
  Fade(kNeedle, 0, 1, kNeedleFade);
  if (s.Exists(Stage(stage + 1))) s.SetInput(Stage(stage + 1), true);
  // The next stage takes input from the line above, but clicks count only when the fade has ended
  // and the lock is off.
  Fade(Stage(stage + 1), 0, 1, kGameFade, Later([](PatchView& v) { v.Steps(kX).Lock(false); }));
  // The finished stage's stitches make room for the next animation: after stage 1, number 1 is
  // hidden and number 2 shown.
  Alpha(Sewing(stage), 0);
  Alpha(Sewing(stage + 1), 1);
}

// A skip sews the stages left one after the other; their containers are never shown.
void PatchView::Skip_end(int stage) {
  // A skip from stage 1 runs AnimSewing(1), Sewn(1), Skip_end(2), Skip_end(3) and then Win. A skip
  // from stage 3 never gets here, as Sewn goes to the win itself. `stage` is at least 2, so `stage
  // - 1` names a real animation.
  StorySteps& st = Steps(kX);
  st.Sound(kNeedleSound);
  Alpha(Sewing(stage), 1);
  Alpha(Sewing(stage - 1), 0);
  st.PlayAnim(Sewing(stage), Later([stage](PatchView& v) {
                if (stage >= sw::kStages)
                  v.Fade(kGame, 1, 0, kGameFade, v.Later([](PatchView& w) { w.Win(); }));
                else
                  v.Skip_end(stage + 1);
              }));
}

void PatchView::Win() {
  StorySteps& st = Steps(kX);
  // A second arrival must not count the win again.
  if (st.Done(kRecord)) return;
  // The timers run on, the record is won (the win look), the no-skip win noted.
  st.PuzzleWon(kRecord);
  // The winning path gives the input back only here, after the record is won, so no click falls
  // between the fade and the win look.
  st.Lock(false);
}

void PatchView::Skip() {
  if (!OnScreen() || !Playable()) return;
  StorySteps& st = Steps(kX);
  st.Lock(true);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kX);
  st.Sound(kChooseSound);
  skip_inprogress_ = true;
  // Kept before the record jumps to the solved state: the moves below need the stage and row that
  // are really on screen.
  const sw::Board before = Board();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(sw::Skipped());
  const int s = before.stage;
  std::vector<int> home;
  // Puts the stage on screen right. A symbol not yet at the needle flies in, one already there
  // only gets the depth of its right place, and a wrong one flies home.
  for (const sw::SkipMove& m : sw::SkipMoves(before)) {
    if (m.in) {
      ToSewingLayer(s, m.right, m.place);
      Fly(s, m.right, sw::Home(s, m.right), sw::kSewPoint, sw::kFixedFlight);
    } else if (plat_.scene().Exists(Symbol(s, m.right))) {
      plat_.scene().Set(Symbol(s, m.right), plat::Prop::Z, m.place);
    }
    if (m.home != 0) {
      // Remembered because AnimSewing takes only the right symbols along; these must be put back
      // in their container once the flights are over.
      home.push_back(m.home);
      Fly(s, m.home, sw::kSewPoint, sw::Home(s, m.home), sw::kFixedFlight);
    }
  }
  Timer(0.5, Later([s, home](PatchView& v) {
          v.AnimSewing(s);
          for (int n : home) v.AtHome(s, n);
        }));
}

// ---- in words -----------------------------------------------------------------------------------------

bool PatchView::State(std::string_view x, std::vector<std::string>& out) const {
  if (x != kX) return false;
  const StorySteps& st = Steps(kX);
  if (st.Done(kRecord)) {
    out.push_back("torn-off patch: sewn; the volunteer sign" + AtScreenPoint(plat_, kSignTarget, " can be taken"));
    return true;
  }
  const bool thread = st.Done(kThreadIn), needle = st.Done(kNeedleIn);
  if (!thread || !needle) {
    // At least one part is missing at this point, so the chain need not provide for both.
    std::string in = thread ? "the yellow thread" : needle ? "the needle" : "nothing yet";
    std::string takes;
    for (bool t : {true, false}) {
      const PartRule& sp = RuleOf(t);
      // Only what is missing is offered: with the needle in, the text names the yellow thread and
      // its place alone.
      if (st.Done(sp.step)) continue;
      takes += (takes.empty() ? "" : "; ") + std::string(t ? "the yellow thread" : "a needle") +
               AtScreenPoint(plat_, sp.place);
    }
    out.push_back("torn-off patch: torn, in it: " + in + "; it still takes " + takes);
    return true;
  }
  const sw::Board b = Board();
  std::vector<int> right;
  for (int i = 1; i <= sw::Length(b.stage); ++i) right.push_back(sw::RightAt(b.stage, i));
  std::string order;
  // An order of 2, 5 reads "2, then 5".
  for (std::size_t i = 0; i < right.size(); ++i) order += (i == 0 ? "" : ", then ") + std::to_string(right[i]);
  out.push_back("sewing, stage " + std::to_string(b.stage) + " of 3: the stitch pattern above the needle shows the "
                "symbols to click in this order: " + order);
  std::string free;
  for (int n = 1; n <= sw::Symbols(b.stage); ++n) {
    // A symbol in the row is at the needle and not at home, so it is left out here and named in
    // the line after.
    if (sw::PlaceOf(b, n) != 0) continue;
    free += (free.empty() ? "" : "; ") + std::to_string(n) + AtScreenPoint(plat_, Symbol(b.stage, n));
  }
  out.push_back("symbols: " + (free.empty() ? std::string("none left") : free));
  out.push_back("at the needle: " + Listed(sw::Chosen(b)) + "; the take-back" + AtScreenPoint(plat_, kBack) +
                " returns the last one; a full wrong row flies home");
  return true;
}

}  // namespace game
