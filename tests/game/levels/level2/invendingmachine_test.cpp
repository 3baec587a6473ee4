// The vending-machine minigame on the real game, played by clicks through
// the hit test: the slides with their clicks and shakes, the goal marks, a
// stored sixteen-slide solution, the win with the egg, the reset, the skip,
// a choice kept over leaving and two replays from the extras room.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level2/mg_invendingmachine/mg_invendingmachine.h"
#include "game/levels/level2/mg_invendingmachine/vending_board.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "nearhospital_driver.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::mg_invendingmachine;
using plat::Value;
namespace vb = game::vending_board;
using vb::Cell;
using vb::Cells;

constexpr std::string_view kRoom = "mg_invendingmachine";
constexpr std::string_view kClick = "assets/levels/level2/mg_invendingmachine/audio/aud_xx_button2";
constexpr std::string_view kGoal = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
constexpr std::string_view kWin = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kGateIn = "gmg_nearhospital_invendingmachine";
constexpr int kLeft = 1, kUp = 2, kRight = 3, kDown = 4;
// The fewest slides from the start, as (food, direction).
const std::vector<std::pair<int, int>> kSolution = {{1, 1}, {1, 4}, {3, 2}, {4, 1}, {4, 4}, {2, 3}, {2, 2}, {3, 3},
                                                    {4, 2}, {4, 1}, {4, 4}, {1, 3}, {3, 4}, {3, 1}, {1, 2}, {4, 4}};

std::string Button(int dir) { return "obj_invendingmachine_button_move_" + std::to_string(dir); }
std::string Mark(int n) { return mg_invendingmachine::Food(n) + "_win"; }
std::string On(int n) { return mg_invendingmachine::Food(n) + "_on"; }

Value StateOf(const Cells& cells, std::array<int, 4> marks = {0, 0, 0, 0}) {
  Value c = Value::array();
  for (const Cell& x : cells) c.push_back(Value::array({x.col, x.row}));
  return Value::array({c, Value::array({marks[0], marks[1], marks[2], marks[3]})});
}

class Vending : public ::testing::Test, public groundstest::Driver {
 protected:
  mg_invendingmachine& Game() { return *P().modules().Get<mg_invendingmachine>(std::string(kRoom)); }
  Value& Rec() { return game::progress::RecordInUse(P(), "win_invendingmachine"); }
  // The grounds with both dollars in the machine; the foods as given; in
  // by the grounds' gate.
  void Enter(const Cells& cells = vb::start_cells, std::array<int, 4> marks = {0, 0, 0, 0}) {
    LoadWith(groundstest::With(groundstest::kOpen, {"use_dollar1", "use_dollar2"}));
    F().Run([&] { Rec()["state"] = StateOf(cells, marks); });
    GoIn();
  }
  void GoIn() {
    ASSERT_TRUE(H().Click(kGateIn));
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), kRoom);
    Settle();
  }
  void Settle(double most = 10) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
  }
  Cells Now() { return Game().Board().cells; }
  plat::Point At(int food) {
    const std::string f = mg_invendingmachine::Food(food);
    return {S().Get(f, plat::Prop::X), S().Get(f, plat::Prop::Y)};
  }
  void ExpectDrawn() {
    const Cells c = Now();
    for (int f = 1; f <= 4; ++f) {
      const Cell& x = c[static_cast<std::size_t>(f - 1)];
      EXPECT_DOUBLE_EQ(At(f).x, vb::column_x[static_cast<std::size_t>(x.col - 1)]) << "food " << f;
      EXPECT_DOUBLE_EQ(At(f).y, vb::row_y[static_cast<std::size_t>(x.row - 1)]) << "food " << f;
    }
  }
  // A player's slide: the food chosen when it is not yet, then its button.
  void Slide(int food, int dir) {
    if (Game().Chosen() != food) {
      ASSERT_TRUE(H().Click(mg_invendingmachine::Food(food)));
      Settle();
    }
    ASSERT_TRUE(H().Click(Button(dir)));
  }
  double Alpha(const std::string& o) { return S().Get(o, plat::Prop::Alpha); }
  Value& Global() { return P().profile_global(); }
};

// With a food chosen a player's pointer reaches every arrow and every food:
// none lies under the info and reset buttons by the right edge.
TEST_F(Vending, ArrowsAndFoodsInReach) {
  Enter();
  ASSERT_TRUE(H().Click(mg_invendingmachine::Food(1)));
  Settle();
  ASSERT_TRUE(S().Visible("obj_int_button_info"));
  ASSERT_TRUE(S().Visible("obj_int_button_reset"));
  std::vector<std::string> parts;
  for (int d = 1; d <= 4; ++d) parts.push_back(Button(d));
  for (int f = 1; f <= 4; ++f) parts.push_back(mg_invendingmachine::Food(f));
  for (const std::string& o : parts) {
    const plat::Reach at = P().input().VisiblePoint(o);
    EXPECT_TRUE(at.ok()) << at.Why(o);
  }
}

