// The door's seven notes, played through the hit test in the castle hall:
// drops into, beside and onto the slots with the state and the note pushed
// out into the hand, the move times, the reset, the skip, the win with the
// door's delay, a solved placement saved without the win, the words.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "castlehall_driver.h"
#include "game/levels/level3/rm_castlehall/keytobook_board.h"
#include "game/levels/level3/rm_castlehall/zz_keytobook.h"
#include "platform/input.h"
#include "platform/value.h"

namespace {

namespace kb = game::keytobook_board;
using game::keytobook_view;
using kb::Placement;
using kb::Spot;
using plat::Value;

// Heard when a released note goes into no slot, whether it missed the boxes or the slot already
// holds its own note.
constexpr std::string_view kWrong = "assets/levels/common/audio/aud_wrong_apply";
// A stem, not a whole name: the drop test appends 1, 2 or 3 and adds up the plays, so whichever of
// the three is heard counts.
constexpr std::string_view kNoteSound = "assets/levels/level3/rm_castlehall/audio/aud_use_notes";
constexpr std::string_view kIntoSlot = "assets/levels/level2/mg_onmagicstone/audio/aud_xx_use_stone2";


// Enter loads a placement, DragTo and CarryTo act on it through pointer events, and Now and
// ExpectDrawn compare the saved record and the scene with the expected placement. A Placement is
// indexed by slot and holds note numbers, 0 for empty: {0, 0, 0, 0, 2, 0, 0} is note 2 in slot 5.
class Keytobook : public ::testing::Test {
 protected:
  castlehalltest::Driver d_;

  // The hall with both instruments in, the record holding `a` (when given),
  // the close-up open and settled.
  void Enter(const std::optional<Placement>& a = std::nullopt, int skip = 0) {
    // Without a placement the record is left out altogether, which is a first visit. With one,
    // done stays 0, so even a solved placement is loaded as not yet won.
    Value records = Value::object();
    if (a) records["win_keytobook"] = Value{{"done", 0}, {"start", 1}, {"skip", skip}, {"state", kb::Write(*a)}};
    d_.LoadWith(castlehalltest::Before("win_keytobook"), {}, records);
    d_.Open("zz_keytobook");
    d_.Settle();
  }
  Value Record() { return d_.H().Progress("win_keytobook"); }
  // An unreadable state becomes a placement with note 9 in slot 1. There is no such note, so a
  // comparison with any real placement fails instead of passing as an empty board.
  Placement Now() { return kb::Read(plat::Member(Record(), "state")).value_or(Placement{9}); }
  plat::Point Field(Spot s) { return d_.S().ToField(keytobook_view::kNotes, {s.x, s.y}); }
  // Placed notes hang under the door and the others under the notes' parent, so the position goes
  // through field coordinates to be comparable with SlotAt and FloorOf in both cases.
  Spot Local(std::string_view o) {
    const plat::Point p = d_.S().FromField(keytobook_view::kNotes, d_.S().ToField(o));
    return {p.x, p.y};
  }
  plat::Input& In() { return d_.P().input(); }

