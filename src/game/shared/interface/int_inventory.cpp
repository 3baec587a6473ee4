/*
 * Keeps the player's items as counted entries and shows a window of them in a bar that slides,
 * opens and closes. AddObject and DeleteObject change the entries, then MoveObjects works out the
 * slots from m_left_object_index and asks the skin to slide the items. Skin animations report by
 * id to EventAnimEnd, which lands flights and settles drags. While an item is in the bar its own
 * pointer handlers are put aside, run from the bar's handlers, and put back on removal.
 */
#include "game/shared/interface/int_inventory.h"

#include <utility>

#include "game/shared/interface/int_taskheader.h"
#include "platform/cursors.h"
#include "platform/flights.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kTop = "int_top";
constexpr std::string_view kTaskHeader = "int_taskheader";

// Null becomes "not given", which Hide treats differently from false: false clears the pointer
// flag, not given keeps it.
std::optional<bool> OptFlag(const plat::Value& v) {
  if (v.is_null()) return std::nullopt;
  return plat::Flag(v);
}

}  // namespace

int_inventory::int_inventory(plat::Platform& p) : WidgetCore(p) { RegisterOps(); }

void int_inventory::RegisterOps() {
  using plat::Value;
  Bind("AddObject", [this](std::string_view item, std::string_view object) { AddObject(item, object); });
  Bind("DeleteObject", &int_inventory::DeleteObject);
  Bind("EndLoad", &int_inventory::EndLoad);
  Bind("ShowObject", &int_inventory::ShowObject);
  Bind("ArrowClick", &int_inventory::ArrowClick);
  Bind("GetInvObjects", [this] { return GetInvObjects(); });
  Bind("Show", [this](bool mouse_over) { Show(mouse_over); });
  // Without a flag the pointer information stays as it is.
  Bind("Hide", [this](const Value& mouse_over) { Hide(OptFlag(mouse_over)); });
  Bind("SetAutohide", [this](bool autohide, bool force) { SetAutohide(autohide, force); });
  Bind("GetAutohide", [this] { return GetAutohide(); });
  Bind("ShowForTaskHeader", &int_inventory::ShowForTaskHeader);
  Bind("HideForTaskHeader", &int_inventory::HideForTaskHeader);
  Bind("Switch", &int_inventory::Switch);
  Bind("GetDraggingObject", [this] {
    const auto d = GetDraggingObject();
    return d ? Value(*d) : Value();
  });
  Bind("ObjectDoNotDrop", [] {});
  Bind("ItemDragStart", &int_inventory::ItemDragStart);
  Bind("ItemDrop", &int_inventory::ItemDrop);
  Bind("ItemMouseEnter", &int_inventory::ItemMouseEnter);
  Bind("ItemMouseLeave", &int_inventory::ItemMouseLeave);
}

// Null when there is no skin or it isn't an InventorySkin, so callers check it and fall back to
// plain values or skip the animation.
InventorySkin* int_inventory::Skin() const { return dynamic_cast<InventorySkin*>(Impl()); }

// --- start ------------------------------------------------------------------------------------

void int_inventory::Init(int pos_z) {
  // The header's own skin of the bar when a task header is there first.
  if (plat_.modules().IsLoaded(kTaskHeader))
    LoadImplementation("inventory", kTaskHeaderSkin);
  else
    LoadImplementation("inventory");
  AttachRoot(pos_z);

  m_objects.clear();
  m_left_object_index = 0;
  count_visible_objects = plat_.config().InventorySize();
  item_positions.clear();
  is_objects_moving = false;
  is_inventory_opened = false;
  is_mouse_over_inventory = false;
  is_opened_for_taskheader = false;
  is_autohide = true;
  count_fly_animation_playing = 0;
  m_dragging_object.clear();
  m_objects_params.clear();
  fly_records_.clear();
  event_anim_end.clear();

  // Both commands move the root relative to its present Z, so an increase followed by a decrease
  // brings it back to where it was.
  auto shift_z = [this](int by) {
    plat::Scene& s = plat_.scene();
    s.Set(Root(), plat::Prop::Z, s.Get(Root(), plat::Prop::Z) + by);
  };
  Subscribe("Command_Inventory_IncreaseZ", [shift_z](const plat::Value&) { shift_z(1); });
  Subscribe("Command_Inventory_DecreaseZ", [shift_z](const plat::Value&) { shift_z(-1); });
  SubscribeTexturesChanged();
}

