// The bookshelf's fable puzzle (see bookshelf.h).
#include "game/levels/level1/rm_apartmentlivingroom/bookshelf.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

using plat::Value;

// self_ is a shared box holding this board's address. The callbacks made by Later hold it weakly,
// so a timer or track that ends after the board is gone finds nothing to call.
bookshelf_board::bookshelf_board(plat::Platform& p)
    : plat_(p), steps_(p, std::string(kRoom)), self_(std::make_shared<bookshelf_board*>(this)) {}

// Clearing the address also covers a callback that has the box locked at this moment and would
// otherwise keep a dangling pointer.
bookshelf_board::~bookshelf_board() { *self_ = nullptr; }

// The saved shape is [step, [bushes, hideouts, [star], clothes]], and FromValue must accept
// exactly this. Step 2 with the bushes cleared and nothing else done is [2, [[2, 1, 2, 2], [0, 0],
// [0], [1, 1, 1, 1]]].
Value bookshelf_board::ToValue(const State& s) {
  Value bushes = Value::array(), hideouts = Value::array(), clothes = Value::array();
  for (int b : s.bushes) bushes.push_back(b);
  for (int h : s.hideouts) hideouts.push_back(h);
  for (int c : s.clothes) clothes.push_back(c);
  return Value::array({s.step, Value::array({bushes, hideouts, Value::array({s.star}), clothes})});
}

std::optional<bookshelf_board::State> bookshelf_board::FromValue(const Value& v) {
  // Whole numbers in their ranges only: a state that cannot be read starts over.
  auto entry = [](const Value& e, int lo, int hi) -> std::optional<int> {
    if (!e.is_number()) return std::nullopt;
    // The second argument of ToInt lies below the range, so if it comes back as the answer the
    // next test refuses the entry. Comparing d with n refuses fractions: whatever whole number 2.5
    // becomes, it no longer equals 2.5.
    const double d = e.get<double>();
    const int n = plat::ToInt(d, lo - 1);
    if (n < lo || n > hi || d != n) return std::nullopt;
    return n;
  };
  auto list = [&](const Value& l, std::size_t size, int lo, int hi, int* out) {
    if (!l.is_array() || l.size() != size) return false;
    for (std::size_t i = 0; i < size; ++i) {
      const auto n = entry(l[i], lo, hi);
      if (!n) return false;
      out[i] = *n;
    }
    return true;
  };
  if (!v.is_array() || v.size() != 2) return std::nullopt;
  const Value& lists = v[1];
  State s;
  const auto step = entry(v[0], 1, 4);
  if (!step || !lists.is_array() || lists.size() != 4) return std::nullopt;
  s.step = *step;
  // Bushes and hide-outs run from 0 to 2, the star from 0 to 1 and clothes from 1 to 4. These
  // limits let later code build object names and pick variants without checking again.
  if (!list(lists[0], 4, 0, 2, s.bushes.data()) || !list(lists[1], 2, 0, 2, s.hideouts.data()) ||
      !list(lists[2], 1, 0, 1, &s.star) || !list(lists[3], 4, 1, 4, s.clothes.data()))
    return std::nullopt;
  return s;
}

namespace {

constexpr std::string_view kAudio = "assets/levels/level1/rm_apartmentlivingroom/audio/";
constexpr std::string_view kCommonAudio = "assets/levels/common/audio/";
constexpr std::string_view kUseRing = "use_woodenring";
constexpr std::string_view kBack = "obj_bookshelf_back";
constexpr std::string_view kRats = "obj_bookshelf_rats";
constexpr std::string_view kHorses = "anm_bookshelf_horses";
constexpr std::string_view kCarriage = "obj_bookshelf_carriage";
constexpr std::string_view kDoorClosed = "spr_bookshelf_game_carriage_door_1";
constexpr std::string_view kDoorOpen = "spr_bookshelf_game_carriage_door_2";
constexpr std::string_view kStar = "spr_bookshelf_game_star";
constexpr std::string_view kDrag = "obj_bookshelf_drag";
constexpr std::string_view kStarZone = "obj_bookshelf_apply_star";
constexpr std::string_view kFey1 = "anm_bookshelf_fey_1";
constexpr std::string_view kFey2 = "anm_bookshelf_fey_2";
constexpr std::string_view kFeyStar = "spr_bookshelf_fey_star";
constexpr std::string_view kCinderella = "obj_bookshelf_cinderella";
constexpr std::string_view kCindyInside = "spr_bookshelf_carriage_cindy";
constexpr std::string_view kWinAnim = "anm_bookshelf_win";
constexpr std::string_view kHideout1Open = "spr_bookshelf_hideout_1_open";
constexpr std::string_view kCabinetDoor = "anm_bookshelf_touch_door";
constexpr std::string_view kShelfClosed = "spr_apartmentlivingroom_shelf_closed";
constexpr std::string_view kShelfOpen = "spr_apartmentlivingroom_shelf_open";
constexpr const char* kIdleClip = "idle";
constexpr double kCarriageAway = -226;
constexpr double kTransformed = 400;  // the last frame of the horses' and lackeys' change
// x in place and x aside of bushes 1 to 4; then hide-out 2 closed and open.
constexpr std::array<std::pair<double, double>, 5> kBushPos = {
    {{-99, 22}, {-192, -362}, {203, 276}, {240, 332}, {225, 335}}};

std::string N(std::string_view base, int i) { return std::string(base) + std::to_string(i); }
std::string Bush(int i) { return N("anm_bookshelf_bush_", i); }
std::string Mouse(int i) { return N("spr_bookshelf_mouse_", i); }
std::string Rat(int i) { return N("spr_bookshelf_rat_", i); }
std::string Hideout(int i) { return N("anm_bookshelf_hideout_", i); }
std::string Lizard(int i) { return N("spr_bookshelf_lizard_", i); }
std::string Lackey(int i) { return N("anm_bookshelf_lackey_", i); }
std::string LackeyHolder(int i) { return N("obj_bookshelf_lackey_", i); }
std::string Clothes(int piece, int variant) { return N(N("spr_bookshelf_clothes_", piece) + "_", variant); }
std::string Room(std::string_view sound) { return std::string(kAudio) + std::string(sound); }
std::string Common(std::string_view sound) { return std::string(kCommonAudio) + std::string(sound); }
// Pieces are numbered from 1 in object names and clicks, but from 0 in the State arrays and
// kBushPos.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool Found(int bush) { return bush != 2; }  // bush 2 hides nothing

}  // namespace

