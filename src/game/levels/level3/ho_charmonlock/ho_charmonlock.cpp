// The charm-on-lock scene: entering and leaving, the selection and the
// pairs, the win and its effect on the garden, and the replay's restore.
#include "game/levels/level3/ho_charmonlock/ho_charmonlock.h"

#include <string>
#include <vector>

#include "game/base/math.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/strings.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

constexpr std::string_view kEnv = "assets/levels/common/audio/aud_nearcastle_env";
constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kBlue = "_blue";
constexpr std::string_view kRed = "_red";
constexpr double kHighlight = 0.3;
constexpr double kFlight = 0.5;
constexpr double kLeaveDelay = 0.3;
constexpr int kStages = 1;

// What the win changes in the garden.
constexpr std::string_view kPortalGate = "grm_housegarden_castlehall";
constexpr std::string_view kPortal = "anm_housegarden_portal";
constexpr std::string_view kPortalTrack = "func_rm_castlehall_portal";

// Gives a fresh list with one false for each pair, twelve in all. Entry n - 1 belongs to pair n,
// the same offset that Complete and Fly use.
Value Falses() {
  Value v = Value::array();
  for (int k = 0; k < ho_charmonlock::kCount; ++k) v.push_back(false);
  return v;
}

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

// The garden after the win: the scene's gate gone, the portal open on the
// castle's track, its gate lit. Also at every chapter load with the win done.
void OpenPortal(plat::Platform& p) {
  // Each object is looked up before it is touched, so a second call, with the gate already
  // deleted, skips that step and sets the rest to the same values again.
  plat::Scene& s = p.scene();
  if (s.Exists(ho_charmonlock::kGate)) s.Delete(ho_charmonlock::kGate);
  if (s.Exists(kPortalGate)) {
    s.SetActive(kPortalGate, true);
    s.SetVisible(kPortalGate, true);
    s.SetInput(kPortalGate, true);
    s.Set(kPortalGate, plat::Prop::Alpha, 1);
  }
  if (s.Exists(kPortal)) {
    // The frame channel is stopped first, so that a clip still running on the portal gives way to
    // the castle's track.
    p.anim().Stop(kPortal, plat::Channel::Frame);
    p.anim().PlayClip(kPortal, kPortalTrack);
  }
  port* hub = port::Of(p);
  // What follows is for the portable build alone. The light's object is the gate's name with a
  // suffix, "grm_housegarden_castlehall_focus".
  if (!hub || hub->isPortable() != 1) return;
  hub->GrmEventLightOn(std::string(kPortalGate) + "_focus");
  p.touch().SetMultiTouch(true);
}

}  // namespace

// Pair numbers start at 1 and the table at 0, hence the - 1: Picture(1, 1) is
// "spr_charmonlock_moon". Nothing checks the range here, so a caller with a number from outside
// must check it first, as ChooseItem does.
std::string ho_charmonlock::Picture(int ind, int k) {
  return "spr_charmonlock_" + std::string(kPairs[static_cast<std::size_t>(ind - 1)].things[static_cast<std::size_t>(k)]);
}

std::string ho_charmonlock::TaskObject(int ind) {
  return "obj_charmonlock_" + std::string(kPairs[static_cast<std::size_t>(ind - 1)].task);
}

ho_charmonlock::ho_charmonlock(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}) {
  // The core's pair hint reads the selection.
  Bind("changed_name", [this] { return Value::array({changed_name_[0], changed_name_[1]}); });
  // The list keeps the order of kPairs, so entry n - 1 is the task of pair n.
  Bind("item_names", [] {
    Value v = Value::array();
    for (const Pair& pair : kPairs) v.push_back(std::string(pair.task));
    return v;
  });
  Bind("ChooseItem", &ho_charmonlock::ChooseItem);
  Bind("HoComplete", &ho_charmonlock::HoComplete);
  Bind("win", &ho_charmonlock::win);
  Bind("ViewState", &ho_charmonlock::ViewState);
}

