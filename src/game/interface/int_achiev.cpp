/*
 * Runs three notice panels fed from one queue. SetAchiev claims a free slot in busy_panel, fills
 * the panel and slides it in; a timer then calls EventAnimEnd, which leaves the panel number in
 * close_id and hands the closing to interface_impl. HideAnim slides a panel out and ends in
 * HideAchiev, which frees the slot and feeds the next queued key back into SetAchiev. Panel
 * numbers start at 1, indexes into busy_panel at 0.
 */
#include "game/interface/int_achiev.h"

#include <algorithm>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::At;
using plat::Value;

namespace {


std::string Numbered(std::string_view prefix, int panel, std::string_view suffix = {}) {
  std::string out(prefix);
  out += std::to_string(panel);
  out += suffix;
  return out;
}

}  // namespace

std::string int_achiev::PanelName(int panel) { return Numbered("spr_int_achiev_", panel); }
std::string int_achiev::TitleName(int panel) { return Numbered("txt_int_achiev_", panel); }
std::string int_achiev::TimerName(int panel) { return Numbered("tmr_ach_", panel); }

int_achiev::int_achiev(plat::Platform& p) : WidgetCore(p) {
  Bind("CheckScreen", &int_achiev::CheckScreen);
  Bind("SetAchiev", &int_achiev::SetAchiev);
  Bind("ShowAnim", [this](std::string_view event_id, int panel) { ShowAnim(event_id, panel); });
  // A lambda is needed to pick the overload: the class also brings in the base's EventAnimEnd, so
  // a plain member pointer would be ambiguous.
  Bind("EventAnimEnd", [this](std::string_view event_id, int panel) { EventAnimEnd(event_id, panel); });
  Bind("HideAnim", [this](std::string_view event_id, int panel) { HideAnim(event_id, panel); });
  Bind("HideAchiev", [this](int panel) { HideAchiev(panel); });
  Bind("AchMouseEnter", [this](int panel, bool from_tutor) { AchMouseEnter(panel, from_tutor); });
  Bind("AchMouseLeave", [this](int panel, bool from_tutor) { AchMouseLeave(panel, from_tutor); });
  Bind("AchMouseEnterSet", [this](int panel) { AchMouseEnterSet(panel); });
  Bind("GotoAchievements", &int_achiev::GotoAchievements);
  Bind("GotoCollectable", &int_achiev::GotoCollectable);
  Bind("Destroy", &int_achiev::Destroy);
  // The state, for callers by name.
  Bind("busy_panel", [this] { return Value(busy_panel); });
  Bind("stack_name", [this] { return Value(stack_name); });
  Bind("close_id", [this] { return Value(close_id); });
  Bind("SHOW_ANIM_TIME", [this] { return Value(SHOW_ANIM_TIME); });
  Bind("HIDE_ANIM_TIME", [this] { return Value(HIDE_ANIM_TIME); });
  Bind("SET_ANIM_TIME", [this] { return Value(SET_ANIM_TIME); });
}

void int_achiev::Init(int /*pos_z*/) {
  SHOW_ANIM_TIME = 1;
  HIDE_ANIM_TIME = 1;
  SET_ANIM_TIME = 4;
  stack_name.clear();
  busy_panel.fill(0);
  close_id = 0;
  hovered_panel = 0;
  const interface* m = interface::Of(plat_);
  // Without the interface manager the root goes to the internal interface layer, so it gets a
  // parent either way.
  plat_.scene().Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
}

void int_achiev::CheckScreen() {
  const interface* m = interface::Of(plat_);
  // Without the manager the offset is worked out here: a width of 1366 gives 171 and a root x of
  // -177, a width of 1024 gives -6.
  const double offset = m ? m->WideScreenOffset() : (plat_.device().AppWidth() - 1024) / 2.0;
  plat_.scene().Set(Root(), plat::Prop::X, -6 - offset);
}

void int_achiev::SetAchiev(std::string_view key_in) {
  const std::string key(key_in);  // may be the queue's head, which goes below
  int panel = 0;
  for (int i = 1; i <= kPanels && panel == 0; ++i)
    if (busy_panel[static_cast<std::size_t>(i - 1)] == 0) panel = i;
  // Leaving before the erase below keeps a waiting key in the queue when no panel is free.
  if (panel == 0) return;
  busy_panel[static_cast<std::size_t>(panel - 1)] = 1;
  // The head is dropped without being compared with key, so a caller with a queue must pass its
  // head: with a, b waiting, SetAchiev("a") leaves b.
  if (!stack_name.empty()) stack_name.erase(stack_name.begin());

  plat::Scene& s = plat_.scene();
  const std::string title = TitleName(panel);
  const std::string count = title + "_collectable";
  const std::string picture = Numbered("spr_int_achiev_pic_", panel);
  const bool collectable = IsCollectableKey(key);
  if (collectable) {
    s.SetText(title, key);
    s.SetText(title + "_text", "qz_col_find");
    s.SetResource(picture, "assets/levels/common/collectable/" + key);
    const Value& taken = rec::Raw(plat_.profile_global(), rec::collectable);
    // A record that is not an array counts as none found.
    const int found = taken.is_array() ? static_cast<int>(taken.size()) : 0;
    s.SetText(count, "int_achiev_count", {Value(found), Value(CollectablesTotal())});
    s.Set(count, plat::Prop::Alpha, 1);
  } else {
    const std::string name = std::string(kAchievementPrefix) + key;
    s.SetText(title, name);
    s.SetText(title + "_text", name + "_text");
    s.SetResource(picture, "assets/levels/common/achievement/" + key);
    // Panels are reused, so the count left by an earlier collectable has to be hidden.
    s.Set(count, plat::Prop::Alpha, 0);
  }
  // Set anew for each notice, because the same panel may have led to the other room last time.
  plat_.input().SetHandler(PanelName(panel), plat::Event::Click,
                           {std::string(Name()), collectable ? "GotoCollectable" : "GotoAchievements"});
  ShowAnim("show", panel);
}

