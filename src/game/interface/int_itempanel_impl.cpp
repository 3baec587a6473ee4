/*
 * Plays the item panel's motions and the flights of found items, and passes on the result when
 * they end. Panel, slot and item motions report the given event id to the core, a stage change
 * ends in Unlock, and a find ends in interface_impl or ColorFill. A find notes which list the core
 * shows at its start and compares it on landing, because the player can leave and re-enter the
 * scene during the flight. Closures that outlast a call hold the platform and copied values, and
 * look modules up again by name.
 */
#include "game/interface/int_itempanel_impl.h"

#include <utility>

#include "game/interface/int_taskheader_impl.h"
#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/bus.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kArrows[] = {"left", "right"};


// Both branches of SetNewItemAnim end here, after their last step, so the release comes when the
// new row is fully in view.
void Unlock(plat::Platform& p) { p.modules().Call("common_impl", "Lock", Value::array({0})); }

// The name derives from the object's own, "cup" giving "cup_effect", so finds of different objects
// can be in flight together, each with its own effect.
std::string EffectName(std::string_view object) { return std::string(object) + "_effect"; }

// A find landing after its scene was left and entered again: the scene has
// rebuilt its look and the panel its list, so what flew may be gone already
// and the list on screen is not the one it was found from.
void DeleteLanded(plat::Platform& p, const std::string& name) {
  if (p.scene().Exists(name)) p.scene().Delete(name);
}
// A panel that is no longer loaded counts as a different list, so a late landing then leaves the
// items alone.
bool SameList(plat::Platform& p, int showing) {
  const auto* panel = p.modules().Get<int_itempanel>(int_itempanel_impl::kCore);
  return panel && panel->Showing() == showing;
}

}  // namespace

int_itempanel_impl::int_itempanel_impl(plat::Platform& p) : ItemPanelSkin(p) {
  Bind("ArrowEnter", &int_itempanel_impl::ArrowEnter);
  Bind("ArrowLeave", &int_itempanel_impl::ArrowLeave);
  Bind("SetNewItemAnim", &int_itempanel_impl::SetNewItemAnim);
  Bind("HoItemContourFindAnim", &int_itempanel_impl::HoItemContourFindAnim);
  Bind("HoItemColorFindAnim", &int_itempanel_impl::HoItemColorFindAnim);
}

int_itempanel* int_itempanel_impl::Core() const { return plat_.modules().Get<int_itempanel>(kCore); }

void int_itempanel_impl::Init() {
  DIRECTION = 0;
  ITEM_POSITION_OFFSET = 90;
  ITEM_POSITION_Y_OFFSET = 2;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_SCALE = 0.62;
  DONT_DELETE_ITEMS = false;
  ITEM_SCALE_FOCUS = 0.72;
  ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  ARROW_ANIM_TIME = 0.3;
  CHANGE_ITEM_ALP_TIME_BEG = 0.3;
  CHANGE_ITEM_ALP_TIME_END = 0.5;
  // The panel rises, sinks and waits as the task header does.
  if (const auto* header = plat_.modules().Get<int_taskheader_impl>(int_taskheader_impl::kRoot)) {
    // The values are copied once, here. Without a header the members keep what they had, and a
    // header that changes its timings later has no effect until Init runs again.
    MOVE_ANIM_TIME_BEG = header->MOVE_ANIM_TIME_BEG;
    MOVE_ANIM_TIME_END = header->MOVE_ANIM_TIME_END;
    MOVE_ANIM_POS_Y_TOP = header->MOVE_ANIM_POS_Y_TOP;
    MOVE_ANIM_POS_Y_BOT = header->MOVE_ANIM_POS_Y_BOT;
  }
  plat::Input& in = plat_.input();
  for (std::string_view arrow : kArrows) {
    const std::string obj = int_itempanel::ArrowObject(arrow);
    const Value args = Value::array({std::string(arrow)});
    // Presses go to the core, which owns the list's position; hovering stays with this skin, as it
    // changes only the glow.
    in.SetHandler(obj, plat::Event::Press, {std::string(kCore), "ArrowClick", args});
    in.SetHandler(obj, plat::Event::Enter, {Name(), "ArrowEnter", args});
    in.SetHandler(obj, plat::Event::Leave, {Name(), "ArrowLeave", args});
  }
}

// --- arrows --------------------------------------------------------------------------------

void int_itempanel_impl::ArrowSetVisible(std::string_view arrow, bool visible) {
  plat_.scene().SetVisible(int_itempanel::ArrowObject(arrow), visible);
}

void int_itempanel_impl::ArrowEnter(std::string_view arrow) {
  skin_anim::HoverEnter(plat_, ArrowFocus(arrow), {ARROW_ANIM_TIME, 2, 1, true});
}

void int_itempanel_impl::ArrowLeave(std::string_view arrow) {
  skin_anim::HoverLeave(plat_, ArrowFocus(arrow), {ARROW_ANIM_TIME, 2, 1, true});
}

// --- the panel's motions ----------------------------------------------------------------------

