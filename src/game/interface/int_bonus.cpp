#include "game/interface/int_bonus.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {


int Count(plat::Platform& p, rec::Field<int> key) { return rec::Get(p.profile_global(), key); }
void SetCount(plat::Platform& p, rec::Field<int> key, int v) { rec::Set(p.profile_global(), key, v); }

// Strip positions are whole multiples of 50 once a step has ended.
bool At(double y, double where) { return std::abs(y - where) < 1e-6; }

}  // namespace

std::string int_bonus::Strip(int n) { return "spr_int_bonus_count_" + std::to_string(n); }
std::string int_bonus::Twin(int n) { return Strip(n) + "_1"; }

int_bonus::int_bonus(plat::Platform& p) : WidgetCore(p) {
  Bind("CheckScreen", &int_bonus::CheckScreen);
  Bind("ShowAnim", &int_bonus::ShowAnim);
  Bind("HideAnim", &int_bonus::HideAnim);
  Bind("WaitAnim", &int_bonus::WaitAnim);
  Bind("CountTotal", &int_bonus::CountTotal);
  Bind("BonusMouseEnter", [this](bool from_tutor) { BonusMouseEnter(from_tutor); });
  Bind("BonusMouseLeave", &int_bonus::BonusMouseLeave);
  Bind("GotoSecretroom", &int_bonus::GotoSecretroom);
  Bind("Destroy", &int_bonus::Destroy);
  Bind("show_bonus", [this] { return Value(show_bonus); });
  Bind("iter", [this] { return Value(iter); });
  Bind("state", [this] { return Value(state); });
  Bind("fly", [this] { return Value(fly); });
}

void int_bonus::Init(int /*pos_z*/) {
  SHOW_ANIM_TIME = 1;
  HIDE_ANIM_TIME = 1;
  SET_ANIM_TIME = 2;
  SLIDE_ANIM_TIME = 0;
  show_bonus = 0;
  iter = 0;
  state = 0;
  event_id = 0;
  fly = 0;
  hovered = false;
  const interface* m = interface::Of(plat_);
  plat_.scene().Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
  // From the start the strips and their words show the flowers owned, so
  // that a hover (or a look) before the first flower finds a count.
  SetDigits(Count(plat_, rec::bonus_count));
}

void int_bonus::CheckScreen() {
  const interface* m = interface::Of(plat_);
  const double offset = m ? m->WideScreenOffset() : (plat_.device().AppWidth() - 1024) / 2.0;
  plat_.scene().Set(Root(), plat::Prop::X, kRootX + offset);
}

bool int_bonus::InMenu() const {
  const Hubs* h = HubsOf(plat_);
  return h && h->cmn.is_inmenunow;
}

bool int_bonus::GoingToAchievements() const {
  const InterfaceCore* core = InterfaceCore::Of(plat_);
  return core && core->GoingToAchievements();
}

void int_bonus::ShowAnim(std::string_view /*event_id*/) {
  plat_.scene().TimerStop(kTimer);
  skin_anim::SlideTo(plat_, kPanel, skin_anim::Axis::X, kInViewX, SHOW_ANIM_TIME, 2);
}

void int_bonus::HideAnim(std::string_view /*event_id*/) {
  show_bonus = 0;
  skin_anim::SlideTo(plat_, kPanel, skin_anim::Axis::X, kAtRestX, HIDE_ANIM_TIME, 2);
}

void int_bonus::WaitAnim(std::string_view /*event_id*/) {
  if (GoingToAchievements()) return;
  plat::Platform* p = &plat_;
  plat_.scene().TimerStart(kTimer, SET_ANIM_TIME, [p] { p->modules().Call("interface_impl", "HideBonus"); });
}

void int_bonus::SetDigits(int count) {
  iter = 0;
  state = 0;
  const int digits[3] = {count / 100 % 10, count / 10 % 10, count % 10};
  plat::Scene& s = plat_.scene();
  for (int n = 1; n <= 3; ++n) {
    const double y = -kDigitStep * digits[n - 1];
    s.Set(Strip(n), plat::Prop::Y, y);
    s.Set(Twin(n), plat::Prop::Y, y - kColumn);
  }
  s.SetText(kCountText, "str_int_bonus_count", {plat::Value(count)});
}