// From the start: food 1 up crosses three cells in 0.9 s with a click each
// 0.3 s, its record written at the slide's start; food 2 left and food 4
// right shake; food 4 left then stops beside food 1.
TEST_F(Vending, SlidesAndShakesFromTheStart) {
  Enter();
  EXPECT_FALSE(TakesInput(Button(kUp))) << "no food chosen";
  ASSERT_TRUE(H().Click(mg_invendingmachine::Food(1)));
  EXPECT_TRUE(Locked());
  H().Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(TakesInput(Button(kUp)));
  EXPECT_EQ(S().ParentName(mg_invendingmachine::Food(1)), mg_invendingmachine::kFly);
  EXPECT_DOUBLE_EQ(S().Get(mg_invendingmachine::Food(1), plat::Prop::ScaleX), 1.2);

  struct Case {
    const char* what;
    int food, dir;
    Cell to;
    int clicks;  // 0: a shake
  } cases[] = {
      {"food 1 up to the top row", 1, kUp, {2, 1}, 3},
      {"food 2 left at the edge", 2, kLeft, {1, 6}, 0},
      {"food 4 right at the edge", 4, kRight, {6, 1}, 0},
      {"food 4 left beside food 1", 4, kLeft, {3, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (Game().Chosen() != c.food) {
      ASSERT_TRUE(H().Click(mg_invendingmachine::Food(c.food)));
      Settle();
    }
    const Cells before = Now();
    const plat::Point from = At(c.food);
    ClearSounds();
    ASSERT_TRUE(H().Click(Button(c.dir)));
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Now()[static_cast<std::size_t>(c.food - 1)], c.to) << "written at once";
    if (c.clicks == 0) {
      EXPECT_EQ(Now(), before);
      H().Advance(0.2);
      EXPECT_NEAR(S().Get(mg_invendingmachine::Food(c.food), plat::Prop::Angle), -0.1, 1e-6);
      H().Advance(0.2);
      EXPECT_NEAR(S().Get(mg_invendingmachine::Food(c.food), plat::Prop::Angle), 0.1, 1e-6);
      H().Advance(0.25);
      EXPECT_FALSE(Locked());
      EXPECT_EQ(Plays(kClick), 0);
      EXPECT_EQ(At(c.food).x, from.x);
      continue;
    }
    for (int k = 1; k <= c.clicks; ++k) {
      EXPECT_EQ(Plays(kClick), k) << "after " << 0.3 * (k - 1) << " s";
      H().Advance(0.3);
    }
    EXPECT_EQ(Plays(kClick), c.clicks) << "no click after the last cell";
    H().Advance(0.05);
    ExpectDrawn();
    // The win test holds the lock 0.3 s after the slide.
    EXPECT_TRUE(Locked());
    H().Advance(0.3);
    EXPECT_FALSE(Locked());
  }
}

// Hover through the pointer: a food's highlight fades in over 0.3 s with
// the hover sound and out again on leaving; the chosen food's highlight
// stays as the choice set it.
TEST_F(Vending, HoverLightsAFoodButNotTheChosenOne) {
  Enter();
  const plat::Point away = S().ToField(mg_invendingmachine::kExit);
  auto over = [&](int food) {
    const plat::Point at = S().ToField(mg_invendingmachine::Food(food));
    F().Run([&] { P().input().PointerMove(at); });
  };
  ClearSounds();
  over(2);
  H().Advance(0.35);
  EXPECT_NEAR(Alpha(On(2)), 1, 1e-6);
  EXPECT_EQ(Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  F().Run([&] { P().input().PointerMove(away); });
  H().Advance(0.35);
  EXPECT_NEAR(Alpha(On(2)), 0, 1e-6);

  over(1);
  H().Advance(0.35);
  ASSERT_TRUE(H().Click(mg_invendingmachine::Food(1)));
  Settle();
  F().Run([&] { P().input().PointerMove(away); });
  H().Advance(0.35);
  EXPECT_NEAR(Alpha(On(1)), 1, 1e-6) << "the choice keeps its highlight";
}

// A saved state the game cannot read starts the foods over with a log line.
TEST_F(Vending, ADamagedStateStartsOver) {
  LoadWith(groundstest::With(groundstest::kOpen, {"use_dollar1", "use_dollar2"}));
  F().Run([&] { Rec()["state"] = StateOf({{{2, 4}, {2, 4}, {4, 2}, {6, 1}}}); });
  GoIn();
  EXPECT_TRUE(H().TraceHas("[mg_invendingmachine] unreadable state (foods 1 and 2 share a cell)"));
  EXPECT_EQ(Now(), vb::start_cells);
  ExpectDrawn();
  Slide(1, kUp);
  Settle();
  EXPECT_EQ(Now()[0], (Cell{2, 1}));
}

// A food onto its goal: its mark rises from 0.2 s to 0.5 s after the slide
// with the reaching sound; off again, the mark fades without it.
TEST_F(Vending, GoalMarksComeAndGo) {
  Enter({{{3, 1}, {1, 6}, {4, 2}, {1, 1}}});
  Slide(1, kRight);
  H().Advance(0.9 + 0.1);
  EXPECT_EQ(Plays(kGoal), 1);
  EXPECT_DOUBLE_EQ(Alpha(Mark(1)), 0);
  EXPECT_EQ(Game().Board().marks[0], true);
  H().Advance(0.45);
  EXPECT_NEAR(Alpha(Mark(1)), 1, 1e-6);
  Settle();
  ClearSounds();
  Slide(1, kDown);
  H().Advance(1.5 + 0.35);
  EXPECT_EQ(Plays(kGoal), 0);
  EXPECT_NEAR(Alpha(Mark(1)), 0, 1e-6);
  EXPECT_EQ(Game().Board().marks[0], false);
  Settle();
  EXPECT_EQ(Rec()["state"], StateOf({{{6, 6}, {1, 6}, {4, 2}, {1, 1}}}));
}

// The last food onto its goal wins without the reaching sound: the choice
// dropped under the lock, the win after 0.5 s, the egg offered at the end;
// the egg goes into the bar and leads to the grounds, whose gate is gone.
TEST_F(Vending, TheLastFoodWinsAndTheEggLeadsBack) {
  Enter({{{3, 1}, {4, 2}, {2, 4}, {1, 6}}}, {0, 1, 1, 1});
  EXPECT_NEAR(Alpha(Mark(2)), 1, 1e-6) << "marks drawn from the record";
  EXPECT_FALSE(TakesInput(mg_invendingmachine::kEggObj));
  Slide(1, kRight);
  H().Advance(0.9 + 0.35);
  EXPECT_EQ(Plays(kGoal), 0);
  EXPECT_EQ(Game().Chosen(), 0);
  EXPECT_EQ(S().ParentName(mg_invendingmachine::Food(1)), mg_invendingmachine::kGame);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kWin), 0);
  H().Advance(0.2);
  EXPECT_EQ(Plays(kWin), 1);
  EXPECT_TRUE(Locked());
  ASSERT_GE(Until([&] { return Done("win_invendingmachine"); }, 5), 0);
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().Get(mg_invendingmachine::kWinAnim, plat::Prop::Frame), 300);
  EXPECT_FALSE(TakesInput(mg_invendingmachine::Food(2)));
  EXPECT_FALSE(TakesInput(Button(kUp)));
  EXPECT_TRUE(plat::Member(Global(), "noskipgames").contains("win_invendingmachine"));
  ClearSounds();
  ASSERT_TRUE(Click(mg_invendingmachine::kEggObj, 2));
  EXPECT_TRUE(Done("get_giftegg"));
  EXPECT_TRUE(InBar("inv_giftegg"));
  EXPECT_EQ(Plays(groundstest::kGetSound), 1);
  EXPECT_EQ(F().OnScreen(), "rm_nearhospital");
  EXPECT_FALSE(S().Exists(kGateIn));
  Reload();
  EXPECT_FALSE(S().Exists(kGateIn));
  EXPECT_EQ(Bar().Count("inv_giftegg"), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The sixteen slides from the start, each by clicks, win.
TEST_F(Vending, TheStoredSolutionWins) {
  Enter();
  int n = 0;
  for (const auto& [food, dir] : kSolution) {
    SCOPED_TRACE(++n);
    ASSERT_FALSE(Done("win_invendingmachine"));
    const Cells before = Now();
    Slide(food, dir);
    EXPECT_NE(Now(), before);
    Settle();
  }
  ASSERT_GE(Until([&] { return Done("win_invendingmachine"); }, 5), 0);
  EXPECT_EQ(Now(), vb::goal_cells);
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 1), 0);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Reset: nothing untouched; only a choice holds the lock 0.3 s; after
// slides the record starts over at once and the foods fade home in 1 s.
TEST_F(Vending, Reset) {
  Enter();
  F().Run([&] { Game().Reset(); });
  EXPECT_FALSE(Locked()) << "nothing to reset";

  ASSERT_TRUE(H().Click(mg_invendingmachine::Food(3)));
  Settle();
  F().Run([&] { Game().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Game().Chosen(), 0);
  H().Advance(0.25);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().ParentName(mg_invendingmachine::Food(3)), mg_invendingmachine::kGame);
  EXPECT_DOUBLE_EQ(S().Get(mg_invendingmachine::Food(3), plat::Prop::ScaleX), 1);
  EXPECT_FALSE(TakesInput(Button(kUp)));

  Slide(4, kLeft);
  Settle();
  F().Run([&] { Rec()["skip"] = 1; });
  ASSERT_NE(Now(), vb::start_cells);
  F().Run([&] { Game().Reset(); });
  EXPECT_EQ(Now(), vb::start_cells) << "the record starts over at once";
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 1), 0);
  H().Advance(0.5);
  EXPECT_NEAR(Alpha(mg_invendingmachine::Food(4)), 0, 1e-6);
  EXPECT_TRUE(Locked());
  H().Advance(0.55);
  EXPECT_FALSE(Locked());
  EXPECT_NEAR(Alpha(mg_invendingmachine::Food(4)), 1, 1e-6);
  ExpectDrawn();
}

