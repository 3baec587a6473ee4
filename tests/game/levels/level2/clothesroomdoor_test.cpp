// The store-room door's symbol lock in the corridor, played by clicks
// through the hit test: the scene data's first look, the symbol rules with
// and without a selected place, the right code and the code with the locked
// sign, the clear button, the interface's reset and the skip, and the code
// kept over closing and a reload.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level2/rm_corridor/clothesroomdoor.h"
#include "game/levels/level2/rm_corridor/clothesroomdoor_lock.h"
#include "game/shared/profile_records.h"
#include "panels_driver.h"
#include "platform/trace.h"

namespace {

namespace cl = game::clothesroomdoor_lock;
using game::clothesroomdoor_view;
using plat::Value;

constexpr std::string_view kZz = "zz_clothesroomdoor";
constexpr std::string_view kRecord = "win_clothesroomdoor";

// The tests look at the lock from two sides: Now and Skipped read the saved record, ExpectDrawn
// and ExpectSelected the scene. Checking both catches a code that is stored but not drawn, or
// drawn but not stored.
class DoorLock : public ::testing::Test {
 protected:
  panelstest::Driver d_{"use_accesscard"};

  // The card in the reader, the close-up opened by its gate, the lock shown.
  void Enter(const std::function<void(Value&)>& record = nullptr) {
    // The optional callback edits the lock's record for this load, which lets a test start from a
    // state that clicks could not produce.
    d_.LoadWith({"use_accesscard"}, kRecord, record);
    d_.Open(kZz);
    d_.Settle();
  }
  cl::Code Now() {
    const std::optional<cl::Lock> l = cl::Read(d_.Record(kRecord));
    // Read refuses negative symbols, so the -1 code equals no real one. An unreadable record thus
    // fails the comparison in the test instead of dereferencing an empty optional.
    return l ? l->state : cl::Code{-1, -1, {-1, -1}};
  }
  bool Skipped() { return plat::ToInt(plat::Member(d_.Record(kRecord), "skip")) == 1; }
  // The entry for this lock under noskipgames in the global profile: 1 after the door was opened
  // by play, null when it was skipped.
  const Value& NoSkip() {
    return plat::Member(game::rec::Raw(d_.P().profile_global(), game::rec::noskipgames), kRecord);
  }
  bool MinigameShown() { return d_.S().Visible("int_button_skip"); }
  // Symbol 1 stands for the whole row.
  bool Listening() { return d_.Reachable(clothesroomdoor_view::Symbol(1)); }

  // "p2" clicks place 2, "s8" symbol 8, "clear" and "enter" the panel's buttons.
  void Do(const std::string& a) {
    if (a == "clear") {
      ASSERT_TRUE(d_.Tap(clothesroomdoor_view::kClear));
    } else if (a == "enter") {
      ASSERT_TRUE(d_.Tap(clothesroomdoor_view::kEnter));
    } else if (a[0] == 'p') {
      ASSERT_TRUE(d_.Tap(clothesroomdoor_view::Place(std::stoi(a.substr(1))))) << a;
    } else {
      // A symbol is clicked where it shows, whether the row listens or not.
      d_.ClickOver(clothesroomdoor_view::Symbol(std::stoi(a.substr(1))));
    }
    // Settling after each action lets its fades finish before the next click. Tests that look at a
    // moment in between must tap directly instead of using Do.
    d_.Settle();
  }
  void Play(const std::vector<std::string>& actions) {
    // A fatal check inside Do returns only from Do. The wrapper passes the failure on, so the
    // remaining actions are not played on a lock in the wrong state.
    for (const std::string& a : actions) ASSERT_NO_FATAL_FAILURE(Do(a)) << a;
  }
  // Each slot's picture as the code holds it, shown.
  void ExpectDrawn(const cl::Code& c) {
    for (int slot = 1; slot <= cl::kSlots; ++slot) {
      const std::string o = clothesroomdoor_view::Code(slot);
      EXPECT_EQ(d_.S().GetResource(o), cl::Picture(cl::At(c, slot))) << o;
      // An empty slot has no picture to show, so its alpha may be anything and is not checked.
      if (cl::At(c, slot) != 0) {
        EXPECT_DOUBLE_EQ(d_.Alpha(o), 1) << o;
      }
    }
  }
  // The highlight of the selected place alone is on.
  void ExpectSelected(int place) {
    // With place 0 all three highlights must be off and the row must not listen. The pointer must
    // not rest on another place, because hovering lights a highlight too.
    for (int p = 1; p <= 3; ++p)
      EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::PlaceGlow(p)), p == place ? 1 : 0) << "place " << p;
    EXPECT_EQ(Listening(), place != 0);
  }
};

