// The loops on the real game, played by clicks through the hit test: the
// start as drawn and told, a button's turn and a statue's recolouring with
// their sounds, moves and locks, the hover, the reset, the skip, the stored
// win, the rewards in either order and the way back, a saved win pattern on
// entry, a load after the win, a damaged state and two replays.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level4/mg_angels/angels_board.h"
#include "game/levels/level4/mg_angels/mg_angels.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/progress.h"
#include "harness/minigame_cut_short.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::mg_angels;
using plat::Value;
namespace ab = game::angels_board;
using ab::Board;

constexpr std::string_view kRoom = "mg_angels";
constexpr std::string_view kMove = "aud_move_angels";
constexpr std::string_view kFire = "aud_fire_angels";
constexpr std::string_view kSafe = "aud_opn_angels_safe";
constexpr std::string_view kWin = "assets/levels/common/audio/aud_win_mg";
// The stored win from the start: 'a' button 1, 'b' button 2, 's' the cupid statue.
constexpr std::string_view kWinMoves = "aasaaaaaabaabbbs";

std::string Control(char move) {
  return move == 'a' ? "obj_angels_btn_1" : move == 'b' ? "obj_angels_btn_2" : move == 's' ? "obj_angels_btn_angel"
                                                                                            : "obj_angels_btn_demon";
}

// The steps before the loops: the chapter through the second figurine.
std::vector<std::string> Before() { return level4test::Story("use_devilfigurine", true); }

Board Won() {
  Board b = ab::Initial();
  ab::Recolour(b, ab::win_map);
  return b;
}
// The win pattern but for loop 1's places 6 to 9: the cupid statue wins.
Board OneShort() {
  Board b = Won();
  for (int p = ab::kStatueFirst; p <= ab::kStatueLast; ++p) b[0][static_cast<std::size_t>(p - 1)].colour = ab::kImp;
  return b;
}

class Loops : public ::testing::Test, public level4test::RoomDriver<mg_angels> {
 protected:
  Loops() : level4test::RoomDriver<mg_angels>({}, kRoom, mg_angels::kAudio, Before()) {}

