// The wardrobe scene: entering and leaving, the stages, the picture drops,
// the finds, the basket, the bags, the win and the replay's restore.
#include "game/levels/level1/ho_inwardrobe/ho_inwardrobe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "inwardrobe";
constexpr std::string_view kExit = "grm_inwardrobe_bedroom";
constexpr std::string_view kExitRoom = "rm_bedroom";
constexpr std::string_view kGate = "gho_bedroom_inwardrobe";
constexpr std::string_view kPictures = "obj_inwardrobe_pictures";
constexpr std::string_view kLock = "obj_inwardrobe_lock";
constexpr std::string_view kBoxOpen = "obj_inwardrobe_box_open";
constexpr std::string_view kBoxClosed = "spr_inwardrobe_box_closed";
constexpr std::string_view kPurse = "spr_inwardrobe_purse";
constexpr std::string_view kWinPicture = "spr_inwardrobe_win";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_bedroom_env";
constexpr std::string_view kBasketSound = "assets/levels/level1/ho_inwardrobe/audio/aud_opn_basket";
constexpr std::string_view kBagSound = "assets/levels/level1/ho_inwardrobe/audio/aud_xx_bag";

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s.append(b).append(c);
  return s;
}
// For the task "shoes" these give `spr_inwardrobe_shoes`, the object in the scene, and
// `spr_inwardrobe_shoes_task_img`, its picture; a further "_2" or "_shadow" is added by the
// callers.
std::string Object(std::string_view task) { return Cat("spr_inwardrobe_", task); }
std::string Picture(std::string_view task) { return Cat("spr_inwardrobe_", task, "_task_img"); }
// A picture task: an odd stage before the last.
bool IsPictureStage(int stage) { return stage % 2 == 1 && stage < ho_inwardrobe::kStages; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

}  // namespace

ho_inwardrobe::ho_inwardrobe(plat::Platform& p)
    : StagedScene(p, {.names = {.room = std::string(kRoom),
                                .short_name = std::string(kShort),
                                .exit_room = std::string(kExitRoom),
                                .exit = std::string(kExit),
                                .gate = std::string(kGate)},
                      .tasks = kTasks,
                      .tasks_img = kTasksImg,
                      .story = "std"}) {
  Bind("touch_bag", &ho_inwardrobe::touch_bag);
}

void ho_inwardrobe::Init() {
  // If the frame can't be set up, neither the win callback nor the snapshots are made.
  if (!InitFrame()) return;
  // The reward: also at every chapter load with the scene won. Each entry
  // after the first: what was found is gone.
  ho_.RegisterWin([pp = &plat_] {
    if (common_impl* core = Core(*pp)) core->InventoryComplexItemAdd("inv_purse", kWinPicture);
    plat::Scene& s = pp->scene();
    // The callback can meet a bedroom where these objects have already been changed or removed, so
    // each one is tested before it is touched.
    if (s.Exists(kGate)) s.Delete(kGate);
    if (s.Exists("spr_bedroom_ho_box_open")) s.Set("spr_bedroom_ho_box_open", plat::Prop::Alpha, 1);
    for (std::string_view o : {"spr_bedroom_ho_objects", "spr_bedroom_ho_box_closed", "spr_bedroom_ho_purse"})
      if (s.Exists(o)) s.Delete(o);
  });
  TakeSnapshots();
}

void ho_inwardrobe::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  // Takes the name as a string because most names here are put together on the spot.
  auto snap = [&s](HoSnapshots& into, const std::string& name) { into.Take(s, name); };
  start_.Clear();
  start_sh_.Clear();
  start_items_.Clear();
  // Stages count from 1 and the tables from 0, so stage `n` reads `kTasksSh[n - 1]`.
  for (int n = 1; n <= kStages; ++n) {
    const std::string_view task = TaskOf(n);
    const std::string object = Object(task);
    snap(start_, object);
    // The second shoe's shadow goes into `start_`, not `start_sh_`, so the replay restores it in
    // full and not just when it is missing: `ItemUse` changes its alpha.
    if (task == "shoes") snap(start_, Cat(object, "_2_shadow"));
    // A picture stage has more to bring back: the second object that fades in on the drop, and
    // both pictures of the task.
    if (IsPictureStage(n)) {
      snap(start_, Cat(object, "_2"));
      snap(start_items_, Picture(task));
      snap(start_items_, Cat(Picture(task), "_2"));
    }
    if (kTasksSh[static_cast<std::size_t>(n - 1)] == 1) snap(start_sh_, Cat(object, "_shadow"));
  }
}

