#pragma once
// The notice widget `int_achiev` ("assets/interface/int_achiev"): announces
// each achievement completed and each collectable taken on one of three
// panels at the left edge. A notice slides in on the first free panel
// (1 s), stands still (its display time of 4 s counts from the start of the
// slide in), then slides out (1 s); with all three busy it waits in the
// queue and takes the first panel that frees. The pointer on a panel holds
// it in view; a click on it leaves for the achievements or collectables
// room. One of the game's own widgets, without a skin; interface_impl's
// ShowAchiev and HideAchiev drive it.
//
// Notice keys: "qz_col_<n>" is collectable n, anything else an achievement
// name of `achiev` in the profile. A panel's title is its kind marker
// ("qz_col_..." or "qz_ach_...", empty when free): the first-time tutorials
// find the panel of a kind by it.
//
// Named operations for callers by name: the operations below with their
// arguments, and the fields `busy_panel` (three numbers 0 or 1),
// `stack_name`, `close_id`, `SHOW_ANIM_TIME`, `HIDE_ANIM_TIME` and
// `SET_ANIM_TIME` (no arguments, answer the value).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

class int_achiev : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_achiev";
  static constexpr int kPanels = 3;
  // x of a panel in view; one slide out moves it this far left.
  static constexpr double kInViewX = 183;
  static constexpr double kSlideOut = 366;
  static constexpr std::string_view kSound = "assets/levels/common/audio/aud_achivement";
  static constexpr std::string_view kCollectablePrefix = "qz_col_";
  static constexpr std::string_view kAchievementPrefix = "qz_ach_";
  // The collectables of the game, while the collectables room is not loaded.
  static constexpr int kCollectables = 12;

  explicit int_achiev(plat::Platform& p);

  // The depth the manager passes is not used: the scene data's holds.
  void Init(int pos_z) override;
  // The root keeps to the left screen edge, also on a wide screen.
  void CheckScreen();
  // Puts key on the first free panel (taking the queue's head); nothing
  // when all three are busy.
  void SetAchiev(std::string_view key);
  // Slides the panel to x 183 from wherever it stands and, unless it is
  // the hovered one, arms its display time and plays the notice sound.
  void ShowAnim(std::string_view event_id, int panel);
  // "hide": the display time of the panel is over; interface_impl closes it.
  using WidgetCore::EventAnimEnd;
  void EventAnimEnd(std::string_view event_id, int panel);
  // Slides the panel 366 units left, then frees it.
  void HideAnim(std::string_view event_id, int panel);
  // Frees the panel and passes the queue's head on.
  void HideAchiev(int panel);
  // from_tutor: the tutorial holds or lets go, without touching the cursor.
  void AchMouseEnter(int panel, bool from_tutor = false);
  void AchMouseLeave(int panel, bool from_tutor = false);
  // The next notice placed on the panel stays until the pointer leaves it.
  void AchMouseEnterSet(int panel);
  void GotoAchievements();
  void GotoCollectable();

  static bool IsCollectableKey(std::string_view key) { return key.starts_with(kCollectablePrefix); }
  static std::string PanelName(int panel);
  static std::string TitleName(int panel);
  static std::string TimerName(int panel);
  // The total of the collectable notice: the collectables room's slots.
  int CollectablesTotal() const;

  double SHOW_ANIM_TIME = 1;
  double HIDE_ANIM_TIME = 1;
  double SET_ANIM_TIME = 4;
  // Keys from arrival until a panel takes them, oldest first.
  std::vector<std::string> stack_name;
  std::array<int, kPanels> busy_panel{};
  int close_id = 0;
  int hovered_panel = 0;  // 1 to 3, 0 none

 private:
  static bool ValidPanel(int panel) { return panel >= 1 && panel <= kPanels; }
  void ArmDisplay(int panel);
  void LeaveForRoom(std::string_view room);
};

}  // namespace game
