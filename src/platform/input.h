#pragma once
// Input: event bindings on scene objects, delivery by name or by a point,
// hit testing with blocking, drag and drop, one-shot release listeners.
//
// An object takes input when it and every ancestor have input on and are
// active, and it is attached under the application object. Visibility does
// not matter (invisible full-screen covers block clicks). A point hits the
// topmost object (last in draw order) that takes input and whose hit area
// (input rectangle, else drawn size) contains it; that object receives the
// event and everything under it is blocked, whether it has a binding or not.
//
// By point: a press first updates the hovered object (leave, enter). The
// release goes to the pressed object (while it takes input), or, with no
// press, to the object under the pointer; a click needs the release over the
// pressed object and no drag in between. A release by name (Send) also runs
// the one-shot release listeners.
//
// Where a player can reach an object: VisiblePoint finds a point of its hit
// area that the hit test gives to it (centre first, then a grid over the part
// of the hit area on screen), or says why there is none: it takes no input,
// it is not seen (itself or an ancestor invisible or at alpha 0), it lies off
// screen, or input-taking objects cover every point of it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace plat {

class Modules;
class Trace;

// What a handler can ask about the event being delivered.
struct EventInfo {
  Event event = Event::Click;
  std::string sender;   // the object the event is for
  std::string target;   // drop: the object under the dropped one ("" when none)
  Point field;          // pointer position in field coordinates
  int wheel = 0;
  std::string key;      // key event: code as text
};

// Where a pointer reaches an object, or why it does not.
struct Reach {
  enum class Status { Reachable, Missing, NoInput, Hidden, OffScreen, Covered };
  Status status = Status::Missing;
  Point at;           // Reachable: a field point the hit test gives to the object
  std::string cover;  // Covered: what lies on top at the centre of the hit area
  bool ok() const { return status == Status::Reachable; }
  // One line for a player: "obj_x is covered by obj_y".
  std::string Why(std::string_view object) const;
};

class Input {
 public:
  Input(Scene& scene, Modules& modules, Trace& trace);

  // --- bindings ----------------------------------------------------------------
  Handler GetHandler(std::string_view object, Event e) const;  // empty when none
  void SetHandler(std::string_view object, Event e, Handler h);
  void ClearHandler(std::string_view object, Event e);

  // --- queries -------------------------------------------------------------------
  bool TakesInput(std::string_view object) const;
  // Topmost object taking input at a field point; "" when none.
  std::string HitTest(Point field) const;
  // Objects that take input now and have at least one binding, in draw order
  // from the top (what `look` shows).
  std::vector<std::string> Clickable() const;
  // Seen: attached, and it and every ancestor visible with an alpha above 0.
  bool Shown(std::string_view object) const;
  // A point where the pointer reaches `object`; `see_through` and its subtree
  // are left out of the hit test (the item being dragged).
  Reach VisiblePoint(std::string_view object, std::string_view see_through = {}) const;
  // Drop test: when `place` is given, `target` lies inside `place`'s subtree;
  // the hit areas of `obj` and `target` meet; and a pointer at the drop point
  // (the pointer when it is on `obj`, else the middle of where the two areas
  // meet) finds `target` or a part of it, `obj` left out: shown, taking input
  // and not covered.
  bool IsOver(std::string_view obj, std::string_view target, std::string_view place = {}) const;
  // Overlap test of two objects' field rectangles.
  bool Overlap(std::string_view a, std::string_view b) const;
  Point Pointer() const { return pointer_; }
  // The object the pointer holds pressed ("" when none).
  const std::string& Pressed() const { return pressed_; }
  const EventInfo& Current() const { return current_; }

  // --- delivery by name (runs the binding when the object takes input) -------------
  // Each returns false (and logs one line) when the object is missing or takes no input.
  bool Send(std::string_view object, Event e);
  // Press, release and click on the object, as a player's click would.
  bool Click(std::string_view object);
  // Drag `item` onto `target`: press, drag start, drag steps, release over the
  // target's centre, drop (the target as EventInfo::target).
  bool Drag(std::string_view item, std::string_view target);

  // --- delivery by point ------------------------------------------------------------
  void PointerMove(Point field);   // enter / leave, drag steps
  void PointerDown(Point field);   // press on the hit object
  void PointerUp(Point field);     // release, click (same object), drop, then listeners
  void Wheel(Point field, int delta);
  void Key(std::string_view code);  // to the object bound with a key handler, topmost first
  // A text entry that takes input: typed text goes on the end of its text;
  // Submit is its Enter (the "submit" binding). False, with one line, for
  // anything else.
  bool Type(std::string_view entry, std::string_view text);
  bool Submit(std::string_view entry);

  // The game hands `object` to the pointer, as if the player had pressed it
  // and begun to drag it (its drag-start binding runs): it follows the
  // pointer until the next release, which drops it where the pointer is. A
  // press meanwhile only ends in that release. False (one line) when the
  // object is missing or takes no input.
  bool Hold(std::string_view object);
  // The game takes back what it handed over: no release, no drop.
  void LetGo();
  // The object the game handed to the pointer and not yet dropped ("" when none).
  const std::string& Held() const { return held_ ? dragging_ : kNone; }

  // A one-shot listener for the next release anywhere; runs after the
  // released object's own release handler.
  void OnNextRelease(Action a);

  // Drop everything held for the level (level switch).
  void Reset();

 private:
  // Runs the object's binding for e (if any) with `info` as Current();
  // false only for a missing object.
  bool Deliver(std::string_view object, Event e, EventInfo info);
  // Logs why and returns true when the object is missing or takes no input.
  bool Refuse(std::string_view object);
  EventInfo InfoAt(std::string_view object) const;  // at the centre of its hit area
  static EventInfo InfoAt(Point field);
  void CollectTakingInput(std::vector<const Object*>& out) const;
  // Topmost object taking input at a point, skipping `exclude` and its subtree.
  std::string TopmostAt(Point field, ObjIndex exclude) const;
  // The same over objects collected once (draw order).
  std::string TopmostIn(const std::vector<const Object*>& objs, Point field, ObjIndex exclude) const;
  void MoveBy(std::string_view object, Point delta);  // in field units
  void UpdateHover(Point field);  // leave and enter when the hovered object changes
  void RunReleaseListeners();
  Scene& scene_;
  Modules& modules_;
  Trace& trace_;
  Point pointer_;
  std::string pressed_;
  std::string hovered_;
  std::string dragging_;
  bool drag_started_ = false;
  // The drag was handed over by Hold.
  bool held_ = false;
  static inline const std::string kNone;
  std::vector<Action> release_listeners_;
  EventInfo current_;
};

}  // namespace plat
