// The dog's corner: the bones on the doors and the hints that follow them,
// the finds, the dog parts into the box, the box opening on the alarm clock,
// the saved stage, doors and bones, the reward, and the replay's rebuild.
#include "game/levels/level4/ho_dogarea/ho_dogarea.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_taskpanel_game.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/level4/ho_reward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

// The sounds, fade lengths and positions the scene plays with; the fades are in the unit the
// steps' `Fade` takes.
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_bedroom_env";
constexpr std::string_view kPartSound = "assets/levels/level1/inv_complex/inv_heartmedallion/audio/aud_use_part_jewelery";
constexpr std::string_view kBoxSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_opn_box4";
constexpr std::string_view kDuckSound = "assets/levels/level4/ho_dogarea/audio/aud_xx_clk_chicken";
constexpr double kShadowFade = 0.15;
constexpr double kPartFade = 0.3;
constexpr double kBoxFade = 0.5;
// Bone 1 is drawn lying; taken up it turns to hang from the hand.
constexpr double kBoneInHand = -1.15;
// The Y a panel door's leaf is put at when a replay opens, so that doors left open by an earlier
// play start shut.
constexpr double kLeafShut = 89;
// Door states run from 0 to 3, as `ViewState` words them: shut, open with three objects to find,
// dog piece to take, piece in the box. `DoorsFit` turns down any other number.
constexpr int kMaxDoorState = 3;

std::size_t Ix(int i) { return static_cast<std::size_t>(i); }

// Null when there is no interface or no such widget, so a caller must check. `use_hobone` then
// finishes its move at once instead of waiting for a door to open.
int_taskpanel_game* TaskPanel(plat::Platform& p) {
  interface* ui = ctx::Ui(p);
  return ui ? ui->WidgetAs<int_taskpanel_game>(InterfaceWidget_TaskPanel) : nullptr;
}

// Ends the panel's side of a drag that `start_drag` announced. Both drop handlers call it before
// judging the drop, so a miss ends the drag as well as a hit.
void PanelDrop(plat::Platform& p) { p.modules().Call("int_taskpanel_impl", "PanelDoorsObjDragDrop"); }

const ho_dogarea::Task* FindTask(std::string_view name) {
  for (const ho_dogarea::Task& t : ho_dogarea::kTasks)
    if (t.name == name) return &t;
  return nullptr;
}

// The bone a door's hint points at is one that still lies in the scene.
void PointHint(plat::Platform& p, const std::string& step, const std::string& bone) {
  Hubs* h = HubsOf(p);
  if (!h) return;
  // A step without a hint entry is left alone; only an existing hint has its object changed.
  auto it = h->game.hint.find(step);
  if (it != h->game.hint.end()) it->second.inv_obj = bone;
}

}  // namespace

// ---- names and the saved state ----

std::string ho_dogarea::Object(std::string_view task) { return "spr_dogarea_" + std::string(task); }
std::string ho_dogarea::Bone(int n) { return "spr_dogarea_bone_" + std::to_string(n); }
std::string ho_dogarea::Silhouette(int door) { return "spr_dogarea_panel_doors_sil_" + std::to_string(door); }
std::string ho_dogarea::DogPart(int door) { return "spr_dogarea_panel_doors_itm_" + std::to_string(door); }
std::string ho_dogarea::BoxPart(int door) { return "spr_dogarea_box_part_" + std::to_string(door); }
std::string ho_dogarea::BoneStep(int door) { return "use_hobone" + std::to_string(door); }
std::string ho_dogarea::PartStep(int door) { return "use_hodogpart" + std::to_string(door); }

// The order is relied on: the bone steps of doors 1 to `kDoors` come first, then the part steps in
// the same door order. `TakeSnapshots` and `CreateNewObjects` index `start_steps_` by position in
// this list, so a change here must be matched there.
std::vector<std::string> ho_dogarea::DoorSteps() {
  std::vector<std::string> out;
  for (int d = 1; d <= kDoors; ++d) out.push_back(BoneStep(d));
  for (int d = 1; d <= kDoors; ++d) out.push_back(PartStep(d));
  return out;
}

