// The final memories: the opening, sixteen symbols strictly in order with
// their flights and the hidden task panel's places, the change of picture,
// the look at re-entry, the ending to the credits and the main menu once,
// a scene left during its ending, a damaged stage, the way back by type and
// two replays from the extras room.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/common/hidden_scene.h"
#include "game/levels/level4/ho_lvl4memories/ho_lvl4memories.h"
#include "game/levels/level4/level4.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/trace.h"

namespace {

using game::ho_lvl4memories;
using plat::Value;

constexpr std::string_view kScene = "ho_lvl4memories";
constexpr std::string_view kPanel = "int_taskpanel_impl";
constexpr std::string_view kLock = "obj_lvl4memories_lock";
constexpr std::string_view kOutro = "assets/levels/level4/ho_lvl4memories/vid_lvl4outro";
constexpr std::string_view kHouse = "rm_ingingerbreadhouse";
constexpr std::string_view kGlow = "assets/levels/level4/mg_trollrift/audio/aud_glow_crystall";

std::string SymbolAt(int n) { return ho_lvl4memories::Symbol(ho_lvl4memories::PictureOf(n), ho_lvl4memories::SymbolOf(n)); }
std::string TaskAt(int n) {
  return ho_lvl4memories::TaskPicture(ho_lvl4memories::PictureOf(n), ho_lvl4memories::SymbolOf(n));
}

class MemoriesScene : public ::testing::Test {
 protected:
  // Everything before the scene's opening done: Sophia has her four things.
  level4test::RoomDriver<ho_lvl4memories> d_{{}, kScene, "assets/levels/level4/ho_lvl4memories/audio/",
                                             level4test::Story("opn_lvl4memories")};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  Value Rec() { return H().Progress("win_lvl4memories"); }
  int Stage() { return static_cast<int>(plat::Num(Rec()["stage"][0])); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool Takes(std::string_view o) { return d_.P().input().TakesInput(o); }
  plat::Point Panel() { return {S().Get(kPanel, plat::Prop::X), S().Get(kPanel, plat::Prop::Y)}; }
  bool InProgress() { return d_.P().modules().Get<game::level4>("level4")->in_progress; }

  // The first entry with its opening played out.
  void Enter() {
    d_.LoadWith({});
    ASSERT_EQ(d_.F().OnScreen(), kScene);
    ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(1)); }, 10), 0);
  }
  void Find() {
    const int n = Stage();
    ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(n)); }, 10), 0) << "stage " << n;
    ASSERT_TRUE(H().Click(SymbolAt(n))) << "stage " << n;
  }
  void FindUpTo(int stage) {
    while (Stage() < stage) {
      const int before = Stage();
      Find();
      ASSERT_GE(d_.Until([&] { return Stage() == before + 1; }, 5), 0) << "stage " << before;
    }
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kHouse); });
    H().Advance(2);
  }
  // Back in the scene up to its Open (the room switch's fade done), which
  // plays the music or the ending.
  void Back() {
    d_.ClearSounds();
    const int outros = Outros();
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    ASSERT_GE(d_.Until([&] { return d_.Played(game::HoScene::kTheme) || d_.Played(kGlow) || Outros() > outros; }, 3),
              0);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  int Outros() {
    int n = 0;
    for (const std::string& l : d_.P().trace().Lines())
      n += l.find("play vid_fullscreen_video (" + std::string(kOutro)) != std::string::npos ? 1 : 0;
    return n;
  }
  void SkipVideo() {
    for (double t = 0; t < 10 && !Takes("obj_int_dialog_video_skip"); t += 0.1) H().Advance(0.1);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(2);
  }
  void ToMenu() {
    ASSERT_EQ(d_.F().OnScreen(), "rm_credits");
    d_.F().Run([&] { d_.P().modules().Call("rm_credits", "Exit"); });
    H().Advance(3);
  }
  void NoSeams() { EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{}); }
};

