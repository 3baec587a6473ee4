// The TV-set unit's rules: the figures' places, the slots' rectangles, the
// moves, the flights and the saved state.
#include "game/levels/level4/rm_lvl4corridor/tvset_board.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game::tvset_board {

namespace {

// kBodyPos[b - 1][s - 1]: body b in slot s.
constexpr std::array<std::array<Spot, kSlots>, kSlots> kBodyPos = {{{{{44, -164}, {-52, -165}, {-137, -170}}},
                                                                    {{{41, -159}, {-59, -144}, {-145, -156}}},
                                                                    {{{42, -156}, {-59, -142}, {-145, -150}}}}};
// kHeadOffset[h - 1][b - 1]: head h on body b.
constexpr std::array<std::array<Spot, kSlots>, kSlots> kHeadOffset = {{{{{-5, -48}, {16, -39}, {-2, -42}}},
                                                                       {{{-5, -55}, {15, -41}, {-4, -51}}},
                                                                       {{{-5, -57}, {14, -46}, {2, -52}}}}};
constexpr std::array<Spot, kSlots> kTargets = {{{41, -168}, {-60, -149}, {-146, -148}}};

// Guards the tables against a bad index. 0, the mark of an empty place, fails here too, so looking
// up an empty place yields a default Spot.
bool Valid(int n) { return n >= 1 && n <= kSlots; }
// Callers check the range first: 0 would wrap round to a huge index.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
std::optional<Board> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

std::string_view Name(Kind k) { return k == Kind::body ? "body" : "head"; }

std::optional<Kind> KindOf(std::string_view name) {
  if (name == "body") return Kind::body;
  if (name == "head") return Kind::head;
  return std::nullopt;
}

Row& RowOf(Board& b, Kind k) { return k == Kind::body ? b.body : b.head; }
const Row& RowOf(const Board& b, Kind k) { return k == Kind::body ? b.body : b.head; }

int At(const Board& b, Kind k, int slot) { return Valid(slot) ? RowOf(b, k)[Ix(slot)] : 0; }

bool Complete(const Board& b, int slot) {
  // At gives 0 for an empty place and for a bad slot, so without the zero test two empty places
  // would match as a whole figure.
  const int body = At(b, Kind::body, slot);
  return body != 0 && body == At(b, Kind::head, slot);
}

bool Solved(const Board& b) { return b == solved; }

Spot BodyPos(int body, int slot) { return Valid(body) && Valid(slot) ? kBodyPos[Ix(body)][Ix(slot)] : Spot{}; }
Spot HeadOffset(int head, int body) { return Valid(head) && Valid(body) ? kHeadOffset[Ix(head)][Ix(body)] : Spot{}; }
Spot Target(int slot) { return Valid(slot) ? kTargets[Ix(slot)] : Spot{}; }

// A head's place depends on the body under it, so it must be worked out again when that body
// changes. In the start board slot 1 holds body 3 at (42, -156) and head 2 with offset (-4, -51),
// which puts the head at (38, -207).
Spot Place(const Board& b, Kind k, int num, int slot) {
  if (k == Kind::body) return BodyPos(num, slot);
  const int body = At(b, Kind::body, slot);
  if (body == 0) return Target(slot);
  const Spot at = BodyPos(body, slot), off = HeadOffset(num, body);
  return {at.x + off.x, at.y + off.y};
}

int Take(Board& b, Kind k, int num) {
  // The num != 0 test below keeps a call with 0 from matching an empty place.
  Row& row = RowOf(b, k);
  for (int s = 1; s <= kSlots; ++s)
    if (num != 0 && row[Ix(s)] == num) {
      row[Ix(s)] = 0;
      return s;
    }
  return 0;
}

// The targets lie 101 and 86 apart in x, more than twice kHitX, so no point falls in two
// rectangles and the order of the search does not matter.
int Hit(Spot p) {
  for (int s = 1; s <= kSlots; ++s) {
    const Spot t = Target(s);
    if (std::abs(p.x - t.x) < kHitX && std::abs(p.y - t.y) < kHitY) return s;
  }
  return 0;
}

// Expects Take to have cleared num's entry first. From the start board, body 3 taken from slot 1
// leaves {0, 1, 2}; dropped on slot 2 it gives {0, 3, 2} and returns {2, 1}. Body 1 then stands
// nowhere until a second call, with a point over no slot, puts it into slot 1.
Drop Let(Board& b, Kind k, int num, Spot p) {
  Row& row = RowOf(b, k);
  const auto stands = std::find(row.begin(), row.end(), num);
  const auto empty = std::find(row.begin(), row.end(), 0);
  // Only a taken figure moves: anything else stays where the board has it.
  if (!Valid(num) || stands != row.end() || empty == row.end())
    return {stands != row.end() ? static_cast<int>(stands - row.begin()) + 1 : 0, 0};
  const int slot = Hit(p);
  if (slot != 0) {
    // 0 when the figure is dropped onto the empty place itself, so nothing is displaced.
    const int was = row[Ix(slot)];
    row[Ix(slot)] = num;
    return {slot, was};
  }
  *empty = num;
  return {static_cast<int>(empty - row.begin()) + 1, 0};
}

// 100 units take 0.2; from 150 units on the cap of 0.3 holds.
double FlightTime(Spot from, Spot to) {
  return std::min(kPerUnit * std::hypot(to.x - from.x, to.y - from.y), kMaxFlight);
}

bool Recover(Board& b) {
  bool changed = false;
  for (Row* row : {&b.body, &b.head}) {
    // Only the first empty place is filled, which is enough while a row has at most one: {0, 1, 2}
    // becomes {3, 1, 2}.
    const auto empty = std::find(row->begin(), row->end(), 0);
    if (empty == row->end()) continue;
    for (int n = 1; n <= kSlots; ++n)
      if (std::find(row->begin(), row->end(), n) == row->end()) {
        *empty = n;
        changed = true;
        break;
      }
  }
  return changed;
}

std::optional<Board> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_object()) return Refuse(why, "state is not a table of bodies and heads");
  Board b;
  // Counted across both rows, so a body and a head missing together are refused as well.
  int empties = 0;
  for (Kind k : {Kind::body, Kind::head}) {
    const std::string name(Name(k));
    const plat::Value& row = plat::Member(state, name);
    if (row.is_null()) return Refuse(why, "state has no " + name + " row");
    if (!row.is_array() || row.size() != kSlots) return Refuse(why, name + " row is not three slots");
    for (int s = 1; s <= kSlots; ++s) {
      const std::optional<int> v = plat::WholeInt(row[Ix(s)]);
      if (!v || *v < 0 || *v > kSlots)
        return Refuse(why, name + " of slot " + std::to_string(s) + " is not a figure from 1 to 3 or 0");
      if (*v == 0) {
        // Zeros are handled before the duplicate test, which would otherwise find the still
        // unfilled zeros of the new board.
        if (++empties > 1) return Refuse(why, "more than one empty place");
      } else if (std::find(RowOf(b, k).begin(), RowOf(b, k).end(), *v) != RowOf(b, k).end()) {
        return Refuse(why, name + " " + std::to_string(*v) + " stands in two slots");
      }
      // Stored only after the checks, so the duplicate test sees just the earlier slots' numbers:
      // in {3, 1, 3} the third slot is refused.
      RowOf(b, k)[Ix(s)] = *v;
    }
  }
  return b;
}

plat::Value Write(const Board& b) {
  plat::Value v = plat::Value::object();
  for (Kind k : {Kind::body, Kind::head}) {
    const Row& r = RowOf(b, k);
    // The key comes from Name, as in Read, so the two stay in step. An empty place is written as
    // 0, which Read takes back.
    v[std::string(Name(k))] = plat::Value::array({r[0], r[1], r[2]});
  }
  return v;
}

}  // namespace game::tvset_board
