// The TV-set unit's figure puzzle played in the corridor's close-up as a
// player plays it: the cat's head set on the cup beside the jack's, the
// figures dragged with the pointer, the core's reset and skip. The drops and
// their flights, reset and skip refused from a drop to the end of its move,
// the shadows (none left lit after a reset), the win once in `noskipgames`,
// the skip and a skip cut short, the close-up or the game left mid-puzzle,
// the view in words and a bad saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "corridor_fixture.h"
#include "game/levels/level4/rm_lvl4corridor/tvset_board.h"
#include "game/levels/level4/rm_lvl4corridor/zz_tvsetunit.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace {

using game::tvset_unit;
namespace tb = game::tvset_board;
using plat::Value;
using tb::Kind;

constexpr std::string_view kTable = tvset_unit::kTable;
constexpr std::string_view kReset = "obj_int_button_reset";
constexpr std::string_view kSkip = "obj_int_button_skip_button";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kSkipTimer = "tmr_int_button_skip_reload";

// The corridor with the jack's head on the cup and the cat's head in the
// bar; Begin sets the cat's head in the open close-up, which starts the
// puzzle there.
class Cup : public level4test::CorridorDriver {
 public:
  void Begin() {
    In({"get_jackshead", "use_jackshead"}, {"inv_catshead"});
    Open(kTable);
    ASSERT_TRUE(Drop("inv_catshead", "obj_tvsetunit_use_catshead"));
    Settle();
    ASSERT_EQ(F().CloseUp(), kTable);
    ASSERT_TRUE(MinigameShown());
    ASSERT_EQ(Saved(), tb::start);
  }

  tvset_unit& V() { return Room().TvSet(); }
  tb::Board Saved() { return tb::Read(H().Progress(tvset_unit::kRecord)["state"]).value_or(tb::Board{}); }
  bool Lit(int n) { return S().Visible(tvset_unit::Shadow(n)); }
  tb::Spot At(Kind k, int num) {
    const plat::Point p = S().GetPos(tvset_unit::Figure(k, num));
    return {p.x, p.y};
  }
  // Every figure where the board puts it.
  void ExpectDrawn(const tb::Board& b, std::string_view what) {
    for (int s = 1; s <= tb::kSlots; ++s)
      for (Kind k : {Kind::body, Kind::head}) {
        const int n = tb::At(b, k, s);
        EXPECT_EQ(At(k, n), tb::Place(b, k, n, s)) << what << ": " << tb::Name(k) << " " << n;
        EXPECT_EQ(S().ParentName(tvset_unit::Figure(k, n)), tvset_unit::kFigures) << what;
      }
  }

  // The press on a figure where it shows, and a first move that starts the drag.
  void Take(Kind k, int num) {
    held_ = tvset_unit::Figure(k, num);
    const plat::Reach r = P().input().VisiblePoint(held_);
    ASSERT_TRUE(r.ok()) << r.Why(held_);
    F().Run([&] {
      Move(r.at);
      P().input().PointerDown(r.at);
      Move({r.at.x + 5, r.at.y + 5});
    });
  }
  // The held figure let go with its point at `at` (holder units). The hand
  // moves in whole steps so that the figure ends exactly there.
  void LetGoAt(tb::Spot at) {
    const plat::Point want = S().ToField(tvset_unit::kFigures, {at.x, at.y});
    const plat::Point now = S().ToField(held_);
    const plat::Point from = hand_, to = {hand_.x + want.x - now.x, hand_.y + want.y - now.y};
    F().Run([&] {
      for (int i = 1; i < 4; ++i)
        Move({from.x + std::round((to.x - from.x) * i / 4), from.y + std::round((to.y - from.y) * i / 4)});
      Move(to);
      P().input().PointerUp(to);
    });
  }
  void DropFigure(Kind k, int num, tb::Spot at) {
    Take(k, num);
    LetGoAt(at);
  }
  // How long input stays locked, in steps of 0.01 s.
  double LockedFor() {
    double t = 0;
    for (; t < 3 && Locked(); t += 0.01) H().Advance(0.01);
    return t;
  }
  // Where a pointer reaches `o` now.
  plat::Point Reachable(std::string_view o) {
    const plat::Reach r = P().input().VisiblePoint(o);
    EXPECT_TRUE(r.ok()) << r.Why(o);
    return r.at;
  }
  void ClickAt(plat::Point p) {
    F().Run([&] {
      Move(p);
      P().input().PointerDown(p);
      P().input().PointerUp(p);
    });
  }
  // The reset button clicked where it shows; the skip as its confirmation's yes.
  void Reset() { ClickAt(Reachable(kReset)); }
  void Skip() { Buttons("MinigameSkip"); }
  bool InNoSkip() {
    const Value& noskip = plat::Member(H().Profile(), "noskipgames");
    return noskip.is_object() && noskip.contains(std::string(tvset_unit::kRecord));
  }