// First entry: the first caption at once and the second after 2 s; symbol 1
// takes input only once the opening animation has played and its task
// picture has faded in; then the panel stands hidden at 520, 470.
TEST_F(MemoriesScene, TheOpeningComesBeforeTheFirstSymbol) {
  d_.F().LoadWith(level4test::Story("opn_lvl4memories"));
  H().Advance(1.5);
  d_.ClearSounds();
  d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
  // Timed from the opening's start, its sound.
  ASSERT_GE(d_.Until([&] { return d_.Played("aud_opn_final_ho"); }, 3), 0);
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_TRUE(d_.Done("opn_lvl4memories"));
  H().Advance(0.5);
  EXPECT_EQ(d_.Caption(), "These pictures are memories. Each symbol brings one back, but only in its turn.");
  EXPECT_TRUE(d_.Locked());
  EXPECT_FALSE(Takes(SymbolAt(1)));
  const double caption = 0.5 + d_.Until([&] { return d_.Caption().starts_with("The small picture"); }, 5);
  EXPECT_NEAR(caption, 2, 0.35) << "the caption bar's own fade counts in";
  // The opening animation runs 3 s, the task picture's fade 0.5 s.
  const double ready = caption + d_.Until([&] { return Takes(SymbolAt(1)); }, 10);
  EXPECT_NEAR(ready, 3.5, 0.15);
  EXPECT_FALSE(S().Exists("anm_lvl4memories_start_mg"));
  EXPECT_DOUBLE_EQ(Alpha(TaskAt(1)), 1);
  EXPECT_DOUBLE_EQ(Alpha("obj_lvl4memories_stage_1"), 1);
  EXPECT_FALSE(d_.Locked());
  EXPECT_FALSE(S().InputOn(kLock));
  EXPECT_DOUBLE_EQ(Panel().x, 520);
  EXPECT_DOUBLE_EQ(Panel().y, 470);
  EXPECT_DOUBLE_EQ(Alpha(kPanel), 0);
  NoSeams();
}

// Every stage in order: only the current symbol takes input; the found one
// leaves from where it stands (symbol 6 of picture 1, 4 and 8 of picture 2)
// or from 171 units to the right; the panel waits at 520, 470 for the first
// picture and at 520, 70 for the second.
TEST_F(MemoriesScene, SixteenSymbolsInOrderEachFromItsPlace) {
  Enter();
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(n)); }, 10), 0);
    for (int other = 1; other <= 16; ++other) {
      if (other != n && S().Exists(SymbolAt(other))) {
        EXPECT_FALSE(Takes(SymbolAt(other))) << other;
      }
    }
    EXPECT_DOUBLE_EQ(Panel().y, n <= 8 ? 470 : 70);
    const int pic = ho_lvl4memories::PictureOf(n), sym = ho_lvl4memories::SymbolOf(n);
    const double x = S().Get(SymbolAt(n), plat::Prop::X);
    ASSERT_TRUE(H().Click(SymbolAt(n)));
    EXPECT_DOUBLE_EQ(S().Get(SymbolAt(n), plat::Prop::X) - x, ho_lvl4memories::StaysInPlace(pic, sym) ? 0 : 171);
    // Nothing takes a click until the next symbol is ready.
    EXPECT_TRUE(S().InputOn(kLock));
    EXPECT_EQ(plat::Str(Rec()["found"][n - 1]["object"]), SymbolAt(n));
  }
  for (int n = 1; n <= 16; ++n) {
    const bool stays = (n == 6 || n == 12 || n == 16);
    EXPECT_EQ(ho_lvl4memories::StaysInPlace(ho_lvl4memories::PictureOf(n), ho_lvl4memories::SymbolOf(n)), stays) << n;
  }
  H().Advance(1);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_EQ(Stage(), 17);
}

