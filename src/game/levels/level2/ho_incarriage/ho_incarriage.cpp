// The carriage scene: the intro and the start items, the doors' key objects,
// the finds, the four tools and the mechanism, the escape, and the replay.
#include "game/levels/level2/ho_incarriage/ho_incarriage.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_taskpanel_game.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/widget_ids.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;

constexpr std::string_view kShort = "incarriage";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_incarriage_env";
constexpr std::string_view kIntroVideo = "assets/levels/level2/ho_incarriage/vid_guards";
constexpr std::string_view kIntroVideoMusic = "assets/levels/level2/ho_incarriage/audio/aud_intro_lvl2";
constexpr std::string_view kIntroVoice = "assets/levels/level2/ho_incarriage/audio/aud_intro_lvl2_voc";
constexpr std::string_view kIntroMusic = "assets/levels/level2/ho_incarriage/audio/aud_intro_lvl2_mus";
constexpr std::string_view kEscapeVideo = "assets/levels/level2/rm_forestthicket/vid_salvationfromcarriage";
constexpr std::string_view kEscapeMusic = "assets/levels/level2/rm_forestthicket/audio/aud_salvationfromcarriage";
constexpr std::string_view kChainLock = "assets/levels/level2/ho_incarriage/audio/aud_opn_chain_lock2";
constexpr std::string_view kMechanism = "anm_incarriage_mechanism";
constexpr std::string_view kMechanismSequence = "mechanism";
constexpr std::string_view kUseGear = "anm_incarriage_use_gear";
constexpr std::string_view kUseWeight = "anm_incarriage_use_weight";
constexpr std::string_view kUseRune = "anm_incarriage_use_rune";
constexpr std::string_view kPickaxe1 = "anm_incarriage_use_pickaxe_1";
constexpr std::string_view kPickaxe2 = "anm_incarriage_use_pickaxe_2";
constexpr std::string_view kSawShadow = "spr_incarriage_saw_shadow";
// The intro's music gives way to the scene's theme this long after the opening.
constexpr double kIntroMusicTime = 36;
constexpr double kMusicFade = 2;
constexpr double kShadowFade = 0.15;
// The scissors and the snowman start their flight to the panel this far to the right.
constexpr double kFlightShift = 171;
// MechanismRest puts whichever animation it leaves showing on this frame.
constexpr double kRestFrame = 300;
// The replay's entry sets both leaves of the four doors to this Y, whatever an earlier visit left.
constexpr double kLeafShut = 89;
constexpr int kGlobalTask = 14;
// A door's state runs from 0 (shut) through 1 (open, its objects to find) to 2 (the tool's leaf);
// DoorsFit refuses anything above, and ViewState words the same three.
constexpr int kMaxDoorState = 2;

// PreOpen hides these and takes their input before the intro, and IntroEnd gives both back from
// the same list, so a widget added here is covered on both sides.
constexpr std::array<std::string_view, 6> kWidgets = {
    InterfaceWidget_TaskPanel, InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
    InterfaceWidget_BtnGuide,  InterfaceWidget_BtnMenu,   InterfaceWidget_BtnMap};

// The objects each of the eight steps changes, in the hint's order,
// restored for every replay.
const std::array<std::vector<std::string_view>, 8> kStepObjects = {{
    {"spr_incarriage_clock", "spr_incarriage_clock_shadow", "spr_incarriage_panel_doors_sil_1",
     "spr_incarriage_panel_doors_sil_1_done"},
    {"spr_incarriage_scales", "spr_incarriage_scales_shadow", "spr_incarriage_panel_doors_sil_2",
     "spr_incarriage_panel_doors_sil_2_done"},
    {"spr_incarriage_snowflake", "spr_incarriage_panel_doors_sil_3", "spr_incarriage_panel_doors_sil_3_done"},
    {"spr_incarriage_hammer", "spr_incarriage_panel_doors_sil_4", "spr_incarriage_panel_doors_sil_4_done"},
    {"spr_incarriage_panel_doors_itm_1", "obj_incarriage_use_lvl2hogear", "anm_incarriage_gear_chain",
     "spr_incarriage_gears_bl", "anm_incarriage_use_gear", "anm_incarriage_mechanism", "obj_incarriage_gears",
     "spr_incarriage_lock_2", "spr_incarriage_gear_1", "spr_incarriage_gear_2", "spr_incarriage_gear_3"},
    {"spr_incarriage_panel_doors_itm_2", "obj_incarriage_use_lvl2howeight", "anm_incarriage_weight_chain",
     "anm_incarriage_use_weight", "anm_incarriage_mechanism", "obj_incarriage_gears", "spr_incarriage_lock_2",
     "spr_incarriage_gear_1", "spr_incarriage_gear_2", "spr_incarriage_gear_3"},
    {"spr_incarriage_panel_doors_itm_3", "obj_incarriage_use_lvl2horune", "anm_incarriage_use_rune"},
    {"spr_incarriage_panel_doors_itm_4", "obj_incarriage_use_lvl2hopickaxe", "anm_incarriage_use_pickaxe_1",
     "anm_incarriage_use_pickaxe_2"},
}};

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s.append(b).append(c);
  return s;
}

