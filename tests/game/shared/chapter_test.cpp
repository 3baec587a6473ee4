// The test chapter played through the real shell and switchers: chapter
// load, a close-up, a room switch, a level switch away and back, and the
// rebuild from the saved flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testchapter/testchapter.h"

namespace {

using ::testing::ElementsAre;
using testchapter::Log;

struct Look {
  bool key, note, chest_open, chest;
  friend bool operator==(const Look&, const Look&) = default;
};

Look LookOf(plat::Scene& s) {
  return {s.Visible("obj_box_key"), s.Visible("spr_attic_note"), s.Visible("spr_attic_chest_open"),
          s.Visible("obj_attic_chest")};
}

std::size_t TraceCount(hoatest::Harness& h, std::string_view needle) {
  std::size_t n = 0;
  for (const auto& l : h.TraceLines()) n += l.find(needle) != std::string::npos;
  return n;
}

TEST(TestChapter, PlayedLeftAndRebuiltFromTheSavedFlags) {
  testchapter::Fixture f;
  hoatest::Harness& h = f.H();
  plat::Scene& s = f.P().scene();

  // Chapter load: every room initialised and loaded, the profile saved once
  // before the start room's PreOpen; its Open follows half a second later.
  h.Start("testchapter");
  EXPECT_THAT(Log(), ElementsAre("testchapter.Start -", "hall.Init", "attic.Init", "hall.Load", "attic.Load", "save",
                                 "hall.PreOpen", "testchapter.Start end"));
  EXPECT_EQ(TraceCount(h, "rm_cellar"), 1u) << "a listed room without a module is one log line";
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");
  EXPECT_EQ(f.Common().GetPrevRoom(), std::optional<std::string>(""));
  EXPECT_EQ(f.Common().prg().current, "std");
  for (const char* name : {"get_key", "opn_chest", "use_key"})
    EXPECT_EQ(h.Progress(name), game::progress::NewRecord()) << name;
  Log().clear();
  h.Advance(0.5);
  EXPECT_THAT(Log(), ElementsAre("hall.Open"));

  // The close-up grows from the click point to its open point.
  Log().clear();
  ASSERT_TRUE(h.Click("gzz_hall_box"));
  EXPECT_TRUE(f.Common().IsInSubRoom());
  EXPECT_THAT(Log(), ElementsAre("zz_box.PreOpen"));
  h.Advance(1.0 / 60);
  EXPECT_NEAR(s.GetPos("zz_box").x, 300, 2);
  EXPECT_NEAR(s.GetPos("zz_box").y, 200, 2);
  h.Advance(0.5 - 1.0 / 60);
  EXPECT_EQ(s.GetPos("zz_box"), (plat::Point{480, 320}));
  EXPECT_THAT(Log(), ElementsAre("zz_box.PreOpen", "zz_box.Open"));
  EXPECT_FALSE(f.P().input().TakesInput("grm_hall_attic"));

  // The key: the hall's and the instant subscriber run at once, the attic's waits.
  Log().clear();
  ASSERT_TRUE(h.Click("obj_box_key"));
  EXPECT_THAT(Log(), ElementsAre("sub get_key hall", "sub get_key instant"));
  EXPECT_EQ(f.Common().cmn().event_queue.Size(), 1u);
  ASSERT_TRUE(h.Click("obj_box_close"));
  EXPECT_FALSE(f.Common().IsInSubRoom());
  h.Advance(0.5);
  EXPECT_TRUE(f.P().input().TakesInput("grm_hall_attic"));

  // The room switch: the attic's pending subscriber first, then the protocol
  // around the black, the save at full black; the flag from the fade's start
  // (after PreClose) until the attic's Open has returned.
  Log().clear();
  ASSERT_TRUE(h.Click("grm_hall_attic"));
  EXPECT_THAT(Log(), ElementsAre("sub get_key attic", "hall.PreClose"));
  EXPECT_TRUE(testchapter::ChangeInProgress(f.P()));
  EXPECT_EQ(f.Common().GetCurrentRoom(), std::optional<std::string>("rm_attic"));
  EXPECT_EQ(f.Common().GetPrevRoom(), std::optional<std::string>("rm_hall"));
  h.Advance(0.45);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");
  h.Advance(0.1);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_attic");
  EXPECT_THAT(Log(), ElementsAre("sub get_key attic", "hall.PreClose", "hall.Close *", "save", "attic.PreOpen *"));
  h.Advance(0.5);
  EXPECT_EQ(Log().back(), "attic.Open *");
  EXPECT_FALSE(testchapter::ChangeInProgress(f.P()));

  ASSERT_TRUE(h.Click("obj_attic_chest"));
  EXPECT_EQ(Log().back(), "sub opn_chest attic");
  const Look left = LookOf(s);
  EXPECT_EQ(left, (Look{false, true, true, false}));

  // Away: the platform saves, the run is torn down, nothing waits.
  f.Run([&] { f.Common().LevelSwitch("testaway"); });
  EXPECT_EQ(Log().back(), "testaway.Start -");
  EXPECT_TRUE(f.Common().cmn().event_queue.Empty());
  EXPECT_FALSE(s.Exists("rm_attic"));

  // And back: the saved room, rebuilt by the re-queued subscribers.
  Log().clear();
  f.Run([&] { f.Common().LevelSwitch("testchapter"); });
  EXPECT_THAT(Log(), ElementsAre("testchapter.Start -", "hall.Init", "attic.Init", "hall.Load", "attic.Load",
                                 "sub get_key instant", "sub get_key attic", "sub opn_chest attic", "save",
                                 "attic.PreOpen", "testchapter.Start end"));
  h.Advance(0.5);
  Log().clear();
  ASSERT_TRUE(h.Click("grm_attic_hall"));
  EXPECT_THAT(Log(), ElementsAre("sub get_key hall", "attic.PreClose"));
  h.Advance(1.0);
  EXPECT_EQ(LookOf(s), left);
  EXPECT_TRUE(f.Common().cmn().event_queue.Empty());

  // What the store holds is what the player left.
  EXPECT_TRUE(f.P().profiles().Load());
  EXPECT_EQ(h.Progress("opn_chest"), game::progress::NewRecord(1));
  EXPECT_EQ(game::progress::SavedRoom(f.P()), "rm_hall");
  EXPECT_EQ(plat::Str(game::progress::Common(f.P(), "std")["chapter"]), "testchapter");
}

}  // namespace
