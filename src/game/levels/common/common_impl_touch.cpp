// Touch-device steps and the back button.
#include <algorithm>

#include "game/interface/interface_impl.h"
#include "game/levels/common/back_button.h"
#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_button_menu.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "platform/platform.h"
#include "platform/profile_store.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kLockOverlay = "obj_int_lock";

// The back button's way out of a room, from whichever chapter's file has it.
const chapter::Back* BackOf(plat::Platform& p, std::string_view room) {
  for (const chapter::File* f : chapter::All(p))
    if (auto it = f->back.find(room); it != f->back.end()) return &it->second;
  return nullptr;
}

// "module:op".
bool CallNamed(plat::Modules& m, const std::string& call, Value* result = nullptr) {
  const auto cut = call.find(':');
  if (cut == std::string::npos) return false;
  return m.Call(call.substr(0, cut), call.substr(cut + 1), Value::array(), result);
}

}  // namespace

void common_impl::RegisterTouchOps() {
  Bind("AndroidBackPressed", [&b = back] { b.AndroidBackPressed(); });
  Bind("EnableAndroidBackButton", [&b = back](bool on) { b.EnableAndroidBackButton(on); });
  Bind("ButtonMenu_Click", &common_impl::ButtonMenu_Click);
}

std::size_t BackButton::FindIndex(const std::vector<std::string>& arr, std::string_view elem) {
  const auto it = std::find(arr.begin(), arr.end(), elem);
  return it == arr.end() ? 0 : static_cast<std::size_t>(it - arr.begin()) + 1;
}

void BackButton::AndroidBackPressed() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  plat::Modules& m = plat_.modules();
  plat::Scene& s = plat_.scene();
  const std::string room = GetCurrentRoom(plat_);

  const std::string profile = plat_.profiles().Current();
  if (profile == plat::ProfileStore::kNoProfiles) return;
  const chapter::Back* back = BackOf(plat_, room);
  // The room that asks about a damaged profile list waits for its answer.
  if (profile == plat::ProfileStore::kCorruptList && back && back->hold_on_damaged_list) return;
  if (!enabled_) return;

  if (s.Exists(kLockOverlay) && s.InputOn(kLockOverlay)) s.SetInput(kLockOverlay, false);

  // Under the input lock a step is running: nothing the lock covers is
  // reached, as a pointer would not reach it. A window above it still closes.
  const bool locked = s.InputOn(interface_impl::kLock);
  auto* windows = m.Get<int_window>("int_window");
  if (locked && (!windows || windows->Stack().empty())) {
    // A compound item's view stays open while a use step of it runs: closed,
    // the part would have left the bar with its step waiting for the view.
    if (auto* view = m.Get<int_complex_inv>("int_complex_inv"); view && view->IsOnScreen()) return;
  }
  if (windows && windows->GetIntShown()) return;

  if (shell->IsInSubRoom()) {
    // A closed close-up is detached and freezes its tracks: a sequence of
    // its own running under the input lock would never end and the lock
    // would stay on. The close-up waits for it, as a click would have to.
    if (!s.InputOn(interface_impl::kLock)) shell->CloseSubRoom();
    return;
  }

  // Under the lock the menu would open out of reach, with the level paused.
  const auto open_menu = [&] {
    if (!locked) plat_.bus().Send(int_button_menu::kMessage, Value::object());
  };
  const auto prefix = common::GetObjectPrefix(room);
  if (prefix == "mg" || prefix == "ho") {
    open_menu();
    return;
  }
  if (prefix != "rm") return;

  if (back) {
    if (!back->to_recorded.empty()) {
      // Back to the game room the detour started from.
      const auto& recorded = shell->GetCurrentRoom();
      shell->GotoRoom(recorded ? std::string_view(*recorded) : std::string_view(back->to_recorded));
    } else if (!back->go.empty()) {
      shell->GotoRoom(back->go);
    } else if (!back->ask.empty()) {
      Value open;
      if (CallNamed(m, back->ask, &open) && plat::Flag(open))
        CallNamed(m, back->call);
      else if (back->quit_else)
        shell->MenuQuit();
    } else {
      CallNamed(m, back->call);
    }
  } else if (FindIndex(shell->game().room_names, room) > 0) {
    open_menu();
  }
}

}  // namespace game