 private:
  void Move(plat::Point p) {
    hand_ = p;
    P().input().PointerMove(p);
  }
  std::string held_;
  plat::Point hand_;
};

class TvSetUnit : public ::testing::Test, public Cup {
 protected:
  void SetUp() override { Begin(); }
};

TEST(TvSetUnitDrops, LandWhereTheBoardSaysInTheirFlightTime) {
  struct Case {
    const char* what;
    Kind kind;
    int num;
    tb::Spot at;
    tb::Board after;
    double locked_at_least, locked_at_most;
  };
  const tb::Spot t2 = tb::Target(2), t3 = tb::Target(3);
  // A landing that pushes a figure out: its flight, 0.1 s, the other's 0.3 s home.
  constexpr double kPushLeast = 0.1 + 0.3, kPushMost = 0.3 + 0.1 + 0.3 + 0.03;
  const std::vector<Case> cases = {
      {"body 3 back onto its own slot, no pause", Kind::body, 3, tb::BodyPos(3, 1), tb::start, 0, 0.02},
      {"10 units beside its own place: 0.02 s, in frames of 1/60 s", Kind::body, 3,
       {tb::BodyPos(3, 1).x + 10, tb::BodyPos(3, 1).y}, tb::start, 0.015, 0.055},
      {"over empty space: back home at most 0.3 s", Kind::head, 3, {200, 200}, tb::start, 0.29, 0.32},
      {"body 3 on body 1, 34 units beside: head 3 rides onto it", Kind::body, 3, {t2.x + 34, t2.y},
       {{1, 3, 2}, {2, 3, 1}}, kPushLeast, kPushMost},
      {"head 2 on head 1", Kind::head, 2, t3, {{3, 1, 2}, {1, 3, 2}}, kPushLeast, kPushMost},
      {"body 3 84 units below slot 3", Kind::body, 3, {t3.x, t3.y + 84}, {{2, 1, 3}, {2, 3, 1}}, kPushLeast,
       kPushMost},
      {"35 units beside slot 3: back home", Kind::body, 3, {t3.x - 35, t3.y}, tb::start, 0.29, 0.32},
      {"85 units above slot 3: back home", Kind::body, 3, {t3.x, t3.y - 85}, tb::start, 0.29, 0.32},
  };
  for (const Case& c : cases) {
    Cup cup;
    cup.Begin();
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << c.what;
    cup.DropFigure(c.kind, c.num, c.at);
    EXPECT_EQ(cup.Locked(), c.locked_at_least > 0) << c.what;
    const double t = cup.LockedFor();
    EXPECT_GE(t, c.locked_at_least) << c.what;
    EXPECT_LE(t, c.locked_at_most) << c.what;
    EXPECT_EQ(cup.Saved(), c.after) << c.what;
    EXPECT_FALSE(cup.P().profiles().MoveUnderWay()) << c.what << ": every drop comes to rest";
    cup.ExpectDrawn(c.after, c.what);
    EXPECT_EQ(cup.Seams(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(TvSetUnit, ResetAndSkipAreRefusedFromADropToTheEndOfItsMove) {
  const plat::Point reset = Reachable(kReset), skip = Reachable(kSkip);
  ClickAt(reset);
  EXPECT_FALSE(Locked()) << "a reset of the start arrangement does nothing";
  // Body 3 onto body 1's slot: a flight of 0.06 s, the pause to 0.16 s, the
  // displaced flight to 0.46 s; a click in each.
  DropFigure(Kind::body, 3, {tb::Target(2).x + 30, tb::Target(2).y});
  for (double wait : {0.03, 0.06, 0.1, 0.2}) {
    H().Advance(wait);
    ASSERT_TRUE(V().Busy()) << wait;
    ASSERT_TRUE(Locked()) << wait;
    for (std::string_view b : {kReset, kSkip})
      EXPECT_EQ(P().input().VisiblePoint(b).cover, game::interface_impl::kLock) << b << " at " << wait;
    ClickAt(reset);
    ClickAt(skip);
    // Were a click to come through, the view refuses it as well.
    Buttons("ButtonReset_Click");
    Skip();
  }
  LockedFor();
  EXPECT_FALSE(V().Busy());
  EXPECT_EQ(Saved(), (tb::Board{{1, 3, 2}, {2, 3, 1}}));
  EXPECT_EQ(H().Progress(tvset_unit::kRecord)["skip"], 0);
  // After the move the reset takes again.
  Reset();
  EXPECT_TRUE(Locked());
  LockedFor();
  EXPECT_EQ(Saved(), tb::start);
  ExpectDrawn(tb::start, "after the reset");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(TvSetUnit, ShadowsFollowWholeFiguresAndNoneStaysLitAfterAReset) {
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Lit(n)) << n;
  // Head 1 onto body 1 in slot 2: figure 1 whole, head 3 pushed to slot 3.
  DropFigure(Kind::head, 1, tb::Target(2));
  LockedFor();
  ASSERT_EQ(Saved(), (tb::Board{{3, 1, 2}, {2, 1, 3}}));
  EXPECT_TRUE(Lit(1));
  // Taking its head hides it, and locks nothing; putting it back lights it again.
  Take(Kind::head, 1);
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(Locked());
  LetGoAt({200, 200});
  LockedFor();
  EXPECT_TRUE(Lit(1));
  // The reset from a whole figure 1 leaves no shadow over the start.
  Reset();
  LockedFor();
  EXPECT_EQ(Saved(), tb::start);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Lit(n)) << n;
  // A body pushed out from under its own head takes the shadow with it.
  DropFigure(Kind::head, 1, tb::Target(2));
  LockedFor();
  ASSERT_TRUE(Lit(1));
  DropFigure(Kind::body, 3, tb::Target(2));
  LockedFor();
  EXPECT_EQ(Saved(), (tb::Board{{1, 3, 2}, {2, 1, 3}}));
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(Lit(3));
}

TEST_F(TvSetUnit, SolvedByHandWinsOnceIntoNoSkipGames) {
  DropFigure(Kind::body, 1, tb::Target(1));
  LockedFor();
  DropFigure(Kind::body, 2, tb::Target(2));
  LockedFor();
  DropFigure(Kind::head, 1, tb::Target(1));
  LockedFor();
  ClearSounds();
  DropFigure(Kind::head, 2, tb::Target(2));
  // The flight (0.08 s), the pause, head 3's flight home: the win starts at
  // about 0.48 s and holds the cups until 1 s into it, done at 1.5 s.
  H().Advance(1.4);
  EXPECT_FALSE(Done(tvset_unit::kRecord));
  EXPECT_LT(Alpha(tvset_unit::kOpenCup), 0.05);
  EXPECT_GT(Alpha(tvset_unit::kClosedCup), 0.95);
  EXPECT_TRUE(Locked());
  H().Advance(0.6);
  EXPECT_TRUE(Done(tvset_unit::kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(F().CloseUp(), kTable) << "the close-up stays open";
  EXPECT_FALSE(MinigameShown());
  EXPECT_TRUE(TakesInput("spr_tvsetunit_puzzlepart3")) << "the cup's contents";
  ASSERT_EQ(Saved(), tb::solved);
  // The two win sounds together, after the last landing's drop sound.
  std::vector<std::string> played;
  for (const std::string& l : P().sound().Log())
    if (l.starts_with("[sound] play ")) played.push_back(l.substr(13, l.find(' ', 13) - 13));
  const std::vector<std::string> want = {"assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button",
                                         "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button",
                                         std::string(kWinSound), "assets/levels/level2/ho_medical/audio/aud_opn_box"};
  ASSERT_GE(played.size(), want.size() + 1);
  // (an achievement's sound may follow)
  EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.begin() + 1 + static_cast<long>(want.size())), want)
      << "after the take";
  EXPECT_EQ(H().Profile()["noskipgames"][std::string(tvset_unit::kRecord)], 1);
  EXPECT_TRUE(S().Visible(tvset_unit::kItems));
  // Nothing moves any more; a drawing does nothing.
  F().Run([&] {
    V().DrawScene();
    V().StartDragFig(1, "body");
  });
  EXPECT_FALSE(V().Busy());
  EXPECT_EQ(Saved(), tb::solved);
  // Opened again: the won cup, no second win.
  Close();
  ClearSounds();
  Open(kTable);
  H().Advance(2);
  EXPECT_FALSE(Played(kWinSound));
  EXPECT_FALSE(MinigameShown());
  EXPECT_TRUE(TakesInput("spr_tvsetunit_puzzlepart3"));
  EXPECT_EQ(H().Profile()["noskipgames"][std::string(tvset_unit::kRecord)], 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(TvSetUnit, TheSkipSolvesWithinSixTenthsAndLeavesNoSkipGamesAlone) {
  Skip();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Saved(), tb::solved) << "in the record at once";
  EXPECT_EQ(H().Progress(tvset_unit::kRecord)["skip"], 1);
  H().Advance(0.65);
  ExpectDrawn(tb::solved, "faded in solved");
  LockedFor();
  EXPECT_TRUE(Done(tvset_unit::kRecord));
  EXPECT_FALSE(InNoSkip());
  EXPECT_TRUE(Gone(tvset_unit::kFigures)) << "the won cup";
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The game left during the skip's fade: the solution stored, the next
// opening wins, still without `noskipgames`.
TEST_F(TvSetUnit, ASkipCutShortWinsAtTheNextOpening) {
  Skip();
  H().Advance(0.2);
  ASSERT_FALSE(Done(tvset_unit::kRecord));
  Reload();
  EXPECT_FALSE(Done(tvset_unit::kRecord));
  Open(kTable);
  Settle();
  H().Advance(0.5);
  EXPECT_TRUE(Done(tvset_unit::kRecord));
  EXPECT_TRUE(Played(kWinSound));
  EXPECT_EQ(F().CloseUp(), kTable);
  EXPECT_FALSE(InNoSkip());
  EXPECT_TRUE(S().Visible(tvset_unit::kItems));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Closed between moves and the game started again: the figures, their
// shadows, the minigame's buttons and the skip's charge come back as left.
TEST_F(TvSetUnit, TheFiguresStayAsLeftThroughAClosingAndARestart) {
  DropFigure(Kind::head, 1, tb::Target(2));
  LockedFor();
  const tb::Board left = {{3, 1, 2}, {2, 1, 3}};
  ASSERT_EQ(Saved(), left);
  const double charge = S().TimerRemaining(kSkipTimer);
  ASSERT_GT(charge, 0);
  Close();
  EXPECT_FALSE(MinigameShown());
  const double kept = plat::Num(plat::Member(H().Progress(tvset_unit::kRecord), "skiptimer"));
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 1);
  H().Advance(3);
  Open(kTable);
  EXPECT_TRUE(MinigameShown());
  EXPECT_LT(S().TimerRemaining(kSkipTimer), charge);
  EXPECT_GT(S().TimerRemaining(kSkipTimer), charge - 2) << "no charging while closed";
  EXPECT_EQ(Saved(), left);
  ExpectDrawn(left, "reopened");
  EXPECT_TRUE(Lit(1));
  const double before_restart = S().TimerRemaining(kSkipTimer);
  Reload();
  Open(kTable);
  Settle();
  EXPECT_TRUE(MinigameShown());
  EXPECT_LT(S().TimerRemaining(kSkipTimer), before_restart);
  EXPECT_GT(S().TimerRemaining(kSkipTimer), before_restart - 3);
  EXPECT_EQ(Saved(), left);
  ExpectDrawn(left, "after a restart");
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(2));
  // And it plays on from there.
  DropFigure(Kind::head, 3, tb::Target(3));
  LockedFor();
  EXPECT_EQ(Saved(), left);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(TvSetUnit, AFigureLeftInTheAirGoesBackToItsPlace) {
  Take(Kind::head, 2);
  EXPECT_EQ(Saved(), (tb::Board{{3, 1, 2}, {0, 3, 1}})) << "the taken figure's place is empty in the profile";
  Close();
  EXPECT_EQ(Saved(), tb::start);
  EXPECT_FALSE(P().profiles().MoveUnderWay()) << "the drag ends with the close-up";
  EXPECT_EQ(At(Kind::head, 2), tb::Place(tb::start, Kind::head, 2, 1));
  EXPECT_EQ(S().ParentName(tvset_unit::Figure(Kind::head, 2)), tvset_unit::kFigures);
  // The hand let go afterwards drops nothing.
  LetGoAt(tb::Target(3));
  H().Advance(0.5);
  EXPECT_EQ(Saved(), tb::start);
  Open(kTable);
  ExpectDrawn(tb::start, "reopened");

  // The game left during a displaced body's pause, one slot empty in the
  // play: the start again has the board as it stood before the drop, every
  // figure in its slot, and the same drop then makes the swap.
  DropFigure(Kind::body, 3, tb::Target(2));
  ASSERT_GE(Until([&] { return Saved().body[0] == 0; }, 0.3), 0);
  ASSERT_EQ(Saved(), (tb::Board{{0, 3, 2}, {2, 3, 1}}));
  Reload();
  Open(kTable);
  Settle();
  EXPECT_EQ(Saved(), tb::start);
  ExpectDrawn(tb::start, "after the restart");
  EXPECT_FALSE(Lit(3));
  EXPECT_FALSE(Locked());
  DropFigure(Kind::body, 3, tb::Target(2));
  LockedFor();
  const tb::Board swapped = {{1, 3, 2}, {2, 3, 1}};
  EXPECT_EQ(Saved(), swapped);
  ExpectDrawn(swapped, "after the swap");
  EXPECT_TRUE(Lit(3)) << "figure 3 stands whole in slot 2";
  EXPECT_FALSE(P().profiles().MoveUnderWay());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(TvSetUnit, TheViewTellsEachSlotsFiguresWithTheirPoints) {
  DropFigure(Kind::head, 1, tb::Target(2));
  LockedFor();
  const std::vector<std::string> lines = Look();
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> starts = {"slot 1 (drop at ", "slot 2 (drop at ", "slot 3 (drop at "};
  const std::vector<std::string> holds = {"body of figure 3 at ", "body of figure 1 at ", "body of figure 2 at "};
  const std::vector<std::string> heads = {"head of figure 2 at ", "head of figure 1 at ", "head of figure 3 at "};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& l = lines[i + 1];
    EXPECT_TRUE(l.starts_with(starts[i])) << l;
    EXPECT_NE(l.find(holds[i]), std::string::npos) << l;
    EXPECT_NE(l.find(heads[i]), std::string::npos) << l;
    EXPECT_EQ(l.find("_"), std::string::npos) << "no raw name: " << l;
  }
  EXPECT_NE(lines[2].find("a whole figure"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[1].find("a whole figure"), std::string::npos) << lines[1];
  // The drop point is where the state line says: slot 2's point on screen.
  const plat::Point at = S().FieldToScreen(S().ToField(tvset_unit::kFigures, {tb::Target(2).x, tb::Target(2).y}));
  const std::string point = std::to_string(static_cast<int>(std::lround(at.x))) + "," + std::to_string(static_cast<int>(std::lround(at.y)));
  EXPECT_TRUE(lines[2].starts_with("slot 2 (drop at " + point + ")")) << lines[2];
  // Closed, the view tells no puzzle.
  Close();
  EXPECT_EQ(Look(), std::vector<std::string>{});
}

TEST_F(TvSetUnit, ABadSavedStateStartsOverWithOneLogLine) {
  DropFigure(Kind::head, 1, tb::Target(2));
  LockedFor();
  F().Run([&] {
    game::progress::RecordInUse(P(), tvset_unit::kRecord)["state"] = Value::parse(R"({"body": [1, 1, 2], "head": [2, 3, 1]})");
  });
  Reload();
  EXPECT_EQ(V().Board(), tb::start);
  Open(kTable);
  Settle();
  ExpectDrawn(tb::start, "started over");
  int lines = 0;
  for (const std::string& l : H().TraceLines())
    if (l.find("tvsetunit") != std::string::npos && l.find("starts over") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
