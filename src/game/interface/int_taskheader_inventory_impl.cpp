/*
 * Moves the inventory bar between its open, hidden and header-mode places and connects its arrows
 * and buttons to the input. Init sets the numbers the slides use and copies the task header skin's
 * times, so that module has to be there first. The show and hide methods slide one root object
 * along Y and report to the core when a slide ends. The two header-mode methods start a second
 * slide from the end of the first. Those callbacks find the skin again by its published name,
 * because it may be gone by then.
 */
#include "game/interface/int_taskheader_inventory_impl.h"

#include "game/interface/int_taskheader_impl.h"
#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kArrows[] = {"left", "right"};
constexpr std::string_view kButtons[] = {"global_task", "clues"};
constexpr std::string_view kHeaderSkin = "int_taskheader_impl";

// Slide callbacks use this lookup instead of a kept pointer. A null result makes them stop without
// touching the skin.
int_taskheader_inventory_impl* Me(plat::Platform& p) {
  return p.modules().Get<int_taskheader_inventory_impl>(int_inventory_impl::kRoot);
}

}  // namespace

// Init writes these same operation names into the input handlers as strings, so a renamed
// operation has to change in both places.
int_taskheader_inventory_impl::int_taskheader_inventory_impl(plat::Platform& p) : int_inventory_impl(p) {
  Bind("ArrowRelease", &int_taskheader_inventory_impl::ArrowRelease);
  Bind("ButtonRelease", &int_taskheader_inventory_impl::ButtonRelease);
  Bind("ButtonEnter", &int_taskheader_inventory_impl::ButtonEnter);
  Bind("ButtonLeave", &int_taskheader_inventory_impl::ButtonLeave);
}

void int_taskheader_inventory_impl::Init() {
  DIRECTION = 0;
  ITEM_POSITION_OFFSET = 85;
  ITEM_POSITION_Y_OFFSET = 2;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_SCALE = 0.7;
  ITEM_SCALE_HIDE = 0;
  DONT_DELETE_ITEMS = false;
  ITEM_SCALE_FOCUS = 0.8;
  ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  SHOW_ANIM_TIME = 0.6;
  SHOW_POS_Y = 639;
  // Y grows downward. The open bar sits at 639 and the hidden one 77 units lower, still inside the
  // 768-unit field, while the header-mode hiding place at 830 is outside it.
  HIDE_POS_Y = 716;
  ARROW_ANIM_TIME = 0.3;
  ITEM_FLY_ANIM_TIME = 0.5;
  ITEM_DRAG_ANIM_TIME = 0.1;
  ITEM_DROP_ANIM_TIME = 0.2;
  // The bar has its own header-mode rest height. Only the times and the lower y come from the
  // header skin below.
  TASKHEADER_MOVE_ANIM_POS_Y_TOP = 596;
  // Without a header skin the three members keep the values they had, on a first run 0.6, 1.2 and
  // 830 from the class definition.
  if (const auto* header = plat_.modules().Get<int_taskheader_impl>(kHeaderSkin)) {
    header_time_beg_ = header->MOVE_ANIM_TIME_BEG;
    header_time_end_ = header->MOVE_ANIM_TIME_END;
    TASKHEADER_MOVE_ANIM_POS_Y_BOT = header->MOVE_ANIM_POS_Y_BOT;
  }

  plat::Input& in = plat_.input();
  // The arrow's name travels as the only argument, so one operation serves both arrows.
  for (std::string_view arrow : kArrows) {
    const plat::Value args = plat::Value::array({std::string(arrow)});
    in.SetHandler(ArrowObject(arrow), plat::Event::Release, {Name(), "ArrowRelease", args});
    BindHover(ArrowObject(arrow), "ArrowEnter", "ArrowLeave", args);
  }
  // The buttons follow the arrows' object naming, so ArrowObject gives their names too. Only the
  // operations differ.
  for (std::string_view button : kButtons) {
    const plat::Value args = plat::Value::array({std::string(button)});
    in.SetHandler(ArrowObject(button), plat::Event::Release, {Name(), "ButtonRelease", args});
    BindHover(ArrowObject(button), "ButtonEnter", "ButtonLeave", args);
  }
  BindHover("spr_int_inventory", "BarEnter", "BarLeave");
  BindHover("spr_int_inventory_header", "BarEnter", "BarLeave");
}

// Without an interface core the answer is false, and the bar is shown as usual.
bool int_taskheader_inventory_impl::GoAchievements() const {
  const InterfaceCore* core = InterfaceCore::Of(plat_);
  return core && core->GoingToAchievements();
}

void int_taskheader_inventory_impl::PlayClick() {
  plat_.modules().Call("common_impl", "PlayAudio", plat::Value::array({"snd", kClickSound}));
}

// --- controls --------------------------------------------------------------------------------------

void int_taskheader_inventory_impl::ArrowRelease(std::string_view arrow) {
  // The sound follows every press, also one the bar refuses while its items move.
  if (int_inventory* core = Core()) core->ArrowClick(arrow);
  PlayClick();
}

// A name that is neither button opens nothing but still clicks.
void int_taskheader_inventory_impl::ButtonRelease(std::string_view button) {
  if (auto* game_interface = interface_impl::Of(plat_)) {
    if (button == "global_task")
      game_interface->ShowGlobalTask();
    else if (button == "clues")
      game_interface->ShowCluesPanel();
  }
  PlayClick();
}

