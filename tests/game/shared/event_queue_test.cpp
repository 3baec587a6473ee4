// Story-event subscribers and the event queue of the shell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testchapter/testchapter.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { f_.H().Start("testaway"); }
  game::common& C() { return f_.Common(); }
  // A subscriber that records its tag.
  std::function<void()> Rec(std::string tag) {
    return [this, tag] { log_.push_back(tag); };
  }
  testchapter::Fixture f_;
  std::vector<std::string> log_;
};

TEST_F(EventQueueTest, RunsInRegistrationOrderAndPlaceBoundOnesWaitForTheirPlace) {
  C().AddSubscriber("get_snowball", Rec("instant"));
  C().AddSubscriber("get_snowball", Rec("living"), "rm_apartmentlivingroom");

  // Fired where its place is shown: both, in registration order.
  C().CallEventHandler("get_snowball", "rm_apartmentlivingroom");
  EXPECT_THAT(log_, ElementsAre("instant", "living"));
  EXPECT_TRUE(C().cmn().event_queue.Empty());

  // Fired twice elsewhere: the instant one each time, the bound one waits twice.
  log_.clear();
  C().CallEventHandler("get_snowball", "rm_kitchen");
  C().CallEventHandler("get_snowball", "rm_kitchen");
  EXPECT_THAT(log_, ElementsAre("instant", "instant"));
  EXPECT_EQ(C().cmn().event_queue.Size(), 2u);
  log_.clear();
  C().CallRoomEventHandlers("rm_kitchen");  // nothing pending there
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(C().cmn().event_queue.Size(), 2u);
  C().CallRoomEventHandlers("rm_apartmentlivingroom");
  EXPECT_THAT(log_, ElementsAre("living", "living"));
  EXPECT_TRUE(C().cmn().event_queue.Empty());
}

TEST_F(EventQueueTest, WithoutARoomTheRoomOnScreenIsScanned) {
  C().AddSubscriber("opn_door", Rec("door"), "rm_hall");
  C().CallEventHandler("opn_door");  // no room on screen: "" is scanned
  EXPECT_THAT(log_, IsEmpty());
  C().CallEventHandler("no_subscribers", "rm_hall");  // still scans the place
  EXPECT_THAT(log_, ElementsAre("door"));
}

TEST_F(EventQueueTest, ANameQueuedDuringAScanRunsLaterInTheSameScan) {
  C().AddSubscriber("use_a", [this] {
    log_.push_back("a");
    C().AddSubscribersToQueue("use_b");
  }, "rm_x");
  C().AddSubscriber("use_b", Rec("b instant"));
  C().AddSubscriber("use_c", Rec("c"), "rm_x");
  C().AddSubscribersToQueue("use_a");
  C().AddSubscribersToQueue("use_c");
  C().CallRoomEventHandlers("rm_x");
  EXPECT_THAT(log_, ElementsAre("a", "c", "b instant"));
}

TEST_F(EventQueueTest, ANestedScanRemovingEntriesInFrontSkipsNothing) {
  // Queue: [b1 (rm_b), a1 (rm_a, fires a step for rm_b), a2, a3 (rm_a)].
  // The nested scan takes b1, in front of the outer scan's position; the
  // outer scan must still run a2 and a3.
  C().AddSubscriber("step_b", Rec("b1"), "rm_b");
  C().AddSubscriber("step_a", [this] {
    log_.push_back("a1");
    C().CallEventHandler("step_none", "rm_b");
  }, "rm_a");
  C().AddSubscriber("step_a", Rec("a2"), "rm_a");
  C().AddSubscriber("step_a", Rec("a3"), "rm_a");
  C().AddSubscriber("step_z", Rec("z"), "rm_z");
  C().AddSubscribersToQueue("step_b");
  C().AddSubscribersToQueue("step_a");
  C().AddSubscribersToQueue("step_z");
  C().CallRoomEventHandlers("rm_a");
  EXPECT_THAT(log_, ElementsAre("a1", "b1", "a2", "a3"));
  // Entries of other places stay, in order.
  ASSERT_EQ(C().cmn().event_queue.Size(), 1u);
  EXPECT_EQ(C().cmn().event_queue.Entries()[0]->room, "rm_z");
}

TEST_F(EventQueueTest, AnEntryLeavesBeforeItRunsAndARecordStandsOncePerQueueing) {
  int runs = 0;
  C().AddSubscriber("use_x", [&] {
    ++runs;
    // Scanning again from inside must not run this entry a second time.
    C().CallRoomEventHandlers("rm_x");
  }, "rm_x");
  C().AddSubscribersToQueue("use_x");
  C().AddSubscribersToQueue("use_x");
  const auto entries = C().cmn().event_queue.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], entries[1]) << "the queue holds the map's very record";
  C().CallRoomEventHandlers("rm_x");
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(C().cmn().event_queue.Empty());
}

TEST_F(EventQueueTest, ASubscriberWithoutAnOperationIsQueuedAndRunsNothing) {
  C().AddSubscriber("use_y", nullptr, "rm_y");
  C().AddSubscriber("use_y", Rec("y"), "rm_y");
  C().cmn().AddSubscribersToQueue("use_y");
  EXPECT_EQ(C().cmn().event_queue.Size(), 2u);
  C().cmn().ExecuteQueue("rm_y");
  EXPECT_THAT(log_, ElementsAre("y"));
  EXPECT_TRUE(C().cmn().event_queue.Empty());
}

}  // namespace
