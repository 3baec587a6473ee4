// Review marks on chapter 1: placement of the note, empty notes, resizing
// while dragging, the link band, ending while typing, and the screenshot
// that ends the review (one, however often the key is pressed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cheater_fixture.h"

namespace {

using cheatertest::Console;

class Review : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.Begin();
    g_.Key(19);
    ASSERT_TRUE(g_.C().ReviewOn());
  }
  // A mark at (x, y) with its note typed and entered ("" leaves it empty).
  void Pin(double x, double y, const std::string& note, bool enter = true) {
    g_.TapAt({x, y});
    const std::string ted = "ted_cheater_review_field_text_" + std::to_string(g_.C().ReviewMarkCount());
    if (!note.empty()) g_.Run([&] { g_.P().input().Type(ted, note); });
    if (enter) g_.Run([&] { g_.P().input().Submit(ted); });
  }
  std::string M(int n) { return "spr_cheater_review_field_mark_" + std::to_string(n); }
  std::string B(int n) { return "spr_cheater_review_field_back_" + std::to_string(n); }
  Console g_;
};

TEST_F(Review, TheNoteStandsOnTheSideAwayFromTheNearerEdge) {
  double y = 100;
  for (const auto& [x, note_x] : std::vector<std::pair<double, double>>{{512, 698}, {513, 327}, {100, 286}}) {
    y += 150;
    const int before = g_.C().ReviewMarkCount();
    Pin(x, y, "n");
    const int n = g_.C().ReviewMarkCount();
    ASSERT_EQ(n, before + 1);
    EXPECT_EQ(g_.S().GetPos(B(n)).x, note_x) << x;
    EXPECT_EQ(g_.S().GetPos(B(n)).y, y);
  }
}

TEST_F(Review, AnEmptyNoteTakesItsMarkAwayAndTheNumbersGoOn) {
  Pin(200, 200, "");
  EXPECT_FALSE(g_.S().Exists(M(1)));
  EXPECT_FALSE(g_.S().Exists(B(1)));
  EXPECT_FALSE(g_.S().Exists("grd_cheater_review_field_link_1"));
  Pin(300, 300, "kept");
  EXPECT_TRUE(g_.S().Exists(M(2)));
  EXPECT_EQ(g_.S().ShownText("txt_cheater_review_field_text_2"), "kept");
  EXPECT_FALSE(g_.S().Exists("ted_cheater_review_field_text_2"));
  // A click while a note is typed makes no mark.
  Pin(400, 400, "x", false);
  g_.TapAt({600, 600});
  EXPECT_EQ(g_.C().ReviewMarkCount(), 3);
}

TEST_F(Review, PlusAndMinusResizeOnlyTheMarkBeingDragged) {
  Pin(300, 300, "a");
  g_.Key(107);
  EXPECT_EQ(g_.S().Get(M(1), plat::Prop::ScaleX), 1);
  const plat::Point at = g_.S().ToField(M(1));
  g_.Run([&] {
    g_.P().input().PointerMove(at);
    g_.P().input().PointerDown(at);
    g_.P().input().PointerMove({at.x + 20, at.y});
  });
  g_.Key(107);
  g_.Key(187);
  g_.Key(109);
  g_.Run([&] { g_.P().input().PointerUp({at.x + 20, at.y}); });
  EXPECT_NEAR(g_.S().Get(M(1), plat::Prop::ScaleX), 1.1, 1e-9);
  EXPECT_NEAR(g_.S().Get(M(1), plat::Prop::ScaleY), 1.1, 1e-9);
  EXPECT_EQ(g_.S().GetPos(M(1)).x, at.x + 20);
  g_.Key(189);
  EXPECT_NEAR(g_.S().Get(M(1), plat::Prop::ScaleX), 1.1, 1e-9);
}

struct LinkCase {
  const char* side;
  plat::Point mark, back;
  plat::Point mark_end, back_end;
};

TEST_F(Review, TheLinkRunsFromTheMarksEdgeToTheNotesEdge) {
  Pin(300, 300, "a");
  const std::vector<LinkCase> cases = {
      {"right", {300, 300}, {600, 300}, {332, 300}, {450, 300}},
      {"left", {700, 300}, {300, 300}, {668, 300}, {450, 300}},
      {"above", {300, 500}, {300, 200}, {300, 468}, {300, 232}},
      {"below", {300, 200}, {300, 500}, {300, 232}, {300, 468}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.side);
    g_.S().SetPos(M(1), c.mark.x, c.mark.y);
    g_.S().SetPos(B(1), c.back.x, c.back.y);
    g_.Run([&] { g_.C().ReviewLinkUpdatePos(1); });
    const auto p = g_.C().LinkPoints(1);
    const double a = std::atan2(c.back_end.y - c.mark_end.y, c.back_end.x - c.mark_end.x);
    auto off = [a](plat::Point at, double turn) {
      return plat::Point{at.x + 9 * std::cos(a + turn), at.y + 9 * std::sin(a + turn)};
    };
    const plat::Point want[4] = {off(c.mark_end, -1.57), off(c.back_end, -1.57), off(c.mark_end, 1.57),
                                 off(c.back_end, 1.57)};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(p[k].x, want[k].x, 1e-9) << k;
      EXPECT_NEAR(p[k].y, want[k].y, 1e-9) << k;
    }
    // The band is 18 wide.
    EXPECT_NEAR(std::hypot(p[0].x - p[2].x, p[0].y - p[2].y), 18, 0.01);
  }
}

