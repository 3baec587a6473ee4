/*
 * Turns pointer, wheel, key and by-name input into calls of the handlers bound to scene objects.
 * Hit tests collect the objects that take input in draw order and search from the back, so the one
 * drawn last wins. Events then go through Deliver, the one place that calls a handler.
 * PointerDown, PointerMove and PointerUp share the pressed, dragged and hovered names and the last
 * pointer position. Handlers may delete or switch off objects, so the code keeps names instead of
 * pointers between deliveries and asks TakesInput again.
 */
#include "platform/input.h"

#include <algorithm>
#include <utility>

#include "platform/modules.h"
#include "platform/trace.h"

namespace plat {

namespace {

// Guards the index into an object's handler array.
bool ValidEvent(Event e) { return static_cast<int>(e) < kEventCount; }

Point Centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The part of `a` inside `b` (w or h 0 when they do not meet).
Rect Intersection(const Rect& a, const Rect& b) {
  // Spans 0..10 and 8..20 meet in 8..10, width 2. For 0..10 and 15..20 the difference is 10 - 15 =
  // -5, which the clamp below turns into 0.
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Where to look for a free point of a hit area: its centre, then the centres
// of a grid's cells, nearest to the centre first.
constexpr int kGrid = 8;
// Gives 65 points: the centre and 64 cell centres, which for a width of 80 lie at 5, 15 and so on
// up to 75.
std::vector<Point> Candidates(const Rect& r) {
  const Point c = Centre(r);
  std::vector<Point> out{c};
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      out.push_back({r.x + (i + 0.5) * r.w / kGrid, r.y + (j + 0.5) * r.h / kGrid});
  auto d2 = [&c](const Point& p) { return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y); };
  // The sort leaves the centre in front, and being stable it keeps equally distant points in grid
  // order, so the same area is probed in the same sequence each time.
  std::stable_sort(out.begin() + 1, out.end(), [&](const Point& a, const Point& b) { return d2(a) < d2(b); });
  return out;
}

}  // namespace

Input::Input(Scene& scene, Modules& modules, Trace& trace) : scene_(scene), modules_(modules), trace_(trace) {}

// --- bindings ------------------------------------------------------------------

Handler Input::GetHandler(std::string_view object, Event e) const {
  const Object* o = scene_.Find(object);
  // A missing object and an unbound event both give an empty handler; a caller who must tell them
  // apart has to ask the scene.
  if (!o || !ValidEvent(e)) return {};
  return o->handlers[static_cast<int>(e)];
}

void Input::SetHandler(std::string_view object, Event e, Handler h) {
  Object* o = scene_.Find(object);
  if (o && ValidEvent(e)) o->handlers[static_cast<int>(e)] = std::move(h);
}

void Input::ClearHandler(std::string_view object, Event e) { SetHandler(object, e, Handler{}); }

// --- queries ---------------------------------------------------------------------

bool Input::TakesInput(std::string_view object) const {
  // An object takes input only when it is attached and neither it nor an ancestor is inactive or
  // has input off; the loop climbs the parents until there is none.
  const ObjIndex idx = scene_.IndexOf(object);
  if (idx == kNoObject || !scene_.IsAttached(idx)) return false;
  for (const Object* o = scene_.At(idx); o; o = scene_.At(o->parent))
    if (!o->active || !o->input) return false;
  return true;
}

// Objects under the application object that take input, in draw order.
void Input::CollectTakingInput(std::vector<const Object*>& out) const {
  out.clear();
  std::vector<bool> open;  // by depth: that ancestor and all above it take input
  scene_.ForEachInDrawOrder([&](const Object& o, int depth) {
    const std::size_t d = static_cast<std::size_t>(depth);
    // One look at the parent's entry stands for the whole chain above. This relies on the walk
    // visiting a parent before its children, which also overwrites entries left by an earlier
    // branch before they are read.
    const bool takes = o.active && o.input && (d == 0 || open[d - 1]);
    if (open.size() <= d) open.resize(d + 1);
    open[d] = takes;
    if (takes) out.push_back(&o);
  });
}

std::string Input::TopmostAt(Point field, ObjIndex exclude) const {
  std::vector<const Object*> objs;
  CollectTakingInput(objs);
  return TopmostIn(objs, field, exclude);
}

// Takes a list already collected, so that VisiblePoint can probe many points without walking the
// scene for each.
std::string Input::TopmostIn(const std::vector<const Object*>& objs, Point field, ObjIndex exclude) const {
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    const Object& o = **it;
    // Leaves out the excluded object with everything under it; otherwise a dragged item, or a part
    // of it, would hide what it is dropped on.
    if (exclude != kNoObject && (o.self == exclude || scene_.IsDescendantOf(o.self, exclude))) continue;
    const auto r = scene_.FieldRect(o.name);
    if (r && r->Contains(field.x, field.y)) return o.name;
  }
  return {};
}

