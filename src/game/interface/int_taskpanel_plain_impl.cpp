/*
 * Skins a task panel without a header by doing less than its base class. The panel slides between
 * two fixed heights and reports through the event id, a found object scales away where it stands,
 * and a stage change is not animated. The action passed with a found object runs even when there
 * is nothing to animate.
 */
#include "game/interface/int_taskpanel_plain_impl.h"

#include <utility>

#include "game/interface/skin_anim.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using skin_anim::Axis;

void int_taskpanel_plain_impl::Init() {
  DIRECTION = 0;
  TASK_COLOR_NORMAL = {0, 1, 0};
  TASK_COLOR_MARKED = {1, 0, 0};
  TASK_COLOR_COMPLETED = {0, 0.1, 0};
  MOVE_ANIM_TIME = 0.6;
  MOVE_ANIM_POS_Y_SHOW = 688;
  MOVE_ANIM_POS_Y_HIDE = 888;
  HO_TASK_NEW = plat::Value::array();
}

// Between the two fixed heights, wherever the panel stands when asked.
void int_taskpanel_plain_impl::ShowAnim(std::string_view event_id) {
  skin_anim::Slide(plat_, kRoot, Axis::Y, {{0, 2, MOVE_ANIM_POS_Y_HIDE}, {MOVE_ANIM_TIME, 2, MOVE_ANIM_POS_Y_SHOW}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskpanel_plain_impl::HideAnim(std::string_view event_id) {
  skin_anim::Slide(plat_, kRoot, Axis::Y, {{0, 1, MOVE_ANIM_POS_Y_SHOW}, {MOVE_ANIM_TIME, 1, MOVE_ANIM_POS_Y_HIDE}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

// The object doubles in size by 0.3, shrinks to nothing by 0.9 and is deleted before arrived runs.
void int_taskpanel_plain_impl::CarryFound(const std::string& item, int /*slot*/, int /*task_count*/,
                                          plat::Action arrived) {
  plat::Platform* p = &plat_;
  auto gone = [p, item, arrived = std::move(arrived)] {
    if (!item.empty()) p->scene().Delete(item);
    if (arrived) arrived();
  };
  // An object deleted before (a level load) has nothing to scale; the slot
  // still has to be told.
  const plat::TrackId track =
      item.empty() ? 0
                   : plat_.anim().Start(item, plat::Channel::Scale,
                                        {{0, 3, {1, 1}}, {SCALE_TIME_UP, 3, {2, 2}}, {SCALE_TIME_END, 3, {0, 0}}},
                                        gone);
  // Track 0 means that no animation will call gone, so it runs here; otherwise the end of the
  // animation calls it.
  if (track == 0) gone();
}

void int_taskpanel_plain_impl::SetNewTaskAnim() {
  SwapStage();
  EndStage();
}

void int_taskpanel_plain_impl::OpenPanelDoorAnim(int /*num*/, int stage, std::string_view /*room_name*/,
                                                 plat::Action trg) {
  // Only stage 1 runs trg; at other stages it is dropped.
  if (stage == 1 && trg) trg();
}

}  // namespace game
