/*
 * Moves objects along timed flights and hands over an end action when each one lands. Fly records
 * where the object stands and appends an entry; Step advances the entries' clocks, has Place write
 * positions into the scene, and gives the end actions of landed flights to the due callback. Stop
 * and Reset take entries out without that last part. The list stays in request order, since
 * removals close the gap instead of swapping entries.
 */
#include "platform/flights.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"

namespace plat {

namespace {

// Slack for elapsed times summed from many steps: thirty steps of 1/60 s can add up to a hair
// under 0.5, and the flight would then land a frame late.
constexpr double kEps = 1e-9;

}  // namespace

std::string_view FlightKindName(FlightKind k) {
  switch (k) {
    case FlightKind::SceneToInventory: return "scene_to_inventory";
    case FlightKind::InventoryToCursor: return "inventory_to_cursor";
    case FlightKind::CursorToInventory: return "cursor_to_inventory";
    case FlightKind::SceneToTaskPanel: return "scene_to_taskpanel";
    case FlightKind::Hint: return "hint";
  }
  return "scene_to_inventory";
}

// Matches against FlightKindName, so the spellings live in one place; a new kind has to join this
// list as well, or its name is not found.
std::optional<FlightKind> FlightKindFromName(std::string_view n) {
  for (FlightKind k : {FlightKind::SceneToInventory, FlightKind::InventoryToCursor, FlightKind::CursorToInventory,
                       FlightKind::SceneToTaskPanel, FlightKind::Hint})
    if (FlightKindName(k) == n) return k;
  return std::nullopt;
}

double Flights::DurationOf(FlightKind kind, double red_time) {
  switch (kind) {
    case FlightKind::SceneToInventory: return kSceneToInventorySeconds;
    case FlightKind::InventoryToCursor: return kInventoryToCursorSeconds;
    case FlightKind::CursorToInventory: return kCursorToInventorySeconds;
    case FlightKind::SceneToTaskPanel:
      // A red_time of 0.3 leaves 0.8 - 0.3 = 0.5 s; 1.0 is held at 0, which lands on the next
      // step; zero or a negative value keeps the full 0.8 s.
      return red_time > 0 ? std::max(0.0, kSceneToTaskPanelSeconds - red_time) : kSceneToTaskPanelSeconds;
    case FlightKind::Hint: return kHintSeconds;
  }
  return kSceneToInventorySeconds;
}

Flights::Flights(Platform& p) : Service(p.trace()), plat_(p) {
  // A deleted object stops moving; its flight still lands on time.
  plat_.scene().AddDeleteObserver([this](const Object& o) {
    // Without an index an entry no longer waits for a live object: Step goes on counting its time
    // and Place has nothing to move.
    for (auto& e : flights_)
      if (e.index == o.self) e.index = kNoObject;
  });
}

FlightId Flights::Fly(FlightRequest r) {
  Entry e;
  e.info.id = next_id_++;
  e.info.kind = r.kind;
  e.info.obj_name = std::move(r.obj_name);
  e.info.toobj_name = std::move(r.toobj_name);
  e.info.show = r.show;
  e.info.scale = r.scale;
  e.info.red_time = r.red_time;
  e.end_trig = std::move(r.end_trig);
  // Taken at the request, not at the landing, so that flights landing at the same moment can be
  // put in request order.
  e.seq = plat_.NextSeq();
  Scene& scene = plat_.scene();
  const Object* o = e.info.obj_name.empty() ? nullptr : scene.Find(e.info.obj_name);
  if (o) {
    e.index = o->self;
    // The start is kept in field coordinates and stays fixed, while the target is looked up again
    // at each placement.
    e.from = scene.ToField(e.info.obj_name);
    e.scale_from = {o->Get(Prop::ScaleX), o->Get(Prop::ScaleY)};
    e.info.duration = DurationOf(r.kind, r.red_time);
  }  // nothing to fly: lands on the next frame
  std::string line = "[flight] " + std::string(FlightKindName(e.info.kind)) + " " +
                     (e.info.obj_name.empty() ? std::string("(nothing)") : e.info.obj_name) + " -> " +
                     (e.info.kind == FlightKind::InventoryToCursor ? std::string("cursor") : e.info.toobj_name) +
                     ", " + FormatSeconds(e.info.duration) + " s";
  if (!o && !e.info.obj_name.empty()) line += " (no such object)";
  if (e.info.show) line += ", first copy";
  if (e.info.scale) line += ", end scale " + FormatSeconds(*e.info.scale);
  Note(std::move(line));
  // Copied out first, because the entry is moved into the list before the return.
  const FlightId id = e.info.id;
  flights_.push_back(std::move(e));
  return id;
}

int Flights::Stop(FlightKind kind, std::string_view obj_name) {
  int n = 0;
  // Runs backwards so that an erase shifts only entries already looked at; the log therefore names
  // the latest request first.
  for (std::size_t i = flights_.size(); i-- > 0;) {
    const auto& info = flights_[i].info;
    if (info.kind != kind || (!obj_name.empty() && info.obj_name != obj_name)) continue;
    Note("[flight] stop " + std::string(FlightKindName(kind)) + " " + info.obj_name);
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
    ++n;
  }
  return n;
}

bool Flights::Stop(FlightId id) {
  for (std::size_t i = 0; i < flights_.size(); ++i) {
    if (flights_[i].info.id != id) continue;
    Note("[flight] stop " + std::string(FlightKindName(flights_[i].info.kind)) + " " + flights_[i].info.obj_name);
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

bool Flights::IsFlying(std::string_view obj_name) const {
  for (const auto& e : flights_)
    if (e.info.obj_name == obj_name) return true;
  return false;
}

bool Flights::IsFlying(FlightId id) const {
  for (const auto& e : flights_)
    if (e.info.id == id) return true;
  return false;
}

// The pointers lead into the flight list itself: use them before the next Fly, Stop, Step or
// Reset, which may move or remove the entries.
std::vector<const FlightInfo*> Flights::Active() const {
  std::vector<const FlightInfo*> out;
  out.reserve(flights_.size());
  for (const auto& e : flights_) out.push_back(&e.info);
  return out;
}

void Flights::Place(Entry& e, double f) {
  Scene& scene = plat_.scene();
  Object* o = scene.At(e.index);
  if (!o) return;
  // Should the target not exist, the start serves as target and the object stays where it was at
  // the request.
  Point target = e.from;
  ObjIndex target_index = kNoObject;
  if (e.info.kind == FlightKind::InventoryToCursor) {
    target = plat_.input().Pointer();
  } else if (const Object* t = scene.Find(e.info.toobj_name)) {
    target = scene.ToField(e.info.toobj_name);
    target_index = t->self;
  }
  // The end bypasses Ease, so that landing uses exactly 1.
  const double k = f >= 1 ? 1 : Ease(3, f);
  Point field{e.from.x + (target.x - e.from.x) * k, e.from.y + (target.y - e.from.y) * k};
  Point local = field;
  if (f >= 1 && target_index != kNoObject && o->parent == target_index) {
    local = {0, 0};  // exactly home, no rounding left over
  } else if (const Object* parent = scene.At(o->parent)) {
    // X and Y are relative to the parent, so the field point is converted; an object without a
    // parent takes it unchanged.
    local = scene.FromField(parent->name, field);
  }
  o->Set(Prop::X, local.x);
  o->Set(Prop::Y, local.y);
  if (e.info.kind == FlightKind::CursorToInventory && e.info.scale) {
    // Both axes run to the same end scale: from 1 to 0.5, k = 0.5 gives 0.75.
    o->Set(Prop::ScaleX, e.scale_from.x + (*e.info.scale - e.scale_from.x) * k);
    o->Set(Prop::ScaleY, e.scale_from.y + (*e.info.scale - e.scale_from.y) * k);
  }
}

void Flights::Step(double dt, const DueFn& due) {
  if (flights_.empty()) return;
  // Surviving entries are packed towards the front as the loop goes, and the tail is cut off once
  // at the end.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < flights_.size(); ++i) {
    Entry& e = flights_[i];
    bool landed = false;
    const bool moving = e.index != kNoObject;
    if (!moving || plat_.scene().IsLive(e.index)) {
      const double before = e.info.elapsed;
      e.info.elapsed += dt;
      if (e.info.elapsed + kEps >= e.info.duration) {
        landed = true;
        e.info.elapsed = e.info.duration;
        Place(e, 1);
        // How far into this step the landing falls: with duration 0.5, 0.49 elapsed and dt 0.02 it
        // is 0.01. The clamp keeps it within the step.
        const double at = std::clamp(e.info.duration - before, 0.0, dt);
        Note("[flight] landed " + std::string(FlightKindName(e.info.kind)) + " " +
             (e.info.obj_name.empty() ? std::string("(nothing)") : e.info.obj_name));
        if (e.end_trig) due(at, e.seq, std::move(e.end_trig));
      } else {
        // The duration is above zero here, since a zero duration has already landed in the branch
        // above.
        Place(e, e.info.elapsed / e.info.duration);
      }
    }
    if (!landed) {
      // An entry already in place is skipped, because moving it onto itself could empty its
      // strings and action.
      if (keep != i) flights_[keep] = std::move(e);
      ++keep;
    }
  }
  flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(keep), flights_.end());
}

// A flight moves its object every step (and lasts a moment): not quiet.
std::uint64_t Flights::QuietFrames(double /*dt*/, std::uint64_t limit) const { return flights_.empty() ? limit : 0; }

void Flights::Reset() {
  // The id counter is not set back, so an id kept from before the switch never matches a later
  // flight.
  if (!flights_.empty()) Note("[flight] level switch: " + std::to_string(flights_.size()) + " flights dropped");
  flights_.clear();
}

}  // namespace plat