// Skip with a food chosen: the record holds the goals and `skip` at once,
// the reaching sound at 0.5 s, the win after it, and no no-skip entry.
TEST_F(Vending, SkipSolvesWithoutTheNoSkipEntry) {
  Enter();
  Slide(1, kUp);
  Settle();
  F().Run([&] { Game().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec()["state"], StateOf(vb::goal_cells, {1, 1, 1, 1}));
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 0), 1);
  EXPECT_EQ(Game().Chosen(), 0);
  H().Advance(0.55);
  EXPECT_EQ(Plays(kGoal), 1);
  ASSERT_GE(Until([&] { return Done("win_invendingmachine"); }, 5), 0);
  ExpectDrawn();
  for (int f = 1; f <= 4; ++f) {
    EXPECT_NEAR(Alpha(Mark(f)), 1, 1e-6) << f;
    EXPECT_EQ(S().ParentName(mg_invendingmachine::Food(f)), mg_invendingmachine::kGame) << f;
  }
  EXPECT_FALSE(plat::Member(Global(), "noskipgames").contains("win_invendingmachine"));
  EXPECT_TRUE(TakesInput(mg_invendingmachine::kEggObj));
}

// A chosen food stays chosen over leaving and coming back, not over a
// reload; the foods' cells stay over both.
TEST_F(Vending, AChoiceIsKeptOverLeavingButNotAReload) {
  Enter();
  Slide(1, kUp);
  Settle();
  ASSERT_TRUE(H().Click(mg_invendingmachine::Food(3)));
  Settle();
  ASSERT_TRUE(H().Click(std::string(mg_invendingmachine::kExit)));
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_nearhospital");
  GoIn();
  EXPECT_EQ(Game().Chosen(), 3);
  EXPECT_TRUE(TakesInput(Button(kDown)));
  EXPECT_EQ(S().ParentName(mg_invendingmachine::Food(3)), mg_invendingmachine::kFly);
  EXPECT_NEAR(Alpha(On(3)), 1, 1e-6);
  Reload();
  GoIn();
  EXPECT_EQ(Game().Chosen(), 0);
  EXPECT_FALSE(TakesInput(Button(kDown)));
  EXPECT_EQ(Now()[0], (Cell{2, 1}));
  ExpectDrawn();
}

// Two replays in one visit: each starts on the start cells with every mark
// hidden, is solved by clicks and ends in the results window; the story's
// record stays untouched.
TEST(VendingReplay, TwoReplaysStartOverAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_invendingmachine"] = 1;
  const Value story = r.Profile()["progress"]["std"]["win_invendingmachine"];
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
  auto settle = [&] {
    for (double t = 0; t < 5 && locked(); t += 0.05) r.H().Advance(0.05);
  };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(5));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), kRoom);
    auto& room = *r.P().modules().Get<mg_invendingmachine>(std::string(kRoom));
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_EQ(room.Board().cells, vb::start_cells);
    EXPECT_EQ(room.Chosen(), 0);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(s.Get(Mark(f), plat::Prop::Alpha), 0) << f;
    EXPECT_EQ(s.Get(mg_invendingmachine::kWinAnim, plat::Prop::Frame), 0);
    settle();
    for (const auto& [food, dir] : kSolution) {
      if (room.Chosen() != food) {
        ASSERT_TRUE(r.H().Click(mg_invendingmachine::Food(food)));
        settle();
      }
      ASSERT_TRUE(r.H().Click(Button(dir)));
      settle();
    }
    for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_invendingmachine"));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["std"]["win_invendingmachine"], story);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
