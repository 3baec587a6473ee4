#pragma once
// The game's task header skin `int_taskheader_impl`
// ("assets/interface/int_taskheader_impl"): the header's slides, the look of
// its two tabs, and the header-mode slide values that the skins of the task
// list, the item panel and the inventory bar copy in their own Init (so the
// header is added first).
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_taskheader_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_taskheader_impl";
  static constexpr std::string_view kRoot = "int_taskheader_impl";
  static constexpr std::string_view kCore = "int_taskheader";

  explicit int_taskheader_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void InventoryActivateAnim() { Activate("inventory"); }
  void TaskPanelActivateAnim() { Activate("taskpanel"); }
  // Hover of a tab ("inventory" or "taskpanel"); the active tab ignores it.
  void MouseEnterTab(std::string_view tab);
  void MouseLeaveTab(std::string_view tab);

  // "inventory", "taskpanel", or "" before the first show.
  const std::string& ActiveTab() const { return active_tab_; }

  // Every header-mode slide: first phase ends at BEG, the slide at END;
  // shown at y TOP, hidden at BOT (below the 768-unit field).
  double MOVE_ANIM_TIME_BEG = 0.6;
  double MOVE_ANIM_TIME_END = 1.2;
  double MOVE_ANIM_POS_Y_TOP = 639;
  double MOVE_ANIM_POS_Y_BOT = 830;

  static std::string TabObject(std::string_view tab);  // "obj_int_taskheader_<tab>"
  static std::string TabFocus(std::string_view tab);   // "spr_int_taskheader_<tab>_focus"

 private:
  void Activate(std::string_view tab);

  double mouse_over_time_ = 0.3;
  std::string active_tab_;
};

}  // namespace game