std::string Input::HitTest(Point field) const { return TopmostAt(field, kNoObject); }

std::vector<std::string> Input::Clickable() const {
  std::vector<const Object*> objs;
  CollectTakingInput(objs);
  std::vector<std::string> out;
  // Frontmost first. One bound handler of any event is enough, and no hit test is made, so covered
  // objects are listed too.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    const Object& o = **it;
    for (const Handler& h : o.handlers)
      if (!h.empty()) {
        out.push_back(o.name);
        break;
      }
  }
  return out;
}

bool Input::Shown(std::string_view object) const { return scene_.Seen(object); }

// The checks run from the most basic obstacle to the last, and the first one met becomes the
// status. Reachable comes with a point that hits the object.
Reach Input::VisiblePoint(std::string_view object, std::string_view see_through) const {
  Reach r;
  if (!scene_.Exists(object)) return r;
  if (!TakesInput(object)) {
    r.status = Reach::Status::NoInput;
    return r;
  }
  if (!Shown(object)) {
    r.status = Reach::Status::Hidden;
    return r;
  }
  const auto area = scene_.FieldRect(object);
  // Clipped to the field before points are chosen: a button half outside the right edge is probed
  // from the middle of its visible half.
  const Rect on_screen = area ? Intersection(*area, scene_.FieldBounds()) : Rect{};
  if (on_screen.w <= 0 || on_screen.h <= 0) {
    r.status = Reach::Status::OffScreen;
    return r;
  }
  std::vector<const Object*> objs;
  CollectTakingInput(objs);
  const ObjIndex exclude = see_through.empty() ? kNoObject : scene_.IndexOf(see_through);
  const std::vector<Point> points = Candidates(on_screen);
  // Only the object itself counts: if a child that takes input lies on top at a point, that point
  // is covered.
  for (const Point& p : points)
    if (TopmostIn(objs, p, exclude) == object) {
      r.status = Reach::Status::Reachable;
      r.at = p;
      return r;
    }
  r.status = Reach::Status::Covered;
  // Names what lies over the centre of the visible part; other points may be covered by other
  // objects.
  r.cover = TopmostIn(objs, points.front(), exclude);
  return r;
}

std::string Reach::Why(std::string_view object) const {
  const std::string name(object);
  switch (status) {
    case Status::Reachable: return name + " can be reached";
    case Status::Missing: return "there is no object " + name;
    case Status::NoInput: return name + " takes no input";
    case Status::Hidden: return name + " is hidden";
    case Status::OffScreen: return name + " is off screen";
    case Status::Covered: return name + " is covered by " + (cover.empty() ? std::string("something") : cover);
  }
  return name;
}

bool Input::IsOver(std::string_view obj, std::string_view target, std::string_view place) const {
  // An empty place sets no limit; otherwise the target must be that place or lie under it.
  if (!place.empty() && target != place && !scene_.IsDescendantOf(target, place)) return false;
  // Besides the test itself, this makes sure that both areas exist, which the dereferences below
  // depend on.
  if (!Overlap(obj, target)) return false;
  // Only a place a player could point at takes a drop: not one hidden, shut
  // or under something else.
  if (!TakesInput(target) || !Shown(target)) return false;
  // The drop point: the pointer when it is on the item, else the middle of
  // where the two areas meet (an item moved by the logic).
  const Rect a = *scene_.FieldRect(obj);
  // With the item at 0..100 and the target at 80..200, and the pointer elsewhere, the drop point
  // is x = 90.
  const Point at = a.Contains(pointer_.x, pointer_.y) ? pointer_ : Centre(Intersection(a, *scene_.FieldRect(target)));
  const std::string hit = TopmostAt(at, scene_.IndexOf(obj));
  // A hit on something inside the target, such as a picture in a slot, counts as the target.
  return hit == target || (!hit.empty() && scene_.IsDescendantOf(hit, target));
}