bool ho_dogarea::StageFits(const Value& stage) { return HoScene::StageFits(stage, kStages); }

// Fits only an array with exactly one whole number per door, each from 0 to `kMaxDoorState`.
bool ho_dogarea::DoorsFit(const Value& doors) {
  if (!doors.is_array() || doors.size() != Ix(kDoors)) return false;
  for (const Value& d : doors) {
    const std::optional<int> v = plat::WholeInt(d);
    if (!v || *v < 0 || *v > kMaxDoorState) return false;
  }
  return true;
}

// Entry d - 1 is the bone lying on door d, 0 for none. Zero may repeat, but a bone may be on one
// door only: two doors both holding bone 2 make the record unfit.
bool ho_dogarea::BonesFit(const Value& bones) {
  if (!bones.is_array() || bones.size() != Ix(kDoors)) return false;
  std::set<int> used;
  for (const Value& b : bones) {
    const std::optional<int> v = plat::WholeInt(b);
    if (!v || *v < 0 || *v > kDoors) return false;
    if (*v != 0 && !used.insert(*v).second) return false;
  }
  return true;
}

// ---- the module ----

ho_dogarea::ho_dogarea(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}),
      steps_(p, std::string(kRoom)) {
  Bind("ho_hint_progress_names", [] { return DoorSteps(); });
  Bind("change_stage_anim_type", [] { return Value("alp"); });
  Bind("HoComplete", &ho_dogarea::HoComplete);
  Bind("ItemFound", &ho_dogarea::ItemFound);
  Bind("touch_duck", &ho_dogarea::touch_duck);
  Bind("start_drag", &ho_dogarea::start_drag);
  Bind("use_hobone", &ho_dogarea::use_hobone);
  // The scene data calls a dog part by its step name, "use_hodogpart1" for door 1. Each binding
  // captures its own `d` by value, since the loop variable is gone when the call comes.
  for (int d = 1; d <= kDoors; ++d) Bind(PartStep(d), [this, d] { UseDogPart(d); });
  Bind("GenHint", &ho_dogarea::GenHint);
  // The panel asks when the twelve are found; the dog parts end the stage.
  Bind("stage_1", [] {});
  Bind("stage_2", &ho_dogarea::stage_2);
  Bind("ViewState", &ho_dogarea::ViewState);
}

void ho_dogarea::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  entered_as_ = "ext";
  restart_ = false;
  // The bone that leaves the scene is the one the record holds for the
  // door; the drop area goes with the last dog part. Registered before the
  // table, so that each begin part runs before its row's end part.
  for (int d = 1; d <= kDoors; ++d) {
    // Any bone may open any door, so the one to delete is known only from `state_use`, read when
    // the handler runs and not when it is registered. A 0 there means no bone was placed and
    // nothing is deleted.
    auto bone_gone = [pp = &plat_, self = steps_, d]() mutable {
      const int bone = plat::ToInt(plat::At(plat::Member(progress::RecordInUse(*pp, kWin), "state_use"), Ix(d - 1)));
      if (bone < 1 || bone > kDoors) return;
      self.Delete(Bone(bone));
      self.Delete(Bone(bone) + "_shadow");
    };
    steps_.On(BoneStep(d), bone_gone, true);
    steps_.On(BoneStep(d) + "_beg", bone_gone, true);
    // The drop area goes only if every other door's part is done. Door d itself is not checked,
    // because `UseDogPart` raises the "_beg" event before it marks the step done; checking it
    // would keep the area after the last part.
    auto box_full = [self = steps_, d]() mutable {
      for (int o = 1; o <= kDoors; ++o)
        if (o != d && !self.Done(PartStep(o))) return;
      self.Delete(kDropArea);
    };
    steps_.On(PartStep(d), box_full, true);
    steps_.On(PartStep(d) + "_beg", box_full, true);
  }
  steps_.Load(kPath);
  // The win puts the reward into its complex inventory item and removes the gate to this scene.
  // The handler holds the platform and looks up the rest when it runs.
  ho_.RegisterWin([pp = &plat_] {
    if (common_impl* core = Core(*pp)) core->InventoryComplexItemAdd(kReward, kRewardFrom);
    plat::Scene& s = pp->scene();
    if (s.Exists(kGate)) s.Delete(kGate);
  });
  TakeSnapshots();
}

