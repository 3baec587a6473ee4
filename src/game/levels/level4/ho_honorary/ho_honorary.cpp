// The wall of fame: the pan by the two sliders, the objects that light up
// where their halves meet, the finds, the pair hint, the saved state, the
// win and the replay's rebuild.
#include "game/levels/level4/ho_honorary/ho_honorary.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/level4/ho_reward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using Point = ho_honorary::Point;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

constexpr std::string_view kBack = "obj_honorary_back";
// StartDragSlider moves this object under the pointer and has the input hold it, so the sliders
// themselves are never held.
constexpr std::string_view kDrag = "obj_honorary_interface_drag";
constexpr std::string_view kWinPicture = "spr_honorary_win";
constexpr std::string_view kReward = "inv_pictureinframe";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_corridor_env";
constexpr std::string_view kLitSound = "assets/levels/level3/mg_darkroom/audio/aud_xx_menter_darkroom";
constexpr std::string_view kPressSound = "assets/levels/level4/ho_honorary/audio/aud_clk_ho4";
// Time for a full alpha change of a glow or slider highlight. A fade that starts part-way takes
// its share of it.
constexpr double kGlowFade = 0.3;
constexpr double kFoundFade = 0.7;
// The screen's range for the hint, bounds excluded.
constexpr double kLeft = 20, kRight = 1000, kWideLeft = -170, kWideRight = 1170, kTop = 20, kBottom = 600;

std::size_t Ix(int i) { return static_cast<std::size_t>(i); }
std::string Task(int i) { return std::string(ho_honorary::kTasks[Ix(i)]); }
// Half 1 is the one on the wall, which rides with the picture; half 2 is the other one. Glow, the
// finds and the hint pairs all build their names from this, so the scene's object names must match
// it.
std::string Half(int i, int n) { return "spr_honorary_" + Task(i) + "_" + std::to_string(n); }
std::string Glow(int i, int n) { return Half(i, n) + "_on"; }
std::string ClickObject(int i) { return "obj_honorary_" + Task(i); }
std::string Slider(int num) { return "spr_honorary_slider_" + std::to_string(num); }
std::string SliderFocus(int num) { return Slider(num) + "_focus"; }
// Axis and slider numbers are the same thing throughout: 1 is horizontal, 2 is vertical.
plat::Prop Along(int axis) { return axis == 1 ? plat::Prop::X : plat::Prop::Y; }

int FindIndex(std::string_view name) {
  for (int i = 0; i < ho_honorary::kCount; ++i)
    if (ho_honorary::kTasks[Ix(i)] == name) return i;
  return -1;
}

// The gate for saved pan numbers. 0 and 1 are both accepted; a non-number, NaN, an infinity or
// something like 1.2 gives nullopt, and the caller picks the fallback.
std::optional<double> FractionIn(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double f = plat::Num(v);
  if (!std::isfinite(f) || f < 0 || f > 1) return std::nullopt;
  return f;
}

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

}  // namespace

// ---- the pan ----

double ho_honorary::SliderAt(double f) { return std::floor(-kSliderHalf + 2 * kSliderHalf * f); }

// Fraction 0 leaves the picture at offset 0 and fraction 1 brings it to the kBackMin coordinate of
// that axis. The floor keeps the picture on whole units.
double ho_honorary::OffsetAt(int axis, double f) { return std::floor((axis == 1 ? kBackMin.x : kBackMin.y) * f); }

// The inverse of SliderAt, apart from its floor. With a half-track of 164, fraction 0.3 is drawn
// at floor(-65.6) = -66, and -66 reads back as 98 / 328, about 0.299. The clamp keeps the result
// in 0 to 1, which StateFits demands of a saved pan.
double ho_honorary::FractionOf(double position) {
  const double p = std::clamp(position, -kSliderHalf, kSliderHalf);
  return (p + kSliderHalf) / (2 * kSliderHalf);
}

// True within a circle of kAccuracy around the object's aligning offset, rim included. Comparing
// squares avoids a root: were kAccuracy 5, an offset 3 and 4 away would give 25 <= 25 and count.
bool ho_honorary::Aligned(Point back, int i) {
  const Point a = kAlign[Ix(i)];
  const double dx = back.x - a.x, dy = back.y - a.y;
  return dx * dx + dy * dy <= kAccuracy * kAccuracy;
}