void int_achiev::ShowAnim(std::string_view /*event_id*/, int panel) {
  if (!ValidPanel(panel)) return;
  skin_anim::SlideTo(plat_, PanelName(panel), skin_anim::Axis::X, kInViewX, SHOW_ANIM_TIME, 2);
  // A hovered panel gets no display timer and no sound. It stays in view until AchMouseLeave, and
  // moving the pointer onto a panel does not replay the notice sound.
  if (panel == hovered_panel) {
    plat_.scene().TimerStop(TimerName(panel));
    return;
  }
  ArmDisplay(panel);
  skin_anim::PlayAudio(plat_, kSound);
}

void int_achiev::ArmDisplay(int panel) {
  // The callback holds the platform and the widget's name instead of this, so a widget destroyed
  // before the time is up is just not found.
  plat::Platform* p = &plat_;
  const std::string name = Name();
  plat_.scene().TimerStart(TimerName(panel), SET_ANIM_TIME, [p, name, panel] {
    if (auto* w = p->modules().Get<int_achiev>(name)) w->EventAnimEnd("hide", panel);
  });
}

void int_achiev::EventAnimEnd(std::string_view event_id, int panel) {
  if (event_id != "hide" || !ValidPanel(panel)) return;
  // Must be set before the call below, which takes no argument to say which panel is meant.
  close_id = panel;
  if (auto* impl = interface_impl::Of(plat_)) impl->HideAchiev();
}

void int_achiev::HideAnim(std::string_view /*event_id*/, int panel) {
  if (!ValidPanel(panel)) return;
  const std::string object = PanelName(panel);
  // The move is relative: a panel at rest goes from 183 to -183, one caught at 100 goes to -266.
  // ShowAnim slides to a fixed x, so the difference does not add up.
  const double to = plat_.scene().Get(object, plat::Prop::X) - kSlideOut;
  plat::Platform* p = &plat_;
  // The slot stays busy until the slide has ended, so no new notice lands on a panel that is still
  // moving out.
  skin_anim::SlideTo(plat_, object, skin_anim::Axis::X, to, HIDE_ANIM_TIME, 2, [p, name = Name(), panel] {
    if (auto* w = p->modules().Get<int_achiev>(name)) w->HideAchiev(panel);
  });
}

void int_achiev::HideAchiev(int panel) {
  if (!ValidPanel(panel)) return;
  // The slot is freed and the texts are emptied before the queue is served. SetAchiev may pick
  // this very panel, and clearing afterwards would wipe the new notice.
  busy_panel[static_cast<std::size_t>(panel - 1)] = 0;
  plat::Scene& s = plat_.scene();
  s.SetText(TitleName(panel), "");
  s.SetText(TitleName(panel) + "_text", "");
  // SetAchiev removes the head itself; erasing it here too would lose a notice.
  if (!stack_name.empty()) SetAchiev(stack_name.front());
}

void int_achiev::AchMouseEnter(int panel, bool from_tutor) {
  if (!ValidPanel(panel)) return;
  if (!from_tutor) skin_anim::SetCursor(plat_, "CURSOR_HAND");
  // Set before ShowAnim, which compares it with panel to decide whether to stop the timer or arm
  // it.
  hovered_panel = panel;
  ShowAnim("show", panel);
}

void int_achiev::AchMouseLeave(int panel, bool from_tutor) {
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  hovered_panel = 0;
  if (!ValidPanel(panel)) return;
  // The tutorial's release closes the panel at once, while a pointer leaving gives it a full
  // display time again.
  if (from_tutor) {
    plat_.scene().TimerStop(TimerName(panel));
    EventAnimEnd("hide", panel);
  } else {
    ArmDisplay(panel);
  }
}

void int_achiev::AchMouseEnterSet(int panel) {
  // Nothing slides here; the mark just makes a later ShowAnim of this panel skip the timer and the
  // sound.
  if (ValidPanel(panel)) hovered_panel = panel;
}

int int_achiev::CollectablesTotal() const {
  Value state;
  if (plat_.modules().Call("rm_collectable", "rm_collectable_state", Value::array(), &state) && state.is_array())
    return static_cast<int>(state.size());
  // Used when the call fails or its answer is not an array.
  return kCollectables;
}

void int_achiev::GotoAchievements() { LeaveForRoom("rm_achievements"); }
void int_achiev::GotoCollectable() { LeaveForRoom("rm_collectable"); }

// The detour room is not recorded as the game's room, so leaving it comes
// back here; it turns these inputs on again itself.
void int_achiev::LeaveForRoom(std::string_view room) {
  plat::Modules& mods = plat_.modules();
  InterfaceCore* core = InterfaceCore::Of(plat_);
  // While this is on, int_bonus starts no timer to hide its own panel.
  if (core) core->SetGoingToAchievements(true);
  if (interface* m = interface::Of(plat_)) {
    for (std::string_view id : {InterfaceWidget_Achiev, InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap, InterfaceWidget_BtnMenu})
      m->WidgetSetInput(id, false);
    m->ComplexInvHide();
  }
  plat_.scene().SetInput("int_inventory_impl", false);
  if (auto* shell = mods.Get<common>("common")) {
    // Core, manager, shell and map are each tested on their own, so a missing one skips just its
    // own step.
    if (shell->IsInSubRoom()) shell->CloseSubRoom();
    shell->GotoRoom(room, 1, true);
  }
  if (const ShellCore* map = ShellCore::Of(plat_); map && map->MapState() == 1) mods.Call("int_map_impl", "CloseLd");
}

}  // namespace game
