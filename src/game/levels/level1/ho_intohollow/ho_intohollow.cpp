// The tree-hollow scene: entering and leaving, the finds, the three tools
// with their drags and drops, the win's reward and the replay's restore.
#include "game/levels/level1/ho_intohollow/ho_intohollow.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "intohollow";
constexpr std::string_view kExitRoom = "rm_nearcastle";
constexpr std::string_view kReward = "inv_secretparcel";
constexpr std::string_view kWinPicture = "spr_intohollow_win";
constexpr std::string_view kCarrier = "obj_intohollow_drag_fly";
constexpr std::string_view kGenieAnim = "anm_intohollow_genie";
constexpr std::string_view kNotePage = "obj_intohollow_note";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_nearcastle_env";
constexpr std::string_view kFireEnv = "assets/levels/common/audio/aud_fire_env";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
// The castle and the flower start their flight to the panel this far to the right.
constexpr double kFlightShift = 171;
constexpr double kHammerAngle = -2.54;
constexpr double kShadowFade = 0.15;

// Joins two or three views into an owned string, as `std::string_view` has no concatenation of its
// own. The result is a temporary at most calls, so a view of it must not be kept past the
// statement.
std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s.append(b).append(c);
  return s;
}
// The three helpers turn a tool's name into its scene objects: "rag" gives `spr_intohollow_rag`
// for the tool, `spr_intohollow_rag_sh` for its shadow and `obj_intohollow_use_rag` for the place
// it is dropped on.
std::string Sprite(std::string_view tool) { return Cat("spr_intohollow_", tool); }
std::string ToolShadow(std::string_view tool) { return Cat("spr_intohollow_", tool, "_sh"); }
std::string Place(std::string_view tool) { return Cat("obj_intohollow_use_", tool); }

// What each tool step changes, restored for every replay.
const std::array<std::vector<std::string_view>, 3> kToolObjects = {{
    {"obj_intohollow_use_rag", "spr_intohollow_rag_sh", "spr_intohollow_rag", "anm_intohollow_use_rag",
     "obj_intohollow_lamp", "spr_intohollow_lamp", "obj_intohollow_lamp_shadow", "spr_intohollow_lamp_shadow",
     "spr_intohollow_lamp_rag", "spr_intohollow_lamp_1_mud", "obj_intohollow_lamp_1", "gfx_intohollow_use_rag"},
    {"obj_intohollow_use_hammer", "spr_intohollow_hammer_sh", "spr_intohollow_hammer", "anm_intohollow_use_hammer",
     "gfx_intohollow_use_hammer"},
    {"obj_intohollow_use_seed", "spr_intohollow_seed_sh", "spr_intohollow_seed", "anm_intohollow_use_seed",
     "gfx_intohollow_use_seed"},
}};
// The objects of each task that the replay brings back, in the panel's order.
const std::array<std::vector<std::string_view>, 12> kTaskObjects = {{
    {"spr_intohollow_seashell"},
    {"obj_intohollow_genie", "anm_intohollow_genie", "spr_intohollow_genie"},
    {"obj_intohollow_wand", "spr_intohollow_wand"},
    {"spr_intohollow_clover"},
    {"spr_intohollow_spindle"},
    {"spr_intohollow_parcel"},
    {"spr_intohollow_castle"},
    {"spr_intohollow_musket"},
    {"spr_intohollow_flower"},
    {"spr_intohollow_fan"},
    {"spr_intohollow_reed"},
    {"obj_intohollow_snail", "anm_intohollow_snail"},
}};

// The pointer leads into the constexpr table, so it stays valid for the whole run; an unknown name
// gives null, which callers must check.
const ho_intohollow::Tool* FindTool(std::string_view name) {
  for (const ho_intohollow::Tool& t : ho_intohollow::kTools)
    if (t.name == name) return &t;
  return nullptr;
}
std::size_t ToolIndex(std::string_view name) {
  for (std::size_t k = 0; k < ho_intohollow::kTools.size(); ++k)
    if (ho_intohollow::kTools[k].name == name) return k;
  // An unknown name gives 0, the same as "rag", so the name must be known to be in `kTools`
  // beforehand. `start_drag` makes sure with `FindTool`, and `Miss` gets its tool from the table.
  return 0;
}
const ho_intohollow::Task* FindTask(std::string_view name) {
  for (const ho_intohollow::Task& t : ho_intohollow::kTasks)
    if (t.name == name) return &t;
  return nullptr;
}

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

}  // namespace