// Lists the halves of each unfound object whose meeting point is on screen at this pan. The result
// is never empty, so a hint always has something to point at.
std::vector<std::array<std::string, 2>> ho_honorary::HintPairs(Point back, const std::array<bool, kCount>& found,
                                                               bool wide) {
  std::vector<std::array<std::string, 2>> out;
  const double left = wide ? kWideLeft : kLeft, right = wide ? kWideRight : kRight;
  for (int i = 0; i < kCount; ++i) {
    if (found[Ix(i)]) continue;
    // The meeting point travels with the picture. At the aligning offset it is exactly kMeet; with
    // the picture 100 further left it lies 100 left of kMeet.
    const double x = kMeet[Ix(i)].x + back.x - kAlign[Ix(i)].x;
    const double y = kMeet[Ix(i)].y + back.y - kAlign[Ix(i)].y;
    if (x > left && x < right && y > kTop && y < kBottom) out.push_back({Half(i, 1), Half(i, 2)});
  }
  // Nothing left to find is in view, so the hint points at the two sliders, which can bring
  // something in.
  if (out.empty()) out.push_back({Slider(1), Slider(2)});
  return out;
}

// The saved layout is kCount flags of 0 or 1 in task order, then one array of two fractions,
// horizontal first. Code that writes a flag or the pan checks this first, so the indexing there
// stays in range.
bool ho_honorary::StateFits(const Value& state) {
  if (!state.is_array() || state.size() != kCount + 1) return false;
  for (int i = 0; i < kCount; ++i) {
    const std::optional<int> flag = plat::WholeInt(state[Ix(i)]);
    if (!flag || (*flag != 0 && *flag != 1)) return false;
  }
  const Value& pan = state[Ix(kCount)];
  return pan.is_array() && pan.size() == 2 && FractionIn(pan[0]) && FractionIn(pan[1]);
}

// Nothing found and both sliders at 0.5, which SliderAt turns into position 0, the middle of the
// track.
Value ho_honorary::FreshState() {
  Value v = Value::array();
  for (int i = 0; i < kCount; ++i) v.push_back(0);
  v.push_back(Value::array({0.5, 0.5}));
  return v;
}

// ---- the module ----

ho_honorary::ho_honorary(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}) {
  Bind("HoComplete", &ho_honorary::HoComplete);
  Bind("ItemFound", &ho_honorary::ItemFound);
  Bind("FocusSlider", &ho_honorary::FocusSlider);
  Bind("StartDragSlider", &ho_honorary::StartDragSlider);
  Bind("DragSlider", &ho_honorary::DragSlider);
  Bind("DropSlider", &ho_honorary::DropSlider);
  Bind("CreateHint", &ho_honorary::CreateHint);
  Bind("ViewState", &ho_honorary::ViewState);
}

void ho_honorary::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  ho_.DefineRoom();
  // The drag and the lit flags live only in memory and are not saved, so they start empty here;
  // DrawScene works the lit flags out again from the saved pan.
  slider_ = slider_dev_ = 0;
  active_.fill(false);
  h->game.double_hint.erase(std::string(kShort));
  // The callback captures the platform and not this module, so it does not depend on the module's
  // state when the win is handled.
  ho_.RegisterWin([pp = &plat_] {
    if (common_impl* core = common_impl::Of(*pp)) core->InventoryComplexItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    if (s.Exists(kGate)) s.Delete(kGate);
  });
  const plat::Scene& s = plat_.scene();
  // Only the click objects are kept for the replay. The halves need no snapshot, because DrawScene
  // gives them their alpha back.
  start_.Clear();
  for (int i = 0; i < kCount; ++i) start_.Take(s, ClickObject(i));
}

Value& ho_honorary::State() const { return Rec()["state"]; }

// An entry that cannot be read as a number counts as not found.
bool ho_honorary::Found(int i) const { return plat::ToInt(plat::At(State(), Ix(i)), 0) == 1; }

// Axis is 1 or 2, hence the minus one. An unreadable pan falls back to the middle of the track, so
// the drawing code always gets a usable number.
double ho_honorary::Fraction(int axis) const {
  return FractionIn(plat::At(plat::At(State(), Ix(kCount)), Ix(axis - 1))).value_or(0.5);
}

// The offset of the last drop. Dragging does not write the state, so until the release this
// differs from where the picture is shown.
Point ho_honorary::SavedOffset() const { return OffsetOf(Fraction(1), Fraction(2)); }

