// Mobile bridge: the expansion file's answers, its download reports and completion message,
// and the records of analytics, pages, advertising and exit.
#include <gtest/gtest.h>

#include <vector>

#include "harness/harness.h"
#include "platform/mobile.h"

namespace {

// Plays both sides of the mobile bridge: setters and reports stand for the device, and the other
// calls for the game logic. Results are read back from the bridge's own records, from the trace
// and from messages on the bus. Reports are posted and not sent at once, so the tests subscribe
// first, then report, then advance the clock by one frame before they look at what arrived.
TEST(Mobile, ExpansionFileAnswersAndCompletion) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
  EXPECT_EQ(m.PrepareExpansion(), "ready");
  for (const char* state : {"download", "error", "busy"}) {
    m.SetExpansionState(state);
    EXPECT_EQ(m.PrepareExpansion(), state);
  }
  int completed = 0;
  h.P().bus().Subscribe(plat::msg::kDownloadCompleted, [&](const plat::Value&) { ++completed; });
  m.SetExpansionState("download");
  m.CompleteDownload();
  EXPECT_EQ(completed, 0);  // posted: delivered by the clock
  h.Advance(h.P().FrameTime());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(m.PrepareExpansion(), "ready");
  EXPECT_EQ(m.PrepareCount(), 5);
}

TEST(Mobile, DownloadProgressAndStateArePosted) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
  std::vector<plat::Value> progress, states;
  h.P().bus().Subscribe(plat::msg::kDownloadProgress, [&](const plat::Value& v) { progress.push_back(v); });
  h.P().bus().Subscribe(plat::msg::kDownloadState, [&](const plat::Value& v) { states.push_back(v); });
  // The arguments are total, progress, remaining time and speed, in that order; the message below
  // carries them under these names.
  m.ReportDownloadProgress(100, 50, 12, 3.5);
  m.ReportDownloadState(4);
  m.ReportDownloadState(15);  // no state of the downloader's
  EXPECT_TRUE(progress.empty());  // posted: delivered by the clock
  h.Advance(h.P().FrameTime());
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], (plat::Value{{"total", 100.0}, {"progress", 50.0}, {"remainingTime", 12.0}, {"speed", 3.5}}));
  // The unknown code 15 is not dropped: it is posted with its number and the fallback name.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], (plat::Value{{"stateCode", 4}, {"state", "OBB_STATE_DOWNLOADING"}}));
  EXPECT_EQ(states[1], (plat::Value{{"stateCode", 15}, {"state", "OBB_STATE_UNKOWN"}}));
  EXPECT_TRUE(h.TraceHas("[mobile] download progress 50 of 100"));
  EXPECT_TRUE(h.TraceHas("[mobile] download state 4 OBB_STATE_DOWNLOADING"));
}

TEST(Mobile, DownloadStateNames) {
  struct Case {
    int code;
    const char* name;
  };
  // Takes both ends of the known range, 1 and 19, and codes around the gap at 15. The codes just
  // outside the range, 0 and 20, and a negative one must give the fallback name.
  for (const Case c : {Case{1, "OBB_STATE_IDLE"}, Case{5, "OBB_STATE_COMPLETED"},
                       Case{6, "OBB_STATE_PAUSED_NETWORK_UNAVAILABLE"}, Case{14, "OBB_STATE_PAUSED_SDCARD_UNAVAILABLE"},
                       Case{16, "OBB_STATE_FAILED_FETCHING_URL"}, Case{19, "OBB_STATE_FAILED"},
                       Case{0, "OBB_STATE_UNKOWN"}, Case{15, "OBB_STATE_UNKOWN"}, Case{20, "OBB_STATE_UNKOWN"},
                       Case{-1, "OBB_STATE_UNKOWN"}})
    EXPECT_EQ(plat::DownloadStateName(c.code), c.name) << c.code;
}

TEST(Mobile, RecordsWhatTheLogicAsks) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
  m.Analytics(5, "mg_key");
  m.Analytics(3);
  // An event sent without a name is recorded with an empty one, in the order of the calls.
  EXPECT_EQ(m.AnalyticsEvents(), (std::vector<plat::AnalyticsEvent>{{5, "mg_key"}, {3, ""}}));
  m.OpenPage(plat::MobilePage::Support);
  m.OpenPage(plat::MobilePage::Rating);
  EXPECT_EQ(m.PagesOpened(), (std::vector<plat::MobilePage>{plat::MobilePage::Support, plat::MobilePage::Rating}));
  m.Advertising(1);
  EXPECT_EQ(m.AdvertisingCalls(), std::vector<int>{1});
  m.ReportGameplayProgress("level_4");
  EXPECT_EQ(m.ProgressReports(), std::vector<std::string>{"level_4"});
  m.Exit();
  EXPECT_TRUE(m.ExitRequested());
  EXPECT_TRUE(h.TraceHas("[mobile] gameplay progress level_4"));
  EXPECT_TRUE(h.TraceHas("[mobile] analytics 5 mg_key"));
  EXPECT_TRUE(h.TraceHas("[mobile] page rating"));
}

TEST(Mobile, OnlineStatePromotionAndRating) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
  // The state of a new bridge before anything is set: online, promotion not pressed, not rated.
  EXPECT_TRUE(m.IsOnline());
  EXPECT_FALSE(m.PromotionPressed());
  EXPECT_FALSE(m.Rated());
  m.SetOnline(false);
  EXPECT_FALSE(m.IsOnline());
  // The player's press of the promotion is what the bridge reports afterwards.
  m.OpenPromotion();
  EXPECT_TRUE(m.PromotionPressed());
  m.SetRated(true);
  EXPECT_TRUE(m.Rated());
  m.OpenPage(plat::MobilePage::Forum);
  m.OpenPage(plat::MobilePage::MoreGames);
  EXPECT_TRUE(h.TraceHas("[mobile] page forum"));
  // The trace writes the page's name in lower case and as one word.
  EXPECT_TRUE(h.TraceHas("[mobile] page moregames"));
  EXPECT_TRUE(h.TraceHas("[mobile] promotion opened"));
}

}  // namespace