// ---- pieces ----------------------------------------------------------------------------------

StorySteps::Part bookshelf_board::Later(std::function<void(bookshelf_board&)> f) const {
  // The board comes in as an argument, so a wrapped function must not capture this; that would get
  // round the check here.
  return [w = std::weak_ptr<bookshelf_board*>(self_), f = std::move(f)] {
    if (auto s = w.lock(); s && *s) f(**s);
  };
}

bool bookshelf_board::Done(std::string_view step) const { return steps_.Done(step); }
void bookshelf_board::Lock(bool on) { steps_.Lock(on); }
void bookshelf_board::Sound(std::string_view path) { steps_.Sound(path); }

// Like X and Frame below, this passes over a missing object, so the puzzle still runs with a piece
// absent from the scene.
void bookshelf_board::Alpha(std::string_view o, double a) {
  if (plat_.scene().Exists(o)) plat_.scene().Set(o, plat::Prop::Alpha, a);
}
void bookshelf_board::Input(std::string_view o, bool on) { steps_.Input(o, on); }
void bookshelf_board::X(std::string_view o, double x) {
  if (plat_.scene().Exists(o)) plat_.scene().Set(o, plat::Prop::X, x);
}
void bookshelf_board::Frame(std::string_view o, double f) {
  if (plat_.scene().Exists(o)) plat_.scene().Set(o, plat::Prop::Frame, f);
}

void bookshelf_board::Fade(std::string_view o, double from, double to, double seconds, Part done) {
  steps_.Fade(o, from, to, seconds, std::move(done));
}

// A track on a missing object ends at once, so no chain is left locked.
void bookshelf_board::Slide(std::string_view o, double from, double to, double seconds, Part done) {
  if (plat_.scene().Exists(o)) {
    X(o, from);
    // done is copied into Start, not moved, since it is still needed when Start answers 0. In that
    // case, and when the object is missing, it runs below, so the chain goes on either way.
    if (plat_.anim().Start(o, plat::Channel::X, {{0, 0, {from}}, {seconds, 0, {to}}}, done) != 0) return;
  }
  if (done) done();
}

void bookshelf_board::Pulse(std::string_view o, Part done) {
  if (plat_.scene().Exists(o) &&
      plat_.anim().Start(o, plat::Channel::Scale, {{0, 2, {1, 1}}, {0.5, 2, {1.3, 1.3}}, {1, 1, {1, 1}}}, done) != 0)
    return;
  if (done) done();
}

void bookshelf_board::Idle(std::string_view o, bool on) {
  if (!plat_.scene().Exists(o)) return;
  // The clip is stopped first in both cases; switched off, the piece keeps the frame it had.
  plat_.anim().Stop(o, plat::Channel::Frame);
  if (on) plat_.anim().PlayClip(o, kIdleClip);
}

void bookshelf_board::Anim(std::string_view o, Part done) { steps_.PlayAnim(o, std::move(done)); }

void bookshelf_board::Timer(double seconds, Part done) {
  // All waits of the board use this one timer object, so two chains must not wait at the same
  // time. Without the object the follow-up runs at once instead of leaving the board locked.
  if (!plat_.scene().Exists(kTimer)) {
    plat_.trace().Seam("no scene object " + std::string(kTimer));
    if (done) done();
    return;
  }
  plat_.scene().TimerStart(kTimer, seconds, std::move(done));
}

// ---- the record --------------------------------------------------------------------------------

