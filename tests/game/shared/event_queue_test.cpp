// Story-event subscribers and the event queue of the shell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

TEST_F(EventQueueTest, APlaceFirstNamedDuringItsOwnScanStillRunsInThatScan) {
  // "rm_new" is unknown when the scan starts; a subscriber registers and
  // queues one for it: the plain queue would reach it in the same scan.
  C().AddSubscriber("use_first", [this] {
    log_.push_back("first");
    C().AddSubscriber("use_late", Rec("late"), "rm_new");
    C().AddSubscribersToQueue("use_late");
  });
  C().AddSubscribersToQueue("use_first");
  C().CallRoomEventHandlers("rm_new");
  EXPECT_THAT(log_, ElementsAre("first", "late"));
  EXPECT_TRUE(C().cmn().event_queue.Empty());
}

TEST_F(EventQueueTest, ClearingTheTableKeepsWaitingAndRunningRecords) {
  // Waiting entries still run after the table is cleared; their names are gone.
  C().AddSubscriber("use_w", Rec("w"), "rm_w");
  C().AddSubscribersToQueue("use_w");
  C().cmn().subscribers.clear();
  C().AddSubscribersToQueue("use_w");
  EXPECT_EQ(C().cmn().event_queue.Size(), 1u);
  C().CallRoomEventHandlers("rm_w");
  EXPECT_THAT(log_, ElementsAre("w"));

  // A subscriber clearing the table, and adding more than a block of records,
  // while it runs: its own operation and captures stay valid to its end.
  log_.clear();
  const std::string tag = "a text too long to be kept in place by any string";
  C().AddSubscriber("use_c", [this, tag] {
    C().cmn().subscribers.clear();
    for (int i = 0; i < 600; ++i) C().AddSubscriber("use_more", Rec("more"), "rm_elsewhere");
    log_.push_back(tag);
  });
  C().AddSubscriber("use_c", Rec("after"));
  C().CallEventHandler("use_c", "rm_c");
  EXPECT_THAT(log_, ElementsAre(tag, "after"));
  C().AddSubscribersToQueue("use_c");
  EXPECT_EQ(C().cmn().event_queue.Size(), 0u) << "the name went with the clear";
  C().AddSubscribersToQueue("use_more");
  EXPECT_EQ(C().cmn().event_queue.Size(), 600u);
}

TEST_F(EventQueueTest, ANameAddedAgainAfterAClearHasOnlyItsNewRecords) {
  auto& subs = C().cmn().subscribers;
  C().AddSubscriber("use_a", Rec("old_a"));
  C().AddSubscriber("use_b", Rec("old_b"));
  C().AddSubscriber("use_a", Rec("old_a2"), "rm_a");
  subs.clear();
  EXPECT_TRUE(subs.empty());
  EXPECT_EQ(subs.Find("use_a"), nullptr);
  // The names come back in another order, one of them split by the other.
  C().AddSubscriber("use_b", Rec("new_b"));
  C().AddSubscriber("use_a", Rec("new_a"), "rm_a");
  C().AddSubscriber("use_b", Rec("new_b2"));
  EXPECT_EQ(subs.size(), 2u);
  C().CallEventHandler("use_a", "rm_a");
  C().CallEventHandler("use_b", "rm_a");
  EXPECT_THAT(log_, ElementsAre("new_a", "new_b", "new_b2"));

  // A table that held very many names forgets them all at a clear.
  for (int i = 0; i < 5000; ++i) C().AddSubscriber("use_n" + std::to_string(i), nullptr);
  subs.clear();
  EXPECT_TRUE(subs.empty());
  EXPECT_EQ(subs.Find("use_n7"), nullptr);
  log_.clear();
  C().AddSubscriber("use_n7", Rec("n7"));
  C().AddSubscriber("use_a", Rec("a"));
  EXPECT_EQ(subs.size(), 2u);
  C().CallEventHandler("use_n7", "rm_a");
  C().CallEventHandler("use_a", "rm_a");
  EXPECT_THAT(log_, ElementsAre("n7", "a"));
}

TEST_F(EventQueueTest, OperationsOfEveryKindRunAndAreReleasedWithTheTable) {
  auto held = std::make_shared<int>(0);
  int runs = 0;
  std::function<void()> wrapped = [&runs] { ++runs; };
  std::function<void()> empty;
  struct Big {
    std::shared_ptr<int> p;
    int* runs;
    char pad[64] = {};
    void operator()() const { ++*runs; }
  };
  static int plain_runs = 0;
  plain_runs = 0;
  void (*plain)() = [] { ++plain_runs; };
  void (*null_plain)() = nullptr;
  C().AddSubscriber("use_k", [held, &runs] { runs += *held + 1; });  // captures in place
  C().AddSubscriber("use_k", Big{held, &runs});                      // too big: on the heap
  C().AddSubscriber("use_k", wrapped);
  C().AddSubscriber("use_k", empty);  // queued, runs nothing
  C().AddSubscriber("use_k", plain);
  C().AddSubscriber("use_k", null_plain);
  C().AddSubscribersToQueue("use_k");
  EXPECT_EQ(C().cmn().event_queue.Size(), 6u);
  EXPECT_EQ(held.use_count(), 3);
  C().CallRoomEventHandlers("rm_k");
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(plain_runs, 1);
  C().cmn().subscribers.clear();
  EXPECT_EQ(held.use_count(), 1) << "an idle clear releases the captures";
}

