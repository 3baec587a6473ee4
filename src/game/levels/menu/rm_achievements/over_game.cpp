/*
 * Switches the game interface off and on around a room shown over a chapter, and picks the room to
 * go back to. The rooms call Enter as they open, FadeBack as they start to close and Release once
 * closed. No state is kept here, so the calls must be paired by the rooms.
 */
#include "game/levels/menu/rm_achievements/over_game.h"

#include <array>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game::over_game {

namespace {

constexpr std::string_view kBarSkin = "int_inventory_impl";
constexpr std::array<std::string_view, 5> kFaded = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                                    InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,
                                                    InterfaceWidget_BtnMenu};

interface* Manager(plat::Platform& p) { return p.modules().Get<interface>("interface"); }

}  // namespace

bool InChapter(plat::Platform& p) {
  // Without Hubs the answer is false, so Leave then heads for the extras room.
  const Hubs* h = HubsOf(p);
  return h && !h->cmn.is_inmenunow;
}

void Leave(plat::Platform& p) {
  auto* r = p.modules().Get<room>("room");
  if (!r) return;
  if (!InChapter(p)) {
    r->Switch("rm_extra");
    return;
  }
  auto* shell = p.modules().Get<common>("common");
  // With no current room recorded, no switch is made.
  if (shell && shell->GetCurrentRoom()) r->Switch(*shell->GetCurrentRoom());
}

void Enter(plat::Platform& p, bool bonus_input) {
  if (interface* m = Manager(p)) {
    // The notices and the flower counter are not in kFaded: they lose input but are not hidden.
    m->WidgetSetInput(InterfaceWidget_Achiev, false);
    if (!bonus_input) m->WidgetSetInput(InterfaceWidget_Bonus, false);
    for (std::string_view id : kFaded) m->WidgetSetInput(id, false);
    for (std::string_view id : kFaded) m->WidgetSetVisible(id, false, true);
  }
  p.scene().SetInput(kBarSkin, false);
}

void FadeBack(plat::Platform& p) {
  if (interface* m = Manager(p))
    for (std::string_view id : kFaded) m->WidgetSetVisible(id, true, true);
}

void Release(plat::Platform& p) {
  // A compound item open at the entry may have left the lock on.
  if (Hubs* h = HubsOf(p)) h->cmn.Lock(0);
  if (interface* m = Manager(p)) {
    m->WidgetSetInput(InterfaceWidget_Achiev, true);
    // Turned on whatever bonus_input was at Enter, so the caller need not remember it.
    m->WidgetSetInput(InterfaceWidget_Bonus, true);
    for (std::string_view id : kFaded) m->WidgetSetInput(id, true);
  }
  p.scene().SetInput(kBarSkin, true);
}

}  // namespace game::over_game