void ho_honorary::Load() {
  Value& r = Rec();
  // A replay always starts from a fresh state, whatever the record holds, and so does a record
  // without one.
  if (ho_.Secret() || !r.contains("state")) {
    r["state"] = FreshState();
    return;
  }
  CheckState();
}

// Repairs a state that does not fit and leaves a good one untouched. The new state is built whole
// before it replaces the old one, so the record never holds a half-made array.
void ho_honorary::CheckState() const {
  Value& r = Rec();
  if (StateFits(r["state"])) return;
  // The finds say which objects are gone; a readable pan is kept.
  const Value old = r["state"];
  Value state = FreshState();
  // A finished scene counts every object as found, even where the list of finds lacks some.
  const bool done = progress::IsDone(r);
  for (int i = 0; i < kCount; ++i) {
    bool found = done;
    for (const Value& f : plat::Member(r, "found"))
      found = found || plat::Str(plat::Member(f, "object")) == ClickObject(i);
    state[Ix(i)] = found ? 1 : 0;
  }
  // Each fraction is judged alone: a saved pan of 0.2 and 7 becomes 0.2 and 0.5.
  const Value& pan = plat::At(old, Ix(kCount));
  for (std::size_t k = 0; k < 2; ++k)
    if (const std::optional<double> f = FractionIn(plat::At(pan, k))) state[Ix(kCount)][k] = *f;
  plat_.trace().Log("[honorary] unreadable state " + plat::DumpSafe(old) + ": made again from the finds");
  r["state"] = std::move(state);
}

// ---- entering and leaving ----

void ho_honorary::PreOpen() {
  // The lambda is the replay's rebuild: click objects back from the snapshots, all flags 0, the
  // sliders mid-track and nothing lit.
  ho_.Enter({kEnv}, true, [this] {
    CreateNewObjects();
    Rec()["state"] = FreshState();
    active_.fill(false);
  });
  slider_ = slider_dev_ = 0;
  // This has to come before DrawScene, which deletes the halves of every object the state calls
  // found.
  if (!ho_.Secret()) CheckState();
  DrawScene();
  ho_.StartRecord();
  Value tasks = Value::array();
  for (int i = 0; i < kCount; ++i)
    interface::TaskPanelTaskAdd(tasks, Task(i), 1, 0, Value::array({Value::array({ClickObject(i)})}));
  // A finished record gets the completion dialog in place of the task panel.
  if (!progress::IsDone(Rec())) {
    if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
  } else if (common_impl* core = Core(plat_)) {
    core->DialogHo_Show();
  }
  // The sliders take the drags.
  plat_.touch().SetTouchDrag(false);
}

void ho_honorary::Open() {
  ho_.PlayTheme();
  CmnHub* cmn = Cmn(plat_);
  // The tutorial belongs to the story visit. It is left out in a replay, when tutorials were
  // skipped, and once its event is done.
  if (!cmn || ho_.Secret()) return;
  if (!rec::Get(rec::Game(plat_), rec::lvl1_tutor_skip) && !cmn->IsEventDone(kTutor))
    if (common_impl* core = Core(plat_))
      core->TutorialShow(kTutor, 0, 512, 340, Value::array({Arrow(0, -250, 0), Arrow(-420, 0, 1.57)}));
}

void ho_honorary::PreClose() {
  // Gives back the touch dragging that PreOpen turned off.
  plat_.touch().SetTouchDrag(true);
  ho_.Leave(HoScene::kTaskPanel);
  // A drag cut short by leaving is dropped: the saved fraction stays that of the last release, and
  // a late DropSlider finds slider 0 and saves nothing.
  slider_ = slider_dev_ = 0;
}

void ho_honorary::HoComplete() { ho_.Complete(); }

// ---- the look ----