// --- names and positions ------------------------------------------------------------------------

std::string int_inventory::ShortName(std::string_view item_name) {
  // Everything up to the first underscore goes: "inv_old_key" gives "old_key", and a name without
  // an underscore stays whole.
  const auto cut = item_name.find('_');
  return std::string(cut == std::string_view::npos ? item_name : item_name.substr(cut + 1));
}

// Gives -1 for an item that isn't in the bar; callers test for that before they index.
int int_inventory::IndexOf(std::string_view item_name) const {
  for (std::size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i].name == item_name) return static_cast<int>(i);
  return -1;
}

int int_inventory::Count(std::string_view item_name) const {
  const int i = IndexOf(item_name);
  return i < 0 ? 0 : m_objects[static_cast<std::size_t>(i)].count;
}

// Turns an entry's index into a slot. With five visible and the window starting at 2, index 1
// gives -1, indexes 2 to 6 give 0 to 4, and index 7 or 20 gives 5: everything beyond the right
// edge waits in one shared slot.
int int_inventory::SlotPosition(int index) const {
  if (index < m_left_object_index) return -1;
  if (index - m_left_object_index < count_visible_objects) return index - m_left_object_index;
  return count_visible_objects;
}

plat::Value int_inventory::GetInvObjects() const {
  plat::Value list = plat::Value::array();
  for (std::size_t i = 0; i < m_objects.size(); ++i)
    list.push_back({{"name", m_objects[i].name}, {"pos", SlotPosition(static_cast<int>(i))}});
  return list;
}

std::optional<std::string> int_inventory::GetDraggingObject() const {
  if (m_dragging_object.empty()) return std::nullopt;
  return m_dragging_object;
}

// --- adding and removing ---------------------------------------------------------------------------

void int_inventory::AddObject(std::string_view item_name, std::string_view item_game_name,
                              std::function<void()> func) {
  plat::Scene& s = plat_.scene();
  const InventorySkin* skin = Skin();
  const std::string item(item_name);
  std::string game_name(item_game_name);
  if (!game_name.empty()) {
    // The picture can't be clicked any more once its item counts as taken.
    s.SetInput(game_name, false);
    // While a level loads nothing flies: the chapter is putting its items
    // back. The picture leaves the screen at once and is deleted at the
    // load's end, for the rest of the step's parts may still address it.
    if (plat_.device().level_loading) {
      s.Detach(game_name);
      put_back_.push_back(game_name);
      game_name.clear();
    }
  }

  int i = IndexOf(item);
  if (i >= 0) {
    // A further copy raises the count and uses the scene objects the first copy made.
    ++m_objects[static_cast<std::size_t>(i)].count;
  } else {
    // The serial tells this entry from an earlier or later one of the same name; Landing relies on
    // it.
    m_objects.push_back({item, 1, next_serial_++});
    i = static_cast<int>(m_objects.size()) - 1;
    TakeIntoBar(item);
  }

  // The window moves just far enough to show the item. With five slots and the window at 0, an
  // item at index 6 moves it to 2, while one at index 3 leaves it alone.
  if (i <= m_left_object_index) {
    m_left_object_index = i;
  } else {
    while (i >= m_left_object_index + count_visible_objects) ++m_left_object_index;
  }

  // A copy: the arrival action may add or remove items.
  const Entry entry = m_objects[static_cast<std::size_t>(i)];
  // The first copy builds the chain hub, sub, carrier, item. MoveObjects slides the hub along the
  // row, sub is the fixed point flights aim at, and the carrier is what hover, drag and drop
  // animations move.
  if (entry.count == 1) {
    const double offset = skin ? skin->ITEM_POSITION_OFFSET : 0;
    const double y_offset = skin ? skin->ITEM_POSITION_Y_OFFSET : 0;
    const int pos = SlotPosition(i);
    const std::string hub = HubName(item), sub = SubName(item), itm = ItmName(item), back = BackName(item);
    s.Create(hub, plat::Kind::Object, kSlotRow);
    s.SetPos(hub, offset * pos, y_offset);
    // With the slot recorded here, MoveObjects below finds the same old and new slot and treats
    // the new item as staying in place.
    item_positions[item] = pos;
    s.Create(sub, plat::Kind::Object, hub);
    s.Create(itm, plat::Kind::Object, sub);
    s.Attach(item, itm);
    s.SetPos(item, 0, 0);
    s.SetInput(item, true);
    s.Set(itm, plat::Prop::Z, kItemZ);
    // An item added to a closed, autohiding bar starts at the hidden scale, so it matches the
    // bar's closed state.
    const double scale = (is_autohide && !is_inventory_opened) ? (skin ? skin->ITEM_SCALE_HIDE : 0)
                                                               : (skin ? skin->ITEM_SCALE : 1);
    s.SetScale(itm, scale, scale);
    s.Create(back, plat::Kind::Sprite, sub);
    s.SetResource(back, kBackPicture);
    s.Set(back, plat::Prop::Alpha, 1);
    s.SetInput(back, false);
    s.Set(back, plat::Prop::Blend, 0);
    s.Set(back, plat::Prop::Z, 0);
  }

  if (game_name.empty()) {
    // With no picture to fly, because none was given or a level is loading, the arrival action
    // runs at once.
    if (func) func();
  } else {
    FlyIn(entry, game_name, std::move(func));
  }
  // This follows FlyIn because the raised flight count is what lets Show open an autohiding bar.
  Show();
  MoveObjects();
}

