// The door's seven notes (see keytobook_board.h).
#include "game/levels/level3/rm_castlehall/keytobook_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::keytobook_board {

namespace {

// Notes and slots count from 1, leaving 0 for an empty slot or no note. Nothing is checked here,
// so callers must rule out 0 first.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsNote(int i) { return i >= 1 && i <= kNotes; }

std::optional<Placement> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

Lay FloorOf(int note) { return IsNote(note) ? floor[Ix(note)] : Lay{}; }
Spot SlotAt(int slot) { return IsNote(slot) ? slots[Ix(slot)] : Spot{}; }

int SlotOf(const Placement& a, int note) {
  // Without this, note 0 would match the first empty slot.
  if (!IsNote(note)) return 0;
  for (int i = 1; i <= kNotes; ++i)
    if (a[Ix(i)] == note) return i;
  return 0;
}

bool Solved(const Placement& a) { return a == solved; }
bool Locked(const Placement& a, int slot) { return IsNote(slot) && a[Ix(slot)] == slot; }

int BoxAt(Spot p) {
  for (int i = 1; i <= kNotes; ++i) {
    const Spot at = slots[Ix(i)];
    // A point exactly on the edge is outside; where boxes overlap, the lowest slot wins.
    if (std::abs(p.x - at.x) < kBoxWidth / 2 && std::abs(p.y - at.y) < kBoxHeight / 2) return i;
  }
  return 0;
}

double MoveTime(Spot from, Spot to) { return std::min(kMaxMove, kPerUnit * std::hypot(to.x - from.x, to.y - from.y)); }

int Take(Placement& a, int note) {
  const int slot = SlotOf(a, note);
  if (slot != 0) a[Ix(slot)] = 0;
  return slot;
}

Drop Release(Placement& a, int note, Spot at) {
  const int box = BoxAt(at);
  // A miss or a locked slot leaves the board unchanged and gives the note's floor place as the
  // target.
  if (!IsNote(note) || box == 0 || Locked(a, box)) return {0, 0, FloorOf(note).at};
  // A drop that did not start with a take (a profile saved mid-drag) leaves
  // no note in two slots.
  Take(a, note);
  // Read after the take, so a note dropped back on its own slot does not displace itself. Note 3
  // moved from slot 5 onto note 6 in slot 2 empties slot 5 and returns box 2, displaced 6; note 6
  // is then in no slot.
  const int displaced = a[Ix(box)];
  a[Ix(box)] = note;
  return {box, displaced, SlotAt(box)};
}

std::optional<Placement> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_array() || state.size() != kNotes) return Refuse(why, "state is not a list of seven slots");
  Placement a{};
  for (int i = 1; i <= kNotes; ++i) {
    const std::optional<int> n = plat::WholeInt(state[Ix(i)]);
    if (!n || *n < 0 || *n > kNotes) return Refuse(why, "slot " + std::to_string(i) + " holds no note 0 to 7");
    // Slots not yet read are still 0, so this compares with earlier slots only: 3, 0, 3 is refused
    // at slot 3. Empty slots may repeat.
    if (*n != 0 && SlotOf(a, *n) != 0) return Refuse(why, "note " + std::to_string(*n) + " stands in two slots");
    a[Ix(i)] = *n;
  }
  return a;
}

bool Readable(const plat::Value& state) { return Read(state).has_value(); }

plat::Value Write(const Placement& a) {
  plat::Value st = plat::Value::array();
  for (int n : a) st.push_back(n);
  return st;
}

}  // namespace game::keytobook_board
