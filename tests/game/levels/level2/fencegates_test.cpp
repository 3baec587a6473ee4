// The wolf puzzle in the thicket's fence gates, played by clicks through the
// hit test: the first opening after the emblem, the arrows of a chosen wolf,
// the jumps, the board change, the dead end's restart, undo and reset with
// and without a chosen wolf, leaving and coming back, a reload in the middle
// of board 2, skip, the win by play, records saved before a check or with
// every board solved but not won, damaged records, hover glows and the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fencegates_solutions.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level2/rm_forestthicket/fencegates.h"
#include "game/levels/level2/rm_forestthicket/fencegates_board.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

namespace fb = game::fencegates_board;
using game::fencegates_view;
using level2test::FencegatesSolutions;
using level2test::WolfJump;
using plat::Value;

constexpr std::string_view kRoom = "rm_forestthicket";
constexpr std::string_view kZz = "zz_fencegates";
constexpr std::string_view kRecord = "win_fencegates";
const std::string kAudio = "assets/levels/level2/rm_forestthicket/audio/";
const std::string kReverse = kAudio + "aud_xx_reverse";
const std::string kJump = kAudio + "aud_xx_move_head";
const std::string kNextLock = kAudio + "aud_xx_next_lock";
const std::string kGateSound = kAudio + "aud_xx_opn_gate";
const std::string kWinSound = "assets/levels/common/audio/aud_win_mmg";
const std::string kChoose = "assets/levels/common/audio/aud_menter_ho";
const std::string kHover = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";

// The chapter up to the emblem on the fence lock: the puzzle is open to play.
const std::vector<std::string> kBefore = {
    "tutor_21", "tutor_22", "tutor_23", "beg_level2", "use_lvl2hoclock", "use_lvl2hoscales", "use_lvl2hosnowflake",
    "use_lvl2hohammer", "use_lvl2hogear", "use_lvl2howeight", "use_lvl2horune", "use_lvl2hopickaxe", "win_incarriage",
    "opn_forestthicket", "get_rustyblade", "get_cloth", "get_scull", "use_gnomeshammerpath1", "get_bridgeplanks1",
    "get_bridgeplanks2", "get_shiningstone1", "use_scull", "get_acid", "use_cloth", "use_acid", "get_blade",
    "use_blade", "opn_atshore", "opn_shipwreck", "get_file", "get_shiningstone2", "use_file", "get_wolffaceemblem",
    "use_gnomeshammerpath2", "get_bridgeplanks3", "use_wolffaceemblem"};

fb::State FromRecord(const Value& r) {
  return fb::Read(plat::Member(r, "state"), plat::Member(r, "moves_made")).value_or(fb::State{{}, 0, {}});
}

// Board 1 solved by its stored way and `jumps2` of board 2 made, as the record keeps it.
fb::State Board2After(std::size_t jumps2) {
  fb::State st = fb::StartConditions();
  for (const WolfJump& j : FencegatesSolutions()[0]) fb::ChooseMove(st, j.wolf, j.dir);
  fb::CheckWin(st);
  for (std::size_t k = 0; k < jumps2; ++k) fb::ChooseMove(st, FencegatesSolutions()[1][k].wolf, FencegatesSolutions()[1][k].dir);
  return st;
}

