/*
 * Takes the game interface away while the room is up and gives it back when the room closes.
 * PreOpen stops the environment sounds and calls SetWidgets(false); PreClose calls
 * SetWidgets(true), so the two must stay a pair or the next room starts without its widgets. Exit
 * only asks for the level switch and leaves the widgets to PreClose.
 */
#include "game/levels/menu/rm_endroom/rm_endroom.h"

#include <array>

#include "game/levels/menu/menu_rooms.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

// The notices lose their input too, but are never faded: they hide themselves.
constexpr std::array<std::string_view, 6> kInputWidgets = {
    InterfaceWidget_Achiev, InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
    InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,   InterfaceWidget_BtnMenu};
constexpr std::array<std::string_view, 5> kShownWidgets = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                                           InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,
                                                           InterfaceWidget_BtnMenu};

}  // namespace

rm_endroom::rm_endroom(plat::Platform& p) : RoomModule(p) {
  Bind("Exit", &rm_endroom::Exit);
  Bind("MouseEnterBack", &rm_endroom::MouseEnterBack);
  Bind("MouseLeaveBack", &rm_endroom::MouseLeaveBack);
}

void rm_endroom::Init() {}

// Sets one fixed state and remembers nothing: on the way out the listed widgets are turned on
// whatever they were before PreOpen.
void rm_endroom::SetWidgets(bool on) {
  plat::Scene& s = plat_.scene();
  if (auto* in = plat_.modules().Get<interface>("interface")) {
    for (std::string_view w : kInputWidgets) in->WidgetSetInput(w, on);
    for (std::string_view w : kShownWidgets) in->WidgetSetVisible(w, on, true);
  }
  // Written straight to the scene and outside the check above, so it happens even without an
  // interface module.
  s.Set(kInventory, plat::Prop::Alpha, on ? 1 : 0);
  s.SetInput(kInventory, on);
}

void rm_endroom::PreOpen() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.StopAllEnv();
  SetWidgets(false);
}

void rm_endroom::PreClose() { SetWidgets(true); }

void rm_endroom::Exit() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.LevelSwitch("menu", "game");
}

void rm_endroom::MouseEnterBack() { menu_rooms::BackGlow(plat_, kExitFocus, true); }

void rm_endroom::MouseLeaveBack() { menu_rooms::BackGlow(plat_, kExitFocus, false); }

}  // namespace game