bool Input::Overlap(std::string_view a, std::string_view b) const {
  const auto ra = scene_.FieldRect(a);
  const auto rb = scene_.FieldRect(b);
  return ra && rb && ra->Intersects(*rb);
}

// --- delivery ----------------------------------------------------------------------

bool Input::Deliver(std::string_view object, Event e, EventInfo info) {
  const Object* o = scene_.Find(object);
  if (!o || !ValidEvent(e)) return false;
  // A copy: the handler may replace its own binding or delete the object.
  const Handler h = o->handlers[static_cast<int>(e)];
  if (h.empty()) return true;
  // Copied for the same reason: it is still needed as sender and in the arguments, whatever
  // becomes of the object.
  const std::string name = o->name;
  Module* m = modules_.Find(h.module);
  if (!m || !m->Has(h.op)) {
    trace_.Seam("binding " + name + " " + std::string(EventName(e)) + ": no " +
                (m ? "operation " : "module ") + h.module + "." + h.op);
    return true;
  }
  // The sender's name comes first if asked for, then the bound arguments: an array is spread out,
  // a single value is added as it is, null adds nothing. Sender "box" with ["a", 2] gives ["box",
  // "a", 2].
  Value args = Value::array();
  if (h.sender) args.push_back(name);
  if (h.args.is_array()) {
    for (const Value& a : h.args) args.push_back(a);
  } else if (!h.args.is_null()) {
    args.push_back(h.args);
  }
  // A handler may deliver further events; each sees its own info.
  info.event = e;
  info.sender = name;
  // The outer event's info is set aside during the call and put back afterwards, so a handler that
  // triggers another event finds its own info again.
  EventInfo saved = std::exchange(current_, std::move(info));
  m->Call(h.op, args);
  current_ = std::move(saved);
  return true;
}

// Returns true when the event must not go ahead, with the reason logged.
bool Input::Refuse(std::string_view object) {
  if (!scene_.Exists(object)) {
    trace_.Log("[input] no object " + std::string(object));
    return true;
  }
  if (!TakesInput(object)) {
    trace_.Log("[input] " + std::string(object) + " takes no input");
    return true;
  }
  return false;
}

EventInfo Input::InfoAt(std::string_view object) const {
  EventInfo info;
  // By-name events carry the middle of the object's area, or its own field position if it has no
  // area.
  if (const auto r = scene_.FieldRect(object))
    info.field = Centre(*r);
  else
    info.field = scene_.ToField(object);
  return info;
}

EventInfo Input::InfoAt(Point field) {
  EventInfo info;
  info.field = field;
  return info;
}

void Input::RunReleaseListeners() {
  // Listeners added while these run wait for the next release.
  std::vector<Action> run = std::move(release_listeners_);
  release_listeners_.clear();
  for (Action& a : run)
    if (a) a();
}

bool Input::Send(std::string_view object, Event e) {
  if (Refuse(object)) return false;
  // Copied because the caller's view may point into a string that a handler changes.
  const std::string name(object);
  Deliver(name, e, InfoAt(name));
  // A release by name is a release like any other for the one-shot listeners.
  if (e == Event::Release) RunReleaseListeners();
  return true;
}

bool Input::Click(std::string_view object) {
  if (Refuse(object)) return false;
  const std::string name(object);
  // Taken once before the press, so the three events carry the same point even if the press
  // handler moves the object.
  const EventInfo info = InfoAt(name);
  Deliver(name, Event::Press, info);
  // As with a pointer: what the press handler switched off gets no release or click.
  if (TakesInput(name)) Deliver(name, Event::Release, info);
  if (TakesInput(name)) Deliver(name, Event::Click, info);
  RunReleaseListeners();
  return true;
}

