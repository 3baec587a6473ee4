#pragma once
// The hint button `int_button_hint` and what it shares with its twin, the
// skip button (int_button_skip.h): a button that recharges after each use.
//
// The core owns the charge: the timer, the charging flag and the full and
// remaining times. The skin (ChargeButtonSkin) draws the ready look, the
// charging look with its dial, and the hard-mode look. What a click does is
// for the shell and the gameplay core: the core only sends the click with
// the charge state.
//
// Visibility and charge are independent: the charge timer hangs under the
// top object "int_top", not under the button, so a hidden (inactive) button
// goes on charging.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"
#include "game/shared/profile_records.h"

namespace plat {
class Config;
}

namespace game {

// What a charging button asks of its skin.
class ChargeButtonSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  // The ready look.
  virtual void ChangeToStatic() {}
  // The charging look and its dial; from_begin: a whole charge starts, with
  // the "use" animation first.
  virtual void ChangeToReload(bool /*from_begin*/) {}
  // The hard-mode look or the normal one, as the profile's mode says.
  virtual void SetHardcore(bool /*flag*/) {}
};

class ChargeButtonCore : public WidgetCore {
 public:
  // What tells the two buttons apart.
  struct Traits {
    std::string_view impl_name;                                  // "button_hint"
    std::string_view timer;                                      // the charge timer
    std::string_view use_key;                                    // custom_gamemode switch: "use_hint"
    rec::Ranged<int> time;                                       // custom_gamemode time: rec::hint_rechange
    double (plat::Config::*configured)(std::string_view) const;  // HintTime / SkipTime
    int developer_key;                                           // key code that makes the button ready
  };

  ChargeButtonCore(plat::Platform& p, const Traits& traits);

  void Init(int pos_z) override;
  void Destroy() override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;
  void Show();

  // The running charge again with the same remaining share of a freshly
  // computed full time.
  void RechangeReload();
  // Full time of the charge last started (unset before the first).
  std::optional<double> GetTimeFull() const { return RELOAD_TIME_FULL; }
  double GetTimeMin() const { return RELOAD_TIME_MIN; }
  // Seconds left on the charge timer (0 when no charge runs).
  double GetTimeRemain() const;
  // The remaining share of the charge (0: ready, 1: a whole charge ahead).
  double GetTime() const;
  // The full time a charge started now would take, from the game mode.
  double FullTime() const;
  // The full time of a button with `traits` in game mode `mode` (the custom
  // mode with the profile's own settings), whether the button is loaded or not.
  static double FullTimeIn(plat::Platform& p, const Traits& traits, int mode);

  bool IsCharging() const { return charging_; }
  const std::string& TimerName() const { return timer_; }
  ChargeButtonSkin* Skin() const;

  std::optional<double> RELOAD_TIME_FULL;
  double RELOAD_TIME_MIN = 0.03;

 protected:
  // Starts a charge of `fraction` of the full time, or makes the button
  // ready when that leaves nothing to charge.
  void Charge(double fraction);
  // The button's own Reload with its defaults.
  virtual void ReloadDefault(double fraction) = 0;

 private:
  void GameModeChanged(const plat::Value& payload);

  Traits traits_;
  std::string timer_;
  bool charging_ = false;
};

class int_button_hint : public ChargeButtonCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_hint";
  static constexpr int kDeveloperKey = 72;  // H

  // What tells this button from its twin.
  static const Traits kTraits;

  explicit int_button_hint(plat::Platform& p);

  // 1 starts a whole charge, 0 makes the button ready at once.
  void Reload(double fraction);
  // Resets a hidden-object scene's pinch zoom, then sends
  // "Event_ButtonHint_Click" with {hint_state: not charging}.
  void MouseDown();

 protected:
  void ReloadDefault(double fraction) override { Reload(fraction); }
};

}  // namespace game