// The change of picture: after symbol 8 the glow, the red sound halfway into
// the task picture's fade, the change and the second picture's start (2 s
// each), then a 0.5 s fade before symbol 1 of the second picture takes input.
TEST_F(MemoriesScene, ThePictureChangeTakesItsTime) {
  Enter();
  FindUpTo(8);
  Find();
  ASSERT_GE(d_.Until([&] { return Stage() == 9; }, 5), 0);
  d_.ClearSounds();
  // Timed from the change's start, the glow of the last found symbol.
  ASSERT_GE(d_.Until([&] { return d_.Played(kGlow); }, 3), 0);
  EXPECT_TRUE(S().InputOn(kLock));
  H().Advance(0.35);
  EXPECT_EQ(d_.Caption(), "The first memory is whole again. Now the second one.");
  const double red = 0.35 + d_.Until([&] { return d_.Played("aud_ho_red"); }, 3);
  EXPECT_NEAR(red, 0.5, 0.1);
  EXPECT_DOUBLE_EQ(Alpha("obj_lvl4memories_stage_1"), 0);
  const double ready = red + d_.Until([&] { return Takes(SymbolAt(9)); }, 10);
  EXPECT_NEAR(ready, 5, 0.15);
  EXPECT_EQ(d_.Caption(), "The second picture opens. Eight symbols more, and the memories are home.");
  EXPECT_DOUBLE_EQ(Alpha("obj_lvl4memories_stage_2"), 1);
  EXPECT_DOUBLE_EQ(Alpha("obj_lvl4memories_stage_2_2"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_lvl4memories_change_stage"), 0);
  EXPECT_DOUBLE_EQ(Panel().y, 70);
}

// The look at re-entry from the stage alone, the first second without
// clicks; at stage 17 (left during the last symbol's flight) the ending at
// once, and the outro after it.
TEST_F(MemoriesScene, ReentryShowsTheStageLook) {
  Enter();
  for (int stage : {1, 9, 12}) {
    SCOPED_TRACE(stage);
    FindUpTo(stage);
    ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(stage)); }, 10), 0);
    Leave();
    EXPECT_DOUBLE_EQ(Panel().x, 512);
    EXPECT_DOUBLE_EQ(Panel().y, 830);
    EXPECT_DOUBLE_EQ(Alpha(kPanel), 1);
    Back();
    const int pic = ho_lvl4memories::PictureOf(stage), sym = ho_lvl4memories::SymbolOf(stage);
    EXPECT_DOUBLE_EQ(Alpha(pic == 1 ? "obj_lvl4memories_stage_1" : "obj_lvl4memories_stage_2"), 1);
    for (int j = 1; j <= 8; ++j) {
      SCOPED_TRACE(j);
      EXPECT_DOUBLE_EQ(S().Get(ho_lvl4memories::FoundAnim(pic, j), plat::Prop::Frame), j < sym ? 200 : 0);
      EXPECT_EQ(S().Exists(ho_lvl4memories::Symbol(pic, j)), j >= sym);
    }
    EXPECT_DOUBLE_EQ(Alpha(TaskAt(stage)), 1);
    EXPECT_FALSE(d_.P().input().VisiblePoint(SymbolAt(stage)).ok()) << "the first second takes no click";
    EXPECT_NEAR(d_.Until([&] { return !S().InputOn(kLock); }, 3), 1, 0.1);
    // Placed once the panel's own slide has ended.
    ASSERT_GE(d_.Until([&] { return Panel().y == (stage < 9 ? 470 : 70); }, 3), 0);
    EXPECT_DOUBLE_EQ(Panel().x, 520);
    EXPECT_EQ(Stage(), stage);
  }
  FindUpTo(16);
  Find();
  Leave();
  ASSERT_EQ(Stage(), 17);
  ASSERT_FALSE(game::progress::IsDone(Rec()));
  Back();
  EXPECT_TRUE(d_.Locked()) << "the ending plays at once";
  ASSERT_GE(d_.Until([&] { return H().TraceHas(kOutro); }, 10), 0);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_FALSE(InProgress());
  NoSeams();
}

// A chapter load at stage 12 resumes there: the load's rebuild deletes the
// found symbols, the look comes from the stage, and the next find counts.
TEST_F(MemoriesScene, AReloadResumesTheStage) {
  Enter();
  FindUpTo(12);
  ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(12)); }, 10), 0);
  d_.Reload();
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  ASSERT_EQ(Stage(), 12);
  ASSERT_GE(d_.Until([&] { return Takes(SymbolAt(12)); }, 3), 0);
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(S().Exists(SymbolAt(n)), n >= 12) << n;
  EXPECT_DOUBLE_EQ(S().Get(ho_lvl4memories::FoundAnim(2, 3), plat::Prop::Frame), 200);
  EXPECT_DOUBLE_EQ(Alpha("obj_lvl4memories_stage_2"), 1);
  EXPECT_FALSE(S().Exists("anm_lvl4memories_start_mg"));
  ASSERT_GE(d_.Until([&] { return Panel().y == 70; }, 3), 0);
  Find();
  EXPECT_GE(d_.Until([&] { return Stage() == 13; }, 3), 0);
  NoSeams();
}

