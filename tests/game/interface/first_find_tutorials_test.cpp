// The first-time tutorials of flowers, achievements and collectables in the
// real first chapter, as a player meets them: a pick in the study brings the
// bubble with its arrow, the blocker of a notice tutorial covers the scene
// with a hot spot over the notice, and an answer closes it, all without a
// missing object on the way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"

namespace {

using game::int_tutorial;

// The study after the hunter: its flower and its collectable can be taken.
const std::vector<std::string> kStudy = {"beg_level1",     "clk_hangerget", "clk_hunterhit1",
                                         "clk_hunterhit2", "clk_hanger",    "tutor_enable"};
constexpr std::string_view kArrow = "spr_int_tutorial_arrow_1";
constexpr std::string_view kOk = "obj_int_tutorial_buttons_left";

struct Case {
  const char* why;
  std::vector<std::string> done;  // beyond the study
  const char* pick;
  const char* tutor;
  const char* text;
  int panel;  // the notice panel the tutorial points at, 0 for none
  bool wide = false;
};

class FirstFindTutorials : public ::testing::Test {
 protected:
  void Load(const Case& c) {
    hoatest::GameOptions o;
    o.device.wide_screen = c.wide;
    g_.emplace("level1", o);
    std::vector<std::string> done = kStudy;
    done.insert(done.end(), c.done.begin(), c.done.end());
    g_->LoadWith(done);
    g_->H().Advance(2);
    ASSERT_EQ(g_->OnScreen(), "rm_doctorstudy");
  }
  plat::Scene& S() { return g_->S(); }
  plat::Input& In() { return g_->P().input(); }
  int_tutorial& Bubble() { return *g_->P().modules().Get<int_tutorial>("int_tutorial"); }
  bool Done(std::string_view step) { return game::progress::IsDone(g_->H().Progress(step)); }
  // What a pointer finds at the middle of the object.
  std::string HitAt(std::string_view object) {
    const auto r = S().FieldRect(object);
    if (!r) return "(no " + std::string(object) + ")";
    return In().HitTest({r->x + r->w / 2, r->y + r->h / 2});
  }
  // A click where a pointer finds the object, through the hit test.
  void PlayerClick(std::string_view object) {
    SCOPED_TRACE(std::string(object));
    const plat::Reach r = In().VisiblePoint(object);
    ASSERT_EQ(r.status, plat::Reach::Status::Reachable) << r.Why(object);
    g_->Run([&] {
      In().PointerMove(r.at);
      In().PointerDown(r.at);
      In().PointerUp(r.at);
    });
  }
  // The study's flower lies under the pinned bar of a new profile: the picks
  // go by name, the tutorial's own controls through the hit test.
  void Pick(const Case& c) { ASSERT_TRUE(g_->H().Click(c.pick)); }
  void ExpectNoSeams() {
    EXPECT_TRUE(g_->P().trace().Seams().empty()) << testing::PrintToString(g_->P().trace().Seams());
  }

  std::optional<hoatest::ChapterGame> g_;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // The achievement's tutorial, which OK here would lead on to, already answered.
      {"the first flower", {"tutor_11"}, "spr_bonus_1", "tutor_14",
       "You found a flower! The counter keeps count of every flower you collect.", 0},
      {"the first achievement, for that flower", {"tutor_14"}, "spr_bonus_1", "tutor_11",
       "This notice shows an achievement you have earned. Click it to see all your achievements.", 1},
      {"the first collectable", {}, "obj_col_1", "tutor_15",
       "You found a collectable. Click the notice to see your collection.", 1},
      {"the first achievement on a wide screen", {"tutor_14"}, "spr_bonus_1", "tutor_11",
       "This notice shows an achievement you have earned. Click it to see all your achievements.", 1, true},
      {"the first collectable on a wide screen", {}, "obj_col_1", "tutor_15",
       "You found a collectable. Click the notice to see your collection.", 1, true},
  };
  return cases;
}

TEST_F(FirstFindTutorials, AFirstFindShowsItsTutorialWithItsBlockerAndOkEndsIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.why);
    Load(c);
    Pick(c);
    g_->H().Advance(1.5);
    ASSERT_TRUE(Bubble().IsShown());
    EXPECT_EQ(g_->H().Text(int_tutorial::kText), c.text);
    EXPECT_TRUE(S().Seen(kArrow));

    const std::string cover = "obj_tutorial_" + std::string(c.tutor);
    const std::string spot = cover + "_1";
    if (c.panel != 0) {
      // The blocker takes the scene's input; its hot spot lies over the notice.
      EXPECT_EQ(HitAt("obj_int_button_map"), cover);
      const auto panel = S().FieldRect("spr_int_achiev_" + std::to_string(c.panel));
      const plat::Reach r = In().VisiblePoint(spot);
      ASSERT_EQ(r.status, plat::Reach::Status::Reachable) << r.Why(spot);
      ASSERT_TRUE(panel);
      EXPECT_TRUE(panel->Contains(r.at.x, r.at.y));
    } else {
      EXPECT_FALSE(S().Exists(cover));
      EXPECT_EQ(HitAt("obj_int_button_map"), int_tutorial::kBlocker);
    }

    PlayerClick(kOk);
    g_->H().Advance(1);
    EXPECT_TRUE(Bubble().IsClosed());
    EXPECT_TRUE(Done(c.tutor));
    EXPECT_FALSE(S().Exists(kArrow));
    if (c.panel != 0) {
      EXPECT_FALSE(In().TakesInput(cover));
    }
    EXPECT_EQ(HitAt("obj_int_button_map"), "obj_int_button_map");
    ExpectNoSeams();
  }
}

// OK on the flower's tutorial brings the achievement's beside the notice
// that the flower earned and that waited for it.
TEST_F(FirstFindTutorials, TheFlowerTutorialLeadsOnToTheAchievementTutorial) {
  Load(Case{"the first flower", {}, "spr_bonus_1", "tutor_14", "", 0});
  Pick(Cases()[0]);
  g_->H().Advance(1.5);
  ASSERT_EQ(g_->H().Text(int_tutorial::kText), Cases()[0].text);
  PlayerClick(kOk);
  g_->H().Advance(1.5);
  ASSERT_TRUE(Bubble().IsShown());
  EXPECT_EQ(g_->H().Text(int_tutorial::kText), Cases()[1].text);
  EXPECT_EQ(HitAt("obj_int_button_map"), "obj_tutorial_tutor_11");
  EXPECT_TRUE(S().Seen(kArrow));
  PlayerClick(kOk);
  g_->H().Advance(1);
  EXPECT_TRUE(Bubble().IsClosed());
  EXPECT_TRUE(Done("tutor_11"));
  ExpectNoSeams();
}

// A click on the notice under the tutorial ends it and opens the room of
// that kind.
TEST_F(FirstFindTutorials, AClickOnTheNoticeEndsTheTutorialAndOpensItsRoom) {
  struct Room {
    const Case& c;
    const char* room;
  };
  for (const Room& r : {Room{Cases()[1], "rm_achievements"}, Room{Cases()[2], "rm_collectable"}}) {
    SCOPED_TRACE(r.c.why);
    Load(r.c);
    Pick(r.c);
    g_->H().Advance(1.5);
    ASSERT_TRUE(Bubble().IsShown());
    PlayerClick("obj_tutorial_" + std::string(r.c.tutor) + "_1");
    g_->H().Advance(3);
    EXPECT_TRUE(Bubble().IsClosed());
    EXPECT_TRUE(Done(r.c.tutor));
    EXPECT_EQ(g_->OnScreen(), r.room);
    ExpectNoSeams();
  }
}

}  // namespace