TEST_F(Review, EndingWhileTypingKeepsANoteWithTextAndDropsAnEmptyOne) {
  for (const auto& [text, kept] : std::vector<std::pair<std::string, bool>>{{"typed", true}, {"", false}}) {
    SCOPED_TRACE(text);
    Console g;
    g.Begin();
    g.Key(19);
    g.TapAt({300, 300});
    if (!text.empty()) g.Run([&] { g.P().input().Type("ted_cheater_review_field_text_1", text); });
    std::string shot;
    g.P().SetScreenshotWriter([&g, &shot] {
      shot = g.S().Exists("txt_cheater_review_field_text_1") ? g.S().ShownText("txt_cheater_review_field_text_1")
                                                             : std::string("none");
      return shot;
    });
    g.Key(19);
    EXPECT_FALSE(g.C().ReviewTextEditing());
    g.H().Advance(0.05);
    EXPECT_EQ(shot, kept ? text : "none");
    EXPECT_FALSE(g.C().ReviewOn());
    EXPECT_FALSE(g.S().Exists("obj_cheater_review_field"));
    EXPECT_TRUE(g.S().Exists("txt_cheater_review_field"));
  }
}

TEST_F(Review, ThreePressesMakeOneScreenshotAndNoLateNoticeEndsTheNextReview) {
  Pin(300, 300, "a");
  g_.Key(19);
  g_.Key(123);
  g_.Key(19);
  EXPECT_TRUE(g_.C().ReviewOn());
  EXPECT_TRUE(g_.C().ScreenshotAwaited());
  // Frozen scene, Q does nothing in between.
  EXPECT_FALSE(g_.S().Active("layer_level"));
  const std::string first = g_.C().ProgressFindName();
  g_.Key(81);
  EXPECT_FALSE(g_.Done(first));
  g_.H().Advance(0.1);
  EXPECT_FALSE(g_.C().ReviewOn());
  EXPECT_TRUE(g_.S().Active("layer_level"));
  int saved = 0;
  for (const auto& e : std::filesystem::directory_iterator(g_.P().options().documents))
    saved += e.path().filename().string().starts_with("screenshot_");
  EXPECT_EQ(saved, 1);
  // The next review stays until its own screenshot.
  g_.Key(19);
  g_.H().Advance(0.5);
  EXPECT_TRUE(g_.C().ReviewOn());
  EXPECT_EQ(g_.C().ReviewMarkCount(), 1);
}

TEST(ReviewScreenshot, AFailedWriteStillEndsTheReviewWithATraceLine) {
  Console g;
  g.Begin();
  // A file where the documents folder should be.
  const std::filesystem::path docs = g.P().options().documents;
  std::filesystem::remove_all(docs);
  std::filesystem::create_directories(docs.parent_path());
  std::ofstream(docs) << "not a folder";
  g.Key(19);
  g.Key(19);
  g.H().Advance(0.05);
  EXPECT_FALSE(g.C().ReviewOn());
  EXPECT_TRUE(g.H().TraceHas("[platform] screenshot not saved"));
  std::filesystem::remove(docs);
}

TEST(ReviewScreenshot, TheNoticeFollowsOnTheNextFrameWithTheNumberedFile) {
  Console g;
  g.Begin();
  std::vector<plat::Value> notices;
  g.P().bus().Subscribe(plat::msg::kScreenshotSaved, [&](const plat::Value& v) { notices.push_back(v); });
  for (int shot = 1; shot <= 2; ++shot) {
    g.Run([&] { g.P().RequestScreenshot(); });
    EXPECT_EQ(notices.size(), static_cast<std::size_t>(shot - 1));
    g.P().StepFrame();
    ASSERT_EQ(notices.size(), static_cast<std::size_t>(shot));
    const std::filesystem::path file = plat::Str(plat::Member(notices.back(), "file"));
    EXPECT_EQ(file.filename().string(), "screenshot_" + std::to_string(shot) + ".txt");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("layer_level"), std::string::npos);
  }
}

}  // namespace

namespace {

TEST(ReviewScreenshot, AChapterJumpDuringAReviewLeavesTheNextSceneLive) {
  cheatertest::Console g;
  g.Begin();
  g.Key(19);
  ASSERT_FALSE(g.S().Active("layer_level"));
  g.Key(112);  // F1: chapter 1 afresh
  g.H().Advance(1);
  EXPECT_TRUE(g.S().Active("layer_level"));
  EXPECT_FALSE(g.C().ReviewOn());
}

}  // namespace
