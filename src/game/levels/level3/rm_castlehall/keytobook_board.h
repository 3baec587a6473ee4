#pragma once
// The door's seven notes, without their scene: seven slots on the door, seven
// notes lying on the floor, each note with its own slot. A note dropped into
// a slot takes it, and whatever wrong note stood there is picked up in its
// place; a note in its own slot is locked. The door opens when every slot
// holds its own note.
//
// Slots and notes count from 1, as the scene's names do. Positions are in the
// frame of the close-up's two containers (notes on the floor and in slots),
// which the scene lays at the same point. The close-up `zz_keytobook` plays
// what these functions decide; its record "win_keytobook" keeps `state` =
// seven note numbers, by slot, 0 for an empty slot.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::keytobook_board {

inline constexpr int kNotes = 7;
// A slot catches a drop strictly inside a box this wide and this high around
// its place.
inline constexpr double kBoxWidth = 80, kBoxHeight = 60;
// A move takes this long per unit of its straight way, and no longer than kMaxMove.
inline constexpr double kPerUnit = 0.002, kMaxMove = 0.3;

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

struct Lay {
  Spot at;
  double angle = 0;  // radians
};

// Where each note lies on the floor, by note.
inline constexpr std::array<Lay, kNotes> floor = {{{{53, 224}, -0.2618},
                                                   {{-89, 230}, 0},
                                                   {{84, 197}, 0.2618},
                                                   {{-48, 200}, 0.7854},
                                                   {{32, 186}, 0.2618},
                                                   {{-100, 170}, -0.5236},
                                                   {{114, 172}, 0.2618}}};
// Where each slot is on the door, by slot; a note in a slot stands at angle 0.
inline constexpr std::array<Spot, kNotes> slots = {{{53, 119}, {-63, -132}, {65, -145}, {-68, 117}, {66, -44}, {-87, 17}, {101, 41}}};

// placement[i - 1] = the note in slot i, 0 when it is empty.
using Placement = std::array<int, kNotes>;
inline constexpr Placement empty = {0, 0, 0, 0, 0, 0, 0};
inline constexpr Placement solved = {1, 2, 3, 4, 5, 6, 7};

Lay FloorOf(int note);
Spot SlotAt(int slot);
// The first slot (1 to 7) that holds `note`, 0 for none.
int SlotOf(const Placement& a, int note);
bool Solved(const Placement& a);
// A slot holding its own note.
bool Locked(const Placement& a, int slot);

// The first slot (1 to 7) whose box holds `p` strictly; 0 for none.
int BoxAt(Spot p);
// kPerUnit per unit of the straight way, at most kMaxMove.
double MoveTime(Spot from, Spot to);

// The drag of `note` starts: the first slot holding it is emptied; that
// slot, 0 for none.
int Take(Placement& a, int note);

// What the release of `note` at `at` does. The note was taken out of any
// slot when its drag started.
struct Drop {
  int slot = 0;       // the slot it goes into, 0: back to the floor
  int displaced = 0;  // the wrong note it pushed out of that slot, 0 for none
  Spot end;           // where its move ends
};
// Into a box's slot unless that slot holds its own note; the placement is
// changed here.
Drop Release(Placement& a, int note, Spot at);

// The record's `state`: seven whole numbers 0 to 7, no note twice. nullopt
// (and `why`) for one that does not fit.
std::optional<Placement> Read(const plat::Value& state, std::string* why = nullptr);
bool Readable(const plat::Value& state);
plat::Value Write(const Placement& a);

}  // namespace game::keytobook_board
