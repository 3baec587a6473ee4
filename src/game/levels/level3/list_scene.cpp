// A list scene: entering and leaving, the finds and the replay's restore.
#include "game/levels/level3/list_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

using plat::Value;

// Runs a hidden-object scene whose things all stand out at once, with the configured task list
// behind the panel, the clicks and the scene in words. Object() turns a task into its scene
// object's name, and whether that object still exists tells whether the thing is still to be
// found. Init takes the snapshots and hands the win to ho_; PreOpen then enters with a restore
// closure that lays the snapshots out again, so Init has to come first. Clicks arrive through the
// bound names and go on to the hub.
ListScene::ListScene(plat::Platform& p, Config c) : RoomModule(p), c_(std::move(c)), ho_(p, c_.names) {
  Bind("ItemFound", &ListScene::ItemFound);
  Bind("HoComplete", &ListScene::HoComplete);
  Bind("ViewState", &ListScene::ViewState);
}

bool ListScene::IsTask(std::string_view task) const {
  return std::find(c_.tasks.begin(), c_.tasks.end(), task) != c_.tasks.end();
}

void ListScene::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // The closure holds the platform pointer and copies of the reward and the gate's name, not the
  // module, so it can run without this scene.
  ho_.RegisterWin([pp = &plat_, reward = c_.reward, gate = c_.names.gate] {
    // A replay's win gives nothing.
    if (reward && !progress::InReplay(*pp)) reward(*pp);
    // The way in goes with the win, also at every chapter load.
    plat::Scene& s = pp->scene();
    // The closure can run again once the gate is gone, hence the test.
    if (s.Exists(gate)) s.Delete(gate);
  });
  start_.Clear();
  for (std::string_view t : c_.tasks) start_.Take(plat_.scene(), Object(t));
}

void ListScene::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  common_impl* core = ctx::Core(plat_);
  if (!cmn || !core) return;
  ho_.Enter({c_.env}, true, [this] { start_.Restore(plat_.scene()); });
  ho_.StartRecord();
  if (cmn->IsEventDone(ho_.win())) {
    core->DialogHo_Show();
    return;
  }
  Value tasks = Value::array();
  for (std::string_view t : c_.tasks)
    interface::TaskPanelTaskAdd(tasks, std::string(t), 1, 0, Value::array({Value::array({Object(t)})}));
  if (interface_impl* panels = ctx::Panels(plat_)) panels->TaskPanelShow(tasks);
}

void ListScene::Open() { ho_.PlayTheme(); }

void ListScene::PreClose() { ho_.Leave(HoScene::kTaskPanel); }

void ListScene::ItemFound(std::string_view task) {
  // A name outside the task list is only traced; the hub gets no find for it.
  if (!IsTask(task)) {
    plat_.trace().Seam(c_.names.room + ": ItemFound of no task '" + plat::Printable(task) + "'");
    return;
  }
  // A thing already gone is not counted a second time.
  if (!plat_.scene().Exists(Object(task))) return;
  if (CmnHub* cmn = ctx::Cmn(plat_)) cmn->HoTaskFind(Object(task), std::string(task), 1);
}

void ListScene::HoComplete() { ho_.Complete(); }

std::vector<std::string> ListScene::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  std::vector<std::string> out;
  if (progress::IsDone(ho_.Rec())) {
    out.push_back(c_.words + ": won");
    return out;
  }
  int left = 0;
  for (std::string_view t : c_.tasks) left += s.Exists(Object(t)) ? 1 : 0;
  out.push_back(c_.words + ": " + std::to_string(left) + " of " + std::to_string(c_.tasks.size()) + " to find");
  for (std::string_view t : c_.tasks) {
    const std::string o = Object(t);
    // A thing that takes no input still counts in the total above but is not listed, so the list
    // can be shorter than the count.
    if (!s.Exists(o) || !in.TakesInput(o)) continue;
    out.push_back(plat_.strings().Get("tsk_" + c_.names.short_name + "_" + std::string(t)) + AtScreenPoint(plat_, o));
  }
  return out;
}

}  // namespace game