bookshelf_board::State bookshelf_board::Current() const {
  // The record is read afresh on each call and no State is cached; a change is made on the
  // returned copy and must go back through Store. A missing record or an unreadable state counts
  // as the start state.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return Start();
  return FromValue(plat::Member(*record, "state")).value_or(Start());
}

// Only the state is replaced; skip in the same record keeps its value.
void bookshelf_board::Store(const State& s) { progress::RecordInUse(plat_, kRecord)["state"] = ToValue(s); }

void bookshelf_board::StartConditions() {
  Value& r = progress::RecordInUse(plat_, kRecord);
  r["skip"] = 0;
  r["state"] = ToValue(Start());
}

void bookshelf_board::Load() {
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  const Value& state = plat::Member(*record, "state");
  if (FromValue(state)) return;
  // A null state is filled with the start state too, but without the log line.
  if (!state.is_null()) plat_.trace().Log("[bookshelf] the saved state cannot be read; the puzzle starts over");
  StartConditions();
}

// ---- the room's calls ----------------------------------------------------------------------------

void bookshelf_board::Init_Bookshelf() {
  active = false;
  steps_.Hint(kRecord, {.type = "click",
                        .use_place = std::string(kGate),
                        .room = std::string(kRoom),
                        .zz = std::string(kTable),
                        .zz_gate = std::string(kRoomGate)});
  // The won look; again at every load (a started puzzle is queued too).
  steps_.On(
      kRecord,
      [self = steps_, pp = &plat_]() mutable {
        // The handler captures copies of steps_ and the platform pointer, not the board, so it
        // does not depend on the board being alive.
        if (!self.Done(kRecord)) return;
        for (std::string_view o : {kCabinetDoor, kBoard, kGate, kShelfClosed}) self.Delete(o);
        self.Input("spr_bookshelf_bronzesnake");
        self.Input("spr_bookshelf_clockhand1");
        if (pp->scene().Exists(kShelfOpen)) pp->scene().Set(kShelfOpen, plat::Prop::Alpha, 1);
      },
      true);
  // The minigame buttons look in the open close-up's table: its Reset and
  // Skip reach the room's, found by name at each press.
  auto* sr = plat_.modules().Get<subroom>("subroom");
  CloseUp* zz = sr ? sr->Find(kTable) : nullptr;
  if (!zz) {
    plat_.trace().Seam("no close-up table " + std::string(kTable) + " for the fable board");
    return;
  }
  for (const char* op : {"Reset", "Skip"})
    zz->ops[op] = [pp = &plat_, op = std::string(op)](const Value& args) {
      // The press arrives at the room as the table's name plus .Reset or .Skip, with its arguments
      // unchanged.
      pp->modules().Call(kRoom, std::string(kTable) + "." + op, args);
      return Value();
    };
}