void int_itempanel_impl::ShowAnim(std::string_view event_id) {
  // The panel is put at the bottom, held there through the second key and raised by the third, so
  // the wait comes before the motion.
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_BEG, 0, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_END, 2, MOVE_ANIM_POS_Y_TOP}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_itempanel_impl::HideAnim(std::string_view event_id) {
  // The first key names no position, so the panel sinks from wherever it stands, even from the
  // middle of a rise. The last key holds it at the bottom, and the core hears of the end only
  // after that wait.
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, std::nullopt},
                    {MOVE_ANIM_TIME_BEG, 1, MOVE_ANIM_POS_Y_BOT},
                    {MOVE_ANIM_TIME_END, 0, MOVE_ANIM_POS_Y_BOT}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

// Hides the slot row at once, so that the next stage's list is not seen being laid out, and then
// brings it back in the way the scene's module asks for. The answer "alp" fades the row in while
// the panel stays put; any other answer makes the panel sink and rise again.
void int_itempanel_impl::SetNewItemAnim(std::string_view ho_name) {
  plat::Animator& a = plat_.anim();
  plat::Scene& s = plat_.scene();
  const std::string_view row = int_itempanel::kSlotRow;
  // A fade left over from an earlier stage change would go on writing alpha and show the row
  // again.
  a.Stop(row, plat::Channel::Alpha);
  s.Set(row, plat::Prop::Alpha, 0);
  plat::Platform* p = &plat_;

  Value type;
  plat_.modules().Call("ho_" + std::string(ho_name), "change_stage_anim_type", Value::array(), &type);
  if (plat::Str(type) == "alp") {
    // The row stays at alpha 0 up to the second key, and only the third fades it in.
    a.Start(row, plat::Channel::Alpha,
            {{0, 0, {0}}, {CHANGE_ITEM_ALP_TIME_BEG, 0, {0}}, {CHANGE_ITEM_ALP_TIME_END, 0, {1}}},
            [p] { Unlock(*p); });
    return;
  }
  // Copied into locals because the closures below do not capture the skin.
  const double top = MOVE_ANIM_POS_Y_TOP, bot = MOVE_ANIM_POS_Y_BOT, rise = MOVE_ANIM_TIME_END;
  skin_anim::SlideTo(plat_, kRoot, skin_anim::Axis::Y, bot, MOVE_ANIM_TIME_BEG, 1, [p, top, bot, rise] {
    // The row becomes visible at the lowest point, between the two slides, so the new items come
    // up with the panel instead of popping in at the top.
    p->scene().Set(int_itempanel::kSlotRow, plat::Prop::Alpha, 1);
    skin_anim::Slide(*p, kRoot, skin_anim::Axis::Y, {{0, 0, bot}, {rise, 2, top}}, [p] { Unlock(*p); });
  });
}

// --- slots ------------------------------------------------------------------------------------------

void int_itempanel_impl::ItemSet(std::string_view hub, double x, bool visible) {
  // Puts a slot in place without motion. Running animations are stopped first, or they would
  // overwrite the values set below. A hidden slot gets alpha 0 and scale 0, the state in which
  // move type 1 of ItemMoveAnim ends, and a visible one gets 1 and 1, as after type 2.
  plat::Animator& a = plat_.anim();
  a.Stop(hub, plat::Channel::X);
  a.Stop(hub, plat::Channel::Alpha);
  a.Stop(hub, plat::Channel::Scale);
  plat::Scene& s = plat_.scene();
  const double v = visible ? 1 : 0;
  s.Set(hub, plat::Prop::X, x);
  s.Set(hub, plat::Prop::Alpha, v);
  s.SetScale(hub, v, v);
}

void int_itempanel_impl::ItemMoveAnim(std::string_view hub, int move_type, double x, double y,
                                      std::string_view event_id) {
  skin_anim::SlideTo(plat_, hub, skin_anim::Axis::X, x, ITEM_MOVE_ANIM_TIME, 3,
                     ReportTo(std::string(kCore), std::string(event_id)));
  // Both axes report the same event id, so one move gives the core two reports, even when only one
  // coordinate changes. Dropping either slide changes that number.
  skin_anim::SlideTo(plat_, hub, skin_anim::Axis::Y, y, ITEM_MOVE_ANIM_TIME, 3,
                     ReportTo(std::string(kCore), std::string(event_id)));
  plat::Animator& a = plat_.anim();
  if (move_type == 1) {
    a.To(hub, plat::Channel::Scale, {0, 0}, ITEM_MOVE_ANIM_TIME, 2);
    a.To(hub, plat::Channel::Alpha, {0}, ITEM_MOVE_ANIM_TIME, 2);
  } else if (move_type == 2) {
    a.To(hub, plat::Channel::Scale, {1, 1}, ITEM_MOVE_ANIM_TIME, 1);
    a.To(hub, plat::Channel::Alpha, {1}, ITEM_MOVE_ANIM_TIME, 1);
  }
}

