// The troll's cave: entering and leaving, the stages, the picture drops, the
// finds with their moves and part flights, the whole bucket, the bats, the
// win and the replay's restore.
#include "game/levels/level4/ho_introllscave/ho_introllscave.h"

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
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using Placement = ho_introllscave::Placement;

constexpr std::string_view kShort = "introllscave";
constexpr std::string_view kExit = "grm_introllscave_trollrift";
constexpr std::string_view kExitRoom = "mg_trollrift";
constexpr std::string_view kPictures = "obj_introllscave_pictures";
constexpr std::string_view kLock = "obj_introllscave_lock";
constexpr std::string_view kFly = "obj_introllscave_fly";
constexpr std::string_view kLooseParts = "obj_introllscave_bucket_parts";
constexpr std::string_view kAssembled = "obj_introllscave_bucket_parts_2";
constexpr std::string_view kWhole = "obj_introllscave_bucket_whole";
constexpr std::string_view kBucket = "spr_introllscave_bucket";
constexpr std::string_view kBucketShadow = "spr_introllscave_bucket_shadow";
constexpr std::string_view kSaddleBefore = "spr_introllscave_saddle_bl";
constexpr std::string_view kSaddleAfter = "spr_introllscave_saddle_bl_2";
constexpr std::string_view kPicture = "spr_introllscave_picture";
constexpr std::string_view kPicture2 = "spr_introllscave_picture_2";
constexpr std::string_view kWinPicture = "spr_introllscave_win";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_trollrift_env";
constexpr std::string_view kBatSound = "assets/levels/level4/ho_introllscave/audio/aud_xx_clk_bat";
constexpr std::string_view kBatSound2 = "assets/levels/level4/ho_introllscave/audio/aud_xx_clk_bat2";
// The saddle is the ninth entry of kTasks, and stages count from 1. This number has to follow it
// if the task list is ever reordered, because MoveObject and DrawScene swap the saddle's
// background by it.
constexpr int kSaddleStage = 9;
// Seconds an object takes to slide aside. The second saddle background finishes its fade at the
// same 0.4.
constexpr double kMove = 0.4;

// By stage 1 to 12: the object's start and end.
constexpr std::array<Placement, 12> kObjectStart = {{{439, 309, 0}, {613, 422, 0}, {490, 501, 0}, {543, 161, 0},
                                                     {809, 219, 0}, {143, 364, 0}, {325, 551, 0}, {770, 439, 0},
                                                     {938, 422, 0}, {161, 110, 0}, {114, 510, 0}, {916, 86, 0}}};
// The third number is the angle at the end of the slide; every start angle is 0. The rows go by
// stage, and the bucket has none because it never slides.
constexpr std::array<Placement, 12> kObjectEnd = {{{316, 242, 0}, {663, 260, 0.29}, {538, 606, -0.25},
                                                   {448, 93, 0}, {890, 285, 0.54}, {37, 366, 0.36},
                                                   {359, 670, 0.77}, {701, 453, -0.07}, {1007, 311, -0.61},
                                                   {93, 139, 0.05}, {219, 553, 0}, {851, 73, 0.09}}};
// By part 1 to 12: where it lies, and its place on the bucket.
constexpr std::array<Placement, 12> kPartLoose = {{{440, 317}, {593, 437}, {560, 167}, {142, 358}, {772, 478},
                                                   {158, 117}, {490, 498}, {803, 241}, {341, 580}, {933, 87},
                                                   {951, 443}, {105, 534}}};
// Both part tables go by part number, not by stage. Stage 3 uncovers part 7, so its flight reads
// the seventh rows: from 490, 498 to 634, 597.
constexpr std::array<Placement, 12> kPartOnBucket = {{{609, 630}, {661, 610}, {716, 601}, {729, 627}, {673, 549},
                                                      {632, 590}, {634, 597}, {683, 629}, {621, 618}, {682, 577},
                                                      {651, 621}, {709, 620}}};

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s.append(b).append(c);
  return s;
}
// For the task "picture" this gives the same name as kPicture, and with "_2" added the same as
// kPicture2.
std::string Object(std::string_view task) { return Cat("spr_introllscave_", task); }
std::string Picture(std::string_view task) { return Cat("spr_introllscave_", task, "_task_img"); }
std::string FlyCopy(std::string_view task) { return Cat("obj_introllscave_", task, "_fly"); }
std::string Loose(int part) { return "spr_introllscave_bucket_part_" + std::to_string(part); }
std::string Piece(int part) { return "spr_introllscave_bucket_" + std::to_string(part); }
// A picture task: an even stage before the last.
bool IsPictureStage(int stage) { return stage >= 2 && stage % 2 == 0 && stage < ho_introllscave::kStages; }
// Turns a number counted from 1 into an array index. A 0 would wrap round to a huge index, so
// callers check the range first.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
// Gives 0 for the bucket stage and for numbers outside the list, which uncover no part.
int PartOf(int stage) { return stage >= 1 && stage < ho_introllscave::kStages ? ho_introllscave::kParts[Ix(stage)] : 0; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

}  // namespace