class Wolves : public ::testing::Test {
 protected:
  level2test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }

  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  fb::State Now() { return FromRecord(H().Progress(kRecord)); }
  int Board() { return Now().current; }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  double X(std::string_view o) { return S().Get(o, plat::Prop::X); }
  int Plays(std::string_view path) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(path) + " ")) ++n;
    return n;
  }
  void Quiet() { P().sound().ClearLog(); }
  void ExpectNoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }
  void Settle(double most = 8) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
    H().Advance(0.05);
  }

  // A saved game with the emblem on the lock; `record` (when given) as the
  // puzzle's saved record; loaded, in the thicket.
  void LoadWith(const std::function<void(Value&)>& record = nullptr, std::vector<std::string> more = {}) {
    std::vector<std::string> steps = kBefore;
    steps.insert(steps.end(), more.begin(), more.end());
    f_.LoadWith(steps);
    if (record) {
      f_.Run([&] { record(game::progress::RecordInUse(P(), kRecord)); });
      f_.Reload();
    }
    for (double t = 0; t < 90 && P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) H().Advance(0.5);
    H().Advance(1);
    Walk();
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    Walk();
  }
  void Walk() {
    if (f_.OnScreen() != kRoom) {
      f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
      H().Advance(2);
    }
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  void OpenCloseUp() {
    ASSERT_TRUE(Tap("gzz_forestthicket_fencegates"));
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), kZz);
  }
  // By the frame's close button, as a player leaves (the boards beside the
  // window must not widen the frame off screen).
  void CloseCloseUp() {
    ASSERT_TRUE(Tap("obj_int_frame_subroom_button"));
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), "");
  }
  // The close-up and the puzzle opened by their gates, zoomed and faded in.
  void OpenPuzzle() {
    OpenCloseUp();
    ASSERT_TRUE(Tap(fencegates_view::kGate));
    H().Advance(2.05);
  }

  // A player's click where the pointer reaches the object; false (with the
  // reason) when no point of it can be clicked.
  bool Reachable(std::string_view o) { return P().input().VisiblePoint(o).ok(); }
  bool Tap(std::string_view o) {
    const plat::Reach at = P().input().VisiblePoint(o);
    if (!at.ok()) {
      ADD_FAILURE() << at.Why(o);
      return false;
    }
    f_.Run([&] { P().input().PointerMove(at.at); });
    f_.Run([&] { P().input().PointerDown(at.at); });
    f_.Run([&] { P().input().PointerUp(at.at); });
    return true;
  }
  void Choose(int s, int i) {
    ASSERT_TRUE(Tap(fencegates_view::Wolf(s, i)));
    H().Advance(0.25);
  }
  // Wolf i chosen and its arrow clicked; the flight and what follows played out.
  void Jump(int s, int i, int d) {
    Choose(s, i);
    ASSERT_TRUE(Tap(fencegates_view::Arrow(d))) << "wolf " << i << " direction " << d;
    Settle();
  }
  void Play(int s, const std::vector<WolfJump>& jumps) {
    for (const WolfJump& j : jumps) ASSERT_NO_FATAL_FAILURE(Jump(s, j.wolf, j.dir));
  }
  std::vector<WolfJump> Prefix(int s, std::size_t n) {
    const auto& all = FencegatesSolutions()[static_cast<std::size_t>(s - 1)];
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
  }
  void Undo() {
    ASSERT_TRUE(Tap(fencegates_view::kUndo));
    Settle();
  }
  void ResetButton() {
    f_.Run([&] { P().modules().Call("common_impl", "ButtonReset_Click"); });
  }

  // The arrows a player can click, left, up, right, down.
  std::array<bool, 4> ArrowsReachable() {
    std::array<bool, 4> a{};
    for (int d = 1; d <= 4; ++d) a[static_cast<std::size_t>(d - 1)] = Reachable(fencegates_view::Arrow(d));
    return a;
  }
  // Every wolf of board s where the record has it, eaten ones unseen and
  // unclickable, the eaten markers shown up to their count.
  void ExpectDrawn(int s) {
    const fb::State st = Now();
    const fb::Wolves& w = st.wolves[static_cast<std::size_t>(s - 1)];
    for (int i = 1; i <= static_cast<int>(w.size()); ++i) {
      const std::string o = fencegates_view::Wolf(s, i);
      const auto& c = w[static_cast<std::size_t>(i - 1)];
      if (c) {
        const plat::Point at = fb::grid_pos(*c);
        EXPECT_NEAR(X(o), at.x, 1e-6) << o;
        EXPECT_NEAR(S().Get(o, plat::Prop::Y), at.y, 1e-6) << o;
        EXPECT_EQ(Alpha(o), 1) << o;
      } else {
        EXPECT_EQ(Alpha(o), 0) << o;
        EXPECT_FALSE(Reachable(o)) << o;
      }
    }
    for (int k = 1; k < static_cast<int>(w.size()); ++k)
      EXPECT_EQ(Alpha(fencegates_view::Eaten(s, k)), k <= fb::Eaten(w) ? 1 : 0) << "marker " << k;
  }
  // The move selector stands on the chosen wolf, whichever board is current.
  void ExpectSelectorOn(int s, int i) {
    const plat::Point wolf = S().ToField(fencegates_view::Wolf(s, i));
    const plat::Point move = S().ToField(fencegates_view::kMove);
    EXPECT_NEAR(move.x, wolf.x, 1e-6) << "selector of wolf " << i;
    EXPECT_NEAR(move.y, wolf.y, 1e-6) << "selector of wolf " << i;
  }
  // No wolf chosen: every present wolf of board s clickable, no arrow.
  void ExpectNoChoice(int s) {
    const fb::State st = Now();
    const fb::Wolves& w = st.wolves[static_cast<std::size_t>(s - 1)];
    for (int i = 1; i <= static_cast<int>(w.size()); ++i)
      EXPECT_EQ(Reachable(fencegates_view::Wolf(s, i)), w[static_cast<std::size_t>(i - 1)].has_value()) << "wolf " << i;
    EXPECT_EQ(ArrowsReachable(), (std::array<bool, 4>{})) << "no arrow";
  }
  std::vector<std::string> View() {
    Value out;
    f_.Run([&] { P().modules().Call(std::string(kRoom), "ViewState", Value::array(), &out); });
    std::vector<std::string> lines;
    if (out.is_array())
      for (const Value& l : out) lines.push_back(l.get<std::string>());
    return lines;
  }
};

