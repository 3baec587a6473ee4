// The console's frame on chapter 1: the progress walk over a fixture list
// of eight names with subscribers in two rooms, the hot keys by review mode
// and console state, and the read-outs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cheater_fixture.h"
#include "game/shared/hubs.h"
#include "platform/flights.h"

namespace {

using cheatertest::Console;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Puts the chapter's progress walk through its cases and compares three traces of it: which names
// end up done, which subscribers ran, and what the console displays. The Walk fixture starts a
// game and registers callbacks that append their name to ran_, so one vector records both the
// choice of subscribers and their order. Console calls go through Run, and waiting effects need
// Advance before they can be checked. The key tests build a fresh console per row, because review
// mode and progress would otherwise carry over.
const std::vector<std::string> kEight = {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"};

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.Begin();
    // Subscribers: n2 and n5 in the study, n3 in the attic of another room, n4 instant.
    g_.Run([&] {
      game::CmnHub& cmn = g_.Hubs().cmn;
      // n1, n6 and n8 get no subscriber, so a walk marks them without leaving a trace in ran_. The
      // callback copies its name, since the list looped over is a temporary that is gone when a
      // walk runs the callback.
      for (const auto& [name, room] : std::vector<std::pair<std::string, std::string>>{
               {"n2", "rm_doctorstudy"}, {"n3", "ho_debris"}, {"n4", "instant"}, {"n5", "rm_doctorstudy"},
               {"n7", "ho_debris"}})
        cmn.AddSubscriber(name, [this, name] { ran_.push_back(name); }, room);
    });
  }
  Console g_;
  // Grows across walks within one test, so clear it before a walk whose callbacks are to be judged
  // alone.
  std::vector<std::string> ran_;
};

struct WalkCase {
  const char* what;
  std::vector<std::string> done;  // before the walk
  // When true, up_to is not read, and the rows put 0 there.
  bool step;                      // Step, else the walk up to `up_to`
  // Position in the list counted from 1 and included in the walk: 6 goes up to and including n6.
  int up_to;
  std::vector<std::string> done_after;
  std::vector<std::string> ran;  // subscribers run in the study, in order
};

