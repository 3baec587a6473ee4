/*
 * Hands the pointer events of the lock's click object to the core and adds sound, cursor and glows
 * around them. Init ties the events to the bound methods by name, so the names there must match
 * those in the constructor. The core is looked up at each event and left out when absent.
 * LockAnim, bound for callers by name, shows the state.
 */
#include "game/interface/int_button_lock_impl.h"

#include <array>

#include "game/interface/skin_anim.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 2> kGlows = {"spr_int_button_lock_focus_0", "spr_int_button_lock_focus_1"};

bool IsPC(plat::Platform& p) {
  const Hubs* hubs = HubsOf(p);
  return hubs ? hubs->cmn.IsPC() : !p.device().IsMobile();
}
}  // namespace

int_button_lock_impl::int_button_lock_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("LdMouseDown", &int_button_lock_impl::LdMouseDown);
  Bind("MouseEnterAnim", &int_button_lock_impl::MouseEnterAnim);
  Bind("MouseLeaveAnim", &int_button_lock_impl::MouseLeaveAnim);
  Bind("LockAnim", &int_button_lock_impl::LockAnim);
}

void int_button_lock_impl::Init() {
  DIRECTION = 0;
  BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  plat::Input& in = plat_.input();
  in.SetHandler(kClickObject, plat::Event::Press, {Name(), "LdMouseDown"});
  in.SetHandler(kClickObject, plat::Event::Enter, {Name(), "MouseEnterAnim"});
  in.SetHandler(kClickObject, plat::Event::Leave, {Name(), "MouseLeaveAnim"});
  plat_.scene().Attach(kClickObject, kBarPicture);
}

void int_button_lock_impl::LdMouseDown() {
  // The state is read and the sound started before the core gets the click, since afterwards the
  // bar might already be in the new state.
  auto* m = interface::Of(plat_);
  // No bar counts as auto-hiding.
  const bool autohide = m ? m->InventoryAutoHideGet() : true;
  skin_anim::PlayAudio(plat_, autohide ? kUnlockSound : kLockSound);
  if (auto* core = plat_.modules().Get<int_button_lock>(kCore)) core->MouseDown();
}

void int_button_lock_impl::MouseEnterAnim() {
  // Told before the desktop test, so touch devices reach the core too.
  if (auto* core = plat_.modules().Get<int_button_lock>(kCore)) core->MouseEnter();
  if (!IsPC(plat_)) return;
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  // Both glows go together, timed by the first.
  const double a = plat_.scene().Get(kGlows[0], plat::Prop::Alpha);
  // The fade begins at the present alpha, so a pointer that returns halfway through a fade-out
  // causes no jump.
  const double t = skin_anim::FadeInTime(a, BUTTON_MOUSE_OVER_ANIM_TIME);
  for (std::string_view glow : kGlows) plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {t, 2, {1.0}}});
}

void int_button_lock_impl::MouseLeaveAnim() {
  if (auto* core = plat_.modules().Get<int_button_lock>(kCore)) core->MouseLeave();
  if (!IsPC(plat_)) return;
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  const double a = plat_.scene().Get(kGlows[0], plat::Prop::Alpha);
  const double t = skin_anim::FadeOutTime(a, BUTTON_MOUSE_OVER_ANIM_TIME);
  for (std::string_view glow : kGlows) plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 1, {a}}, {t, 1, {0.0}}});
}

void int_button_lock_impl::LockAnim(bool lock, std::string_view /*event_id*/) {
  plat::Scene& s = plat_.scene();
  // The two pictures take opposite values, so one of them is shown at a time.
  s.SetVisible("spr_int_button_lock_0", !lock);
  s.SetVisible("spr_int_button_lock_1", lock);
}

}  // namespace game