void ho_inwardrobe::Load() {
  const bool story = progress::TypeInUse(plat_) == "std";
  Value& r = Rec();
  // The record holds the current stage and the number of stages. In the story a stage already
  // stored is kept, so the scene goes on where it was left; any other type starts again at 1 on
  // every load.
  if (!story || !r.contains("stage")) r["stage"] = Value::array({1, kStages});
}

void ho_inwardrobe::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  EnterFrame(kEnv);
  ho_.StartRecord();
  // The task is worked out here, ahead of the scene's changes, and handed to the panel at the end.
  Value tasks = stages_task();
  plat::Scene& s = plat_.scene();
  const int cur = Stage();
  // At the last stage the basket is put straight into the state that `OpenBasket` reaches by its
  // fade: open, the purse clickable, the lock's input off. Entering again at this stage does not
  // run that fade.
  if (cur == kStages) {
    if (s.Exists(kBoxClosed)) s.Delete(kBoxClosed);
    s.Set(kBoxOpen, plat::Prop::Alpha, 1);
    s.SetInput(kBoxOpen, true);
    // The purse may have been found already, so it is tested first.
    if (s.Exists(kPurse)) s.SetInput(kPurse, true);
    s.SetInput(kLock, false);
  } else {
    // Before the last stage the basket is shut and the purse takes no input, so it can't be found
    // ahead of its turn. This is set anew at each entry, as an earlier visit may have left the
    // basket open.
    s.Set(kBoxOpen, plat::Prop::Alpha, 0);
    s.SetInput(kBoxOpen, false);
    if (s.Exists(kPurse)) s.SetInput(kPurse, false);
    if (s.Exists(kBoxClosed)) s.Set(kBoxClosed, plat::Prop::Alpha, 1);
  }
  ShowPanelOrDialog(tasks);
}

void ho_inwardrobe::Open() {
  ho_.PlayTheme();
  if (Secret()) return;
  // The first tutorial belongs to the first picture, the second to the first plain find. `stage`
  // also shows "tutor_18" when stage 2 is reached during play; the call here covers entering with
  // stage 2 already current.
  if (Stage() == 1) ShowTutor("tutor_19");
  if (Stage() == 2) ShowTutor("tutor_18");
}

void ho_inwardrobe::ShowTutor(std::string_view tutor) {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  // A tutorial whose event is done is not shown again, so callers need not check for that.
  if (Secret() || !cmn || !core || cmn->IsEventDone(tutor)) return;
  if (tutor == "tutor_19")
    core->TutorialShow(tutor, 0, 512, 450, Value::array({Arrow(340, -180, -0.42), Arrow(100, 200, 3.14)}));
  else
    core->TutorialShow(tutor, 0, 512, 440, Value::array({Arrow(340, 0, -1.57), Arrow(100, 220, 3.14)}));
}

void ho_inwardrobe::PreClose() { ho_.Leave(HoScene::kTaskPanel); }

void ho_inwardrobe::Close() {
  if (common_impl* core = Core(plat_)) core->HideNote(0);
  // The panel's slot gives the picture back; the next entry's panel takes it again.
  const int cur = EnteredStage();
  // Plain find stages have no picture to give back.
  if (!IsPictureStage(cur)) return;
  // `kTasksImg` has one entry per picture stage, so the odd stage numbers are packed together:
  // stage 1 gives index 0, stage 3 gives 1, stage 5 gives 2.
  ho_.GiveBackPicture(Picture(kTasksImg[static_cast<std::size_t>((cur + 1) / 2 - 1)]), kPictures);
}

Value ho_inwardrobe::stages_task() {
  // The last argument is false at the last stage, when no further task follows.
  const int cur = Stage();
  return ho_.OneTask(TaskOf(cur), IsPictureStage(cur), cur < kStages);
}

// ---- the finds ----