// Keeps the objects as they stand at Init, so that `CreateNewObjects` can bring them back after
// play has deleted or changed them. Each set is cleared first, so a second Init does not add to
// the old one.
void ho_dogarea::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  const std::vector<std::string> steps = DoorSteps();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // Turns a position in the step list into a door number: k = 0 gives door 1, and k = `kDoors`,
    // the first part step, gives door 1 again.
    const int d = static_cast<int>(k % kDoors) + 1;
    start_steps_[k].Clear();
    if (k < Ix(kDoors)) {
      start_steps_[k].Take(s, Silhouette(d));
      start_steps_[k].Take(s, Silhouette(d) + "_done");
    } else {
      start_steps_[k].Take(s, DogPart(d));
      start_steps_[k].Take(s, BoxPart(d));
    }
  }
  start_tasks_.Clear();
  start_shadows_.Clear();
  for (const Task& t : kTasks) start_tasks_.Take(s, Object(t.name));
  for (const Task& t : kTasks)
    if (t.shadow) start_shadows_.Take(s, Object(t.name) + "_shadow");
  start_extra_.Clear();
  for (int b = 1; b <= kDoors; ++b) start_extra_.Take(s, Bone(b));
  // Only bones 1 and 2 have a shadow object; `use_hobone` goes by the same limit when it fades
  // them back.
  for (int b = 1; b <= 2; ++b) start_extra_.Take(s, Bone(b) + "_shadow");
  start_extra_.Take(s, kDropArea);
}

// Resets just the stage, the panel doors and the bones. The done and start marks, the finds and
// the step records are left to the caller, which is why `Load` clears them itself after a damaged
// record.
void ho_dogarea::MakeFresh() const {
  Value& r = Rec();
  r["stage"] = FreshStage();
  r["panel_doors"] = FreshDoors();
  r["state_use"] = FreshDoors();
}

void ho_dogarea::Load() {
  Value& r = Rec();
  // A replay, or a record with no stage yet, simply gets a fresh layout, with no log line and
  // nothing else cleared.
  if (ho_.Secret() || !r.is_object() || !r.contains("stage")) {
    MakeFresh();
    return;
  }
  // A won record is accepted without checking its layout. Otherwise one unreadable field would
  // lead to the reset below and take the win away.
  if (progress::IsDone(r) || (StageFits(plat::Member(r, "stage")) && DoorsFit(plat::Member(r, "panel_doors")) &&
                              BonesFit(plat::Member(r, "state_use"))))
    return;
  // A damaged or edited profile: the doors or the bones cannot be laid out,
  // so the scene starts over.
  plat_.trace().Log("[ho_dogarea] unreadable stage " + plat::DumpSafe(plat::Member(r, "stage")) + ", panel doors " +
                    plat::DumpSafe(plat::Member(r, "panel_doors")) + " or bones " +
                    plat::DumpSafe(plat::Member(r, "state_use")) + ": the scene starts over");
  MakeFresh();
  rec::Slot(r, rec::done) = 0;
  rec::Slot(r, rec::start) = 0;
  r["found"] = Value::array();
  // The steps must start over together with the layout. A bone step still marked done over an
  // empty `state_use` would make `use_hobone` refuse that door and `GenHint` pass it by.
  for (const std::string& step : DoorSteps()) {
    Value& sr = progress::RecordInUse(plat_, step);
    rec::Slot(sr, rec::done) = 0;
    rec::Slot(sr, rec::start) = 0;
  }
  // Only noted here; `PreOpen` rebuilds the objects.
  restart_ = true;
}

int ho_dogarea::BoneOn(int door) const {
  return plat::ToInt(plat::At(plat::Member(Rec(), "state_use"), Ix(door - 1)));
}