// The eight steps in the hint's order: the silhouettes, then the tools.
// "the clock's", "the scales'".
std::string Possessive(std::string_view name) {
  return std::string(name) + (name.ends_with('s') ? "'" : "'s");
}

// The position in this list is also the index into kStepObjects and start_steps_: 0 to 3 are the
// keys, 4 is the gear, 7 the pickaxe. Reordering kKeys or kTools without kStepObjects would
// restore the wrong objects.
std::vector<std::string> StepNames() {
  std::vector<std::string> out;
  for (const ho_incarriage::Key& k : ho_incarriage::kKeys) out.emplace_back(k.step);
  for (const ho_incarriage::Tool& t : ho_incarriage::kTools) out.emplace_back(t.step);
  return out;
}

// The pointer goes into a static constexpr table, so it stays valid; an unknown name gives null,
// which ItemFound has to test.
const ho_incarriage::Task* FindTask(std::string_view name) {
  for (const ho_incarriage::Task& t : ho_incarriage::kTasks)
    if (t.name == name) return &t;
  return nullptr;
}

int_taskpanel_game* TaskPanel(plat::Platform& p) {
  interface* ui = ctx::Ui(p);
  return ui ? ui->WidgetAs<int_taskpanel_game>(InterfaceWidget_TaskPanel) : nullptr;
}

// UseKey and UseTool call this before they judge the drop, so the panel hears of the end of a drag
// on a miss as well as on a hit.
void PanelDrop(plat::Platform& p) { p.modules().Call("int_taskpanel_impl", "PanelDoorsObjDragDrop"); }

// Reads the table of the progress type it is given, not of the one in use. A missing table or a
// missing step counts as not done.
bool DoneIn(plat::Platform& p, std::string_view type, std::string_view step) {
  const Value& table = progress::Table(p, type);
  if (!table.is_object()) return false;
  const auto it = table.find(std::string(step));
  return it != table.end() && progress::IsDone(*it);
}

// What the gear's or the weight's end leaves: with its partner in, the
// mechanism at rest and the rune's place open; alone, its own animation at
// rest. A room part: it runs live and again at every chapter load.
void MechanismRest(plat::Platform& p, StorySteps steps, std::string_view own_anim, std::string_view partner) {
  plat::Scene& s = p.scene();
  // Either order of the two tools works, as each end asks about the other. Gear first: the weight
  // is not done, so the gear's own animation is put at rest. Weight next: the gear is done, so
  // this branch runs.
  if (steps.Done(partner)) {
    steps.Input(ho_incarriage::ToolPlace(3));
    if (s.Exists(kMechanism)) {
      steps.Show(kMechanism);
      s.Set(kMechanism, plat::Prop::Frame, kRestFrame);
    }
    // In live play UseTool has already deleted the two tool animations before the mechanism ran;
    // at a chapter load nothing has, so they are named here too.
    for (std::string_view o : {"obj_incarriage_gears", "spr_incarriage_lock_2", "anm_incarriage_use_gear",
                               "anm_incarriage_use_weight"})
      steps.Delete(o);
    return;
  }
  if (s.Exists(own_anim)) {
    steps.Show(own_anim);
    s.Set(own_anim, plat::Prop::Frame, kRestFrame);
  }
}

}  // namespace

std::string ho_incarriage::Silhouette(int door) { return "spr_incarriage_panel_doors_sil_" + std::to_string(door); }
std::string ho_incarriage::DoorTool(int door) { return "spr_incarriage_panel_doors_itm_" + std::to_string(door); }
// Doors count from 1 and the tables from 0. ToolPlace(3) reads kTools[2] and gives
// "obj_incarriage_use_lvl2horune"; a door outside 1 to 4 gives an empty name instead of reading
// past the table.
std::string ho_incarriage::ToolPlace(int door) {
  if (door < 1 || door > kDoors) return {};
  return Cat("obj_incarriage_", kTools[static_cast<std::size_t>(door - 1)].step);
}