  Value& Rec() { return game::progress::RecordInUse(P(), "win_angels"); }
  Value& Global() { return P().profile_global(); }
  // The chapter loaded through the second figurine (and `more`), the
  // arrangement given written, then in.
  void Enter(const Board& b = ab::Initial(), const std::vector<std::string>& more = {}) {
    std::vector<std::string> steps = Before();
    steps.insert(steps.end(), more.begin(), more.end());
    F().LoadWith(steps);
    H().Advance(1.5);
    if (F().OnScreen() == kRoom) {
      F().Run([&] { F().Common().GotoRoom("rm_lvl4nearhospital"); });
      H().Advance(2);
    }
    F().Run([&] { Rec()["state"] = ab::Write(b); });
    Walk();
    Settle();
  }
  void Press(char move) { ASSERT_TRUE(H().Click(Control(move))) << Control(move); }
  // Seconds from now until the input comes back.
  double LockedFor() {
    double t = 0;
    for (; t < 10 && Locked(); t += 0.05) H().Advance(0.05);
    return t;
  }
  bool IsWon() { return Done("win_angels"); }
  void PlayOut() {
    for (double t = 0; t < 6 && !IsWon(); t += 0.05) H().Advance(0.05);
  }
  void ExpectDrawn(const Board& b) {
    for (int l = 1; l <= 2; ++l)
      for (int p = 1; p <= ab::kPlaces; ++p) {
        const ab::Entry& e = ab::At(b, l, p);
        const std::string fig = mg_angels::Figure(e.figure);
        const ab::Spot& at = ab::places[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(S().ParentName(fig), mg_angels::kFigs) << fig;
        EXPECT_DOUBLE_EQ(S().Get(fig, plat::Prop::X), at.x) << fig;
        EXPECT_DOUBLE_EQ(S().Get(fig, plat::Prop::Y), at.y) << fig;
        EXPECT_DOUBLE_EQ(S().Get(fig, plat::Prop::Z), ab::place_layer[static_cast<std::size_t>(p - 1)]) << fig;
        EXPECT_DOUBLE_EQ(S().Get(fig, plat::Prop::ScaleX), ab::place_scale[static_cast<std::size_t>(p - 1)]) << fig;
        EXPECT_EQ(Room().Look(e.figure), ab::Resting(e.colour)) << fig;
      }
  }
  Board Saved() { return ab::Read(Rec()["state"], nullptr).value_or(Board{}); }
};

TEST_F(Loops, TheStartIsDrawnToldAndInReach) {
  Enter();
  ExpectDrawn(ab::Initial());
  EXPECT_TRUE(MinigameShown());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(hoatest::InTiming(F(), kRoom));
  EXPECT_DOUBLE_EQ(S().Get(mg_angels::kInfo, plat::Prop::Y), -400);
  EXPECT_EQ(S().Get(mg_angels::kCover, plat::Prop::Frame), 0);
  for (std::string_view r : {"spr_angels_ornament2", "spr_angels_newspaperpiece2"}) EXPECT_FALSE(S().InputOn(r));
  const std::vector<std::string> look = Look();
  ASSERT_EQ(look.size(), 4u);
  EXPECT_EQ(look[0], "loops: not solved");
  EXPECT_EQ(look[1],
            "loop 1, places 1 to 16: 1i 14c 13c 12c 11c 24i 23i 22i 21i 8c 7c 6c 5c 4i 3i 2i; colours "
            "icccciiiicccciii");
  EXPECT_EQ(look[2],
            "loop 2, places 1 to 16: 28i 14c 15c 16c 5c 17i 18i 19i 20i 8c 9c 10c 11c 25i 26i 27i; colours "
            "icccciiiicccciii");
  for (char c : std::string("absd")) {
    const plat::Reach at = P().input().VisiblePoint(Control(c));
    EXPECT_TRUE(at.ok()) << at.Why(Control(c));
  }
  // Leaving puts the info button back.
  F().Run([&] { F().Common().GotoRoom("rm_lvl4nearhospital"); });
  H().Advance(2);
  EXPECT_DOUBLE_EQ(S().Get(mg_angels::kInfo, plat::Prop::Y), 0);
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// A press: the record turned at the click, every figure of the loop on its
// way for 0.4 s to the next place, the other loop's own figures still; the
// input back when the button's press ends.
TEST_F(Loops, APressTurnsItsLoopInFourTenthsOfASecond) {
  for (int loop = 1; loop <= 2; ++loop) {
    SCOPED_TRACE(loop);
    Enter();
    Board turned = ab::Initial();
    ab::Rotate(turned, loop);
    const int other = 3 - loop;
    ClearSounds();
    Press(loop == 1 ? 'a' : 'b');
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Plays(kMove), 1);
    EXPECT_EQ(Saved(), turned);
    // Place 16's figure goes to place 1, place 1's to place 2.
    const auto spot = [&](int p) { return ab::places[static_cast<std::size_t>(loop - 1)][static_cast<std::size_t>(p - 1)]; };
    const std::string last = mg_angels::Figure(ab::At(ab::Initial(), loop, 16).figure);
    const std::string first = mg_angels::Figure(ab::At(ab::Initial(), loop, 1).figure);
    EXPECT_DOUBLE_EQ(S().Get(first, plat::Prop::Z), 2) << "the next place's layer at once";
    H().Advance(0.2);
    EXPECT_NEAR(S().Get(first, plat::Prop::X), (spot(1).x + spot(2).x) / 2, 3);
    EXPECT_NEAR(S().Get(last, plat::Prop::Y), (spot(16).y + spot(1).y) / 2, 3);
    EXPECT_NEAR(S().Get(first, plat::Prop::ScaleX), 0.70, 0.011);
    const std::string still = mg_angels::Figure(ab::At(ab::Initial(), other, 3).figure);
    const ab::Spot& still_at = ab::places[static_cast<std::size_t>(other - 1)][2];
    H().Advance(0.25);
    EXPECT_DOUBLE_EQ(S().Get(first, plat::Prop::X), spot(2).x);
    EXPECT_DOUBLE_EQ(S().Get(last, plat::Prop::Y), spot(1).y);
    EXPECT_DOUBLE_EQ(S().Get(last, plat::Prop::ScaleX), 0.68);
    EXPECT_DOUBLE_EQ(S().Get(still, plat::Prop::X), still_at.x);
    Settle();
    EXPECT_FALSE(Locked());
    ExpectDrawn(turned);
    EXPECT_FALSE(IsWon());
  }
}

// A statue: the colours in the record at the click, the figures' looks 1 s
// later, the win test when its own animation ends.
TEST_F(Loops, AStatueRecoloursAndTheFiguresChangeASecondLater) {
  Enter();
  ClearSounds();
  Press('s');
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kFire), 1);
  Board after = ab::Initial();
  ab::Statue(after, 1);
  EXPECT_EQ(Saved(), after);
  H().Advance(0.9);
  for (int f : {21, 22, 23, 24}) EXPECT_EQ(Room().Look(f), ab::kImpStays) << f;
  H().Advance(0.15);
  for (int f : {21, 22, 23, 24}) EXPECT_EQ(Room().Look(f), ab::kToCupid) << f;
  EXPECT_TRUE(Locked()) << "the statue's own animation lasts longer than the wait";
  EXPECT_LT(LockedFor(), 0.5);
  EXPECT_FALSE(IsWon());

  // The imp statue on its own colour: the keep look, nothing changed, the
  // win test still at its end.
  ClearSounds();
  Press('d');
  EXPECT_EQ(Plays(kFire), 1);
  EXPECT_EQ(Saved(), after);
  H().Advance(1.05);
  for (int f : {17, 18, 19, 20}) EXPECT_EQ(Room().Look(f), ab::kImpStays) << f;
  Settle();
  EXPECT_FALSE(Locked());
}

