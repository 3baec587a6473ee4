/*
 * Init sets the frame measures and routes a press on the click zone to the core's MouseDown.
 * ShowAnim and HideAnim fade the core's object and hand the caller's event id back to the core
 * through ReportTo.
 */
#include "game/interface/int_dialog_impl.h"

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

void int_dialog_impl::Init() {
  // Starting from fresh constants resets the fields not listed below, even when Init runs again.
  grid = GridConstants{};
  grid.CORNER_W = 84;
  grid.CORNER_H = 60;
  grid.MID_W = 4;
  grid.MID_H = 4;
  grid.BORDER_W = 20;
  grid.BORDER_H = 20;
  grid.MIN_W = 300;
  grid.MAX_W = 500;
  grid.MIN_H = 100;
  grid.MAX_H = 500;
  anim_time_ = 0.3;
  ForgetShownList();
  plat_.input().SetHandler(kClickZone, plat::Event::Press, {std::string(kCore), "MouseDown"});
}

void int_dialog_impl::ShowAnim(std::string_view event_id) {
  EnterShownList(kCore);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 2, {0.0}}, {anim_time_, 2, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_impl::HideAnim(std::string_view event_id) {
  LeaveShownList();
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 2, {1.0}}, {anim_time_, 2, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