TEST_F(DoorLock, TheSceneDataShowsTheStartCodeBeforeAnyRedraw) {
  // Before the card the lock is never drawn: what shows is the data's.
  d_.LoadWith({});
  d_.Open(kZz);
  ExpectDrawn(cl::start_code);
  ExpectSelected(0);
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::kGreen), 0);
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::kRed), 0);
  // The close-up opens without the card, but its lock takes no input yet and offers no skip
  // button.
  EXPECT_FALSE(d_.S().InputOn(clothesroomdoor_view::kGame));
  EXPECT_FALSE(MinigameShown());
}

TEST_F(DoorLock, TheCardStartsItInTheOpenCloseUp) {
  d_.LoadWith({});
  d_.Give({"inv_accesscard"});
  d_.Open(kZz);
  // The same place is clickable only once the card was used, so this check has to come before the
  // drop.
  EXPECT_FALSE(d_.Reachable(clothesroomdoor_view::Place(1))) << "the reader is still red";
  ASSERT_TRUE(d_.Drop("inv_accesscard", "obj_clothesroomdoor_use_accesscard"));
  d_.Settle(10);
  EXPECT_TRUE(d_.Done("use_accesscard"));
  EXPECT_TRUE(MinigameShown());
  EXPECT_TRUE(game::progress::IsStarted(d_.Record(kRecord)));
  ExpectDrawn(cl::start_code);
  d_.Buttons("ButtonInfo_Click");
  d_.H().Advance(0.5);
  EXPECT_TRUE(d_.H().Text("txt_int_dialog").starts_with("Enter the code that opens the store room."))
      << d_.H().Text("txt_int_dialog");
  // The info text is tapped away before the lock is played. After that p2 and s9 change only the
  // second place of the start code, from 2 to 9.
  ASSERT_TRUE(d_.Tap("obj_dialog_transpanent"));
  d_.H().Advance(0.5);
  Play({"p2", "s9"});
  EXPECT_EQ(Now(), (cl::Code{10, 9, {1, 5}}));
  d_.ExpectNoSeam();
}

struct RuleCase {
  // The name becomes the last part of the test's name, so it must be unique and made of letters,
  // digits and underscores only.
  const char* name;
  std::vector<std::string> actions;
  cl::Code code;
  int selected;
  // Without this gtest would print the parameter as raw bytes.
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class DoorLockRules : public DoorLock, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DoorLockRules, Clicks) {
  const RuleCase& c = GetParam();
  Enter();
  EXPECT_TRUE(MinigameShown());
  Play(c.actions);
  EXPECT_EQ(Now(), c.code);
  ExpectDrawn(c.code);
  ExpectSelected(c.selected);
  // None of the cases enters the right code, so the door must stay shut in each, also after a
  // press of enter.
  EXPECT_FALSE(d_.Done(kRecord));
  d_.ExpectNoSeam();
}