// The ending: the clues, both pictures gone, the outro; then the credits and
// the main menu with its one-time notice, the bonus progress won and the
// main story's untouched. A load of the won chapter comes back into the
// black scene, whose outro leads to the credits and the menu again with no
// second notice.
TEST_F(MemoriesScene, TheEndingLeadsToTheMenuOnce) {
  Enter();
  FindUpTo(16);
  Find();
  const Value std_common = plat::Member(plat::Member(d_.P().profile_global()["progress"], "std"), "common");
  ASSERT_GE(d_.Until([&] { return Alpha("spr_lvl4memories_stage_2_clue_1_1") == 1; }, 5), 0);
  EXPECT_DOUBLE_EQ(S().Get("spr_lvl4memories_stage_2_clue_3", plat::Prop::ScaleX), 1);
  ASSERT_GE(d_.Until([&] { return H().TraceHas(kOutro); }, 10), 0);
  EXPECT_FALSE(S().Exists("obj_lvl4memories_stage_1"));
  EXPECT_FALSE(S().Exists("obj_lvl4memories_stage_2"));
  EXPECT_FALSE(InProgress());
  EXPECT_FALSE(S().InputOn("obj_lvl4memories_game"));
  SkipVideo();
  ASSERT_EQ(d_.F().OnScreen(), "rm_credits");
  Value& ext = d_.P().profile_global()["progress"]["ext"]["common"];
  EXPECT_TRUE(plat::Flag(ext["gamewin"]));
  EXPECT_EQ(plat::Str(ext["currentroom"]), kScene);
  EXPECT_EQ(plat::Member(plat::Member(d_.P().profile_global()["progress"], "std"), "common"), std_common);
  ToMenu();
  ASSERT_EQ(d_.F().OnScreen(), "rm_menu");
  EXPECT_EQ(S().GetText("txt_dialog_common"), "str_dialog_common_bonus_level_win");
  EXPECT_TRUE(plat::Flag(d_.P().profile_global()["gamewin_dialog_ext"]));
  NoSeams();

  // A continue of the won chapter.
  d_.F().Run([&] { S().SetText("txt_dialog_common", ""); });
  d_.P().trace().Clear();
  d_.F().Start();
  H().Advance(3);
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_LT(S().Get(kScene, plat::Prop::R), 0.01) << "the scene is tinted black";
  EXPECT_FALSE(InProgress());
  EXPECT_TRUE(H().TraceHas(kOutro));
  SkipVideo();
  ToMenu();
  EXPECT_EQ(d_.F().OnScreen(), "rm_menu");
  EXPECT_NE(S().GetText("txt_dialog_common"), "str_dialog_common_bonus_level_win");
  NoSeams();
}

// Left during the ending (the map works while the core's cover is up): the
// record is done but the win's handlers never ran. The next entry runs them,
// so the outro's credits lead to the main menu and not back into the scene.
TEST_F(MemoriesScene, LeftDuringTheEndingTheCreditsStillEndInTheMenu) {
  Enter();
  FindUpTo(16);
  Find();
  ASSERT_GE(d_.Until([&] { return game::progress::IsDone(Rec()); }, 3), 0);
  H().Advance(1);
  Leave();
  ASSERT_TRUE(InProgress());
  const int before = Outros();
  Back();
  H().Advance(4);
  EXPECT_EQ(Outros() - before, 1) << "the ending's chain that ran on plays no second outro";
  EXPECT_FALSE(InProgress());
  SkipVideo();
  ToMenu();
  EXPECT_EQ(d_.F().OnScreen(), "rm_menu");
}