void int_inventory::EndLoad() {
  plat::Scene& s = plat_.scene();
  // The list is emptied before the loop. A picture that has been attached somewhere again since
  // AddObject detached it is kept.
  for (const std::string& picture : std::exchange(put_back_, {}))
    if (s.Exists(picture) && !s.IsAttached(s.IndexOf(picture))) s.Delete(picture);
}

void int_inventory::DeleteObject(std::string_view item_name) {
  const int i = IndexOf(item_name);
  if (i < 0) return;
  plat::Scene& s = plat_.scene();
  const InventorySkin* skin = Skin();
  const std::string item(item_name);
  // The drag must end while its item still has a carrier, since the pick-up flight is stopped by
  // the carrier's name.
  if (m_dragging_object == item) EndDragOfRemoved();
  s.Detach(item);

  // Removing an entry left of the window shifts the later ones down by one, so the window follows.
  // With the window at 2, removing index 0 gives 1 and the same items stay in view; an entry
  // beyond the right edge changes nothing.
  if (i < m_left_object_index) {
    --m_left_object_index;
  } else if (i - m_left_object_index < count_visible_objects && m_left_object_index > 0) {
    // The entry before the window moves in on the left.
    --m_left_object_index;
  }
  m_objects.erase(m_objects.begin() + i);
  // An item that is kept rather than deleted answers to its own handlers again from here.
  GiveBackHandlers(item);
  item_positions.erase(item);
  MoveObjects();

  const std::string itm = ItmName(item);
  // The flight is stopped before the carrier it moves is deleted.
  plat_.flights().Stop(plat::FlightKind::InventoryToCursor, itm);
  if (skin && skin->DONT_DELETE_ITEMS)
    s.Attach(item, kItemsHub);
  else
    s.Delete(item);
  s.Delete(itm);
  s.Delete(HubName(item));
  Hide(std::nullopt);
}

void int_inventory::ShowObject(std::string_view item_name) {
  const int i = IndexOf(item_name);
  if (i < 0) return;
  if (i < m_left_object_index) {
    m_left_object_index = i;
  } else if (i >= m_left_object_index + count_visible_objects) {
    // The item takes the last slot: with five slots, index 7 gives a window start of 3, showing 3
    // to 7.
    m_left_object_index = i - count_visible_objects + 1;
  } else {
    return;
  }
  MoveObjects();
}

void int_inventory::ArrowClick(std::string_view arrow) {
  // Clicks during a slide are dropped, not queued, so the window moves one step at a time.
  if (is_objects_moving) return;
  if (arrow == "left" && m_left_object_index > 0) {
    --m_left_object_index;
    MoveObjects();
  } else if (arrow == "right" &&
             m_left_object_index + count_visible_objects < static_cast<int>(m_objects.size())) {
    // With five slots and seven items the start can reach 2 but not 3, so the last slot isn't left
    // empty.
    ++m_left_object_index;
    MoveObjects();
  }
}

// --- layout ---------------------------------------------------------------------------------------------

void int_inventory::SetArrowAvailable(std::string_view arrow, bool available) {
  plat::Scene& s = plat_.scene();
  // Input follows the flag under every skin. The look is the skin's own if it offers one;
  // otherwise a separate "_na" picture is shown while the arrow is unavailable.
  s.SetInput("obj_int_inventory_btn_" + std::string(arrow), available);
  InventorySkin* skin = Skin();
  if (skin && skin->HasArrowSetVisible())
    skin->ArrowSetVisible(arrow, available);
  else
    s.SetVisible("spr_int_inventory_btn_" + std::string(arrow) + "_na", !available);
}