// Entering and leaving a button send the manager a matching InventoryOpen and InventoryClose, so a
// change to one handler needs the same in the other.
void int_taskheader_inventory_impl::ButtonEnter(std::string_view button) {
  HoverIn(Focus(button));
  if (auto* manager = interface::Of(plat_)) manager->InventoryOpen();
}

void int_taskheader_inventory_impl::ButtonLeave(std::string_view button) {
  HoverOut(Focus(button));
  if (auto* manager = interface::Of(plat_)) manager->InventoryClose();
}

// --- opening and closing ------------------------------------------------------------------------------

void int_taskheader_inventory_impl::ShowAnim(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  // Header mode leaves the root invisible and without input, so a show has to restore both. On the
  // way to the achievements they stay off, and the slide still runs and reports.
  if (!s.Visible(kRoot) && !GoAchievements()) {
    s.SetVisible(kRoot, true);
    s.SetInput(kRoot, true);
  }
  // The items grow over the same 0.6 seconds as the slide takes, so both finish together.
  ScaleItems(ITEM_SCALE, SHOW_ANIM_TIME);
  skin_anim::SlideTo(plat_, kRoot, skin_anim::Axis::Y, SHOW_POS_Y, SHOW_ANIM_TIME, 2,
                     ReportTo(std::string(kCore), std::string(event_id)));
}

// The root stays visible here and keeps its input. Only the move into header mode switches them
// off.
void int_taskheader_inventory_impl::HideAnim(std::string_view event_id) {
  ScaleItems(ITEM_SCALE_HIDE, SHOW_ANIM_TIME);
  skin_anim::SlideTo(plat_, kRoot, skin_anim::Axis::Y, HIDE_POS_Y, SHOW_ANIM_TIME, 1,
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_taskheader_inventory_impl::TaskHeaderShowAnim(std::string_view event_id) {
  if (!plat_.scene().Exists(kRoot)) return;
  // The first key leaves y open, since the bar may be open or hidden when this starts. It sinks to
  // 830 by 0.6 seconds.
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, std::nullopt}, {header_time_beg_, 1, TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                   [p = &plat_, id = std::string(event_id)] {
                     auto* me = Me(*p);
                     if (!me) return;
                     // Out of sight: it waits unseen at its header-mode place.
                     p->scene().SetVisible(kRoot, false);
                     p->scene().SetInput(kRoot, false);
                     // The second slide lasts 1.2 - 0.6 = 0.6 seconds, from 830 up to 596. The
                     // report hangs on this one, so the core hears only when the whole 1.2 seconds
                     // are over.
                     skin_anim::Slide(*p, kRoot, skin_anim::Axis::Y,
                                      {{0, 0, me->TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                                       {me->header_time_end_ - me->header_time_beg_, 2,
                                        me->TASKHEADER_MOVE_ANIM_POS_Y_TOP}},
                                      me->ReportTo(std::string(kCore), id));
                   });
}

void int_taskheader_inventory_impl::TaskHeaderHideAnim(std::string_view event_id) {
  if (!plat_.scene().Exists(kRoot)) return;
  // This runs the other way: the unseen bar first sinks from its header-mode place to 830, and
  // only there is it made visible again.
  skin_anim::Slide(plat_, kRoot, skin_anim::Axis::Y,
                   {{0, 0, std::nullopt}, {header_time_beg_, 1, TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                   [p = &plat_, id = std::string(event_id)] {
                     auto* me = Me(*p);
                     if (!me) return;
                     plat::Scene& s = p->scene();
                     if (!me->GoAchievements()) {
                       s.SetVisible(kRoot, true);
                       s.SetInput(kRoot, true);
                     }
                     // Scaling to zero during the rise brings the bar to its hidden place with its
                     // items shrunk, as HideAnim leaves them.
                     me->ScaleItems(me->ITEM_SCALE_HIDE, me->SHOW_ANIM_TIME);
                     int_inventory* core = me->Core();
                     // Read before the rise begins, so the autohide setting at this moment
                     // decides, not the one at the end. No core counts as not pinned.
                     const bool open_after = core && !core->GetAutohide();
                     plat::Action report = me->ReportTo(std::string(kCore), id);
                     skin_anim::Slide(*p, kRoot, skin_anim::Axis::Y,
                                      {{0, 0, me->TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                                       {me->header_time_end_ - me->header_time_beg_, 1, me->HIDE_POS_Y}},
                                      [p, id, open_after, report = std::move(report)] {
                                        // The report goes out when the bar reaches 716. A pinned
                                        // bar then hands the same event id to ShowAnim, whose own
                                        // slide reports it again at 639.
                                        report();
                                        // Pinned open: it goes on up to its open place.
                                        if (!open_after) return;
                                        if (auto* again = Me(*p)) again->ShowAnim(id);
                                      });
                   });
}

void int_taskheader_inventory_impl::ItemMoveAnim(std::string_view hub, int move_type, double x, double y,
                                                 std::string_view event_id) {
  // The base move runs first and gets the same event id. The slide added here takes the hub to y
  // in 0.3 seconds.
  int_inventory_impl::ItemMoveAnim(hub, move_type, x, y, event_id);
  skin_anim::SlideTo(plat_, hub, skin_anim::Axis::Y, y, ITEM_MOVE_ANIM_TIME, 3,
                     ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
