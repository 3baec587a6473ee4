// Touch-device steps and the back button.
#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_button_menu.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "platform/platform.h"
#include "platform/profile_store.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kLockOverlay = "obj_int_lock";

}  // namespace

void common_impl::RegisterTouchOps() {
  Bind("AndroidBackPressed", [this] { AndroidBackPressed(); });
  Op("EnableAndroidBackButton", [this](const Value& a) {
    EnableAndroidBackButton(plat::Flag(plat::At(a, 0)));
    return Value();
  });
  Bind("ButtonMenu_Click", [this] { ButtonMenu_Click(); });
}

std::size_t common_impl::FindIndex(const std::vector<std::string>& arr, std::string_view elem) {
  const auto it = std::find(arr.begin(), arr.end(), elem);
  return it == arr.end() ? 0 : static_cast<std::size_t>(it - arr.begin()) + 1;
}

void common_impl::AndroidBackPressed() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  plat::Modules& m = plat_.modules();
  plat::Scene& s = plat_.scene();
  const std::string room = GetCurrentRoom(plat_);

  const std::string profile = plat_.profiles().Current();
  if (profile == plat::ProfileStore::kNoProfiles) return;
  if (profile == plat::ProfileStore::kCorruptList && room == "rm_menu") return;
  if (!android_back_enabled_) return;

  if (s.Exists(kLockOverlay) && s.InputOn(kLockOverlay)) s.SetInput(kLockOverlay, false);

  if (auto* windows = m.Get<int_window>("int_window"); windows && windows->GetIntShown()) return;

  if (shell->IsInSubRoom()) {
    shell->CloseSubRoom();
    return;
  }

  const auto prefix = common::GetObjectPrefix(room);
  if (prefix == "mg" || prefix == "ho") {
    plat_.bus().Send(int_button_menu::kMessage, Value::object());
    return;
  }
  if (prefix != "rm") return;

  if (room == "rm_achievements" || room == "rm_collectable") {
    // Back to the game room the detour started from.
    const auto& recorded = shell->GetCurrentRoom();
    shell->GotoRoom(recorded ? std::string_view(*recorded) : std::string_view("rm_extra"));
  } else if (room == "rm_credits") {
    m.Call("rm_credits", "Exit");
  } else if (room == "rm_moregames" || room == "rm_extra" || room == "rm_sequel" || room == "rm_secretroom") {
    shell->GotoRoom("rm_menu");
  } else if (room == "rm_menu") {
    Value open;
    if (m.Call("rm_menu", "sub_menu_active", Value::array(), &open) && plat::Flag(open))
      m.Call("rm_menu", "closeGearSubMenu");
    else
      shell->MenuQuit();
  } else if (FindIndex(shell->game().room_names, room) > 0) {
    plat_.bus().Send(int_button_menu::kMessage, Value::object());
  }
}

}  // namespace game
