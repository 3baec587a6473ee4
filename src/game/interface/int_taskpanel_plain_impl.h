#pragma once
// The task panel skin for a layout without a task header
// ("assets/interface/int_taskpanel_impl", the framework's default, published
// as `int_taskpanel_impl`). The game always adds the header, so it never
// loads this one. It is the header layout's skin with less: its own
// colours, a slide between fixed heights, a found object that swells and
// shrinks away where it stands instead of flying, text slots without the
// strike-out; no pictures, line layout, header slides, stage animation,
// counter, icons or panel doors.
#include <string>
#include <string_view>

#include "game/interface/int_taskpanel_impl.h"

namespace game {

class int_taskpanel_plain_impl : public int_taskpanel_impl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_taskpanel_impl";

  using int_taskpanel_impl::int_taskpanel_impl;

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void SetTask(int task_id, const TaskLine& task_params) override { DrawText(task_id, task_params); }

  // The scale of a found object: 1, 2 at SCALE_TIME_UP, 0 at SCALE_TIME_END.
  double SCALE_TIME_UP = 0.3;
  double SCALE_TIME_END = 0.9;

  // --- what this layout does not have -------------------------------------------------------
  void TaskHeaderShowAnim(std::string_view /*event_id*/) override {}
  void TaskHeaderHideAnim(std::string_view /*event_id*/) override {}
  bool IsTaskImg(std::string_view /*task_id*/) const override { return false; }
  void SetTaskPos(int /*task_num*/) override {}
  // The next stage's list replaces the shown one at once.
  void SetNewTaskAnim() override;
  void ShowedTaskCountNumSet(std::string_view /*ho_name*/) override {}
  void IconShowAnim() override {}
  void IconHideAnim() override {}
  // Nothing to draw; a step that waits for the outer leaf goes on at once.
  void OpenPanelDoorAnim(int num, int stage, std::string_view room_name, plat::Action trg) override;

 protected:
  void CarryFound(const std::string& item, int slot, int task_count, plat::Action arrived) override;
  void CrossOff(int /*slot*/, plat::Action report) override {
    if (report) report();
  }
};

}  // namespace game