ho_incarriage::ho_incarriage(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}),
      steps_(p, std::string(kRoom)) {
  Bind("ho_hint_progress_names", [] { return StepNames(); });
  Bind("change_stage_anim_type", [] { return Value("alp"); });
  Bind("ItemFound", &ho_incarriage::ItemFound);
  Bind("HoComplete", &ho_incarriage::HoComplete);
  Bind("win", &ho_incarriage::win);
  // The panel reports every task found; the scene goes on to its tools.
  Bind("stage_1", [] {});
  Bind("start_drag", &ho_incarriage::start_drag);
  // The step names themselves become the handlers: "use_lvl2hoclock" runs UseKey(1) and
  // "use_lvl2hopickaxe" runs UseTool(4). The door is captured by value because the loop variable
  // is gone when the handler runs.
  for (int d = 1; d <= kDoors; ++d) {
    Bind(std::string(kKeys[static_cast<std::size_t>(d - 1)].step), [this, d] { UseKey(d); });
    Bind(std::string(kTools[static_cast<std::size_t>(d - 1)].step), [this, d] { UseTool(d); });
  }
  Bind("ViewState", &ho_incarriage::ViewState);
}

void ho_incarriage::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // Without this reset a scene set up again after a win would ignore its next win, since nothing
  // else clears the flag.
  win_running_ = false;
  entered_as_ = "std";
  restart_ = false;
  InitMarked();
  // Whenever the scene is won (also at every chapter load): the thicket's
  // way in goes.
  ho_.RegisterWin([pp = &plat_] {
    plat::Scene& s = pp->scene();
    if (s.Exists(kGate)) s.Delete(kGate);
  });
  // The pictures have to be taken here, before the scene is entered and finds or tools move and
  // delete objects; CreateNewObjects can bring back no more than what they hold.
  TakeSnapshots();
}

// The eight steps and the chapter's start are rows of the scene's step
// table; only the gear's and the weight's end, which depends on the other,
// is written here.
void ho_incarriage::InitMarked() {
  steps_.Load(kPath);
  const std::string gear(kTools[0].step), weight(kTools[1].step);
  // The handlers outlive this method, so they own copies of the partner's name and of the steps
  // object. MechanismRest takes the name as a view, which the lambda's own string keeps valid
  // during the call.
  auto gear_end = [pp = &plat_, self = steps_, weight] { MechanismRest(*pp, self, kUseGear, weight); };
  auto weight_end = [pp = &plat_, self = steps_, gear] { MechanismRest(*pp, self, kUseWeight, gear); };
  steps_.On(gear, gear_end, true);
  // This is the event that UseTool raises when the tool's sequence is over, so in live play the
  // rest state is laid out after the animation and not at the drop.
  steps_.On(gear + "_end", gear_end, true);
  steps_.On(weight, weight_end, true);
  steps_.On(weight + "_end", weight_end, true);
}

void ho_incarriage::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  start_tasks_.Clear();
  for (const Task& t : kTasks) start_tasks_.Take(s, t.object);
  start_saw_shadow_.Clear();
  start_saw_shadow_.Take(s, kSawShadow);
  // Slot k holds the objects of step k in StepNames order. The gear's and the weight's lists share
  // the mechanism, the gears and the lock, so those are held in both slots.
  for (std::size_t k = 0; k < kStepObjects.size(); ++k) {
    start_steps_[k].Clear();
    for (std::string_view o : kStepObjects[k]) start_steps_[k].Take(s, o);
  }
}

bool ho_incarriage::DoorsFit(const Value& doors) {
  // The length is checked first because ViewState and the panel's layout count on four doors; a
  // list of three is refused.
  if (!doors.is_array() || doors.size() != static_cast<std::size_t>(kDoors)) return false;
  for (const Value& d : doors) {
    if (!d.is_number()) return false;
    const double v = plat::Num(d);
    // Accepts the whole numbers 0, 1 and 2. So [0, 1, 2, 2] fits, while 1.5, -1 and 3 do not; a
    // NaN fails the first comparison, as it equals nothing.
    if (v != std::floor(v) || v < 0 || v > kMaxDoorState) return false;
  }
  return true;
}

// The scene's one stage never advances: no door goes past 2.
bool ho_incarriage::StageFits(const Value& stage) {
  // Accepts [1, 1] alone. A pair such as [2, 1] would read as past the last stage in SetTasks and
  // start the win.
  return stage.is_array() && stage.size() == 2 && stage[0].is_number() && stage[1].is_number() &&
         plat::Num(stage[0]) == 1 && plat::Num(stage[1]) == 1;
}

