/*
 * Moves the inventory bar between its two heights and animates its items on behalf of the core.
 * The hover handlers only ask the core to show or hide; the slides themselves are in ShowAnim and
 * HideAnim, which report the given event id to the core when they end. Both slides drive the
 * root's Y and share is_flying_, which keeps the fairies' clip repeating until a slide has ended.
 */
#include "game/interface/int_inventory_impl.h"

#include "game/interface/skin_anim.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {
// Each name serves as handler argument and as part of object names: "left" gives the button
// "obj_int_inventory_btn_left" and the glow "spr_int_inventory_btn_left_focus".
constexpr std::string_view kArrows[] = {"left", "right"};
}

int_inventory_impl::int_inventory_impl(plat::Platform& p) : InventorySkin(p) {
  Bind("ArrowEnter", &int_inventory_impl::ArrowEnter);
  Bind("ArrowLeave", &int_inventory_impl::ArrowLeave);
  Bind("BarEnter", &int_inventory_impl::BarEnter);
  Bind("BarLeave", &int_inventory_impl::BarLeave);
  Bind("ForceShow", &int_inventory_impl::ForceShow);
}

int_inventory* int_inventory_impl::Core() const { return plat_.modules().Get<int_inventory>(kCore); }

void int_inventory_impl::Init() {
  ITEM_POSITION_OFFSET = 100;
  // A single row: the slots stand on the row's own line, and items in a
  // closed bar keep their size, since this bar never scales them when it opens.
  ITEM_POSITION_Y_OFFSET = 0;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_SCALE = 0.7;
  ITEM_SCALE_HIDE = 0.7;
  DONT_DELETE_ITEMS = true;
  ITEM_SCALE_FOCUS = 0.8;
  ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  SHOW_ANIM_TIME = 0.6;
  SHOW_POS_Y = 705;
  HIDE_POS_Y = 778;
  ARROW_ANIM_TIME = 0.3;
  is_flying_ = false;

  plat::Input& in = plat_.input();
  for (std::string_view arrow : kArrows) {
    const plat::Value args = plat::Value::array({std::string(arrow)});
    // A press goes straight to the core, while hovering comes to this widget, which adds the glow
    // before it turns to the core.
    in.SetHandler(ArrowObject(arrow), plat::Event::Press, {std::string(kCore), "ArrowClick", args});
    BindHover(ArrowObject(arrow), "ArrowEnter", "ArrowLeave", args);
  }
  BindHover("spr_int_inventory", "BarEnter", "BarLeave");
}

// The handlers hold a module name and an operation name, not a pointer, so the names passed here
// must match those given to Bind in the constructor.
void int_inventory_impl::BindHover(std::string_view object, std::string_view enter_op, std::string_view leave_op,
                                   const plat::Value& args) {
  plat::Input& in = plat_.input();
  in.SetHandler(object, plat::Event::Enter, {Name(), std::string(enter_op), args});
  in.SetHandler(object, plat::Event::Leave, {Name(), std::string(leave_op), args});
}

// --- controls ------------------------------------------------------------------------------------

void int_inventory_impl::HoverIn(std::string_view glow) {
  skin_anim::HoverEnter(plat_, glow, {ARROW_ANIM_TIME, 2, 1, true});
}

void int_inventory_impl::HoverOut(std::string_view glow) {
  skin_anim::HoverLeave(plat_, glow, {ARROW_ANIM_TIME, 2, 1, true});
}

void int_inventory_impl::ArrowEnter(std::string_view arrow) {
  HoverIn(Focus(arrow));
  // The arrow has to ask for the bar itself: with the pointer on an arrow, the bar's own picture
  // does not hear it.
  if (int_inventory* core = Core()) core->Show(true);
}

void int_inventory_impl::ArrowLeave(std::string_view arrow) {
  HoverOut(Focus(arrow));
  if (int_inventory* core = Core()) core->Hide(false);
}

void int_inventory_impl::BarEnter() {
  if (int_inventory* core = Core()) core->Show(true);
}

void int_inventory_impl::BarLeave() {
  if (int_inventory* core = Core()) core->Hide(false);
}

// --- opening and closing ---------------------------------------------------------------------------

void int_inventory_impl::ForceShow() {
  // A slide still running on Y would overwrite the position set next, so it is stopped first. No
  // event is reported from here.
  plat_.anim().Stop(kRoot, plat::Channel::Y);
  plat_.scene().Set(kRoot, plat::Prop::Y, SHOW_POS_Y);
}