void int_itempanel_impl::ItemDragAnim(std::string_view holder, std::string_view sub, std::string_view event_id) {
  if (int_itempanel* core = Core())
    core->StdItemDragAnimation(holder, sub, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_itempanel_impl::ItemDropAnim(std::string_view holder, std::string_view sub, std::string_view event_id) {
  if (int_itempanel* core = Core())
    core->StdItemDropAnimation(holder, sub, ReportTo(std::string(kCore), std::string(event_id)), ITEM_SCALE);
}

// The holder grows from its resting 0.62 to 0.72, and ItemMouseLeaveAnim returns it to ITEM_SCALE.
void int_itempanel_impl::ItemMouseEnterAnim(std::string_view holder, std::string_view event_id) {
  plat_.anim().To(holder, plat::Channel::Scale, {ITEM_SCALE_FOCUS, ITEM_SCALE_FOCUS}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                  ReportTo(std::string(kCore), std::string(event_id)));
}

void int_itempanel_impl::ItemMouseLeaveAnim(std::string_view holder, std::string_view event_id) {
  plat_.anim().To(holder, plat::Channel::Scale, {ITEM_SCALE, ITEM_SCALE}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                  ReportTo(std::string(kCore), std::string(event_id)));
}

// --- flights of a find ----------------------------------------------------------------------------------

void int_itempanel_impl::HoItemContourFindAnim(std::string_view item_object_name, std::string_view item_name,
                                               int countdown, bool use_ho_items) {
  int_itempanel* core = Core();
  if (!core) return;
  plat::Platform* p = &plat_;
  // The names are copied into strings because the views may not outlive this call, while the
  // flight does.
  const std::string object(item_object_name), item(item_name), effect = EffectName(item_object_name);
  // Taken before the flight starts; read on landing, it would always match.
  const int showing = core->Showing();
  plat::Action after = [p, object, item, countdown, use_ho_items, showing] {
    // On landing the panel is updated only if its list is still the one the item was found from:
    // the entry is either made usable or removed. The flown object is deleted in both cases, since
    // it has no further use once it has arrived.
    if (SameList(*p, showing))
      if (interface_impl* gi = interface_impl::Of(*p)) {
        if (use_ho_items)
          gi->ItemPanelItemEnableToUse(item);
        else
          gi->ItemPanelItemRemove(item, countdown);
      }
    DeleteLanded(*p, object);
  };
  // Input goes off before the flight, so a second click cannot find the same object again while it
  // is under way.
  plat_.scene().SetInput(object, false);
  plat_.particles().Create(effect, kFindEffect, object);
  // The effect flies beside the object to the same item and deletes itself on arrival,
  // independently of the list check.
  core->StdItemFlyAnimation(effect, item, [p, effect] { DeleteLanded(*p, effect); });
  core->StdItemFlyAnimation(object, item, std::move(after));
}

void int_itempanel_impl::HoItemColorFindAnim(std::string_view item_object_name, std::string_view item_name,
                                             int /*item_num*/, int countdown, int cur_fill) {
  int_itempanel* core = Core();
  if (!core) return;
  plat::Platform* p = &plat_;
  const std::string part(item_object_name), item(item_name), effect = EffectName(item_object_name);
  const int showing = core->Showing();
  plat_.scene().SetInput(part, false);
  plat_.particles().Create(effect, kFindEffect, part);
  core->StdItemFlyAnimation(effect, item, [p, effect] { DeleteLanded(*p, effect); });
  // The part is deleted first, whatever the panel shows now; the fill follows only for the same
  // list and only if this skin is still loaded.
  core->StdItemFlyAnimation(part, item, [p, part, item, countdown, cur_fill, showing] {
    DeleteLanded(*p, part);
    if (!SameList(*p, showing)) return;
    if (auto* skin = p->modules().Get<int_itempanel_impl>(kRoot)) skin->ColorFill(item, countdown, cur_fill);
  });
}

// Shows a landed part in its item by fading in one fill layer. A countdown of 0 marks the last
// part of the scene. The room is checked on landing, because the list can still be the same after
// the player has walked out of the hidden-object room.
void int_itempanel_impl::ColorFill(std::string_view item_name, int countdown, int cur_fill) {
  const std::string room = GetCurrentRoom(plat_);
  // A room without a prefix is treated like one outside the hidden-object scenes: the last part
  // hides the panel, and an earlier one does nothing.
  const auto prefix = CmnHub::GetObjectPrefix(room);
  if (!prefix || *prefix != "ho") {
    // The player left the scene while the last part flew: the scene is over.
    if (countdown == 0)
      if (interface_impl* gi = interface_impl::Of(plat_)) gi->ItemPanelHide();
    return;
  }
  // Sent only from within the scene; outside it the branch above has already returned.
  if (countdown == 0) plat_.bus().Send(int_itempanel::kEventDialogHoShow, Value::object());
  skin_anim::PlayAudio(plat_, kFillSound);
  // The layer's name is the item's with the fill number: item "cup" with cur_fill 2 fades in
  // "cup_2" from 0 to 1 in 0.3 s, leaving the layers of earlier parts as they are.
  const std::string layer = std::string(item_name) + "_" + std::to_string(cur_fill);
  plat_.anim().Start(layer, plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
}

}  // namespace game