void bookshelf_board::PreClose() {
  // Only a closing of the open board saves the skip charge: the button's
  // charge belongs to the last minigame shown and runs on while hidden.
  if (!active || !Done(kUseRing) || Done(kRecord)) return;
  active = false;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void bookshelf_board::Close() {
  if (!Done(kUseRing) || Done(kRecord)) return;
  // OpenMg fades the board in from 0, so it goes back to that state here. A solved puzzle has its
  // board deleted and needs nothing.
  Alpha(kBoard, 0);
  Input(kBoard, false);
}

// Sets the pieces directly from the saved state, with no animation. Reset ends with it, and its
// result must match the look each step's animation ends in, or a board drawn again would jump.
void bookshelf_board::DrawScene() {
  const State s = Current();
  for (int i = 1; i <= 4; ++i) {
    const int b = s.bushes[Ix(i)];
    X(Bush(i), b == 0 ? kBushPos[Ix(i)].first : kBushPos[Ix(i)].second);
    Input(Bush(i), b == 0);
    Idle(Bush(i), b == 0);
    // Status 2 means the mouse was found, and so its rat is shown; a bush at 1 was moved and hid
    // nothing.
    if (Found(i) && b == 2) {
      Alpha(Mouse(i), 0);
      Input(Mouse(i), false);
      Alpha(Rat(i), 1);
    }
  }
  // From step 3 both lackeys stand in their changed form. The loop over the hide-outs must come
  // second: at step 2 with hide-out 1 open it turns lackey 1 visible again, still at frame 0.
  const bool lackeys = s.step >= 3;
  for (int i = 1; i <= 2; ++i) {
    Alpha(Lackey(i), lackeys ? 1 : 0);
    Frame(Lackey(i), lackeys ? kTransformed : 0);
  }
  for (int i = 1; i <= 2; ++i) {
    if (s.hideouts[Ix(i)] == 2) {
      Alpha(Lizard(i), 0);
      Input(Lizard(i), false);
      Alpha(Lackey(i), 1);
    }
  }
  const bool open1 = s.hideouts[0] == 2, open2 = s.hideouts[1] == 2;
  const bool can_open = s.step == 2;
  // Hide-out 1 opens by swapping two pictures, hide-out 2 by sliding aside. Both take clicks only
  // in step 2 and while shut.
  Alpha(Hideout(1), open1 ? 0 : 1);
  Alpha(kHideout1Open, open1 ? 1 : 0);
  Input(Hideout(1), !open1 && can_open);
  Idle(Hideout(1), !open1 && can_open);
  X(Hideout(2), open2 ? kBushPos[4].second : kBushPos[4].first);
  Input(Hideout(2), !open2 && can_open);
  Idle(Hideout(2), !open2 && can_open);
  if (s.step >= 3) {
    Alpha(kDoorOpen, 1);
    Alpha(kDoorClosed, 0);
  }
  const bool given = s.star == 1;
  Alpha(kStar, given ? 0 : 1);
  Input(kStar, !given && s.step == 3);
  Alpha(kFey1, given ? 0 : 1);
  Alpha(kFey2, given ? 1 : 0);
  Alpha(kFeyStar, given ? 1 : 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) Alpha(Clothes(i, j), s.clothes[Ix(i)] == j ? 1 : 0);
  const bool drove_up = s.step >= 2;
  X(kCarriage, drove_up ? kCarriageAway : 0);
  Alpha(kHorses, drove_up ? 1 : 0);
  Frame(kHorses, drove_up ? kTransformed : 0);
  Alpha(kRats, drove_up ? 0 : 1);
  Input(kCinderella, s.step == 4);
}

// ---- opening the board ------------------------------------------------------------------------------

void bookshelf_board::OpenMg(int num) {
  // active tells PreClose and ViewState that the board is open. The lock taken next is held
  // through zoom and fade until CheckWin in BoardShown releases it or starts a sequence that does.
  active = true;
  Lock(true);
  Sound(Room("aud_zoom_mg"));
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  auto opened = Later([num](bookshelf_board& b) {
    b.Fade(kBoard, 0, 1, 0.5, b.Later([num](bookshelf_board& m) { m.BoardShown(num); }));
  });
  if (!s.Exists(kBack)) {
    opened();
    return;
  }
  // Both tracks wait 0.3 seconds and then zoom until 1.5. Only the X track carries the follow-up,
  // so it runs once; when that track does not start, it is called directly.
  an.Start(kBack, plat::Channel::Scale, {{0, 0, {1, 1}}, {0.3, 0, {1, 1}}, {1.5, 0, {1.5, 1.5}}});
  if (an.Start(kBack, plat::Channel::X, {{0, 0, {0}}, {0.3, 0, {0}}, {1.5, 0, {-151}}}, opened) == 0) opened();
}

void bookshelf_board::BoardShown(int num) {
  // num 1 marks the opening that has to finish the use of the ring.
  if (num == 1) steps_.Call("use_woodenring_end");
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  // Usually this just unlocks. When the saved state already solves its step, as after a skip cut
  // short, it carries on from there.
  CheckWin();
  Alpha(kBoard, 1);
  Input(kBoard, true);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kBack)) {
    s.Set(kBack, plat::Prop::X, 0);
    s.SetScale(kBack, 1, 1);
  }
}

// ---- step 1: the bushes -------------------------------------------------------------------------------

void bookshelf_board::ClickBush(int num) {
  State s = Current();
  if (num < 1 || num > 4 || s.step != 1 || s.bushes[Ix(num)] != 0 || Done(kRecord)) return;
  Lock(true);
  Sound(Room("aud_move_card"));
  // Until the bush's find is told and judged, saves keep the bush in place:
  // the step's last find moves the fable on only then.
  progress::MoveBegins(plat_);
  // Bushes 1, 3 and 4 become 2 and bush 2 becomes 1, so a cleared row reads 2, 1, 2, 2.
  s.bushes[Ix(num)] = Found(num) ? 2 : 1;
  Store(s);
  Idle(Bush(num), false);
  Slide(Bush(num), kBushPos[Ix(num)].first, kBushPos[Ix(num)].second, 0.5, Later([num](bookshelf_board& b) {
          b.Input(Bush(num), false);
          if (!Found(num)) {
            b.CheckWin();
            return;
          }
          b.Input(Mouse(num), true);
          b.MouseFound(num);
        }));
}

void bookshelf_board::MouseFound(int num) {
  if (num < 1 || num > 4 || !Found(num)) return;
  Lock(true);
  Sound(Common("aud_right_act"));
  // The mouse fades out while the rat fades in; when the first ends the rat pulses, and only then
  // is the move judged. The chain hangs on the mouse's fade alone, so it runs once.
  Fade(Mouse(num), 1, 0, 0.5, Later([num](bookshelf_board& b) {
         b.Pulse(Rat(num), b.Later([num](bookshelf_board& m) {
           m.CheckWin();
           m.Input(Mouse(num), false);
         }));
       }));
  Fade(Rat(num), 0, 1, 0.5);
}

