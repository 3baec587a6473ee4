/*
 * Fills the panel's numbered slots from a task list, passes finished finds to the skin and offers
 * the door operations by name. Each method fetches the skin when it needs it and copes with there
 * being none. A plain draw builds the slots first and then lays the door states over them. At a
 * stage change the new list waits in the skin, which calls back into LayOutTasks once the old list
 * is out of sight.
 */
#include "game/interface/int_taskpanel_game.h"

#include <utility>

#include "game/interface/int_taskpanel_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene_data.h"

namespace game {

using plat::Value;

int_taskpanel_game::int_taskpanel_game(plat::Platform& p) : int_taskpanel(p) {
  game_hint_rules_ = true;
  Bind("CompletePanelDoorTask", [this] { return CompletePanelDoorTask(); });
  Bind("OpenPanelDoor", [this](int num, const Value& handler) {
    plat::Action trg;
    // The callback copies the handler and holds the platform, not this object, since it runs only
    // when the leaf's slide has ended. An unreadable handler leaves trg empty.
    if (const auto h = plat::HandlerFromValue(handler))
      trg = [pp = &plat_, h = *h] { pp->modules().Call(h.module, h.op, h.args); };
    OpenPanelDoor(num, std::move(trg));
  });
  Bind("IsAllPanelDoorsItmUsed", [this](std::string_view room_name) { return IsAllPanelDoorsItmUsed(room_name); });
}

// The cast gives null for a skin of another type as well as for none.
int_taskpanel_impl* int_taskpanel_game::GameSkin() const { return dynamic_cast<int_taskpanel_impl*>(Impl()); }

std::string int_taskpanel_game::CurrentScene(plat::Platform& p) {
  const std::string room = GetCurrentRoom(p);
  const auto short_name = CmnHub::GetObjectName(room);
  return short_name ? std::string(*short_name) : std::string();
}

// --- slots ------------------------------------------------------------------------------------

void int_taskpanel_game::DrawSlots() {
  int_taskpanel_impl* skin = GameSkin();
  if (!skin) return;
  plat::Scene& s = plat_.scene();
  const int n = static_cast<int>(task_params.size());
  for (int slot = 1; slot <= n; ++slot) {
    const TaskLine& line = task_params[static_cast<std::size_t>(slot - 1)];
    if (skin->IsTaskImg(line.name))
      skin->SetTaskImg(slot, line.name);
    else
      skin->SetTask(slot, line);
  }
  // Running fades are stopped first, or they would go on writing alpha over the zero set here.
  for (int slot = n + 1; slot <= kMaxTasks; ++slot) {
    plat_.anim().Stop(SlotLine(slot), plat::Channel::Alpha);
    s.Set(SlotText(slot), plat::Prop::Alpha, 0);
    s.Set(SlotLine(slot), plat::Prop::Alpha, 0);
  }
  if (n > 0) skin->SetTaskPos(n);
}

void int_taskpanel_game::DrawTasks(const Value& ho_tasks) {
  // Drawing turns the texts on again, so the door states have to come second.
  DrawSlots();
  SetPanelDoorTasks(ho_tasks);
}

void int_taskpanel_game::LayOutTasks(const Value& ho_tasks) {
  already_hide = false;
  // DrawSlots reads task_params, so the tables are rebuilt before it.
  BuildTables(ho_tasks);
  DrawSlots();
}

bool int_taskpanel_game::ChangeTasks(const Value& ho_tasks) {
  int_taskpanel_impl* skin = GameSkin();
  if (!skin) {
    LayOutTasks(ho_tasks);
    return true;
  }
  // The list has to be stored before the animation starts, because the skin reads it halfway
  // through.
  skin->HO_TASK_NEW = ho_tasks;
  skin->SetNewTaskAnim();
  return true;
}

// --- completion -------------------------------------------------------------------------------

void int_taskpanel_game::FinishCompleteSlot(std::string_view task_name, std::string_view /*game_name*/, int slot) {
  // The found object went when it landed (the skin).
  int_taskpanel_impl* skin = GameSkin();
  // A finished picture task has no text to redraw, so its image is simply removed.
  if (skin && skin->IsTaskImg(task_name)) {
    plat_.scene().Delete(int_taskpanel_impl::TaskImage(task_name));
    return;
  }
  if (TaskPanelSkin* plain = Skin())
    if (const TaskLine* line = Param(slot)) plain->SetTask(slot, *line);
}

void int_taskpanel_game::AfterCompleteCheck(int door) {
  // Zero means that this find completed no door. Otherwise CompletePanelDoorTask has already saved
  // state 2, and only the animation is left to play.
  if (door == 0) return;
  if (int_taskpanel_impl* skin = GameSkin()) skin->OpenPanelDoorAnim(door, 2);
}

// Outside a hidden-object scene there is no scene record to finish.
void int_taskpanel_game::HotKeySkip() {
  // Only the panel on screen answers: an item-panel stage has its own key.
  if (already_hide != false || !GetCurrentRoom(plat_).starts_with("ho_")) return;
  plat_.modules().Call("common_impl", "DialogHo_Show", Value::array({true}));
}

}  // namespace game