// Every case starts from {10, 2, {1, 5}} with no place selected. In a_second_click_cancels the
// second p1 ends the selection, s8 then meets a deaf row, and the start code is left unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorLockRules,
    ::testing::Values(
        RuleCase{"no_place_the_row_is_deaf", {"s8"}, {10, 2, {1, 5}}, 0},
        RuleCase{"place_takes_the_symbol", {"p1", "s8"}, {8, 2, {1, 5}}, 1},
        RuleCase{"place_keeps_listening", {"p1", "s8", "s3"}, {3, 2, {1, 5}}, 1},
        RuleCase{"its_own_symbol_empties_it", {"p1", "s10"}, {0, 2, {1, 5}}, 1},
        RuleCase{"symbol5_is_ordinary_in_place1", {"p1", "s5"}, {5, 2, {1, 5}}, 1},
        RuleCase{"symbol5_is_ordinary_in_place2", {"p2", "s5"}, {10, 5, {1, 5}}, 2},
        RuleCase{"symbol5_takes_the_sign_out", {"p3", "s5"}, {10, 2, {1, 0}}, 3},
        RuleCase{"symbol5_puts_the_sign_back", {"p3", "s5", "s5"}, {10, 2, {1, 5}}, 3},
        RuleCase{"double_place_slot1", {"p3", "s6"}, {10, 2, {6, 5}}, 3},
        RuleCase{"double_place_slot1_emptied", {"p3", "s1"}, {10, 2, {0, 5}}, 3},
        RuleCase{"a_second_click_cancels", {"p1", "p1", "s8"}, {10, 2, {1, 5}}, 0},
        RuleCase{"another_place_moves_it", {"p1", "p2", "s3"}, {10, 3, {1, 5}}, 2},
        RuleCase{"clear_empties_all", {"p2", "clear"}, {0, 0, {0, 0}}, 0},
        RuleCase{"an_empty_code_is_wrong", {"clear", "enter"}, {0, 0, {0, 0}}, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

TEST_F(DoorLock, EightThreeSixWithoutTheSignOpensTheDoor) {
  Enter();
  // The last s5 works on place 3 without selecting it again, since a place stays selected after a
  // symbol. It takes the sign out: {6, 5} becomes {6, 0}.
  Play({"p1", "s8", "p2", "s3", "p3", "s6", "s5"});
  ASSERT_EQ(Now(), cl::win_code);
  d_.ClearSounds();
  // A direct tap, because Do would settle and run past the steps checked next: input locked and
  // the door's sound at once, then the skip button gone and the green light on, and last the
  // close-up shut.
  ASSERT_TRUE(d_.Tap(clothesroomdoor_view::kEnter));
  d_.H().Advance(0.05);
  EXPECT_TRUE(d_.Locked());
  EXPECT_TRUE(d_.Played("aud_opn_door2"));
  d_.H().Advance(0.9);
  EXPECT_FALSE(MinigameShown()) << "the buttons go with the right code";
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::kGreen), 1);
  d_.Settle();
  d_.H().Advance(0.6);
  EXPECT_TRUE(d_.Done(kRecord));
  EXPECT_EQ(d_.F().CloseUp(), "");
  EXPECT_FALSE(d_.Locked());
  // Opened by play: the entry is set in the global profile and the lock's own skip stays 0.
  EXPECT_EQ(plat::ToInt(NoSkip()), 1);
  EXPECT_FALSE(Skipped());
  d_.ExpectNoSeam();
}

TEST_F(DoorLock, WithTheSignItIsWrongKeepsTheSymbolsAndTheRowWaitsForAPlace) {
  Enter();
  Play({"p1", "s8", "p2", "s3", "p3", "s6"});
  const cl::Code entered{8, 3, {6, 5}};
  ASSERT_EQ(Now(), entered);
  d_.ClearSounds();
  ASSERT_TRUE(d_.Tap(clothesroomdoor_view::kEnter));
  EXPECT_TRUE(d_.Played("assets/levels/common/audio/aud_wrong_apply"));
  d_.H().Advance(0.25);
  // The red light is caught in the middle of its blink; once everything settles it is off again.
  EXPECT_GT(d_.Alpha(clothesroomdoor_view::kRed), 0.5) << "the red light blinks";
  EXPECT_TRUE(d_.Locked());
  d_.Settle();
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::kRed), 0);
  EXPECT_FALSE(d_.Done(kRecord));
  EXPECT_EQ(Now(), entered);
  ExpectDrawn(entered);
  ExpectSelected(0);
  // Place 3 was the last one selected, so a row that still listened would take the sign out here
  // and make the code right. The unchanged code shows that the click was ignored.
  Do("s5");
  EXPECT_EQ(Now(), entered) << "the row is deaf after the test";
  Play({"p3", "s5", "enter"});
  d_.Settle();
  d_.H().Advance(0.6);
  EXPECT_TRUE(d_.Done(kRecord));
}

TEST_F(DoorLock, ResetBringsTheStartCodeBackWithTheSign) {
  Enter();
  Play({"clear", "p3", "s7"});
  // Clear takes the locked sign out as well, and s7 fills only slot 1, so the reset has to change
  // all four slots.
  ASSERT_EQ(Now(), (cl::Code{0, 0, {7, 0}}));
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked());
  d_.Settle();
  EXPECT_EQ(Now(), cl::start_code);
  EXPECT_FALSE(Skipped());
  ExpectDrawn(cl::start_code);
  ExpectSelected(0);
}

TEST_F(DoorLock, ResetOnTheStartCodeOnlyEndsASelection) {
  Enter();
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d_.Locked()) << "nothing at all without a selection";
  Do("p2");
  // A copy of the record from while place 2 is selected. It must equal the record after the reset,
  // since a selection is not saved and ending one changes nothing in it.
  const Value before = d_.Record(kRecord);
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked()) << "the highlight's fade";
  d_.Settle();
  ExpectSelected(0);
  EXPECT_EQ(d_.Record(kRecord), before);
}