  // Pressed where the pointer reaches it, moved to `to` and let go there.
  void DragTo(int note, plat::Point to) {
    const std::string o = keytobook_view::Note(note);
    const plat::Reach at = In().VisiblePoint(o);
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(at.ok()) << at.Why(o);
    d_.F().Run([&] { In().PointerMove(at.at); });
    d_.F().Run([&] { In().PointerDown(at.at); });
    d_.F().Run([&] { In().PointerMove({(at.at.x + to.x) / 2, (at.at.y + to.y) / 2}); });
    d_.F().Run([&] { In().PointerMove(to); });
    d_.F().Run([&] { In().PointerUp(to); });
  }
  // The note in hand carried to `to` and let go there.
  void CarryTo(plat::Point to) {
    d_.F().Run([&] { In().PointerMove(to); });
    // The button is already up while a pushed-out note is carried, so letting go needs a fresh
    // press first.
    d_.F().Run([&] { In().PointerDown(to); });
    d_.F().Run([&] { In().PointerUp(to); });
  }
  // The field point the words give for a slot.
  std::optional<plat::Point> Said(int slot) {
    const std::string look = d_.LookText();
    // The number must open the text or follow a colon or semicolon and a space, so slot 5 isn't
    // found inside a longer number. Group 1 is that separator, which leaves the coordinates in
    // groups 2 and 3.
    const std::regex at("(^|[:;] )" + std::to_string(slot) + " at (-?[0-9]+),(-?[0-9]+) ");
    std::smatch m;
    if (!std::regex_search(look, m, at)) return std::nullopt;
    return plat::Point{std::stod(m[2]), std::stod(m[3])};
  }
  // Every note where the placement says, every light as it says.
  void ExpectDrawn(const Placement& a, const std::string& what) {
    for (int n = 1; n <= kb::kNotes; ++n) {
      const std::string o = keytobook_view::Note(n);
      const int slot = kb::SlotOf(a, n);
      EXPECT_EQ(d_.S().ParentName(o), slot ? keytobook_view::kDoor : keytobook_view::kNotes) << what << ": note " << n;
      const Spot at = Local(o), want = slot ? kb::SlotAt(slot) : kb::FloorOf(n).at;
      EXPECT_NEAR(at.x, want.x, 0.01) << what << ": note " << n;
      EXPECT_NEAR(at.y, want.y, 0.01) << what << ": note " << n;
      // A note lies straight in a slot, right or wrong, and has its own tilt on the floor.
      EXPECT_NEAR(d_.S().Get(o, plat::Prop::Angle), slot ? 0 : kb::FloorOf(n).angle, 1e-9) << what << ": note " << n;
      EXPECT_EQ(d_.S().Get(o, plat::Prop::Z), 8 - n) << what << ": note " << n;
      // Only a note in its own slot stops taking input; one in a wrong slot can still be picked
      // up.
      EXPECT_EQ(d_.TakesInput(o), slot != n) << what << ": note " << n;
      // The comparison is exact, so a light that has just changed must finish its 0.3 second fade
      // before this is called.
      EXPECT_EQ(d_.Alpha(keytobook_view::Light(n)), kb::Locked(a, n) ? 1 : 0) << what << ": light " << n;
    }
  }
  void ExpectNoSeam() {
    for (const std::string& seam : d_.Seams()) ADD_FAILURE() << seam;
  }
};

TEST_F(Keytobook, DropsIntoBesideAndOntoTheSlots) {
  const Spot s5 = kb::SlotAt(5);
  const Placement none = kb::empty, five_own = {0, 0, 0, 0, 5, 0, 0}, two_in_five = {0, 0, 0, 0, 2, 0, 0};
  // A slot's box reaches less than 40 across and 30 up or down from its centre: 39 and 29 are
  // inside, exactly 40 or 30 is outside.
  struct Case {
    const char* what;
    Placement before;
    int note;
    Spot at;
    Placement after;
    bool wrong_sound;
  } cases[] = {
      {"inside its own slot", none, 5, {s5.x + 39, s5.y - 29}, five_own, false},
      {"inside a wrong empty slot", none, 3, s5, {0, 0, 0, 0, 3, 0, 0}, false},
      {"40 left of the slot", none, 5, {s5.x - 40, s5.y}, none, true},
      {"40 right of the slot", none, 5, {s5.x + 40, s5.y}, none, true},
      {"30 above the slot", none, 5, {s5.x, s5.y - 30}, none, true},
      {"30 below the slot", none, 5, {s5.x, s5.y + 30}, none, true},
      {"onto a slot holding its own note", five_own, 3, s5, five_own, true},
      {"nowhere", two_in_five, 4, {0, 140}, two_in_five, true},
  };
  for (const Case& c : cases) {
    Enter(c.before);
    ExpectDrawn(c.before, std::string(c.what) + ", before");
    d_.ClearSounds();
    ASSERT_NO_FATAL_FAILURE(DragTo(c.note, Field(c.at)));
    // Checked before Settle: the placement is stored at the release, not when the note arrives, so
    // leaving during the move loses nothing.
    EXPECT_EQ(Now(), c.after) << c.what << ": saved at the release";
    d_.Settle();
    d_.H().Advance(0.3);  // a light's fade
    EXPECT_EQ(Now(), c.after) << c.what;
    ExpectDrawn(c.after, c.what);
    EXPECT_EQ(d_.Played(kWrong), c.wrong_sound) << c.what;
    EXPECT_EQ(d_.Played(kIntoSlot), !c.wrong_sound) << c.what;
    // One of the three note sounds for a note locking into its own slot.
    int notes = 0;
    for (const char* k : {"1", "2", "3"}) notes += d_.Plays(std::string(kNoteSound) + k);
    // Note 5 must lock through this very drop. In its own slot that gives 1; note 3 in slot 5
    // gives 0, and so does a drop refused because 5 was locked before.
    EXPECT_EQ(notes, kb::Locked(c.after, 5) && !kb::Locked(c.before, 5) ? 1 : 0) << c.what;
    EXPECT_TRUE(In().Held().empty()) << c.what;
    EXPECT_FALSE(d_.Done("win_keytobook")) << c.what;
  }
  ExpectNoSeam();
}

TEST_F(Keytobook, ANotePushedOutComesIntoTheHandAndIsDroppedInItsTurn) {
  Enter(Placement{0, 0, 0, 0, 2, 0, 0});
  ASSERT_NO_FATAL_FAILURE(DragTo(5, Field(kb::SlotAt(5))));
  EXPECT_EQ(Now(), (Placement{0, 0, 0, 0, 5, 0, 0})) << "note 2 is in no slot now";
  d_.Settle();
  EXPECT_EQ(In().Held(), keytobook_view::Note(2)) << "not sent back to the floor";
  // Resting notes have Z from 7 down to 1, so 20 lifts the one in hand over them all; note 5, now
  // at rest, is back at 8 - 5 = 3.
  EXPECT_EQ(d_.S().Get(keytobook_view::Note(2), plat::Prop::Z), 20);
  EXPECT_EQ(d_.S().Get(keytobook_view::Note(5), plat::Prop::Z), 3);
  d_.H().Advance(0.3);
  EXPECT_EQ(d_.Alpha(keytobook_view::Light(5)), 1);
  const std::string look = d_.LookText();
  EXPECT_NE(look.find("in your hand: note 2"), std::string::npos) << look;
  // It follows the pointer, and the next release drops it: into slot 2.
  d_.F().Run([&] { In().PointerMove(Field({0, 0})); });
  const Spot mid = Local(keytobook_view::Note(2));
  EXPECT_NEAR(mid.x, 0, 0.01);
  EXPECT_NEAR(mid.y, 0, 0.01);
  CarryTo(Field(kb::SlotAt(2)));
  d_.Settle();
  d_.H().Advance(0.3);
  EXPECT_TRUE(In().Held().empty());
  EXPECT_EQ(Now(), (Placement{0, 2, 0, 0, 5, 0, 0}));
  ExpectDrawn(Now(), "after the second drop");

  // A wrong note pushes out a wrong note too; dragging it out of the
  // wrong slot empties that slot.
  ASSERT_NO_FATAL_FAILURE(DragTo(3, Field(kb::SlotAt(1))));
  d_.Settle();
  ASSERT_NO_FATAL_FAILURE(DragTo(4, Field(kb::SlotAt(1))));
  d_.Settle();
  EXPECT_EQ(In().Held(), keytobook_view::Note(3));
  EXPECT_EQ(Now(), (Placement{4, 2, 0, 0, 5, 0, 0}));
  CarryTo(Field({0, 140}));
  d_.Settle();
  // Note 3 left the record when it was pushed out, so dropping it nowhere changes nothing more.
  EXPECT_EQ(Now(), (Placement{4, 2, 0, 0, 5, 0, 0}));
  ExpectDrawn(Now(), "the pushed-out note dropped nowhere");
  ExpectNoSeam();
}

TEST_F(Keytobook, AMoveTakesTwoMillisecondsAUnitAndAtMostThreeTenths) {
  struct Case {
    const char* what;
    int note;
    Spot at;
    double seconds;
  } cases[] = {
      {"dropped on its end point", 6, kb::SlotAt(6), 0},
      {"100 units from the floor", 6, {0, 170}, 0.2},
      {"150 units from the floor", 6, {50, 170}, 0.3},
      {"250 units from the floor", 2, {-89, -20}, 0.3},
  };
  for (const Case& c : cases) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(DragTo(c.note, Field(c.at)));
    if (c.seconds == 0) {
      EXPECT_FALSE(d_.Locked()) << c.what << ": there at once";
      continue;
    }
    // Looks 0.03 seconds either side of the expected end: for 100 units, still locked at 0.17 and
    // free at 0.23. The 250 unit move would take 0.5 but is held at 0.3.
    d_.H().Advance(c.seconds - 0.03);
    EXPECT_TRUE(d_.Locked()) << c.what;
    d_.H().Advance(0.06);
    EXPECT_FALSE(d_.Locked()) << c.what;
  }
}

