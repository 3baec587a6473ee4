// The fridge scene: entering and leaving, the finds, the win's reward and
// the replay's restore.
#include "game/levels/level1/ho_infridge/ho_infridge.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "infridge";
constexpr std::string_view kExitRoom = "rm_kitchen";
constexpr std::string_view kReward = "inv_hook";
constexpr std::string_view kWinPicture = "spr_infridge_win";
constexpr std::string_view kStar = "inv_line_star_light";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_refrigerator_env";

std::string Object(std::string_view item) { return "spr_infridge_" + std::string(item); }
std::string Entry(std::string_view item) { return "itm_infridge_" + std::string(item); }
std::string Shadow(std::string_view item) { return Object(item) + "_shadow"; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

}  // namespace

ho_infridge::ho_infridge(plat::Platform& p)
    : RoomModule(p), ho_(p, {.room = std::string(kRoom),
                             .short_name = std::string(kShort),
                             .exit_room = std::string(kExitRoom),
                             .exit = std::string(kExit),
                             .gate = std::string(kGate)}) {
  Bind("ItemFound", &ho_infridge::ItemFound);
  Bind("HoComplete", &ho_infridge::HoComplete);
  Bind("ViewState", &ho_infridge::ViewState);
}

void ho_infridge::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // The reward: given again at every chapter load with the scene won; the
  // hook's use takes it away again.
  ho_.RegisterWin([pp = &plat_] {
    if (interface* m = ctx::Ui(*pp)) m->InventoryItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    s.Set(kStar, plat::Prop::Alpha, 1);
    s.Delete(kGate);
  });

  tasks_.clear();
  tasks_sh_.assign(kShadows.begin(), kShadows.end());
  for (std::string_view item : kItems) tasks_.push_back(Task{std::string(item), 1, 0, {Object(item)}});
  const plat::Scene& s = plat_.scene();
  start_.Clear();
  start_items_.Clear();
  start_sh_.Clear();
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    start_.Take(s, Object(kItems[k]));
    start_items_.Take(s, Entry(kItems[k]));
    if (tasks_sh_[k] == 1) start_sh_.Take(s, Shadow(kItems[k]));
  }
}

void ho_infridge::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  ho_.Enter({kEnv}, true, [this] { CreateNewObjects(); });
  ho_.StartRecord();
  if (cmn->IsEventDone(kWin)) {
    core->DialogHo_Show();
    return;
  }
  interface_impl* panels = Panels(plat_);
  if (!panels) return;
  Value list = Value::array();
  for (const Task& t : tasks_) panels->ItemPanelItemAdd(list, t.name, t.marked, t.list.front());
  panels->ItemPanelShow(list);
}

void ho_infridge::Open() { ho_.PlayTheme(); }

void ho_infridge::PreClose() { ho_.Leave(HoScene::kItemPanel); }

void ho_infridge::ItemFound(std::string_view item) {
  // Only the items of the list: a binding with another name is a fault of the scene data.
  bool known = false;
  for (std::size_t k = 0; k < kItems.size(); ++k)
    if (kItems[k] == item) {
      known = true;
      if (tasks_sh_.size() > k && tasks_sh_[k] == 1) plat_.scene().Delete(Shadow(item));
    }
  if (!known) {
    plat_.trace().Seam("ho_infridge: ItemFound of no item '" + plat::Printable(item) + "'");
    return;
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value(Object(item)), 1);
}

void ho_infridge::HoComplete() { ho_.Complete(); }

// ---- the replay ----

void ho_infridge::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  start_sh_.Restore(s);
  // Back under the hub, from the panel's slots.
  start_items_.Restore(s);
}

// ---- the view --------------------------------------------------------------------------

std::vector<std::string> ho_infridge::ViewState() {
  plat::Scene& s = plat_.scene();
  const plat::Strings& text = plat_.strings();
  const plat::Input& in = plat_.input();
  std::vector<std::string> out;
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->IsEventDone(kWin)) {
    out.push_back("fridge: won");
    return out;
  }
  int left = 0;
  for (std::string_view item : kItems) left += s.Exists(Object(item)) ? 1 : 0;
  out.push_back("fridge: " + std::to_string(left) + " of " + std::to_string(kItems.size()) + " to find");
  for (std::string_view item : kItems) {
    const std::string object = Object(item);
    if (!s.Exists(object) || !in.TakesInput(object)) continue;
    const std::optional<plat::Rect> r = s.FieldRect(object);
    if (!r) continue;
    const plat::Point p = s.FieldToScreen({r->x + r->w / 2, r->y + r->h / 2});
    out.push_back(text.Get("tsk_infridge_" + std::string(item)) + " at " +
                  std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                  std::to_string(static_cast<int>(std::lround(p.y))));
  }
  return out;
}

}  // namespace game