// Compares each item's new slot with the one recorded last time, tells the skin how to slide it,
// and works out which arrows can be used. Call it after any change to the entries or the window
// start.
void int_inventory::MoveObjects() {
  InventorySkin* skin = Skin();
  const double offset = skin ? skin->ITEM_POSITION_OFFSET : 0;
  const double y_offset = skin ? skin->ITEM_POSITION_Y_OFFSET : 0;
  const int n = count_visible_objects;
  is_objects_moving = true;
  // Both arrows start unavailable, and the loop turns one on at the first item it finds hidden on
  // that side.
  SetArrowAvailable("left", false);
  SetArrowAvailable("right", false);
  bool left = false, right = false;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const std::string& name = m_objects[i].name;
    const int p = SlotPosition(static_cast<int>(i));
    auto it = item_positions.find(name);
    // An item with no recorded slot counts as already standing in its new one.
    const int q = it == item_positions.end() ? p : it->second;
    item_positions[name] = p;
    if (p == -1 && !left) {
      left = true;
      SetArrowAvailable("left", true);
    }
    if (p == n && !right) {
      right = true;
      SetArrowAvailable("right", true);
    }
    // Type 1 is an item leaving the window or waiting on the left, 2 one coming into view, 0 the
    // rest. With five slots, 0 to -1 gives 1, 5 to 4 gives 2, and 3 to 2 gives 0.
    int move_type = 0;
    if (p == -1 || (p == n && q < n))
      move_type = 1;
    else if ((q == -1 && p > -1) || (q == n && p < n))
      move_type = 2;
    const std::string id = "item_move_" + name;
    event_anim_end[id] = {{"name", name}};
    // Slot -1 lies one step left of the row: with an offset of 80 the hub goes to -80.
    if (skin) skin->ItemMoveAnim(HubName(name), move_type, offset * p, y_offset, id);
  }
  // The timer frees the arrows even when no move animation reports its end, as happens without a
  // skin.
  const double guard = skin ? skin->ITEM_MOVE_ANIM_TIME : 0.3;
  plat_.scene().TimerStart(kTimer, guard, Later([](int_inventory& c) { c.is_objects_moving = false; }));
}

// --- opening and closing ----------------------------------------------------------------------------------

void int_inventory::Show(bool mouse_over) {
  // Noted even when the bar is already open, because CloseCheck reads it later.
  is_mouse_over_inventory = mouse_over;
  if (is_inventory_opened) return;
  // A closed bar with autohide on opens for a flight or for the pointer; a plain Show without
  // either leaves it closed.
  if (count_fly_animation_playing > 0 || !is_autohide || mouse_over) {
    is_inventory_opened = true;
    event_anim_end["show"] = plat::Value::object();
    if (InventorySkin* skin = Skin()) skin->ShowAnim("show");
  }
}

void int_inventory::Hide(std::optional<bool> mouse_over) {
  if (mouse_over) is_mouse_over_inventory = *mouse_over;
  // One timer serves the close delay and the layout guard; the later start wins.
  plat_.scene().TimerStart(kTimer, kCloseDelay, Later([](int_inventory& c) { c.CloseCheck(); }));
}

// Decides from the state at the end of the delay, not at the call to Hide. A refusal starts no new
// timer, so whatever held the bar open has to call Hide when it is over, as a landing and a
// finished drop do.
void int_inventory::CloseCheck() {
  if (is_opened_for_taskheader || !is_inventory_opened || is_mouse_over_inventory) return;
  if (count_fly_animation_playing > 0 || !is_autohide || !m_dragging_object.empty()) return;
  is_inventory_opened = false;
  event_anim_end["hide"] = plat::Value::object();
  if (InventorySkin* skin = Skin()) skin->HideAnim("hide");
}

void int_inventory::SetAutohide(bool autohide, bool force) {
  is_autohide = autohide;
  // Turning autohide off without force leaves a closed bar closed until the next Show, and turning
  // it on doesn't close an open one.
  if (!autohide && force) {
    is_inventory_opened = true;
    if (InventorySkin* skin = Skin()) skin->ForceShow();
  }
}