// A stage outside 1 to 12 gives an all-zero placement instead of reading past the table; stage 13
// falls under this too.
Placement ho_introllscave::ObjectStart(int stage) { return stage >= 1 && stage < kStages ? kObjectStart[Ix(stage)] : Placement{}; }
Placement ho_introllscave::ObjectEnd(int stage) { return stage >= 1 && stage < kStages ? kObjectEnd[Ix(stage)] : Placement{}; }
Placement ho_introllscave::PartLoose(int part) { return part >= 1 && part <= 12 ? kPartLoose[Ix(part)] : Placement{}; }
Placement ho_introllscave::PartOnBucket(int part) {
  return part >= 1 && part <= 12 ? kPartOnBucket[Ix(part)] : Placement{};
}
// Straight-line distance times 0.002, capped at 0.6 seconds. Part 7 travels 144 across and 99 up,
// about 175 units, and takes about 0.35; part 1 travels about 356 units, which would be 0.71, so
// it gets 0.6.
double ho_introllscave::FlightTime(int part) {
  const Placement a = PartLoose(part), b = PartOnBucket(part);
  return std::min(kMaxFlight, kPerUnit * std::hypot(b.x - a.x, b.y - a.y));
}

bool ho_introllscave::StageReadable(const Value& stage) { return HoScene::StageFits(stage, kStages); }

ho_introllscave::ho_introllscave(plat::Platform& p)
    : StagedScene(p, {.names = {.room = std::string(kRoom),
                                .short_name = std::string(kShort),
                                .exit_room = std::string(kExitRoom),
                                .exit = std::string(kExit),
                                .gate = std::string(kGate)},
                      .tasks = kTasks,
                      .tasks_img = kTasksImg,
                      .story = "ext"}) {
  Bind("touch_bat", &ho_introllscave::touch_bat);
}

void ho_introllscave::Init() {
  if (!InitFrame()) return;
  // The reward, also at every chapter load with the cave won; the look at
  // re-entry comes from the stage alone, so no rebuild from the finds.
  ho_.RegisterWin(
      [pp = &plat_] {
        // The handler holds the platform and not the module. It may run more than once, so the
        // gate is looked up before it is deleted.
        if (interface* m = interface::Of(*pp)) m->InventoryItemAdd("inv_bucket", kWinPicture);
        plat::Scene& s = pp->scene();
        if (s.Exists(kGate)) s.Delete(kGate);
      },
      false);
  // Taken while the objects still stand as loaded; DrawScene and the finds delete and move them
  // later, and the replay is restored from this.
  TakeSnapshots();
}

void ho_introllscave::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  // Emptied first, so that a second Init does not add to the earlier snapshots.
  start_.Clear();
  start_items_.Clear();
  for (int n = 1; n <= kStages; ++n) {
    const std::string_view task = TaskOf(n);
    start_.Take(s, Object(task));
    // The bucket has no second sprite, fly copy or task picture, so its object alone is taken.
    if (n == kStages) break;
    start_.Take(s, Cat(Object(task), "_2"));
    start_.Take(s, FlyCopy(task));
    if (IsPictureStage(n)) {
      start_items_.Take(s, Picture(task));
      start_items_.Take(s, Cat(Picture(task), "_2"));
    }
  }
  for (std::string_view o : {kSaddleBefore, kSaddleAfter, kWhole, kBucketShadow}) start_.Take(s, o);
  // The loose parts with their shadows, and the bucket taking shape.
  start_.Take(s, kLooseParts);
  start_.Take(s, kAssembled);
}

void ho_introllscave::CheckStage() { ho_.CheckStage(kStages); }