TEST_F(Keytobook, ResetWithNothingPlacedDoesNothingAndLaterSendsEveryNoteBack) {
  Enter(std::nullopt, 0);
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d_.Locked()) << "no lock";
  EXPECT_TRUE(d_.P().sound().Log().empty()) << "no sound";
  // Now gives note 9 for a missing state, so this also shows that a readable, empty placement is
  // on record.
  EXPECT_EQ(Now(), kb::empty);

  // Notes 1 and 7 are locked at home and 2 is in a wrong slot; the reset sends back locked notes
  // too.
  Enter(Placement{1, 0, 0, 0, 2, 0, 7}, 0);
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked());
  EXPECT_EQ(Now(), kb::empty) << "written at once";
  d_.H().Advance(0.27);
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.06);
  EXPECT_FALSE(d_.Locked());
  ExpectDrawn(kb::empty, "after the reset");
  EXPECT_EQ(plat::ToInt(plat::Member(Record(), "skip")), 0);
  ExpectNoSeam();
}

TEST_F(Keytobook, SkipPutsEveryNoteHomeAndWinsWithoutTheAchievement) {
  // Notes 1 and 2 in each other's slots, 3 at home, the rest on the floor.
  Enter(Placement{2, 1, 3, 0, 0, 0, 0});
  d_.Buttons("MinigameSkip");
  EXPECT_EQ(Now(), kb::solved) << "solved in the record at once";
  EXPECT_EQ(plat::ToInt(plat::Member(Record(), "skip")), 1);
  d_.H().Advance(0.32);
  for (int n = 1; n <= kb::kNotes; ++n) {
    const Spot at = Local(keytobook_view::Note(n));
    EXPECT_NEAR(at.x, kb::SlotAt(n).x, 0.01) << "note " << n;
    EXPECT_NEAR(at.y, kb::SlotAt(n).y, 0.01) << "note " << n;
  }
  EXPECT_TRUE(d_.Locked());
  ASSERT_GE(d_.Until([&] { return d_.Done("win_keytobook"); }, 5), 0);
  // The mark is set only for a win without the skip; the seventh-note test expects 1 here.
  EXPECT_TRUE(plat::Member(plat::Member(d_.P().profile_global(), "noskipgames"), "win_keytobook").is_null());
  ExpectNoSeam();
}