void bookshelf_board::StepOneSolved() {
  // The new step is stored before the animation, so a board closed halfway reopens in step 2 with
  // the carriage already moved.
  State s = Current();
  s.step = 2;
  Store(s);
  Sound(Room("aud_magic_wand"));
  Anim(kFey1);
  Alpha(kRats, 0);
  Alpha(kHorses, 1);
  // The lock from the last click stays on through the horses' change and the carriage's slide; it
  // is released together with the hide-outs becoming clickable.
  Anim(kHorses, Later([](bookshelf_board& b) {
         b.Sound(Room("aud_move_card"));
         b.Slide(kCarriage, 0, kCarriageAway, 1.5, b.Later([](bookshelf_board& m) {
           m.Lock(false);
           for (int i = 1; i <= 2; ++i) {
             m.Input(Hideout(i), true);
             m.Idle(Hideout(i), true);
           }
         }));
       }));
}

// ---- step 2: the hide-outs ------------------------------------------------------------------------------

void bookshelf_board::ClickLizardHideOut(int num) {
  State s = Current();
  if (num < 1 || num > 2 || s.step != 2 || s.hideouts[Ix(num)] != 0 || Done(kRecord)) return;
  Lock(true);
  // As a bush: saves keep the hide-out shut until its lackey is judged.
  progress::MoveBegins(plat_);
  s.hideouts[Ix(num)] = 2;
  Store(s);
  Idle(Hideout(num), false);
  // One follow-up for both kinds of opening: hide-out 2 hands it to its slide, hide-out 1 to the
  // fade of its open picture but not to the fade of the shut one, which would run it twice.
  auto opened = Later([num](bookshelf_board& b) {
    b.Input(Lizard(num), true);
    b.Input(Hideout(num), false);
    b.ClickLizard(num);
  });
  if (num == 2) {
    Sound(Room("aud_move_card"));
    Slide(Hideout(2), kBushPos[4].first, kBushPos[4].second, 0.5, opened);
  } else {
    Sound(Room("aud_mg_door"));
    Fade(kHideout1Open, 0, 1, 0.5, opened);
    Fade(Hideout(1), 1, 0, 0.5);
  }
}

void bookshelf_board::ClickLizard(int num) {
  if (num < 1 || num > 2) return;
  Lock(true);
  Sound(Common("aud_right_act"));
  Fade(Lizard(num), 1, 0, 0.5, Later([num](bookshelf_board& b) {
         b.Pulse(LackeyHolder(num), b.Later([num](bookshelf_board& m) {
           m.CheckWin();
           m.Input(Lizard(num), false);
         }));
       }));
  Fade(Lackey(num), 0, 1, 0.5);
}

void bookshelf_board::StepTwoSolved() {
  State s = Current();
  // As in step 1 the new step is stored first. Both lackeys change together, but only the first
  // carries the chain to the carriage door and the unlocking.
  s.step = 3;
  Store(s);
  Sound(Room("aud_magic_wand"));
  Anim(kFey1);
  Anim(Lackey(1), Later([](bookshelf_board& b) {
         b.Sound(Room("aud_mg_door"));
         b.Fade(kDoorOpen, 0, 1, 0.5, b.Later([](bookshelf_board& m) {
           m.Lock(false);
           m.Input(kStar, true);
         }));
         b.Fade(kDoorClosed, 1, 0, 0.5);
       }));
  Anim(Lackey(2));
}

// ---- step 3: the star ---------------------------------------------------------------------------------------

void bookshelf_board::StartDragStar() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kStar) || !s.Exists(kDrag)) return;
  Sound(Common("aud_take_inventory"));
  // If the star already hangs on the drag object its position is no longer the home one, and
  // saving it would lose the place UseStar returns it to.
  if (s.ParentName(kStar) != kDrag) star_home_ = s.GetPos(kStar);
  s.Attach(kStar, kDrag, true);
}

void bookshelf_board::UseStar() {
  plat::Scene& sc = plat_.scene();
  if (!sc.Exists(kStar)) return;
  CmnHub* cmn = CmnOf(plat_);
  // The drop test where the star was let go; then it goes home.
  const bool hit = cmn && cmn->ApplyObj(kStar, kStarZone);
  if (sc.Exists(kCarriage)) {
    sc.Attach(kStar, kCarriage);
    sc.SetPos(kStar, star_home_.x, star_home_.y);
  }
  State s = Current();
  // The star is home by now, so a miss needs only the wrong-use response.
  if (!hit || s.step != 3 || s.star != 0 || Done(kRecord)) {
    if (cmn) cmn->WrongApply();
    return;
  }
  Lock(true);
  Sound(Common("aud_menter_ho"));
  // Step, star and clothes are written in one Store, so no state stored here has the star given
  // while the step is still 3.
  s.step = 4;
  s.star = 1;
  s.clothes = kClothesSpell;
  Store(s);
  Alpha(kStar, 0);
  Input(kStar, false);
  Fade(kFeyStar, 0, 1, 0.3, Later([](bookshelf_board& b) { b.StarTaken(); }));
}