void ho_charmonlock::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  selected_item_ = 0;
  changed_name_ = {"", ""};
  SetPairHint();
  // The handler holds the platform and not this module, so it does not depend on this object still
  // being there when the win is applied.
  ho_.RegisterWin([pp = &plat_] { OpenPortal(*pp); });
  const plat::Scene& s = plat_.scene();
  // The snapshots have to be taken while all the pictures still exist, before DrawScene deletes
  // those of joined pairs. Without them CreateNewObjects could not bring the pictures back for a
  // replay.
  start_.Clear();
  for (int i = 1; i <= kCount; ++i) start_.Take(s, TaskObject(i));
  for (int i = 1; i <= kCount; ++i)
    for (int k = 0; k < 2; ++k) start_.Take(s, Picture(i, k));
}

void ho_charmonlock::SetPairHint() const {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  Value list = Value::array();
  for (int i = 1; i <= kCount; ++i) list.push_back(Value::array({Picture(i, 0), Picture(i, 1)}));
  h->game.double_hint[std::string(kShort)] = std::move(list);
}

// "stage" holds the current stage and the number of stages. {1, 1} is a scene in play, and {2, 1}
// means that every pair is joined, which PreOpen and Open read as Stage() > kStages.
void ho_charmonlock::ResetRecord() const {
  Value& r = Rec();
  r["stage"] = Value::array({1, kStages});
  r["complete"] = Falses();
}

// There are three outcomes. A replay or a record without a stage starts afresh, a record that fits
// stays untouched, and one that does not fit is rebuilt from its finds.
void ho_charmonlock::Load() {
  Value& r = Rec();
  if (ho_.Secret() || !r.contains("stage")) {
    ResetRecord();
    return;
  }
  // A record that does not fit is made again from its finds, which say
  // which pairs are joined.
  const Value& stage = plat::Member(r, "stage");
  const Value& complete = plat::Member(r, "complete");
  const int current = plat::ToInt(plat::At(stage, 0), 0);
  // With one stage, the pairs that fit are {1, 1} and {2, 1}. The + 1 lets the finished state
  // through.
  const bool stage_fits = stage.is_array() && stage.size() == 2 && plat::ToInt(stage[1], 0) == kStages &&
                          current >= 1 && current <= kStages + 1;
  bool list_fits = complete.is_array() && complete.size() == kPairs.size();
  // Numbers pass as well as booleans, because Complete can read both.
  if (list_fits)
    for (const Value& v : complete) list_fits = list_fits && (v.is_boolean() || v.is_number());
  if (stage_fits && list_fits) return;
  plat_.trace().Log("ho_charmonlock: win_charmonlock has no stage of one or no list of twelve pairs; made again from "
                    "its finds");
  Value rebuilt = Falses();
  int joined = 0;
  // A find counts for a pair when its object is that pair's task object. The test of the rebuilt
  // entry keeps a find listed twice from being counted twice, which would falsify the total. Five
  // different finds give {1, 1} with five entries true, and twelve give {2, 1}, so that Open then
  // runs the win.
  for (const Value& f : plat::Member(r, "found")) {
    const std::string object = plat::Str(plat::Member(f, "object"));
    for (int i = 1; i <= kCount; ++i)
      if (object == TaskObject(i) && !rebuilt[static_cast<std::size_t>(i - 1)].get<bool>()) {
        rebuilt[static_cast<std::size_t>(i - 1)] = true;
        ++joined;
      }
  }
  r["stage"] = Value::array({joined == kCount ? kStages + 1 : 1, kStages});
  r["complete"] = std::move(rebuilt);
}

int ho_charmonlock::Stage() const { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0), 1); }

// A pair number outside 1 to 12 counts as not joined. A saved number is joined only when it is 1.
bool ho_charmonlock::Complete(int ind) const {
  if (ind < 1 || ind > kCount) return false;
  const Value& v = plat::At(plat::Member(Rec(), "complete"), static_cast<std::size_t>(ind - 1));
  return v.is_boolean() ? v.get<bool>() : plat::ToInt(v, 0) == 1;
}

// ---- entering and leaving ----

void ho_charmonlock::PreOpen() {
  ho_.Enter({kEnv}, false, [this] {
    CreateNewObjects();
    ResetRecord();
  });
  // Drawn after Enter, because the callback given there restores the objects and resets the record
  // that DrawScene reads.
  DrawScene();
  ho_.StartRecord();
  // A finished scene gets no task panel. Open sees the same condition and runs the win instead.
  if (progress::IsDone(Rec()) || Stage() > kStages) return;
  Value tasks = Value::array();
  for (int i = 1; i <= kCount; ++i)
    interface::TaskPanelTaskAdd(tasks, kPairs[static_cast<std::size_t>(i - 1)].task, 1, 0,
                                Value::array({Value::array({TaskObject(i)})}));
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
}

