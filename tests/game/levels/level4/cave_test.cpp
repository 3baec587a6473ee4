// The troll's cave: thirteen stages of one task (pictures dragged from the
// panel onto their object, clicks, the whole bucket), the moves and the part
// flights, the look rebuilt from the stage at re-entry and after a reload,
// the reward at every load, a damaged stage and the bats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/levels/level4/ho_introllscave/ho_introllscave.h"
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/progress.h"
#include "harness/labels.h"
#include "harness/staged_scene_play.h"
#include "level4_fixture.h"
#include "platform/trace.h"

namespace {

using game::ho_introllscave;
using plat::Value;

constexpr std::string_view kScene = "ho_introllscave";

std::string_view Task(int stage) { return ho_introllscave::kTasks[static_cast<std::size_t>(stage - 1)]; }
std::string Object(std::string_view task) { return "spr_introllscave_" + std::string(task); }
std::string Part(std::string_view task) { return Object(task) + "_task_img_2"; }
bool IsPicture(int stage) { return stage % 2 == 0 && stage < 13; }
std::string Loose(int p) { return "spr_introllscave_bucket_part_" + std::to_string(p); }
std::string Piece(int p) { return "spr_introllscave_bucket_" + std::to_string(p); }
int PartOf(int stage) { return ho_introllscave::kParts[static_cast<std::size_t>(stage - 1)]; }
// The object that moves aside at a stage's find.
std::string Moved(int stage) { return stage == 2 ? "spr_introllscave_picture_2" : Object(Task(stage)); }

class CaveScene : public ::testing::Test {
 protected:
  level4test::RoomDriver<ho_introllscave> d_{{}, kScene, "assets/levels/level4/ho_introllscave/audio/",
                                            level4test::Story("win_introllscave")};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  Value Rec() { return H().Progress("win_introllscave"); }
  int Stage() { return static_cast<int>(plat::Num(Rec()["stage"][0])); }
  std::string Counter() { return S().ShownText(game::int_taskpanel_impl::kCountText); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }

  void Enter() {
    d_.LoadWith({});
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  // The current stage's task, done as a player does it.
  void Solve() { hoatest::SolveStage(H(), Object(Task(Stage())), IsPicture(Stage())); }
  void SolveUpTo(int stage) {
    hoatest::SolveUpTo(stage, [this] { return Stage(); }, [this] { Solve(); });
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom("mg_trollrift"); });
    H().Advance(2);
  }
  void Back() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    H().Advance(2);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  // What every passed stage leaves: its part on the bucket, its object at its
  // end, the later ones untouched.
  void ExpectLookOf(int stage) {
    for (int i = 1; i <= 12; ++i) {
      SCOPED_TRACE("stage " + std::to_string(i));
      const int p = PartOf(i);
      const ho_introllscave::Placement end = ho_introllscave::ObjectEnd(i);
      const ho_introllscave::Placement start = ho_introllscave::ObjectStart(i);
      const ho_introllscave::Placement at = i < stage ? end : start;
      EXPECT_NEAR(S().Get(Moved(i), plat::Prop::X), at.x, 0.01);
      EXPECT_NEAR(S().Get(Moved(i), plat::Prop::Y), at.y, 0.01);
      EXPECT_NEAR(S().Get(Moved(i), plat::Prop::Angle), at.angle, 0.001);
      EXPECT_EQ(S().Exists(Loose(p)), i >= stage);
      EXPECT_DOUBLE_EQ(Alpha(Piece(p)), i < stage ? 1 : 0);
    }
    EXPECT_EQ(S().Exists("spr_introllscave_saddle_bl"), stage <= 9);
    EXPECT_DOUBLE_EQ(Alpha("spr_introllscave_saddle_bl_2"), stage > 9 ? 1 : 0);
    EXPECT_DOUBLE_EQ(Alpha("spr_introllscave_picture"), stage > 2 ? 0 : 1);
  }
};