// A saved stage the scene cannot read starts it over with one log line; one
// that fits is kept, and a won scene's stands finished.
TEST(MemoriesStage, ADamagedStageStartsTheSceneOver) {
  struct Case {
    const char* what;
    Value stage;
    bool done;
    Value kept;
  };
  const std::vector<Case> cases = {
      {"in range", Value::array({12, 16}), false, Value::array({12, 16})},
      {"after the last", Value::array({17, 16}), false, Value::array({17, 16})},
      {"past the end", Value::array({18, 16}), false, Value::array({1, 16})},
      {"zero", Value::array({0, 16}), false, Value::array({1, 16})},
      {"not whole", Value::array({2.5, 16}), false, Value::array({1, 16})},
      {"wrong count", Value::array({3, 13}), false, Value::array({1, 16})},
      {"not a pair", Value(3), false, Value::array({1, 16})},
      {"text", Value::array({"3", 16}), false, Value::array({1, 16})},
      {"won, damaged", Value::array({40, 16}), true, Value::array({17, 16})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level4test::RoomDriver<ho_lvl4memories> d{{}, kScene, "", level4test::Story("opn_lvl4memories", true)};
    d.LoadWith({});
    d.F().Run([&] {
      Value& r = game::progress::RecordInUse(d.P(), "win_lvl4memories");
      r["stage"] = c.stage;
      r["found"] = Value::array({Value{{"task", "symbol1"}, {"object", SymbolAt(1)}}});
      if (c.done) r["done"] = 1;
      d.F().Common().GotoRoom(kHouse);
    });
    d.H().Advance(2);
    const std::size_t before = d.P().trace().Lines().size();
    d.F().Reload();
    d.H().Advance(1.5);
    const Value rec = d.H().Progress("win_lvl4memories");
    std::size_t logged = 0;
    for (std::size_t i = before; i < d.P().trace().Lines().size(); ++i)
      logged += d.P().trace().Lines()[i].find("[lvl4memories] unreadable state") != std::string::npos ? 1 : 0;
    const bool restarted = !c.done && c.kept != c.stage;
    EXPECT_EQ(logged, c.kept == c.stage ? 0u : 1u);
    EXPECT_EQ(rec["stage"], c.kept);
    if (restarted) {
      EXPECT_EQ(rec["found"], Value::array());
    }
  }
}

// The way back by type: in the story to the gingerbread house; in a replay
// the extras room's leave confirmation on release.
TEST_F(MemoriesScene, TheWayBackLeadsToTheHouse) {
  Enter();
  ASSERT_TRUE(H().Click(ho_lvl4memories::kExit));
  H().Advance(2);
  EXPECT_EQ(d_.F().OnScreen(), kHouse);
  EXPECT_TRUE(S().Visible(ho_lvl4memories::kGate));
  ASSERT_TRUE(H().Click(ho_lvl4memories::kGate));
  H().Advance(2);
  EXPECT_EQ(d_.F().OnScreen(), kScene);
  NoSeams();
}

// Two replays in one extras visit: each from the opening with all sixteen
// symbols back in their places, each ending in the results window with no
// outro, the bonus progress untouched; the way out asks first.
TEST(MemoriesReplay, TwoReplaysStartWithTheOpeningAndEndInTheResults) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_lvl4memories"] = 1;
  const Value ext = r.Profile()["progress"]["ext"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto rec = [&] { return r.Profile()["progress"]["secret"]["win_lvl4memories"]; };
  auto takes = [&](const std::string& o) { return r.P().input().TakesInput(o); };
  auto until = [&](const std::function<bool()>& f, double most) {
    for (double t = 0; t <= most; t += 0.05) {
      if (f()) return true;
      h.Advance(0.05);
    }
    return false;
  };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(15));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    EXPECT_TRUE(s.Exists("anm_lvl4memories_start_mg")) << "every replay starts with the opening";
    EXPECT_EQ(plat::Num(rec()["stage"][0]), 1);
    for (int n = 1; n <= 16; ++n) {
      ASSERT_TRUE(s.Exists(SymbolAt(n))) << n;
      EXPECT_DOUBLE_EQ(s.Get(SymbolAt(n), plat::Prop::Alpha), 1) << n;
    }
    EXPECT_DOUBLE_EQ(s.Get("obj_lvl4memories_stage_2", plat::Prop::Alpha), 0);
    for (int n = 1; n <= 16; ++n) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(until([&] { return takes(SymbolAt(n)); }, 10));
      ASSERT_TRUE(h.Click(SymbolAt(n)));
    }
    ASSERT_TRUE(until([&] { return s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"); }, 10));
    EXPECT_FALSE(r.P().trace().Contains(kOutro));
    EXPECT_EQ(plat::Num(rec()["done"]), 1);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.Profile()["progress"]["ext"], ext);
  // The way out of a third one asks before it leaves.
  ASSERT_TRUE(r.PlayHop(15));
  ASSERT_TRUE(until([&] { return takes(std::string(ho_lvl4memories::kExit)); }, 10));
  ASSERT_TRUE(h.Click(ho_lvl4memories::kExit));
  h.Advance(1);
  EXPECT_EQ(r.Message(), "secretroom_leave_challenge");
  EXPECT_EQ(r.F().OnScreen(), kScene);
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
}

}  // namespace
