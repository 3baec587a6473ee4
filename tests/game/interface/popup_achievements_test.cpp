// The achievements popup: its 0.35 s delay, the switch that keeps it off,
// the layout of its entries and frame, where it comes to rest beside the
// pointer, and its hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/notices_fixture.h"

namespace {

using plat::Value;

constexpr std::string_view kRoot = "int_popup_achievements";
constexpr std::string_view kHub = "obj_int_popup_achievements_hub";
constexpr std::string_view kFrame = "grd_int_popup_achievements";

// The text metric: a character advances half the font size, a line is 1.2
// font sizes high. Titles use 20, descriptions 16.
constexpr double kTitleH = 24;
constexpr double kTextH = 19.2;

Value Entry(const std::string& title, const std::string& text, double r = 1, double g = 1, double b = 1) {
  Value e{{"str_1", title}, {"color_r_1", r}, {"color_g_1", g}, {"color_b_1", b},
          {"color_r_2", 1}, {"color_g_2", 1}, {"color_b_2", 1}};
  if (!text.empty()) e["str_2"] = text;
  return e;
}

class AchievementsPopup : public notices_test::Notices {
 public:
  void Request(Value list) {
    Run([&] { Impl().PopupAchievementShow(list); });
  }
  void Hide() {
    Run([&] { Impl().PopupAchievementHide(); });
  }
  void PointAt(plat::Point p) {
    Run([&] { P().input().PointerMove(p); });
  }
  bool Up() { return S().Active(kRoot) && S().Visible(kRoot); }
  // Frame by frame up to the frame the popup opens in.
  void UntilUp() {
    for (int i = 0; i < 60 && !Up(); ++i) Advance(notices_test::kFrame);
  }
  std::optional<plat::Rect> FrameRect() { return S().GetInputRect(kFrame); }
};

TEST_F(AchievementsPopup, ShowsAfterItsDelayAndALeaveBeforeItShowsNothing) {
  PointAt({500, 400});
  Request(Value::array({Entry("qz_ach_collector", "qz_ach_collector_text")}));
  Advance(0.3);
  EXPECT_FALSE(Up());
  Advance(0.1);
  EXPECT_TRUE(Up());
  Advance(0.2);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_EQ(H().Text("txt_int_popup_achievements_header_1"), "Collector");
  EXPECT_EQ(H().Text("txt_int_popup_achievements_description_1"), "Find every collectable.");

  Hide();
  Advance(0.25);
  EXPECT_FALSE(Up());
  EXPECT_FALSE(S().Exists(kHub)) << "its lines go with it";

  Request(Value::array({Entry("qz_ach_collector", "")}));
  Advance(0.3);
  Hide();
  Advance(1);
  EXPECT_FALSE(Up());
}

TEST_F(AchievementsPopup, ASecondRequestReplacesTheListAndWaitsTheWholeDelayAgain) {
  PointAt({500, 400});
  Request(Value::array({Entry("qz_ach_collector", "")}));
  Advance(0.3);
  Request(Value::array({Entry("qz_ach_one_ho_without_hint", "")}));
  Advance(0.3);
  EXPECT_FALSE(Up());
  Advance(0.1);
  EXPECT_TRUE(Up());
  EXPECT_EQ(S().GetText("txt_int_popup_achievements_header_1"), "qz_ach_one_ho_without_hint");
}

TEST_F(AchievementsPopup, ADueShowIsDroppedWhileThePopupIsSwitchedOff) {
  PointAt({500, 400});
  Popup().enable_popup_achivements = false;
  Request(Value::array({Entry("qz_ach_collector", "")}));
  Advance(0.4);
  EXPECT_FALSE(Up());
  Popup().enable_popup_achivements = true;
  Advance(1);
  EXPECT_FALSE(Up()) << "dropped, not put off";
}

// A leave that comes while a popup opens (after an earlier hide) closes it:
// the popup never stays up with the pointer gone.
TEST_F(AchievementsPopup, ALeaveWhileItOpensClosesIt) {
  PointAt({500, 400});
  Request(Value::array({Entry("qz_ach_collector", "")}));
  Advance(0.6);
  Hide();
  Request(Value::array({Entry("qz_ach_one_ho_without_hint", "")}));
  Advance(0.4);
  ASSERT_TRUE(Up());
  Hide();
  Advance(0.3);
  EXPECT_FALSE(Up());
  EXPECT_FALSE(S().Exists(kHub));
}

TEST_F(AchievementsPopup, EntriesStandOneUnderTheOtherAndSizeTheFrame) {
  PointAt({500, 400});
  // "Collector" is 9 characters (90 wide), "Find every collectable." 23 (184 wide).
  Request(Value::array({Entry("qz_ach_collector", "qz_ach_collector_text", 1, 0.5, 0),
                        Entry("qz_ach_collector", "")}));
  Advance(0.6);
  const auto y = [&](const std::string& n) { return S().Get("txt_int_popup_achievements_" + n, plat::Prop::Y); };
  EXPECT_DOUBLE_EQ(y("header_1"), 2);
  EXPECT_DOUBLE_EQ(y("description_1"), kTitleH / 2 + kTextH / 2 + 2);
  const double h1 = kTitleH + kTextH;
  EXPECT_DOUBLE_EQ(y("header_2"), h1 + 2);
  const double h = h1 + kTitleH;  // the second entry has no description
  EXPECT_DOUBLE_EQ(S().Get(kHub, plat::Prop::Y), -h / 2 + 15);
  const std::optional<plat::Rect> r = FrameRect();
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->w, 184 + 60);
  EXPECT_DOUBLE_EQ(r->h, h + 30);
  const std::string title = "txt_int_popup_achievements_header_1";
  EXPECT_DOUBLE_EQ(S().Get(title, plat::Prop::G), 0.5);
  EXPECT_DOUBLE_EQ(S().Get(title, plat::Prop::B), 0);
  EXPECT_TRUE(S().Visible(title));
}

