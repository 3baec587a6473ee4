// The clothes-room door's lock as rules: places selected, moved and
// cancelled, the symbol rules in every place, the code opened by play and a
// wrong one, the clear button, the interface's reset, the skip, the panel's
// first look, and the saved record (the symbols over a reload, damaged
// records, and exactly the codes play can reach read back).
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/levels/level2/rm_corridor/clothesroomdoor_lock.h"
#include "platform/value.h"

namespace game::clothesroomdoor_lock {
// Readable failures.
void PrintTo(const Code& c, std::ostream* os) {
  *os << "{" << c.place1 << ", " << c.place2 << ", {" << c.place3[0] << ", " << c.place3[1] << "}}";
}
// gtest finds both PrintTo overloads by argument-dependent lookup, so they must stay in the
// namespace of Code and Lock. This one puts the code first: a skipped start code with place 3
// selected prints as "{10, 2, {1, 5}} skipped place 3".
void PrintTo(const Lock& l, std::ostream* os) {
  PrintTo(l.state, os);
  *os << (l.skip ? " skipped" : "") << " place " << l.current_place;
}
}  // namespace game::clothesroomdoor_lock

namespace {

namespace door = game::clothesroomdoor_lock;
using door::Code;
using door::Lock;
using plat::Value;

// The same text as PrintTo gives, but as a string, because SCOPED_TRACE labels and streamed
// messages are built from strings and do not go through PrintTo.
std::string Show(const Code& c) {
  return "{" + std::to_string(c.place1) + ", " + std::to_string(c.place2) + ", {" + std::to_string(c.place3[0]) +
         ", " + std::to_string(c.place3[1]) + "}}";
}

// The record as a save and a later start would give it back.
Value SavedAndRead(const Value& record) {
  Value back;
  // EXPECT and not ASSERT, since gtest's fatal checks return without a value and so compile only
  // in void functions. After a failed parse the caller still gets a Value and its own checks go
  // on.
  EXPECT_TRUE(plat::ParseValue(plat::DumpSafe(record), back));
  return back;
}

// Selects `place` and picks `symbol` there, as two clicks do.
void Enter(Lock& lock, int place, int symbol) {
  ASSERT_TRUE(door::ChoosePlace(lock, place));
  // ChoosePlace also succeeds when it cancels, so its result alone is not enough. Calling Enter
  // for the place already selected would leave current_place at 0 and stop here, before the symbol
  // is picked.
  ASSERT_EQ(lock.current_place, place);
  ASSERT_TRUE(door::ChooseSymbol(lock, symbol));
}

TEST(ClothesroomdoorLock, TheFirstLookAndTheSolutionReadAsTheirPictures) {
  // Slots run from 1 to kSlots: 1 and 2 are the first two places, 3 and 4 the two halves of place
  // 3. At hides that layout, so one loop reads the whole code.
  auto pictures = [](const Code& c) {
    std::vector<std::string> p;
    for (int s = 1; s <= door::kSlots; ++s) p.push_back(door::Picture(door::At(c, s)));
    return p;
  };
  const std::string res = "assets/levels/level2/rm_corridor/zz_clothesroomdoor/";
  // The number of a symbol is not the number in its picture's name. The start code {10, 2, {1, 5}}
  // draws symbol_5, symbol_7, symbol_6 and the locked sign, so codes and pictures must not be
  // compared by digit.
  EXPECT_EQ(pictures(door::start_code),
            (std::vector<std::string>{res + "symbol_5", res + "symbol_7", res + "symbol_6", res + "symbollocked"}));
  EXPECT_EQ(pictures(door::win_code),
            (std::vector<std::string>{res + "symbolthings", res + "symbolroom", res + "symbolopen", ""}));
  EXPECT_EQ(door::StartConditions(), (Lock{{10, 2, {1, 5}}, false, 0}));
  // An empty slot has the same empty picture name as a number just outside the range, -1 or 11.
  // Picture therefore needs no check by its callers.
  for (int off : {0, -1, 11}) EXPECT_EQ(door::Picture(off), "") << off;
  EXPECT_EQ((std::vector<std::string_view>{door::SlotName(1), door::SlotName(2), door::SlotName(3), door::SlotName(4)}),
            (std::vector<std::string_view>{"1", "2", "3_1", "3_2"}));
}

TEST(ClothesroomdoorLock, APlaceIsSelectedMovedOrCancelled) {
  struct Case {
    int selected;
    int clicked;
    std::optional<door::Selection> result;
    int after;
  };
  // A Selection holds the clicked place, whether it is now selected, and the place that lost its
  // highlight to it. Moving from 1 to 3 gives {3, true, 1}; cancelling 2 gives {2, false, 0}, as
  // no other place is involved.
  const std::vector<Case> cases = {
      {0, 1, door::Selection{1, true, 0}, 1},   // nothing selected: it fades in
      {0, 3, door::Selection{3, true, 0}, 3},   //
      {2, 2, door::Selection{2, false, 0}, 0},  // clicked again: cancelled
      {1, 3, door::Selection{3, true, 1}, 3},   // moved: the old one fades out
      {3, 2, door::Selection{2, true, 3}, 2},   //
      {2, 0, std::nullopt, 2},                  // no such place
      {1, 4, std::nullopt, 1},                  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.clicked) + " with " + std::to_string(c.selected) + " selected");
    Lock lock{door::start_code, false, c.selected};
    EXPECT_EQ(door::ChoosePlace(lock, c.clicked), c.result);
    EXPECT_EQ(lock.current_place, c.after);
    // Selecting never edits the code. Reachable below relies on this when it sets the place
    // directly instead of clicking it.
    EXPECT_EQ(lock.state, door::start_code);
  }
}

