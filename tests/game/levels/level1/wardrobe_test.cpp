// The wardrobe scene: thirteen stages of one task each (pictures dragged
// from the task panel onto their half, clicks, the basket with the purse),
// leaving and coming back, a chapter reload, the win and the replays.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/levels/level1/ho_inwardrobe/ho_inwardrobe.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/int_tutorial.h"
#include "harness/staged_scene_play.h"
#include "room_driver.h"

namespace {

using game::ho_inwardrobe;
using plat::Value;

constexpr std::string_view kScene = "ho_inwardrobe";
// The story up to the open wardrobe; the bedroom itself comes later.
const std::vector<std::string> kBase = {"beg_level1", "win_pursuit", "opn_nearhome", "opn_apartmentlivingroom"};
const std::vector<std::string> kTutorsSeen = {"tutor_19", "tutor_18"};

std::string Object(std::string_view task) { return "spr_inwardrobe_" + std::string(task); }
std::string Part(std::string_view task) { return Object(task) + "_task_img_2"; }
bool IsPicture(int stage) { return stage % 2 == 1 && stage < 13; }
std::string_view Task(int stage) { return ho_inwardrobe::kTasks[static_cast<std::size_t>(stage - 1)]; }

class Wardrobe : public ::testing::Test {
 protected:
  level1test::RoomDriver<ho_inwardrobe> d_{{}, kScene, "assets/levels/level1/ho_inwardrobe/audio/", kBase};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  ho_inwardrobe& Scene() { return d_.Room(); }
  Value Rec() { return H().Progress("win_inwardrobe"); }
  int Stage() { return static_cast<int>(plat::Num(Rec()["stage"][0])); }
  std::string Counter() { return S().ShownText(game::int_taskpanel_impl::kCountText); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  const Value& DoubleHint() {
    static const Value none;
    const auto& hints = d_.F().Hubs().game.double_hint;
    auto it = hints.find("inwardrobe");
    return it == hints.end() ? none : it->second;
  }

  void Enter(std::vector<std::string> done = kTutorsSeen, int mode = 1) {
    d_.LoadWith(done, {}, kBase, mode);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  // The current stage's task, done as a player does it.
  void Solve() { hoatest::SolveStage(H(), Object(Task(Stage())), IsPicture(Stage())); }
  void SolveUpTo(int stage) {
    hoatest::SolveUpTo(stage, [this] { return Stage(); }, [this] { Solve(); });
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom("rm_apartmentlivingroom"); });
    H().Advance(2);
  }
  void Back() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    H().Advance(2);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
};

// Every stage in order: the task on the panel, the counter, what each find
// takes away, the basket opening at 13 and the win.
TEST_F(Wardrobe, ThirteenStagesInOrderThenThePurse) {
  Enter();
  EXPECT_EQ(Rec()["stage"], Value::array({1, 13}));
  EXPECT_EQ(Counter(), "13");
  for (int n = 1; n <= 13; ++n) {
    const std::string_view task = Task(n);
    SCOPED_TRACE(std::string(task));
    ASSERT_EQ(Stage(), n);
    EXPECT_TRUE(S().InputOn(Object(task)));
    // No later stage's object takes a click before its stage.
    for (int later = n + 1; later <= 13; ++later) EXPECT_FALSE(S().InputOn(Object(Task(later)))) << Task(later);
    if (IsPicture(n)) {
      EXPECT_EQ(S().ParentName(Object(task) + "_task_img"), "obj_int_taskpanel_task_1");
      EXPECT_EQ(DoubleHint(), Value::array({Value::array({Object(task), Object(task) + "_task_img"})}));
    } else {
      EXPECT_TRUE(DoubleHint().is_null());
      const std::string name = d_.P().strings().Get("tsk_inwardrobe_" + std::string(task));
      EXPECT_NE(S().ShownText("txt_int_taskpanel_task_1").find(name), std::string::npos) << name;
    }
    if (n == 13) {
      EXPECT_TRUE(d_.Played("aud_opn_basket"));
      EXPECT_DOUBLE_EQ(Alpha("obj_inwardrobe_box_open"), 1);
      EXPECT_FALSE(S().Exists("spr_inwardrobe_box_closed") && Alpha("spr_inwardrobe_box_closed") > 0);
      EXPECT_FALSE(S().InputOn("obj_inwardrobe_lock"));
    }
    Solve();
    EXPECT_EQ(plat::Str(Rec()["found"][n - 1]["task"]), task);
    EXPECT_FALSE(S().Exists(Object(task) + "_shadow"));
    if (IsPicture(n)) {
      EXPECT_DOUBLE_EQ(Alpha(Object(task) + "_2"), 1);
    }
    if (task == "shoes") {
      EXPECT_FALSE(S().Exists("spr_inwardrobe_shoes_2_shadow"));
    }
    if (n < 13) {
      EXPECT_EQ(Counter(), std::to_string(13 - n));
    }
  }
  // The completion dialog, then its close: the purse and back toward the bedroom.
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_EQ(plat::Num(d_.P().profile_global()["nohintho"]["win_inwardrobe"]), 1);
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  EXPECT_TRUE(d_.InBar("inv_purse"));
  EXPECT_TRUE(d_.F().P().trace().Seams().empty());
}

// As a player's pointer does it: every picture stage's part can be reached
// in the panel and dragged onto its half, every click stage's object clicked;
// the view names the task and where it lies.
TEST_F(Wardrobe, APlayersPointerReachesEveryStage) {
  Enter();
  plat::Input& in = d_.P().input();
  auto reach = [&](const std::string& o) {
    const plat::Reach r = in.VisiblePoint(o);
    EXPECT_TRUE(r.ok()) << r.Why(o);
    return r.at;
  };
  for (int n = 1; n <= 13; ++n) {
    const std::string_view task = Task(n);
    SCOPED_TRACE(std::string(task));
    Value view;
    ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(plat::Str(view[0]), "stage " + std::to_string(n) + " of 13");
    EXPECT_NE(plat::Str(view[1]).find(d_.P().strings().Get("tsk_inwardrobe_" + std::string(task))), std::string::npos);
    const plat::Point to = reach(Object(task));
    d_.F().Run([&] {
      if (IsPicture(n)) {
        const plat::Point from = reach(Part(task));
        in.PointerMove(from);
        in.PointerDown(from);
        in.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        in.PointerMove(to);
      } else {
        in.PointerMove(to);
        in.PointerDown(to);
      }
      in.PointerUp(to);
    });
    if (n == 13) {
      ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
      EXPECT_EQ(view, Value::array({"wardrobe: all 13 found"})) << "between the last find and the win";
    }
    H().Advance(3.5);
    ASSERT_EQ(Stage(), n + 1);
  }
  EXPECT_TRUE(game::progress::IsDone(Rec()));
}

// A picture dropped anywhere but on its half: the sound, nothing else.
TEST_F(Wardrobe, APictureDroppedOffItsHalfChangesNothing) {
  Enter();
  d_.ClearSounds();
  ASSERT_TRUE(H().Drag(Part("socks"), "spr_inwardrobe_belt"));
  H().Advance(1);
  EXPECT_EQ(d_.Plays("assets/levels/common/audio/aud_menter_ho"), 1);
  EXPECT_EQ(Stage(), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inwardrobe_socks_2"), 0);
  EXPECT_EQ(S().ParentName("spr_inwardrobe_socks_task_img"), "obj_int_taskpanel_task_1");
  EXPECT_DOUBLE_EQ(S().Get(Part("socks"), plat::Prop::X), 0);
  EXPECT_DOUBLE_EQ(S().Get(Part("socks"), plat::Prop::Y), 0);
  EXPECT_FALSE(d_.Locked());
  // And the same picture on its half afterwards still works.
  Solve();
  EXPECT_EQ(Stage(), 2);
}

// Leaving at a picture stage and coming back: the same task with its picture
// in the panel and its pair hint; what was found stays gone, also after a reload.
TEST_F(Wardrobe, LeavingAndComingBackResumesTheStage) {
  Enter();
  SolveUpTo(3);
  Leave();
  EXPECT_EQ(S().ParentName("spr_inwardrobe_gloves_task_img"), "obj_inwardrobe_pictures");
  Back();
  EXPECT_EQ(Stage(), 3);
  EXPECT_EQ(S().ParentName("spr_inwardrobe_gloves_task_img"), "obj_int_taskpanel_task_1");
  EXPECT_EQ(DoubleHint(), Value::array({Value::array({Object("gloves"), Object("gloves") + "_task_img"})}));
  for (const char* gone : {"spr_inwardrobe_socks", "spr_inwardrobe_socks_task_img", "spr_inwardrobe_dreamcatcher"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_EQ(Counter(), "11");
  d_.Reload();
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_EQ(Stage(), 3);
  EXPECT_FALSE(S().Exists("spr_inwardrobe_dreamcatcher"));
  Solve();
  EXPECT_EQ(Stage(), 4);
}

// Entering at stage 13: the basket stands open, no opening sound.
TEST_F(Wardrobe, EnteringAtTheLastStageShowsTheBasketOpen) {
  Enter();
  SolveUpTo(13);
  Leave();
  d_.ClearSounds();
  Back();
  EXPECT_FALSE(S().Exists("spr_inwardrobe_box_closed"));
  EXPECT_DOUBLE_EQ(Alpha("obj_inwardrobe_box_open"), 1);
  EXPECT_TRUE(S().InputOn("spr_inwardrobe_purse"));
  EXPECT_FALSE(S().InputOn("obj_inwardrobe_lock"));
  EXPECT_FALSE(d_.Played("aud_opn_basket"));
  Solve();
  EXPECT_TRUE(game::progress::IsDone(Rec()));
}

// A hint used inside the scene marks the record; the no-hint entry is not given.
TEST_F(Wardrobe, AHintInTheSceneCostsTheNoHintAchievement) {
  Enter();
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  // On a picture stage the hint points at the half and at its picture.
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_inwardrobe_double_hint"));
  H().Advance(4);
  EXPECT_EQ(plat::Num(Rec()["is_hint"]), 1);
  // On a click stage the panel's own hint points at the object.
  Solve();
  ASSERT_EQ(Stage(), 2);
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_inwardrobe"));
  H().Advance(4);
  Leave();
  Back();
  SolveUpTo(14);
  const Value& nohint = d_.P().profile_global()["nohintho"];
  EXPECT_FALSE(nohint.is_object() && nohint.contains("win_inwardrobe"));
}

// The tutorials come in the casual mode only.
TEST_F(Wardrobe, TheTutorialsShowInTheCasualModeOnly) {
  struct Case {
    int mode;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.mode);
    level1test::RoomDriver<ho_inwardrobe> d{{}, kScene, "", kBase};
    d.LoadWith({}, {}, kBase, c.mode);
    auto* bubble = d.P().modules().Get<game::int_tutorial>("int_tutorial");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->IsShown(), c.shown);
    // Not shown: marked done unseen.
    EXPECT_EQ(d.Done("tutor_19"), !c.shown);
  }
}

// The win after a reload: the purse comes again, the scene's gate stays gone.
TEST_F(Wardrobe, TheWinHoldsAfterAReload) {
  Enter();
  SolveUpTo(14);
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  d_.F().Reload();
  H().Advance(2);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_TRUE(d_.InBar("inv_purse"));
  // The bedroom's wardrobe as the reward leaves it: basket open and empty, no gate.
  d_.F().Run([&] {
    for (const char* o : {"gho_bedroom_inwardrobe", "spr_bedroom_ho_box_open", "spr_bedroom_ho_objects",
                          "spr_bedroom_ho_box_closed", "spr_bedroom_ho_purse"})
      S().Create(o, plat::Kind::Sprite, "app");
    S().Set("spr_bedroom_ho_box_open", plat::Prop::Alpha, 0);
    d_.F().Hubs().cmn.CallEventHandler("win_inwardrobe");
  });
  H().Advance(1);
  for (const char* gone : {"gho_bedroom_inwardrobe", "spr_bedroom_ho_objects", "spr_bedroom_ho_box_closed",
                           "spr_bedroom_ho_purse"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_DOUBLE_EQ(Alpha("spr_bedroom_ho_box_open"), 1);
}

// The bags: a touch plays its animation and the bag takes the next touch after it.
TEST_F(Wardrobe, ABagSwaysAtATouchAndTakesTheNextAfterIt) {
  Enter();
  d_.ClearSounds();
  ASSERT_TRUE(H().Click("obj_inwardrobe_bag_1_touch"));
  EXPECT_TRUE(d_.Played("aud_xx_bag"));
  EXPECT_FALSE(S().InputOn("obj_inwardrobe_bag_1_touch"));
  EXPECT_DOUBLE_EQ(Alpha("anm_inwardrobe_bag_1"), 0);
  EXPECT_DOUBLE_EQ(Alpha("anm_inwardrobe_bag_1_touch"), 1);
  H().Advance(1);
  EXPECT_TRUE(S().InputOn("obj_inwardrobe_bag_1_touch"));
  EXPECT_DOUBLE_EQ(Alpha("anm_inwardrobe_bag_1"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_inwardrobe_bag_1_touch"), 0);
}

// Two replays in one extras visit: each from stage 1 with every object back,
// the results window at the end, no purse and the story untouched.
TEST(WardrobeReplay, TwoReplaysInOneVisitStartOverAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_inwardrobe"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto stage = [&] { return static_cast<int>(plat::Num(r.Profile()["progress"]["secret"]["win_inwardrobe"]["stage"][0])); };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(2));  // the wardrobe is the second card
    ASSERT_EQ(r.F().OnScreen(), kScene);
    ASSERT_EQ(stage(), 1);
    for (int n = 1; n <= 13; ++n) {
      const std::string_view task = Task(n);
      ASSERT_TRUE(s.Exists(Object(task))) << task;
      if (IsPicture(n)) {
        ASSERT_DOUBLE_EQ(s.Get(Object(task) + "_2", plat::Prop::Alpha), 0) << task;
        ASSERT_TRUE(h.Drag(Part(task), Object(task))) << task;
        h.Advance(0.4);
      } else {
        ASSERT_TRUE(h.Click(Object(task))) << task;
      }
      h.Advance(3);
    }
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_inwardrobe"]["done"]), 1);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_inwardrobe");
  EXPECT_FALSE(story.is_object() && story.contains("done") && plat::Num(story["done"]) == 1);
}

}  // namespace