void ho_honorary::DrawScene() {
  plat::Scene& s = plat_.scene();
  for (int i = 0; i < kCount; ++i) {
    if (!Found(i)) continue;
    for (int n = 1; n <= 2; ++n)
      if (s.Exists(Half(i, n))) s.Delete(Half(i, n));
  }
  // ItemFound only fades the halves to alpha 0 and leaves them in the scene. A replay has to stop
  // any such fade and show them again, or they would stay invisible.
  if (ho_.Secret())
    for (int i = 0; i < kCount; ++i)
      for (int n = 1; n <= 2; ++n) {
        plat_.anim().Stop(Half(i, n), plat::Channel::Alpha);
        s.Set(Half(i, n), plat::Prop::Alpha, 1);
        s.Set(Glow(i, n), plat::Prop::Alpha, 0);
      }
  const Point back = SavedOffset();
  // Must run before SetHint, which reads the lit flags set here.
  CheckActiveObjects(back, false);
  SetHint(back);
  s.Set(Slider(1), plat::Prop::X, SliderAt(Fraction(1)));
  s.Set(Slider(2), plat::Prop::Y, SliderAt(Fraction(2)));
  s.SetPos(kBack, back.x, back.y);
}

// Lights the unfound objects that are aligned at this offset and lets only those take clicks, so
// an object can be clicked only while its halves meet. Found objects are passed over, so ItemFound
// has to clear their flag itself. With anm false the look is set at once and in silence; with anm
// true only changes act.
void ho_honorary::CheckActiveObjects(Point back, bool anm) {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  for (int i = 0; i < kCount; ++i) {
    if (Found(i)) continue;
    const bool aligned = Aligned(back, i);
    bool& active = active_[Ix(i)];
    if (!anm) {
      active = aligned;
      for (int n = 1; n <= 2; ++n) {
        a.Stop(Glow(i, n), plat::Channel::Alpha);
        s.Set(Glow(i, n), plat::Prop::Alpha, aligned ? 1 : 0);
      }
      s.SetInput(ClickObject(i), aligned);
      continue;
    }
    // DragSlider calls this again and again. Without this test the sound and the fade would start
    // anew on each call while an object stays lit.
    if (aligned == active) continue;
    active = aligned;
    if (aligned)
      if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kLitSound);
    s.SetInput(ClickObject(i), aligned);
    for (int n = 1; n <= 2; ++n) {
      const std::string glow = Glow(i, n);
      // A missing glow is only traced. The object's flag and its input are already set, so it can
      // still be found.
      if (!s.Exists(glow)) {
        plat_.trace().Seam("ho_honorary: no scene object " + glow);
        continue;
      }
      const double from = s.Get(glow, plat::Prop::Alpha);
      const double to = aligned ? 1 : 0;
      a.Stop(glow, plat::Channel::Alpha);
      // The fade starts from the alpha of the moment, so a quick pass in and out does not jump.
      // From 0.4 up to 1 it lasts 0.6 * 0.3 = 0.18.
      a.Start(glow, plat::Channel::Alpha, {{0, 0, {from}}, {std::abs(to - from) * kGlowFade, 0, {to}}});
    }
  }
}

// Keeps the pair hint in step with the pan. It relies on active_ being current for the same
// offset, so callers update the lit flags first.
void ho_honorary::SetHint(Point back) const {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  if (std::any_of(active_.begin(), active_.end(), [](bool b) { return b; })) {
    // The panel's own hint points at the lit object's click object.
    h->game.double_hint.erase(std::string(kShort));
    return;
  }
  std::array<bool, kCount> found{};
  for (int i = 0; i < kCount; ++i) found[Ix(i)] = Found(i);
  Value list = Value::array();
  for (const auto& pair : HintPairs(back, found, plat_.device().wide_screen))
    list.push_back(Value::array({pair[0], pair[1]}));
  h->game.double_hint[std::string(kShort)] = std::move(list);
}

void ho_honorary::CreateHint() { SetHint(SavedOffset()); }

// ---- the sliders ----