void ho_charmonlock::Open() {
  ho_.PlayTheme();
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (!ho_.Secret() && !rec::Get(rec::Game(plat_), rec::lvl1_tutor_skip) && !cmn->IsEventDone(kTutor))
    if (common_impl* core = Core(plat_)) core->TutorialShow(kTutor, 0, 512, 450, Value::array({Arrow(0, 150, 3.14)}));
  // The last pair was joined but the win did not run (the scene was left
  // during the panel's last animation): it runs now.
  if (progress::IsDone(Rec()) || Stage() > kStages) {
    // The exit takes no input during the short wait before win() leaves, so the player cannot
    // start a second way out.
    plat_.scene().SetInput(kExit, false);
    win();
  }
}

// The leave timer is stopped too. If the room closes by another way while it runs, its end would
// otherwise still send the player to the next room.
void ho_charmonlock::PreClose() {
  ho_.Leave(HoScene::kTaskPanel);
  plat_.scene().TimerStop(kTimer);
}

void ho_charmonlock::Close() {
  // The selection is not saved: a picture left lifted would come back
  // highlighted with nothing selected.
  ClearSelection();
}

// Puts a lifted picture back in the room, unlit, and forgets it. Also run before a replay restores
// the scene. With nothing selected it only sets the fields to their empty values.
void ho_charmonlock::ClearSelection() {
  if (!changed_name_[0].empty()) {
    plat::Scene& s = plat_.scene();
    const std::string picture = changed_name_[0];
    if (s.Exists(picture)) {
      s.Attach(picture, kRoom, true);
      const std::string blue = picture + std::string(kBlue);
      // The running highlight is stopped before alpha is set. Left alone, it would go on writing
      // alpha after the 0.
      plat_.anim().Stop(blue, plat::Channel::Alpha);
      if (s.Exists(blue)) s.Set(blue, plat::Prop::Alpha, 0);
    }
  }
  selected_item_ = 0;
  changed_name_ = {"", ""};
}

// In the story the pictures of joined pairs are deleted, so a scene entered again shows only what
// is left. In a replay every picture that exists is made visible and clickable, with its highlight
// off.
void ho_charmonlock::DrawScene() {
  plat::Scene& s = plat_.scene();
  if (!ho_.Secret()) {
    for (int i = 1; i <= kCount; ++i) {
      if (!Complete(i)) continue;
      for (int k = 0; k < 2; ++k)
        if (s.Exists(Picture(i, k))) s.Delete(Picture(i, k));
    }
    return;
  }
  for (int i = 1; i <= kCount; ++i)
    for (int k = 0; k < 2; ++k) {
      const std::string picture = Picture(i, k);
      if (!s.Exists(picture)) continue;
      s.Set(picture, plat::Prop::Alpha, 1);
      s.SetInput(picture, true);
      const std::string blue = picture + std::string(kBlue);
      if (s.Exists(blue)) s.Set(blue, plat::Prop::Alpha, 0);
    }
}

// ---- the selection and the pairs ----

void ho_charmonlock::Highlight(const std::string& picture, std::string_view suffix, double to) {
  const std::string o = picture + std::string(suffix);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(o)) {
    plat_.trace().Seam("ho_charmonlock: no scene object " + o);
    return;
  }
  // The fade starts from the alpha of the moment, not from 0 or 1. A picture dropped again while
  // its highlight stands at 0.4 goes from 0.4 to 0 without a jump.
  plat_.anim().Start(o, plat::Channel::Alpha, {{0, 0, {s.Get(o, plat::Prop::Alpha)}}, {kHighlight, 0, {to}}});
}