TEST_F(Keytobook, TheSeventhNoteOpensTheDoorOneAndAThirdSecondsLater) {
  Enter(Placement{1, 2, 3, 4, 5, 6, 0});
  ASSERT_NO_FATAL_FAILURE(DragTo(7, Field(kb::SlotAt(7))));
  // Dropped on the slot's centre, the note has no way to go and the move time is 0. The checks
  // then fall about 1.27 and 1.37 seconds after the drop, either side of one and a third.
  d_.H().Advance(kb::MoveTime(kb::SlotAt(7), kb::SlotAt(7)) + 0.02);
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(1.25);
  EXPECT_EQ(d_.Alpha(keytobook_view::kDoorOpen), 0) << "not yet";
  d_.H().Advance(0.1);
  EXPECT_EQ(d_.Alpha(keytobook_view::kDoorOpen), 1);
  EXPECT_EQ(d_.Alpha(keytobook_view::kDoor), 0);
  ASSERT_GE(d_.Until([&] { return d_.Done("win_keytobook"); }, 5), 0);
  d_.H().Advance(0.7);
  EXPECT_EQ(d_.CloseUp(), "");
  EXPECT_FALSE(d_.Locked());
  EXPECT_EQ(plat::ToInt(plat::Member(plat::Member(d_.P().profile_global(), "noskipgames"), "win_keytobook")), 1);
  EXPECT_TRUE(d_.Gone(keytobook_view::kGate));
  EXPECT_TRUE(d_.TakesInput(keytobook_view::kHallDoor));
  ExpectNoSeam();
}