void ho_incarriage::Load() {
  // A reference into the record itself, so the assignments below change the profile's data in
  // place.
  Value& r = ho_.Rec();
  // A replay and a record without a stage get the opening values here, with no log line and no
  // restart; a replay's objects are put back later by ReplaySetUp.
  if (ho_.Secret() || !r.is_object() || !r.contains("stage")) {
    r["stage"] = Value::array({1, 1});
    r["panel_doors"] = Value::array({0, 0, 0, 0});
    return;
  }
  // A won record is accepted whatever its lists hold, since SetTasks goes by the done mark before
  // it looks at the stage.
  if (progress::IsDone(r) || (StageFits(plat::Member(r, "stage")) && DoorsFit(plat::Member(r, "panel_doors"))))
    return;
  // A damaged or edited profile: the doors cannot be laid out, or the stage
  // would play the escape of a scene not won, so the scene starts over.
  plat_.trace().Log("[ho_incarriage] unreadable stage " + plat::DumpSafe(plat::Member(r, "stage")) +
                    " or panel doors " + plat::DumpSafe(plat::Member(r, "panel_doors")) + ": the scene starts over");
  r["stage"] = Value::array({1, 1});
  r["panel_doors"] = Value::array({0, 0, 0, 0});
  rec::Slot(r, rec::done) = 0;
  rec::Slot(r, rec::start) = 0;
  r["found"] = Value::array();
  // The step marks have to go together with the doors: a shut door whose key is still marked done
  // would refuse that key in UseKey. The chapter's start is not among these eight names, so its
  // mark stays and the intro is not played again by this reset.
  for (const std::string& step : StepNames()) {
    Value& sr = progress::RecordInUse(plat_, step);
    rec::Slot(sr, rec::done) = 0;
    rec::Slot(sr, rec::start) = 0;
  }
  // Only the record is mended at this point; the objects themselves come back in PreOpen.
  restart_ = true;
}

// ---- entering and leaving ----

void ho_incarriage::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  plat::Scene& s = plat_.scene();
  AnimCarriage();
  const bool secret = ho_.Secret();
  // The queued parts of the steps a damaged record had done have run by now.
  if (restart_ && !secret) {
    // It has to be true here: Load has already cleared the done marks, so with false
    // CreateNewObjects would skip all eight steps and leave their objects as they were.
    CreateNewObjects(true);
    restart_ = false;
  }
  // Open tests the opposite of this condition. The two must stay in step, because the lock taken
  // here is let go in Open's intro path.
  if (!secret && !steps_.Done(kStart)) {
    // Nothing of the carriage shows before the intro.
    cmn->Lock(1);
    if (interface* ui = ctx::Ui(plat_))
      for (std::string_view w : kWidgets) {
        ui->WidgetSetVisible(w, false, false);
        ui->WidgetSetInput(w, false);
      }
    // Tints the room black; IntroEnd sets it back to full colour when the video is over.
    s.SetColor(kRoom, 0, 0, 0);
    core->StopAllEnv();
  } else {
    s.SetColor(kRoom, 1, 1, 1);
    // Noted for Close, which must judge the steps by the progress type the scene was entered with.
    // In a replay ReplaySetUp writes "secret" over it.
    entered_as_ = progress::TypeInUse(plat_);
    ho_.Enter({kEnv}, false, [this] { ReplaySetUp(); });
    ho_.StartRecord();
    SetTasks();
  }
  // The story's entry ends here. What follows is for the replay, which puts the background
  // straight and the panel's doors shut.
  if (!secret) {
    if (auto* shell = plat_.modules().Get<common>("common")) shell->SetPreviousRoom(std::string(kExitRoom));
    return;
  }
  s.Set(kBack, plat::Prop::Y, 0);
  s.Set(kBack, plat::Prop::Angle, 0);
  for (int d = 1; d <= kDoors; ++d)
    for (std::string_view leaf : {"spr_int_taskpanel_panel_doors_1", "spr_int_taskpanel_panel_doors_2"})
      s.Set(Cat(leaf, std::to_string(d)), plat::Prop::Y, kLeafShut);
}