// One click has four outcomes: the first pick lifts the picture, a click on the same picture puts
// it down, a picture of another pair is a wrong pair, and the partner joins the pair.
// selected_item_ is the pair number of the lifted picture, 0 for none, and has to change together
// with changed_name_[0].
void ho_charmonlock::ChooseItem(std::string_view item_name, int ind) {
  // A binding with another name or pair is a fault of the scene data.
  const bool known = ind >= 1 && ind <= kCount && (item_name == Picture(ind, 0) || item_name == Picture(ind, 1));
  if (!known) {
    plat_.trace().Seam("ho_charmonlock: ChooseItem of no picture '" + plat::Printable(item_name) + "' " +
                       std::to_string(ind));
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string item(item_name);
  if (Complete(ind) || !s.Exists(item)) return;
  common_impl* core = Core(plat_);
  if (selected_item_ == 0) {
    if (core) core->PlayAudio("snd", kSelectSound);
    changed_name_[0] = item;
    selected_item_ = ind;
    s.Attach(item, kFlyLayer, true);
    Highlight(item, kBlue, 1);
    return;
  }
  // Compared by name and not by pair number: the partner has the same number and must go on to the
  // joining below.
  if (item == changed_name_[0]) {
    if (core) core->PlayAudio("snd", kSelectSound);
    changed_name_[0].clear();
    selected_item_ = 0;
    s.Attach(item, kRoom, true);
    Highlight(item, kBlue, 0);
    return;
  }
  if (selected_item_ != ind) {
    if (core) core->PlayAudio("snd", kWrongSound);
    // The name is copied before the selection is cleared, since WrongPair still needs it to put
    // the first picture back.
    const std::string first = changed_name_[0];
    changed_name_[0].clear();
    selected_item_ = 0;
    WrongPair(first, item);
    return;
  }
  if (core) core->PlayAudio("snd", kSelectSound);
  s.Attach(item, kFlyLayer, true);
  // The pair does not count as joined until Fly. Until then only the input taken from both
  // pictures keeps a click from choosing them again. The selection is cleared at once, so another
  // pair can be picked while this one flies; the pair number travels on in the callback.
  s.SetInput(item, false);
  if (s.Exists(changed_name_[0])) s.SetInput(changed_name_[0], false);
  selected_item_ = 0;
  changed_name_ = {"", ""};
  const std::string blue = item + std::string(kBlue);
  // Without a highlight there is no animation end to wait for. The flight starts directly, or the
  // pair would stay lifted and dead to clicks.
  if (!s.Exists(blue)) {
    plat_.trace().Seam("ho_charmonlock: no scene object " + blue);
    FounPairAnim(ind);
    return;
  }
  plat_.anim().Start(blue, plat::Channel::Alpha, {{0, 0, {s.Get(blue, plat::Prop::Alpha)}}, {kHighlight, 0, {1}}},
                     ctx::Again<ho_charmonlock>(plat_, [ind](ho_charmonlock& m) { m.FounPairAnim(ind); }));
}

// Flashes both pictures red and returns them to the room. The first is already on the fly layer
// from its selection, so only the second is lifted here.
void ho_charmonlock::WrongPair(const std::string& first, const std::string& second) {
  plat::Scene& s = plat_.scene();
  s.Attach(second, kFlyLayer, true);
  for (const std::string& p : {first, second})
    if (s.Exists(p)) s.SetInput(p, false);
  if (s.Exists(first)) Highlight(first, kBlue, 0);
  for (const std::string& p : {first, second}) {
    const std::string red = p + std::string(kRed);
    if (!s.Exists(red)) {
      plat_.trace().Seam("ho_charmonlock: no scene object " + red);
      continue;
    }
    plat::Action end = nullptr;
    // Both flashes end together; the clicked one's end puts both back.
    if (p == second)
      end = [pp = &plat_, first, second] {
        plat::Scene& sc = pp->scene();
        for (const std::string& o : {first, second}) {
          if (!sc.Exists(o)) continue;
          sc.Attach(o, kRoom, true);
          sc.SetInput(o, true);
        }
      };
    plat_.anim().Start(red, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}}, std::move(end));
  }
  // The return hangs on the second picture's flash alone, so only its absence needs this path. If
  // just the first has no flash, the second's end still puts both back.
  if (!s.Exists(second + std::string(kRed))) {
    // No flash to wait for: both take input again at once.
    for (const std::string& o : {first, second})
      if (s.Exists(o)) {
        s.Attach(o, kRoom, true);
        s.SetInput(o, true);
      }
  }
}