int ho_dogarea::Stage() const { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0)); }

// Looks in the table this visit was entered with, "ext" or "secret", and not in whichever record
// is in use at the moment. An absent step counts as not done.
bool ho_dogarea::DoneIn(std::string_view step) const {
  const Value& table = progress::Table(plat_, entered_as_);
  if (!table.is_object()) return false;
  const auto it = table.find(std::string(step));
  return it != table.end() && progress::IsDone(*it);
}

// ---- entering and leaving ----

void ho_dogarea::PreOpen() {
  common_impl* core = Core(plat_);
  if (!core) return;
  // `Enter` is given `ReplaySetUp` to run for a replay, which sets `entered_as_` to "secret". An
  // ordinary visit puts it back to "ext" just below.
  ho_.Enter({kEnv}, true, [this] { ReplaySetUp(); });
  const bool secret = ho_.Secret();
  if (!secret) entered_as_ = "ext";
  // The queued parts of the steps a damaged record had done have run by now.
  if (restart_ && !secret) {
    CreateNewObjects(true);
    restart_ = false;
  }
  // Comes after any rebuild, since the hints are worked out from the bones and step records as
  // they now stand.
  GenHint();
  ho_.StartRecord();
  const Value& stage = plat::Member(Rec(), "stage");
  // The first number is the current stage, the second the last one. With [2, 2] there is still a
  // stage to play and the task panel comes up; with [3, 2] the closing dialog does.
  const bool staged = stage.is_array() && stage.size() >= 2 && plat::Num(stage[0]) <= plat::Num(stage[1]);
  if (!progress::IsDone(Rec()) && staged) {
    Value tasks = StagesTask();
    if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
  } else {
    core->DialogHo_Show();
  }
  plat::Scene& s = plat_.scene();
  // Sets at once what `stage_2` reaches by its fades, so a scene left in stage 2 reopens with the
  // box open and the alarm clock taking input, and one in stage 1 with neither.
  const bool open = Stage() == 2;
  if (s.Exists(kBoxOpen)) s.Set(kBoxOpen, plat::Prop::Alpha, open ? 1 : 0);
  if (s.Exists(kBoxClosed)) s.Set(kBoxClosed, plat::Prop::Alpha, open ? 0 : 1);
  if (s.Exists(kAlarm)) s.SetInput(kAlarm, open);
  if (!secret) return;
  for (int d = 1; d <= kDoors; ++d)
    for (std::string_view leaf : {"spr_int_taskpanel_panel_doors_1", "spr_int_taskpanel_panel_doors_2"}) {
      // The leaf's name ends in the leaf number followed by the door number: "..._doors_1" with
      // door 3 gives "..._doors_13".
      const std::string name = std::string(leaf) + std::to_string(d);
      if (s.Exists(name)) s.Set(name, plat::Prop::Y, kLeafShut);
    }
}

void ho_dogarea::Open() { ho_.PlayTheme(); }

void ho_dogarea::PreClose() { ho_.Leave(HoScene::kTaskPanel); }

// Whatever of the panel's doors the scene has not used goes off the panel:
// it must not stay there outside the scene.
void ho_dogarea::Close() {
  plat::Scene& s = plat_.scene();
  for (int d = 1; d <= kDoors; ++d) {
    if (!DoneIn(BoneStep(d)) && s.Exists(Silhouette(d))) s.Detach(Silhouette(d));
    if (!DoneIn(PartStep(d)) && s.Exists(DogPart(d))) s.Detach(DogPart(d));
  }
}

// Lists the tasks of the current stage only, each with its single object. The stage is read from
// the record, so the list changes as soon as the record moves on.
Value ho_dogarea::StagesTask() const {
  Value tasks = Value::array();
  const int stage = Stage();
  for (const Task& t : kTasks) {
    if (t.stage != stage) continue;
    interface::TaskPanelTaskAdd(tasks, std::string(t.name), 1, 0,
                                Value::array({Value::array({Object(t.name)})}));
  }
  return tasks;
}