void ho_incarriage::Open() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  if (ho_.Secret() || steps_.Done(kStart)) {
    ho_.PlayTheme();
    return;
  }
  // Lets go the lock that PreOpen took for the first entry.
  cmn->Lock(0);
  // Marked before the video starts, not after, so the chapter's start counts as done even if the
  // video never reaches IntroEnd.
  steps_.SetDone(kStart);
  steps_.Call(kStart);
  // The change of music hangs on this timer and not on the video, so skipping the intro does not
  // bring the theme in early. win stops the timer; otherwise a quick escape would have the theme
  // start during its video.
  plat_.scene().TimerStart(kTimer, kIntroMusicTime, [pp = &plat_] {
    pp->sound().Stop(kIntroMusic, kMusicFade);
    if (common_impl* c = Core(*pp)) c->PlayAudio("mus", HoScene::kTheme, 1, true);
  });
  core->PlayAudio("mus", kIntroMusic, 1);
  // The intro's own music plays over the carriage's; a skip stops only the
  // video's track, and the intro music runs on to its time.
  core->PlayFullscreenVideo(kIntroVideo, ctx::Again<ho_incarriage>(plat_, [](ho_incarriage& m) { m.IntroEnd(); }),
                            kIntroVideoMusic, kIntroVoice, 0, 3.5, false, true, true);
}

// Does the work PreOpen left out on a first entry: colour, widgets, the record's start and the
// tasks. A step added to PreOpen's other branch may be needed here as well.
void ho_incarriage::IntroEnd() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  plat_.sound().Stop(kIntroVideoMusic);
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (interface* ui = ctx::Ui(plat_))
    for (std::string_view w : kWidgets) {
      ui->WidgetSetVisible(w, true, true);
      ui->WidgetSetInput(w, true);
    }
  cmn->ShowBbt("incarriage_open");
  if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
  core->StartTimePassing(kRoom);
  ho_.StartRecord();
  SetTasks();
  core->StopAllEnv(kEnv);
  core->PlayAudio("env", kEnv);
}

void ho_incarriage::SetTasks() {
  const Value& r = ho_.Rec();
  const Value& stage = plat::Member(r, "stage");
  // The first number is the current stage and the second the last one: [1, 1] is still in play,
  // [2, 1] is past the end. A missing or short list counts as past the end too.
  const bool staged = stage.is_array() && stage.size() >= 2 && plat::Num(stage[0]) <= plat::Num(stage[1]);
  // Entering a scene already won, or past its last stage, plays the escape instead of filling the
  // panel.
  if (progress::IsDone(r) || !staged) {
    win();
    return;
  }
  Value tasks = Value::array();
  for (const Task& t : kTasks)
    interface::TaskPanelTaskAdd(tasks, std::string(t.name), 1, 0, Value::array({Value::array({std::string(t.object)})}));
  if (interface_impl* panels = ctx::Panels(plat_)) panels->TaskPanelShow(tasks);
}

void ho_incarriage::PreClose() {
  ho_.Leave(HoScene::kTaskPanel);
  // ReplaySetUp lit the exit. HoComplete puts it out on a win, and this does so for a replay left
  // unfinished.
  if (!ho_.Secret()) return;
  if (port* hub = port::Of(plat_)) hub->GrmEventLightOff(kExitLight);
}

// Whatever of the panel's doors the scene has not used goes off the panel:
// it must not stay there outside the scene.
void ho_incarriage::Close() {
  plat::Animator& a = plat_.anim();
  // AnimCarriage's two tracks on the background are stopped here, so they do not run on after the
  // scene is closed.
  a.Stop(kBack, plat::Channel::Y);
  a.Stop(kBack, plat::Channel::Angle);
  plat::Scene& s = plat_.scene();
  for (int d = 1; d <= kDoors; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    // The key steps guard the silhouettes and the tool steps the tools. If the clock was used but
    // the gear was not, door 1 keeps its silhouette untouched and its tool is detached.
    if (!DoneIn(plat_, entered_as_, kKeys[i].step) && s.Exists(Silhouette(d))) s.Detach(Silhouette(d));
    if (!DoneIn(plat_, entered_as_, kTools[i].step) && s.Exists(DoorTool(d))) s.Detach(DoorTool(d));
  }
}

void ho_incarriage::AnimCarriage() {
  if (!plat_.scene().Exists(kBack)) return;
  plat::Animator& a = plat_.anim();
  // The background lies still until 6, then goes to 2, 0, -2 and back to 0 by 6.8, a short jolt.
  // This track and the tilt below both end on the value they start from, so a repeat shows no
  // jump; their lengths, 6.8 and 12, differ, so jolt and tilt do not keep falling together.
  a.Start(kBack, plat::Channel::Y,
          {{0, 0, {0}}, {6, 0, {0}}, {6.2, 0, {2}}, {6.4, 0, {0}}, {6.6, 0, {-2}}, {6.8, 0, {0}}}, nullptr, true);
  a.Start(kBack, plat::Channel::Angle, {{0, 0, {0}}, {3, 0, {0.005}}, {6, 0, {0}}, {9, 0, {-0.005}}, {12, 0, {0}}},
          nullptr, true);
}

// ---- the finds ----