// ---- the first opening ---------------------------------------------------------------------

// The emblem on the lock opens the puzzle: the lock's sound, board 1's round
// marker sliding in and the gear turning back, the input given with the
// gear's end; the minigame is started and its gate is there for later visits.
TEST_F(Wolves, TheEmblemOpensThePuzzleTheFirstTime) {
  std::vector<std::string> steps(kBefore.begin(), kBefore.end() - 1);
  f_.LoadWith(steps);
  for (double t = 0; t < 90 && P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) H().Advance(0.5);
  H().Advance(1);
  Walk();
  OpenCloseUp();
  EXPECT_DOUBLE_EQ(X(fencegates_view::Round(1)), 484) << "out, to slide in";
  Quiet();
  ASSERT_TRUE(H().Drag("inv_wolffaceemblem", "obj_fencegates_use_wolffaceemblem"));
  for (double t = 0; t < 10 && !Plays(kAudio + "aud_xx_mech_lock"); t += 0.05) H().Advance(0.05);
  ASSERT_EQ(Plays(kAudio + "aud_xx_mech_lock"), 1);
  EXPECT_TRUE(Done("use_wolffaceemblem"));
  EXPECT_TRUE(game::progress::IsStarted(H().Progress(kRecord)));
  EXPECT_EQ(Alpha(fencegates_view::kGame), 1);
  EXPECT_TRUE(Locked());
  H().Advance(0.9);
  EXPECT_TRUE(Locked()) << "until the gear has turned back";
  H().Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(X(fencegates_view::Round(1)), 35);
  EXPECT_DOUBLE_EQ(X(fencegates_view::kBack), 0);
  EXPECT_EQ(Now(), fb::StartConditions());
  ExpectNoChoice(1);
  ASSERT_NO_FATAL_FAILURE(Jump(1, 1, 4));
  CloseCloseUp();
  EXPECT_EQ(Alpha(fencegates_view::kGame), 0);
  OpenCloseUp();
  EXPECT_TRUE(Reachable(fencegates_view::kGate));
  ExpectNoSeam();
}

// ---- the arrows and the jumps ---------------------------------------------------------------

// On board 1 at its start and after three jumps: each wolf chosen by a
// click shows exactly its legal arrows, only it stays clickable, and a click
// on it again lets it go.
TEST_F(Wolves, ArrowsTakeInputExactlyForLegalJumps) {
  LoadWith();
  OpenPuzzle();
  ASSERT_FALSE(Locked());
  for (std::size_t jumps : {std::size_t{0}, std::size_t{3}}) {
    SCOPED_TRACE(std::to_string(jumps) + " jumps made");
    ASSERT_NO_FATAL_FAILURE(Play(1, Prefix(1, jumps)));
    const fb::State st = Now();
    int with_arrows = 0;
    for (int i = 1; i <= fb::WolfCount(1); ++i) {
      if (!st.wolves[0][static_cast<std::size_t>(i - 1)]) continue;
      SCOPED_TRACE("wolf " + std::to_string(i));
      Quiet();
      Choose(1, i);
      EXPECT_EQ(Plays(kChoose), 1);
      EXPECT_FALSE(Locked());
      EXPECT_EQ(Alpha(fencegates_view::Wolf(1, i) + "_on"), 1);
      EXPECT_EQ(ArrowsReachable(), fb::CheckAvailibleNow(st, i));
      ExpectSelectorOn(1, i);
      with_arrows += fb::CheckForBlock(st, i) ? 0 : 1;
      for (int other = 1; other <= fb::WolfCount(1); ++other) {
        if (other != i) {
          EXPECT_FALSE(Reachable(fencegates_view::Wolf(1, other))) << "wolf " << other;
        }
      }
      Choose(1, i);
      EXPECT_EQ(Plays(kChoose), 2);
      EXPECT_EQ(Alpha(fencegates_view::Wolf(1, i) + "_on"), 0);
      ExpectNoChoice(1);
    }
    if (jumps == 0) {
      EXPECT_EQ(with_arrows, 3) << "wolves 1, 4 and 8";
    }
    EXPECT_EQ(Now(), st) << "choosing changes nothing";
  }
  ExpectNoSeam();
}