void ho_honorary::FocusSlider(int num, int inout) {
  // Names come in from the scene's bindings, so any number but the two sliders' is ignored.
  if (num != 1 && num != 2) return;
  plat::Scene& s = plat_.scene();
  const std::string focus = SliderFocus(num);
  if (!s.Exists(focus)) {
    plat_.trace().Seam("ho_honorary: no scene object " + focus);
    return;
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowCursor(inout != 0 ? "CURSOR_GET" : "CURSOR_DEFAULT");
  const double a = s.Get(focus, plat::Prop::Alpha);
  const double to = inout != 0 ? 1 : 0;
  s.Set(focus, plat::Prop::Z, inout != 0 ? 2 : 0);
  plat_.anim().Stop(focus, plat::Channel::Alpha);
  plat_.anim().Start(focus, plat::Channel::Alpha, {{0, 0, {a}}, {std::abs(to - a) * kGlowFade, 2, {to}}});
}

// The pointer in the room's own coordinates, along the slider's axis, in whole units. Both the
// press and each later move use it, so their difference is a plain distance.
int ho_honorary::CursorAlong(int num) const {
  const plat::Point at = plat_.scene().FromField(kRoom, plat_.input().Pointer());
  return static_cast<int>(std::floor(num == 1 ? at.x : at.y));
}

// Begins a drag if none is running; a second press before the release changes nothing. slider_ is
// set only once the drag object is known to exist, so without it DragSlider and DropSlider do
// nothing.
void ho_honorary::StartDragSlider(int num) {
  if ((num != 1 && num != 2) || slider_ != 0) return;
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kPressSound);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kDrag)) {
    plat_.trace().Seam("ho_honorary: no scene object " + std::string(kDrag));
    return;
  }
  slider_ = num;
  // The pointer's coordinate at the press, not a distance. Moved subtracts it from the current
  // one.
  slider_dev_ = CursorAlong(num);
  // The drag object follows the pointer until the release drops it.
  const plat::Point at = s.FromField(s.ParentName(kDrag), plat_.input().Pointer());
  s.SetPos(kDrag, at.x, at.y);
  s.SetInput(kDrag, true);
  plat_.input().Hold(kDrag);
  // The highlight and the hand cursor go as soon as the drag begins.
  FocusSlider(num, 0);
}

// Works out where a drag has brought the slider and the picture without changing either. It starts
// each time from the saved fraction and the whole distance since the press, so rounding does not
// pile up over many moves.
ho_honorary::Move ho_honorary::Moved(int num, int dev) const {
  Move m;
  const double displacement = CursorAlong(num) - dev;
  // With a half-track of 164 and a saved 0.5, a press at 500 and a pointer now at 541 give 0 + 41
  // = 41, and the fraction 205 / 328 = 0.625. At 700 the 200 is cut to 164, fraction 1.
  m.position = std::clamp(SliderAt(Fraction(num)) + displacement, -kSliderHalf, kSliderHalf);
  m.fraction = FractionOf(m.position);
  // The axis not being dragged keeps its saved fraction.
  m.back = num == 1 ? Point{OffsetAt(1, m.fraction), OffsetAt(2, Fraction(2))}
                    : Point{OffsetAt(1, Fraction(1)), OffsetAt(2, m.fraction)};
  return m;
}

void ho_honorary::Place(int num, const Move& m) {
  plat::Scene& s = plat_.scene();
  s.Set(Slider(num), Along(num), m.position);
  s.Set(kBack, Along(num), num == 1 ? m.back.x : m.back.y);
}

// Shows the move and lights what aligns, but saves nothing; DropSlider does that.
void ho_honorary::DragSlider() {
  if (slider_ == 0) return;
  const Move m = Moved(slider_, slider_dev_);
  CheckActiveObjects(m.back, true);
  Place(slider_, m);
}

void ho_honorary::DropSlider() {
  // Taking the drag out of the members first makes a repeated drop harmless: it finds 0 and
  // returns.
  const int num = std::exchange(slider_, 0);
  const int dev = std::exchange(slider_dev_, 0);
  plat_.scene().SetInput(kDrag, false);
  if (num == 0) return;
  // Moved has to run before the fraction is saved, since it adds the drag's distance to the saved
  // one. The other way round the distance would count twice.
  const Move m = Moved(num, dev);
  if (Value& state = State(); StateFits(state)) state[Ix(kCount)][Ix(num - 1)] = m.fraction;
  CheckActiveObjects(m.back, true);
  SetHint(m.back);
  Place(num, m);
}

// ---- the finds ----

