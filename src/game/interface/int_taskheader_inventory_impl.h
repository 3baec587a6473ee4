#pragma once
// The game's inventory bar skin under a task header
// ("assets/interface/int_taskheader_inventory_impl", published as
// `int_inventory_impl`): the bar that every chapter runs, since each adds its
// task header first. Besides the plain bar's items and flights it has the
// global-task and clues buttons, and a header mode: while a hidden-object
// scene shows its task list or item panel the bar leaves the screen and waits
// unseen. Its header-mode times and hidden y are the task header skin's,
// copied at Init (the header is loaded first).
#include <string>
#include <string_view>

#include "game/interface/int_inventory_impl.h"

namespace game {

class int_taskheader_inventory_impl : public int_inventory_impl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_taskheader_inventory_impl";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_taskheader_inventory_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void TaskHeaderShowAnim(std::string_view event_id) override;
  void TaskHeaderHideAnim(std::string_view event_id) override;
  void ItemMoveAnim(std::string_view hub, int move_type, double x, double y, std::string_view event_id) override;

  // An arrow ("left", "right") or button ("global_task", "clues") released.
  void ArrowRelease(std::string_view arrow);
  void ButtonRelease(std::string_view button);
  void ButtonEnter(std::string_view button);
  void ButtonLeave(std::string_view button);

  // Read by the task-list skin, which moves the bar's root itself at a stage change.
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = 596;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;
  // Named for the three flights; the flight service keeps its own times.
  double ITEM_FLY_ANIM_TIME = 0.5;
  double ITEM_DRAG_ANIM_TIME = 0.1;
  double ITEM_DROP_ANIM_TIME = 0.2;

 private:
  // The player is on the way to (or in) the achievements or collectables room.
  bool GoAchievements() const;
  void PlayClick();

  double header_time_beg_ = 0.6;
  double header_time_end_ = 1.2;
};

}  // namespace game