// A jump: the record at once, the jumping wolf flying 1.4 s, the eaten one
// fading, its marker coming; the undo list grows.
TEST_F(Wolves, AJumpIsSavedAtOnceAndFliesIntoItsLanding) {
  LoadWith();
  OpenPuzzle();
  Choose(1, 4);
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::Arrow(3)));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kJump), 1);
  const fb::State st = Now();
  EXPECT_FALSE(st.wolves[0][4]) << "wolf 5 eaten";
  EXPECT_EQ(st.wolves[0][3], (fb::Cell{6, 2}));
  EXPECT_EQ(st.moves_made, (std::vector<fb::Move>{{{5, 2}, {4, 2}, 5, 4}}));
  EXPECT_EQ(S().ParentName(fencegates_view::Wolf(1, 4)), fencegates_view::Fly(1));
  H().Advance(1.3);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Alpha(fencegates_view::Eaten(1, 1)), 1);
  EXPECT_EQ(Alpha(fencegates_view::Wolf(1, 5)), 0);
  H().Advance(0.15);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().ParentName(fencegates_view::Wolf(1, 4)), fencegates_view::Stage(1));
  ExpectDrawn(1);
  ExpectNoChoice(1);
  ExpectNoSeam();
}

// The last jump of board 1 leaves one wolf that cannot jump: the board
// changes (lock sound, gear, strip, markers) and undo has nothing to take back.
TEST_F(Wolves, TheLastJumpChangesTheBoardAndUndoThenDoesNothing) {
  LoadWith();
  OpenPuzzle();
  const auto& way = FencegatesSolutions()[0];
  ASSERT_NO_FATAL_FAILURE(Play(1, {way.begin(), way.end() - 1}));
  ASSERT_EQ(Board(), 1);
  Choose(1, way.back().wolf);
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::Arrow(way.back().dir)));
  H().Advance(1.45);
  EXPECT_EQ(Board(), 2);
  EXPECT_TRUE(Now().moves_made.empty());
  EXPECT_EQ(Plays(kNextLock), 1);
  EXPECT_EQ(Plays(kReverse), 0) << "no restart";
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_DOUBLE_EQ(X(fencegates_view::kStages), -500);
  EXPECT_DOUBLE_EQ(X(fencegates_view::Round(1)), 484);
  EXPECT_DOUBLE_EQ(X(fencegates_view::Round(2)), 35);
  EXPECT_EQ(Alpha(fencegates_view::Lamp(2)), 1);
  EXPECT_EQ(Alpha(fencegates_view::Lamp(3)), 0);
  ExpectNoChoice(2);
  EXPECT_FALSE(Reachable(fencegates_view::Wolf(1, way.back().wolf))) << "board 1 takes no input";
  // Board 2's start jumps are there to click.
  Choose(2, 5);
  EXPECT_EQ(ArrowsReachable(), (std::array<bool, 4>{true, false, true, false}));
  Choose(2, 5);
  Quiet();
  const fb::State before = Now();
  ASSERT_TRUE(Tap(fencegates_view::kUndo));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kReverse), 0);
  EXPECT_EQ(Now(), before);
  ExpectNoSeam();
}

// A jump into a dead end restarts the board with the reverse sound; 1 s
// later it stands on its start cells, and there is nothing to undo.
TEST_F(Wolves, ADeadEndRestartsTheBoardAndCannotBeUndone) {
  LoadWith();
  OpenPuzzle();
  ASSERT_NO_FATAL_FAILURE(Play(1, {{1, 4}, {1, 3}, {4, 3}}));
  Choose(1, 9);
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::Arrow(1)));
  H().Advance(1.45);
  EXPECT_EQ(Plays(kReverse), 1);
  EXPECT_EQ(Now(), fb::StartConditions()) << "restarted in the record";
  EXPECT_TRUE(Locked());
  H().Advance(0.9);
  EXPECT_TRUE(Locked()) << "the restart takes 1 s";
  H().Advance(0.15);
  EXPECT_FALSE(Locked());
  ExpectDrawn(1);
  ExpectNoChoice(1);
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::kUndo));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kReverse), 0);
  EXPECT_EQ(Now(), fb::StartConditions());
  ExpectNoSeam();
}