ho_intohollow::ho_intohollow(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}),
      steps_(p, std::string(kRoom)) {
  // Gives the step names in the order of `kTools`: `use_holvl1rag`, `use_holvl1hammer`,
  // `use_holvl1seed`.
  Bind("ho_hint_progress_names", [] {
    Value v = Value::array();
    for (const Tool& t : kTools) v.push_back(std::string(t.step));
    return v;
  });
  Bind("ItemFound", &ho_intohollow::ItemFound);
  Bind("HoComplete", &ho_intohollow::HoComplete);
  Bind("start_drag", &ho_intohollow::start_drag);
  Bind("use_rag", &ho_intohollow::use_rag);
  Bind("use_hammer", &ho_intohollow::use_hammer);
  Bind("use_seed", &ho_intohollow::use_seed);
  Bind("show_note", &ho_intohollow::show_note);
  Bind("hide_note", &ho_intohollow::hide_note);
  Bind("ViewState", &ho_intohollow::ViewState);
}

void ho_intohollow::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  InitMarked();
  // The parcel, and the grounds' way in gone: also at every chapter load
  // with the scene won (the parcel's own steps take it out again).
  ho_.RegisterWin([pp = &plat_] {
    if (common_impl* core = Core(*pp)) core->InventoryComplexItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    // The callback can run more than once, and the gate may be gone from an earlier run, hence the
    // test.
    if (s.Exists(kGate)) s.Delete(kGate);
  });
  TakeSnapshots();
}

// The three tools are rows of the scene's step table: each row's hint
// record, and its parts that rebuild the scene at the next entry.
void ho_intohollow::InitMarked() { steps_.Load(kPath); }

void ho_intohollow::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  // `kToolObjects` runs parallel to `kTools`: index 0 holds what the rag step changes, 1 the
  // hammer, 2 the seed. `CreateNewObjects` relies on the same index when it restores.
  for (std::size_t k = 0; k < kToolObjects.size(); ++k) {
    start_tools_[k].Clear();
    for (std::string_view o : kToolObjects[k]) start_tools_[k].Take(s, o);
  }
  start_.Clear();
  start_sh_.Clear();
  for (std::size_t k = 0; k < kTasks.size(); ++k) {
    for (std::string_view o : kTaskObjects[k]) start_.Take(s, o);
    // The first name in a task's row must be the one its shadow is named after: "seashell" gives
    // `spr_intohollow_seashell_shadow`. `ItemFound` builds the same name from the task's object
    // when it deletes the shadow.
    if (kTasks[k].shadow) start_sh_.Take(s, Cat(kTaskObjects[k].front(), "_shadow"));
  }
}

void ho_intohollow::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  // The restore passed to `Enter` also gives the small note its input back, which
  // `CreateNewObjects` does not do itself.
  ho_.Enter({kEnv, kFireEnv}, true, [this] {
    CreateNewObjects();
    plat_.scene().SetInput(kNote, true);
  });
  // These are the three tasks marked in `kTasks`, those that a tool has to free; a change of the
  // marks there has to be repeated here.
  ho_.StartRecord({"genie", "castle", "flower"});
  Value tasks = Value::array();
  for (const Task& t : kTasks)
    interface::TaskPanelTaskAdd(tasks, std::string(t.name), 1, t.marked ? 1 : 0,
                                Value::array({Value::array({std::string(t.object)})}));
  // Comes after `Enter`, whose restore can clear the rag step that `SetGenie` reads, and before
  // the test for the win, so that the genie is set either way.
  SetGenie();
  if (cmn->IsEventDone(kWin)) {
    core->DialogHo_Show();
    return;
  }
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
}

// Brings the genie's picture in line with the rag step: playing once the step is done, otherwise
// stopped on frame 0. It runs at each entry and again when the rag's sequence ends.
void ho_intohollow::SetGenie() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kGenieAnim)) return;
  plat::Animator& a = plat_.anim();
  if (steps_.Done(kTools[0].step)) {
    // A clip already running is left alone, so a repeated call does not start it over.
    if (!a.Running(kGenieAnim, plat::Channel::Frame)) a.PlayClip(kGenieAnim, "play");
    return;
  }
  a.StopAll(kGenieAnim);
  s.Set(kGenieAnim, plat::Prop::Frame, 0);
}