TEST_F(Loops, TheHoverFadesTheRemainingShare) {
  Enter();
  const std::string on = "spr_angels_btn_1_on";
  F().Run([&] { Room().FocusBtn(on, 1); });
  H().Advance(0.15);
  const double half = Alpha(on);
  EXPECT_GT(half, 0.5);
  EXPECT_LT(half, 1);
  F().Run([&] { Room().FocusBtn(on, 0); });
  // Back from `half` takes half x 0.3 s.
  H().Advance(half * 0.3 + 0.02);
  EXPECT_DOUBLE_EQ(Alpha(on), 0);
  F().Run([&] { Room().FocusBtn(on, 1); });
  H().Advance(0.32);
  EXPECT_DOUBLE_EQ(Alpha(on), 1);
}

TEST_F(Loops, ResetChangesColoursOnlyAndNothingAtTheStart) {
  Enter();
  ClearSounds();
  Buttons("ButtonReset_Click");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kFire), 0);
  EXPECT_EQ(Saved(), ab::Initial());

  Press('a');
  Settle();
  Press('s');
  Settle();
  F().Run([&] { Rec()["skip"] = 1; });
  Board moved = Saved();
  ClearSounds();
  Buttons("ButtonReset_Click");
  EXPECT_EQ(Plays(kFire), 1);
  EXPECT_TRUE(Locked());
  Board back = moved;
  ab::Recolour(back, ab::start_map);
  EXPECT_EQ(Saved(), back) << "every figure stays where it stands";
  EXPECT_NE(Saved(), ab::Initial());
  EXPECT_EQ(Rec()["skip"], 1);
  for (int f : {22, 23, 24}) EXPECT_EQ(Room().Look(f), ab::kToImp) << f;
  EXPECT_NEAR(LockedFor(), 2.7, 0.051);
}

