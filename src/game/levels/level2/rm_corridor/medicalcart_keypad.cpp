// The medical cart's keypad: key presses, the test of the last digit, the
// right-aligned display and the saved record's `state`.
#include "game/levels/level2/rm_corridor/medicalcart_keypad.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace game::medicalcart_keypad {

namespace {

using plat::Value;

// Positions run from 1 to 3 and array places from 0 to 2, so digit 1 is place 0. Position 0 would
// wrap to a huge unsigned index; callers check the range first.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

int Entered(const State& st) { return st.cursor - 1; }

bool RightAt(const State& st, int pos) { return st.digits[Ix(pos)] == right_code[Ix(pos)]; }

// The key of the digit due at the cursor; nothing once the code is complete.
std::optional<int> Due(const State& st) {
  // A cursor of 4 is refused because the lookup below would read a fourth element the code does
  // not have.
  if (st.cursor < 1 || st.cursor >= kFull) return std::nullopt;
  return right_code[Ix(st.cursor)];
}

std::optional<State> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string ButtonName(int num) { return "obj_medicalcart_game_butt_" + std::to_string(num); }

bool IsKey(int num) { return num >= kLowestKey && num <= kHighestKey; }

State StartConditions() { return State{}; }

int SlotOf(int entered, int i) {
  // Zero is also the answer for a bad count, and SlotPos turns it into the origin. With two digits
  // entered, digit 1 gets slot 3 - 2 + 1 = 2 and digit 2 gets slot 3.
  if (entered < 1 || entered > kDigits || i < 1 || i > entered) return 0;
  return kDigits - entered + i;
}

plat::Point SlotPos(int slot) {
  if (slot < 1 || slot > kDigits) return {};
  return nums_pos[Ix(slot)];
}

std::optional<Press> PushButton(State& st, int num) {
  if (!IsKey(num) || st.cursor < 1 || st.cursor >= kFull) return std::nullopt;
  const int pos = st.cursor;
  st.digits[Ix(pos)] = num;
  st.cursor = pos + 1;
  return Press{pos, RightAt(st, pos)};
}

Check CheckWin(State& st) {
  const int pos = Entered(st);
  // Only the newest digit is compared; position 0, nothing entered, skips the test. This must come
  // before the full-entry test: 5, 3, 9 also has cursor 4 and would otherwise open the safe.
  if (pos >= 1 && pos <= kDigits && !RightAt(st, pos)) {
    st = StartConditions();
    return {Verdict::kWrong, kFirstHintKey};
  }
  if (st.cursor == kFull) return {Verdict::kOpen, std::nullopt};
  return {Verdict::kNext, Due(st)};
}

Look DrawScene(const State& st) {
  Look look;
  const int entered = Entered(st);
  for (int i = 1; i <= entered && i <= kDigits; ++i) look.digits.push_back({st.digits[Ix(i)], SlotOf(entered, i)});
  look.hint_key = Due(st);
  look.input = st.cursor < kFull;
  return look;
}

std::optional<State> Read(const Value& record, std::string* why) {
  if (!record.is_object()) return Refuse(why, "the record is not a table");
  const Value& st = plat::Member(record, "state");
  if (st.is_null()) return StartConditions();
  if (!st.is_array() || st.size() != 2) return Refuse(why, "state is not a cursor and a list of digits");
  const std::optional<int> cursor = plat::WholeInt(st[0]);
  if (!cursor || *cursor < 1 || *cursor > kFull) return Refuse(why, "the cursor is not 1 to 4");
  const Value& list = st[1];
  if (!list.is_array() || list.size() != kDigits) return Refuse(why, "the digits are not a list of three");
  State s;
  s.cursor = *cursor;
  for (int i = 1; i <= kDigits; ++i) {
    const std::optional<int> d = plat::WholeInt(list[Ix(i)]);
    const std::string which = "digit " + std::to_string(i);
    if (!d || !IsKey(*d)) return Refuse(why, which + " is not 0 to 9");
    // Unentered places must hold 0. With cursor 2, {5, 0, 0} passes and {5, 3, 0} is refused at
    // digit 2.
    if (i >= s.cursor && *d != 0) return Refuse(why, which + " is set but not entered");
    s.digits[Ix(i)] = *d;
  }
  // The loop stops short of the last entered digit. Cursor 3 with {5, 9, 0} is accepted, since
  // CheckWin can still clear the 9; cursor 4 with {5, 9, 8} is refused at digit 2.
  for (int i = 1; i < Entered(s); ++i) {
    if (!RightAt(s, i)) return Refuse(why, "digit " + std::to_string(i) + " is wrong but a later one was entered");
  }
  return s;
}

void Write(Value& record, const State& st) {
  // Anything that is not a table is replaced whole by an empty one.
  if (!record.is_object()) record = Value::object();
  record["state"] = Value::array({st.cursor, Value::array({st.digits[0], st.digits[1], st.digits[2]})});
}

}  // namespace game::medicalcart_keypad
