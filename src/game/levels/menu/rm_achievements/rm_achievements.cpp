/*
 * Shows the profile's achievements as a room, in the menu or over a chapter. PreOpen resets the
 * slots and picks each one's look from the profile, then Open lights the newly earned ones and
 * marks them seen. AreaEnter drives the popup, which is held off for the first seconds by a timer.
 * PreClose and Close undo what opening did to the interface, and Exit only asks for the room
 * switch. Profile records are read afresh through Record, so the room caches none of them.
 */
#include "game/levels/menu/rm_achievements/rm_achievements.h"

#include <string>

#include "game/interface/int_popup_achievements.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/menu/menu_rooms.h"
#include "game/levels/menu/rm_achievements/over_game.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

std::string Look(int n) { return menu_rooms::Numbered("anm_achievements_", n); }
std::string OutLook(int n) { return menu_rooms::Numbered("spr_achievements_", n, "_out"); }
std::string Fx(int n) { return menu_rooms::Numbered("fx_achievements_", n); }

interface_impl* Impl(plat::Platform& p) { return p.modules().Get<interface_impl>("interface_impl"); }

}  // namespace

rm_achievements::rm_achievements(plat::Platform& p) : RoomModule(p) {
  Bind("Exit", &rm_achievements::Exit);
  Bind("Hide", &rm_achievements::Hide);
  Bind("AreaEnter", &rm_achievements::AreaEnter);
  Bind("AreaTap", &rm_achievements::AreaTap);
  Bind("MouseEnterBack", &rm_achievements::MouseEnterBack);
  Bind("MouseLeaveBack", &rm_achievements::MouseLeaveBack);
  Bind("SetFromIntBonus", [this](bool from) { from_int_bonus = from; });
  // One name serves as getter and setter: the flag changes only when an argument is given, and the
  // current value is returned either way.
  Bind("in_rm_acievements", [this](std::optional<bool> in) {
    if (in) in_rm_acievements = *in;
    return in_rm_acievements;
  });
  Bind("from_int_bonus", [this] { return from_int_bonus; });
}

void rm_achievements::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  if (Hubs* h = HubsOf(plat_)) h->game.rm_achievements_array.assign(kNames.begin(), kNames.end());
  in_rm_acievements = false;
  from_int_bonus = false;
}

bool rm_achievements::InChapter() const { return over_game::InChapter(plat_); }

// Returns a pointer into the live profile, not a copy, so Open's write to the seen field lands in
// the profile itself.
Value* rm_achievements::Record(int slot) const {
  if (slot < 1 || slot > kSlots) return nullptr;
  Value& g = plat_.profile_global();
  if (!g.is_object()) return nullptr;
  auto table = g.find("achiev");
  if (table == g.end() || !table->is_object()) return nullptr;
  auto r = table->find(std::string(kNames[static_cast<std::size_t>(slot - 1)]));
  // Requiring three entries here is what lets Earned and Open index 0 to 2 unchecked.
  if (r == table->end() || !r->is_array() || r->size() < 3) return nullptr;
  return &*r;
}

bool rm_achievements::Earned(int slot) const {
  const Value* r = Record(slot);
  // A record {3, 0, 5} is not earned yet; {5, 0, 5} is. A missing record counts as not earned.
  return r && plat::Num((*r)[0]) >= plat::Num((*r)[2]);
}

void rm_achievements::SetPopupEnabled(bool on) {
  auto* m = plat_.modules().Get<interface>("interface");
  if (!m) return;
  if (auto* popup = m->WidgetAs<int_popup_achievements>(InterfaceWidget_PopupAchievement))
    popup->enable_popup_achivements = on;
}

void rm_achievements::StartFx(int slot) {
  plat_.scene().SetActive(Fx(slot), true);
  plat_.particles().SetEmitting(Fx(slot), true);
}

