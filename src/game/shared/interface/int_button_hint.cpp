#include "game/shared/interface/int_button_hint.h"

#include <cmath>

#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/config.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

using plat::Value;

namespace {
// A share read back from the timer may lie a hair below the whole second it
// stands for (the timer counts down in frame steps).
constexpr double kRoundingSlack = 1e-7;
}  // namespace

ChargeButtonCore::ChargeButtonCore(plat::Platform& p, const Traits& traits)
    : WidgetCore(p), traits_(traits), timer_(traits.timer) {
  Bind("Show", &ChargeButtonCore::Show);
  Bind("Hide", &ChargeButtonCore::Hide);
  Bind("RechangeReload", &ChargeButtonCore::RechangeReload);
  Bind("GetTimeFull", [this] { return RELOAD_TIME_FULL ? Value(*RELOAD_TIME_FULL) : Value(); });
  Bind("GetTimeMin", [this] { return GetTimeMin(); });
  Bind("GetTimeRemain", [this] { return GetTimeRemain(); });
}

ChargeButtonSkin* ChargeButtonCore::Skin() const { return dynamic_cast<ChargeButtonSkin*>(Impl()); }

void ChargeButtonCore::Init(int pos_z) {
  LoadImplementation(traits_.impl_name);
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
  Subscribe(plat::msg::kDeveloperKey, [this](const Value& payload) {
    const Value& key = plat::Member(payload, "key");
    if (key.is_number() && plat::Num(key) == traits_.developer_key) ReloadDefault(0);
  });
  Subscribe(plat::msg::kGameModeChanged, [this](const Value& payload) { GameModeChanged(payload); });
  RELOAD_TIME_MIN = 0.03;
  RELOAD_TIME_FULL.reset();
  charging_ = false;
  event_anim_end.clear();
  if (ChargeButtonSkin* skin = Skin()) skin->ChangeToStatic();
}

void ChargeButtonCore::Destroy() {
  WidgetCore::Destroy();
  // The timer lives outside the root, so removing the widget does not take it.
  plat_.scene().Delete(timer_);
  charging_ = false;
}

void ChargeButtonCore::Show() { StandardShow("show"); }

void ChargeButtonCore::Hide() { StandardHide("hide"); }

void ChargeButtonCore::EventAnimEnd(std::string_view event_id) {
  if (event_id == "reload") {
    charging_ = false;
    if (ChargeButtonSkin* skin = Skin()) skin->ChangeToStatic();
    return;
  }
  StandardEventAnimEnd(event_id);
}

double ChargeButtonCore::FullTime() const {
  return FullTimeIn(plat_, traits_, rec::Get(plat_, rec::gamemode, 0));
}

double ChargeButtonCore::FullTimeIn(plat::Platform& p, const Traits& traits, int mode) {
  Value& g = p.profile_global();
  // The custom times are the player's own and never halved.
  if (mode == 3 && plat::Flag(plat::Member(rec::Raw(g, rec::custom_gamemode), traits.use_key))) {
    const rec::Ranged<int> time = traits.time;
    return rec::Get(p, rec::Slot(g, rec::custom_gamemode), time, time.hi,
                    std::string(rec::custom_gamemode.key) + "." + std::string(time.key));
  }
  const std::string key = interface::ModeDesc(mode);
  const double configured = (p.config().*traits.configured)(key);
  return mode == 0 ? configured / 2 : configured;
}

void ChargeButtonCore::Charge(double fraction) {
  charging_ = false;
  plat::Scene& s = plat_.scene();
  const double full = FullTime();
  const double remaining = full > 0 ? std::floor(fraction * full + kRoundingSlack) : 0;
  if (remaining > 0) {
    charging_ = true;
    event_anim_end["reload"] = Value::object();
    plat::Platform* p = &plat_;
    s.TimerStart(timer_, remaining, [p, core = Name()] {
      if (auto* c = p->modules().Get<ChargeButtonCore>(core)) c->EventAnimEnd("reload");
    });
    RELOAD_TIME_FULL = full;
    if (ChargeButtonSkin* skin = Skin()) skin->ChangeToReload(remaining == full);
    return;
  }
  // A charge left running would end later and replay the ready look, and it
  // would still count in the share the shell saves. Emptied, not just
  // stopped, so that whoever reads the timer sees no charge either.
  s.TimerStart(timer_, 0);
  s.TimerStop(timer_);
  if (ChargeButtonSkin* skin = Skin()) skin->ChangeToStatic();
}

void ChargeButtonCore::RechangeReload() {
  const double full = RELOAD_TIME_FULL.value_or(0);
  ReloadDefault(full > 0 ? GetTimeRemain() / full : 0);
}

double ChargeButtonCore::GetTimeRemain() const { return plat_.scene().TimerRemaining(timer_); }

double ChargeButtonCore::GetTime() const {
  if (!RELOAD_TIME_FULL || *RELOAD_TIME_FULL <= 0) return 0;
  return GetTimeRemain() * (1 / *RELOAD_TIME_FULL);
}

void ChargeButtonCore::GameModeChanged(const Value& payload) {
  const double mode = plat::Num(plat::Member(payload, "mode"));
  if (ChargeButtonSkin* skin = Skin()) skin->SetHardcore(mode > 2);
  // The custom mode's own times come with a notice naming mode 0.
  if (mode < 3 && charging_) RechangeReload();
}

// --- the hint button ----------------------------------------------------------------------

const ChargeButtonCore::Traits int_button_hint::kTraits{"button_hint", "tmr_int_button_hint_reload", "use_hint",
                                                        rec::hint_rechange, &plat::Config::HintTime, kDeveloperKey};

int_button_hint::int_button_hint(plat::Platform& p)
    : ChargeButtonCore(p, kTraits) {
  Bind("Reload", [this](double fraction) { Reload(fraction); });
  Bind("GetTime", [this] { return GetTime(); });
  Bind("MouseDown", &int_button_hint::MouseDown);
}

void int_button_hint::Reload(double fraction) { Charge(fraction); }

void int_button_hint::MouseDown() {
  plat_.touch().ResetHoZoom();
  plat_.bus().Send("Event_ButtonHint_Click", Value{{"hint_state", !IsCharging()}});
}

}  // namespace game