TEST_F(DoorLock, SkipShowsTheSolutionAndOpensWithoutTheAchievement) {
  Enter();
  Do("p1");
  d_.Buttons("MinigameSkip");
  // The solution and the skip mark are in the record at once, before any picture has changed; only
  // the drawing takes time.
  EXPECT_EQ(Now(), cl::win_code);
  EXPECT_TRUE(Skipped());
  d_.H().Advance(0.45);
  // Every place changed; slot 2 of the double place only faded out.
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::Code(4)), 0);
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_EQ(d_.S().GetResource(clothesroomdoor_view::Code(slot)), cl::Picture(cl::At(cl::win_code, slot)));
  d_.Settle();
  d_.H().Advance(0.6);
  // The test never taps enter: the skip goes on to open the door and close the close-up by itself.
  EXPECT_TRUE(d_.Done(kRecord));
  EXPECT_EQ(d_.F().CloseUp(), "");
  EXPECT_TRUE(NoSkip().is_null());
  d_.ExpectNoSeam();
}

TEST_F(DoorLock, TheCodeStaysOverClosingAndAReloadTheSelectionOnlyOverClosing) {
  Enter();
  // The steps make 10 into 4 in place 1, take the sign out of place 3 and move the selection to
  // place 2, so the code and the selection both differ from a fresh start.
  Play({"p1", "s4", "p3", "s5", "p2"});
  const cl::Code entered{4, 2, {1, 0}};
  const std::vector<std::string> look = d_.Look();
  ASSERT_EQ(look.size(), 3u);
  // The description names the digits as drawn, not the symbol numbers: symbol 4 reads as 9, symbol
  // 2 as 7 and symbol 1 as 6.
  EXPECT_EQ(look[0], "door lock: place 1 the digit 9, place 2 the digit 7, place 3 the digit 6 without the locked sign");
  EXPECT_EQ(look[1], "place 2 selected; the symbol row takes clicks");
  d_.Close();
  d_.Open(kZz);
  d_.Settle();
  ExpectDrawn(entered);
  ExpectSelected(2);
  EXPECT_TRUE(MinigameShown());
  // Closing keeps the lock in memory with its selection. The reload builds it anew from the
  // record, which holds the code only.
  d_.Reload();
  d_.Open(kZz);
  d_.Settle();
  EXPECT_EQ(Now(), entered);
  ExpectDrawn(entered);
  ExpectSelected(0);
  Do("p1");
  Do("s4");
  // Symbol 4 was already in place 1, so picking it again empties the place. This shows that the
  // reloaded code is the one being played on, not just drawn.
  EXPECT_EQ(Now(), (cl::Code{0, 2, {1, 0}}));
}

TEST_F(DoorLock, ADamagedRecordStartsOverWithALogLine) {
  // Both numbers are within 0 to 10, but slot 1 of place 3 can never hold the locked sign, so the
  // whole code is refused and not just that slot.
  Enter([](Value& r) { r["state"] = Value::array({10, 2, Value::array({5, 5})}); });
  EXPECT_TRUE(d_.H().TraceHas("[clothesroomdoor] the saved code cannot be read"));
  EXPECT_EQ(Now(), cl::start_code);
  ExpectDrawn(cl::start_code);
}

TEST_F(DoorLock, HoveringNeverDimsTheSelectedPlace) {
  Enter();
  Do("p1");
  d_.Hover(clothesroomdoor_view::Place(2));
  d_.H().Advance(0.4);
  // Hovering lights a place as fully as selecting it, so two highlights can be on at once. Only
  // the one under the pointer goes out when the pointer leaves.
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::PlaceGlow(2)), 1);
  d_.Hover(clothesroomdoor_view::Place(1));
  d_.H().Advance(0.4);
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::PlaceGlow(2)), 0) << "left again";
  // The pointer leaves the selected place here, which is the moment when the end of a hover could
  // wrongly switch its highlight off.
  d_.Hover(clothesroomdoor_view::kEnter);
  d_.H().Advance(0.4);
  EXPECT_DOUBLE_EQ(d_.Alpha(clothesroomdoor_view::PlaceGlow(1)), 1) << "the selection outlasts the pointer";
  EXPECT_DOUBLE_EQ(d_.Alpha("spr_clothesroomdoor_enter_focus"), 1);
}

}  // namespace
