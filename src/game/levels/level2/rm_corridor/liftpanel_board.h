#pragma once
// The lift panel's switch circuit in the hospital corridor, without its
// scene: five rotary switches carry current from three power wires through
// ten wires to five lamps; each click turns a switch a quarter turn, and the
// panel is solved when every lamp is dark.
//
// Switches, positions, points, wires and lamps count from 1, as the scene's
// names and the saved record do. The corridor's close-up `zz_liftpanel`
// plays what these functions decide (the switch turns, the fades, the
// sounds, the input lock); it keeps a `Saved` for the record "win_liftpanel"
// and writes it back after every change.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::liftpanel_board {

inline constexpr int kSwitches = 5;
inline constexpr int kPositions = 4;
inline constexpr int kPoints = 4;
inline constexpr int kWires = 10;
inline constexpr int kLamps = 5;

// The points a switch joins in each position, in list order; 0 ends a list.
// A step to the next position moves every point down by one (1 becomes 4),
// as the switch's picture turns a quarter.
using Points = std::array<int, 3>;
inline constexpr std::array<std::array<Points, kPositions>, kSwitches> switches_connect = {{
    {{{2, 4, 0}, {1, 3, 0}, {2, 4, 0}, {1, 3, 0}}},  // straight
    {{{2, 3, 4}, {1, 2, 3}, {2, 1, 4}, {3, 4, 1}}},  // three-way
    {{{3, 4, 0}, {2, 3, 0}, {1, 2, 0}, {1, 4, 0}}},  // corner
    {{{2, 3, 4}, {1, 2, 3}, {2, 1, 4}, {3, 4, 1}}},  // three-way
    {{{3, 4, 0}, {2, 3, 0}, {1, 2, 0}, {1, 4, 0}}},  // corner
}};

// The wires on each switch's points as {point, wire}; {0, 0} ends a list.
// A point without a pair has no wire.
struct PointWire {
  int point = 0;
  int wire = 0;
};
inline constexpr std::array<std::array<PointWire, 3>, kSwitches> switches_wires = {{
    {{{1, 5}, {3, 4}, {0, 0}}},
    {{{2, 4}, {1, 6}, {4, 1}}},
    {{{1, 7}, {4, 2}, {0, 0}}},
    {{{1, 8}, {4, 9}, {3, 3}}},
    {{{1, 10}, {2, 9}, {0, 0}}},
}};

// The picture's angle of positions 1 to 4; the fifth is where the turn from
// position 4 to 1 ends, so every turn goes the same way.
inline constexpr std::array<double, kPositions + 1> switches_ang = {0, 1.57, 3.14, 4.71, 6.28};
// Lamp i lights when wire lamps_connect[i] is live.
inline constexpr std::array<int, kLamps> lamps_connect = {5, 6, 7, 8, 10};
// The power wires, live in every state and searched in this order.
inline constexpr std::array<int, 3> always_on = {1, 2, 3};

// Positions of switches 1 to 5 (entry i is switch i + 1), each 1 to 4.
using Positions = std::array<int, kSwitches>;
inline constexpr Positions start_switches = {2, 3, 4, 4, 3};
// Where the skip turns switches 1 to 4; switch 5 keeps its picture.
inline constexpr std::array<int, kSwitches - 1> win_switches = {1, 2, 2, 3};
// What the skip writes: solved whatever switch 5 shows, since switch 4 in
// position 3 cuts it off.
inline constexpr Positions skip_switches = {1, 2, 2, 3, 3};

// Live flags of wires 1 to 10 (entry i is wire i + 1).
using WiresOn = std::array<bool, kWires>;

// The record's `state` and `skip` (1 once solved by the skip button).
struct Saved {
  Positions state = start_switches;
  bool skip = false;
  bool operator==(const Saved&) const = default;
};

// What a fresh record and the reset write: the start positions, no skip.
Saved StartConditions();

// The circuit's live wires: current spreads from the power wires through
// every switch whose entry point its present position joins. A switch is
// entered once per evaluation, by the first of its wires the search meets;
// a lamp wire ends the search.
WiresOn CheckWires(const Positions& state);
// Lamp num (1 to 5) is lit; false for a lamp that is not there.
bool CheckLamp(const WiresOn& wires, int num);
int DarkLamps(const WiresOn& wires);
// The lamp on wire w, or 0 when w is no lamp wire.
int LampOf(int wire);
// Every lamp dark: the panel is solved.
bool CheckWin(const Positions& state);
// The wires switch num joins in its present position, in number order;
// none for a switch or a position that is not there.
std::vector<int> JoinedWires(const Positions& state, int num);

// The angle a switch's picture shows in position pos (1 to 4).
double Angle(int pos);

// One turn as the close-up plays it out.
struct Turn {
  int num = 0;  // the switch
  int from = 0, to = 0;
  double from_ang = 0, to_ang = 0;
  std::vector<int> died;        // wires dead after the turn, in number order
  std::vector<int> came_alive;  // wires live after the turn, in number order
  int old_dark = 0, new_dark = 0;
  bool Changed() const { return !died.empty() || !came_alive.empty(); }
};
// Switch num turns one position on (4 goes to 1, its picture on to 6.28).
// No switch num, or a state that holds no position there, changes nothing.
std::optional<Turn> ClickSwitch(Positions& state, int num);

// A switch's picture turned straight to another position's angle.
struct Rotation {
  int num = 0;
  double from_ang = 0, to_ang = 0;
  bool operator==(const Rotation&) const = default;
};
// What a reset or a skip fades, from the circuit before it.
struct Sweep {
  std::vector<Rotation> turned;
  std::vector<int> wires;  // wires 4 to 10: dead ones for a reset, live ones for a skip
  std::vector<int> lamps;  // lamps: dark ones for a reset, lit ones for a skip
  int dark_before = 0;     // reset: lights 1 to this fade out; skip: this + 1 to 5 fade in
};
// Turns every moved switch straight back to its start, switch 1 only for an
// odd difference (its positions 1 and 3, and 2 and 4, show one picture).
// Nothing to turn back leaves the record as it is and gives nothing; else
// the record becomes StartConditions.
std::optional<Sweep> Reset(Saved& saved);
// Turns switches 1 to 4 to win_switches and writes skip_switches with
// `skip` set; the win test then finds every lamp dark.
Sweep Skip(Saved& saved);

// The record's `state` and `skip`. A record without a `state` is new: it
// gives nothing and `why` stays empty. One whose `state` is not five
// positions of 1 to 4 or whose `skip` is not 0 or 1 gives nothing with the
// reason in `why`, for the room's log line before it starts over.
std::optional<Saved> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state` as a new list and `skip`; the record's other fields
// (`done`, `start`, `skiptimer`) stay as they are.
void Write(plat::Value& record, const Saved& saved);

}  // namespace game::liftpanel_board
