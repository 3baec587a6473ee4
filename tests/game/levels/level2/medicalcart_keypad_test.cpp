// The medical cart's keypad as rules: the code typed through, a wrong digit
// at each position, the hint after each right digit, an entry kept over a
// reload, a right entry saved before the safe opened, and the saved record
// (what fits, what is refused, what Write leaves alone).
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level2/rm_corridor/medicalcart_keypad.h"
#include "platform/value.h"

namespace game::medicalcart_keypad {
// Readable failures.
void PrintTo(const State& s, std::ostream* os) {
  *os << "{" << s.cursor << ", {" << s.digits[0] << ", " << s.digits[1] << ", " << s.digits[2] << "}}";
}
// gtest finds PrintTo by argument-dependent lookup, so both overloads must sit in the namespace of
// the types they print. Shown{5, 3} prints as "5" in slot 3.
void PrintTo(const Shown& s, std::ostream* os) { *os << "\"" << s.digit << "\" in slot " << s.slot; }
}  // namespace game::medicalcart_keypad

namespace {

namespace keypad = game::medicalcart_keypad;
using keypad::Shown;
using keypad::State;
using keypad::Verdict;
using plat::Value;

// Slots are places on the display, not positions in the code. The newest digit stands in kRight
// and earlier ones move left: after 5 and 3 the 5 is in slot 2 and the 3 in slot 3.
constexpr int kLeft = 1, kMiddle = 2, kRight = 3;

// Presses the keys in turn, each followed by its test as the fade-in's end
// runs it; every digit must be right.
State Typed(const std::vector<int>& keys) {
  State st = keypad::StartConditions();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::optional<keypad::Press> p = keypad::PushButton(st, keys[i]);
    // A function that returns a value can't use ASSERT, so p is tested before p->right to keep a
    // refused press from being dereferenced.
    EXPECT_TRUE(p && p->right) << "key " << keys[i];
    // The test must follow each press, since it judges the digit just entered. Only the third
    // right key opens, so Typed({5, 3}) sees kNext twice and returns {3, {5, 3, 0}}.
    EXPECT_EQ(keypad::CheckWin(st).verdict, i == 2 ? Verdict::kOpen : Verdict::kNext);
  }
  return st;
}

// The record as a save and a later chapter load would give it back.
Value SavedAndRead(const Value& record) {
  // Going through text makes Read work on parsed numbers and lists instead of the values Write
  // built in memory.
  Value back;
  EXPECT_TRUE(plat::ParseValue(plat::DumpSafe(record), back));
  return back;
}

std::string Keys(const std::vector<int>& keys) {
  std::string s;
  for (int k : keys) s += (s.empty() ? "" : ", ") + std::to_string(k);
  return s;
}

TEST(MedicalcartKeypad, TheCodeTypedDigitByDigitOpensTheSafe) {
  EXPECT_EQ(keypad::ButtonName(keypad::kFirstHintKey), "obj_medicalcart_game_butt_5");
  State st = keypad::StartConditions();
  // The cursor is the 1-based position of the next digit, so an empty entry has cursor 1. Places
  // not filled yet hold 0.
  ASSERT_EQ(st, (State{1, {0, 0, 0}}));
  EXPECT_EQ(keypad::DrawScene(st).hint_key, 5);
  EXPECT_TRUE(keypad::DrawScene(st).digits.empty());

  struct Step {
    int key;
    Verdict verdict;
    std::optional<int> hint;
    std::vector<Shown> shown;
  };
  // Each row's hint is the next row's key: 5 gives 3, 3 gives 8, and the last digit leaves no
  // hint.
  const std::vector<Step> steps = {
      {5, Verdict::kNext, 3, {{5, kRight}}},
      {3, Verdict::kNext, 8, {{5, kMiddle}, {3, kRight}}},
      {8, Verdict::kOpen, std::nullopt, {{5, kLeft}, {3, kMiddle}, {8, kRight}}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("key " + std::to_string(s.key));
    const std::optional<keypad::Press> p = keypad::PushButton(st, s.key);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pos, static_cast<int>(i) + 1);
    EXPECT_TRUE(p->right);
    const keypad::Check c = keypad::CheckWin(st);
    EXPECT_EQ(c.verdict, s.verdict);
    EXPECT_EQ(c.hint_key, s.hint);
    // Drawn after the test, so this also shows that a right digit stays on the display once
    // judged.
    const keypad::Look look = keypad::DrawScene(st);
    EXPECT_EQ(look.digits, s.shown);
    EXPECT_EQ(look.hint_key, s.hint);
    EXPECT_EQ(look.input, s.verdict != Verdict::kOpen);
  }
  // A full entry leaves the cursor one past the last position, 4.
  EXPECT_EQ(st, (State{4, {5, 3, 8}}));
  EXPECT_EQ(keypad::SlotPos(kLeft), (plat::Point{-19, 3}));
  EXPECT_EQ(keypad::SlotPos(kRight), (plat::Point{19, -3}));

  // A complete entry takes no fourth digit.
  EXPECT_FALSE(keypad::PushButton(st, 5));
  EXPECT_EQ(st, (State{4, {5, 3, 8}}));
}

