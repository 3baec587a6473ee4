#pragma once
// The flower counter `int_bonus` ("assets/interface/int_bonus"): a panel at
// the right screen edge with three rolling digits. It slides in when a
// flower is taken, rolls its digits like an odometer as each flower lands,
// and slides out 2 s after the last roll. The pointer holds it in view; a
// click leaves for the achievements room. One of the game's own widgets,
// without a skin; interface_impl's flower control drives it.
//
// The counts live in profile_global: `bonus_count` (held, raised at the
// pick), `bonus_count_current` (what the strips show when the roll under
// way ends) and `bonus_count_counter` (what the next landing rolls to).
//
// A digit strip n (1 hundreds, 2 tens, 3 units) is a pair of 500-unit
// columns "spr_int_bonus_count_<n>" and its twin "..._1", 500 apart; a
// column at y -50 d shows digit d in the window.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_bonus : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_bonus";
  static constexpr std::string_view kPanel = "spr_int_bonus";
  static constexpr std::string_view kTimer = "tmr_bonus";
  // The count the strips come to rest on, in words.
  static constexpr std::string_view kCountText = "txt_int_bonus_count";
  static constexpr double kRootX = 1125;
  static constexpr double kInViewX = -192;
  static constexpr double kAtRestX = -29;
  static constexpr double kDigitStep = 50;
  static constexpr double kColumn = 500;

  explicit int_bonus(plat::Platform& p);

  // The depth passed on is left to the scene data.
  void Init(int pos_z) override;
  void CheckScreen();
  void ShowAnim(std::string_view event_id);
  void HideAnim(std::string_view event_id);
  // The hide 2 s from now, except on the way to the achievements rooms.
  void WaitAnim(std::string_view event_id);
  // A flower has landed: starts a roll, or extends the one under way.
  void CountTotal(std::string_view event_id);
  void BonusMouseEnter(bool from_tutor);
  void BonusMouseLeave();
  void GotoSecretroom();

  // The strips show `count` (0 to 999) at once; no roll is left.
  void SetDigits(int count);
  static std::string Strip(int n);
  static std::string Twin(int n);

  int show_bonus = 0;
  int iter = 0;
  int state = 0;
  int event_id = 0;
  int fly = 0;
  bool hovered = false;
  double SLIDE_ANIM_TIME = 0;
  double SHOW_ANIM_TIME = 1;
  double HIDE_ANIM_TIME = 1;
  double SET_ANIM_TIME = 2;

 private:
  void DrawNewCount(const std::string& event);
  // One step of strip n; only the units strip's step goes on with the roll.
  void DrawSwap(int n, bool up, const std::string* go_on);
  bool InMenu() const;
  bool GoingToAchievements() const;
};

}  // namespace game