TEST_F(Loops, SkipWinsWithoutTheNoSkipEntry) {
  Enter();
  ClearSounds();
  F().Run([&] { Room().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kFire), 1);
  EXPECT_EQ(Rec()["skip"], 1);
  EXPECT_TRUE(ab::CheckWin(Saved()));
  H().Advance(2.6);
  EXPECT_EQ(Plays(kWin), 0);
  H().Advance(0.15);
  EXPECT_EQ(Plays(kWin), 1);
  EXPECT_EQ(Plays(kSafe), 1);
  PlayOut();
  ASSERT_TRUE(IsWon());
  EXPECT_FALSE(plat::Member(Global(), "noskipgames").contains("win_angels"));
  EXPECT_TRUE(Global()["playedgames"].contains("win_angels"));
  EXPECT_FALSE(Locked());
}

// The stored win by clicks: the two win sounds at once, the cover open, the
// controls gone, the rewards free, the win noted without the skip.
TEST_F(Loops, TheStoredWin) {
  Enter();
  for (std::size_t i = 0; i < kWinMoves.size(); ++i) {
    ASSERT_FALSE(IsWon());
    ClearSounds();
    Press(kWinMoves[i]);
    if (i + 1 < kWinMoves.size()) Settle();
  }
  for (double t = 0; t < 2 && Plays(kWin) == 0; t += 0.05) H().Advance(0.05);
  EXPECT_EQ(Plays(kWin), 1);
  EXPECT_EQ(Plays(kSafe), 1) << "with the win sound";
  EXPECT_FALSE(hoatest::InTiming(F(), kRoom));
  EXPECT_FALSE(IsWon()) << "the cover opens first";
  PlayOut();
  ASSERT_TRUE(IsWon());
  EXPECT_FALSE(MinigameShown());
  for (std::string_view c : {"obj_angels_btn_1", "obj_angels_btn_2", "obj_angels_btn_angel", "obj_angels_btn_demon"})
    EXPECT_FALSE(S().Exists(c)) << c;
  for (std::string_view r : {"spr_angels_ornament2", "spr_angels_newspaperpiece2"}) EXPECT_TRUE(S().InputOn(r)) << r;
  EXPECT_EQ(S().Get(mg_angels::kCover, plat::Prop::Frame), 120);
  EXPECT_EQ(Global()["noskipgames"]["win_angels"], 1);
  EXPECT_TRUE(Global()["playedgames"].contains("win_angels"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Look()[0], "loops: won, the cover open: the ornament to take, the newspaper piece to take");
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// Either reward first keeps the player here; the second leads back before
// the nurse's house.
class LoopsRewards : public Loops, public ::testing::WithParamInterface<bool> {};

TEST_P(LoopsRewards, TheSecondRewardLeadsBack) {
  const bool ornament_first = GetParam();
  const std::string first = ornament_first ? "spr_angels_ornament2" : "spr_angels_newspaperpiece2";
  const std::string second = ornament_first ? "spr_angels_newspaperpiece2" : "spr_angels_ornament2";
  Enter(OneShort());
  Press('s');
  PlayOut();
  ASSERT_TRUE(IsWon());
  ClearSounds();
  EXPECT_EQ(P().input().HitTest(S().ToField(first)), first);
  ASSERT_TRUE(H().Click(first));
  H().Advance(1.5);
  EXPECT_EQ(F().OnScreen(), kRoom);
  EXPECT_EQ(Plays(game::StorySteps::kGetSound), 1);
  ASSERT_TRUE(H().Click(second));
  EXPECT_TRUE(Done("get_ornament2"));
  EXPECT_TRUE(Done("get_newspaperpiece2"));
  EXPECT_FALSE(S().Exists("gfx_angels_ornament2"));
  EXPECT_FALSE(S().Exists("gfx_angels_newspaperpiece2"));
  H().Advance(2);
  EXPECT_EQ(F().Common().GetCurrentRoom().value_or(""), mg_angels::kNurse);
  EXPECT_TRUE(InBar("inv_ornament2"));
  EXPECT_TRUE(InBar("inv_newspaperpiece"));
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, LoopsRewards, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OrnamentFirst" : "PieceFirst"; });

// A saved arrangement in the win pattern wins as the minigame opens, and
// starts no measurement of its own: no timing entry is left behind.
TEST_F(Loops, ASavedWinPatternWinsOnEntryWithoutATimingEntry) {
  Enter(Won());
  PlayOut();
  ASSERT_TRUE(IsWon());
  EXPECT_FALSE(hoatest::InTiming(F(), kRoom));
  EXPECT_FALSE(MinigameShown());
  EXPECT_EQ(S().Get(mg_angels::kCover, plat::Prop::Frame), 120);
}

TEST(LoopsCutShort, TheNextEntryWinsWithoutATimingEntry) {
  const Board one_short = OneShort();
  const hoatest::CutShortCase<level4test::Fixture> c = {
      "mg_angels", "win_angels", Before(),
      [one_short](level4test::Fixture& f) {
        game::progress::RecordInUse(f.P(), "win_angels")["state"] = ab::Write(one_short);
      },
      [](level4test::Fixture& f) { ASSERT_TRUE(f.H().Click("obj_angels_btn_angel")); }};
  level4test::Fixture f;
  hoatest::WinCutShortThenEnterAgain(f, c);
}

// A load after the win: the cover open with what is left behind it, no
// controls, no buttons and no timing.
TEST_F(Loops, ALoadAfterTheWinShowsWhatIsLeft) {
  Enter(Won(), {"win_angels"});
  EXPECT_EQ(S().Get(mg_angels::kCover, plat::Prop::Frame), 120);
  EXPECT_FALSE(S().Exists("obj_angels_btn_1"));
  EXPECT_FALSE(MinigameShown());
  EXPECT_FALSE(hoatest::InTiming(F(), kRoom));
  ASSERT_TRUE(H().Click("spr_angels_ornament2"));
  H().Advance(1.5);
  Reload();
  EXPECT_TRUE(InBar("inv_ornament2"));
  EXPECT_FALSE(S().Exists("gfx_angels_ornament2"));
  EXPECT_TRUE(S().InputOn("spr_angels_newspaperpiece2"));
  EXPECT_EQ(Look()[0], "loops: won, the cover open: the ornament taken, the newspaper piece to take");
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// The arrangement stays over leaving and over a reload.
TEST_F(Loops, TheArrangementIsKept) {
  Enter();
  Press('b');
  Settle();
  Press('d');
  Settle();
  const Board moved = Saved();
  F().Run([&] { F().Common().GotoRoom("rm_lvl4nearhospital"); });
  H().Advance(2);
  Walk();
  Settle();
  ExpectDrawn(moved);
  Reload();
  Settle();
  EXPECT_EQ(Room().Arrangement(), moved);
  ExpectDrawn(moved);
}

TEST_F(Loops, ADamagedStateStartsOverWithALogLine) {
  Value twice = ab::Write(ab::Initial());
  twice[1][12] = Value::array({11, 2});
  F().LoadWith(Before());
  H().Advance(1.5);
  F().Run([&] { Rec()["state"] = twice; });
  Walk();
  Settle();
  EXPECT_EQ(Rec()["state"], ab::Write(ab::Initial()));
  EXPECT_TRUE(H().TraceHas("[mg_angels] unreadable state"));
  ExpectDrawn(ab::Initial());
}

// Two replays in one visit: each from the start, no skip, solved by the
// stored win, ending in the results window; the story's record untouched,
// no reward given.
TEST(LoopsReplay, TwoReplaysStartOverAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_angels"] = 1;
  const Value story = r.Profile()["progress"]["ext"]["win_angels"];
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
    ASSERT_TRUE(r.PlayMinigame(13));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), kRoom);
    auto& room = *r.P().modules().Get<mg_angels>(std::string(kRoom));
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_EQ(room.Arrangement(), ab::Initial());
    EXPECT_FALSE(s.Visible("int_button_skip"));
    settle();
    for (char m : kWinMoves) {
      ASSERT_TRUE(r.H().Click(Control(m)));
      settle();
    }
    for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_angels"));
    EXPECT_EQ(s.Get(mg_angels::kCover, plat::Prop::Frame), 0) << "no cover in a replay";
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["ext"]["win_angels"], story);
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count("inv_ornament2") == 0);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