void ho_introllscave::Load() {
  Value& r = Rec();
  // A replay starts at stage 1 whatever the record held, and so does a record without a stage.
  // Otherwise the saved pair is kept and checked.
  if (progress::InReplay(plat_) || !r.contains("stage")) {
    r["stage"] = Value::array({1, kStages});
    return;
  }
  CheckStage();
}

void ho_introllscave::PreOpen() {
  common_impl* core = Core(plat_);
  if (!core) return;
  EnterFrame(kEnv);
  // The story's stage is checked again before the task list and the look are built from it. A
  // replay had its pair written fresh in Load.
  if (!Secret()) CheckStage();
  ho_.StartRecord();
  Value tasks = stages_task();
  DrawScene();
  ShowPanelOrDialog(tasks);
}

void ho_introllscave::Open() { ho_.PlayTheme(); }

void ho_introllscave::PreClose() { ho_.Leave(HoScene::kTaskPanel); }

// Uses the stage from EnteredStage. Picture tasks fall on even stages, so half the stage counts
// them: stage 4 gives 2, the second entry of kTasksImg, which is "lute".
void ho_introllscave::Close() {
  // The panel's line gives the picture back; the next entry's panel takes it again.
  const int cur = EnteredStage();
  if (!IsPictureStage(cur)) return;
  ho_.GiveBackPicture(Picture(kTasksImg[Ix(cur / 2)]), kPictures);
}

// Past the last stage the list is empty and the scene's double hint entry is dropped. Otherwise it
// holds the one task of the current stage.
Value ho_introllscave::stages_task() {
  const int cur = Stage();
  if (cur > kStages) {
    if (Hubs* h = HubsOf(plat_)) h->game.double_hint.erase(std::string(kShort));
    return Value::array();
  }
  return ho_.OneTask(TaskOf(cur), IsPictureStage(cur), cur < kStages);
}

// ---- the look from the stage ----

void ho_introllscave::DrawScene() {
  plat::Scene& s = plat_.scene();
  const int cur = Stage();
  // Puts each finished stage straight into its end look, with no animation. At stage 4 this covers
  // 1 to 3; at 13 and 14 it covers all twelve, since the bucket itself has no end placement.
  for (int i = 1; i < std::min(cur, kStages); ++i) {
    const int p = PartOf(i);
    for (const std::string& o : {Loose(p), Cat(Loose(p), "_sh"), FlyCopy(TaskOf(i))})
      if (s.Exists(o)) s.Delete(o);
    s.Set(Piece(p), plat::Prop::Alpha, 1);
    const Placement end = ObjectEnd(i);
    const std::string object = Object(TaskOf(i));
    // In stage 2 it is the second sprite that slides aside, as in ItemUse, so that one gets the
    // end placement while input is still switched off on the first.
    const std::string moved = i == 2 ? std::string(kPicture2) : object;
    // A track still running would go on writing over the position and angle set next.
    plat_.anim().StopAll(moved);
    s.SetPos(moved, end.x, end.y);
    s.Set(moved, plat::Prop::Angle, end.angle);
    s.SetInput(object, false);
    if (i == 2) {
      s.Set(kPicture2, plat::Prop::Alpha, 1);
      s.Set(kPicture, plat::Prop::Alpha, 0);
    } else if (s.Exists(Cat(object, "_2"))) {
      s.Set(Cat(object, "_2"), plat::Prop::Alpha, 1);
    }
    if (IsPictureStage(i) && s.Exists(Picture(TaskOf(i)))) {
      s.Set(Picture(TaskOf(i)), plat::Prop::Alpha, 0);
      s.SetInput(Picture(TaskOf(i)), false);
    }
    if (i == kSaddleStage) {
      // Already gone if an earlier entry drew this stage, hence the check.
      if (s.Exists(kSaddleBefore)) s.Delete(kSaddleBefore);
      s.Set(kSaddleAfter, plat::Prop::Alpha, 1);
    }
  }
  // An earlier play leaves the flown parts attached to kFly, standing at the bucket and faded out.
  // The replay hangs them back under their own parent at the loose places, shows their shadows and
  // hides the pieces on the bucket.
  if (Secret()) {
    s.Set(kAssembled, plat::Prop::Alpha, 1);
    for (int p : kParts) {
      if (!s.Exists(Loose(p))) continue;
      s.Attach(Loose(p), kLooseParts);
      const Placement at = PartLoose(p);
      s.SetPos(Loose(p), at.x, at.y);
      s.Set(Loose(p), plat::Prop::Alpha, 1);
      if (s.Exists(Cat(Loose(p), "_sh"))) s.Set(Cat(Loose(p), "_sh"), plat::Prop::Alpha, 1);
      s.Set(Piece(p), plat::Prop::Alpha, 0);
    }
  }
  // True at stage 13 alone: at 14 the bucket has been taken, so neither the whole one nor the
  // assembled one may show.
  const bool whole = cur == kStages;
  s.Set(kWhole, plat::Prop::Alpha, whole ? 1 : 0);
  s.SetInput(kWhole, whole);
  if (s.Exists(kBucket)) s.SetInput(kBucket, whole);
  s.Set(kAssembled, plat::Prop::Alpha, whole ? 0 : 1);
  // ShowWholeBucket switches this lock on until its fade ends; leaving in between must not keep
  // the next entry blocked.
  s.SetInput(kLock, false);
  // Has to come after the line that sets kAssembled from `whole`, because at stage 14 that line
  // has just made it visible.
  if (progress::IsDone(Rec()) || cur > kStages) {
    if (s.Exists(kBucketShadow)) s.Delete(kBucketShadow);
    s.Set(kAssembled, plat::Prop::Alpha, 0);
  }
}

