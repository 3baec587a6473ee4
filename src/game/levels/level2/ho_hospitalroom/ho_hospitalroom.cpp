// The hospital-room scene: entering and leaving, the finds, the win's
// reward and the replay's restore.
#include "game/levels/level2/ho_hospitalroom/ho_hospitalroom.h"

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
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "hospitalroom";
constexpr std::string_view kExitRoom = "rm_nearhospital";
constexpr std::string_view kWinPicture = "spr_hospitalroom_win";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_hospitalroom_env";

std::string Object(std::string_view item) { return "spr_hospitalroom_" + std::string(item); }
std::string Entry(std::string_view item) { return "itm_hospitalroom_" + std::string(item); }
std::string Shadow(std::string_view item) { return Object(item) + "_shadow"; }

bool Shifted(std::string_view item) { return item == "syringe" || item == "glove" || item == "funnel"; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

}  // namespace

ho_hospitalroom::ho_hospitalroom(plat::Platform& p)
    : RoomModule(p), ho_(p, {.room = std::string(kRoom),
                             .short_name = std::string(kShort),
                             .exit_room = std::string(kExitRoom),
                             .exit = std::string(kExit),
                             .gate = std::string(kGate)}) {
  Bind("ItemFound", &ho_hospitalroom::ItemFound);
  Bind("HoComplete", &ho_hospitalroom::HoComplete);
  Bind("ViewState", &ho_hospitalroom::ViewState);
}

void ho_hospitalroom::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // The reward: given again at every chapter load with the scene won; the
  // inventory takes the pile away once its last product is out.
  ho_.RegisterWin([pp = &plat_] {
    if (common_impl* core = Core(*pp)) core->InventoryComplexItemAdd(kReward, kWinPicture, nullptr);
    pp->scene().Delete(kGate);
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

void ho_hospitalroom::PreOpen() {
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

void ho_hospitalroom::Open() { ho_.PlayTheme(); }

void ho_hospitalroom::PreClose() { ho_.Leave(HoScene::kItemPanel); }

void ho_hospitalroom::ItemFound(std::string_view item) {
  // Only the items of the list: a binding with another name is a fault of the scene data.
  bool known = false;
  for (std::size_t k = 0; k < kItems.size(); ++k)
    if (kItems[k] == item) {
      known = true;
      if (tasks_sh_.size() > k && tasks_sh_[k] == 1) plat_.scene().Delete(Shadow(item));
    }
  if (!known) {
    plat_.trace().Seam("ho_hospitalroom: ItemFound of no item '" + plat::Printable(item) + "'");
    return;
  }
  const std::string object = Object(item);
  plat::Scene& s = plat_.scene();
  if (Shifted(item) && s.Exists(object)) {
    // Their own position takes the absolute one: the popup and the flight
    // start from there (the items lie straight under the room, at the origin).
    const plat::Point at = s.ToField(object);
    s.SetPos(object, at.x + kFlightShift, at.y);
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value(object), 1);
}

void ho_hospitalroom::HoComplete() {
  // A replay's time is that of the last find, not of the end of its flight.
  if (ho_.Secret()) plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  ho_.Complete();
}

// ---- the replay ----

void ho_hospitalroom::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  // Only a missing shadow comes back; one still there keeps its look.
  start_sh_.RestoreMissing(s);
  // Back under the hub, from the panel's slots.
  start_items_.Restore(s);
}

// ---- the view --------------------------------------------------------------------------

std::vector<std::string> ho_hospitalroom::ViewState() {
  plat::Scene& s = plat_.scene();
  const plat::Strings& text = plat_.strings();
  const plat::Input& in = plat_.input();
  std::vector<std::string> out;
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->IsEventDone(kWin)) {
    out.push_back("hospital room: won");
    return out;
  }
  int left = 0;
  for (std::string_view item : kItems) left += s.Exists(Object(item)) ? 1 : 0;
  out.push_back("hospital room: " + std::to_string(left) + " of " + std::to_string(kItems.size()) + " to find");
  for (std::string_view item : kItems) {
    const std::string object = Object(item);
    if (!s.Exists(object) || !in.TakesInput(object)) continue;
    const std::optional<plat::Rect> r = s.FieldRect(object);
    if (!r) continue;
    const plat::Point p = s.FieldToScreen({r->x + r->w / 2, r->y + r->h / 2});
    out.push_back(text.Get("tsk_hospitalroom_" + std::string(item)) + " at " +
                  std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                  std::to_string(static_cast<int>(std::lround(p.y))));
  }
  return out;
}

}  // namespace game