void ho_dogarea::HoComplete() { ho_.Complete(); }

// ---- the finds ----

void ho_dogarea::ItemFound(std::string_view object, std::string_view task_name) {
  const Task* task = FindTask(task_name);
  // A binding with another task or object is a fault of the scene data.
  if (!task || Object(task->name) != object) {
    plat_.trace().Seam("ho_dogarea: ItemFound of no task '" + plat::Printable(task_name) + "' with '" +
                       plat::Printable(object) + "'");
    return;
  }
  plat::Scene& s = plat_.scene();
  if (!s.Exists(object)) return;
  // A second click before the find took the object's input: one find.
  for (const Value& f : plat::Member(Rec(), "found"))
    if (plat::Str(plat::Member(f, "task")) == task->name) return;
  const std::string shadow = std::string(object) + "_shadow";
  // The shadow is a separate object, so it has to be removed along with the find or it would stay
  // behind.
  if (task->shadow) steps_.Delete(shadow);
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(object, task->name, 1);
}

void ho_dogarea::touch_duck() {
  plat::Scene& s = plat_.scene();
  // The duck takes no clicks until its animation ends, so the sound and the animation cannot be
  // started again on top of themselves.
  if (s.Exists(kDuckTouch)) s.SetInput(kDuckTouch, false);
  steps_.Sound(kDuckSound);
  steps_.PlayAnim(kDuck, [pp = &plat_] {
    if (pp->scene().Exists(kDuckTouch)) pp->scene().SetInput(kDuckTouch, true);
  });
}

// ---- the bones and the dog parts ----

void ho_dogarea::start_drag(std::string_view name) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(name)) return;
  // `Miss` needs both the name and the place. The position is read before anything moves the
  // object.
  taken_ = std::string(name);
  taken_from_ = s.GetPos(name);
  plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjStartDrag", Value::array({std::string(name)}));
  const std::string shadow = std::string(name) + "_shadow";
  if (s.Exists(shadow)) steps_.Fade(shadow, 1, 0, kShadowFade);
  if (name == Bone(1)) s.Set(name, plat::Prop::Angle, kBoneInHand);
}

// Let go anywhere but where it counts, the object lies again where it was
// taken up: left at the drop point it could hide under the task panel, and
// the door that still waits for it could never open.
void ho_dogarea::Miss(std::string_view object) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
  plat::Scene& s = plat_.scene();
  // The stored place belongs to the object last taken up, so an object dropped under another name
  // is not moved there.
  if (s.Exists(object) && taken_ == object) s.SetPos(object, taken_from_.x, taken_from_.y);
  taken_.clear();
}

// `num` is the bone, not the door. The door is the lowest-numbered one whose silhouette the bone
// overlaps, so which bone goes where is the player's choice and has to be recorded.
void ho_dogarea::use_hobone(int num) {
  if (num < 1 || num > kDoors) {
    plat_.trace().Seam("ho_dogarea: use_hobone of no bone " + std::to_string(num));
    return;
  }
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  PanelDrop(plat_);
  plat::Scene& s = plat_.scene();
  const std::string bone = Bone(num);
  int door = 0;
  for (int d = 1; d <= kDoors && door == 0; ++d)
    if (s.Exists(Silhouette(d)) && plat_.input().Overlap(bone, Silhouette(d))) door = d;
  if (door == 0 || steps_.Done(BoneStep(door))) {
    Miss(bone);
    if (num == 1 && s.Exists(bone)) s.Set(bone, plat::Prop::Angle, 0);
    for (int b = 1; b <= 2; ++b)
      if (s.Exists(Bone(b) + "_shadow")) steps_.Fade(Bone(b) + "_shadow", 0, 1, kShadowFade);
    return;
  }
  taken_.clear();
  // Must be written before the "_beg" event below: its handler reads this entry to learn which
  // bone to delete, and with a 0 there the bone would stay in the scene.
  Rec()["state_use"][Ix(door - 1)] = num;
  const std::string step = BoneStep(door);
  steps_.SetDone(step);
  cmn->CallEventHandler(step + "_beg", kRoom);
  cmn->Lock(1, LockParams{.room = true});
  // Runs once the panel door has opened: the lock is released, the hints are moved on to the bones
  // that remain, and only then does the step's "_end" event go out.
  auto opened = [pp = &plat_, step] {
    CmnHub* c = Cmn(*pp);
    if (!c) return;
    c->Lock(0);
    ctx::Again<ho_dogarea>(*pp, [](ho_dogarea& m) { m.GenHint(); })();
    c->CallEventHandler(step + "_end", kRoom);
  };
  if (int_taskpanel_game* panel = TaskPanel(plat_)) {
    panel->OpenPanelDoor(door, opened);
    return;
  }
  // With no panel there is no door to wait for, but the lock taken above must still be released
  // and "_end" raised.
  opened();
}