// ---- the finds ----

void ho_introllscave::ItemUse(std::string_view object_name, std::string_view task_name) {
  const std::string object(object_name);
  const std::string task(task_name);
  // A drop counts only in a picture stage and only for that stage's own task.
  if (!TakeDrop(object, IsPictureStage(Stage()) && TaskOf(Stage()) == task)) return;
  plat::Animator& a = plat_.anim();
  if (task == "picture") a.Start(kPicture, plat::Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
  const std::string second = Cat(object, "_2");
  // The picture's own second sprite is what moves aside then.
  const std::string found = task == "picture" ? std::string(kPicture2) : object;
  // The find waits until the second sprite has faded in. The scene is looked up again at that
  // moment, and the names travel as copies because the views passed in may be gone.
  plat::Action go = ctx::Again<ho_introllscave>(plat_, [found, task](ho_introllscave& m) {
    if (common_impl* c = Core(m.plat_)) c->Lock(0);
    m.ItemFound(found, task);
  });
  // Start gives 0 when no track began. The action is then called directly, or the drop would never
  // become a find.
  if (a.Start(second, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, go) == 0) go();
}

void ho_introllscave::ItemFound(std::string_view object_name, std::string_view task_name) {
  const std::string object(object_name);
  const std::string task(task_name);
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const int cur = Stage();
  // Only the stage's own task counts (a click left over from a swap does nothing).
  if (cur > kStages || TaskOf(cur) != task) return;
  plat::Scene& s = plat_.scene();
  // The whole bucket goes to the task panel itself: no copy is shown, nothing slides aside and no
  // part is uncovered.
  if (task == "bucket") {
    if (s.Exists(kBucketShadow)) s.Delete(kBucketShadow);
    cmn->HoTaskFind(object, task, 1);
    return;
  }
  // Switched off before the slide starts, so a second click on the moving object cannot count
  // again.
  s.SetInput(object, false);
  // Read before the task panel moves the stage on.
  MoveObject(object, cur);
  const std::string copy = FlyCopy(task);
  // The copy is what is handed over as the find, since the object itself stays in the cave and
  // slides aside.
  if (s.Exists(copy)) s.Set(copy, plat::Prop::Alpha, 1);
  cmn->HoTaskFind(copy, task, 1);
}

void ho_introllscave::MoveObject(const std::string& object, int stage) {
  plat::Animator& a = plat_.anim();
  if (stage == kSaddleStage) {
    a.Start(kSaddleBefore, plat::Channel::Alpha, {{0, 0, {1}}, {0.1, 0, {0}}});
    // Stays unseen for 0.3 seconds while the saddle is moving, then fades in as the slide ends at
    // 0.4.
    a.Start(kSaddleAfter, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.4, 0, {1}}});
  }
  // Always from the stored start, not from where the object stands.
  const Placement from = ObjectStart(stage), to = ObjectEnd(stage);
  // Worked out now and carried along as a number, because the saved stage may have moved on by the
  // time the slide ends.
  const int part = PartOf(stage);
  a.Start(object, plat::Channel::Angle, {{0, 0, {from.angle}}, {kMove, 0, {to.angle}}});
  plat::Action fly = ctx::Again<ho_introllscave>(plat_, [part](ho_introllscave& m) { m.PartFly(part); });
  // The part flies at the end of the slide, or at once if the slide could not start.
  if (a.Start(object, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {kMove, 0, {to.x, to.y}}}, fly) == 0) fly();
}