void bookshelf_board::StarTaken() {
  Sound(Room("aud_magic_wand1"));
  Alpha(kFey1, 0);
  Alpha(kFey2, 1);
  Anim(kFey2, Later([](bookshelf_board& b) {
         // 0.3 seconds is also the length of the clothes' fades started below, so Cinderella takes
         // clicks only once the new variants stand.
         b.Timer(0.3, b.Later([](bookshelf_board& m) {
           m.Lock(false);
           m.Input(kCinderella, true);
         }));
         // Each piece goes from variant 1 to the one the spell gives it; the record already holds
         // these since UseStar.
         for (int i = 1; i <= 4; ++i) {
           b.Fade(Clothes(i, 1), 1, 0, 0.3);
           b.Fade(Clothes(i, kClothesSpell[Ix(i)]), 0, 1, 0.3);
         }
       }));
}

// ---- step 4: the clothes ---------------------------------------------------------------------------------------

void bookshelf_board::ChangeClothes(int typ) {
  State s = Current();
  if (typ < 1 || typ > 4 || s.step != 4 || Done(kRecord)) return;
  Lock(true);
  Sound(Room("aud_mg_click"));
  const int from = s.clothes[Ix(typ)];
  // Variants go round: 1 to 2, 2 to 3, 3 to 4 and 4 back to 1.
  const int to = from % 4 + 1;
  s.clothes[Ix(typ)] = to;
  Store(s);
  Fade(Clothes(typ, from), 1, 0, 0.3, Later([](bookshelf_board& b) { b.CheckWin(); }));
  Fade(Clothes(typ, to), 0, 1, 0.3);
}

// ---- the win ----------------------------------------------------------------------------------------------------

void bookshelf_board::CheckWin() {
  // Callers come here with the board locked; Judge either releases the lock or hands it to a
  // sequence that does.
  Judge();
  // Every move ends in this judgement, a solved step already written on.
  progress::MoveRests(plat_);
}

void bookshelf_board::Judge() {
  if (Done(kRecord)) {
    Lock(false);
    return;
  }
  const State s = Current();
  const State w = Solved();
  bool solved = false;
  // Only the list of the current step is compared with the solved state. Bushes at 2, 1, 2, 0 in
  // step 1 still leave one in place, so the board is just unlocked for the next click.
  switch (s.step) {
    case 1: solved = s.bushes == w.bushes; break;
    case 2: solved = s.hideouts == w.hideouts; break;
    case 3: solved = s.star == w.star; break;
    default: solved = s.clothes == w.clothes; break;
  }
  if (s.step == 4 && solved)
    WinSequence();
  else if (s.step == 2 && solved)
    StepTwoSolved();
  else if (s.step == 1 && solved)
    StepOneSolved();
  else
    Lock(false);  // the star's step goes on only by its drop
}

void bookshelf_board::WinSequence() {
  Lock(true);
  // Paired with PauseAchiev(0) in Win. The record is not yet marked as won, so a sequence cut
  // short plays again at the next opening.
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->PauseAchiev(1);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
  Sound(Common("aud_win_mmg"));
  Sound(Room("aud_anm_win"));
  plat::Animator& an = plat_.anim();
  auto swap = [&](std::string_view o, double from, double to) {
    if (plat_.scene().Exists(o)) an.Start(o, plat::Channel::Alpha, {{0, 0, {from}}, {0.5, 0, {from}}, {1, 0, {to}}});
  };
  swap(kCinderella, 1, 0);
  swap(kCindyInside, 0, 1);
  swap(kDoorOpen, 1, 0);
  swap(kDoorClosed, 0, 1);
  // The next part hangs on lackey 2's fade, which ends at 2 seconds, after the swaps above have
  // ended at 1. Without the lackey or its track it starts at once.
  auto drive_off = Later([](bookshelf_board& b) { b.WinDriveOff(); });
  if (!plat_.scene().Exists(Lackey(2)) ||
      an.Start(Lackey(2), plat::Channel::Alpha, {{0, 0, {1}}, {1.5, 0, {1}}, {2, 0, {0}}}, drive_off) == 0)
    drive_off();
}

void bookshelf_board::WinDriveOff() {
  Fade(kFey2, 1, 0, 0.7);
  for (std::string_view o : {kCarriage, std::string_view("spr_bookshelf_castle"), std::string_view("spr_bookshelf_house"),
                             std::string_view("spr_bookshelf_house_bl"), kHideout1Open,
                             std::string_view("anm_bookshelf_bush_1"), std::string_view("spr_bookshelf_tree_4")})
    Alpha(o, 0);
  Anim(kWinAnim, Later([](bookshelf_board& b) {
         b.Alpha(kGate, 0);
         // The chain goes on in order: the board stays for a second and is gone by 1.5, then the
         // cabinet door fades for half a second, then Win marks the puzzle.
         auto gone = b.Later([](bookshelf_board& m) {
           m.Sound(Common("aud_use_amulet_ho"));
           m.Fade(kCabinetDoor, 1, 0, 0.5, m.Later([](bookshelf_board& w) { w.Win(); }));
         });
         if (!b.plat_.scene().Exists(kBoard) ||
             b.plat_.anim().Start(kBoard, plat::Channel::Alpha, {{0, 0, {1}}, {1, 0, {1}}, {1.5, 0, {0}}}, gone) == 0)
           gone();
       }));
}