void int_inventory::ShowForTaskHeader() {
  event_anim_end["taskheader_show"] = plat::Value::object();
  if (InventorySkin* skin = Skin()) skin->TaskHeaderShowAnim("taskheader_show");
  // This flag makes CloseCheck refuse, so the close delay can't shut the bar under the task
  // header.
  is_opened_for_taskheader = true;
  is_inventory_opened = true;
}

void int_inventory::HideForTaskHeader() {
  event_anim_end["taskheader_hide"] = plat::Value::object();
  if (InventorySkin* skin = Skin()) skin->TaskHeaderHideAnim("taskheader_hide");
  // Both flags drop as the animation starts, so a Show during it can already open the bar again.
  is_opened_for_taskheader = false;
  is_inventory_opened = false;
}

void int_inventory::Switch() {
  // The click goes through the header, which has to be loaded; without one nothing happens.
  if (auto* header = plat_.modules().Get<int_taskheader>(kTaskHeader)) header->MouseDown("inventory");
}

// --- animation ends ---------------------------------------------------------------------------------------

void int_inventory::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show" || event_id == "hide" || event_id == "taskheader_show") return;
  if (event_id == "taskheader_hide") {
    is_opened_for_taskheader = false;
    is_inventory_opened = false;
    return;
  }
  // The ids are the bar's own: "item_<kind>_" and the item's name.
  if (event_id.starts_with("item_fly")) {
    Landing(event_id);
  } else if (event_id.starts_with("item_move")) {
    // The first item to arrive frees the arrows, without waiting for the others.
    is_objects_moving = false;
  } else if (event_id.starts_with("item_drag")) {
    auto it = event_anim_end.find(event_id);
    if (it == event_anim_end.end()) return;
    m_dragging_object = plat::Str(plat::Member(it->second, "name"));
    s.SetInput(m_dragging_object, true);
  } else if (event_id.starts_with("item_drop")) {
    auto it = event_anim_end.find(event_id);
    if (it == event_anim_end.end()) return;
    const std::string name = plat::Str(plat::Member(it->second, "name"));
    // With the record gone, a repeated end for this id returns early and can't lower the flight
    // count twice.
    event_anim_end.erase(it);
    if (s.Exists(name)) {
      s.SetInput(name, true);
      s.UserData(name)["stop_dragging"] = 0;
    }
    // Counted down even when the item was removed on its way home, or the bar would stay open for
    // a flight that no longer exists.
    FlightDone();
    Hide(false);
  }
}

// --- flights ------------------------------------------------------------------------------------------------

void int_inventory::StdItemFlyAnimation(std::string_view anim_obj, std::string_view target_obj,
                                        plat::Action trigger_end, bool first_item) {
  StdFlight(plat_, plat::FlightKind::SceneToInventory, anim_obj, target_obj, std::move(trigger_end), first_item);
}

void int_inventory::StdItemDragAnimation(std::string_view anim_obj, std::string_view target_obj,
                                         plat::Action trigger_end) {
  StdFlight(plat_, plat::FlightKind::InventoryToCursor, anim_obj, target_obj, std::move(trigger_end));
}

void int_inventory::StdItemDropAnimation(std::string_view anim_obj, std::string_view target_obj,
                                         plat::Action trigger_end, double scale_end) {
  StdFlight(plat_, plat::FlightKind::CursorToInventory, anim_obj, target_obj, std::move(trigger_end), false,
            scale_end);
}

void int_inventory::FlyIn(const Entry& entry, std::string_view game_name, std::function<void()> func) {
  plat::Scene& s = plat_.scene();
  // The count is part of the name so that copies flying together have separate holders: the third
  // "inv_key" flies on "fly_int_inventory_key_3".
  const std::string holder = "fly_int_inventory_" + ShortName(entry.name) + "_" + std::to_string(entry.count);
  // Read before the picture is attached to the holder, which would lose the place it flies from.
  plat::Point at = s.ToField(game_name);
  if (plat_.device().platform == "android") {
    const std::string_view internal = plat::LayerName(plat::Layer::InterfaceInternal);
    // Here the field position is multiplied by the layer's scale: x 400 at a scale of 1.25 becomes
    // 500.
    at.x *= s.Get(internal, plat::Prop::ScaleX);
    at.y *= s.Get(internal, plat::Prop::ScaleY);
  }
  s.Create(holder, plat::Kind::Object, kTop);
  s.SetInput(holder, false);
  const plat::Point local = s.Exists(kTop) ? s.FromField(kTop, at) : at;
  s.SetPos(holder, local.x, local.y);
  s.Attach(game_name, holder);
  s.SetPos(game_name, 0, 0);

  // The count and the record are in place before the skin is asked, so an end reported at once is
  // handled like a later one.
  ++count_fly_animation_playing;
  const std::string id = "item_fly_" + entry.name + "_" + std::to_string(entry.count);
  fly_records_[id] = FlyRecord{entry.name, std::string(game_name), entry.count, entry.serial, std::move(func)};
  if (InventorySkin* skin = Skin()) skin->ItemFlyAnim(holder, SubName(entry.name), entry.count, id);
}

