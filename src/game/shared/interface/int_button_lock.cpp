/*
 * Puts the lock on the inventory bar and passes its input on to others. A click leaves as a bus
 * message and does not change the picture here; that waits for a call to SetLock. Pointer moves
 * become calls to the "interface" module.
 */
#include "game/shared/interface/int_button_lock.h"

#include "platform/platform.h"

namespace game {

int_button_lock::int_button_lock(plat::Platform& p) : WidgetCore(p) {
  Bind("MouseDown", &int_button_lock::MouseDown);
  Bind("SetLock", [this](bool lock) { SetLock(lock); });
  Bind("MouseEnter", &int_button_lock::MouseEnter);
  Bind("MouseLeave", &int_button_lock::MouseLeave);
}

void int_button_lock::Init(int pos_z) {
  LoadImplementation("button_lock");
  // Rides on the bar rather than on the interface's origin layer.
  plat::Scene& s = plat_.scene();
  s.Attach(Root(), kParent);
  s.Set(Root(), plat::Prop::Z, pos_z);
  SubscribeTexturesChanged();
}

void int_button_lock::MouseDown() { plat_.bus().Send("Event_ButtonLock_Click", plat::Value::object()); }

void int_button_lock::SetLock(bool lock) {
  // Stored before the call under the id LockAnim receives, so the value is in place even if the
  // animation ends within the call.
  event_anim_end["set_lock"] = plat::Value(lock);
  if (WidgetImpl* impl = Impl()) impl->Call("LockAnim", plat::Value::array({lock, "set_lock"}));
}

void int_button_lock::MouseEnter() { plat_.modules().Call("interface", "InventoryOpen"); }

void int_button_lock::MouseLeave() { plat_.modules().Call("interface", "InventoryClose"); }

}  // namespace game