void bookshelf_board::Win() {
  if (Done(kRecord)) return;
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->PauseAchiev(0);
  active = false;
  // Marked, its subscribers (the won look), `noskipgames` once for a win without the skip.
  steps_.WinPuzzle(kRecord);
  Lock(false);
}

// ---- the minigame buttons -----------------------------------------------------------------------------------------

void bookshelf_board::Reset() {
  const State s = Current();
  // s is taken before StartConditions overwrites the record, since the animations below run back
  // from it. On a fresh board there is nothing to undo.
  if (s == Start() || Done(kRecord)) return;
  constexpr double t = 0.5;
  for (int i = 1; i <= 4; ++i) {
    if (s.bushes[Ix(i)] != 0) Slide(Bush(i), kBushPos[Ix(i)].second, kBushPos[Ix(i)].first, t);
    if (Found(i) && s.bushes[Ix(i)] == 2) {
      Fade(Mouse(i), 0, 1, t);
      Fade(Rat(i), 1, 0, t);
    }
    // A piece already in variant 1 is left out, or the same picture would get a fade out and a
    // fade in together.
    if (const int c = s.clothes[Ix(i)]; c != 1) {
      Fade(Clothes(i, c), 1, 0, t);
      Fade(Clothes(i, 1), 0, 1, t);
    }
  }
  for (int i = 1; i <= 2; ++i) {
    if (s.hideouts[Ix(i)] != 2) continue;
    Fade(Lizard(i), 0, 1, t);
    Fade(Lackey(i), 1, 0, t);
  }
  if (s.hideouts[0] == 2) {
    Fade(Hideout(1), 0, 1, t);
    Fade(kHideout1Open, 1, 0, t);
  }
  if (s.hideouts[1] == 2) Slide(Hideout(2), kBushPos[4].second, kBushPos[4].first, t);
  if (s.star == 1) {
    Fade(kStar, 0, 1, t);
    Fade(kFeyStar, 1, 0, t);
    Alpha(kFey1, 1);
    Alpha(kFey2, 0);
  }
  if (s.step >= 2) {
    Slide(kCarriage, kCarriageAway, 0, t);
    Fade(kHorses, 1, 0, t);
    Fade(kRats, 0, 1, t);
  }
  if (s.step >= 3) {
    Fade(kDoorOpen, 1, 0, t);
    Fade(kDoorClosed, 0, 1, t);
  }
  Lock(true);
  // The record is reset while the pieces are still moving; interrupted here, the board opens in
  // its start state.
  StartConditions();
  // t is the length of the animations above. DrawScene after it sets what they leave out: the
  // clickable pieces, idle clips and frames.
  Timer(t, Later([](bookshelf_board& b) {
          b.Lock(false);
          b.DrawScene();
        }));
}

void bookshelf_board::Skip() {
  if (Done(kRecord)) return;
  // The animations start from what the player sees; the record holds the
  // solved state at once, so a skip cut short is won at the next opening.
  skip_from_ = Current();
  Value& r = progress::RecordInUse(plat_, kRecord);
  r["skip"] = 1;
  r["state"] = ToValue(Solved());
  progress::MoveRests(plat_);
  Lock(true);
  // Enters the chain at the step the player was in; each part calls the next, so from step 3 parts
  // 3 and 4 run.
  switch (skip_from_.step) {
    case 1: Skip_1(); break;
    case 2: Skip_2(); break;
    case 3: Skip_3(); break;
    default: Skip_4(); break;
  }
}

void bookshelf_board::Skip_1() {
  Sound(Common("aud_menter_ho"));
  for (int i = 1; i <= 4; ++i) {
    // skip_from_ is the state before the skip, so bushes already moved stay still.
    if (skip_from_.bushes[Ix(i)] == 0) {
      Idle(Bush(i), false);
      Input(Bush(i), false);
      Slide(Bush(i), kBushPos[Ix(i)].first, kBushPos[Ix(i)].second, 0.5);
    }
    if (Found(i) && skip_from_.bushes[Ix(i)] != 2) {
      Fade(Mouse(i), 1, 0, 0.5);
      Fade(Rat(i), 0, 1, 0.5);
    }
  }
  // The wait equals the fades and slides above; then the same changes follow as in StepOneSolved,
  // except that the next skip part comes instead of the unlock.
  Timer(0.5, Later([](bookshelf_board& b) {
          b.Sound(Room("aud_magic_wand"));
          b.Anim(kFey1);
          b.Alpha(kHorses, 1);
          b.Alpha(kRats, 0);
          b.Anim(kHorses, b.Later([](bookshelf_board& m) {
            m.Slide(kCarriage, 0, kCarriageAway, 1, m.Later([](bookshelf_board& n) { n.Skip_2(); }));
          }));
        }));
}

