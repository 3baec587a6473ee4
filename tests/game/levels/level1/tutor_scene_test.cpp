// The tutorial bubble over a chapter-1 scene, as a pointer finds it: it
// covers the scene and the interface under it, only its buttons answer, and
// it does not outlive the room it points into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"

namespace {

using game::int_tutorial;

// The study done up to the debris scene, the tutorials still on.
const std::vector<std::string> kBefore = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                          "clk_hanger", "tutor_6",       "tutor_7"};
const std::vector<std::string> kPairs = {"plate", "brush", "ship", "feather", "boots", "umbrella"};

class TutorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.LoadWith(kBefore);
    f_.H().Advance(1);
    Go("ho_debris");
    // The pairs bring the item chain, and with it the bar's tutorial.
    for (const std::string& p : kPairs) {
      ASSERT_TRUE(f_.H().Click("spr_debris_" + p + "1"));
      ASSERT_TRUE(f_.H().Click("spr_debris_" + p + "2"));
      f_.H().Advance(0.7);
    }
    f_.H().Advance(4);
  }
  void Go(std::string_view room) {
    f_.Run([&] { f_.Hubs().cmn.GotoRoom(room); });
    f_.H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), room);
  }
  // What a pointer finds at the middle of the object.
  std::string At(std::string_view object) {
    const auto r = f_.S().FieldRect(object);
    if (!r) return "(no " + std::string(object) + ")";
    return f_.P().input().HitTest({r->x + r->w / 2, r->y + r->h / 2});
  }
  int_tutorial& Bubble() { return *f_.P().modules().Get<int_tutorial>("int_tutorial"); }
  bool Done(std::string_view step) { return game::progress::IsDone(f_.H().Progress(step)); }
  level1test::Fixture f_;
};

TEST_F(TutorScene, TheBubbleCoversTheSceneAndTheInterface) {
  ASSERT_TRUE(Bubble().IsShown());
  EXPECT_EQ(f_.H().Text("txt_int_tutorial_buttons_left"), "OK");
  // An item in the scene, its place, the item panel, the map button and the exit.
  for (const char* covered : {"spr_debris_glove", "itm_debris_glove", "obj_int_button_map", "grm_debris_doctorstudy"})
    EXPECT_EQ(At(covered), int_tutorial::kBlocker) << covered;
  EXPECT_EQ(At("obj_int_tutorial_buttons_left"), "obj_int_tutorial_buttons_left");

  // OK closes it, marks it answered and gives the scene back.
  f_.H().Click("obj_int_tutorial_buttons_left");
  f_.H().Advance(0.5);
  EXPECT_TRUE(Bubble().IsClosed());
  EXPECT_TRUE(Done("tutor_17"));
  for (const char* freed : {"spr_debris_glove", "itm_debris_glove", "obj_int_button_map", "grm_debris_doctorstudy"})
    EXPECT_NE(At(freed), int_tutorial::kBlocker) << freed;
}

// The game leaving the room under an open bubble closes it unanswered: it
// is not carried into the study, and the scene offers it again on return.
TEST_F(TutorScene, ARoomChangeClosesTheBubbleAndTheSceneOffersItAgain) {
  ASSERT_TRUE(Bubble().IsShown());
  Go("rm_doctorstudy");
  EXPECT_TRUE(Bubble().IsClosed());
  EXPECT_FALSE(f_.S().Visible("int_tutorial"));
  EXPECT_FALSE(Done("tutor_17"));
  EXPECT_NE(At("gho_doctorstudy_debris"), int_tutorial::kBlocker);

  Go("ho_debris");
  f_.H().Advance(0.5);
  EXPECT_TRUE(Bubble().IsShown());
  EXPECT_EQ(f_.S().GetText(int_tutorial::kText), "str_tutor_17");
}

}  // namespace
