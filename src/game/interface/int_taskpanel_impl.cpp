/*
 * Shows the task panel: its slides, slot texts and pictures, the flights of found objects, the
 * change between stages and the panel doors. The core decides what a slot holds and calls in here;
 * most animations report back to it when they end. Anything that depends on the scene is read from
 * its "ho_" module or its "win_" record at the time of use. Flights can outlast the list they
 * began on, so their callbacks check that the same showing is still up. A stage change runs in a
 * fixed order: old list out, new list laid out, new list in, stored list cleared.
 */
#include "game/interface/int_taskpanel_impl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/interface/int_taskheader_impl.h"
#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/interface/int_taskpanel_game.h"
#include "game/interface/skin_anim.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

using plat::Value;
using skin_anim::Axis;

namespace {

constexpr std::string_view kTop = "int_top";
constexpr std::string_view kHeaderRoot = "int_taskheader_impl";
constexpr std::string_view kInventoryRoot = "int_inventory_impl";

// A field of the scene module "ho_<scene>": its modules answer their fields
// as named operations without arguments (null when absent).
Value SceneField(plat::Platform& p, std::string_view scene, std::string_view field) {
  Value v;
  // An empty scene name is turned away first, so no module called just "ho_" is asked.
  if (scene.empty() || !p.modules().CallIfDefined("ho_" + std::string(scene), field, Value::array(), &v)) return Value();
  return v;
}

// No record, or a found field that isn't a list, counts as nothing found.
int FoundCount(plat::Platform& p, std::string_view scene) {
  const Value* record = progress::FindInUse(p, "win_" + std::string(scene));
  if (!record) return 0;
  const Value& found = plat::Member(*record, "found");
  return found.is_array() ? static_cast<int>(found.size()) : 0;
}

// The track sets the object to the from value at once, so callers pass the alpha it is expected to
// have already, or it will jump.
void Fade(plat::Platform& p, std::string_view object, double from, double to, double seconds,
          plat::Action on_end = nullptr) {
  p.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}}, std::move(on_end));
}

}  // namespace

int_taskpanel_impl::int_taskpanel_impl(plat::Platform& p) : TaskPanelSkin(p) {
  Bind("IsTaskImg", [this](std::string_view task_id) { return IsTaskImg(task_id); });
  Bind("ShowedTaskCountNumSet", &int_taskpanel_impl::ShowedTaskCountNumSet);
  Bind("IconShowAnim", &int_taskpanel_impl::IconShowAnim);
  Bind("IconHideAnim", &int_taskpanel_impl::IconHideAnim);
  Bind("IsAllPanelDoorsItmUsed", &int_taskpanel_impl::IsAllPanelDoorsItmUsed);
  Bind("PanelDoorsObjStartDrag", &int_taskpanel_impl::PanelDoorsObjStartDrag);
  Bind("PanelDoorsObjDragDrop", &int_taskpanel_impl::PanelDoorsObjDragDrop);
}

int_taskpanel_game* int_taskpanel_impl::Core() const { return plat_.modules().Get<int_taskpanel_game>(kCore); }

std::string int_taskpanel_impl::TaskLineHub(int line) { return "obj_int_taskpanel_tasks_line_" + std::to_string(line); }
// The first digit picks the layer and the second the door, so the outer leaf of door 4 ends in
// "14" and its item slot in "34".
std::string int_taskpanel_impl::OuterLeaf(int door) { return "spr_int_taskpanel_panel_doors_1" + std::to_string(door); }
std::string int_taskpanel_impl::InnerLeaf(int door) { return "spr_int_taskpanel_panel_doors_2" + std::to_string(door); }
std::string int_taskpanel_impl::ItemSlot(int door) { return "spr_int_taskpanel_panel_doors_3" + std::to_string(door); }

std::string int_taskpanel_impl::TaskImage(std::string_view task_name) {
  std::string_view rest = task_name;
  // "tsk_attic_lamp" becomes "spr_attic_lamp_task_img". A name without the prefix is kept whole.
  if (rest.starts_with("tsk_")) rest.remove_prefix(4);
  std::string name = "spr_";
  name.append(rest).append("_task_img");
  return name;
}

