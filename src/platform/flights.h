#pragma once
// The object-flight service: flies an object between the scene, the
// inventory bar, the task panel and the cursor, and runs an end action when
// it lands.
//
// - The flying object keeps its parent; each frame its position is set so
//   that its field position runs from where it stood at the request to the
//   target's field position now (the target may move meanwhile), slow at both
//   ends. It lands exactly on the target: an object hanging under its target
//   ends at (0, 0).
// - Durations are ours and fixed (below); scene to task panel is shortened by
//   the request's red_time (never below 0).
// - Inventory to cursor flies to the pointer; cursor to inventory also runs
//   the scale to the request's end scale.
// - A flight lands once and then runs its end action once, in the order the
//   flights land (ties in request order), like animation ends. A request
//   whose object is empty or missing flies nothing and lands on the next
//   frame; an object deleted in flight lands when its time is up.
// - A flight advances while its object is live (a flight in the paused level
//   waits with it).
// - Stop drops flights without running their end actions. A level switch
//   drops every flight.
// - Two flights of one object both run (the later one's position wins) and
//   both land.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

enum class FlightKind : std::uint8_t { SceneToInventory, InventoryToCursor, CursorToInventory, SceneToTaskPanel, Hint };
// "scene_to_inventory", "inventory_to_cursor", "cursor_to_inventory",
// "scene_to_taskpanel", "hint".
std::string_view FlightKindName(FlightKind k);
std::optional<FlightKind> FlightKindFromName(std::string_view name);

struct FlightRequest {
  FlightKind kind = FlightKind::SceneToInventory;
  std::string obj_name;         // what flies
  std::string toobj_name;       // where it lands
  bool show = false;            // scene to inventory: the flight fills a new slot (recorded)
  std::optional<double> scale;  // cursor to inventory: scale at landing
  double red_time = 0;          // scene to task panel: seconds taken off the flight
  Action end_trig;              // runs once, when the flight lands
};

using FlightId = std::uint64_t;

struct FlightInfo {
  FlightId id = 0;
  FlightKind kind = FlightKind::SceneToInventory;
  std::string obj_name;
  std::string toobj_name;
  bool show = false;
  std::optional<double> scale;
  double red_time = 0;
  double duration = 0;
  double elapsed = 0;
};

class Flights : public Service {
 public:
  static constexpr double kSceneToInventorySeconds = 0.5;
  static constexpr double kInventoryToCursorSeconds = 0.1;
  static constexpr double kCursorToInventorySeconds = 0.2;
  static constexpr double kSceneToTaskPanelSeconds = 0.8;
  static constexpr double kHintSeconds = 1.0;
  static double DurationOf(FlightKind kind, double red_time = 0);

  explicit Flights(Platform& p);

  FlightId Fly(FlightRequest request);
  // Stops the flights of a kind (of that object only, when one is named);
  // their end actions never run. Returns how many were stopped.
  int Stop(FlightKind kind, std::string_view obj_name = {});
  bool Stop(FlightId id);

  bool IsFlying(std::string_view obj_name) const;
  bool IsFlying(FlightId id) const;
  // Flights under way, in request order.
  std::vector<const FlightInfo*> Active() const;


  void Step(double dt, const DueFn& due) override;
  std::uint64_t QuietFrames(double dt, std::uint64_t limit) const override;
  void Reset() override;

 private:
  struct Entry {
    FlightInfo info;
    ObjIndex index = kNoObject;  // the flying object (kNoObject: nothing flies)
    Point from;                  // field position at the request
    Point scale_from;
    Action end_trig;
    std::uint64_t seq = 0;
  };
  void Place(Entry& e, double f);

  Platform& plat_;
  std::vector<Entry> flights_;  // request order
  FlightId next_id_ = 1;
};

}  // namespace plat
