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

using ctx::Cmn;
using ctx::Core;

}  // namespace

// `kItems` and `kShadows` go in as parallel arrays: the flag at an index belongs to the item at
// the same index, so "ginger" at 1 has shadow flag 1 and "shrimp" at 0 has 0. An item inserted in
// one array needs its flag at the same place in the other.
ho_infridge::ho_infridge(plat::Platform& p)
    : RoomModule(p), ho_(p, {.room = std::string(kRoom),
                             .short_name = std::string(kShort),
                             .exit_room = std::string(kExitRoom),
                             .exit = std::string(kExit),
                             .gate = std::string(kGate)}),
      list_(p, kShort, {kItems.begin(), kItems.end()}, {kShadows.begin(), kShadows.end()}) {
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
    // The callback captures the platform, not the module, and looks the interface up when it runs;
    // without an interface the hook is skipped, but the star and the gate are still dealt with.
    if (interface* m = ctx::Ui(*pp)) m->InventoryItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    s.Set(kStar, plat::Prop::Alpha, 1);
    s.Delete(kGate);
  });

  list_.Take();
}

void ho_infridge::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  // Both hubs are checked before `Enter`, so a missing one leaves the scene untouched instead of
  // half entered.
  if (!cmn || !core) return;
  ho_.Enter({kEnv}, true, [this] { CreateNewObjects(); });
  ho_.StartRecord();
  // A scene already won shows its dialog instead of the item panel; the early return keeps the two
  // from appearing together.
  if (cmn->IsEventDone(kWin)) {
    core->DialogHo_Show();
    return;
  }
  list_.ShowPanel();
}

void ho_infridge::Open() { ho_.PlayTheme(); }

void ho_infridge::PreClose() { ho_.Leave(HoScene::kItemPanel); }

void ho_infridge::ItemFound(std::string_view item) {
  // A refusal from the list ends the click here, so `HoItemFind` hears just of finds the list has
  // accepted.
  if (!list_.Found("ho_infridge", item)) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value(list_.Object(item)), 1);
}

void ho_infridge::HoComplete() { ho_.Complete(); }

// ---- the replay ----

void ho_infridge::CreateNewObjects() {
  list_.Restore(false);
}

// ---- the view --------------------------------------------------------------------------

std::vector<std::string> ho_infridge::ViewState() {
  CmnHub* cmn = Cmn(plat_);
  // Without the hub the scene counts as not won.
  return list_.ViewState("fridge", cmn && cmn->IsEventDone(kWin));
}

}  // namespace game