void int_inventory::Landing(std::string_view event_id) {
  auto it = fly_records_.find(event_id);
  if (it == fly_records_.end()) return;
  FlyRecord r = std::move(it->second);
  // Taken out before the action runs, so the action may start flights of its own and a second end
  // for this id finds nothing.
  fly_records_.erase(it);
  plat::Scene& s = plat_.scene();
  s.Delete(r.game_name);
  // Each copy runs its own arrival action, and only while its entry is still
  // the one it flew to.
  bool entry_there = false;
  // A name isn't enough here. If the item was removed and added again during the flight, the new
  // entry has another serial and the old copy's action is skipped.
  for (const Entry& e : m_objects) entry_there = entry_there || e.serial == r.serial;
  if (entry_there && r.func) r.func();
  // Lowered after the action, so the bar can't close while the action runs.
  FlightDone();
  s.Delete("fly_int_inventory_" + ShortName(r.name) + "_" + std::to_string(r.count));
  Hide(std::nullopt);
}

void int_inventory::FlightDone() {
  if (count_fly_animation_playing > 0) --count_fly_animation_playing;
}

// --- the item objects' own handlers ---------------------------------------------------------------------------

void int_inventory::TakeIntoBar(std::string_view item_name) {
  plat::Input& in = plat_.input();
  const std::string item(item_name);
  // Saved before the bar's handlers replace them below; saving afterwards would record the bar's
  // own, and RunOwnHandler would call back into the bar.
  m_objects_params[item] = OwnHandlers{in.GetHandler(item, plat::Event::DragStart), in.GetHandler(item, plat::Event::Drop),
                                       in.GetHandler(item, plat::Event::Enter), in.GetHandler(item, plat::Event::Leave)};
  auto bind = [&](plat::Event e, std::string_view op) {
    // The item's name is the argument, so one set of operations serves all items.
    in.SetHandler(item, e, plat::Handler{Name(), std::string(op), plat::Value::array({item}), false});
  };
  bind(plat::Event::DragStart, "ItemDragStart");
  bind(plat::Event::Drop, "ItemDrop");
  bind(plat::Event::Enter, "ItemMouseEnter");
  bind(plat::Event::Leave, "ItemMouseLeave");
  plat_.scene().SetDraggable(item, true);
}

void int_inventory::GiveBackHandlers(std::string_view item_name) {
  auto it = m_objects_params.find(item_name);
  if (it == m_objects_params.end()) return;
  plat::Input& in = plat_.input();
  // Moved out before the erase, which would destroy it.
  const OwnHandlers own = std::move(it->second);
  m_objects_params.erase(it);
  const std::string item(item_name);
  in.SetHandler(item, plat::Event::DragStart, own.drag_start);
  in.SetHandler(item, plat::Event::Drop, own.drop);
  in.SetHandler(item, plat::Event::Enter, own.enter);
  in.SetHandler(item, plat::Event::Leave, own.leave);
}

void int_inventory::RunOwnHandler(std::string_view item_name, plat::Event e) {
  auto it = m_objects_params.find(item_name);
  if (it == m_objects_params.end()) return;
  const OwnHandlers& own = it->second;
  // A copy: the handler may take the item out of the bar.
  const plat::Handler h = e == plat::Event::DragStart ? own.drag_start
                          : e == plat::Event::Drop    ? own.drop
                          : e == plat::Event::Enter   ? own.enter
                                                      : own.leave;
  if (h.empty()) return;
  // The arguments are built as the item's handler expects them: its name first if it asks for the
  // sender, then its own. For "inv_key" with [3, "a"] the call gets ["inv_key", 3, "a"]; a single
  // value is added as it is, and null adds nothing.
  plat::Value args = plat::Value::array();
  if (h.sender) args.push_back(std::string(item_name));
  if (h.args.is_array()) {
    for (const plat::Value& a : h.args) args.push_back(a);
  } else if (!h.args.is_null()) {
    args.push_back(h.args);
  }
  plat_.modules().Call(h.module, h.op, args);
}