TEST(MedicalcartKeypad, AWrongDigitAtAnyPositionClearsTheEntryAndTheHintGoesBackToFive) {
  // The right digits before, and where they stand once the wrong one is in
  // (5, 3, 7 among them).
  struct Case {
    std::vector<int> right;
    std::vector<Shown> moved;
  };
  // The number of right digits sets the position under test: none tries position 1, {5} position 2
  // and {5, 3} position 3.
  const std::vector<Case> cases = {
      {{}, {}},
      {{5}, {{5, kMiddle}}},
      {{5, 3}, {{5, kLeft}, {3, kMiddle}}},
  };
  for (const auto& [right, moved] : cases) {
    const int pos = static_cast<int>(right.size()) + 1;
    for (int key = keypad::kLowestKey; key <= keypad::kHighestKey; ++key) {
      // The code array counts from 0 and pos from 1, so position 3 compares with right_code[2],
      // the 8.
      if (key == keypad::right_code[static_cast<std::size_t>(pos - 1)]) continue;
      SCOPED_TRACE("after {" + Keys(right) + "} key " + std::to_string(key));
      // Each key needs a freshly typed state, because the wrong digit's test wipes the entry.
      State st = Typed(right);
      const std::optional<keypad::Press> p = keypad::PushButton(st, key);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->pos, pos);
      EXPECT_FALSE(p->right);  // the error sound at once
      // Until its test the wrong digit stands in the right slot.
      std::vector<Shown> shown = moved;
      // The display lists digits oldest first, so the wrong one goes at the end: 7 after {5, 3}
      // gives 5 left, 3 middle, 7 right.
      shown.push_back({key, kRight});
      EXPECT_EQ(keypad::DrawScene(st).digits, shown);
      const keypad::Check c = keypad::CheckWin(st);
      EXPECT_EQ(c.verdict, Verdict::kWrong);
      EXPECT_EQ(c.hint_key, 5);
      // The right digits before the wrong one are lost too; the whole state returns to {1, {0, 0,
      // 0}}.
      EXPECT_EQ(st, keypad::StartConditions());
      EXPECT_EQ(keypad::DrawScene(st).hint_key, 5);
      EXPECT_TRUE(keypad::DrawScene(st).digits.empty());
      // The next right digit is the code's first again.
      const std::optional<keypad::Press> again = keypad::PushButton(st, 5);
      ASSERT_TRUE(again);
      EXPECT_EQ(again->pos, 1);
      EXPECT_TRUE(again->right);
    }
  }
}

