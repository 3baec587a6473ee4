/*
 * Applies clicks, resets and skips to a Lock held by the caller and returns what changed, so the
 * caller can animate it. Slots 1 to 4 flatten the nested Code: At reads one, Slot gives write
 * access, and Differ compares two codes through At. The steps that replace the whole code take
 * that difference before they overwrite it. Read and Write convert the code and skip to and from
 * the saved record, leaving the selection out.
 */
#include "game/levels/level2/rm_corridor/clothesroomdoor_lock.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace game::clothesroomdoor_lock {

namespace {

using plat::Value;

bool IsSymbol(int s) { return s >= 1 && s <= kSymbols; }

// Points into `c`, so a write through it changes the caller's code. Null outside 1 to 4:
// ChooseSymbol dereferences it unchecked because its own switch yields only those slots.
int* Slot(Code& c, int slot) {
  switch (slot) {
    case 1: return &c.place1;
    case 2: return &c.place2;
    case 3: return &c.place3[0];
    case 4: return &c.place3[1];
    default: return nullptr;
  }
}

// The slots where `from` and `to` differ, in slot order.
std::vector<int> Differ(const Code& from, const Code& to) {
  std::vector<int> slots;
  for (int s = 1; s <= kSlots; ++s) {
    if (At(from, s) != At(to, s)) slots.push_back(s);
  }
  return slots;
}

std::optional<Lock> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string Picture(int symbol) {
  if (!IsSymbol(symbol)) return {};
  std::string p(symbol_res);
  // Symbols count from 1 and the array from 0: symbol 8 reads index 7, "symbolthings".
  p += symbol_names[static_cast<std::size_t>(symbol - 1)];
  return p;
}

int At(const Code& c, int slot) {
  switch (slot) {
    case 1: return c.place1;
    case 2: return c.place2;
    case 3: return c.place3[0];
    case 4: return c.place3[1];
    default: return 0;
  }
}

std::string_view SlotName(int slot) {
  switch (slot) {
    case 1: return "1";
    case 2: return "2";
    case 3: return "3_1";
    case 4: return "3_2";
    default: return {};
  }
}

Lock StartConditions() { return Lock{}; }

std::optional<Selection> ChoosePlace(Lock& lock, int num) {
  if (num < 1 || num > kPlaces) return std::nullopt;
  const int before = lock.current_place;
  // With place 2 selected, a click on 3 gives {3, true, 2}; a second click on 3 gives {3, false,
  // 0}.
  if (before == num) {
    lock.current_place = 0;
    return Selection{num, false, 0};
  }
  lock.current_place = num;
  return Selection{num, true, before};
}

std::optional<int> ChooseSymbol(Lock& lock, int num) {
  if (!IsSymbol(num)) return std::nullopt;
  int slot = 0;
  switch (lock.current_place) {
    case 1: slot = 1; break;
    case 2: slot = 2; break;
    case 3: slot = num == kLockedSign ? 4 : 3; break;
    default: return std::nullopt;
  }
  int& held = *Slot(lock.state, slot);
  // With place 3 selected on the start code's {1, 5}, symbol 5 empties slot 4 and symbol 6 then
  // replaces the 1, leaving {6, 0}.
  held = held == num ? 0 : num;
  return slot;
}

Change ResetCode(Lock& lock) {
  Change c{Differ(lock.state, Code{}), lock.current_place};
  lock.state = Code{};
  lock.current_place = 0;
  return c;
}

Entered CheckWin(Lock& lock) {
  // All four slots must match, so 8, 3, 6 with the locked sign still in slot 4 is wrong.
  const Entered e{lock.state == win_code, lock.current_place};
  lock.current_place = 0;
  return e;
}

Change Reset(Lock& lock) {
  Change c{Differ(lock.state, start_code), lock.current_place};
  lock.current_place = 0;
  if (!c.slots.empty()) {
    lock.state = start_code;
    lock.skip = false;
  }
  return c;
}

Change Skip(Lock& lock) {
  Change c{Differ(lock.state, win_code), 0};
  lock.state = win_code;
  lock.skip = true;
  return c;
}

std::optional<Lock> Read(const Value& record, std::string* why) {
  // Cleared first, so an empty reason after a failed read means a new record, not a damaged one.
  if (why) why->clear();
  if (record.is_null()) return std::nullopt;
  if (!record.is_object()) return Refuse(why, "the record is not an object");
  const Value& st = plat::Member(record, "state");
  if (st.is_null()) return std::nullopt;
  // The order matters: the size is known to be 3 before st[2] is touched.
  if (!st.is_array() || st.size() != 3 || !st[2].is_array() || st[2].size() != 2)
    return Refuse(why, "state is not {place 1, place 2, {slot 1, slot 2}}");
  Lock lock;
  const std::optional<int> p1 = plat::WholeInt(st[0]), p2 = plat::WholeInt(st[1]), s1 = plat::WholeInt(st[2][0]), s2 = plat::WholeInt(st[2][1]);
  if (!p1 || *p1 < 0 || *p1 > kSymbols) return Refuse(why, "place 1 holds no symbol of 0 to 10");
  if (!p2 || *p2 < 0 || *p2 > kSymbols) return Refuse(why, "place 2 holds no symbol of 0 to 10");
  if (!s1 || *s1 < 0 || *s1 > kSymbols) return Refuse(why, "slot 1 of place 3 holds no symbol of 0 to 10");
  if (*s1 == kLockedSign) return Refuse(why, "slot 1 of place 3 holds the locked sign");
  if (!s2 || (*s2 != 0 && *s2 != kLockedSign))
    return Refuse(why, "slot 2 of place 3 holds neither the locked sign nor nothing");
  const std::optional<int> skip = plat::WholeInt(plat::Member(record, "skip"));
  if (!skip || (*skip != 0 && *skip != 1)) return Refuse(why, "skip is not 0 or 1");
  lock.state = Code{*p1, *p2, {*s1, *s2}};
  lock.skip = *skip == 1;
  return lock;
}

void Write(Value& record, const Lock& lock) {
  // Only a non-object is replaced; an existing object keeps its other fields.
  if (!record.is_object()) record = Value::object();
  const Code& c = lock.state;
  record["state"] = Value::array({c.place1, c.place2, Value::array({c.place3[0], c.place3[1]})});
  record["skip"] = lock.skip ? 1 : 0;
}

}  // namespace game::clothesroomdoor_lock