void ho_incarriage::ItemFound(std::string_view object, std::string_view task_name) {
  const Task* task = FindTask(task_name);
  plat::Scene& s = plat_.scene();
  // A binding with another task or object is a fault of the scene data.
  if (!task || task->object != object) {
    plat_.trace().Seam("ho_incarriage: ItemFound of no task '" + plat::Printable(task_name) + "' with '" +
                       plat::Printable(object) + "'");
    return;
  }
  // An object already gone is not reported a second time.
  if (!s.Exists(object)) return;
  // The saw's shadow is an object of its own and would stay behind on the floor of the scene once
  // the saw flies off.
  if (task->name == "saw") steps_.Delete(kSawShadow);
  if (task->name == "scissors" || task->name == "snowman") {
    // The shift is measured in field coordinates, but SetPos wants the place under the parent. So
    // the point goes out to the field, moves, and comes back: field x 400 becomes 571, whatever
    // the parent's own position or scale.
    const plat::Point at = s.ToField(object);
    const std::string parent = s.ParentName(object);
    const plat::Point local = parent.empty() ? plat::Point{at.x + kFlightShift, at.y}
                                             : s.FromField(parent, {at.x + kFlightShift, at.y});
    s.SetPos(object, local.x, local.y);
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(object, task->name, 1);
}

// ---- the key objects and the tools ----

void ho_incarriage::start_drag(std::string_view name) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(name)) return;
  taken_ = std::string(name);
  // Kept in the parent's coordinates, the same that Miss hands back to SetPos, so no conversion is
  // needed on the way back.
  taken_from_ = s.GetPos(name);
  plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjStartDrag", Value::array({std::string(name)}));
  // Whether there is a shadow is asked of the scene: "spr_incarriage_clock_shadow" is faded out,
  // while a name without such an object is passed over.
  const std::string shadow = Cat(name, "_shadow");
  if (s.Exists(shadow)) steps_.Fade(shadow, 1, 0, kShadowFade);
}

// Let go anywhere but where it counts, the object lies again where it was
// taken up: left at the drop point it could hide under the task panel.
void ho_incarriage::Miss(std::string_view object) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
  plat::Scene& s = plat_.scene();
  // Moves the object only if it is the one start_drag noted. A drop with no such start would
  // otherwise throw it to a place remembered for something else.
  if (s.Exists(object) && taken_ == object) s.SetPos(object, taken_from_.x, taken_from_.y);
  taken_.clear();
  const std::string shadow = Cat(object, "_shadow");
  if (s.Exists(shadow)) steps_.Fade(shadow, 0, 1, kShadowFade);
}

void ho_incarriage::UseKey(int door) {
  if (door < 1 || door > kDoors) return;
  const Key& key = kKeys[static_cast<std::size_t>(door - 1)];
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  PanelDrop(plat_);
  const std::string sil = Silhouette(door);
  // The order matters: the overlap is asked only once the silhouette is known to exist. A key
  // whose step is done, or whose silhouette is not there, counts as a miss wherever it is let go.
  if (steps_.Done(key.step) || !plat_.scene().Exists(sil) || !plat_.input().Overlap(key.object, sil)) {
    Miss(key.object);
    return;
  }
  taken_.clear();
  const std::string step(key.step);
  // Marked before the door starts to open, so a second drop of the same key during the opening is
  // refused by the test above.
  steps_.SetDone(step);
  cmn->CallEventHandler(step + "_beg", kRoom);
  cmn->Lock(1, LockParams{.room = true});
  // May run after this method has returned, so it holds its own copy of the step's name and looks
  // the hub up again instead of keeping the pointer.
  auto opened = [pp = &plat_, step] {
    CmnHub* c = Cmn(*pp);
    if (!c) return;
    c->Lock(0);
    c->CallEventHandler(step + "_end", kRoom);
  };
  if (int_taskpanel_game* panel = TaskPanel(plat_)) {
    panel->OpenPanelDoor(door, opened);
    return;
  }
  // With no panel to open the door the end still has to run, or the room would stay locked and the
  // step's end event would never be raised.
  opened();
}