// Moves the pair's task object to the meeting point, flies both pictures there and then lets Fly
// record the find. If either picture is missing there is nothing to fly, and the find is recorded
// at once.
void ho_charmonlock::FounPairAnim(int ind) {
  selected_item_ = 0;
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  const std::string first = Picture(ind, 0), second = Picture(ind, 1);
  if (!s.Exists(first) || !s.Exists(second)) {
    Fly(ind);
    return;
  }
  const plat::Point meet = MathHelpers::FindSegmentPoint(s.ToField(first), s.ToField(second), 1);
  const std::string task = TaskObject(ind);
  if (s.Exists(task)) {
    // The meeting point is in field coordinates. It is converted for the task's parent here and
    // for the fly layer below, as the two can differ.
    const plat::Point at = s.FromField(s.ParentName(task), meet);
    s.Set(task, plat::Prop::X, at.x);
    s.Set(task, plat::Prop::Y, at.y);
  } else {
    plat_.trace().Seam("ho_charmonlock: no scene object " + task);
  }
  for (const std::string& p : {first, second}) {
    s.Attach(p, kFlyLayer, true);
    s.SetInput(p, false);
    // Read after Attach, so that both ends of the flight are in the fly layer's coordinates.
    const plat::Point from = s.GetPos(p);
    const plat::Point to = s.FromField(kFlyLayer, meet);
    // The fade begins at 0.4 s, shortly before the pictures arrive at 0.5 s, and ends at 0.6 s.
    a.Start(p, plat::Channel::Alpha, {{0, 0, {1}}, {0.4, 0, {1}}, {0.6, 0, {0}}});
    plat::Action end = nullptr;
    // Only one of the two flights carries the end, so Fly is called once for the pair.
    if (p == first) end = ctx::Again<ho_charmonlock>(plat_, [ind](ho_charmonlock& m) { m.Fly(ind); });
    a.Start(p, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {kFlight, 0, {to.x, to.y}}}, std::move(end));
  }
}

// A pair already joined is left alone, so a repeated call cannot report the same find twice.
void ho_charmonlock::Fly(int ind) {
  if (Complete(ind)) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(TaskObject(ind), kPairs[static_cast<std::size_t>(ind - 1)].task, 1);
  Value& complete = Rec()["complete"];
  if (complete.is_array() && complete.size() >= static_cast<std::size_t>(ind))
    complete[static_cast<std::size_t>(ind - 1)] = true;
}

// ---- the end ----

void ho_charmonlock::HoComplete() { ho_.Complete(); }

// A replay ends in the extras room's dialog and leaves the story untouched. In the story the event
// is marked done before its handlers are called, so a handler that asks finds it done. The room
// change follows after 0.3 s, or at once when the timer object is missing.
void ho_charmonlock::win() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (ho_.Secret()) {
    plat_.modules().Call("int_dialog_secretroom", "ShowAnim");
    return;
  }
  cmn->SetEventDone(kWin);
  cmn->CallEventHandler(kWin, kRoom);
  plat::Scene& s = plat_.scene();
  auto leave = [pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->GotoRoom(kNextRoom);
  };
  if (!s.Exists(kTimer)) {
    plat_.trace().Seam("ho_charmonlock: no scene object " + std::string(kTimer));
    leave();
    return;
  }
  s.TimerStart(kTimer, kLeaveDelay, leave);
}

// ---- the replay ----

void ho_charmonlock::CreateNewObjects() {
  // The selection goes first: it still moves the lifted picture, and Restore must have the last
  // word on where the pictures stand.
  ClearSelection();
  start_.Restore(plat_.scene());
}

// ---- the view ----

std::vector<std::string> ho_charmonlock::ViewState() {
  std::vector<std::string> out;
  if (progress::IsDone(Rec())) {
    out.push_back("charm on lock: won");
    return out;
  }
  int joined = 0;
  for (int i = 1; i <= kCount; ++i) joined += Complete(i) ? 1 : 0;
  out.push_back("charm on lock: " + std::to_string(joined) + " of " + std::to_string(kCount) + " pairs joined");
  if (changed_name_[0].empty()) {
    out.push_back("nothing selected");
  } else {
    // The label's id is built from the object's name, such as "lbl_spr_charmonlock_sun".
    out.push_back("selected: " + plat_.strings().Get("lbl_" + changed_name_[0]));
  }
  return out;
}

}  // namespace game