void ho_inwardrobe::ItemUse(std::string_view object_name, std::string_view task_name) {
  // The names are copied because the fade's callback uses them after this call has returned, when
  // the views may no longer be valid.
  const std::string object(object_name);
  const std::string task(task_name);
  if (!TakeDrop(object, true)) return;
  plat::Animator& a = plat_.anim();
  const std::string second = Cat(object, "_2");
  // The find is reported from the callback, once the second object has faded in after 0.3; the
  // second shoe's shadow keeps the same pace.
  a.Start(second, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}},
          ctx::Again<ho_inwardrobe>(plat_, [object, task](ho_inwardrobe& m) {
            if (common_impl* c = Core(m.plat_)) c->Lock(0);
            m.ItemFound(object, task);
          }));
  if (task == "shoes") a.Start(Cat(object, "_2_shadow"), plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
}

void ho_inwardrobe::ItemFound(std::string_view object_name, std::string_view task_name) {
  const std::string object(object_name);
  const std::string task(task_name);
  plat::Scene& s = plat_.scene();
  std::vector<std::string> shadows = {Cat(object, "_shadow")};
  // The second shoe faded in with a shadow of its own.
  if (task == "shoes") shadows.push_back(Cat(object, "_2_shadow"));
  // Not every object casts a shadow, so each name is tested before it is deleted.
  for (const std::string& shadow : shadows)
    if (s.Exists(shadow)) s.Delete(shadow);
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(object, task, 1);
}

void ho_inwardrobe::stage(int n) {
  // The task comes from the stage on record, while `n` just picks the tutorial and the basket; the
  // record must already stand at `n` when this runs, or the panel would show the old task.
  Value tasks = stages_task();
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  if (n == 2) ShowTutor("tutor_18");
  if (n == kStages) OpenBasket();
}

void ho_inwardrobe::OpenBasket() {
  plat::Scene& s = plat_.scene();
  // The lock takes input while the basket opens and gives it up in the callback. The purse gets
  // its input there too, so a click can't find it before the basket has fully faded in.
  s.SetInput(kLock, true);
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kBasketSound);
  plat::Animator& a = plat_.anim();
  a.Start(kBoxOpen, plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}},
          ctx::Again<ho_inwardrobe>(plat_, [](ho_inwardrobe& m) {
            plat::Scene& sc = m.plat_.scene();
            sc.SetInput(kBoxOpen, true);
            if (sc.Exists(kPurse)) sc.SetInput(kPurse, true);
            sc.SetInput(kLock, false);
          }));
  if (s.Exists(kBoxClosed)) a.Start(kBoxClosed, plat::Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}});
}

void ho_inwardrobe::touch_bag(int n) { ho_.PlayTouch("bag", n, kBagSound); }

// ---- the replay ----

void ho_inwardrobe::CreateNewObjects() {
  // Restores objects and pictures but not the stage, which `Load` sets back to 1 outside the
  // story.
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  // A shadow still there keeps what it has.
  start_sh_.RestoreMissing(s);
  start_items_.Restore(s);
}

// ---- the view ----

std::vector<std::string> ho_inwardrobe::ViewState() {
  plat::Scene& s = plat_.scene();
  const plat::Input& in = plat_.input();
  auto where = [&](std::string_view object) -> std::string {
    // An object with no rectangle or no longer in the scene is reported as "nowhere"; otherwise
    // the centre is turned into screen coordinates and rounded. A rectangle at 100,50 sized 40 by
    // 20 has its centre at 120,60 in the field.
    const std::optional<plat::Rect> r = s.FieldRect(object);
    if (!r || !s.Exists(object)) return "nowhere";
    const plat::Point p = s.FieldToScreen({r->x + r->w / 2, r->y + r->h / 2});
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y))) + (in.TakesInput(object) ? "" : " (no input)");
  };
  std::vector<std::string> out;
  // After the last find the win follows.
  if (ViewEnded("wardrobe", out)) return out;
  const int cur = Stage();
  const std::string_view task = TaskOf(cur);
  const std::string name = plat_.strings().Get(Cat("tsk_inwardrobe_", task));
  out.push_back("stage " + std::to_string(cur) + " of " + std::to_string(kStages));
  // In a picture stage the line names both ends of the drag: the task picture's "_2" object as the
  // start and the object in the scene as the target. Other stages give just the object to click.
  if (IsPictureStage(cur))
    out.push_back("drag the picture of the " + name + " from " + where(Cat(Picture(task), "_2")) + " onto " +
                  where(Object(task)));
  else
    out.push_back("find the " + name + " at " + where(Object(task)));
  return out;
}

}  // namespace game