// The queue against the plain model of it: one list in queue order, a scan
// walking it from the front with its length read again at every step, taken
// entries left as holes until the outermost scan ends. Subscribers queue
// further names, fire steps and scan other places from inside a scan.
struct Action {
  enum Kind { kNone, kQueue, kFire, kScan } kind = kNone;
  int name = 0;
  int room = 0;
};
struct Sub {
  std::string tag;
  int room;  // index into kPlaces; 0 is instant
  Action act;
};
constexpr const char* kPlaces[] = {"instant", "rm_a", "rm_b", "rm_c"};

class Model {
 public:
  explicit Model(const std::vector<std::vector<Sub>>& subs) : subs_(subs) {}
  void Queue(int name) {
    for (const Sub& s : subs_[name]) q_.push_back(&s);
  }
  void Scan(int room) {
    ++running_;
    for (std::size_t i = 0; i < q_.size(); ++i) {
      const Sub* s = q_[i];
      if (!s || (s->room != room && s->room != 0)) continue;
      q_[i] = nullptr;
      Run(*s);
    }
    if (--running_ == 0) std::erase(q_, nullptr);
  }
  void Fire(int name, int room) {
    Queue(name);
    Scan(room);
  }
  std::vector<std::string> log;
  // The places of the waiting entries, in order.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> out;
    for (const Sub* s : q_)
      if (s) out.push_back(kPlaces[s->room]);
    return out;
  }

 private:
  void Run(const Sub& s) {
    log.push_back(s.tag);
    if (s.act.kind == Action::kQueue) Queue(s.act.name);
    if (s.act.kind == Action::kFire) Fire(s.act.name, s.act.room);
    if (s.act.kind == Action::kScan) Scan(s.act.room);
  }
  const std::vector<std::vector<Sub>>& subs_;
  std::vector<const Sub*> q_;
  int running_ = 0;
};

TEST_F(EventQueueTest, RunsInTheOrderOfThePlainQueueThroughNestedScansAndQueueing) {
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 20; ++round) {
    C().cmn().subscribers.clear();
    log_.clear();
    constexpr int kNames = 12;
    std::vector<std::vector<Sub>> subs(kNames);
    for (int n = 0; n < kNames; ++n) {
      const unsigned count = 1 + next(3);
      for (unsigned k = 0; k < count; ++k) {
        Sub s{std::to_string(n) + "." + std::to_string(k), static_cast<int>(next(4)), {}};
        // Only to later names, so the chains end.
        if (n + 1 < kNames && next(3) == 0) {
          s.act.kind = static_cast<Action::Kind>(1 + next(3));
          s.act.name = n + 1 + static_cast<int>(next(static_cast<unsigned>(kNames - n - 1)));
          s.act.room = 1 + static_cast<int>(next(3));
        }
        subs[n].push_back(s);
      }
    }
    for (int n = 0; n < kNames; ++n)
      for (const Sub& s : subs[n]) {
        const std::string name = "step_" + std::to_string(n);
        auto func = [this, s] {
          log_.push_back(s.tag);
          const std::string target = "step_" + std::to_string(s.act.name);
          if (s.act.kind == Action::kQueue) C().AddSubscribersToQueue(target);
          if (s.act.kind == Action::kFire) C().CallEventHandler(target, kPlaces[s.act.room]);
          if (s.act.kind == Action::kScan) C().CallRoomEventHandlers(kPlaces[s.act.room]);
        };
        if (s.room == 0)
          C().AddSubscriber(name, func);
        else
          C().AddSubscriber(name, func, kPlaces[s.room]);
      }
    Model model(subs);
    for (int step = 0; step < 30; ++step) {
      const int name = static_cast<int>(next(kNames));
      const int room = 1 + static_cast<int>(next(3));
      if (next(2) == 0) {
        C().AddSubscribersToQueue("step_" + std::to_string(name));
        model.Queue(name);
      } else {
        C().CallEventHandler("step_" + std::to_string(name), kPlaces[room]);
        model.Fire(name, room);
      }
    }
    // Emptied place by place (a scan may queue for a place already passed),
    // comparing what waits, in order, before each scan.
    for (int pass = 0; pass < 5 && !model.Waiting().empty(); ++pass)
      for (int room = 1; room <= 3; ++room) {
        std::vector<std::string> waiting;
        for (const auto& e : C().cmn().event_queue.Entries()) waiting.push_back(e->room);
        EXPECT_EQ(waiting, model.Waiting()) << "round " << round;
        EXPECT_EQ(C().cmn().event_queue.Size(), waiting.size());
        C().CallRoomEventHandlers(kPlaces[room]);
        model.Scan(room);
      }
    ASSERT_EQ(log_, model.log) << "round " << round;
    EXPECT_TRUE(C().cmn().event_queue.Empty());
  }
}

}  // namespace