void ho_incarriage::UseTool(int door) {
  if (door < 1 || door > kDoors) return;
  const Tool& tool = kTools[static_cast<std::size_t>(door - 1)];
  CmnHub* cmn = Cmn(plat_);
  const StorySteps::Row* row = steps_.FindRow(tool.step);
  if (!cmn) return;
  PanelDrop(plat_);
  const std::string object = DoorTool(door);
  // Without its row (the table's load wrote why) the tool goes back to its door.
  bool ok = row && !steps_.Done(tool.step) && cmn->ApplyObj(object, ToolPlace(door));
  // The rune needs the mechanism working, the pickaxe the rune.
  if (tool.name == "rune") ok = ok && steps_.Done(kTools[0].step) && steps_.Done(kTools[1].step);
  if (tool.name == "pickaxe") ok = ok && steps_.Done(kTools[2].step);
  if (!ok) {
    Miss(object);
    return;
  }
  taken_.clear();
  const std::string step(tool.step);
  cmn->CallEventHandler(step + "_beg", kRoom);
  if (tool.name == "pickaxe") {
    // The pickaxe is marked done at once, unlike the other three tools, and the win is marked with
    // it, before HoComplete and the video or the replay's dialog.
    steps_.SetDone(step);
    steps_.SetDone(kWin);
    HoComplete();
    // In the story the escape video takes over straight away. In a replay the pickaxe's animations
    // play in the room and the extras dialog follows, without the video or the change of room.
    if (!ho_.Secret()) {
      cmn->Lock(0);
      cmn->CallEventHandler(step + "_end", kRoom);
      win();
      return;
    }
    cmn->Lock(1, LockParams{.room = true});
    // The two animations run side by side; only the other one carries the callback that unlocks
    // the room and opens the dialog.
    steps_.PlayAnim(kPickaxe2);
    plat_.scene().Set(kUseRune, plat::Prop::Alpha, 0);
    steps_.PlayAnim(kPickaxe1, [pp = &plat_] {
      if (CmnHub* c = Cmn(*pp)) c->Lock(0);
      pp->scene().TimerStop(kTimer);
      pp->modules().Call("int_dialog_secretroom", "ShowAnim");
    });
    return;
  }
  cmn->Lock(1, LockParams{.room = true});
  if (row->sound && !row->sound->empty()) steps_.Sound(*row->sound);
  // Gear, weight and rune are marked done when their sequence ends, not at the drop. The room lock
  // covers the time between, in which the step still reads as not done.
  auto finish = [pp = &plat_, self = steps_, step]() mutable {
    CmnHub* c = Cmn(*pp);
    if (!c) return;
    c->Lock(0);
    self.SetDone(step);
    c->CallEventHandler(step + "_end", kRoom);
  };
  std::string partner;
  if (tool.name == "gear") partner = kTools[1].step;
  if (tool.name == "weight") partner = kTools[0].step;
  // The rune has no partner, and the first of gear and weight finds the other not done; both cases
  // play their own sequence and finish.
  if (partner.empty() || !steps_.Done(partner)) {
    steps_.PlaySequence(row->sequence, finish);
    return;
  }
  // The second of the two sets the mechanism going.
  steps_.PlaySequence(row->sequence, [self = steps_, finish]() mutable {
    // Runs once the second tool's own sequence is over. Both tool animations go before the
    // mechanism plays, and finish waits for its end: for a weight put in last, the order is
    // weight, mechanism, then the weight marked done.
    self.Sound(kChainLock);
    self.Delete(kUseGear);
    self.Delete(kUseWeight);
    self.PlaySequence(kMechanismSequence, finish);
  });
}

// ---- the end ----

void ho_incarriage::HoComplete() {
  ho_.Complete();
  if (!ho_.Secret()) return;
  plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  if (port* hub = port::Of(plat_)) hub->GrmEventLightOff(kExitLight);
}

void ho_incarriage::win() {
  // SetTasks, UseTool and the bound "win" can all lead here; the flag lets one of them start the
  // video, and it is set only after the hubs are found, so a call that gives up early does not
  // block a later one.
  if (win_running_) return;
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  win_running_ = true;
  core->StopAllEnv();
  // Either track may be playing, depending on whether the escape comes before or after the timer's
  // change of music, so both are stopped.
  plat_.sound().Stop(kIntroMusic, kMusicFade);
  plat_.sound().Stop(HoScene::kTheme, kMusicFade);
  plat_.scene().TimerStop(kTimer);
  core->PlayFullscreenVideo(kEscapeVideo,
                            [pp = &plat_] {
                              // Turned black before the room changes, so the carriage does not
                              // show again between the video and the thicket.
                              pp->scene().SetColor(kRoom, 0, 0, 0);
                              CmnHub* c = Cmn(*pp);
                              if (!c) return;
                              c->CallEventHandler(kWin, kRoom);
                              c->GotoRoom(kExitRoom);
                            },
                            kEscapeMusic, {}, 1, 3.5, false, true);
}

// ---- the replay ----

