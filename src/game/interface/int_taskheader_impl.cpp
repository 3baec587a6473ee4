/*
 * Slides the task header up from below the screen and keeps the glow of the active tab lit.
 * Activate records the tab in active_tab_, which the hover handlers check so that they leave that
 * glow alone. Init wires both tabs: presses go to the core, hovers to this skin.
 */
#include "game/interface/int_taskheader_impl.h"

#include "game/interface/skin_anim.h"
#include "platform/platform.h"

namespace game {

namespace {
constexpr std::string_view kTabs[] = {"inventory", "taskpanel"};
}

int_taskheader_impl::int_taskheader_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("InventoryActivateAnim", &int_taskheader_impl::InventoryActivateAnim);
  Bind("TaskPanelActivateAnim", &int_taskheader_impl::TaskPanelActivateAnim);
  Bind("MouseEnterTab", &int_taskheader_impl::MouseEnterTab);
  Bind("MouseLeaveTab", &int_taskheader_impl::MouseLeaveTab);
}

std::string int_taskheader_impl::TabObject(std::string_view tab) {
  return "obj_int_taskheader_" + std::string(tab);
}

std::string int_taskheader_impl::TabFocus(std::string_view tab) {
  return "spr_int_taskheader_" + std::string(tab) + "_focus";
}

void int_taskheader_impl::Init() {
  DIRECTION = 0;
  MOVE_ANIM_TIME_BEG = 0.6;
  MOVE_ANIM_TIME_END = 1.2;
  MOVE_ANIM_POS_Y_TOP = 639;
  MOVE_ANIM_POS_Y_BOT = 830;
  mouse_over_time_ = 0.3;
  // With no active tab, both tabs react to hovering until one is activated.
  active_tab_.clear();
  plat::Input& in = plat_.input();
  for (std::string_view tab : kTabs) {
    const std::string obj = TabObject(tab);
    // Handlers get the bare tab name, such as "inventory", which is the form active_tab_ is
    // compared with.
    const plat::Value args = plat::Value::array({std::string(tab)});
    in.SetHandler(obj, plat::Event::Press, {std::string(kCore), "MouseDown", args});
    in.SetHandler(obj, plat::Event::Enter, {Name(), "MouseEnterTab", args});
    in.SetHandler(obj, plat::Event::Leave, {Name(), "MouseLeaveTab", args});
  }
}

void int_taskheader_impl::ShowAnim(std::string_view event_id) {
  // Each show starts on the task list, and from below the screen whatever
  // slide ran before.
  TaskPanelActivateAnim();
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_BEG, 0, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_END, 2, MOVE_ANIM_POS_Y_TOP}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskheader_impl::HideAnim(std::string_view event_id) {
  // Starts from wherever the header stands and reaches 830 at the 0.6 key. The last key only holds
  // it there until 1.2, which delays the report to the core.
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, std::nullopt},
                    {MOVE_ANIM_TIME_BEG, 1, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_END, 0, MOVE_ANIM_POS_Y_BOT}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskheader_impl::Activate(std::string_view tab) {
  const std::string focus = TabFocus(tab);
  // A hover fade still running on this glow would overwrite the full alpha set next.
  plat_.anim().Stop(focus, plat::Channel::Alpha);
  plat_.scene().Set(focus, plat::Prop::Alpha, 1);
  // Must be set before MouseLeaveTab, which ignores the active tab. Going from "inventory" to
  // "taskpanel" in the other order would return early and leave the inventory glow lit.
  active_tab_ = std::string(tab);
  MouseLeaveTab(tab == "inventory" ? "taskpanel" : "inventory");
}

void int_taskheader_impl::MouseEnterTab(std::string_view tab) {
  if (tab == active_tab_) return;
  skin_anim::HoverEnter(plat_, TabFocus(tab), {mouse_over_time_, 2, 1});
}

void int_taskheader_impl::MouseLeaveTab(std::string_view tab) {
  if (tab == active_tab_) return;
  skin_anim::HoverLeave(plat_, TabFocus(tab), {mouse_over_time_, 2, 1});
}

}  // namespace game