// --- start ------------------------------------------------------------------------------------

void int_taskpanel_impl::Init() {
  DIRECTION = 0;
  TASK_COLOR_NORMAL = {1, 1, 1};
  TASK_COLOR_MARKED = {0.517647, 0.835294, 0.960784};
  TASK_COLOR_COMPLETED = {0.552941, 0.454902, 0.443137};
  MOVE_ANIM_TIME = 0.6;
  MOVE_ANIM_POS_Y_SHOW = 500;
  MOVE_ANIM_POS_Y_HIDE = 1000;
  // The header's skin came first (every chapter adds the header before us).
  if (const auto* header = plat_.modules().Get<int_taskheader_impl>(kHeaderRoot)) {
    // These are copies. A later change in the header skin reaches the panel only through another
    // Init.
    TASKHEADER_MOVE_ANIM_TIME_BEG = header->MOVE_ANIM_TIME_BEG;
    TASKHEADER_MOVE_ANIM_TIME_END = header->MOVE_ANIM_TIME_END;
    TASKHEADER_MOVE_ANIM_POS_Y_TOP = header->MOVE_ANIM_POS_Y_TOP;
    TASKHEADER_MOVE_ANIM_POS_Y_BOT = header->MOVE_ANIM_POS_Y_BOT;
  }
  // A list or a drag left over from before must not carry on after a restart.
  HO_TASK_NEW = Value::array();
  drag_obj_.clear();
  drag_parent_.clear();
  // Drawn above every widget; the header slides move it with the panel.
  plat_.scene().Attach(kCollect, kTop);
}

// --- slides -----------------------------------------------------------------------------------