void ho_incarriage::ReplaySetUp() {
  entered_as_ = "secret";
  // With false, only the steps marked done in the record in use are laid out again; the twelve
  // finds are restored in any case.
  CreateNewObjects(false);
  Value& r = ho_.Rec();
  // Load gives a replay the same values, but a replay can be entered with the lists as the last
  // one left them, so they are set again at entry.
  r["stage"] = Value::array({1, 1});
  r["panel_doors"] = Value::array({0, 0, 0, 0});
  if (port* hub = port::Of(plat_)) {
    hub->GrmEventLightOn(kExitLight);
    if (hub->isPortable() == 1) plat_.touch().SetMultiTouch(true);
  }
}

// `all`: every step's objects back (a scene that starts over), not only
// those of the steps done.
void ho_incarriage::CreateNewObjects(bool all) {
  plat::Scene& s = plat_.scene();
  start_tasks_.Restore(s);
  start_saw_shadow_.RestoreMissing(s);
  const std::vector<std::string> steps = StepNames();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Value& r = progress::RecordInUse(plat_, steps[k]);
    // An undone step's objects are left as they are. When the gear is done and the weight is not,
    // the gear's list alone brings back the shared mechanism, gears and lock.
    if (!all && !progress::IsDone(r)) continue;
    rec::Slot(r, rec::done) = 0;
    rec::Slot(r, rec::start) = 0;
    start_steps_[k].Restore(s);
  }
}

// ---- the view ----

std::vector<std::string> ho_incarriage::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  auto point = [&](plat::Point field) { return ScreenPoint(plat_, field); };
  // In words only: where a thing is, or why a pointer cannot reach it now.
  auto where = [&](std::string_view object) { return ReachWords(plat_, object); };
  std::vector<std::string> out;
  if (progress::IsDone(ho_.Rec())) {
    out.push_back("carriage: won");
    return out;
  }
  int left = 0;
  // Counts the objects still in the scene, also those behind shut doors. With three found the line
  // reads "9 of 12 to find", though fewer may be listed below, where an object must take input as
  // well.
  for (const Task& t : kTasks) left += s.Exists(t.object) ? 1 : 0;
  out.push_back("carriage: " + std::to_string(left) + " of " + std::to_string(kTasks.size()) + " to find");
  const auto doors = int_taskpanel_game::PanelDoors(plat_, kShort);
  for (int d = 1; d <= kDoors; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    // With no door list to read, all four doors are told as shut.
    const int state = doors ? (*doors)[i] : 0;
    std::string line = "door " + std::to_string(d) + ": ";
    if (state == 0) {
      line += "shut";
      // Only once the panel holds it on the door's leaf.
      if (s.Exists(Silhouette(d)) && s.ParentName(Silhouette(d)) != kRoom)
        line += ", the " + Possessive(kKeys[i].name) + " silhouette at " + point(s.ToField(Silhouette(d)));
    } else if (state == 1) {
      // From here on the state is known to be 1 or more; the tool is offered only in state 2,
      // while its step is open and its object exists.
      line += "open, its three objects to find";
    } else if (!steps_.Done(kTools[i].step) && s.Exists(DoorTool(d))) {
      line += "the " + std::string(kTools[i].name) + " to take" + where(DoorTool(d));
    } else {
      line += "its " + std::string(kTools[i].name) + " used";
    }
    out.push_back(line);
  }
  for (const Task& t : kTasks) {
    if (!s.Exists(t.object) || !in.TakesInput(t.object)) continue;
    out.push_back(plat_.strings().Get(Cat("tsk_incarriage_", t.name)) + where(t.object));
  }
  for (const Key& k : kKeys)
    if (s.Exists(k.object) && !steps_.Done(k.step))
      out.push_back("the " + std::string(k.name) + where(k.object));
  for (int d = 1; d <= kDoors; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    // A place is named while its tool is still to be used. The rune's is marked as taking nothing
    // until MechanismRest turns its input on.
    if (steps_.Done(kTools[i].step) || !s.Exists(ToolPlace(d))) continue;
    const bool open = in.TakesInput(ToolPlace(d));
    out.push_back("the " + std::string(kTools[i].name) + "'s place at " + point(s.ToField(ToolPlace(d))) +
                  (open ? "" : ", takes nothing yet"));
  }
  // The same two marks that UseTool asks of the rune, so "working" here means that the rune can be
  // used.
  const bool gear = steps_.Done(kTools[0].step), weight = steps_.Done(kTools[1].step);
  out.push_back(std::string("mechanism: ") + (gear && weight ? "working" : gear ? "the gear in, the weight missing"
                                                               : weight     ? "the weight in, the gear missing"
                                                                            : "still"));
  return out;
}

}  // namespace game