void ho_dogarea::UseDogPart(int door) {
  if (door < 1 || door > kDoors) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  PanelDrop(plat_);
  const std::string part = DogPart(door);
  const std::string step = PartStep(door);
  // A part has one right place, the box's drop area. A drop elsewhere, or for a step already done,
  // sends it back where it was taken up.
  if (steps_.Done(step) || !cmn->ApplyObj(part, kDropArea)) {
    Miss(part);
    return;
  }
  taken_.clear();
  cmn->CallEventHandler(step + "_beg", kRoom);
  cmn->Lock(1, LockParams{.room = true});
  steps_.Sound(kPartSound);
  // The step is marked done only when the part has faded into the box, unlike a bone's, which is
  // marked before its events. The room lock covers the time between, and the panel door is called
  // last.
  steps_.Fade(BoxPart(door), 0, 1, kPartFade, [pp = &plat_, self = steps_, step, door]() mutable {
    CmnHub* c = Cmn(*pp);
    if (!c) return;
    c->Lock(0);
    self.SetDone(step);
    c->CallEventHandler(step + "_end", kRoom);
    if (int_taskpanel_game* panel = TaskPanel(*pp)) panel->OpenPanelDoor(door);
  });
}

// Each door still waiting for a bone points at a bone still in the scene:
// the doors in order take the bones not used, lowest first.
void ho_dogarea::GenHint() {
  // Collects the bones on no door, lowest first. If door 1 took bone 2, door 2 is pointed at bone
  // 1 and the next waiting door at the lowest bone left after that.
  std::vector<int> vacant;
  for (int b = 1; b <= kDoors; ++b) {
    bool used = false;
    for (int d = 1; d <= kDoors; ++d) used = used || BoneOn(d) == b;
    if (!used) vacant.push_back(b);
  }
  std::size_t next = 0;
  for (int d = 1; d <= kDoors; ++d) {
    if (steps_.Done(BoneStep(d))) continue;
    // Keeps the read below inside the list when the step records and `state_use` disagree and more
    // doors wait than bones are left.
    if (next >= vacant.size()) break;
    PointHint(plat_, BoneStep(d), Bone(vacant[next++]));
  }
}

void ho_dogarea::stage_2() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Built from the record, so the stage must already stand at 2 when this is called, or the panel
  // would get the old stage's tasks again.
  Value tasks = StagesTask();
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  cmn->Lock(1, LockParams{.interface = true, .room = true});
  steps_.Sound(kBoxSound);
  steps_.Fade(kBoxClosed, 1, 0, kBoxFade);
  // Runs as long as the closed box's fade, so one picture replaces the other. The alarm clock
  // takes input and the lock is released only at its end.
  steps_.Fade(kBoxOpen, 0, 1, kBoxFade, [pp = &plat_] {
    if (pp->scene().Exists(kAlarm)) pp->scene().SetInput(kAlarm, true);
    if (CmnHub* c = Cmn(*pp)) c->Lock(0);
  });
}

// ---- the replay ----

void ho_dogarea::ReplaySetUp() {
  entered_as_ = "secret";
  // A replay restores the door objects only of steps recorded as done and clears those records;
  // `MakeFresh` then empties the layout to match.
  CreateNewObjects(false);
  MakeFresh();
}