TEST(ClothesroomdoorLock, SymbolRules) {
  struct Case {
    const char* what;
    Code before;
    int place;
    int symbol;
    std::optional<int> slot;
    Code after;
  };
  const Code s = door::start_code;
  // The expected slot is a slot number, not a place: in place 3 the locked sign, symbol 5, answers
  // with 4 and the other symbols with 3. Picking what a slot already holds empties it, so 10 in
  // place 1 of the start code gives 0.
  const std::vector<Case> cases = {
      {"no place selected", s, 0, 8, std::nullopt, s},
      {"no place selected, the locked sign", s, 0, 5, std::nullopt, s},
      {"no such symbol", s, 1, 0, std::nullopt, s},
      {"no such symbol either", s, 3, 11, std::nullopt, s},
      {"place 1 takes a symbol", s, 1, 8, 1, {8, 2, {1, 5}}},
      {"place 2 takes a symbol", s, 2, 3, 2, {10, 3, {1, 5}}},
      {"place 1's own symbol empties it", s, 1, 10, 1, {0, 2, {1, 5}}},
      {"place 2's own symbol empties it", s, 2, 2, 2, {10, 0, {1, 5}}},
      {"an empty place takes a symbol", {0, 0, {0, 0}}, 2, 7, 2, {0, 7, {0, 0}}},
      {"the locked sign is ordinary in place 1", s, 1, 5, 1, {5, 2, {1, 5}}},
      {"the locked sign is ordinary in place 2", {10, 5, {1, 5}}, 2, 5, 2, {10, 0, {1, 5}}},
      {"place 3: a symbol goes to slot 1", s, 3, 6, 3, {10, 2, {6, 5}}},
      {"place 3: slot 1's own symbol empties it", s, 3, 1, 3, {10, 2, {0, 5}}},
      {"place 3: the locked sign leaves slot 2", s, 3, 5, 4, {10, 2, {1, 0}}},
      {"place 3: the locked sign comes back", {10, 2, {6, 0}}, 3, 5, 4, {10, 2, {6, 5}}},
      {"place 3: the locked sign into an empty place", {0, 0, {0, 0}}, 3, 5, 4, {0, 0, {0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lock lock{c.before, false, c.place};
    // No value means the pick was refused, and then the code must equal the one before. A slot
    // number means that one slot changed, even when the change was to empty it.
    EXPECT_EQ(door::ChooseSymbol(lock, c.symbol), c.slot);
    EXPECT_EQ(lock.state, c.after);
    EXPECT_EQ(lock.current_place, c.place);  // the place stays selected for the next symbol
  }
}

TEST(ClothesroomdoorLock, EightThreeSixWithoutTheLockedSignOpens) {
  Lock lock = door::StartConditions();
  Enter(lock, 1, 8);
  Enter(lock, 2, 3);
  Enter(lock, 3, 6);
  // Place 3 has two independent halves: 6 replaces the 1 in slot 1, while the 5 of the start code
  // stays in slot 2.
  EXPECT_EQ(lock.state, (Code{8, 3, {6, 5}}));

  // The locked sign still in slot 2: wrong, and every symbol stays for correction.
  EXPECT_EQ(door::CheckWin(lock), (door::Entered{false, 3}));
  EXPECT_EQ(lock.state, (Code{8, 3, {6, 5}}));
  // CheckWin ends the selection whether the code is right or wrong, and reports the place it
  // deselected, here 3, so that its highlight can be faded out.
  EXPECT_EQ(lock.current_place, 0);
  // The row is deaf until a place is selected again.
  EXPECT_FALSE(door::ChooseSymbol(lock, 5));
  EXPECT_EQ(lock.state, (Code{8, 3, {6, 5}}));

  // Place 3 can be entered again only because CheckWin set the selection to 0; otherwise this
  // click would cancel it. Symbol 5 then switches the sign off, and {6, 5} becomes {6, 0}.
  Enter(lock, 3, 5);
  EXPECT_EQ(lock.state, door::win_code);
  EXPECT_EQ(door::CheckWin(lock), (door::Entered{true, 3}));
  EXPECT_FALSE(lock.skip);  // opened by play, so the achievement counts
  // Enter without a selection deselects nothing.
  EXPECT_EQ(door::CheckWin(lock), (door::Entered{true, 0}));
}

TEST(ClothesroomdoorLock, TheClearButtonEmptiesEveryPlace) {
  struct Case {
    Lock before;
    door::Change change;
  };
  // A Change lists the slots whose pictures must alter and then the place that was deselected. For
  // {8, 0, {0, 5}} with place 2 selected that is slots 1 and 4, and place 2.
  const std::vector<Case> cases = {
      {{door::start_code, false, 0}, {{1, 2, 3, 4}, 0}},
      {{{8, 0, {0, 5}}, false, 2}, {{1, 4}, 2}},  // only the pictures that show fade out
      {{{0, 0, {0, 0}}, true, 3}, {{}, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.before.state));
    Lock lock = c.before;
    EXPECT_EQ(door::ResetCode(lock), c.change);
    EXPECT_EQ(lock, (Lock{{0, 0, {0, 0}}, c.before.skip, 0}));  // skip is not touched
    EXPECT_FALSE(door::CheckWin(lock).right);
  }
}

TEST(ClothesroomdoorLock, TheResetButtonBringsBackTheStartCode) {
  struct Case {
    const char* what;
    Lock before;
    door::Change change;
  };
  // Reset lists only the slots that differ from the start code. Against {10, 2, {1, 5}} the
  // entered {8, 3, {6, 5}} differs in slots 1, 2 and 3, while slot 4 already holds the sign and is
  // left out.
  const std::vector<Case> cases = {
      {"the start code, nothing selected: nothing", {door::start_code, false, 0}, {{}, 0}},
      {"the start code, a place selected: only the selection ends", {door::start_code, false, 2}, {{}, 2}},
      {"an entered code", {{8, 3, {6, 5}}, false, 3}, {{1, 2, 3}, 3}},
      {"the locked sign taken out", {{10, 2, {1, 0}}, false, 0}, {{4}, 0}},
      {"an empty panel", {{0, 0, {0, 0}}, false, 1}, {{1, 2, 3, 4}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lock lock = c.before;
    EXPECT_EQ(door::Reset(lock), c.change);
    EXPECT_EQ(lock, door::StartConditions());
  }
}

TEST(ClothesroomdoorLock, SkipShowsTheSolutionThenTheEnterPressOpens) {
  struct Case {
    Lock before;
    std::vector<int> slots;
  };
  // The slots are those that differ from {8, 3, {6, 0}}. From {8, 3, {1, 5}} only the halves of
  // place 3 change, and an empty panel leaves out slot 4 because it is already empty.
  const std::vector<Case> cases = {
      {{door::start_code, false, 0}, {1, 2, 3, 4}},  // slot 4 fades out to nothing
      {{{8, 3, {1, 5}}, false, 3}, {3, 4}},          // the places already right stay
      {{{0, 0, {0, 0}}, false, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.before.state));
    Lock lock = c.before;
    EXPECT_EQ(door::Skip(lock), (door::Change{c.slots, 0}));
    // Skip keeps the selection, unlike the clear and reset buttons, so its Change names place 0.
    // The CheckWin that follows is what ends it and reports the place, which is why the two checks
    // come in this order.
    EXPECT_EQ(lock, (Lock{{8, 3, {6, 0}}, true, c.before.current_place}));
    EXPECT_EQ(door::CheckWin(lock), (door::Entered{true, c.before.current_place}));
    Value record = {{"done", false}, {"start", true}};
    door::Write(record, lock);
    // The saved form nests place 3 as an array of its own, and skip is written as the number 1,
    // not as true.
    EXPECT_EQ(record["state"], (Value::array({8, 3, Value::array({6, 0})})));
    EXPECT_EQ(record["skip"], 1);
  }
}

TEST(ClothesroomdoorLock, TheSymbolsOutlastAReloadAndTheSelectionDoesNot) {
  Lock lock = door::StartConditions();
  Enter(lock, 1, 8);
  Enter(lock, 3, 5);
  // These fields belong to others who share the record. Write must add state and skip beside them
  // without dropping or changing any.
  Value record = {{"done", false}, {"start", true}, {"skiptimer", 0.5}};
  door::Write(record, lock);
  EXPECT_EQ(record, (Value{{"done", false},
                           {"start", true},
                           {"skiptimer", 0.5},
                           {"state", Value::array({8, 2, Value::array({1, 0})})},
                           {"skip", 0}}));
  // A leftover text shows that Read also clears the reason on success; a caller may reuse the same
  // string.
  std::string why = "stale";
  const std::optional<Lock> read = door::Read(SavedAndRead(record), &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(why, "");
  // Place 3 was still selected when the record was written. The selection is not part of the
  // record, so the lock comes back with place 0.
  EXPECT_EQ(*read, (Lock{{8, 2, {1, 0}}, false, 0}));
}

TEST(ClothesroomdoorLock, RecordsThatDoNotFitAreRefusedWithAReason) {
  struct Case {
    const char* record;
    const char* why;  // "" for a new record
  };
  // An empty reason marks a record without a state yet, which is no damage and needs no log line.
  // Each of the other records breaks one rule, so the expected reason cannot depend on which check
  // comes first.
  const std::vector<Case> refused = {
      {"null", ""},
      {R"({"done": false, "start": true})", ""},
      {R"({"state": null, "skip": 0})", ""},
      {"[10, 2, [1, 5]]", "the record is not an object"},
      {R"({"state": 1, "skip": 0})", "state is not {place 1, place 2, {slot 1, slot 2}}"},
      {R"({"state": [10, 2, 1, 5], "skip": 0})", "state is not {place 1, place 2, {slot 1, slot 2}}"},
      {R"({"state": [10, 2, [1]], "skip": 0})", "state is not {place 1, place 2, {slot 1, slot 2}}"},
      {R"({"state": [10, 2, [1, 5, 0]], "skip": 0})", "state is not {place 1, place 2, {slot 1, slot 2}}"},
      {R"({"state": [11, 2, [1, 5]], "skip": 0})", "place 1 holds no symbol of 0 to 10"},
      {R"({"state": ["10", 2, [1, 5]], "skip": 0})", "place 1 holds no symbol of 0 to 10"},
      {R"({"state": [10, -1, [1, 5]], "skip": 0})", "place 2 holds no symbol of 0 to 10"},
      {R"({"state": [10, 2.5, [1, 5]], "skip": 0})", "place 2 holds no symbol of 0 to 10"},
      {R"({"state": [10, true, [1, 5]], "skip": 0})", "place 2 holds no symbol of 0 to 10"},
      {R"({"state": [10, 2, [1e300, 5]], "skip": 0})", "slot 1 of place 3 holds no symbol of 0 to 10"},
      {R"({"state": [10, 2, [5, 0]], "skip": 0})", "slot 1 of place 3 holds the locked sign"},
      {R"({"state": [2, 2, [8, 8]], "skip": 1})", "slot 2 of place 3 holds neither the locked sign nor nothing"},
      {R"({"state": [10, 2, [1, null]], "skip": 0})", "slot 2 of place 3 holds neither the locked sign nor nothing"},
      {R"({"state": [10, 2, [1, 5]]})", "skip is not 0 or 1"},
      {R"({"state": [10, 2, [1, 5]], "skip": 2})", "skip is not 0 or 1"},
      {R"({"state": [10, 2, [1, 5]], "skip": "1"})", "skip is not 0 or 1"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.record);
    Value record;
    // The text must be valid JSON, so that the refusal below comes from Read and not from the
    // parser.
    ASSERT_TRUE(plat::ParseValue(c.record, record));
    std::string why = "stale";
    EXPECT_FALSE(door::Read(record, &why));
    EXPECT_EQ(why, c.why);
  }

  struct Fit {
    const char* record;
    Lock lock;
  };
  // Whole numbers written as doubles are accepted, so 8.0 reads as 8 and a skip of 1.0 as true,
  // while 2.5 and true are refused as symbols above.
  const std::vector<Fit> fit = {
      {R"({"state": [10, 2, [1, 5]], "skip": 0})", {door::start_code, false, 0}},
      {R"({"state": [0, 0, [0, 0]], "skip": 0, "done": false})", {{0, 0, {0, 0}}, false, 0}},
      {R"({"state": [8.0, 3, [6, 0.0]], "skip": 1.0, "done": true})", {door::win_code, true, 0}},
  };
  for (const Fit& f : fit) {
    SCOPED_TRACE(f.record);
    Value record;
    ASSERT_TRUE(plat::ParseValue(f.record, record));
    // The reason is optional: Read works the same without a string to put it in.
    EXPECT_EQ(door::Read(record), f.lock);
  }
}

// Every code the panel can show, from the start code by clicks and the clear
// button.
std::set<std::tuple<int, int, int, int>> Reachable() {
  // A tuple brings its own ordering, which std::set needs; Code is only compared for equality
  // here.
  auto key = [](const Code& c) { return std::tuple{c.place1, c.place2, c.place3[0], c.place3[1]}; };
  std::set<std::tuple<int, int, int, int>> seen = {key(door::start_code)};
  std::deque<Code> queue = {door::start_code};
  while (!queue.empty()) {
    const Code at = queue.front();
    queue.pop_front();
    std::vector<Code> next;
    // Each move starts from a fresh lock holding the code taken from the queue, so no move sees
    // the effect of another.
    Lock cleared{at, false, 0};
    door::ResetCode(cleared);
    next.push_back(cleared.state);
    for (int place = 1; place <= door::kPlaces; ++place) {
      for (int symbol = 1; symbol <= door::kSymbols; ++symbol) {
        Lock lock{at, false, place};
        door::ChooseSymbol(lock, symbol);
        next.push_back(lock.state);
      }
    }
    for (const Code& n : next) {
      // Only a code not seen before is queued. Since each enters the queue once and the codes are
      // finite in number, the search ends.
      if (seen.insert(key(n)).second) queue.push_back(n);
    }
  }
  return seen;
}

TEST(ClothesroomdoorLock, ExactlyTheCodesPlayCanReachReadBack) {
  const auto reachable = Reachable();
  // Places 1 and 2 each hold 0 to 10, slot 1 of place 3 the same without the locked sign, and slot
  // 2 only 0 or 5: 11 * 11 * 10 * 2 = 2420 codes.
  EXPECT_EQ(reachable.size(), 11u * 11u * 10u * 2u);
  EXPECT_TRUE(reachable.count({8, 3, 6, 0}));  // the lock opens by play
  // Each slot runs one step past both ends of 0 to 10, so the 13 * 13 * 13 * 13 = 28561 records
  // also cover numbers just out of range.
  for (int p1 = -1; p1 <= 11; ++p1) {
    for (int p2 = -1; p2 <= 11; ++p2) {
      for (int s1 = -1; s1 <= 11; ++s1) {
        for (int s2 = -1; s2 <= 11; ++s2) {
          const Value record = {{"state", Value::array({p1, p2, Value::array({s1, s2})})}, {"skip", 0}};
          const std::optional<Lock> read = door::Read(record);
          const bool can = reachable.count({p1, p2, s1, s2}) > 0;
          // Checked both ways: a reachable code that is refused would lose a player's progress,
          // and an unreachable one that is accepted would show a panel that clicks cannot make.
          // ASSERT stops at the first mismatch instead of printing thousands.
          ASSERT_EQ(read.has_value(), can) << Show(Code{p1, p2, {s1, s2}});
          if (read) {
            ASSERT_EQ(read->state, (Code{p1, p2, {s1, s2}}));
          }
        }
      }
    }
  }
}

}  // namespace