// Undo after undo takes board 1 back jump by jump, each eaten wolf and its
// marker coming back, to the start; then it does nothing.
TEST_F(Wolves, UndoTakesTheBoardBackToItsStart) {
  LoadWith();
  OpenPuzzle();
  std::vector<fb::State> before;
  for (const WolfJump& j : Prefix(1, 4)) {
    before.push_back(Now());
    ASSERT_NO_FATAL_FAILURE(Jump(1, j.wolf, j.dir));
  }
  for (std::size_t k = before.size(); k-- > 0;) {
    SCOPED_TRACE("undo to jump " + std::to_string(k + 1));
    Quiet();
    ASSERT_TRUE(Tap(fencegates_view::kUndo));
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Plays(kReverse), 1);
    EXPECT_EQ(Now(), before[k]) << "saved at once";
    H().Advance(0.55);
    EXPECT_TRUE(Locked());
    H().Advance(0.1);
    EXPECT_FALSE(Locked());
    ExpectDrawn(1);
    ExpectNoChoice(1);
  }
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::kUndo));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kReverse), 0);
  EXPECT_EQ(Now(), fb::StartConditions());
  ExpectNoSeam();
}

// Undo and reset with a wolf chosen, on an untouched and on a changed board.
TEST_F(Wolves, UndoAndResetWithAWolfChosen) {
  struct Case {
    const char* name;
    std::size_t jumps;
    bool reset;  // else undo
    int reverse, choose;  // the sounds of the button
    bool changes;
    bool stays_chosen;
  };
  const std::vector<Case> cases = {
      {"reset on the untouched board only lets the wolf go", 0, true, 0, 1, false, false},
      {"reset on a changed board restarts it", 2, true, 1, 0, true, false},
      {"undo on the untouched board does nothing", 0, false, 0, 0, false, true},
      {"undo on a changed board lets the wolf go and takes the jump back", 2, false, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWith();
    OpenPuzzle();
    ASSERT_NO_FATAL_FAILURE(Play(1, Prefix(1, c.jumps)));
    const fb::State before = Now();
    const int wolf = Prefix(1, c.jumps + 1).back().wolf;
    Choose(1, wolf);
    ASSERT_NE(ArrowsReachable(), (std::array<bool, 4>{}));
    Quiet();
    if (c.reset) {
      ResetButton();
    } else {
      ASSERT_TRUE(Tap(fencegates_view::kUndo));
    }
    EXPECT_EQ(Plays(kReverse), c.reverse);
    EXPECT_EQ(Plays(kChoose), c.choose);
    Settle();
    EXPECT_EQ(Now() != before, c.changes);
    if (c.reset) {
      EXPECT_EQ(Now(), fb::StartConditions());
    }
    if (c.stays_chosen) {
      EXPECT_EQ(Alpha(fencegates_view::Wolf(1, wolf) + "_on"), 1);
      EXPECT_NE(ArrowsReachable(), (std::array<bool, 4>{}));
    } else {
      EXPECT_EQ(Alpha(fencegates_view::Wolf(1, wolf) + "_on"), 0);
      ExpectDrawn(1);
      ExpectNoChoice(1);
    }
    CloseCloseUp();
  }
  ExpectNoSeam();
}

// Left with a wolf chosen and opened again: still chosen, its arrows work;
// the minigame buttons come and go with the puzzle.
TEST_F(Wolves, LeavingWithAWolfChosenKeepsTheChoice) {
  LoadWith();
  OpenPuzzle();
  Choose(1, 8);
  CloseCloseUp();
  EXPECT_EQ(Alpha(fencegates_view::kGame), 0);
  EXPECT_FALSE(S().InputOn(fencegates_view::kGame));
  EXPECT_TRUE(H().Progress(kRecord)["skiptimer"].is_number()) << "the skip charge kept";
  OpenPuzzle();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Alpha(fencegates_view::Wolf(1, 8) + "_on"), 1);
  EXPECT_EQ(ArrowsReachable(), (std::array<bool, 4>{false, false, false, true}));
  EXPECT_FALSE(Reachable(fencegates_view::Wolf(1, 1))) << "the chosen wolf is the only one";
  ASSERT_TRUE(Tap(fencegates_view::Arrow(4)));
  Settle();
  EXPECT_EQ(Now().wolves[0][7], (fb::Cell{7, 3}));
  ExpectNoChoice(1);
  ExpectNoSeam();
}

// ---- the saved record ----------------------------------------------------------------------------

