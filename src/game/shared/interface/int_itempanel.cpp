/*
 * Runs a panel of scene objects laid out in a scrolling row of slots. Show takes a list of records
 * with a name and a hint, saves the input handlers of the named objects and puts its own in their
 * place; Hide gives the handlers back, and FinishHide returns the objects to the scene's hub once
 * the slide is over. Animations are started on the skin under an event id, noted first in
 * event_anim_end, and come back through EventAnimEnd. The list m_objects has two empty states:
 * present without entries means everything was taken off, absent means the panel is hidden.
 */
#include "game/shared/interface/int_itempanel.h"

#include <algorithm>
#include <utility>

#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/bus.h"
#include "platform/cursors.h"
#include "platform/flights.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_itempanel::int_itempanel(plat::Platform& p) : WidgetCore(p) { RegisterOps(); }

// Show binds StartDrag, StopDrag, ItemMouseEnter and ItemMouseLeave to the items by these very
// strings, so renaming one here means renaming it there too.
void int_itempanel::RegisterOps() {
  Bind("Show", [this](const Value& items, bool changetask) { Show(items, changetask); });
  Bind("Hide", &int_itempanel::Hide);
  Bind("DeleteObject", &int_itempanel::DeleteObject);
  Bind("ArrowClick", &int_itempanel::ArrowClick);
  Bind("ShowHoHint", &int_itempanel::ShowHoHint);
  Bind("TryCompleteHo", &int_itempanel::TryCompleteHo);
  Bind("StartDrag", &int_itempanel::StartDrag);
  Bind("StopDrag", &int_itempanel::StopDrag);
  Bind("ItemMouseEnter", &int_itempanel::ItemMouseEnter);
  Bind("ItemMouseLeave", &int_itempanel::ItemMouseLeave);
  Bind("MoveEnd", &int_itempanel::MoveEnd);
  // Three answers: null before the first show or hide, false while shown, true once hidden.
  Bind("already_hide", [this] { return already_hide ? Value(*already_hide) : Value(); });
  Bind("ho_items", [this] { return ho_items; });
}

// Null when there is no implementation or it is of another type, so callers test the pointer and
// fall back to defaults or report the animation's end themselves.
ItemPanelSkin* int_itempanel::Skin() const { return dynamic_cast<ItemPanelSkin*>(Impl()); }

// --- start --------------------------------------------------------------------------------

void int_itempanel::Init(int pos_z) {
  LoadImplementation("itempanel");
  is_objects_moving = false;
  count_visible_objects = plat_.config().InventorySize();
  m_left_object_index = 0;
  m_objects.emplace();
  m_objects_params.clear();
  item_positions_.clear();
  m_dragging_object.clear();
  already_hide.reset();
  // Left unset, the state still lets a first Hide run its slide; set to true here, that Hide
  // returns at once.
  if (hidden_after_init_) already_hide = true;
  first_move = false;
  ho_items = Value::array();
  items_hub.clear();
  pending_hide_.reset();
  AttachRoot(pos_z);
  event_anim_end.clear();
  SubscribeTexturesChanged();
  Subscribe(plat::msg::kDeveloperKey, [this](const Value& payload) {
    // The key may come as a bare number or inside an object under "key".
    const Value& key = payload.is_object() ? plat::Member(payload, "key") : payload;
    if (key.is_number() && plat::Num(key) == kSpaceKey) HotKeySkip();
  });
}

// --- names and positions ------------------------------------------------------------------

std::string int_itempanel::ShortName(std::string_view item_name) {
  // Cuts at the first underscore and keeps later ones: "item_gold_key" gives "gold_key", "key"
  // stays "key".
  const auto cut = item_name.find('_');
  return std::string(cut == std::string_view::npos ? item_name : item_name.substr(cut + 1));
}

// Returns -1 both for an unknown name and for a hidden panel without a list; StopDrag relies on
// the latter to notice a panel that closed during the drop.
int int_itempanel::IndexOf(std::string_view item_name) const {
  if (!m_objects) return -1;
  for (std::size_t i = 0; i < m_objects->size(); ++i)
    if ((*m_objects)[i].name == item_name) return static_cast<int>(i);
  return -1;
}