TEST(MedicalcartKeypad, AnEntryStaysOverLeavingAndAReloadAndTheHintNamesTheNextKey) {
  struct Case {
    std::vector<int> keys;
    std::vector<Shown> shown;
    int hint;
  };
  const std::vector<Case> cases = {
      {{}, {}, 5},
      {{5}, {{5, kRight}}, 3},
      {{5, 3}, {{5, kMiddle}, {3, kRight}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("{" + Keys(c.keys) + "} then a reload");
    // The record has no state field yet, so Write has to add it.
    Value record = {{"done", false}};
    keypad::Write(record, Typed(c.keys));
    std::string why;
    std::optional<State> st = keypad::Read(SavedAndRead(record), &why);
    ASSERT_TRUE(st) << why;
    // The opening: the redraw, then the test without an argument.
    const keypad::Look look = keypad::DrawScene(*st);
    EXPECT_EQ(look.digits, c.shown);
    EXPECT_EQ(look.hint_key, c.hint);
    EXPECT_TRUE(look.input);
    // CheckWin changes the state it is given when a digit is wrong, so a copy is needed to show
    // that a right partial entry comes through untouched.
    const State kept = *st;
    const keypad::Check check = keypad::CheckWin(*st);
    EXPECT_EQ(check.verdict, Verdict::kNext);
    EXPECT_EQ(check.hint_key, c.hint);
    EXPECT_EQ(*st, kept);
  }
}

TEST(MedicalcartKeypad, EntriesSavedBeforeTheirTestAreJudgedAtTheNextOpening) {
  struct Case {
    const char* what;
    const char* state;
    Verdict verdict;
    bool input;  // the redraw before the test
  };
  // Only the cursor tells an entered 0 from an empty place: [2, [0, 0, 0]] holds one digit, a 0,
  // which is not the code's 5. Input is off in the rows with cursor 4, where the entry is full.
  const std::vector<Case> cases = {
      {"the right code, safe not yet open", "[4, [5, 3, 8]]", Verdict::kOpen, false},
      {"a wrong third digit", "[4, [5, 3, 7]]", Verdict::kWrong, false},
      {"a wrong first digit 0", "[2, [0, 0, 0]]", Verdict::kWrong, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value record = {{"done", false}, {"state", nullptr}};
    ASSERT_TRUE(plat::ParseValue(c.state, record["state"]));
    std::string why;
    std::optional<State> st = keypad::Read(record, &why);
    ASSERT_TRUE(st) << why;
    // The drawing has to be checked first, since the test below resets a wrong entry.
    EXPECT_EQ(keypad::DrawScene(*st).input, c.input);
    EXPECT_EQ(keypad::CheckWin(*st).verdict, c.verdict);
    if (c.verdict == Verdict::kWrong) {
      EXPECT_EQ(*st, keypad::StartConditions());
    }
  }
}

TEST(MedicalcartKeypad, KeysTheKeypadDoesNotHaveChangeNothing) {
  for (int key : {-1, 10, 58}) {
    SCOPED_TRACE("key " + std::to_string(key));
    // One digit is already in, so a key that cleared the entry would show up as well as one that
    // added to it.
    State st = Typed({5});
    EXPECT_FALSE(keypad::PushButton(st, key));
    EXPECT_EQ(st, (State{2, {5, 0, 0}}));
  }
}

TEST(MedicalcartKeypad, WritingKeepsTheRecordsOtherFields) {
  Value record = {{"done", false}, {"start", true}, {"state", {1, {0, 0, 0}}}};
  keypad::Write(record, State{3, {5, 3, 0}});
  EXPECT_EQ(record, (Value{{"done", false}, {"start", true}, {"state", {3, {5, 3, 0}}}}));
  // The reason argument can be left out.
  EXPECT_EQ(keypad::Read(record), (State{3, {5, 3, 0}}));
}

TEST(MedicalcartKeypad, RecordsThatDoNotFitAreRefusedWithAReason) {
  struct Case {
    const char* what;
    const char* record;
  };
  // A state is a cursor from 1 to 4 and a list of three digits, with 0 in every place from the
  // cursor on. Digits before the last entered must match the code, because a wrong one is cleared
  // at its test before another can follow: [3, [7, 3, 0]] can't come from play.
  const std::vector<Case> refused = {
      {"no record", "null"},
      {"a list for a record", "[1, [0, 0, 0]]"},
      {"state not a list", R"({"state": 1})"},
      {"the cursor alone", R"({"state": [1]})"},
      {"three entries", R"({"state": [1, [0, 0, 0], 0]})"},
      {"the digits flat", R"({"state": [1, 0, 0, 0]})"},
      {"two digits", R"({"state": [1, [0, 0]]})"},
      {"four digits", R"({"state": [1, [0, 0, 0, 0]]})"},
      {"cursor 0", R"({"state": [0, [0, 0, 0]]})"},
      {"cursor 5", R"({"state": [5, [5, 3, 8]]})"},
      {"a cursor as text", R"({"state": ["1", [0, 0, 0]]})"},
      {"a fractional cursor", R"({"state": [1.5, [0, 0, 0]]})"},
      {"a huge cursor", R"({"state": [1e300, [0, 0, 0]]})"},
      {"digit 10", R"({"state": [2, [10, 0, 0]]})"},
      {"a negative digit", R"({"state": [2, [-5, 0, 0]]})"},
      {"a boolean digit", R"({"state": [2, [true, 0, 0]]})"},
      {"a digit as text", R"({"state": [2, ["5", 0, 0]]})"},
      {"a digit past the cursor", R"({"state": [2, [5, 3, 0]]})"},
      {"digits with none entered", R"({"state": [1, [5, 0, 0]]})"},
      {"a wrong digit before the last", R"({"state": [3, [7, 3, 0]]})"},
      {"a wrong middle digit", R"({"state": [4, [5, 2, 8]]})"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    Value record;
    ASSERT_TRUE(plat::ParseValue(c.record, record));
    std::string why;
    EXPECT_FALSE(keypad::Read(record, &why));
    EXPECT_FALSE(why.empty());
  }

  struct Fit {
    const char* record;
    State state;
  };
  // Whole numbers written as 3.0 fit. So does [3, [5, 9, 0]]: the 9 is the last digit entered and
  // may still wait for its test.
  const std::vector<Fit> fit = {
      {R"({"done": false})", {1, {0, 0, 0}}},  // new: the start state
      {R"({"state": [1, [0, 0, 0]], "done": false})", {1, {0, 0, 0}}},
      {R"({"state": [3.0, [5.0, 3, 0]]})", {3, {5, 3, 0}}},
      {R"({"state": [3, [5, 9, 0]]})", {3, {5, 9, 0}}},
      {R"({"state": [4, [5, 3, 8]], "done": true})", {4, {5, 3, 8}}},
  };
  for (const Fit& f : fit) {
    SCOPED_TRACE(f.record);
    Value record;
    ASSERT_TRUE(plat::ParseValue(f.record, record));
    std::string why;
    // An empty optional equals no State, so a refused record fails here and prints its reason.
    EXPECT_EQ(keypad::Read(record, &why), f.state) << why;
  }
}

}  // namespace