TEST_F(Keytobook, ASolvedPlacementSavedWithoutTheWinWinsAtOpening) {
  // Every note is locked and takes no input, so no drop could bring the win; opening the close-up
  // has to.
  Enter(kb::solved);
  ASSERT_GE(d_.Until([&] { return d_.Done("win_keytobook"); }, 5), 0);
  d_.H().Advance(0.7);
  EXPECT_EQ(d_.CloseUp(), "");
  EXPECT_TRUE(d_.TakesInput(keytobook_view::kHallDoor));
  // A reload keeps the way open.
  d_.Reload();
  EXPECT_TRUE(d_.TakesInput(keytobook_view::kHallDoor));
  EXPECT_TRUE(d_.Gone(keytobook_view::kGate));
  ExpectNoSeam();
}

TEST_F(Keytobook, ANoteInHandWhenTheCloseUpClosesLiesOnTheFloorAgain) {
  Enter(Placement{0, 0, 0, 0, 2, 0, 0});
  ASSERT_NO_FATAL_FAILURE(DragTo(5, Field(kb::SlotAt(5))));
  d_.Settle();
  ASSERT_EQ(In().Held(), keytobook_view::Note(2));
  d_.Close();
  EXPECT_TRUE(In().Held().empty()) << "the pointer is free for the room";
  d_.Reload();
  d_.Open("zz_keytobook");
  d_.Settle();
  // Note 2 was already out of the record when it was pushed out, so closing has nothing to undo
  // and it is drawn on the floor.
  EXPECT_EQ(Now(), (Placement{0, 0, 0, 0, 5, 0, 0}));
  ExpectDrawn(Now(), "reopened");
  ExpectNoSeam();
}

TEST_F(Keytobook, TheWordsAloneSolveIt) {
  Enter();
  for (int n = 1; n <= kb::kNotes; ++n) {
    const std::optional<plat::Point> to = Said(n);
    ASSERT_TRUE(to) << d_.LookText();
    ASSERT_NO_FATAL_FAILURE(DragTo(n, *to));
    // The next note can be picked up only once this one's move has ended and the lock is off.
    d_.Settle();
  }
  ASSERT_GE(d_.Until([&] { return d_.Done("win_keytobook"); }, 5), 0);
  EXPECT_TRUE(d_.Look().empty()) << "no state lines once won";
  ExpectNoSeam();
}

}  // namespace