void ho_honorary::ItemFound(std::string_view item_name) {
  const int i = FindIndex(item_name);
  if (i < 0) {
    plat_.trace().Seam("ho_honorary: ItemFound of no task '" + plat::Printable(item_name) + "'");
    return;
  }
  // A second click before the input went: one find.
  if (Found(i)) return;
  CmnHub* cmn = Cmn(plat_);
  // Without the hub the find could not be reported, so it is not marked in the state either.
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  if (Value& state = State(); StateFits(state)) state[Ix(i)] = 1;
  // CheckActiveObjects skips found objects and would leave this flag set; SetHint would then
  // believe something is still lit and hold back the pair hint.
  active_[Ix(i)] = false;
  const std::string fx = "fx_honorary_" + Task(i);
  if (s.Exists(fx)) {
    s.SetActive(fx, true);
    s.SetVisible(fx, true);
    s.Set(fx, plat::Prop::Alpha, 1);
    // Off and on again, so the effect starts over even if it was already emitting.
    plat_.particles().SetEmitting(fx, false);
    plat_.particles().SetEmitting(fx, true);
  } else {
    plat_.trace().Seam("ho_honorary: no scene object " + fx);
  }
  cmn->HoTaskFind(ClickObject(i), Task(i), 1);
  // Comes after the flag and the state are written, so the new list no longer offers the object
  // just found.
  CreateHint();
  // The halves fade out but stay in the scene; the next DrawScene deletes them if the find is
  // still in the state.
  for (int n = 1; n <= 2; ++n)
    if (s.Exists(Half(i, n)))
      plat_.anim().Start(Half(i, n), plat::Channel::Alpha, {{0, 0, {1}}, {kFoundFade, 0, {0}}});
}

// ---- the replay ----

void ho_honorary::CreateNewObjects() { start_.Restore(plat_.scene()); }

// ---- the view ----

std::vector<std::string> ho_honorary::ViewState() {
  // The lines are built from the scene's live positions, so during a drag they show the picture
  // where it stands and not the saved pan.
  std::vector<std::string> out;
  if (progress::IsDone(Rec())) {
    out.push_back(WithReward(plat_, "wall of fame: all twelve found", "honorary"));
    return out;
  }
  int found = 0;
  for (int i = 0; i < kCount; ++i) found += Found(i) ? 1 : 0;
  out.push_back("wall of fame: " + std::to_string(found) + " of " + std::to_string(kCount) + " found");
  plat::Scene& s = plat_.scene();
  auto num = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
  const char* names[] = {"horizontal", "vertical"};
  for (int k = 1; k <= 2; ++k) {
    const std::string sl = Slider(k);
    const double at = s.Get(sl, Along(k));
    // The track's two ends on screen, so a drag can aim at a position.
    const plat::Point lo = s.FieldToScreen(s.ToField(s.ParentName(sl), k == 1 ? plat::Point{-kSliderHalf, 0}
                                                                              : plat::Point{0, -kSliderHalf}));
    const plat::Point hi = s.FieldToScreen(s.ToField(s.ParentName(sl), k == 1 ? plat::Point{kSliderHalf, 0}
                                                                              : plat::Point{0, kSliderHalf}));
    out.push_back(std::string(names[k - 1]) + " slider at " + num(at) + " of -164..164" + AtScreenPoint(plat_, sl) +
                  "; its track runs from " + num(lo.x) + "," + num(lo.y) + " to " + num(hi.x) + "," + num(hi.y));
  }
  const plat::Point back = s.GetPos(kBack);
  out.push_back("picture offset " + num(back.x) + "," + num(back.y));
  std::string lit = "nothing lit";
  for (int i = 0; i < kCount; ++i)
    if (active_[Ix(i)])
      lit = "lit: the " + plat_.strings().Get("tsk_honorary_" + Task(i)) + AtScreenPoint(plat_, ClickObject(i));
  out.push_back(lit);
  // Where the halves of each thing left stand, as a player sees them: the
  // wall's half rides with the picture and may be off the screen.
  auto centre = [&](const std::string& o) {
    const plat::Point at = s.FieldToScreen(s.ToField(o));
    return num(at.x) + "," + num(at.y);
  };
  // By its centre, not by the pointer: the other half and the click object
  // lie over it once the two meet.
  const double margin = (plat_.device().AppWidth() - 1024) / 2.0;
  auto in_view = [&](const std::string& o) {
    const plat::Point at = s.ToField(o);
    return at.x >= -margin && at.x <= 1024 + margin && at.y >= 0 && at.y <= 768;
  };
  for (int i = 0; i < kCount; ++i) {
    // Both halves must exist, since their positions are read below.
    if (Found(i) || !s.Exists(Half(i, 1)) || !s.Exists(Half(i, 2))) continue;
    const std::string wall = in_view(Half(i, 1)) ? "at " + centre(Half(i, 1)) : "out of view";
    out.push_back("the " + plat_.strings().Get("tsk_honorary_" + Task(i)) + ": its half on the wall " + wall +
                  ", the other half at " + centre(Half(i, 2)));
  }
  return out;
}

}  // namespace game
