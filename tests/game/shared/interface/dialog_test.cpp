// The plain text dialog with the game's skin in the test chapter: its size
// from the text metric, its place, its fades, the click that closes it from
// the start of its fade-in, and the shown-interface list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_dialog";
constexpr std::string_view kText = "txt_int_dialog";
constexpr std::string_view kGrid = "grd_int_dialog";
constexpr std::string_view kClickZone = "obj_dialog_transpanent";

// Words of n characters, one per line at the dialog's wrapping width.
std::string Lines(int count, int n) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(n, 'x');
  return s;
}

class TextDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Dialog); });
    ASSERT_NE(core(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_dialog* core() { return f_.P().modules().Get<game::int_dialog>("int_dialog"); }
  void Show(std::string_view text) {
    f_.Run([&] { M().DialogShow(text); });
  }
  void Hide() {
    f_.Run([&] { M().DialogHide(); });
  }
  double Alpha() { return S().Get(kRoot, plat::Prop::Alpha); }

  testchapter::Fixture f_;
};

TEST_F(TextDialog, TakesItsSizeFromTheTextWithinItsBounds) {
  struct Case {
    std::string text;
    double w, h;   // the dialog (its click area)
    double frame_h;  // the frame grid as drawn
  };
  const std::vector<Case> cases = {
      {"ok", 300, 100, 124},                       // a word: the least dialog, the frame's own least height
      {std::string(35, 'x'), 370, 100, 124},       // 350 wide: text plus border
      {Lines(5, 30), 320, 140, 140},               // five lines of 300: 120 high
      {std::string(50, 'x'), 500, 100, 124},       // a word wider than 480: the widest dialog
      {Lines(25, 40), 420, 500, 500},              // 25 lines, 600 high: the highest dialog
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    f_.P().strings().Set("str_test_dialog", c.text);
    Show("str_test_dialog");
    EXPECT_EQ(H().Text(kText), c.text);
    EXPECT_EQ(core()->DialogSize(), (game::Size2{c.w, c.h}));
    EXPECT_EQ(S().GetInputRect(kRoot), (plat::Rect{-c.w / 2, -c.h / 2, c.w, c.h}));
    const auto frame = S().GetInputRect(kGrid);
    ASSERT_TRUE(frame.has_value());
    EXPECT_DOUBLE_EQ(frame->w, c.w);
    EXPECT_DOUBLE_EQ(frame->h, c.frame_h);
    H().Advance(0.3);
  }
}

TEST_F(TextDialog, StandsAtTheScreenCentreUnlessPlacedElsewhere) {
  Show("str_hardcore_notready");
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{512, 384}));
  EXPECT_EQ(S().GetPos("int_dialog_impl"), (plat::Point{0, 0}));
  H().Advance(0.3);
  f_.Run([&] { M().DialogShow("info_mg_test", 300, 200); });
  EXPECT_EQ(S().GetPos(kRoot), (plat::Point{300, 200}));
}

TEST_F(TextDialog, FadesInClickableFromTheStartAndAClickClosesIt) {
  Show("skip_not_ready");
  EXPECT_TRUE(S().Active(kRoot));
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog"));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(), 1);
  EXPECT_TRUE(f_.P().input().TakesInput(kClickZone));

  // A quick click, during the fade-in of the next dialog, closes it at once.
  Show("skp_hardcore");
  H().Advance(0.1);
  EXPECT_TRUE(H().Click(kClickZone));
  EXPECT_FALSE(f_.P().input().TakesInput(kClickZone));
  EXPECT_TRUE(M().IntShownList().empty());
  H().Advance(0.3 - kFrame);
  EXPECT_TRUE(S().Visible(kRoot));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(Alpha(), 0);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_FALSE(S().Active(kRoot));
}

TEST_F(TextDialog, HidingAClosedDialogLeavesOtherWidgetsInTheShownList) {
  f_.Run([&] { M().AddIntToList("int_dialog_video"); });
  Hide();
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_video"));

  Show("str_hardcore_notready");
  Show("str_hardcore_notready");  // laid out again while open: one entry
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_video", "int_dialog"));
  Hide();
  H().Advance(0.3);
  Hide();
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_video"));
  EXPECT_FALSE(S().Visible(kRoot));
}

}  // namespace
