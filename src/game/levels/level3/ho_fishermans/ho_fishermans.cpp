// The fisherman's hut: entering and leaving, the finds and the replay's restore.
#include "game/levels/level3/ho_fishermans/ho_fishermans.h"

#include <algorithm>
#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "fishermans";
constexpr std::string_view kExitRoom = "rm_street";
constexpr std::string_view kEnv = "assets/levels/level3/ho_fishermans/audio/aud_fishermans_env";

bool IsTask(std::string_view task) {
  return std::find(ho_fishermans::kTasks.begin(), ho_fishermans::kTasks.end(), task) != ho_fishermans::kTasks.end();
}

}  // namespace

ho_fishermans::ho_fishermans(plat::Platform& p)
    : RoomModule(p), ho_(p, {.room = std::string(kRoom),
                             .short_name = std::string(kShort),
                             .exit_room = std::string(kExitRoom),
                             .exit = std::string(kExit),
                             .gate = std::string(kGate)}) {
  Bind("ItemFound", &ho_fishermans::ItemFound);
  Bind("HoComplete", &ho_fishermans::HoComplete);
  Bind("ViewState", &ho_fishermans::ViewState);
}

void ho_fishermans::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // The street's way in goes with the win, also at every chapter load; the
  // street opens its own gate on the same step.
  ho_.RegisterWin([pp = &plat_] {
    plat::Scene& s = pp->scene();
    if (s.Exists(kGate)) s.Delete(kGate);
  });
  start_.Clear();
  for (std::string_view t : kTasks) start_.Take(plat_.scene(), Object(t));
}

void ho_fishermans::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  common_impl* core = ctx::Core(plat_);
  if (!cmn || !core) return;
  ho_.Enter({kEnv}, true, [this] { start_.Restore(plat_.scene()); });
  ho_.StartRecord();
  if (cmn->IsEventDone(kWin)) {
    core->DialogHo_Show();
    return;
  }
  Value tasks = Value::array();
  for (std::string_view t : kTasks)
    interface::TaskPanelTaskAdd(tasks, std::string(t), 1, 0, Value::array({Value::array({Object(t)})}));
  if (interface_impl* panels = ctx::Panels(plat_)) panels->TaskPanelShow(tasks);
}

void ho_fishermans::Open() { ho_.PlayTheme(); }

void ho_fishermans::PreClose() { ho_.Leave(HoScene::kTaskPanel); }

void ho_fishermans::ItemFound(std::string_view task) {
  if (!IsTask(task)) {
    plat_.trace().Seam("ho_fishermans: ItemFound of no task '" + plat::Printable(task) + "'");
    return;
  }
  if (!plat_.scene().Exists(Object(task))) return;
  if (CmnHub* cmn = ctx::Cmn(plat_)) cmn->HoTaskFind(Object(task), std::string(task), 1);
}

void ho_fishermans::HoComplete() { ho_.Complete(); }

std::vector<std::string> ho_fishermans::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  std::vector<std::string> out;
  if (progress::IsDone(ho_.Rec())) {
    out.push_back("fisherman's hut: won");
    return out;
  }
  int left = 0;
  for (std::string_view t : kTasks) left += s.Exists(Object(t)) ? 1 : 0;
  out.push_back("fisherman's hut: " + std::to_string(left) + " of " + std::to_string(kTasks.size()) + " to find");
  for (std::string_view t : kTasks) {
    const std::string o = Object(t);
    if (!s.Exists(o) || !in.TakesInput(o)) continue;
    const plat::Reach r = in.VisiblePoint(o);
    std::string where = r.Why(o);
    if (r.ok()) {
      const plat::Point p = s.FieldToScreen(r.at);
      where = std::to_string(static_cast<int>(std::lround(p.x))) + "," +
              std::to_string(static_cast<int>(std::lround(p.y)));
    }
    out.push_back(plat_.strings().Get("tsk_fishermans_" + std::string(t)) + " at " + where);
  }
  return out;
}

}  // namespace game
