#pragma once
// The burnt newspaper's jigsaw as plain rules, without its scene: twenty
// pieces of the page go into the page's twenty slots (piece n belongs in
// slot n). They are offered in seven batches through a tray of three slots;
// the next batch comes once the tray is empty. A drop lands a piece in an
// empty slot, swaps it with a misplaced piece, or sends it back.
//
// Pieces, slots and batches count from 1, as the scene's names do. Points
// are design-screen units relative to the screen centre, x to the right, y
// downwards. The record "win_burntnewspaper" keeps `state` = [tray of three,
// board of twenty, batch counter]; 0 is an empty slot, the counter is 8 once
// the last batch is placed.
#include <array>
#include <optional>
#include <string>

#include "platform/value.h"

namespace game::newspaper {

inline constexpr int kPieces = 20;
inline constexpr int kTraySlots = 3;
inline constexpr int kBatches = 7;
// The counter once every batch has been placed.
inline constexpr int kAllPlaced = kBatches + 1;
// A drop point within this many units of a slot's centre hits it (the rim counts).
inline constexpr double kHit = 50;
// Seconds per unit of a piece's flight, within kMinFlight .. kMaxFlight.
inline constexpr double kPerUnit = 0.001;
inline constexpr double kMinFlight = 0.1;
inline constexpr double kMaxFlight = 0.4;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

using Tray = std::array<int, kTraySlots>;
using Slots = std::array<int, kPieces>;

struct Board {
  Tray tray{3, 6, 9};
  Slots board{};
  int batch = 1;
  bool operator==(const Board&) const = default;
};

// The pieces batch b (1..7) brings to tray slots 1..3; none outside 1..7.
Tray Batch(int b);
// Slot n's centre; the origin for a slot that is not there.
Point Centre(int slot);

Board StartConditions();
// Every piece in its own slot, the tray empty, every batch placed.
Board Solved();

// The first slot, from 1 to 20, whose centre lies within kHit of `p`; 0 none.
int Target(Point p);
// The board slot that holds piece `num`, 0 none.
int FindInd(const Board& b, int num);
// The tray slot that holds piece `num`, 0 none.
int TrayOf(const Board& b, int num);
// The tray is empty (CheckStage).
bool TrayEmpty(const Board& b);
// The tray is shown and refilled while batches remain.
bool BatchesRemain(const Board& b);
bool Won(const Board& b);
// Pieces lying in their own slots.
int InPlace(const Board& b);

// The straight flight's seconds: kPerUnit a unit, within kMinFlight .. kMaxFlight.
double FlightTime(Point from, Point to);

// Where a piece lies or lands: a tray slot or a board slot (0: neither).
struct Place {
  int tray = 0;
  int slot = 0;
  bool operator==(const Place&) const = default;
};
inline Place InTray(int t) { return {t, 0}; }
inline Place InSlot(int s) { return {0, s}; }

enum class DropKind {
  placed,   // into an empty slot
  back,     // no slot hit, or the slot holds its own piece: it flies back
  swapped,  // onto a misplaced piece, which takes the dragged piece's old place
  ignored,  // a piece neither in the tray nor on the board
};

struct Drop {
  DropKind kind = DropKind::ignored;
  int target = 0;  // the slot hit, 0 none
  Place from;      // where the dragged piece came from
  Place to;        // where the dragged piece lies after the drop (back: where it flies)
  int displaced = 0;    // swapped: the piece pushed out of the target slot
  Place displaced_to;   // and where it flies
  bool own = false;     // the dragged piece landed in its own slot
  bool displaced_own = false;  // the displaced piece landed in its own slot
  bool next_batch = false;     // the tray emptied: the counter moved on (a batch change follows)
  Board after;
};

// The drop of piece `num` at `p` (already raised for a touch screen).
Drop DropAt(const Board& b, int num, Point p);

// The record's `state`. A state that does not fit (not a tray of three and a
// board of twenty piece numbers 0..20, a piece twice, a counter outside 1..8,
// pieces missing from those offered so far or not yet offered, a piece left
// in the tray after the last batch) is none, with the reason in `why`.
std::optional<Board> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Board& b);

}  // namespace game::newspaper