// A picture with its piece missing is named so only until the piece is in:
// the whole look that then shows names it whole.
TEST(CaveLabels, APictureIsWholeOnceItsPieceIsIn) {
  const hoatest::Labels labels;
  for (int stage = 2; stage < 13; stage += 2) {
    const std::string o = Object(Task(stage));
    SCOPED_TRACE(o);
    EXPECT_NE(labels.Of(o).find("with a piece missing"), std::string::npos) << labels.Of(o);
    EXPECT_EQ(labels.Of(o + "_2").find("missing"), std::string::npos) << labels.Of(o + "_2");
    EXPECT_NE(labels.Of(o + "_2").find("whole"), std::string::npos) << labels.Of(o + "_2");
  }
}

// Every stage in order: the one task, its object the only one to take input,
// the counter, the object's move and the part's landing; then the bucket.
TEST_F(CaveScene, ThirteenStagesInOrderThenTheBucket) {
  Enter();
  EXPECT_EQ(Rec()["stage"], Value::array({1, 13}));
  EXPECT_EQ(Counter(), "13");
  for (int n = 1; n <= 13; ++n) {
    const std::string_view task = Task(n);
    SCOPED_TRACE(std::string(task));
    ASSERT_EQ(Stage(), n);
    if (n < 13) {
      EXPECT_TRUE(S().InputOn(Object(task)));
    }
    for (int later = n + 1; later <= 12; ++later) EXPECT_FALSE(S().InputOn(Object(Task(later)))) << Task(later);
    if (IsPicture(n)) {
      EXPECT_EQ(S().ParentName(Object(task) + "_task_img"), "obj_int_taskpanel_task_1");
    }
    if (n == 13) {
      // The whole bucket has faded in and takes the click.
      EXPECT_DOUBLE_EQ(Alpha("obj_introllscave_bucket_whole"), 1);
      EXPECT_TRUE(S().InputOn("spr_introllscave_bucket"));
      EXPECT_FALSE(S().InputOn("obj_introllscave_lock"));
      EXPECT_DOUBLE_EQ(Alpha("obj_introllscave_bucket_parts_2"), 0);
    }
    Solve();
    if (n < 13) {
      EXPECT_EQ(plat::Str(Rec()["found"][n - 1]["object"]), "obj_introllscave_" + std::string(task) + "_fly");
      const ho_introllscave::Placement end = ho_introllscave::ObjectEnd(n);
      EXPECT_NEAR(S().Get(Moved(n), plat::Prop::X), end.x, 0.01);
      EXPECT_NEAR(S().Get(Moved(n), plat::Prop::Angle), end.angle, 0.001);
      EXPECT_DOUBLE_EQ(Alpha(Piece(PartOf(n))), 1);
      EXPECT_DOUBLE_EQ(Alpha(Loose(PartOf(n))), 0);
      EXPECT_EQ(Counter(), std::to_string(13 - n));
    }
  }
  EXPECT_EQ(Stage(), 14);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  EXPECT_TRUE(d_.InBar("inv_bucket"));
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// A hint inside: on a click stage the panel's own, on a picture stage the
// pair of the object and its panel picture; either marks the record, and the
// no-hint mark is not given at the end.
TEST_F(CaveScene, AHintInTheSceneCostsTheNoHintMark) {
  Enter();
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_introllscave"));
  H().Advance(4);
  EXPECT_EQ(plat::Num(Rec()["is_hint"]), 1);
  Solve();
  ASSERT_EQ(Stage(), 2);
  H().Advance(60);
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_introllscave_double_hint"));
  H().Advance(4);
  SolveUpTo(14);
  const Value& nohint = d_.P().profile_global()["nohintho"];
  EXPECT_FALSE(nohint.is_object() && nohint.contains("win_introllscave"));
}

// The flight of a part: 0.002 s a unit of its way, never more than 0.6 s.
TEST(CaveFlights, APartFliesByItsWayCappedAtSixTenths) {
  struct Case {
    int part;
    double seconds;
  };
  for (const Case c : {Case{5, 0.244}, Case{2, 0.372}, Case{6, 0.6}}) {
    SCOPED_TRACE(c.part);
    EXPECT_NEAR(ho_introllscave::FlightTime(c.part), c.seconds, 0.001);
  }
}

// Stage 2: the dropped piece completes the picture; it is the picture's second
// sprite that moves and turns, the plain one has faded out.
TEST_F(CaveScene, ThePictureStageMovesItsSecondSprite) {
  Enter();
  SolveUpTo(2);
  ASSERT_TRUE(H().Drag(Part("picture"), Object("picture")));
  H().Advance(0.35);
  EXPECT_DOUBLE_EQ(Alpha("spr_introllscave_picture"), 0);
  H().Advance(1);
  EXPECT_NEAR(S().Get("spr_introllscave_picture_2", plat::Prop::X), 663, 0.01);
  EXPECT_NEAR(S().Get("spr_introllscave_picture_2", plat::Prop::Y), 260, 0.01);
  EXPECT_NEAR(S().Get("spr_introllscave_picture_2", plat::Prop::Angle), 0.29, 0.001);
}

// A picture dropped anywhere but on its object: the drop sound, nothing else.
TEST_F(CaveScene, APictureDroppedOffItsObjectChangesNothing) {
  Enter();
  SolveUpTo(2);
  d_.ClearSounds();
  ASSERT_TRUE(H().Drag(Part("picture"), "spr_introllscave_basket"));
  H().Advance(1);
  EXPECT_EQ(d_.Plays("assets/levels/common/audio/aud_menter_ho"), 1);
  EXPECT_EQ(Stage(), 2);
  EXPECT_DOUBLE_EQ(Alpha("spr_introllscave_picture_2"), 0);
  EXPECT_FALSE(d_.Locked());
  Solve();
  EXPECT_EQ(Stage(), 3);
}

// Re-entry rebuilds the look from the stage alone: at 1 nothing moved, at 10
// the nine objects before stand at their ends with their parts on the bucket,
// at 13 the whole bucket at once, at 14 (found, dialog not closed) the
// completion dialog at once.
TEST_F(CaveScene, ReentryShowsTheStageLook) {
  Enter();
  for (int stage : {1, 10, 13}) {
    SCOPED_TRACE(stage);
    SolveUpTo(stage);
    Leave();
    Back();
    ASSERT_EQ(Stage(), stage);
    ExpectLookOf(stage);
    const bool whole = stage == 13;
    EXPECT_DOUBLE_EQ(Alpha("obj_introllscave_bucket_whole"), whole ? 1 : 0);
    EXPECT_EQ(S().InputOn("spr_introllscave_bucket"), whole);
    EXPECT_DOUBLE_EQ(Alpha("obj_introllscave_bucket_parts_2"), whole ? 0 : 1);
    if (stage < 13) {
      EXPECT_TRUE(S().InputOn(Object(Task(stage))));
    }
    if (stage == 10) {
      EXPECT_EQ(S().ParentName("spr_introllscave_boots_task_img"), "obj_int_taskpanel_task_1");
      EXPECT_EQ(Counter(), "4");
    }
  }
  // The bucket found, and the scene left before the dialog closed.
  ASSERT_TRUE(H().Click("spr_introllscave_bucket"));
  H().Advance(0.3);
  Leave();
  ASSERT_EQ(Stage(), 14);
  Back();
  H().Advance(2);
  EXPECT_TRUE(S().Visible(game::int_dialog_ho_impl::kButton));
  EXPECT_TRUE(game::progress::IsDone(Rec()));
}

// The same look after a chapter reload at stage 10, and the panel's picture
// detached on the way out of a picture stage.
TEST_F(CaveScene, AReloadResumesTheStage) {
  Enter();
  SolveUpTo(10);
  Leave();
  EXPECT_EQ(S().ParentName("spr_introllscave_boots_task_img"), "obj_introllscave_pictures");
  d_.Reload();
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  ASSERT_EQ(Stage(), 10);
  ExpectLookOf(10);
  Solve();
  EXPECT_EQ(Stage(), 11);
}

// The reward comes again at every load while the cave is won: the bucket in
// the bar, the rift's gate gone.
TEST_F(CaveScene, TheRewardHoldsAtEveryLoad) {
  Enter();
  SolveUpTo(14);
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  d_.F().Reload();
  H().Advance(2);
  EXPECT_EQ(d_.Bar().Count("inv_bucket"), 1);
  // The rift's gate, as the rift lays it out, goes with the win.
  d_.F().Run([&] {
    S().Create(ho_introllscave::kGate, plat::Kind::Object, "app");
    d_.F().Hubs().cmn.CallEventHandler("win_introllscave");
  });
  H().Advance(1);
  EXPECT_FALSE(S().Exists(ho_introllscave::kGate));
}

// A saved stage the scene cannot read starts the cave over with one log
// line; one that fits is kept.
TEST_F(CaveScene, ADamagedStageStartsTheSceneOver) {
  struct Case {
    const char* what;
    Value stage;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"in range", Value::array({10, 13}), true},
      {"found, dialog open", Value::array({14, 13}), true},
      {"past the end", Value::array({15, 13}), false},
      {"zero", Value::array({0, 13}), false},
      {"not whole", Value::array({2.5, 13}), false},
      {"wrong count", Value::array({3, 12}), false},
      {"not a pair", Value(3), false},
      {"text", Value::array({"3", 13}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level4test::RoomDriver<ho_introllscave> d{{}, kScene, "", level4test::Story("win_introllscave")};
    d.LoadWith({});
    d.F().Run([&] {
      game::progress::RecordInUse(d.P(), "win_introllscave")["stage"] = c.stage;
      d.F().Common().GotoRoom("mg_trollrift");
    });
    d.H().Advance(2);
    const std::size_t before = d.P().trace().Lines().size();
    d.Reload();
    const Value rec = d.H().Progress("win_introllscave");
    std::size_t logged = 0;
    for (std::size_t i = before; i < d.P().trace().Lines().size(); ++i)
      logged += d.P().trace().Lines()[i].find("[introllscave] unreadable state") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, c.kept ? 0u : 1u);
    EXPECT_EQ(rec["stage"], c.kept ? c.stage : Value::array({1, 13}));
    if (!c.kept) {
      EXPECT_EQ(d.S().ParentName("spr_introllscave_gauntlet"), "ho_introllscave");
      EXPECT_TRUE(d.S().InputOn("spr_introllscave_gauntlet"));
    }
    EXPECT_EQ(d.P().trace().Seams(), std::vector<std::string>{});
  }
}

// A bat clicked twice quickly: the second click finds the click area without
// input until the touch animation has ended.
TEST_F(CaveScene, ABatTakesTheNextClickAfterItsFlutter) {
  Enter();
  d_.ClearSounds();
  ASSERT_TRUE(H().Click("obj_introllscave_bat_1_touch"));
  EXPECT_TRUE(d_.Played("aud_xx_clk_bat"));
  EXPECT_FALSE(H().Click("obj_introllscave_bat_1_touch"));
  EXPECT_DOUBLE_EQ(Alpha("anm_introllscave_bat_1_touch"), 1);
  H().Advance(1);
  EXPECT_TRUE(S().InputOn("obj_introllscave_bat_1_touch"));
  EXPECT_DOUBLE_EQ(Alpha("anm_introllscave_bat_1"), 1);
  ASSERT_TRUE(H().Click("obj_introllscave_bat_2_touch"));
  EXPECT_TRUE(d_.Played("aud_xx_clk_bat2"));
}

// What a player reads: the stage, the task by its text and where to act.
TEST_F(CaveScene, TheViewNamesTheTaskAndWhereItIs) {
  Enter();
  Value view;
  ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
  ASSERT_EQ(view.size(), 2u);
  EXPECT_EQ(plat::Str(view[0]).rfind("stage 1 of 13", 0), 0u);
  EXPECT_NE(plat::Str(view[1]).find("find the Gauntlet at "), std::string::npos);
  Solve();
  ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
  EXPECT_EQ(plat::Str(view[1]).rfind("drag the missing piece of the Picture at ", 0), 0u);
  EXPECT_NE(plat::Str(view[1]).find(" onto the Picture at "), std::string::npos);
}

// As the story reaches it: through the rift's gate once the torch lit the
// cave, all thirteen stages, and back in the rift after the dialog with the
// bucket in the bar and the gate gone.
TEST(CaveFromTheRift, TheGateLeadsInAndTheWinLeadsBack) {
  level4test::RoomDriver<game::mg_trollrift> r{{}, "mg_trollrift", "", level4test::Story("win_introllscave")};
  r.LoadWith({});
  r.H().Advance(1);
  ASSERT_TRUE(r.H().Click(ho_introllscave::kGate));
  r.H().Advance(2);
  ASSERT_EQ(r.F().OnScreen(), kScene);
  for (int n = 1; n <= 13; ++n) {
    const std::string_view task = Task(n);
    SCOPED_TRACE(std::string(task));
    if (IsPicture(n)) {
      ASSERT_TRUE(r.H().Drag(Part(task), Object(task)));
      r.H().Advance(0.4);
    } else {
      ASSERT_TRUE(r.H().Click(Object(task)));
    }
    r.H().Advance(3);
  }
  ASSERT_TRUE(r.H().Click(game::int_dialog_ho_impl::kButton));
  r.H().Advance(3);
  EXPECT_EQ(r.F().OnScreen(), "mg_trollrift");
  EXPECT_TRUE(r.InBar("inv_bucket"));
  EXPECT_FALSE(r.S().Exists(ho_introllscave::kGate));
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
}

// Two replays in one extras visit: each from stage 1 with every moved object,
// part and panel picture back in its first place (the ones the first run
// deleted made again), the results window at the end, no bucket.
TEST(CaveReplay, TwoReplaysInOneVisitStartOverAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_introllscave"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto rec = [&] { return r.Profile()["progress"]["secret"]["win_introllscave"]; };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(11));  // the cave is the eleventh card
    ASSERT_EQ(r.F().OnScreen(), kScene);
    ASSERT_EQ(plat::Num(rec()["stage"][0]), 1);
    for (int n = 1; n <= 12; ++n) {
      SCOPED_TRACE(n);
      const ho_introllscave::Placement start = ho_introllscave::ObjectStart(n);
      EXPECT_NEAR(s.Get(Moved(n), plat::Prop::X), start.x, 0.01);
      EXPECT_NEAR(s.Get(Moved(n), plat::Prop::Angle), 0, 0.001);
      ASSERT_TRUE(s.Exists(Loose(PartOf(n))));
      EXPECT_EQ(s.ParentName(Loose(PartOf(n))), "obj_introllscave_bucket_parts");
      EXPECT_DOUBLE_EQ(s.Get(Loose(PartOf(n)), plat::Prop::Alpha), 1);
      EXPECT_DOUBLE_EQ(s.Get(Piece(PartOf(n)), plat::Prop::Alpha), 0);
    }
    EXPECT_TRUE(s.Exists("spr_introllscave_saddle_bl"));
    EXPECT_TRUE(s.Exists("spr_introllscave_bucket_shadow"));
    for (int n = 1; n <= 13; ++n) {
      const std::string_view task = Task(n);
      SCOPED_TRACE(std::string(task));
      if (IsPicture(n)) {
        ASSERT_TRUE(h.Drag(Part(task), Object(task)));
        h.Advance(0.4);
      } else {
        ASSERT_TRUE(h.Click(Object(task)));
      }
      h.Advance(3);
    }
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(plat::Num(rec()["done"]), 1);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count("inv_bucket") == 0);
}

}  // namespace