// In the third row n1 and n3 are done, so the walk starts at position 2 and marks n2, n4, n5 and
// n6. n3 is skipped with its subscriber, and n6 has none, which leaves n2, n4, n5 in ran_. In the
// last row the first open name is at 4, beyond the limit of 2, so nothing happens.
TEST_F(Walk, MarksInListOrderAndRunsOnlyTheSubscribersOfTheRoomInPlay) {
  const std::vector<WalkCase> cases = {
      {"a step marks the first name not done only", {"n1"}, true, 0, {"n1", "n2"}, {"n2"}},
      {"every name done: nothing marked", kEight, true, 0, kEight, {}},
      {"up to a name: each one not done up to it", {"n1", "n3"}, false, 6,
       {"n1", "n2", "n3", "n4", "n5", "n6"}, {"n2", "n4", "n5"}},
      {"up to a name before the first not done: nothing", {"n1", "n2", "n3"}, false, 2, {"n1", "n2", "n3"}, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_.Names(kEight, c.done);
    ran_.clear();
    // Compared after the walk: marking progress must not move the room the player would return to.
    const std::string saved = game::progress::SavedRoom(g_.P());
    g_.Run([&] {
      if (c.step)
        g_.C().Step();
      else
        g_.C().ProgressExecute(g_.C().ProgressFind(), c.up_to);
    });
    // Collected in list order, so the comparison does not depend on the order of marking.
    std::vector<std::string> done;
    for (const std::string& n : kEight)
      if (g_.Done(n)) done.push_back(n);
    EXPECT_EQ(done, c.done_after);
    EXPECT_EQ(ran_, c.ran);
    // The result of Find is dereferenced unchecked, so every name in kEight needs a record here.
    for (const std::string& n : kEight) EXPECT_FALSE(game::progress::IsStarted(*game::progress::Find(g_.P(), n)));
    EXPECT_FALSE(g_.C().is_progress_executing_now);
    EXPECT_EQ(game::progress::SavedRoom(g_.P()), saved);
    // Whatever a walk left waiting must not run during the next row.
    g_.Hubs().cmn.event_queue.Clear();
  }
}

TEST_F(Walk, SubscribersOfAnotherRoomWaitUntilItIsEntered) {
  g_.Names(kEight);
  g_.Run([&] { g_.C().ProgressExecute(1, 8); });
  EXPECT_THAT(ran_, ElementsAre("n2", "n4", "n5"));
  // Forget the first batch, so that the next check sees just what entering the room released.
  ran_.clear();
  g_.Run([&] { g_.Common().GotoRoom("ho_debris", 0); });
  g_.H().Advance(3);
  EXPECT_THAT(ran_, ElementsAre("n3", "n7"));
}

TEST_F(Walk, ANameWithoutARecordIsPassedOverAndNothingIsCreated) {
  g_.Names(kEight, {"n1"});
  // The name stays in the list while its record goes. Step then has to move on to n3, and the null
  // Find below shows that no record was made along the way.
  game::progress::CurrentTable(g_.P()).erase("n2");
  g_.Run([&] { g_.C().Step(); });
  EXPECT_EQ(game::progress::Find(g_.P(), "n2"), nullptr);
  EXPECT_TRUE(g_.Done("n3"));
  EXPECT_EQ(g_.C().ProgressFindName(), "n4");
}

TEST(ConsoleWalk, RightAfterTheStartTheWalkTakesTheRoomInPlayAndKeepsIt) {
  Console g;
  g.Begin();
  // As before the first switch has passed its black screen.
  g.Run([&] { g.C().UpdateRoom(""); });
  g.Names(kEight);
  g.Run([&] { g.C().Step(); });
  EXPECT_EQ(g.C().CurrentRoom(), "rm_doctorstudy");
}

TEST(ConsoleWalk, AWalkedItemReachesTheBarWithoutAFlight) {
  Console g;
  g.Begin();
  // Start-up may have logged flights of its own; the check is about those of the walk.
  g.P().flights().ClearLog();
  const auto& names = g.Hubs().game.progress_names;
  // The walk counts from 1 and find gives an offset from 0, hence the + 1: the first name is
  // position 1.
  const int at = static_cast<int>(std::find(names.begin(), names.end(), "get_goldenring") - names.begin()) + 1;
  g.Run([&] { g.C().ProgressExecute(g.C().ProgressFind(), at); });
  g.H().Advance(1);
  EXPECT_TRUE(g.Done("get_goldenring"));
  EXPECT_TRUE(g.S().Exists("inv_goldenring"));
  EXPECT_THAT(g.P().flights().Log(), IsEmpty());
}

// --- hot keys --------------------------------------------------------------------------------

struct KeyCase {
  // Rows pin the effect per code: 81 marks a name unless review mode is on, 19 and 123 switch
  // review mode on, and 65 and 107 change nothing checked here.
  int key;
  bool review;  // review mode on at the press
  bool shown;   // console shown
  bool steps;   // one progress name marked
  bool review_after;
};

TEST(ConsoleKeys, ActByKeyAndReviewModeWhetherTheConsoleIsShownOrNot) {
  const std::vector<KeyCase> cases = {
      {81, false, false, true, false}, {81, false, true, true, false}, {81, true, false, false, true},
      {81, true, true, false, true},   {19, false, false, false, true}, {123, false, true, false, true},
      {65, false, true, false, false}, {107, false, true, false, false}, {189, true, false, false, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + (c.review ? " review" : "") + (c.shown ? " shown" : ""));
    Console g;
    g.Begin();
    if (c.shown) g.Show();
    // Enters review mode by the key that the table itself shows switching it on.
    if (c.review) g.Key(19);
    // Read before the press, because a step moves the first open name along.
    const std::string first = g.C().ProgressFindName();
    g.Key(c.key);
    EXPECT_EQ(g.Done(first), c.steps);
    EXPECT_EQ(g.C().ReviewOn(), c.review_after);
    EXPECT_EQ(g.C().OnScreen(), c.shown);
  }
}

TEST(ConsoleKeys, AltF1ShowsAndHidesTheConsoleWhichComesBackHiddenAfterAChapterStart) {
  Console g;
  g.Begin();
  EXPECT_FALSE(g.S().Seen("cheater"));
  g.Show();
  EXPECT_TRUE(g.S().Seen("cheater"));
  EXPECT_TRUE(g.P().input().TakesInput("spr_cheater_but"));
  // The same call toggles, so this second one hides the console again.
  g.Show();
  EXPECT_FALSE(g.S().Seen("cheater"));
  g.Show();
  g.Begin();
  EXPECT_FALSE(g.S().Seen("cheater"));
  EXPECT_FALSE(g.C().OnScreen());
}

// The second request comes at 0.3 s. At 0.8 s the old text still stands and at 1.0 s the new one
// does, so the delay is over 0.5 s and at most 0.7 s. zz_one would have been due by 0.7 s, so its
// absence at 0.8 s proves that the later request replaced it.
TEST(ConsoleReadOuts, ARoomChangeClearsTheCloseUpAndTwoCloseUpsLeaveTheSecond) {
  Console g;
  g.Begin();
  g.Run([&] {
    g.C().UpdateSubroom("zz_first");
    g.C().StartUpdateSubroom("zz_one");
  });
  g.H().Advance(0.3);
  g.Run([&] { g.C().StartUpdateSubroom("zz_two"); });
  g.H().Advance(0.5);
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_subroom"), "zz_first");
  g.H().Advance(0.2);
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_subroom"), "zz_two");
  g.Run([&] { g.Common().GotoRoom("ho_debris", 0); });
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_room"), "ho_debris");
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_subroom"), "");
}

}  // namespace