void ho_intohollow::Open() { ho_.PlayTheme(); }

void ho_intohollow::PreClose() { ho_.Leave(HoScene::kTaskPanel, {kNote}); }

void ho_intohollow::Close() {
  if (common_impl* core = Core(plat_)) core->HideNote(0);
}

// ---- the finds ----

void ho_intohollow::ItemFound(std::string_view object, std::string_view task_name, int name_mode) {
  // The task and the object must agree with the table. "genie" with `spr_intohollow_genie` is
  // refused, for example, because the table lists `obj_intohollow_genie`; the refusal leaves a
  // trace and changes nothing.
  const Task* task = FindTask(task_name);
  plat::Scene& s = plat_.scene();
  if (!task || task->object != object) {
    plat_.trace().Seam("ho_intohollow: ItemFound of no task '" + plat::Printable(task_name) + "' with '" +
                       plat::Printable(object) + "'");
    return;
  }
  // A click that arrives after the object has left the scene is dropped and not reported as
  // another find.
  if (!s.Exists(object)) return;
  if (task->name == "castle" || task->name == "flower") {
    // The shift is made in field coordinates and then turned back into the parent's, because
    // `SetPos` works in the parent's frame. An object at field x 300 goes to 471 with y unchanged;
    // without a parent the field position is used as it is. It has to happen before `HoTaskFind`,
    // which takes over the object.
    const plat::Point at = s.ToField(object);
    const std::string parent = s.ParentName(object);
    const plat::Point local = parent.empty() ? plat::Point{at.x + kFlightShift, at.y}
                                             : s.FromField(parent, {at.x + kFlightShift, at.y});
    s.SetPos(object, local.x, local.y);
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(object, task->name, name_mode);
  if (task->shadow) steps_.Delete(Cat(object, "_shadow"));
}

void ho_intohollow::HoComplete() { ho_.Complete({kNote}); }

// ---- the tools ----

void ho_intohollow::start_drag(std::string_view name) {
  const Tool* tool = FindTool(name);
  plat::Scene& s = plat_.scene();
  // An unknown name, or a tool whose sprite is gone, is ignored before anything is changed.
  if (!tool || !s.Exists(Sprite(name))) return;
  steps_.Sound(kTakeSound);
  // The position is read before `Attach`, while it still counts in the scene's frame; on the
  // carrier it would be relative to the carrier, and `Miss` would put the tool back in the wrong
  // spot.
  taken_from_[ToolIndex(tool->name)] = s.GetPos(Sprite(name));
  s.Attach(Sprite(name), kCarrier, true);
  if (name == "hammer") s.Set(Sprite(name), plat::Prop::Angle, kHammerAngle);
  // The shadow stays behind in the scene and fades out while the tool is carried; `Miss` runs the
  // same fade backwards.
  if (s.Exists(ToolShadow(name)))
    plat_.anim().Start(ToolShadow(name), plat::Channel::Alpha, {{0, 0, {1}}, {kShadowFade, 0, {0}}});
}

// The three drops pick their tool by index, so they depend on the order of `kTools`.
void ho_intohollow::use_rag() { Use(kTools[0]); }
void ho_intohollow::use_hammer() { Use(kTools[1]); }
void ho_intohollow::use_seed() { Use(kTools[2]); }

void ho_intohollow::Use(const Tool& tool) {
  CmnHub* cmn = Cmn(plat_);
  const StorySteps::Row* row = steps_.FindRow(tool.step);
  if (!cmn || !row) return;
  // `ApplyObj` decides whether the tool was let go on its place; anything else goes to `Miss`, and
  // the step is not begun.
  if (!cmn->ApplyObj(Sprite(tool.name), Place(tool.name))) {
    Miss(tool);
    return;
  }
  const std::string step(tool.step);
  cmn->CallEventHandler(step + "_beg", kRoom);
  // The room is locked while the sequence plays and unlocked by the `Lock(0)` in its callback, so
  // any new way out after this line has to unlock too.
  cmn->Lock(1, LockParams{.room = true});
  if (row->sound && !row->sound->empty()) steps_.Sound(*row->sound);
  // The callback runs after `Use` may have returned, so it holds its own copies of `tool` and
  // `step` and gets the module as an argument. The copied `tool` holds views of literals, which
  // stay valid.
  steps_.PlaySequence(row->sequence, ctx::Again<ho_intohollow>(plat_, [tool, step](ho_intohollow& m) {
                        CmnHub* c = Cmn(m.plat_);
                        if (!c) return;
                        c->Lock(0);
                        // The step is set done before its `_end` event and before `SetGenie`,
                        // which asks for that very step and would otherwise leave the genie still.
                        c->SetEventDone(step);
                        c->CallEventHandler(step + "_end", kRoom);
                        if (tool.name == "rag") m.SetGenie();
                        // Lifts the mark from the task this tool frees, such as "genie" for the
                        // rag.
                        c->UnmarkTask(kShort, tool.task);
                      }));
}

// The tool goes back into the scene where it lay, over its shadow: left
// where it was let go it could cover another tool's place or a find. The
// hammer stands upright again.
void ho_intohollow::Miss(const Tool& tool) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
  plat::Scene& s = plat_.scene();
  const std::string sprite = Sprite(tool.name);
  if (!s.Exists(sprite)) return;
  // Has to be read before `Attach` changes the parent. Just a tool that hung on the carrier has a
  // position stored by `start_drag`; for another one the entry could be old or still zero, and the
  // tool would jump there.
  const bool carried = s.ParentName(sprite) == kCarrier;
  s.Attach(sprite, kRoom, true);
  if (carried) {
    const plat::Point at = taken_from_[ToolIndex(tool.name)];
    s.SetPos(sprite, at.x, at.y);
  }
  if (tool.name == "hammer") s.Set(sprite, plat::Prop::Angle, 0);
  if (s.Exists(ToolShadow(tool.name)))
    plat_.anim().Start(ToolShadow(tool.name), plat::Channel::Alpha, {{0, 0, {0}}, {kShadowFade, 0, {1}}});
}