// `all`: every step's objects back (a scene that starts over), not only
// those of the steps done.
void ho_dogarea::CreateNewObjects(bool all) {
  plat::Scene& s = plat_.scene();
  // Finds, bones and the drop area come back whichever steps were done, while for shadows only the
  // missing ones are restored.
  start_tasks_.Restore(s);
  start_shadows_.RestoreMissing(s);
  start_extra_.Restore(s);
  const std::vector<std::string> steps = DoorSteps();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Value& r = progress::RecordInUse(plat_, steps[k]);
    if (!all && !progress::IsDone(r)) continue;
    rec::Slot(r, rec::done) = 0;
    rec::Slot(r, rec::start) = 0;
    // Uses the same index as `TakeSnapshots`, so each step gets back its own pair of objects: the
    // two silhouettes for a bone, the piece and its box picture for a part.
    start_steps_[k].Restore(s);
  }
}

// ---- the view ----

std::vector<std::string> ho_dogarea::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  auto point = [&](plat::Point field) { return ScreenPoint(plat_, field); };
  // In words only: where a thing is, or why a pointer cannot reach it now.
  auto where = [&](std::string_view object) { return ReachWords(plat_, object); };
  auto text = [&](std::string_view task) { return plat_.strings().Get("tsk_dogarea_" + std::string(task)); };
  std::vector<std::string> out;
  // A won scene is a single line; the finds, doors and bones are no longer listed.
  if (progress::IsDone(Rec())) {
    out.push_back(WithReward(plat_, "dog area: won", "dogarea"));
    return out;
  }
  const int stage = Stage();
  std::string found;
  int found_count = 0;
  for (const Value& f : plat::Member(Rec(), "found")) {
    if (!found.empty()) found += ", ";
    found += text(plat::Str(plat::Member(f, "task")));
    ++found_count;
  }
  if (stage == 1) {
    // With 5 finds recorded this reads "7 of 12 to find". The doors are described in this stage
    // only.
    out.push_back("dog area: " + std::to_string(12 - found_count) + " of 12 to find, then the dog's parts into the box");
  } else if (stage == 2) {
    out.push_back("dog area: the box open, the alarm clock to find");
  } else {
    out.push_back("dog area: all found");
  }
  out.push_back("found: " + (found.empty() ? std::string("nothing yet") : found));
  const auto doors = int_taskpanel_game::PanelDoors(plat_, kShort);
  for (int d = 1; d <= kDoors && stage == 1; ++d) {
    // When the panel gives no door states, each door is described as shut.
    const int state = doors ? (*doors)[Ix(d - 1)] : 0;
    std::string line = "door " + std::to_string(d) + ": ";
    if (state == 0) {
      line += "shut";
      // Only once the panel holds it on the door's leaf.
      if (s.Exists(Silhouette(d)) && s.ParentName(Silhouette(d)) != kRoom)
        line += ", a bone's shape at " + point(s.ToField(Silhouette(d)));
    } else if (state == 1) {
      line += "open, its three objects to find";
    } else if (state == 2 && s.Exists(DogPart(d))) {
      // Said only while the piece is still in the scene. State 2 without it falls through to the
      // same words as state 3.
      line += "a piece of the dog figure to take" + where(DogPart(d));
    } else {
      line += "its piece in the box";
    }
    out.push_back(line);
  }
  for (const Task& t : kTasks) {
    const std::string o = Object(t.name);
    // Things that are gone or take no input now are left out, so the list names only what can be
    // clicked.
    if (!s.Exists(o) || !in.TakesInput(o)) continue;
    out.push_back(text(t.name) + where(o));
  }
  for (int b = 1; b <= kDoors; ++b)
    if (s.Exists(Bone(b))) out.push_back("a bone" + where(Bone(b)));
  if (stage == 1 && s.Exists(kDropArea)) out.push_back("the box, for the dog's pieces, at " + point(s.ToField(kDropArea)));
  return out;
}

}  // namespace game