void int_taskpanel_impl::ShowAnim(std::string_view event_id) {
  // Outside header mode the panel rests at 500 and hides at 1000, with its own 0.6-second time.
  // The header-mode slides don't use these numbers.
  skin_anim::Slide(plat_, kRoot, Axis::Y, {{0, 2, std::nullopt}, {MOVE_ANIM_TIME, 2, MOVE_ANIM_POS_Y_SHOW}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskpanel_impl::HideAnim(std::string_view event_id) {
  skin_anim::SlideTo(plat_, kRoot, Axis::Y, MOVE_ANIM_POS_Y_HIDE, MOVE_ANIM_TIME, 1,
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskpanel_impl::TaskHeaderShowAnim(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  // The last hide left this layer shifted down. Its slide is stopped before y is reset, or it
  // would overwrite the zero.
  plat_.anim().Stop(kCollect, plat::Channel::Y);
  s.Set(kCollect, plat::Prop::Y, 0);
  // The panel holds at 830 until 0.6 seconds, while the inventory bar sinks away, and then rises
  // to 639 by 1.2.
  skin_anim::Slide(plat_, kRoot, Axis::Y,
                   {{0, 0, TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, 0, TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                    {TASKHEADER_MOVE_ANIM_TIME_END, 2, TASKHEADER_MOVE_ANIM_POS_Y_TOP}},
                   ReportTo(std::string(kCore), std::string(event_id)));
  // The scene's own look is set while the panel still waits below the field, so the player doesn't
  // see it change.
  const std::string scene = int_taskpanel_game::CurrentScene(plat_);
  PlaceIcons(scene);
  SetPanelDoors(scene);
  SetPanelForm(scene);
}

void int_taskpanel_impl::TaskHeaderHideAnim(std::string_view event_id) {
  // The last key only holds the panel at 830 from 0.6 to 1.2 seconds. It delays the report until
  // the other header-mode slides are over too.
  skin_anim::Slide(plat_, kRoot, Axis::Y,
                   {{0, 0, std::nullopt},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, 1, TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                    {TASKHEADER_MOVE_ANIM_TIME_END, 0, TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                   ReportTo(std::string(kCore), std::string(event_id)));
  // This layer hangs from the top widget and not from the panel, so it gets the same movement as a
  // distance: 830 - 639 = 191 units in the same 0.6 seconds.
  skin_anim::Slide(plat_, kCollect, Axis::Y,
                   {{0, 0, 0},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, 1, TASKHEADER_MOVE_ANIM_POS_Y_BOT - TASKHEADER_MOVE_ANIM_POS_Y_TOP}});
}

void int_taskpanel_impl::PlaceIcons(std::string_view scene) {
  plat::Scene& s = plat_.scene();
  const std::string icons = "obj_" + std::string(scene) + "_panel_icons";
  // Scenes without this object just skip the step.
  if (s.Exists(icons)) {
    s.Set(icons, plat::Prop::Y, ICON_POS_Y);
    s.Attach(icons, kBacking);
  }
  // If the first of a pair is already chosen, its icon stands at its final place at once, where
  // IconShowAnim would have slid it.
  const Value changed = SceneField(plat_, scene, "changed_name");
  const std::string first = plat::Str(plat::At(changed, 0));
  if (first.empty()) return;
  const std::string icon = first + "_panel_icon";
  if (!s.Exists(icon)) return;
  s.Set(icon, plat::Prop::X, -ICON_POS_X_TO);
  s.Set(icon, plat::Prop::Alpha, 1);
}

// The small panel of scenes that show their tasks one at a time, with the
// number still to find; else the full list.
void int_taskpanel_impl::SetPanelForm(std::string_view scene) {
  plat::Scene& s = plat_.scene();
  const Value count_show = SceneField(plat_, scene, "task_count_show");
  // Having a number in task_count_show is what selects the small panel.
  const bool small = count_show.is_number();
  s.Set(kPanel, plat::Prop::X, small ? -140 : -246);
  s.Set(kBacking, plat::Prop::Alpha, small ? 0 : 1);
  // Input changes over together with alpha, so the form that is faded out doesn't take clicks
  // meant for the other.
  s.SetInput(kBacking, !small);
  s.Set(kHeaderText, plat::Prop::Alpha, small ? 0 : 1);
  s.Set(kSmall, plat::Prop::Alpha, small ? 1 : 0);
  s.SetInput(kSmall, small);
  if (small) ShowedTaskCountNumSet(scene);
}

void int_taskpanel_impl::ShowedTaskCountNumSet(std::string_view ho_name) {
  const Value count_show = SceneField(plat_, ho_name, "task_count_show");
  if (!count_show.is_number()) return;
  // With 10 tasks to show and 3 found, the text reads 7.
  const int left = plat::ToInt(count_show) - FoundCount(plat_, ho_name);
  plat_.scene().SetText(kCountText, std::to_string(left));
}

// --- slots ------------------------------------------------------------------------------------

void int_taskpanel_impl::DrawText(int task_id, const TaskLine& task_params) {
  plat::Scene& s = plat_.scene();
  Color c = TASK_COLOR_NORMAL;
  // The mark is tested last, so its colour wins over the completed one.
  if (task_params.count < 1) c = TASK_COLOR_COMPLETED;
  if (task_params.marked == 1) c = TASK_COLOR_MARKED;
  const std::string text = int_taskpanel::SlotText(task_id);
  const std::string_view pattern =
      task_params.count > 1 ? "str_int_taskpanel_pattern_multiple" : "str_int_taskpanel_pattern";
  // The order of these values is a contract: UnmarkTaskAnim rewrites the colour at positions 0 to
  // 2, and ShowNumberLeft the count at position 4.
  s.SetText(text, pattern, {c.r, c.g, c.b, plat_.strings().Get(task_params.name), task_params.count});
  s.Set(text, plat::Prop::Alpha, 1);
}

void int_taskpanel_impl::SetTask(int task_id, const TaskLine& task_params) {
  DrawText(task_id, task_params);
  plat::Scene& s = plat_.scene();
  const std::string line = int_taskpanel::SlotLine(task_id);
  // A finished task gets its line at once, in the look that StrikeOut ends with. For an open one a
  // running fade is stopped first, so that it can't bring the old line back.
  if (task_params.count < 1) {
    s.Set(line, plat::Prop::ScaleX, LINE_SCALE_X);
    s.Set(line, plat::Prop::Alpha, LINE_ALPHA);
    s.SetColor(line, TASK_COLOR_COMPLETED.r, TASK_COLOR_COMPLETED.g, TASK_COLOR_COMPLETED.b);
  } else {
    plat_.anim().Stop(line, plat::Channel::Alpha);
    s.Set(line, plat::Prop::Alpha, 0);
  }
}

void int_taskpanel_impl::SetTaskImg(int task_id, std::string_view task_name) {
  plat::Scene& s = plat_.scene();
  const std::string picture = TaskImage(task_name);
  const std::string slot = int_taskpanel::SlotObject(task_id);
  // The position is set after attaching, so 0, 0 means the middle point of the slot's own
  // coordinates and not of the former parent's.
  s.Attach(picture, slot);
  s.SetPos(picture, 0, 0);
  // The player drags the picture's part out of the slot: the way down to it
  // takes input (every other object in the slots has its own off).
  for (std::string o = slot; !o.empty() && o != kPanel; o = s.ParentName(o)) s.SetInput(o, true);
  // The picture takes the place of the words, and a picture task has no line to strike.
  s.Set(int_taskpanel::SlotText(task_id), plat::Prop::Alpha, 0);
  const std::string line = int_taskpanel::SlotLine(task_id);
  plat_.anim().Stop(line, plat::Channel::Alpha);
  s.Set(line, plat::Prop::Alpha, 0);
}

bool int_taskpanel_impl::IsTaskImg(std::string_view task_id) const {
  const auto last = task_id.rfind('_');
  // The test for 0 also protects last - 1 below, which would wrap around.
  if (last == std::string_view::npos || last == 0) return false;
  const auto before = task_id.rfind('_', last - 1);
  if (before == std::string_view::npos) return false;
  // The name is read from its end: in "tsk_attic_lamp" the last underscore is at 9 and the one
  // before at 3, giving scene "attic" and task "lamp". An underscore inside either name would move
  // the cut.
  const std::string_view scene = task_id.substr(before + 1, last - before - 1);
  const std::string task(task_id.substr(last + 1));
  const Value images = SceneField(plat_, scene, "tasks_img");
  if (!images.is_array()) return false;
  return std::any_of(images.begin(), images.end(), [&](const Value& v) { return v.is_string() && v == task; });
}

void int_taskpanel_impl::SetTaskPos(int task_num) {
  plat::Scene& s = plat_.scene();
  // The clamp keeps the line number below within the existing lines, also for a count of 0.
  const int n = std::clamp(task_num, 1, int_taskpanel::kMaxTasks);
  // An earlier list may have shifted a different line, so all three go back to zero first.
  for (int line = 1; line <= 3; ++line) s.Set(TaskLineHub(line), plat::Prop::X, 0);
  const int lines = (n + 3) / 4;
  const int last = n - 4 * (lines - 1);
  s.Set(kTasks, plat::Prop::Y, -BLOCK_SHIFT_Y * (lines - 1));
  s.Set(TaskLineHub(lines), plat::Prop::X, LINE_SHIFT_X * (4 - last));
}

// --- finds ------------------------------------------------------------------------------------

void int_taskpanel_impl::StrikeOut(int slot, plat::Action on_end) {
  plat::Scene& s = plat_.scene();
  const std::string slot_obj = int_taskpanel::SlotObject(slot);
  const std::string effect = slot_obj + "_effect";
  // The effect is decoration: if it can't be created, the line is still struck. It brightens and
  // fades within 0.6 seconds and then deletes itself.
  if (plat_.particles().Create(effect, kListFx, slot_obj)) {
    plat::Platform* p = &plat_;
    plat_.particles().AlphaTrack(effect, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}},
                                 [p, effect] { p->particles().Delete(effect); });
  }
  const std::string line = int_taskpanel::SlotLine(slot);
  // Width and colour are set before the fade, which starts from alpha 0, so the change isn't seen.
  // on_end runs after 0.3 seconds, while the effect is still going.
  s.Set(line, plat::Prop::ScaleX, LINE_SCALE_X);
  s.SetColor(line, TASK_COLOR_COMPLETED.r, TASK_COLOR_COMPLETED.g, TASK_COLOR_COMPLETED.b);
  Fade(plat_, line, 0, LINE_ALPHA, 0.3, std::move(on_end));
}

void int_taskpanel_impl::ShowNumberLeft(plat::Platform& p, int task_id) {
  const auto* core = p.modules().Get<int_taskpanel>(kCore);
  const TaskLine* line = core ? core->Param(task_id) : nullptr;
  plat::Object* text = p.scene().Find(int_taskpanel::SlotText(task_id));
  // The list may have changed by the time the object lands, so a slot without a task or a text is
  // left alone.
  if (!line || !text) return;
  std::vector<Value> params = text->text_params;
  // Growing to five makes position 4 valid even for a text with fewer parameters. The others,
  // including a mark's colour, are kept.
  params.resize(std::max<std::size_t>(params.size(), 5));
  params[4] = line->count;
  p.scene().SetText(text->name, text->text, std::move(params));
}

void int_taskpanel_impl::CompleteTaskAnim(std::string_view task_name, std::string_view item_name, int task_id,
                                          int task_count, std::string_view event_id) {
  plat::Platform* p = &plat_;
  plat::Action arrived;
  // Three endings are possible. A picture task reports as soon as the object lands, a task with
  // some left only updates its number and sends no report, and a finished one is crossed off with
  // the report handed on.
  if (IsTaskImg(task_name)) {
    arrived = ReportTo(std::string(kCore), std::string(event_id));
  } else if (task_count > 0) {
    arrived = [p, task_id] { ShowNumberLeft(*p, task_id); };
  } else {
    plat::Action report = ReportTo(std::string(kCore), std::string(event_id));
    arrived = [this, p, task_id, report = std::move(report)] {
      // The callback holds this object directly, so it first checks that the skin registered under
      // the name is still this one.
      if (p->modules().Find(kRoot) == this) CrossOff(task_id, report);
    };
  }
  CarryFound(std::string(item_name), task_id, task_count, std::move(arrived));
}

void int_taskpanel_impl::CarryFound(const std::string& item, int slot, int task_count, plat::Action arrived) {
  plat::Platform* p = &plat_;
  const std::string slot_obj = int_taskpanel::SlotObject(slot);
  const std::string effect = item + "_effect_" + std::to_string(task_count);
  // An empty item name or a failed creation means a flight without an effect, and the object then
  // has to be deleted on landing.
  const bool with_effect = !item.empty() && plat_.particles().Create(effect, kGetFx, item) != nullptr;
  // A scene left during the flight and entered again has rebuilt its look
  // and its list from the record: the object may be gone, and the slot
  // belongs to the new list.
  const auto* core = plat_.modules().Get<int_taskpanel>(kCore);
  // The number is noted now and compared on landing. If the panel has been shown anew meanwhile,
  // the arrival step is dropped.
  const int showing = core ? core->Showing() : 0;
  if (with_effect)
    StdFly(effect, slot_obj, [p, effect, item] {
      // The object went out of sight when it landed; it goes with its effect.
      if (p->scene().Exists(effect)) p->particles().Delete(effect);
      if (p->scene().Exists(item)) p->scene().Delete(item);
    });
  StdFly(item, slot_obj,
         [p, item, with_effect, showing, arrived = std::move(arrived)] {
           // A found object does not stay on the panel.
           if (p->scene().Exists(item)) {
             // With an effect the object is only hidden here, because the effect was created on
             // it. The effect's own landing callback deletes both.
             if (with_effect)
               p->scene().SetVisible(item, false);
             else
               p->scene().Delete(item);
           }
           const auto* panel = p->modules().Get<int_taskpanel>(kCore);
           if (arrived && panel && panel->Showing() == showing) arrived();
         },
         0.2);
}

void int_taskpanel_impl::StdFly(std::string_view obj, std::string_view to, plat::Action end, double reduced_time) {
  // Without a core there is no flight, but the end action still runs at once, so the caller's
  // clean-up isn't lost.
  if (auto* core = plat_.modules().Get<int_taskpanel>(kCore))
    core->StdFlyAnimation(obj, to, std::move(end), reduced_time);
  else if (end)
    end();
}

void int_taskpanel_impl::UnmarkTaskAnim(int task_id, std::string_view /*event_id*/) {
  plat::Object* text = plat_.scene().Find(int_taskpanel::SlotText(task_id));
  if (!text) return;
  std::vector<Value> params = text->text_params;
  // Only the three colour values change. The word and the count behind them stay as they were.
  params.resize(std::max<std::size_t>(params.size(), 3));
  params[0] = TASK_COLOR_NORMAL.r;
  params[1] = TASK_COLOR_NORMAL.g;
  params[2] = TASK_COLOR_NORMAL.b;
  plat_.scene().SetText(text->name, text->text, std::move(params));
}

// --- stage change -------------------------------------------------------------------------------

void int_taskpanel_impl::SlideStage(bool down, plat::Action on_end) {
  plat::Scene& s = plat_.scene();
  // One direction takes 1.2 - 0.6 = 0.6 seconds.
  const double t = TASKHEADER_MOVE_ANIM_TIME_END - TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double bot = TASKHEADER_MOVE_ANIM_POS_Y_BOT;
  const auto* bar = plat_.modules().Get<int_taskheader_inventory_impl>(kInventoryRoot);
  const double bar_bot = bar ? bar->TASKHEADER_MOVE_ANIM_POS_Y_BOT : bot;
  const double bar_top = bar ? bar->TASKHEADER_MOVE_ANIM_POS_Y_TOP : 596;
  // Going down starts from wherever the object is and ends at its lower place. Going up sets it to
  // that lower place first and then rises to its rest height.
  auto slide = [&](std::string_view obj, double from_bot_to, double to_bot, plat::Action end) {
    if (down)
      skin_anim::Slide(plat_, obj, Axis::Y, {{0, 0, std::nullopt}, {t, 1, to_bot}}, std::move(end));
    else
      skin_anim::Slide(plat_, obj, Axis::Y, {{0, 0, to_bot}, {t, 2, from_bot_to}}, std::move(end));
  };
  // The bar, the header and the panel move together for the same time. Only the panel's slide,
  // started last, carries on_end, so the next step runs once and not three times.
  if (s.Exists(kInventoryRoot)) slide(kInventoryRoot, bar_top, bar_bot, nullptr);
  slide(kHeaderRoot, TASKHEADER_MOVE_ANIM_POS_Y_TOP, bot, nullptr);
  slide(kRoot, TASKHEADER_MOVE_ANIM_POS_Y_TOP, bot, std::move(on_end));
}

void int_taskpanel_impl::SetNewTaskAnim() {
  const std::string scene = int_taskpanel_game::CurrentScene(plat_);
  // The scene chooses the style: "alp" fades only the tasks, and anything else, also a missing
  // field, slides the whole panel with the header and the bar.
  const bool fade = plat::Str(SceneField(plat_, scene, "change_stage_anim_type")) == "alp";
  if (fade) {
    // The list is swapped at alpha 0 here and below the field in the other branch, so the redraw
    // isn't seen.
    Fade(plat_, kTasks, 1, 0, CHANGE_STAGE_ALPHA_TIME, [this] {
      SwapStage();
      Fade(plat_, kTasks, 0, 1, CHANGE_STAGE_ALPHA_TIME, [this] { EndStage(); });
    });
    return;
  }
  SlideStage(true, [this] {
    SwapStage();
    SlideStage(false, [this] { EndStage(); });
  });
}

void int_taskpanel_impl::SwapStage() {
  // The list was stored by the core's ChangeTasks and now goes back to the core, which rebuilds
  // its tables and draws the slots.
  if (int_taskpanel_game* core = Core()) core->LayOutTasks(HO_TASK_NEW);
}

void int_taskpanel_impl::EndStage() {
  // The stored list has been used and is emptied, and the lock call comes last, when the new list
  // has arrived.
  HO_TASK_NEW = Value::array();
  if (Hubs* hubs = HubsOf(plat_)) hubs->cmn.Lock(0);
}

// --- pair-selection icons -------------------------------------------------------------------------

void int_taskpanel_impl::IconShowAnim() {
  plat::Scene& s = plat_.scene();
  const Value changed = SceneField(plat_, int_taskpanel_game::CurrentScene(plat_), "changed_name");
  const std::string first = plat::Str(plat::At(changed, 0));
  const std::string second = plat::Str(plat::At(changed, 1));
  // The start place is set first because SlideTo is given only the end. Slide and fade both take
  // 0.3 seconds.
  auto slide_in = [&](const std::string& icon, double from, double to) {
    if (!s.Exists(icon)) return;
    s.Set(icon, plat::Prop::X, from);
    s.Set(icon, plat::Prop::Alpha, 0);
    skin_anim::SlideTo(plat_, icon, Axis::X, to, 0.3, 0);
    Fade(plat_, icon, 0, 1, 0.3);
  };
  // One name chosen brings its icon in on the negative side. When the second is chosen only that
  // icon moves, mirrored on the positive side, and the first stays where it is.
  if (!first.empty() && second.empty()) {
    slide_in(first + "_panel_icon", -ICON_POS_X_FROM, -ICON_POS_X_TO);
  } else if (!first.empty() && !second.empty()) {
    const std::string icon = second + "_panel_icon";
    // The second icon is switched on before it slides.
    s.SetActive(icon, true);
    s.SetVisible(icon, true);
    slide_in(icon, ICON_POS_X_FROM, ICON_POS_X_TO);
  }
}

void int_taskpanel_impl::IconHideAnim() {
  const Value changed = SceneField(plat_, int_taskpanel_game::CurrentScene(plat_), "changed_name");
  // Both names of the pair are tried, and empty ones are skipped. Only alpha changes, since the
  // next show sets x again.
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string obj = plat::Str(plat::At(changed, i));
    if (obj.empty()) continue;
    const std::string icon = obj + "_panel_icon";
    if (plat_.scene().Exists(icon)) Fade(plat_, icon, 1, 0, 0.3);
  }
}

// --- panel doors ----------------------------------------------------------------------------------

bool int_taskpanel_impl::IsAllPanelDoorsItmUsed(std::string_view room_name) const {
  const auto doors = int_taskpanel_game::PanelDoors(plat_, room_name);
  // No doors gives false, the same answer as in the core.
  return doors && std::all_of(doors->begin(), doors->end(), [](int state) { return state == 3; });
}

void int_taskpanel_impl::SetPanelDoors(std::string_view room_name) {
  plat::Scene& s = plat_.scene();
  const auto doors = int_taskpanel_game::PanelDoors(plat_, room_name);
  s.Set(kSubstrate, plat::Prop::Alpha, 0);
  // The door layers are shown or hidden as a whole first, which is all that a scene without doors
  // needs.
  s.Set(kDoorsOuter, plat::Prop::Alpha, doors ? 1 : 0);
  s.Set(kDoorsInner, plat::Prop::Alpha, doors ? 1 : 0);
  s.SetInput(kDoorsInner, doors.has_value());
  if (!doors || IsAllPanelDoorsItmUsed(room_name)) return;
  const std::string prefix = "spr_" + std::string(room_name) + "_panel_doors_";
  for (int d = 1; d <= int_taskpanel_game::kDoors; ++d) {
    const int state = (*doors)[static_cast<std::size_t>(d - 1)];
    const std::string slot = ItemSlot(d);
    // A scene's used door item or silhouette may be gone already.
    if (const std::string itm = prefix + "itm_" + std::to_string(d); s.Exists(itm)) s.Attach(itm, slot);
    // The states stack up: 0 shows both leaves, 1 only the inner one, and 2 and 3 neither. The
    // item slot takes input from state 2 on.
    s.Set(OuterLeaf(d), plat::Prop::Alpha, state == 0 ? 1 : 0);
    s.Set(InnerLeaf(d), plat::Prop::Alpha, state <= 1 ? 1 : 0);
    s.Set(slot, plat::Prop::Alpha, 1);
    s.SetInput(slot, state >= 2);
    // Hung on the outer leaf, the silhouette slides away with it.
    if (const std::string sil = prefix + "sil_" + std::to_string(d); state == 0 && s.Exists(sil))
      s.Attach(sil, OuterLeaf(d));
  }
}

void int_taskpanel_impl::OpenPanelDoorAnim(int num, int stage, std::string_view room_name, plat::Action trg) {
  const std::string scene = room_name.empty() ? int_taskpanel_game::CurrentScene(plat_) : std::string(room_name);
  if (stage == 1) {
    skin_anim::PlayAudio(plat_, kDoorOpenSound);
    Fade(plat_, "spr_" + scene + "_panel_doors_sil_" + std::to_string(num) + "_done", 0, 1, 0.3);
    // The leaf stays shut for the first 0.3 seconds while the picture above fades in, then slides
    // until 0.8. trg is used only in this stage and runs when the slide is over.
    skin_anim::Slide(plat_, OuterLeaf(num), Axis::Y,
                     {{0, 0, DOOR_POS_Y_SHUT}, {0.3, 0, DOOR_POS_Y_SHUT}, {0.8, 1, DOOR_OUTER_POS_Y_OPEN}},
                     std::move(trg));
  } else if (stage == 2) {
    skin_anim::PlayAudio(plat_, kDoorSlideSound);
    // Door 2 covers slots 2, 6 and so on in steps of four. Their words and lines fade out during
    // the same 0.3 seconds in which the inner leaf still holds.
    for (int slot = num; slot <= int_taskpanel::kMaxTasks; slot += int_taskpanel_game::kDoors) {
      Fade(plat_, int_taskpanel::SlotText(slot), 1, 0, 0.3);
      Fade(plat_, int_taskpanel::SlotLine(slot), LINE_ALPHA, 0, 0.3);
    }
    plat::Platform* p = &plat_;
    const std::string slot = ItemSlot(num);
    // The item slot takes input only at the end of the slide, so the item can't be dragged while
    // the leaf still covers it.
    skin_anim::Slide(plat_, InnerLeaf(num), Axis::Y,
                     {{0, 0, DOOR_POS_Y_SHUT}, {0.3, 0, DOOR_POS_Y_SHUT}, {0.8, 1, DOOR_INNER_POS_Y_OPEN}},
                     [p, slot] { p->scene().SetInput(slot, true); });
  } else if (stage == 3) {
    Fade(plat_, ItemSlot(num), 1, 0, 0.3);
  }
}

void int_taskpanel_impl::PanelDoorsObjStartDrag(std::string_view obj_name) {
  skin_anim::PlayAudio(plat_, kTakeSound);
  drag_obj_ = std::string(obj_name);
  // The parent has to be read before the object moves to the top layer, or the way back would be
  // lost.
  drag_parent_ = plat_.scene().ParentName(obj_name);
  plat_.scene().Attach(obj_name, kTop, true);
}

void int_taskpanel_impl::PanelDoorsObjDragDrop() {
  // The object returns to the parent noted at the start of the drag. Both names are then cleared,
  // so a second drop without a new drag does nothing.
  if (!drag_obj_.empty() && !drag_parent_.empty()) plat_.scene().Attach(drag_obj_, drag_parent_, true);
  drag_obj_.clear();
  drag_parent_.clear();
}

}  // namespace game