bool Input::Drag(std::string_view item, std::string_view target) {
  // The target only has to exist; it need not take input, and nothing is checked about what covers
  // it.
  if (!scene_.Exists(target)) {
    trace_.Log("[input] no object " + std::string(target));
    return false;
  }
  if (Refuse(item)) return false;
  const std::string name(item);
  const std::string onto(target);
  EventInfo info = InfoAt(name);
  Deliver(name, Event::Press, info);
  if (TakesInput(name)) Deliver(name, Event::DragStart, info);
  // Asked again because the press and drag-start handlers may have deleted either one.
  if (scene_.Exists(name) && scene_.Exists(onto)) {
    const Point from = info.field;
    const Point to = InfoAt(onto).field;
    // Moves the item by the difference of the two points: from (100, 100) to (300, 150) is a shift
    // of (200, 50).
    MoveBy(name, {to.x - from.x, to.y - from.y});
    info.field = to;
    // A drop handler that calls IsOver looks at the pointer, so it has to be at the drop point by
    // then.
    pointer_ = to;
  }
  if (TakesInput(name)) Deliver(name, Event::DragStep, info);
  if (TakesInput(name)) Deliver(name, Event::Release, info);
  if (TakesInput(name)) {
    // The target is the one named by the caller, whereas PointerUp finds it by a hit test.
    info.target = onto;
    Deliver(name, Event::Drop, info);
  }
  RunReleaseListeners();
  return true;
}

// The shift is given in field units, while a position is relative to the parent; going through
// field coordinates keeps it right under a moved or scaled parent.
void Input::MoveBy(std::string_view object, Point delta) {
  const Object* o = scene_.Find(object);
  if (!o) return;
  const Point at = scene_.ToField(object);
  const Point field{at.x + delta.x, at.y + delta.y};
  const Object* parent = scene_.At(o->parent);
  const Point local = parent ? scene_.FromField(parent->name, field) : field;
  scene_.SetPos(object, local.x, local.y);
}

// --- by point ---------------------------------------------------------------------------

void Input::PointerMove(Point field) {
  // Has to be worked out before the stored position is overwritten.
  const Point delta{field.x - pointer_.x, field.y - pointer_.y};
  pointer_ = field;

  // The dragged object follows first, so that it stays the one under the pointer.
  if (!dragging_.empty() && (delta.x != 0 || delta.y != 0)) {
    // A copy, since a handler may call LetGo or Reset and clear the member.
    const std::string item = dragging_;
    if (TakesInput(item)) {
      // DragStart is sent once, before the item first moves, so its handler still sees the item in
      // its old place.
      if (!drag_started_) {
        drag_started_ = true;
        Deliver(item, Event::DragStart, InfoAt(field));
      }
      MoveBy(item, delta);
      if (TakesInput(item)) Deliver(item, Event::DragStep, InfoAt(field));
    }
  }

  UpdateHover(field);
}

void Input::UpdateHover(Point field) {
  const std::string hit = HitTest(field);
  if (hit == hovered_) return;
  // The new name is stored before the handlers run, so a pointer event sent from within them
  // compares against the current state. Leave comes before Enter.
  const std::string old = std::exchange(hovered_, hit);
  if (!old.empty() && TakesInput(old)) Deliver(old, Event::Leave, InfoAt(field));
  if (!hit.empty() && TakesInput(hit)) Deliver(hit, Event::Enter, InfoAt(field));
}

// Begins a drag without a pointer press. As the drag counts as started, PointerMove sends no
// second DragStart, and PointerUp sends Drop but no Click. Whether the object is draggable is not
// asked.
bool Input::Hold(std::string_view object) {
  if (Refuse(object)) return false;
  pressed_ = dragging_ = std::string(object);
  drag_started_ = held_ = true;
  Deliver(pressed_, Event::DragStart, InfoAt(pointer_));
  return true;
}

void Input::LetGo() {
  // Ends only a drag begun by Hold; an ordinary pointer drag goes on. No Release or Drop is sent.
  if (!held_) return;
  pressed_.clear();
  dragging_.clear();
  drag_started_ = held_ = false;
}