void int_inventory_impl::ShowAnim(std::string_view event_id) {
  StartFairies();
  plat::Action report = ReportTo(std::string(kCore), std::string(event_id));
  // The end of the slide captures the platform and looks the skin up by name, so it does not touch
  // a skin that was unloaded meanwhile. The report still goes out in that case. Y grows downwards:
  // from 778 to 705 the bar rises by 73.
  skin_anim::SlideTo(plat_, kRoot, skin_anim::Axis::Y, SHOW_POS_Y, SHOW_ANIM_TIME, 2,
                     [p = &plat_, report = std::move(report)] {
                       // Cleared before the report: a new slide started in answer to the report
                       // sets the flag again, and clearing it afterwards would end the fairies'
                       // flight too early.
                       if (auto* me = p->modules().Get<int_inventory_impl>(kRoot)) me->is_flying_ = false;
                       report();
                     });
}

void int_inventory_impl::HideAnim(std::string_view event_id) {
  StartFairies();
  plat::Action report = ReportTo(std::string(kCore), std::string(event_id));
  skin_anim::SlideTo(plat_, kRoot, skin_anim::Axis::Y, HIDE_POS_Y, SHOW_ANIM_TIME, 1,
                     [p = &plat_, report = std::move(report)] {
                       if (auto* me = p->modules().Get<int_inventory_impl>(kRoot)) me->is_flying_ = false;
                       report();
                     });
}

void int_inventory_impl::StartFairies() {
  plat_.scene().SetActive(kFairies, true);
  // Must be set before FairyTurn, which switches the fairies off at once when it finds the flag
  // false.
  is_flying_ = true;
  // A turn under way goes on; its end starts the next one.
  if (!plat_.anim().Running(kFairyLeft, plat::Channel::Frame)) FairyTurn();
}

void int_inventory_impl::FairyTurn() {
  if (!is_flying_) {
    plat_.scene().SetActive(kFairies, false);
    return;
  }
  // Only the left fairy's clip carries the callback; the right one is started along with it. A
  // callback on both would double the chain with each turn.
  plat_.anim().PlayClip(kFairyLeft, kFairyClip, [p = &plat_] {
    if (auto* me = p->modules().Get<int_inventory_impl>(kRoot)) me->FairyTurn();
  });
  plat_.anim().PlayClip(kFairyRight, kFairyClip);
}

// --- items --------------------------------------------------------------------------------------------

void int_inventory_impl::ScaleItems(double scale, double seconds) {
  int_inventory* core = Core();
  if (!core) return;
  for (const int_inventory::Entry& e : core->Objects())
    plat_.anim().To(int_inventory::ItmName(e.name), plat::Channel::Scale, {scale, scale}, seconds, 3);
}

// Type 1 shrinks and fades the hub away, type 2 brings it to full size, and any other type just
// slides it. Scale and alpha take the same time as the slide, so the slide's report alone stands
// for the whole move. The hub's full scale is 1; ITEM_SCALE belongs to the item object.
void int_inventory_impl::ItemMoveAnim(std::string_view hub, int move_type, double x, double /*y*/,
                                      std::string_view event_id) {
  skin_anim::SlideTo(plat_, hub, skin_anim::Axis::X, x, ITEM_MOVE_ANIM_TIME, 3,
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

void int_inventory_impl::ItemFlyAnim(std::string_view fly, std::string_view sub, int count,
                                     std::string_view event_id) {
  if (int_inventory* core = Core())
    core->StdItemFlyAnimation(fly, sub, ReportTo(std::string(kCore), std::string(event_id)), count == 1);
}

void int_inventory_impl::ItemDragAnim(std::string_view itm, std::string_view sub, std::string_view event_id) {
  if (int_inventory* core = Core())
    core->StdItemDragAnimation(itm, sub, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_inventory_impl::ItemDropAnim(std::string_view itm, std::string_view sub, std::string_view event_id) {
  if (int_inventory* core = Core())
    core->StdItemDropAnimation(itm, sub, ReportTo(std::string(kCore), std::string(event_id)), ITEM_SCALE);
}

// The item grows from its resting 0.7 to 0.8 and ItemMouseLeaveAnim takes it back. Both work on
// the same object's scale channel, so ITEM_SCALE must stay the size at which a dropped item comes
// to rest.
void int_inventory_impl::ItemMouseEnterAnim(std::string_view itm, std::string_view event_id) {
  plat_.anim().To(itm, plat::Channel::Scale, {ITEM_SCALE_FOCUS, ITEM_SCALE_FOCUS}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                  ReportTo(std::string(kCore), std::string(event_id)));
}

void int_inventory_impl::ItemMouseLeaveAnim(std::string_view itm, std::string_view event_id) {
  // Only the topmost object under the pointer hears it, so leaving an item
  // is also leaving the bar: let it close unless something else holds it.
  if (int_inventory* core = Core()) core->Hide(false);
  plat_.anim().To(itm, plat::Channel::Scale, {ITEM_SCALE, ITEM_SCALE}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                  ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
