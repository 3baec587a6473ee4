// The fridge scene: entering and leaving, the finds, the win's reward and
// the replay's restore.
#include "game/levels/level1/ho_infridge/ho_infridge.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kShort = "infridge";
constexpr std::string_view kExitRoom = "rm_kitchen";
constexpr std::string_view kReward = "inv_hook";
constexpr std::string_view kWinPicture = "spr_infridge_win";
constexpr std::string_view kStar = "inv_line_star_light";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_refrigerator_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_ho_music_theme";

std::string Object(std::string_view item) { return "spr_infridge_" + std::string(item); }
std::string Entry(std::string_view item) { return "itm_infridge_" + std::string(item); }
std::string Shadow(std::string_view item) { return Object(item) + "_shadow"; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

}  // namespace

ho_infridge::ho_infridge(plat::Platform& p) : RoomModule(p) {
  Bind("ItemFound", &ho_infridge::ItemFound);
  Bind("HoComplete", &ho_infridge::HoComplete);
  Bind("ViewState", [this] {
    Value out = Value::array();
    for (const std::string& line : ViewState()) out.push_back(line);
    return out;
  });
}

bool ho_infridge::Secret() const { return progress::TypeInUse(plat_) != "std"; }

void ho_infridge::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  GameHub& g = h->game;
  if (g.relations) (*g.relations)[std::string(kRoom)].exitroom = std::string(kExitRoom);
  g.hint[std::string(kWin)] = HintRecord{.type = "win",
                                         .room = std::string(kExitRoom),
                                         .zz = std::string(kRoom),
                                         .zz_gate = std::string(kGate)};

  CmnHub& shell = h->cmn;
  // The reward: given again at every chapter load with the scene won; the
  // hook's use takes it away again.
  shell.AddSubscriber(kWin, [pp = &plat_] {
    if (!progress::IsDone(progress::RecordInUse(*pp, kWin))) return;
    if (interface* m = ctx::Ui(*pp)) m->InventoryItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    s.Set(kStar, plat::Prop::Alpha, 1);
    s.Delete(kGate);
  });
  shell.AddSubscriber(
      kWin,
      [pp = &plat_] {
        if (progress::IsStarted(progress::RecordInUse(*pp, kWin)))
          if (common_impl* core = Core(*pp)) core->ProcessHoStart(kShort, true);
      },
      kRoom);

  tasks_.clear();
  tasks_sh_.assign(kShadows.begin(), kShadows.end());
  for (std::string_view item : kItems) tasks_.push_back(Task{std::string(item), 1, 0, {Object(item)}});
  plat::Scene& s = plat_.scene();
  auto snap = [&s](std::vector<Value>& into, const std::string& name) {
    if (s.Exists(name)) into.push_back(s.Snapshot(name));
  };
  start_.clear();
  start_items_.clear();
  start_sh_.clear();
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    snap(start_, Object(kItems[k]));
    snap(start_items_, Entry(kItems[k]));
    if (tasks_sh_[k] == 1) snap(start_sh_, Shadow(kItems[k]));
  }
}

void ho_infridge::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  core->StopAllEnv(kEnv);
  core->PlayAudio("env", kEnv);
  if (const port* hub = port::Of(plat_); hub && hub->isPortable()) plat_.touch().SetMultiTouch(true);
  if (!Secret()) {
    if (auto* shell = plat_.modules().Get<common>("common")) shell->SetPreviousRoom(std::string(kExitRoom));
    core->StartTimePassing(kRoom);
  } else {
    CreateNewObjects();
    if (interface* m = ctx::Ui(plat_)) {
      m->WidgetSetInput(InterfaceWidget_BtnHint, true);
      m->WidgetSetVisible(InterfaceWidget_BtnHint, true, true);
    }
    BindReplayExit();
  }
  if (!cmn->IsEventStart(kWin)) cmn->InitHo(kShort);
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

void ho_infridge::Open() {
  if (common_impl* core = Core(plat_)) core->PlayAudio("mus", kMusic, 1);
}

void ho_infridge::PreClose() {
  if (interface_impl* panels = Panels(plat_)) panels->ItemPanelHide();
  common_impl* core = Core(plat_);
  if (core) core->StopAllMus();
  if (!Secret()) {
    if (core) {
      core->PlayBackgroundMusic();
      core->StopwatchHoClose();
    }
    if (interface* m = ctx::Ui(plat_)) m->WidgetSetInput(InterfaceWidget_Inventory, true);
    if (core) core->PauseAchiev(0);
    return;
  }
  plat_.scene().SetInput(kExit, false);
  if (interface* m = ctx::Ui(plat_)) {
    m->WidgetSetInput(InterfaceWidget_BtnHint, false);
    m->WidgetSetVisible(InterfaceWidget_BtnHint, false, true);
  }
}

void ho_infridge::ItemFound(std::string_view item) {
  // Only the items of the list; a binding with another name finds nothing.
  bool known = false;
  for (std::size_t k = 0; k < kItems.size(); ++k)
    if (kItems[k] == item) {
      known = true;
      if (tasks_sh_.size() > k && tasks_sh_[k] == 1) plat_.scene().Delete(Shadow(item));
    }
  if (!known) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value(Object(item)), 1);
}

void ho_infridge::HoComplete() {
  if (Secret()) {
    plat_.scene().SetInput(kExit, false);
    return;
  }
  common_impl* core = Core(plat_);
  if (!core) return;
  core->PauseAchiev(1);
  core->EndTimePassing(kRoom);
  Value& profile = rec::Game(plat_);
  const bool hinted = plat::Num(plat::Member(progress::RecordInUse(plat_, kWin), "is_hint")) == 1;
  Value& nohint = rec::Slot(profile, rec::nohintho);
  if (!hinted && !(nohint.is_object() && nohint.contains(kWin))) {
    if (!nohint.is_object()) nohint = Value::object();
    nohint[std::string(kWin)] = 1;
    core->CheckAchiev("ho");
  }
  Value& played = rec::Slot(profile, rec::playedhops);
  if (played.is_object() && !played.contains(kWin)) played[std::string(kWin)] = 1;
}

// ---- the replay ----

void ho_infridge::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  for (const Value& snap : start_) s.Restore(snap);
  for (const Value& snap : start_sh_) s.Restore(snap);
  // Back under the hub, from the panel's slots.
  for (const Value& snap : start_items_) s.Restore(snap);
}

void ho_infridge::BindReplayExit() {
  plat::Input& in = plat_.input();
  const std::string exit(kExit);
  in.ClearHandler(exit, plat::Event::Press);
  in.SetHandler(exit, plat::Event::Release, plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false});
  in.SetHandler(exit, plat::Event::Enter,
                plat::Handler{"rm_extra", "GateMouseEnter", Value::array({"infridge_kitchen", "CURSOR_DOWN", "extra"}),
                              false});
  in.SetHandler(exit, plat::Event::Leave,
                plat::Handler{"common_impl", "GateMouseLeave", Value::array({"infridge_kitchen"}), false});
  plat_.scene().SetInput(exit, true);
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