// ---- the note ----

void ho_intohollow::show_note() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowNote(kNotePage);
}

void ho_intohollow::hide_note() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(1);
}

// ---- the replay ----

void ho_intohollow::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  // Every replay starts whole: the tools too, also one moved by a miss.
  for (std::size_t k = 0; k < kTools.size(); ++k) {
    // `r` refers to the record itself, so zeroing the two slots makes the step count as not begun
    // and not done. Without this the objects would be back but `SetGenie` would still see the rag
    // as used.
    Value& r = progress::RecordInUse(plat_, kTools[k].step);
    rec::Slot(r, rec::done) = 0;
    rec::Slot(r, rec::start) = 0;
    start_tools_[k].Restore(s);
  }
  start_.Restore(s);
  // A shadow still there keeps what it has.
  start_sh_.RestoreMissing(s);
}

// ---- the view ----

std::vector<std::string> ho_intohollow::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  // What a click on the task's object reaches: the object, or its picture inside.
  auto clicked = [&](const Task& t) -> std::string {
    if (t.name == "genie") return "spr_intohollow_genie";
    if (t.name == "wand") return "spr_intohollow_wand";
    if (t.name == "snail") return "anm_intohollow_snail";
    return std::string(t.object);
  };
  std::vector<std::string> out;
  // A won scene gives the single line and skips the lists below.
  if (progress::IsDone(ho_.Rec())) {
    out.push_back("hollow: won");
    return out;
  }
  int left = 0;
  // Counts by what still exists: with three of the twelve objects gone the line reads "9 of 12 to
  // find".
  for (const Task& t : kTasks) left += s.Exists(t.object) ? 1 : 0;
  out.push_back("hollow: " + std::to_string(left) + " of " + std::to_string(kTasks.size()) + " to find");
  for (const Task& t : kTasks) {
    // A task can be counted above and yet not be listed here, as long as its object takes no
    // input. The test asks for the object a click really hits, which for the genie, the wand and
    // the snail is the picture inside.
    if (!s.Exists(t.object) || !in.TakesInput(clicked(t))) continue;
    out.push_back(plat_.strings().Get(Cat("tsk_intohollow_", t.name)) + AtScreenPoint(plat_, clicked(t)));
  }
  for (const Tool& t : kTools) {
    // A tool whose sprite has left the scene is dropped from the list together with its place.
    if (!s.Exists(Sprite(t.name))) continue;
    out.push_back("tool " + std::string(t.name) + AtScreenPoint(plat_, Sprite(t.name)) + ", its place" +
                  AtScreenPoint(plat_, Place(t.name)));
  }
  return out;
}

}  // namespace game