void ho_introllscave::PartFly(int part) {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  const std::string loose = Loose(part);
  a.Start(Cat(loose, "_sh"), plat::Channel::Alpha, {{0, 0, {1}}, {0.1, 0, {0}}});
  if (!s.Exists(loose)) return;
  // Changes the parent first and then sets the position from the table, so the flight starts at
  // the part's loose place under the new parent.
  if (s.Exists(kFly)) s.Attach(loose, kFly);
  const Placement from = PartLoose(part), to = PartOnBucket(part);
  s.SetPos(loose, from.x, from.y);
  // Cross-fades the flown part into the piece drawn on the bucket. Both end where DrawScene would
  // put them for a finished stage: the piece visible, the loose part unseen.
  plat::Action land = [pp = &plat_, loose, piece = Piece(part)] {
    plat::Animator& an = pp->anim();
    an.Start(loose, plat::Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    an.Start(piece, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
  };
  if (a.Start(loose, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {FlightTime(part), 0, {to.x, to.y}}}, land) == 0)
    land();
}

void ho_introllscave::stage(int n) {
  Value tasks = stages_task();
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  // All twelve parts are found by now, and the bucket becomes the object to click.
  if (n == kStages) ShowWholeBucket();
}

void ho_introllscave::ShowWholeBucket() {
  plat::Scene& s = plat_.scene();
  s.SetInput(kLock, true);
  plat::Animator& a = plat_.anim();
  a.Start(kAssembled, plat::Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}});
  // Writes the end values outright, so the result is the same whether the fade ran or could not
  // start, and matches what DrawScene shows at stage 13. The bucket takes clicks from here on, not
  // during the fade.
  plat::Action shown = ctx::Again<ho_introllscave>(plat_, [](ho_introllscave& m) {
    plat::Scene& sc = m.plat_.scene();
    sc.Set(kWhole, plat::Prop::Alpha, 1);
    sc.SetInput(kWhole, true);
    if (sc.Exists(kBucket)) sc.SetInput(kBucket, true);
    sc.SetInput(kLock, false);
    sc.Set(kAssembled, plat::Prop::Alpha, 0);
  });
  if (a.Start(kWhole, plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}}, shown) == 0) shown();
}

void ho_introllscave::touch_bat(int n) { ho_.PlayTouch("bat", n, n == 1 ? kBatSound : kBatSound2); }

// ---- the replay ----

void ho_introllscave::CreateNewObjects() {
  // Brings back what the last play deleted or changed; DrawScene then builds the stage's look on
  // top.
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  start_items_.Restore(s);
}

// ---- the view ----

std::vector<std::string> ho_introllscave::ViewState() {
  auto where = [&](std::string_view object) { return AtScreenPoint(plat_, object); };
  std::vector<std::string> out;
  // After the bucket's find the completion follows.
  if (ViewEnded("troll's cave", out)) {
    out.back() = WithReward(plat_, out.back(), "introllscave");
    return out;
  }
  const int cur = Stage();
  const std::string_view task = TaskOf(cur);
  const std::string name = plat_.strings().Get(Cat("tsk_introllscave_", task));
  // One part is in place for each finished stage, so stage 5 reports 4 of 12 and stage 13 reports
  // 12 of 12.
  out.push_back("stage " + std::to_string(cur) + " of " + std::to_string(kStages) + "; bucket parts in place: " +
                std::to_string(cur - 1) + " of 12");
  // A picture stage needs two places, where the dragged piece is and where it goes; the other
  // stages need only the object.
  if (IsPictureStage(cur))
    out.push_back("drag the missing piece of the " + name + where(Cat(Picture(task), "_2")) + " onto the " + name +
                  where(Object(task)));
  else
    out.push_back("find the " + name + where(Object(task)));
  return out;
}

}  // namespace game