// Maps a list index to a slot: -1 is left of the window, 0 to n-1 inside it, n right of it,
// however far out the entry lies. With n = 7 and the left index at 2, index 1 gives -1, index 2
// gives 0, index 8 gives 6 and index 9 gives 7.
int int_itempanel::SlotPosition(int index) const {
  if (index < m_left_object_index) return -1;
  if (index - m_left_object_index < count_visible_objects) return index - m_left_object_index;
  return count_visible_objects;
}

// Empty when the current room yields no object name.
std::string int_itempanel::SceneName() const {
  const std::string room = GetCurrentRoom(plat_);
  const auto short_name = CmnHub::GetObjectName(room);
  return short_name ? std::string(*short_name) : std::string();
}

// Gives the object's place in field coordinates, so that a slot item and a scene object can stand
// side by side in one hint.
Value int_itempanel::Target(std::string_view object) const {
  const plat::Point at = plat_.scene().ToField(object);
  return Value{{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", std::string(object)}};
}

// --- showing and hiding ----------------------------------------------------------------------

void int_itempanel::Show(const Value& list, bool changetask) {
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  // A hide whose slide was cut short by this show would never send its end:
  // the hidden list goes home now, or its slots would stay on the new panel.
  if (pending_hide_) FinishHide();
  ++showing_;

  m_objects.emplace();
  m_objects_params.clear();
  item_positions_.clear();
  // Anything but an array counts as an empty list; the panel then opens without items.
  const Value entries = list.is_array() ? list : Value::array();
  for (const Value& record : entries) {
    Entry e{plat::Str(plat::Member(record, "name")), plat::Member(record, "hint")};
    const std::string& item = e.name;
    // The item's own handlers must be read before the binds below overwrite them; RunOwnHandler
    // calls these copies and GiveBackHandlers restores them.
    m_objects_params[item] = OwnHandlers{in.GetHandler(item, plat::Event::DragStart),
                                         in.GetHandler(item, plat::Event::Drop), in.GetHandler(item, plat::Event::Enter),
                                         in.GetHandler(item, plat::Event::Leave)};
    s.SetDraggable(item, true);
    auto bind = [&](plat::Event ev, std::string_view op) {
      in.SetHandler(item, ev, plat::Handler{Name(), std::string(op), Value::array({item}), false});
    };
    bind(plat::Event::DragStart, "StartDrag");
    bind(plat::Event::Drop, "StopDrag");
    bind(plat::Event::Enter, "ItemMouseEnter");
    bind(plat::Event::Leave, "ItemMouseLeave");
    m_objects->push_back(std::move(e));
  }

  m_left_object_index = 0;
  // Hide copies this name into pending_hide_, because the items must return to the hub they came
  // from even if another scene is current by then.
  items_hub = "obj_" + SceneName() + "_items";
  s.Attach(items_hub, kInterfaceHub);

  already_hide = false;
  // Makes the next MoveObjects place the items directly instead of sliding them.
  first_move = true;
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  ho_items = entries;

  // The slot hubs have to exist before MoveObjects positions them by name.
  for (std::size_t i = 0; i < m_objects->size(); ++i) ItemCreate((*m_objects)[i], static_cast<int>(i));
  StartShowAnim(changetask);
  MoveObjects();
}

// Builds the nest hub, sub, itm, item, with the back picture beside itm under sub. The layout
// moves hub, while drag and drop move itm inside sub, so the two don't disturb each other.
void int_itempanel::ItemCreate(const Entry& entry, int place) {
  plat::Scene& s = plat_.scene();
  const ItemPanelSkin* skin = Skin();
  const double offset = skin ? skin->ITEM_POSITION_OFFSET : 0;
  const double scale = skin ? skin->ITEM_SCALE : 1;
  const std::string& item = entry.name;
  const std::string hub = HubName(item), sub = SubName(item), itm = ItmName(item), back = BackName(item);
  s.Create(hub, plat::Kind::Object, kSlotRow);
  s.SetPos(hub, offset * place, SlotY(0));
  s.Create(sub, plat::Kind::Object, hub);
  s.Create(itm, plat::Kind::Object, sub);
  s.SetPos(item, 0, 0);
  if (show_gives_input_) s.SetInput(item, true);
  s.Attach(item, itm);
  s.Set(itm, plat::Prop::Z, kItemZ);
  s.SetScale(itm, scale, scale);
  const plat::Point size = s.DrawnSize(item);
  // Centres the input area on the origin: a size of 80 by 60 gives a rectangle from -40, -30.
  s.SetInputRect(itm, plat::Rect{-size.x / 2, -size.y / 2, size.x, size.y});
  s.Create(back, plat::Kind::Sprite, sub);
  s.SetResource(back, back_picture_);
  s.SetPos(back, 0, back_y_);
  s.SetInput(back, false);
  s.Set(back, plat::Prop::Blend, 2);
  s.Set(back, plat::Prop::Z, 0);
}

// Without a skin the end is reported on the spot, so the panel still gets its input.
void int_itempanel::StartShowAnim(bool /*changetask*/) {
  event_anim_end["show"] = Value::object();
  if (ItemPanelSkin* skin = Skin())
    skin->ShowAnim("show");
  else
    EventAnimEnd("show");
}

void int_itempanel::Hide() {
  if (already_hide == true) return;
  already_hide = true;
  // Must come before the list and the drag state are dropped, so that from here on the items
  // answer to their own handlers again.
  GiveBackHandlers();
  PendingHide hidden;
  hidden.hub = items_hub;
  // Names come from the list as it was shown, not from m_objects, so items removed since are among
  // them; FinishHide checks that each still exists.
  if (ho_items.is_array())
    for (const Value& record : ho_items) hidden.items.push_back(plat::Str(plat::Member(record, "name")));
  // Set before the animation starts, because without a skin EventAnimEnd runs inside this call and
  // finishes the hide at once.
  pending_hide_ = std::move(hidden);
  // With the list gone, arrow clicks, hints and deletions return early during the slide.
  m_objects.reset();
  item_positions_.clear();
  m_left_object_index = 0;
  m_dragging_object.clear();
  is_objects_moving = false;

  plat::Scene& s = plat_.scene();
  s.SetInput(Root(), false);
  // A panel never shown hangs inactive, and its slide would never end.
  s.SetActive(Root(), true);
  event_anim_end["hide"] = Value::object();
  if (ItemPanelSkin* skin = Skin())
    skin->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

void int_itempanel::GiveBackHandlers() {
  plat::Input& in = plat_.input();
  for (const auto& [item, own] : m_objects_params) {
    in.SetHandler(item, plat::Event::DragStart, own.drag_start);
    in.SetHandler(item, plat::Event::Drop, own.drop);
    in.SetHandler(item, plat::Event::Enter, own.enter);
    in.SetHandler(item, plat::Event::Leave, own.leave);
  }
  // Cleared so that a late hover or drop finds no saved handler and can't run it a second time.
  m_objects_params.clear();
}

void int_itempanel::FinishHide() {
  if (!pending_hide_) return;
  // Taken out before the work starts, so a second call, from the slide's end or from a new Show,
  // finds nothing to do.
  const PendingHide hidden = std::move(*pending_hide_);
  pending_hide_.reset();
  plat::Scene& s = plat_.scene();
  for (const std::string& item : hidden.items) {
    // The item moves to the scene's hub first, since its slot hub is deleted next.
    if (s.Exists(item)) s.Attach(item, hidden.hub);
    // A found item's hub went with it already.
    if (s.Exists(HubName(item))) s.Delete(HubName(item));
  }
}

// --- layout ------------------------------------------------------------------------------------

void int_itempanel::SetArrowAvailable(std::string_view arrow, bool available) {
  // Input and picture change together: an unavailable arrow takes no clicks and shows its "_na"
  // picture, unless the skin draws that state itself.
  plat::Scene& s = plat_.scene();
  s.SetInput(ArrowObject(arrow), available);
  ItemPanelSkin* skin = Skin();
  if (skin && skin->HasArrowSetVisible())
    skin->ArrowSetVisible(arrow, available);
  else
    s.SetVisible("spr_int_itempanel_btn_" + std::string(arrow) + "_na", !available);
}

// Lays the row out again from m_left_object_index. Callers change the index or the list first;
// this compares the new slots with those remembered in item_positions_ and lets the skin animate
// the difference.
void int_itempanel::MoveObjects() {
  if (!m_objects || m_objects->empty()) return;
  plat::Scene& s = plat_.scene();
  ItemPanelSkin* skin = Skin();
  const double offset = skin ? skin->ITEM_POSITION_OFFSET : 0;
  const int n = count_visible_objects;
  is_objects_moving = true;
  // Both arrows start off and are switched on by the first entry found beyond that edge.
  SetArrowAvailable("left", false);
  SetArrowAvailable("right", false);
  bool left = false, right = false;
  for (const Entry& e : *m_objects) {
    const int p = SlotPosition(IndexOf(e.name));
    auto it = item_positions_.find(e.name);
    // An entry without a remembered slot counts as already standing in its new one, so it gets a
    // plain move.
    const int q = it == item_positions_.end() ? p : it->second;
    item_positions_[e.name] = p;
    const double x = offset * p;
    if (p == -1 && !left) {
      left = true;
      SetArrowAvailable("left", true);
    }
    if (p == n && !right) {
      right = true;
      SetArrowAvailable("right", true);
    }
    // The opening layout has no slide and no events. With n = 7 and an offset of 100, the entry at
    // index 9 was created at x 900 and now goes to 700, hidden.
    if (first_move) {
      if (skin) skin->ItemSet(HubName(e.name), x, p != -1 && p != n);
      continue;
    }
    // 0 is a move that crosses no edge, 1 leaves the window, 2 enters it. Scrolling right by one
    // with 8 entries and n = 7 takes the first from slot 0 to -1 (type 1) and the last from 7 to 6
    // (type 2); the others get 0.
    int move_type = 0;
    if ((q > -1 && p == -1) || (q < n && p == n))
      move_type = 1;
    else if ((q == -1 && p > -1) || (q == n && p < n))
      move_type = 2;
    const std::string id = "item_move_" + e.name;
    event_anim_end[id] = Value{{"name", e.name}};
    if (skin) skin->ItemMoveAnim(HubName(e.name), move_type, x, SlotY(p), id);
  }
  if (first_move) {
    first_move = false;
    is_objects_moving = false;
    return;
  }
  // Without the skin's guard timer nothing would ever end the slide.
  if (!s.Exists(kTimer)) {
    is_objects_moving = false;
    return;
  }
  // The module is looked up by name when the timer fires, since it may be gone by then.
  s.TimerStart(kTimer, skin ? skin->ITEM_MOVE_ANIM_TIME : 0.3, [p = &plat_, name = Name()] {
    if (auto* c = p->modules().Get<int_itempanel>(name)) c->MoveEnd();
  });
}

// Clicks during a slide are dropped, not queued. With 9 entries and n = 7 the left index can reach
// 2, where 2 + 7 < 9 fails.
void int_itempanel::ArrowClick(std::string_view arrow) {
  if (is_objects_moving || !m_objects) return;
  if (arrow == "left" && m_left_object_index > 0) {
    --m_left_object_index;
    MoveObjects();
  } else if (arrow == "right" &&
             m_left_object_index + count_visible_objects < static_cast<int>(m_objects->size())) {
    ++m_left_object_index;
    MoveObjects();
  }
}

// --- removing ------------------------------------------------------------------------------------

void int_itempanel::DeleteObject(std::string_view item_name) {
  const int i = IndexOf(item_name);
  if (i < 0) return;
  plat::Scene& s = plat_.scene();
  // Copied because the view may point into the entry erased below.
  const std::string item(item_name);
  const std::string itm = ItmName(item);
  // An item can go while it rides the cursor, for instance from its own drop handler; the flight
  // and the cursor are then settled here.
  if (m_dragging_object == item) {
    plat_.flights().Stop(plat::FlightKind::InventoryToCursor, itm);
    m_dragging_object.clear();
    DefaultCursor();
  }
  s.Detach(item);

  // An entry left of the window shifts the rest down by one, so the index follows and the same
  // items stay in view. For a visible one, with 9 entries, n = 7 and left index 2, removing index
  // 4 sets the index to 1, and the 8 remaining entries fill slots 0 to 6 from index 1.
  if (i < m_left_object_index) {
    --m_left_object_index;
  } else if (i - m_left_object_index < count_visible_objects && m_left_object_index > 0) {
    // A full window stays full while entries wait on the left.
    --m_left_object_index;
  }
  m_objects->erase(m_objects->begin() + i);
  item_positions_.erase(item);
  // Runs on the shortened list, so the removed item gets no move while its objects are still
  // waiting to be deleted.
  MoveObjects();

  plat_.flights().Stop(plat::FlightKind::InventoryToCursor, itm);
  const ItemPanelSkin* skin = Skin();
  if (skin && skin->DONT_DELETE_ITEMS)
    s.Attach(item, kItemsHub);
  else
    s.Delete(item);
  s.Delete(itm);
  s.Delete(HubName(item));
}

// --- hint and completion -----------------------------------------------------------------------------

std::vector<int> int_itempanel::HintCandidates() const {
  std::vector<int> out;
  if (!m_objects) return out;
  const int count = static_cast<int>(m_objects->size());
  // The last window may be short: 9 entries, n = 7 and left index 3 leave 6 candidates, 3 to 8.
  const int k = std::min(count_visible_objects, count - m_left_object_index);
  for (int i = 0; i < k; ++i) out.push_back(m_left_object_index + i);
  return out;
}

// Two places, in this order: the item in its slot, then the object named by its hint.
Value int_itempanel::HintTargets(const Entry& entry) const {
  return Value::array({Target(entry.name), Target(plat::Str(entry.hint))});
}

void int_itempanel::ShowHoHint() {
  if (!m_objects) return;
  const std::vector<int> candidates = HintCandidates();
  if (candidates.empty()) {
    NoHintCandidate();
    return;
  }
  // The upper bound is inclusive, hence the minus one; the empty case has to be handled above.
  const int pick = candidates[static_cast<std::size_t>(plat_.random().Int(0, static_cast<int>(candidates.size()) - 1))];
  const Value targets = HintTargets((*m_objects)[static_cast<std::size_t>(pick)]);
  plat_.bus().Send(Command_Effect_ShowHoHint, Value{{"hint", targets}});
}

void int_itempanel::TryCompleteHo() {
  // A hidden panel has no list and sends nothing; a list that is present and empty counts as
  // complete.
  if (m_objects && m_objects->empty()) plat_.bus().Send(kEventDialogHoShow, Value::object());
}

// Sends the completion event whatever is still on the panel.
void int_itempanel::HotKeySkip() { plat_.bus().Send(kEventDialogHoShow, Value::object()); }

// --- animation ends ----------------------------------------------------------------------------------------

void int_itempanel::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    // A show animation may end after a hide has begun; the check keeps input off then.
    if (IsShown()) s.SetInput(Root(), true);
  } else if (event_id == "hide") {
    FinishHide();
    // A show since the hide keeps the panel up.
    if (already_hide != false) {
      s.SetActive(Root(), false);
      s.SetVisible(Root(), false);
    }
  } else if (event_id.find("item_move") != std::string_view::npos) {
    is_objects_moving = false;
  } else if (event_id == "item_drag" || event_id == "item_drop") {
    auto it = event_anim_end.find(event_id);
    if (it == event_anim_end.end()) return;
    const std::string name = plat::Str(plat::Member(it->second, "name"));
    if (event_id == "item_drag") m_dragging_object = name;
    // StopDrag switched the input off for the flight home; this end makes the item ready to be
    // picked up again.
    s.SetInput(name, true);
  }
}

// --- flights -------------------------------------------------------------------------------------------------

void int_itempanel::StdItemFlyAnimation(std::string_view anim_obj, std::string_view target_obj,
                                        plat::Action trigger_end, bool first_item) {
  StdFlight(plat_, plat::FlightKind::SceneToInventory, anim_obj, target_obj, std::move(trigger_end), first_item);
}

void int_itempanel::StdItemDragAnimation(std::string_view anim_obj, std::string_view target_obj,
                                         plat::Action trigger_end) {
  StdFlight(plat_, plat::FlightKind::InventoryToCursor, anim_obj, target_obj, std::move(trigger_end));
}

void int_itempanel::StdItemDropAnimation(std::string_view anim_obj, std::string_view target_obj,
                                         plat::Action trigger_end, double scale_end) {
  StdFlight(plat_, plat::FlightKind::CursorToInventory, anim_obj, target_obj, std::move(trigger_end), false,
            scale_end);
}

// --- the item objects' own handlers ----------------------------------------------------------------------------

void int_itempanel::RunOwnHandler(std::string_view item_name, plat::Event e) {
  // Calls what the item would have run without the panel. Arguments are the item name if the
  // handler wants its sender, then the stored ones: an array is spread, a single value added, null
  // skipped. A stored ["a", 2] for "item_key" becomes "item_key", "a", 2.
  auto it = m_objects_params.find(item_name);
  if (it == m_objects_params.end()) return;
  const OwnHandlers& own = it->second;
  // A copy: the handler may take the item off the panel or hide it.
  const plat::Handler h = e == plat::Event::DragStart ? own.drag_start
                          : e == plat::Event::Drop    ? own.drop
                          : e == plat::Event::Enter   ? own.enter
                                                      : own.leave;
  if (h.empty()) return;
  Value args = Value::array();
  if (h.sender) args.push_back(std::string(item_name));
  if (h.args.is_array()) {
    for (const Value& a : h.args) args.push_back(a);
  } else if (!h.args.is_null()) {
    args.push_back(h.args);
  }
  plat_.modules().Call(h.module, h.op, args);
}

void int_itempanel::DefaultCursor() {
  plat::Cursors& c = plat_.cursors();
  c.ShowPointer();
  // A negative number leaves the current cursor as it is.
  if (c.Number("CURSOR_DEFAULT") >= 0) c.SetCurrent("CURSOR_DEFAULT");
}

// --- hover, pick-up and drop --------------------------------------------------------------------------------------

void int_itempanel::ItemMouseEnter(std::string_view item_name) {
  if (ItemPanelSkin* skin = Skin()) skin->ItemMouseEnterAnim(ItmName(item_name), "item_menter");
  RunOwnHandler(item_name, plat::Event::Enter);
}

void int_itempanel::ItemMouseLeave(std::string_view item_name) {
  if (ItemPanelSkin* skin = Skin()) skin->ItemMouseLeaveAnim(ItmName(item_name), "item_mleave");
  RunOwnHandler(item_name, plat::Event::Leave);
}

void int_itempanel::StartDrag(std::string_view item_name) {
  const std::string item(item_name);
  // Set before the own handler runs, so a DeleteObject called from it finds the drag and ends it.
  m_dragging_object = item;
  // The item keeps its input while it rides the cursor: the platform hands
  // the drop only to an object that takes input, and the drop may come
  // before the pick-up flight lands.
  plat_.cursors().HidePointer();
  event_anim_end["item_drag"] = Value{{"name", item}};
  if (ItemPanelSkin* skin = Skin()) skin->ItemDragAnim(ItmName(item), SubName(item), "item_drag");
  RunOwnHandler(item, plat::Event::DragStart);
}

void int_itempanel::StopDrag(std::string_view item_name) {
  plat::Scene& s = plat_.scene();
  const std::string item(item_name);
  const std::string itm = ItmName(item), sub = SubName(item);
  // The pick-up flight must stop first, because the flight home moves the same itm.
  plat_.flights().Stop(plat::FlightKind::InventoryToCursor, itm);
  s.SetInput(item, false);
  // The own handler decides the outcome: if it removes the item or hides the panel, the test below
  // fails and nothing flies back.
  RunOwnHandler(item, plat::Event::Drop);
  // Used up (or the panel went away meanwhile): no flight home.
  if (s.Exists(item) && IndexOf(item) >= 0) {
    DefaultCursor();
    // The drag moved the picture itself; its carrier takes over that place
    // and flies it home.
    const plat::Point at = s.ToField(item);
    // The place is read before this reset. Item goes to zero inside itm, and itm takes the offset
    // within sub: dropped at 500, 300 with an unscaled sub at 450, 700, itm starts from 50, -400,
    // so the picture doesn't jump.
    s.SetPos(item, 0, 0);
    const plat::Point local = s.FromField(sub, at);
    s.SetPos(itm, local.x, local.y);
    event_anim_end["item_drop"] = Value{{"name", item}};
    if (ItemPanelSkin* skin = Skin()) skin->ItemDropAnim(itm, sub, "item_drop");
  }
  // Cleared after the handler, which still sees the drag as running; the cursor is restored here
  // for a used-up item too.
  m_dragging_object.clear();
  DefaultCursor();
}

}  // namespace game