// A title alone: as high as the title plus 30, but never below the frame's
// least size of two corners and a middle piece.
TEST_F(AchievementsPopup, ATitleWithoutDescriptionIsItsHeightPlusThirty) {
  PointAt({500, 400});
  Request(Value::array({Value{{"str_1", "qz_ach_collect_100_flowers_text"}}}));
  Advance(0.6);
  const std::optional<plat::Rect> r = FrameRect();
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->h, std::max(kTitleH + 30, 46.0));
  EXPECT_DOUBLE_EQ(r->w, 17 * 10 + 60);
}

TEST_F(AchievementsPopup, ItComesToRestBesideThePointerAndOnTheScreen) {
  // One entry: "Collector" / "Find every collectable.": W 244, H 73.2.
  const double w = 244;
  const double h = kTitleH + kTextH + 30;
  struct Case {
    std::string what;
    plat::Point pointer;
    plat::Point end;
  };
  const std::vector<Case> cases = {
      {"above the pointer", {500, 400}, {500, 400 - h / 2 - 20}},
      {"near the left edge", {40, 400}, {w / 2 + 20, 400 - h / 2 - 20}},
      {"near the right edge", {1000, 400}, {1024 - w / 2 - 20, 400 - h / 2 - 20}},
      {"top, by the left edge: clear of the cursor", {100, 30}, {100 + w / 2 + 52, 30 + h / 2 + 20}},
      {"top, elsewhere: left of the pointer", {600, 30}, {600 - w / 2 - 20, 30 + h / 2 + 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    PointAt(c.pointer);
    Request(Value::array({Entry("qz_ach_collector", "qz_ach_collector_text")}));
    UntilUp();
    EXPECT_EQ(S().GetPos(kRoot), c.pointer) << "opens at the pointer";
    Advance(0.25);
    EXPECT_EQ(S().GetPos(kRoot), c.end);
  }
}

TEST_F(AchievementsPopup, InTheAchievementsRoomItAlwaysOpensFromTheSamePoint) {
  Run([&] { Shell().GotoRoom("rm_achievements", 1, true); });
  Advance(2.5);
  ASSERT_EQ(game::GetCurrentRoom(P()), "rm_achievements");
  PointAt({100, 100});
  Request(Value::array({Entry("qz_ach_collector", "qz_ach_collector_text")}));
  UntilUp();
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{512, 645}));
}

}  // namespace