void Input::PointerDown(Point field) {
  // A held object keeps following; the release drops it.
  if (held_ && !dragging_.empty()) {
    if (field != pointer_) PointerMove(field);
    return;
  }
  held_ = false;
  pointer_ = field;
  // A press where the pointer has not been moved to yet (touch) still enters first.
  UpdateHover(field);
  // Tested after the hover update, because an Enter or Leave handler may have changed what lies
  // here.
  pressed_ = HitTest(field);
  dragging_.clear();
  drag_started_ = false;
  if (pressed_.empty()) return;
  // Only noted for now: the drag starts with the first real movement, so a press and release on
  // the spot stays a click.
  if (scene_.Draggable(pressed_)) dragging_ = pressed_;
  const std::string hit = pressed_;
  Deliver(hit, Event::Press, InfoAt(field));
}

void Input::PointerUp(Point field) {
  // Lets a dragged item catch up first, so that the drop is judged at the final position.
  if (field != pointer_) PointerMove(field);
  // Taken out first: handlers may press again or reset the input.
  const std::string pressed = std::exchange(pressed_, std::string());
  const std::string dragged = std::exchange(dragging_, std::string());
  const bool drag_started = std::exchange(drag_started_, false);
  held_ = false;

  const std::string under = HitTest(field);
  // The release goes where the press went (players release where they
  // pressed); a release without a press goes to what lies under the pointer.
  const std::string released = pressed.empty() ? under : pressed;
  if (!released.empty() && TakesInput(released)) Deliver(released, Event::Release, InfoAt(field));
  // A drag is no click, even when it ends over where it began.
  if (!pressed.empty() && !drag_started && under == pressed && TakesInput(pressed))
    Deliver(pressed, Event::Click, InfoAt(field));
  if (drag_started && TakesInput(dragged)) {
    EventInfo info = InfoAt(field);
    // The item lies under the pointer itself, so it is left out; the target is empty when nothing
    // else is there.
    info.target = TopmostAt(field, scene_.IndexOf(dragged));
    Deliver(dragged, Event::Drop, std::move(info));
  }
  // Last of all, after Release, Click and Drop, and also when the release hit nothing.
  RunReleaseListeners();
}

void Input::Wheel(Point field, int delta) {
  pointer_ = field;
  const std::string hit = HitTest(field);
  // The event goes to the topmost object only; if that has no wheel handler, it is not passed on
  // to a parent.
  if (hit.empty()) return;
  EventInfo info = InfoAt(field);
  info.wheel = delta;
  Deliver(hit, Event::Wheel, std::move(info));
}

void Input::Key(std::string_view code) {
  std::vector<const Object*> objs;
  CollectTakingInput(objs);
  std::string bound;
  // There is no focus: the frontmost object with a key binding gets the key, and those behind it
  // get nothing.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it)
    if (!(*it)->handlers[static_cast<int>(Event::Key)].empty()) {
      bound = (*it)->name;
      break;
    }
  if (bound.empty()) return;
  EventInfo info = InfoAt(pointer_);
  info.key = std::string(code);
  Deliver(bound, Event::Key, std::move(info));
}

bool Input::Type(std::string_view entry, std::string_view text) {
  if (Refuse(entry)) return false;
  // Cannot be null, since Refuse has turned away missing names.
  const Object* o = scene_.Find(entry);
  if (o->kind != Kind::TextEntry) {
    trace_.Log("[input] " + std::string(entry) + " is no text entry");
    return false;
  }
  // Appends to the present text and sends no event; Submit does that separately.
  scene_.SetText(entry, o->text + std::string(text));
  return true;
}

bool Input::Submit(std::string_view entry) {
  if (Refuse(entry)) return false;
  const std::string name(entry);
  if (scene_.Find(name)->kind != Kind::TextEntry) {
    trace_.Log("[input] " + name + " is no text entry");
    return false;
  }
  Deliver(name, Event::Submit, InfoAt(name));
  return true;
}

void Input::OnNextRelease(Action a) {
  // Empty actions are not kept. A listener is good for one release, as the list is emptied before
  // its actions run.
  if (a) release_listeners_.push_back(std::move(a));
}

void Input::Reset() {
  // Names are dropped without Leave, Release or Drop events. The pointer position is kept, so the
  // next move is still measured from where the pointer last was.
  pressed_.clear();
  hovered_.clear();
  dragging_.clear();
  drag_started_ = false;
  held_ = false;
  release_listeners_.clear();
  current_ = EventInfo{};
}

}  // namespace plat