// Left in the middle of board 2 and loaded again: board 2 as it was left,
// no wolf chosen, undo taking its jumps back in order.
TEST_F(Wolves, AReloadInTheMiddleOfBoard2) {
  LoadWith();
  OpenPuzzle();
  ASSERT_NO_FATAL_FAILURE(Play(1, FencegatesSolutions()[0]));
  std::vector<fb::State> before;
  for (const WolfJump& j : Prefix(2, 4)) {
    before.push_back(Now());
    ASSERT_NO_FATAL_FAILURE(Jump(2, j.wolf, j.dir));
  }
  Choose(2, Prefix(2, 5).back().wolf);
  ExpectSelectorOn(2, Prefix(2, 5).back().wolf);
  CloseCloseUp();
  const fb::State left = Now();
  ASSERT_EQ(left, Board2After(4));
  Reload();
  EXPECT_EQ(Now(), left);
  OpenPuzzle();
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(X(fencegates_view::kStages), -500);
  EXPECT_EQ(Alpha(fencegates_view::Picture(2)), 1);
  EXPECT_EQ(Alpha(fencegates_view::Picture(1)), 0);
  EXPECT_EQ(Alpha(fencegates_view::Lamp(2)), 1);
  ExpectDrawn(2);
  ExpectNoChoice(2);
  for (int i = 1; i <= fb::WolfCount(2); ++i) EXPECT_EQ(Alpha(fencegates_view::Wolf(2, i) + "_on"), 0) << i;
  for (std::size_t k = before.size(); k-- > 0;) {
    ASSERT_NO_FATAL_FAILURE(Undo());
    EXPECT_EQ(Now(), before[k]) << "after taking back jump " << k + 1;
    ExpectDrawn(2);
  }
  EXPECT_EQ(Now().current, 2) << "board 1 stays solved";
  EXPECT_EQ(fb::Present(Now().wolves[0]), 1);
  ExpectNoSeam();
}

// Skip on board 2 wins the whole puzzle at once: `skip` 1, board 3 never
// shown, no win without skip counted; the close-up closes.
TEST_F(Wolves, SkipOnBoard2WinsWithoutTheNoSkipCount) {
  LoadWith();
  OpenPuzzle();
  ASSERT_NO_FATAL_FAILURE(Play(1, FencegatesSolutions()[0]));
  ASSERT_NO_FATAL_FAILURE(Play(2, Prefix(2, 2)));
  Choose(2, 3);
  Quiet();
  // The skip confirmation's yes reaches the puzzle through the close-up's table.
  f_.Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(plat::ToInt(H().Progress(kRecord)["skip"]), 1);
  EXPECT_EQ(Now(), fb::Skip()) << "solved in the record at once";
  H().Advance(0.45);
  EXPECT_EQ(Plays(kWinSound), 0);
  H().Advance(0.1);
  EXPECT_EQ(Plays(kWinSound), 1);
  EXPECT_EQ(Plays(kGateSound), 1);
  Settle();
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(f_.CloseUp(), "") << "the close-up closes";
  EXPECT_DOUBLE_EQ(X(fencegates_view::kStages), -500) << "board 3 never shown";
  EXPECT_EQ(Plays(kNextLock), 0);
  const Value& noskip = plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), kRecord);
  EXPECT_TRUE(noskip.is_null());
  ExpectNoSeam();
}

// Every board played by its stored way: the win without skip counts once.
TEST_F(Wolves, ThreeBoardsPlayedWinAndCountTheWinWithoutSkip) {
  LoadWith();
  OpenPuzzle();
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE("board " + std::to_string(s));
    const auto& way = FencegatesSolutions()[static_cast<std::size_t>(s - 1)];
    ASSERT_NO_FATAL_FAILURE(Play(s, {way.begin(), way.end() - 1}));
    Choose(s, way.back().wolf);
    Quiet();
    ASSERT_TRUE(Tap(fencegates_view::Arrow(way.back().dir)));
    H().Advance(1.45);
    EXPECT_EQ(Plays(kNextLock), s < 3 ? 1 : 0);
    EXPECT_EQ(Plays(kWinSound), s < 3 ? 0 : 1);
    EXPECT_EQ(Plays(kGateSound), s < 3 ? 0 : 1);
    Settle();
  }
  EXPECT_TRUE(Done(kRecord));
  EXPECT_EQ(plat::ToInt(H().Progress(kRecord)["skip"]), 0);
  EXPECT_EQ(Board(), fb::kSolved);
  EXPECT_EQ(f_.CloseUp(), "");
  const Value& noskip = plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), kRecord);
  EXPECT_EQ(plat::ToInt(noskip), 1);
  ExpectNoSeam();
}

