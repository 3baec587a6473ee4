// Mobile bridge: the expansion file's answers and its completion message,
// and the records of analytics, pages, advertising and exit.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/mobile.h"

namespace {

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

TEST(Mobile, RecordsWhatTheLogicAsks) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
  m.Analytics(5, "mg_key");
  m.Analytics(3);
  EXPECT_EQ(m.AnalyticsEvents(), (std::vector<plat::AnalyticsEvent>{{5, "mg_key"}, {3, ""}}));
  m.OpenPage(plat::MobilePage::Support);
  m.OpenPage(plat::MobilePage::Rating);
  EXPECT_EQ(m.PagesOpened(), (std::vector<plat::MobilePage>{plat::MobilePage::Support, plat::MobilePage::Rating}));
  m.Advertising(1);
  EXPECT_EQ(m.AdvertisingCalls(), std::vector<int>{1});
  m.Exit();
  EXPECT_TRUE(m.ExitRequested());
  EXPECT_TRUE(h.TraceHas("[mobile] analytics 5 mg_key"));
  EXPECT_TRUE(h.TraceHas("[mobile] page rating"));
}

TEST(Mobile, OnlineStatePromotionAndRating) {
  hoatest::Harness h;
  plat::Mobile& m = h.P().mobile();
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
  EXPECT_TRUE(h.TraceHas("[mobile] page moregames"));
  EXPECT_TRUE(h.TraceHas("[mobile] promotion opened"));
}

}  // namespace