// --- hover, pick-up and drop ------------------------------------------------------------------------------------

void int_inventory::ItemMouseEnter(std::string_view item_name) {
  if (InventorySkin* skin = Skin()) skin->ItemMouseEnterAnim(ItmName(item_name), "item_menter");
  // True marks the pointer as over the bar, which opens a closed bar and keeps CloseCheck from
  // shutting it.
  Show(true);
  RunOwnHandler(item_name, plat::Event::Enter);
}

// The pointer flag stays as it is: leaving an item needn't mean leaving the bar, and closing is up
// to Hide.
void int_inventory::ItemMouseLeave(std::string_view item_name) {
  if (InventorySkin* skin = Skin()) skin->ItemMouseLeaveAnim(ItmName(item_name), "item_mleave");
  RunOwnHandler(item_name, plat::Event::Leave);
}

void int_inventory::ItemDragStart(std::string_view item_name) {
  const std::string item(item_name);
  plat_.cursors().HidePointer();
  event_anim_end["item_drag"] = {{"name", item}};
  if (InventorySkin* skin = Skin()) skin->ItemDragAnim(ItmName(item), SubName(item), "item_drag");
  // The item keeps its input while it is on the cursor: the platform hands
  // the drop only to an object that takes input, and a drop may come before
  // the pick-up flight has landed.
  m_dragging_object = item;
  // Run last, so the item's handler already sees it as the dragged object.
  RunOwnHandler(item, plat::Event::DragStart);
}

void int_inventory::ItemDrop(std::string_view item_name) {
  plat::Scene& s = plat_.scene();
  const std::string item(item_name);
  // Already on its way back.
  if (s.Exists(item) && plat::Num(plat::Member(s.UserData(item), "stop_dragging")) == 1) return;
  const std::string itm = ItmName(item), sub = SubName(item);
  // A pick-up still under way would otherwise go on moving the carrier that is about to fly home.
  plat_.flights().Stop(plat::FlightKind::InventoryToCursor, itm);
  // Input stays off until the flight home ends, where EventAnimEnd turns it on again.
  s.SetInput(item, false);
  // The item's handler decides what the drop does and may remove the item, which also clears
  // m_dragging_object.
  RunOwnHandler(item, plat::Event::Drop);

  // Read after the handler on purpose: if the item was removed there, this is empty and the check
  // below skips the flight home. Clearing it also stops the drag from holding the bar open.
  const std::string dragged = std::exchange(m_dragging_object, std::string());
  DefaultCursor();
  if (!s.Exists(item) || dragged != item) return;
  // The drag moved the item object itself; its carrier takes over that place
  // and flies it home.
  const plat::Point at = s.ToField(item);
  s.SetPos(item, 0, 0);
  // The carrier hangs under sub, so the field position is converted to that space; at (0, 0) there
  // the item is home.
  const plat::Point local = s.FromField(sub, at);
  s.SetPos(itm, local.x, local.y);
  // Marks the item as flying home, so another drop returns early until the landing sets it back to
  // 0.
  s.UserData(item)["stop_dragging"] = 1;
  // Counted as a flight, which keeps the bar open until the item is back.
  ++count_fly_animation_playing;
  const std::string id = "item_drop_" + item;
  event_anim_end[id] = {{"name", item}};
  if (InventorySkin* skin = Skin()) skin->ItemDropAnim(itm, sub, id);
}

void int_inventory::EndDragOfRemoved() {
  plat_.flights().Stop(plat::FlightKind::InventoryToCursor, ItmName(m_dragging_object));
  // The pick-up was never counted as a flight, so the count stays: a copy of
  // another item still flying in keeps the bar open.
  m_dragging_object.clear();
  DefaultCursor();
  Hide(false);
}

void int_inventory::DefaultCursor() {
  plat::Cursors& c = plat_.cursors();
  c.ShowPointer();
  // The pointer is shown in any case; the shape changes only if that cursor is known.
  if (c.Number("CURSOR_DEFAULT") >= 0) c.SetCurrent("CURSOR_DEFAULT");
}

}  // namespace game