// Every board solved in the record but the win not saved: the close-up
// shows board 3's end, and the next opening plays the skip's end and wins.
TEST_F(Wolves, ARecordWithEveryBoardSolvedWinsAtTheNextOpening) {
  fb::State solved = fb::StartConditions();
  for (int s = 1; s <= 3; ++s) {
    for (const WolfJump& j : FencegatesSolutions()[static_cast<std::size_t>(s - 1)]) fb::ChooseMove(solved, j.wolf, j.dir);
    fb::CheckWin(solved);
  }
  ASSERT_EQ(solved.current, fb::kSolved);
  LoadWith([&](Value& r) {
    r["start"] = 1;
    r["skip"] = 0;
    r["state"] = fb::StateValue(solved);
    r["moves_made"] = fb::MovesValue(solved);
  });
  ASSERT_FALSE(Done(kRecord));
  OpenCloseUp();
  EXPECT_DOUBLE_EQ(X(fencegates_view::kStages), -1000);
  EXPECT_EQ(Alpha(fencegates_view::Picture(3)), 1);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(Alpha(fencegates_view::Lamp(s)), 1) << s;
  ExpectDrawn(3);
  Quiet();
  ASSERT_TRUE(Tap(fencegates_view::kGate));
  H().Advance(2.05);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays(kWinSound), 1);
  EXPECT_EQ(Plays(kGateSound), 1);
  Settle();
  EXPECT_TRUE(Done(kRecord));
  EXPECT_EQ(f_.CloseUp(), "");
  EXPECT_FALSE(Locked());
  ExpectNoSeam();
}