void int_bonus::CountTotal(std::string_view event) {
  plat_.anim().Stop(kPanel, plat::Channel::X);
  plat_.scene().TimerStop(kTimer);
  int current = Count(plat_, rec::bonus_count_current);
  const int counter = Count(plat_, rec::bonus_count_counter);
  // Steps not yet begun are taken back: the roll goes on from where the
  // step under way will leave the strips.
  if (state == 1) current += event_id == -1 ? iter : -iter;
  iter = counter - current;
  SetCount(plat_, rec::bonus_count_current, counter);
  SetCount(plat_, rec::bonus_count_counter, Count(plat_, rec::bonus_count));
  if (iter < 0) {
    event_id = -1;
    iter = -iter;
  } else if (iter > 0) {
    event_id = 1;
  }
  // Every step of a roll takes the same time; a roll of n steps lasts
  // 0.3 (1 + 1/2 + ... + 1/n) s.
  if (iter > 0) {
    double sum = 0;
    for (int k = 1; k <= iter; ++k) sum += 0.3 / k;
    SLIDE_ANIM_TIME = sum / iter;
  }
  if (state == 1) return;
  state = 1;
  DrawNewCount(std::string(event));
}

void int_bonus::DrawNewCount(const std::string& event) {
  if (iter <= 0) {
    state = 0;
    plat_.scene().SetText(kCountText, "str_int_bonus_count", {plat::Value(Count(plat_, rec::bonus_count_current))});
    if (event == "increase" && !hovered) WaitAnim(event);
    return;
  }
  --iter;
  DrawSwap(3, event_id != -1, &event);
}

void int_bonus::DrawSwap(int n, bool up, const std::string* go_on) {
  plat::Scene& s = plat_.scene();
  const std::string strip = Strip(n);
  const std::string twin = Twin(n);
  const double y1 = s.Get(strip, plat::Prop::Y);
  const double y2 = s.Get(twin, plat::Prop::Y);
  // Carry: 9 going up or 0 going down moves the strip above in the same step.
  const double edge = up ? -9 * kDigitStep : 0;
  if (n > 1 && (At(y1, edge) || At(y2, edge))) DrawSwap(n - 1, up, nullptr);
  // Wrap: a column that has left the window goes to the far side of its partner.
  double from1 = y1;
  double from2 = y2;
  if (up) {
    if (y1 <= -kColumn + 1e-6) from1 = y2 + kColumn;
    if (y2 <= -kColumn + 1e-6) from2 = y1 + kColumn;
  } else {
    if (y1 >= kDigitStep - 1e-6) from1 = y2 - kColumn;
    if (y2 >= kDigitStep - 1e-6) from2 = y1 - kColumn;
  }
  const double by = up ? -kDigitStep : kDigitStep;
  s.Set(strip, plat::Prop::Y, from1);
  s.Set(twin, plat::Prop::Y, from2);
  plat::Animator& a = plat_.anim();
  a.Start(strip, plat::Channel::Y, {{0, 0, {from1}}, {SLIDE_ANIM_TIME, 0, {from1 + by}}});
  plat::Action end;
  if (go_on) end = [this, event = *go_on] { DrawNewCount(event); };
  a.Start(twin, plat::Channel::Y, {{0, 0, {from2}}, {SLIDE_ANIM_TIME, 0, {from2 + by}}}, std::move(end));
}

void int_bonus::BonusMouseEnter(bool from_tutor) {
  if (InMenu()) return;
  if (!from_tutor) skin_anim::SetCursor(plat_, "CURSOR_HAND");
  hovered = true;
  plat_.scene().TimerStop(kTimer);
  ShowAnim("show");
}

void int_bonus::BonusMouseLeave() {
  if (InMenu()) return;
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  hovered = false;
  if (GoingToAchievements()) return;
  plat::Platform* p = &plat_;
  plat_.scene().TimerStart(kTimer, SET_ANIM_TIME, [p] { p->modules().Call("interface_impl", "HideBonus"); });
}

// The achievements room is not recorded as the game's room, so leaving it
// comes back here; it turns these inputs on again itself.
void int_bonus::GotoSecretroom() {
  if (InMenu()) return;
  plat::Modules& mods = plat_.modules();
  InterfaceCore* core = InterfaceCore::Of(plat_);
  if (core) core->SetGoingToAchievements(true);
  // The room then points out the next flower achievement.
  mods.Call("rm_achievements", "SetFromIntBonus", Value::array({true}));
  if (interface* m = interface::Of(plat_)) {
    for (std::string_view id : {InterfaceWidget_Achiev, InterfaceWidget_Bonus, InterfaceWidget_Inventory,
                                InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,
                                InterfaceWidget_BtnMenu})
      m->WidgetSetInput(id, false);
    m->ComplexInvHide();
  }
  plat_.scene().SetInput("int_inventory_impl", false);
  if (auto* shell = mods.Get<common>("common")) {
    if (shell->IsInSubRoom()) shell->CloseSubRoom();
    shell->GotoRoom("rm_achievements", 1, true);
  }
  if (const ShellCore* map = ShellCore::Of(plat_); map && map->MapState() == 1) mods.Call("int_map_impl", "CloseLd");
}

}  // namespace game
