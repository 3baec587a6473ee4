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

bool Shifted(std::string_view item) { return item == "syringe" || item == "glove" || item == "funnel"; }

using ctx::Cmn;
using ctx::Core;

}  // namespace

ho_hospitalroom::ho_hospitalroom(plat::Platform& p)
    : RoomModule(p), ho_(p, {.room = std::string(kRoom),
                             .short_name = std::string(kShort),
                             .exit_room = std::string(kExitRoom),
                             .exit = std::string(kExit),
                             .gate = std::string(kGate)}),
      list_(p, kShort, {kItems.begin(), kItems.end()}, {kShadows.begin(), kShadows.end()}) {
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

  list_.Take();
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
  list_.ShowPanel();
}

void ho_hospitalroom::Open() { ho_.PlayTheme(); }

void ho_hospitalroom::PreClose() { ho_.Leave(HoScene::kItemPanel); }

void ho_hospitalroom::ItemFound(std::string_view item) {
  if (!list_.Found("ho_hospitalroom", item)) return;
  const std::string object = list_.Object(item);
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
  // Only a missing shadow comes back; one still there keeps its look.
  list_.Restore(true);
}

// ---- the view --------------------------------------------------------------------------

std::vector<std::string> ho_hospitalroom::ViewState() {
  CmnHub* cmn = Cmn(plat_);
  return list_.ViewState("hospital room", cmn && cmn->IsEventDone(kWin));
}

}  // namespace game