void rm_achievements::PreOpen() {
  in_rm_acievements = true;
  interface_impl* impl = Impl(plat_);
  if (impl) {
    impl->DialogHintHide();
    impl->ShowBonus();
  }
  if (Hubs* h = HubsOf(plat_)) {
    h->cmn.StopAllEnv();
    h->cmn.PlayAudio("env", kEnvSound);
  }
  // Passing false also takes input from the flower counter, unlike in the collectables room.
  if (InChapter()) over_game::Enter(plat_, false);

  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  for (int n = 1; n <= kSlots; ++n) {
    // A fade still running on this channel could overwrite the alpha set below.
    a.Stop(OutLook(n), plat::Channel::Alpha);
    s.Set(Look(n), plat::Prop::Alpha, 0);
    s.Set(OutLook(n), plat::Prop::Alpha, 0);
    // Nothing of the last visit's marks survives.
    if (plat_.particles().Emitting(Fx(n))) plat_.particles().SetEmitting(Fx(n), false);
    s.SetActive(Fx(n), false);
  }
  // Both looks are at 0 by now, so each slot ends up with exactly one of them visible.
  for (int n = 1; n <= kSlots; ++n) {
    if (Earned(n)) {
      s.Set(Look(n), plat::Prop::Alpha, 1);
      a.PlayClip(Look(n), "play");
    } else {
      s.Set(OutLook(n), plat::Prop::Alpha, 1);
    }
  }

  SetPopupEnabled(false);
  plat::Platform* p = &plat_;
  // The callback looks the module up again when it fires instead of holding on to this object.
  s.TimerStart(kInputTimer, kPopupHold, [p] {
    if (auto* r = p->modules().Get<rm_achievements>(kRoom)) r->SetPopupEnabled(true);
  });
}

void rm_achievements::Open() {
  bool revealed = false;
  for (int n = 1; n <= kSlots; ++n) {
    Value* r = Record(n);
    // Skips slots already seen, so an achievement lights up as new on one visit only.
    if (!r || !Earned(n) || plat::Num((*r)[1]) != 0) continue;
    (*r)[1] = 1;
    StartFx(n);
    revealed = true;
  }
  Hubs* h = HubsOf(plat_);
  // Played once after the loop, however many slots were revealed.
  if (revealed && h) h->cmn.PlayAudio("snd", kNewSound);

  // The rest is for a visit that came from the flower counter: it points out the next flower goal.
  if (!from_int_bonus) return;
  for (int n = kFirstFlowerSlot; n <= kSlots; ++n) {
    if (Earned(n)) continue;
    StartFx(n);
    if (h) h->cmn.PlayAudio("snd", kNewSound);
    // Only the first unearned flower slot is lit: with 20 and 21 earned, that is 22. With all of
    // them earned, none is.
    break;
  }
}

void rm_achievements::AreaEnter(int num, int inside) {
  interface_impl* impl = Impl(plat_);
  if (!impl || num < 1 || num > kSlots) return;
  // Any value other than 1 means the pointer has left.
  if (inside != 1) {
    impl->PopupAchievementHide();
    return;
  }
  // Slot 1 gives the text keys qz_ach_one_ho_without_hint and, for the description, the same with
  // _text added.
  const std::string header = "qz_ach_" + std::string(kNames[static_cast<std::size_t>(num - 1)]);
  impl->PopupAchievementShow(Value::array({Value{{"str_1", header},
                                                 {"str_2", header + "_text"},
                                                 {"color_r_1", 1},
                                                 {"color_g_1", 1},
                                                 {"color_b_1", 1},
                                                 {"color_r_2", 1},
                                                 {"color_g_2", 1},
                                                 {"color_b_2", 1}}}));
}

void rm_achievements::AreaTap(int num) {
  // Does nothing on a device that is not portable, where hovering already brings the popup.
  if (port* hub = port::Of(plat_); hub && hub->isPortable()) AreaEnter(num, 1);
}

void rm_achievements::MouseEnterBack() { menu_rooms::BackGlow(plat_, kExitFocus, true); }

void rm_achievements::MouseLeaveBack() { menu_rooms::BackGlow(plat_, kExitFocus, false); }

void rm_achievements::PreClose() {
  if (interface_impl* impl = Impl(plat_)) {
    impl->PopupAchievementHide();
    impl->HideBonus();
  }
  if (InChapter()) over_game::FadeBack(plat_);
}

void rm_achievements::Close() {
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->go_acievements = false;
  // Cleared so that a later visit by another way does not light a flower goal.
  from_int_bonus = false;
  // The suppression belongs to this visit: a timer frozen with the room
  // would otherwise keep the popup off in the collectables room too.
  if (plat_.scene().TimerRunning(kInputTimer)) {
    plat_.scene().TimerStop(kInputTimer);
    SetPopupEnabled(true);
  }
  if (InChapter()) over_game::Release(plat_);
}

void rm_achievements::Exit() {
  // In the menu chapter the flag stays: the extras room reads it.
  if (over_game::InChapter(plat_)) in_rm_acievements = false;
  // The flag is settled before this call, as leaving may switch rooms.
  over_game::Leave(plat_);
}

}  // namespace game