void bookshelf_board::Skip_2() {
  Sound(Common("aud_menter_ho"));
  for (int i = 1; i <= 2; ++i) {
    if (skip_from_.hideouts[Ix(i)] == 2) continue;
    Idle(Hideout(i), false);
    Input(Hideout(i), false);
    Fade(Lizard(i), 1, 0, 0.5);
    Fade(Lackey(i), 0, 1, 0.5);
  }
  if (skip_from_.hideouts[0] != 2) {
    Fade(Hideout(1), 1, 0, 0.5);
    Fade(kHideout1Open, 0, 1, 0.5);
  }
  if (skip_from_.hideouts[1] != 2) Slide(Hideout(2), kBushPos[4].first, kBushPos[4].second, 0.5);
  Timer(0.5, Later([](bookshelf_board& b) {
          b.Sound(Room("aud_magic_wand"));
          b.Anim(kFey1);
          b.Anim(Lackey(1), b.Later([](bookshelf_board& m) {
            m.Sound(Room("aud_mg_door"));
            m.Fade(kDoorOpen, 0, 1, 0.5, m.Later([](bookshelf_board& n) { n.Skip_3(); }));
            m.Fade(kDoorClosed, 1, 0, 0.5);
          }));
          b.Anim(Lackey(2));
        }));
}

void bookshelf_board::Skip_3() {
  Sound(Common("aud_menter_ho"));
  // The star is faded where it stands, not dragged, so its clicks go off first.
  Input(kStar, false);
  Fade(kStar, 1, 0, 0.3);
  Fade(kFeyStar, 0, 1, 0.3, Later([](bookshelf_board& b) {
         b.Sound(Room("aud_magic_wand1"));
         b.Alpha(kFey1, 0);
         b.Alpha(kFey2, 1);
         b.Anim(kFey2, b.Later([](bookshelf_board& m) { m.Skip_4(); }));
       }));
}

void bookshelf_board::Skip_4() {
  Sound(Room("aud_mg_click"));
  // The spell is not played: the pieces go from the variants shown.
  const State w = Solved();
  for (int i = 1; i <= 4; ++i) {
    const int shown = skip_from_.clothes[Ix(i)];
    // A piece shown in its wanted variant is skipped; with 1 shown and 3 wanted, 1 would fade out
    // as 3 fades in.
    if (shown == w.clothes[Ix(i)]) continue;
    Fade(Clothes(i, shown), 1, 0, 0.5);
    Fade(Clothes(i, w.clothes[Ix(i)]), 0, 1, 0.5);
  }
  // The record has held the solved state since Skip, so this judgement leads to WinSequence, not
  // to the unlock.
  Timer(0.5, Later([](bookshelf_board& b) { b.CheckWin(); }));
}

// ---- the view ---------------------------------------------------------------------------------------------------------

std::vector<std::string> bookshelf_board::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  // The board is told while it is open.
  if (!h || h->cmn.current_zz != kTable || !active || Done(kRecord)) return out;
  const State s = Current();
  static constexpr std::array<const char*, 4> kSteps = {"push the bushes aside", "open the hide-outs",
                                                       "give the star to the fairy", "dress Cinderella"};
  // A step read from the record is between 1 and 4, as FromValue refuses any other, so the index
  // stays in the array.
  out.push_back("fable: step " + std::to_string(s.step) + " of 4, " + kSteps[Ix(s.step)]);
  std::string bushes = "bushes:";
  for (int i = 1; i <= 4; ++i) {
    const int b = s.bushes[Ix(i)];
    bushes += " " + std::to_string(i) + (b == 0 ? " in place" : b == 1 ? " aside, nothing behind" : " aside, a mouse found");
    if (i < 4) bushes += ";";
  }
  out.push_back(bushes);
  out.push_back(std::string("hide-outs: 1 ") + (s.hideouts[0] == 2 ? "open, a lackey" : "closed") + "; 2 " +
                (s.hideouts[1] == 2 ? "open, a lackey" : "closed"));
  std::string star = std::string("star: ") + (s.star == 1 ? "with the fairy" : "on the carriage");
  if (s.step == 3 && s.star == 0) {
    // Where a drop reaches the fairy: her drop zone has nothing to click.
    const plat::Reach at = plat_.input().VisiblePoint(kStarZone, kStar);
    // The point is given only when one is found; otherwise the line names just where the star is.
    if (at.ok())
      star += "; the fairy takes it at (" + std::to_string(plat::ToInt(std::round(at.at.x))) + ", " +
              std::to_string(plat::ToInt(std::round(at.at.y))) + ")";
  }
  out.push_back(star);
  std::string clothes = "clothes:";
  const State w = Solved();
  for (int i = 1; i <= 4; ++i) {
    const int c = s.clothes[Ix(i)];
    // Whether a piece fits is told only in step 4, the one step in which a click can change it.
    clothes += " piece " + std::to_string(i) + " variant " + std::to_string(c) +
               (s.step == 4 ? (c == w.clothes[Ix(i)] ? " (fits)" : " (not yet)") : "");
    if (i < 4) clothes += ";";
  }
  out.push_back(clothes);
  return out;
}

}  // namespace game