// Saved between a jump and its check (the game closed during the flight):
// the opening judges the board as the check would have.
TEST_F(Wolves, ABoardSavedBeforeItsCheckIsJudgedAtTheOpening) {
  struct Case {
    const char* name;
    std::vector<WolfJump> jumps;
    int board;  // current after the opening
    bool reverse, next_lock;
  };
  const auto& way = FencegatesSolutions()[0];
  const std::vector<Case> cases = {
      {"a dead end restarts", {{1, 4}, {1, 3}, {4, 3}, {9, 1}}, 1, true, false},
      {"one wolf left changes the board", way, 2, false, true},
      {"a jump left plays on", {way.begin(), way.begin() + 3}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fb::State saved = fb::StartConditions();
    for (const WolfJump& j : c.jumps) ASSERT_TRUE(fb::ChooseMove(saved, j.wolf, j.dir));
    LoadWith([&](Value& r) {
      r["start"] = 1;
      r["skip"] = 0;
      r["state"] = fb::StateValue(saved);
      r["moves_made"] = fb::MovesValue(saved);
    });
    EXPECT_EQ(Now(), saved) << "read as saved";
    Quiet();
    OpenPuzzle();
    EXPECT_EQ(Plays(kReverse), c.reverse ? 1 : 0);
    EXPECT_EQ(Plays(kNextLock), c.next_lock ? 1 : 0);
    Settle();
    EXPECT_EQ(Board(), c.board);
    if (c.reverse) {
      EXPECT_EQ(Now(), fb::StartConditions());
    }
    EXPECT_DOUBLE_EQ(X(fencegates_view::kStages), c.board == 1 ? 0 : -500);
    ExpectDrawn(c.board);
    ExpectNoChoice(c.board);
    CloseCloseUp();
  }
  ExpectNoSeam();
}

// A record the puzzle cannot read starts it over with one log line; a
// record without boards starts quietly.
TEST_F(Wolves, DamagedRecordsStartThePuzzleOver) {
  struct Case {
    const char* name;
    std::function<void(Value&)> damage;
    bool logged;
  };
  const Value mid = fb::StateValue(Board2After(3));
  const Value mid_moves = fb::MovesValue(Board2After(3));
  const std::vector<Case> cases = {
      {"no boards", [](Value& r) { r.erase("state"); }, false},
      {"boards as text", [](Value& r) { r["state"] = "board 2"; }, true},
      {"a wolf on a hole", [&](Value& r) { r["state"] = mid; r["state"][1][3] = Value::array({2, 2}); r["moves_made"] = mid_moves; }, true},
      {"jumps that do not lead to the board", [&](Value& r) { r["state"] = mid; r["moves_made"] = Value::array(); }, true},
      {"board number 7", [&](Value& r) { r["state"] = mid; r["state"][3] = 7; r["moves_made"] = mid_moves; }, true},
  };
  auto refusals = [&] {
    return std::count_if(H().TraceLines().begin(), H().TraceLines().end(), [](const std::string& l) {
      return l.find("[fencegates] the saved boards cannot be read") != std::string::npos;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto logged = refusals();
    LoadWith([&](Value& r) {
      r["state"] = mid;
      r["moves_made"] = mid_moves;
      c.damage(r);
    });
    EXPECT_EQ(refusals() - logged, c.logged ? 1 : 0);
    EXPECT_EQ(Now(), fb::StartConditions());
    EXPECT_EQ(H().Progress(kRecord)["moves_made"], Value::array());
    OpenPuzzle();
    EXPECT_FALSE(Locked());
    ExpectDrawn(1);
    ExpectNoChoice(1);
    CloseCloseUp();
    ExpectNoSeam();
  }
  // A won puzzle is never shown again: its record is left as it is.
  const auto before = refusals();
  LoadWith([](Value& r) { r["state"] = "board 2"; }, {"win_fencegates"});
  EXPECT_EQ(H().Progress(kRecord)["state"], Value("board 2"));
  EXPECT_EQ(refusals(), before);
}

// ---- hover and the view ---------------------------------------------------------------------------

TEST_F(Wolves, HoverGlowsAndTheirSounds) {
  LoadWith();
  OpenPuzzle();
  struct Case {
    std::string target, glow;
    double from;
    bool sound;
  };
  Choose(1, 1);
  const std::vector<Case> cases = {
      {fencegates_view::Wolf(1, 1), fencegates_view::Wolf(1, 1) + "_focus", 0, true},
      {fencegates_view::Wolf(1, 1), fencegates_view::Wolf(1, 1) + "_focus", 0.5, false},
      {std::string(fencegates_view::kUndo), "spr_fencegates_game_reset_move_focus", 0, true},
      {fencegates_view::Arrow(4), "spr_fencegates_game_move_4_focus", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " from " + std::to_string(c.from));
    f_.Run([&] { S().Set(c.glow, plat::Prop::Alpha, c.from); });
    Quiet();
    ASSERT_TRUE(H().Enter(c.target));
    H().Advance(0.3 * (1 - c.from) + 0.05);
    EXPECT_EQ(Alpha(c.glow), 1);
    EXPECT_EQ(Plays(kHover), c.sound ? 1 : 0);
    ASSERT_TRUE(H().Leave(c.target));
    H().Advance(0.35);
    EXPECT_EQ(Alpha(c.glow), 0);
    EXPECT_FALSE(Locked()) << "hover never locks";
  }
  ExpectNoSeam();
}

TEST_F(Wolves, TheViewTellsTheOpenBoard) {
  LoadWith();
  OpenCloseUp();
  EXPECT_TRUE(View().empty()) << "the puzzle is not open";
  ASSERT_TRUE(Tap(fencegates_view::kGate));
  H().Advance(2.05);
  ASSERT_NO_FATAL_FAILURE(Jump(1, 1, 4));
  Choose(1, 4);
  const std::vector<std::string> lines = View();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "wolves: board 1 of 3, 8 wolves left, wolf 4 chosen");
  // The rule a player needs before choosing another wolf.
  EXPECT_NE(lines[1].find("click the chosen wolf again to let it go"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2],
            "wolves at (column, row) from the top left: wolf 1 (2, 3); wolf 3 (3, 3); wolf 4 (4, 2); wolf 5 (5, 2); "
            "wolf 6 (5, 4); wolf 7 (6, 3); wolf 8 (7, 1); wolf 9 (7, 2)");
  EXPECT_EQ(lines[3],
            "free places: (1, 1) (2, 1) (6, 1) (2, 2) (6, 2) (4, 3) (7, 3) (1, 4) (2, 4) (4, 4) (6, 4) (7, 4); the "
            "board is 7 columns by 5 rows");
  // Words only: the arrow's object is the look's, with its label.
  EXPECT_EQ(lines[4], "arrows: wolf 4 can jump right");
  EXPECT_EQ(lines[5], "undo: 1 jump to take back");
  // The info button tells the puzzle in words.
  f_.Run([&] { P().modules().Call("common_impl", "ButtonInfo_Click"); });
  H().Advance(0.5);
  EXPECT_TRUE(H().Text("txt_int_dialog").starts_with("Leave one wolf on each of the three boards.")) << H().Text("txt_int_dialog");
  ASSERT_TRUE(Tap("obj_dialog_transpanent"));
  H().Advance(0.5);
  CloseCloseUp();
  EXPECT_TRUE(View().empty());
  ExpectNoSeam();
}

}  // namespace
