// The chest's falling blocks in Sophia's house, played through the room:
// the panel drawn from the record, selecting and moving blocks, clearings,
// the stages and the win, reset and skip, the hovers, what a restart cut
// short finished at the next opening, and the record read back or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_insophiashouse/chest_board.h"
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"
#include "hospital_driver.h"
#include "platform/anim.h"
#include "platform/profile_store.h"
#include "platform/trace.h"

namespace {

namespace cb = game::chest_board;
using game::lvl4_chest;
using plat::Value;

// Sophia's house entered from a saved game past the house's first entry.
class ChestDriver : public level4test::HospitalDriver<game::rm_insophiashouse> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_insophiashouse/audio/";

  ChestDriver() : HospitalDriver(kAudio, "opn_insophiashouse") {}

  // In the house with `done` done as well.
  void InRoom(const std::vector<std::string>& done) {
    std::vector<std::string> steps = level4test::Story("opn_insophiashouse", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
  }
  game::lvl4_chest& C() { return Room().Chest(); }
  void OpenChest() {
    Open("zz_lvl4chest");
    Settle();
  }
  // The chest open at the start of `stage`, after `moves`.
  void OpenAt(int stage, const std::vector<cb::Step>& moves) {
    InRoom({"use_woodensquare"});
    SetState(cb::Write({stage, 0, cb::Start(stage)}));
    Reload();
    OpenChest();
    for (const cb::Step& s : moves) Play(s);
  }
  cb::State St() { return C().State(); }
  Value Record() { return H().Progress("win_lvl4chest"); }
  // The game quit and started again from a profile saved now: the record
  // as it stands, nothing of what runs.
  void Restart() {
    const Value saved = Record();
    Reload();
    F().Run([&] { P().profile_global()["progress"]["ext"]["win_lvl4chest"] = saved; });
    Reload();
  }
  void SetState(const Value& state) {
    F().Run([&] { P().profile_global()["progress"]["ext"]["win_lvl4chest"]["state"] = state; });
  }
  std::string Blk(int num) { return lvl4_chest::Block(St().stage, num); }
  bool ClickBlock(int num, double wait = 0.4) { return Click(Blk(num), wait); }
  bool ClickArrow(int side, double wait = 1.4) { return Click(lvl4_chest::Arrow(side < 0 ? 1 : 2), wait); }
  // One move as a player makes it: the block, then its arrow, played out.
  void Play(const cb::Step& s) {
    ASSERT_TRUE(ClickBlock(s.num)) << s.num;
    ASSERT_TRUE(ClickArrow(s.side)) << s.num << " " << s.side;
    Settle();
  }
  void PlayStage(int stage) {
    ASSERT_EQ(St().stage, stage);
    for (const cb::Step& s : cb::Solution(stage)) {
      Play(s);
      if (HasFatalFailure()) return;
    }
    Settle();
  }
  double X(std::string_view o) { return S().GetPos(o).x; }
  double Y(std::string_view o) { return S().GetPos(o).y; }
  double Z(std::string_view o) { return S().Get(o, plat::Prop::Z); }
  static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }

  // Each block of the board shown at its cell, every other block of every
  // stage hidden, the fixed blocks as the board has them.
  void ExpectDrawn() {
    const cb::State st = St();
    for (int stage = 1; stage <= 3; ++stage)
      for (int n = 1; n <= cb::Blocks(stage); ++n) {
        const std::string o = lvl4_chest::Block(stage, n);
        const auto at = stage == st.stage ? cb::FindBlock(st.map, n) : std::nullopt;
        SCOPED_TRACE(o);
        if (!at) {
          if (stage == st.stage) {
            EXPECT_EQ(Alpha(o), 0);
            EXPECT_FALSE(S().InputOn(o));
          }
          continue;
        }
        EXPECT_EQ(Alpha(o), 1);
        EXPECT_TRUE(S().InputOn(o));
        EXPECT_EQ(X(o), lvl4_chest::X(at->col));
        EXPECT_EQ(Y(o), lvl4_chest::Y(at->row));
      }
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Alpha(lvl4_chest::Tree(r, c)), cb::At(st.map, {r, c}).kind == cb::Cell::fixed ? 1 : 0) << r << c;
    for (int g = 1; g <= 3; ++g) {
      EXPECT_EQ(Alpha(lvl4_chest::Group(g)), g == st.stage ? 1 : 0) << g;
      EXPECT_EQ(S().InputOn(lvl4_chest::Group(g)), g == st.stage) << g;
    }
    EXPECT_EQ(X(lvl4_chest::kFrame), lvl4_chest::kFramePos[static_cast<std::size_t>(st.stage - 1)]);
  }

};

class Chest : public ::testing::Test {
 protected:
  ChestDriver d;
};

TEST_F(Chest, ThePanelWaitsForTheSquareThenDrawsStageOne) {
  d.InRoom({});
  d.Open("zz_lvl4chest");
  d.Settle();
  EXPECT_FALSE(d.MinigameShown());
  d.F().Run([&] { d.C().ClickBlock(1, false); });
  EXPECT_EQ(d.St().cur_block, 0) << "no click reaches the puzzle before the square";
  d.Close();

  d.InRoom({"use_woodensquare"});
  EXPECT_EQ(d.St(), cb::StartState());
  EXPECT_EQ(d.Record()["skip"], Value(0));
  d.OpenChest();
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_FALSE(d.Locked());
  d.ExpectDrawn();
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Chest, ClicksSelectDeselectAndMoveTheSelection) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  const std::string holder(lvl4_chest::kArrows);
  const auto arrows = [&](double left, double right) {
    EXPECT_EQ(d.Alpha(lvl4_chest::Arrow(1)), left);
    EXPECT_EQ(d.Alpha(lvl4_chest::Arrow(2)), right);
    EXPECT_EQ(d.S().InputOn(lvl4_chest::Arrow(1)), left == 1);
    EXPECT_EQ(d.S().InputOn(lvl4_chest::Arrow(2)), right == 1);
  };
  d.ClearSounds();
  ASSERT_TRUE(d.ClickBlock(1, 0));
  EXPECT_EQ(d.Plays(lvl4_chest::kSelectSound), 1);
  EXPECT_TRUE(d.Locked()) << "the holder fades in under the lock";
  d.H().Advance(0.35);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.St().cur_block, 1);
  EXPECT_EQ(d.S().ParentName(holder), d.Blk(1));
  EXPECT_NEAR(d.Alpha(holder), 1, 1e-6);
  EXPECT_EQ(d.Z(d.Blk(1)), 2);
  arrows(1, 1);

  // Block 2 stands at the right edge: only its left arrow.
  ASSERT_TRUE(d.ClickBlock(2));
  EXPECT_EQ(d.St().cur_block, 2);
  EXPECT_EQ(d.S().ParentName(holder), d.Blk(2));
  EXPECT_EQ(d.Z(d.Blk(1)), 0);
  EXPECT_EQ(d.Z(d.Blk(2)), 2);
  arrows(1, 0);

  // Block 6 has blocks on both sides: nothing selected, block 2 loses its
  // selection, the holder stays on it with both arrows hidden.
  d.S().Set(lvl4_chest::Focus(1, 2), plat::Prop::Alpha, 1);
  ASSERT_TRUE(d.ClickBlock(6));
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.St().cur_block, 0);
  EXPECT_EQ(d.Z(d.Blk(2)), 0);
  EXPECT_NEAR(d.Alpha(lvl4_chest::Focus(1, 2)), 0, 1e-6);
  EXPECT_EQ(d.S().ParentName(holder), d.Blk(2));
  arrows(0, 0);

  // Select again, then the same block again deselects.
  ASSERT_TRUE(d.ClickBlock(4));
  ASSERT_EQ(d.St().cur_block, 4);
  ASSERT_TRUE(d.ClickBlock(4, 0));
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.St().cur_block, 0);
  d.H().Advance(0.35);
  EXPECT_FALSE(d.Locked());
  EXPECT_NEAR(d.Alpha(holder), 0, 1e-6);
  EXPECT_FALSE(d.S().InputOn(holder));
  EXPECT_EQ(d.Z(d.Blk(4)), 0);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Chest, AMoveSlidesDropsAndBringsDownWhatStoodOnIt) {
  // Stage 3: block 7 goes left into an empty column down to row 6; blocks 4
  // and 2 above it come down one row each.
  d.InRoom({"use_woodensquare"});
  cb::State st{3, 0, cb::Start(3)};
  d.SetState(cb::Write(st));
  d.Reload();
  d.OpenChest();
  d.ExpectDrawn();
  ASSERT_TRUE(d.ClickBlock(7));
  d.ClearSounds();
  ASSERT_TRUE(d.ClickArrow(-1, 0));
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays(lvl4_chest::kArrowSound), 1);
  // The board is written at once.
  EXPECT_EQ(cb::FindBlock(d.St().map, 7), (cb::Spot{6, 5}));
  EXPECT_EQ(cb::FindBlock(d.St().map, 4), (cb::Spot{3, 6}));
  EXPECT_EQ(d.St().cur_block, 0);
  const std::string b7 = d.Blk(7);
  d.H().Advance(0.15);
  EXPECT_NEAR(d.X(b7), (lvl4_chest::X(6) + lvl4_chest::X(5)) / 2, 1);
  EXPECT_EQ(d.Y(b7), lvl4_chest::Y(3));
  d.H().Advance(0.2);
  EXPECT_EQ(d.X(b7), lvl4_chest::X(5));
  EXPECT_EQ(d.Plays(lvl4_chest::kLandSound), 0) << "the landing sounds after the drop";
  d.H().Advance(0.3);
  EXPECT_EQ(d.Y(b7), lvl4_chest::Y(6)) << "three rows down in 0.3 s";
  EXPECT_EQ(d.Y(d.Blk(4)), lvl4_chest::Y(3));
  EXPECT_EQ(d.Y(d.Blk(2)), lvl4_chest::Y(2));
  d.Settle();
  EXPECT_EQ(d.Plays(lvl4_chest::kLandSound), 1);
  EXPECT_EQ(d.Plays(lvl4_chest::kVanishSound), 0);
  EXPECT_FALSE(d.Locked());
  d.ExpectDrawn();
}

TEST_F(Chest, StagesPassWithTheFrameAndTheThirdOpensTheChest) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  // The first move clears two reds: they fade out and take no clicks.
  ASSERT_TRUE(d.ClickBlock(1));
  d.ClearSounds();
  ASSERT_TRUE(d.ClickArrow(-1, 0.6));
  EXPECT_EQ(d.Plays(lvl4_chest::kVanishSound), 1);
  d.Settle();
  for (int n : {1, 5}) {
    EXPECT_NEAR(d.Alpha(lvl4_chest::Block(1, n)), 0, 1e-6) << n;
    EXPECT_FALSE(d.S().InputOn(lvl4_chest::Block(1, n))) << n;
  }
  // A stage's last move: the fixed blocks blink, then the frame slides and
  // the next stage's group fades in, input held until it is in.
  const auto last_move = [&](int stage, std::size_t played, double from, double to) {
    const std::vector<cb::Step>& sol = cb::Solution(stage);
    for (std::size_t i = played; i + 1 < sol.size(); ++i) {
      d.Play(sol[i]);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(d.ClickBlock(sol.back().num));
    ASSERT_TRUE(d.ClickArrow(sol.back().side, 0));
    const std::string frame(lvl4_chest::kFrame);
    ASSERT_GE(d.Until([&] { return d.X(frame) != from; }, 3), 0);
    EXPECT_TRUE(d.Locked());
    EXPECT_EQ(d.St().stage, stage + 1);
    EXPECT_EQ(d.St().map, cb::Start(stage + 1));
    EXPECT_GT(d.X(frame), from);
    EXPECT_LT(d.X(frame), to);
    EXPECT_LT(d.Alpha(lvl4_chest::Group(stage + 1)), 1);
    d.Settle();
    EXPECT_EQ(d.X(frame), to);
    d.ExpectDrawn();
  };
  last_move(1, 1, -48, 3);
  if (HasFatalFailure()) return;
  last_move(2, 0, 3, 57);
  if (HasFatalFailure()) return;
  EXPECT_EQ(d.St().stage, 3);

  const std::vector<cb::Step>& three = cb::Solution(3);
  for (std::size_t i = 0; i + 1 < three.size(); ++i) {
    d.Play(three[i]);
    if (HasFatalFailure()) return;
  }
  d.ClearSounds();
  ASSERT_TRUE(d.ClickBlock(three.back().num));
  ASSERT_TRUE(d.ClickArrow(three.back().side, 0));
  ASSERT_GE(d.Until([&] { return d.Played(lvl4_chest::kWinSound); }, 3), 0);
  // The win: both sounds at once, the niche shown, door and stages fade from 0.5 s to 1 s.
  EXPECT_EQ(d.FirstPlay(lvl4_chest::kWinSound), d.FirstPlay(lvl4_chest::kBreakSound) - 1);
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Alpha(lvl4_chest::kNiche), 1);
  EXPECT_FALSE(d.Done("win_lvl4chest"));
  d.H().Advance(1.2);
  EXPECT_TRUE(d.Done("win_lvl4chest"));
  EXPECT_FALSE(d.Locked());
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_EQ(d.F().CloseUp(), "zz_lvl4chest");
  EXPECT_NEAR(d.Alpha(lvl4_chest::kDoor), 0, 1e-6);
  EXPECT_NEAR(d.Alpha(lvl4_chest::kStages), 0, 1e-6);
  EXPECT_TRUE(d.S().InputOn(lvl4_chest::kNiche));
  EXPECT_EQ(d.P().profile_global()["noskipgames"]["win_lvl4chest"], Value(1));
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  // Every later load draws the open chest.
  d.Reload();
  d.Open("zz_lvl4chest");
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_EQ(d.Alpha(lvl4_chest::kNiche), 1);
  EXPECT_TRUE(d.S().InputOn(lvl4_chest::kNiche));
  EXPECT_EQ(d.Alpha(lvl4_chest::kDoor), 0);
  EXPECT_EQ(d.Alpha(lvl4_chest::kStages), 0);
  EXPECT_FALSE(d.S().InputOn(lvl4_chest::kStages));
  EXPECT_EQ(d.X(lvl4_chest::kFrame), 57);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

// Reset brings back the current stage's start board, even with nothing
// moved, silently; the stage, earlier stages and the skip flag stay.
TEST_F(Chest, ResetRestoresTheCurrentStageOnly) {
  struct Case {
    const char* what;
    int stage;
    std::vector<cb::Step> moves;
    bool selected;
  };
  for (const Case& c : {Case{"stage 2 after two moves, a block selected", 2, {{7, 1}, {7, 1}}, true},
                        Case{"stage 3 with nothing moved", 3, {}, false},
                        Case{"stage 1 with nothing moved", 1, {}, false}}) {
    SCOPED_TRACE(c.what);
    ChestDriver e;  // each case on a game of its own
    e.OpenAt(c.stage, c.moves);
    if (c.selected) {
      ASSERT_TRUE(e.ClickBlock(2));
    }
    e.ClearSounds();
    e.Buttons("ButtonReset_Click");
    EXPECT_TRUE(e.Locked());
    EXPECT_EQ(e.St(), (cb::State{c.stage, c.selected ? 2 : 0, cb::Start(c.stage)}))
        << "the board at once, the selection at the end of the fade";
    e.H().Advance(0.35);
    EXPECT_EQ(e.St().cur_block, 0);
    e.Settle();
    EXPECT_FALSE(e.Locked());
    for (std::string_view snd : {lvl4_chest::kSelectSound, lvl4_chest::kArrowSound, lvl4_chest::kLandSound,
                                 lvl4_chest::kVanishSound})
      EXPECT_EQ(e.Plays(snd), 0) << snd;
    EXPECT_EQ(e.Record()["skip"], Value(0));
    e.ExpectDrawn();
    if (c.selected) {
      EXPECT_EQ(e.Alpha(std::string(lvl4_chest::kArrows)), 0);
      EXPECT_EQ(e.Alpha(lvl4_chest::Focus(c.stage, 2)), 0);
      EXPECT_EQ(e.Z(lvl4_chest::Block(c.stage, 2)), 0);
    }
  }
}

TEST_F(Chest, SkipWithBlocksLeftWinsAndKeepsTheBoard) {
  d.InRoom({"use_woodensquare"});
  d.SetState(cb::Write({2, 0, cb::Start(2)}));
  d.Reload();
  d.OpenChest();
  d.Play({7, 1});
  const cb::State before = d.St();
  d.ClearSounds();
  d.Buttons("MinigameSkip");
  EXPECT_EQ(d.Record()["skip"], Value(1));
  d.H().Advance(0.15);
  EXPECT_NEAR(d.X(lvl4_chest::kFrame), 30, 1) << "sliding from 3 to 57";
  EXPECT_EQ(d.Plays(lvl4_chest::kVanishSound), 0) << "nothing touched";
  d.H().Advance(1.5);
  EXPECT_TRUE(d.Done("win_lvl4chest"));
  EXPECT_EQ(d.St(), before);
  EXPECT_FALSE(d.P().profile_global()["noskipgames"].contains("win_lvl4chest"));
  EXPECT_FALSE(d.Locked());
}

// A restart cuts a sequence short; the next opening finishes it.
TEST_F(Chest, WhatARestartCutShortIsFinishedAtTheNextOpening) {
  struct Case {
    const char* what;
    int stage;
    std::vector<cb::Step> before;  // played out
    cb::Step last;                 // its arrow clicked, then the restart
    bool skip;                     // a skip instead
    double cut;                    // seconds after the click, or after the first vanishing
    bool from_vanish;
    int stage_at_cut;              // what the record holds then
    bool touching_at_cut;          // a clearing run still to come
    bool win_begun;                // the win's sounds played by then
    int stage_after;
    bool won;
  };
  const std::vector<cb::Step>& one = cb::Solution(1);
  const std::vector<cb::Step>& three = cb::Solution(3);
  const std::vector<Case> cases = {
      {"a move before its clearing", 1, {}, one[0], false, 0.2, false, 1, true, false, 1, false},
      {"a cascade between its runs", 2, {{1, 1}, {1, 1}, {4, 1}, {3, -1}, {8, -1}, {8, -1}}, {8, -1}, false, 0.35, true,
       2, true, false, 2, false},
      {"a stage change", 1, {one.begin(), one.end() - 1}, one.back(), false, 0.9, false, 2, false, false, 2, false},
      {"the win", 3, {three.begin(), three.end() - 1}, three.back(), false, 0.8, false, 3, false, true, 3, true},
      {"a skip", 2, {}, {}, true, 0.3, false, 2, false, true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChestDriver e;  // each case on a game of its own
    e.OpenAt(c.stage, c.before);
    if (HasFatalFailure()) return;
    if (c.skip) {
      e.Buttons("MinigameSkip");
    } else {
      ASSERT_TRUE(e.ClickBlock(c.last.num));
      e.ClearSounds();
      ASSERT_TRUE(e.ClickArrow(c.last.side, 0));
    }
    if (c.from_vanish) {
      ASSERT_GE(e.Until([&] { return e.Played(lvl4_chest::kVanishSound); }, 3), 0);
    }
    e.H().Advance(c.cut);
    ASSERT_TRUE(e.Locked());
    ASSERT_EQ(e.St().stage, c.stage_at_cut);
    cb::Board at_cut = e.St().map;
    ASSERT_EQ(!cb::Clear(at_cut).gone.empty(), c.touching_at_cut);
    ASSERT_EQ(e.Played(lvl4_chest::kWinSound), c.win_begun);
    ASSERT_FALSE(e.Done("win_lvl4chest"));
    e.Restart();
    EXPECT_FALSE(e.Done("win_lvl4chest"));
    e.ClearSounds();
    e.Open("zz_lvl4chest");
    e.H().Advance(3);
    EXPECT_EQ(e.Done("win_lvl4chest"), c.won);
    EXPECT_EQ(e.Played(lvl4_chest::kVanishSound), c.touching_at_cut);
    EXPECT_FALSE(e.Locked());
    if (!c.won) {
      EXPECT_EQ(e.St().stage, c.stage_after);
      cb::Board rest = e.St().map;
      EXPECT_TRUE(cb::Clear(rest).gone.empty()) << "nothing left touching";
      e.ExpectDrawn();
    }
    EXPECT_EQ(e.Seams(), std::vector<std::string>{});
  }
}

// A quit while a move still runs saves the board as it stood before the
// move: the start again shows it drawn and the move can be made again.
TEST_F(Chest, AQuitDuringAMoveStartsAgainOnTheBoardBeforeIt) {
  struct Case {
    const char* what;
    int stage;
    std::vector<cb::Step> before;  // played out
    int select;                    // the block selected before the move
    cb::Step move;                 // its arrow clicked; a reset when num is 0
    bool from_vanish;              // the cut counted from the first vanishing
    double cut;
    bool next_stage;  // the stage has moved on by the cut: that counts at once
  };
  const std::vector<cb::Step>& one = cb::Solution(1);
  const std::vector<Case> cases = {
      {"a slide half way", 1, {}, one[0].num, one[0], false, 0.15, false},
      {"a cascade between its runs", 2, {{1, 1}, {1, 1}, {4, 1}, {3, -1}, {8, -1}, {8, -1}}, 8, {8, -1}, true, 0.35, false},
      {"a stage's last move, the frame sliding", 1, {one.begin(), one.end() - 1}, one.back().num, one.back(), false,
       0.9, true},
      {"a reset with a block selected, mid-fade", 2, {{7, 1}}, 2, {0, 0}, false, 0.15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChestDriver e;  // each case on a game of its own
    e.OpenAt(c.stage, c.before);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e.ClickBlock(c.select));
    const cb::State before = e.St();
    const auto move = [&] {
      if (c.move.num == 0)
        e.Buttons("ButtonReset_Click");
      else
        EXPECT_TRUE(e.ClickArrow(c.move.side, 0));
    };
    e.ClearSounds();
    move();
    if (c.from_vanish) {
      ASSERT_GE(e.Until([&] { return e.Played(lvl4_chest::kVanishSound); }, 3), 0);
    }
    e.H().Advance(c.cut);
    ASSERT_TRUE(e.Locked()) << "still moving";
    e.Reload();
    e.OpenChest();
    if (c.next_stage) {
      EXPECT_EQ(e.St(), (cb::State{2, 0, cb::Start(2)}));
      e.ExpectDrawn();
      continue;
    }
    EXPECT_EQ(e.St(), before);
    e.ExpectDrawn();
    EXPECT_FALSE(e.Locked());
    // It plays on: the same move again comes to rest.
    move();
    e.Settle();
    EXPECT_FALSE(e.Locked());
    EXPECT_FALSE(e.P().profiles().MoveUnderWay());
    cb::Board rest = e.St().map;
    EXPECT_TRUE(cb::Clear(rest).gone.empty()) << "nothing left touching";
    e.ExpectDrawn();
    EXPECT_EQ(e.Seams(), std::vector<std::string>{});
  }
}

// A state a cut-short run left: a block over an empty cell drops one row and
// the clearing runs, so blocks that the drop brought together vanish.
TEST_F(Chest, AnOpeningDropsWhatHangsAndClearsWhatTouches) {
  d.InRoom({"use_woodensquare"});
  cb::State st = cb::StartState();
  // Block 2 (yellow) hangs over the cell where block 4 stood, above block 8
  // (yellow): row 3 . . # . 2Y #, row 4 # . # . . #.
  st.map[1][5] = {};
  st.map[3][4] = {};
  st.map[2][4] = {cb::Cell::block, 2, 2};
  d.SetState(cb::Write(st));
  d.Reload();
  // The opening's zoom-in already runs the drop and the clearing.
  d.ClearSounds();
  d.Open("zz_lvl4chest");
  d.Settle();
  const cb::State after = d.St();
  EXPECT_EQ(cb::FindBlock(after.map, 8), std::nullopt);
  EXPECT_EQ(cb::FindBlock(after.map, 2), std::nullopt);
  EXPECT_EQ(d.Plays(lvl4_chest::kVanishSound), 1);
  EXPECT_FALSE(d.Locked());
}

TEST_F(Chest, ABlockClearedBeforeARestartStaysHidden) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  d.Play(cb::Solution(1).front());
  ASSERT_EQ(cb::FindBlock(d.St().map, 1), std::nullopt);
  d.Reload();
  d.OpenChest();
  for (int n : {1, 5}) {
    EXPECT_EQ(d.Alpha(lvl4_chest::Block(1, n)), 0) << n;
    EXPECT_FALSE(d.S().InputOn(lvl4_chest::Block(1, n))) << n;
    EXPECT_FALSE(d.Click(lvl4_chest::Block(1, n), 0)) << n;
  }
  d.ExpectDrawn();
}

TEST_F(Chest, ASelectionSurvivesClosingAndRestarting) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  ASSERT_TRUE(d.ClickBlock(3));
  d.Close();
  d.Reload();
  d.OpenChest();
  EXPECT_EQ(d.St().cur_block, 3);
  EXPECT_EQ(d.S().ParentName(std::string(lvl4_chest::kArrows)), d.Blk(3));
  EXPECT_EQ(d.Alpha(std::string(lvl4_chest::kArrows)), 1);
  EXPECT_EQ(d.Alpha(lvl4_chest::Focus(1, 3)), 1);
  EXPECT_EQ(d.Z(d.Blk(3)), 2);
  EXPECT_EQ(d.Alpha(lvl4_chest::Arrow(1)), 0) << "column 0 is off the board";
  EXPECT_EQ(d.Alpha(lvl4_chest::Arrow(2)), 1);
  // The arrow moves it at once.
  ASSERT_TRUE(d.ClickArrow(1));
  d.Settle();
  EXPECT_EQ(cb::FindBlock(d.St().map, 3), (cb::Spot{4, 2})) << "down column 2 onto block 5";
}

TEST_F(Chest, HoversFadeTheHighlightAndGrowTheArrows) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  const std::string glow = lvl4_chest::Focus(1, 4);
  d.F().Run([&] { d.C().FocusBlock(4, 1, false); });
  d.H().Advance(0.15);
  EXPECT_GT(d.Alpha(glow), 0.2);
  EXPECT_LT(d.Alpha(glow), 0.8);
  d.H().Advance(0.2);
  EXPECT_NEAR(d.Alpha(glow), 1, 1e-6);
  // From alpha 0.5 leaving takes 0.15 s.
  d.S().Set(glow, plat::Prop::Alpha, 0.5);
  d.F().Run([&] { d.C().FocusBlock(4, 0, false); });
  d.H().Advance(0.16);
  EXPECT_NEAR(d.Alpha(glow), 0, 1e-6);
  // The selected block's highlight stays lit.
  ASSERT_TRUE(d.ClickBlock(4));
  d.S().Set(glow, plat::Prop::Alpha, 1);
  d.F().Run([&] { d.C().FocusBlock(4, 0, false); });
  d.H().Advance(0.4);
  EXPECT_EQ(d.Alpha(glow), 1);
  d.F().Run([&] { d.C().FocusArrow(2, 1); });
  d.H().Advance(0.15);
  EXPECT_NEAR(d.S().Get(lvl4_chest::Arrow(2), plat::Prop::ScaleX), 1.2, 1e-6);
  d.F().Run([&] { d.C().FocusArrow(2, 0); });
  d.H().Advance(0.15);
  EXPECT_NEAR(d.S().Get(lvl4_chest::Arrow(2), plat::Prop::ScaleX), 1, 1e-6);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Chest, ABadSavedStateStartsOverWithALogLine) {
  d.InRoom({"use_woodensquare"});
  Value bad = cb::Write({2, 0, cb::Start(2)});
  bad["map"][0][0] = Value::array({9, 3});  // stage 2 has no block 9
  d.SetState(bad);
  d.Reload();
  EXPECT_EQ(d.St(), cb::StartState());
  EXPECT_GT(d.TraceCount("[lvl4chest]"), 0);
  d.OpenChest();
  d.ExpectDrawn();
}

TEST_F(Chest, TheViewTellsTheBoardTheSelectionAndTheArrows) {
  d.InRoom({"use_woodensquare"});
  d.OpenChest();
  ASSERT_TRUE(d.ClickBlock(1));
  const std::string look = d.LookText();
  EXPECT_NE(look.find("stage 1 of 3"), std::string::npos) << look;
  EXPECT_NE(look.find("row 2: . . 1R . . 2Y"), std::string::npos) << look;
  EXPECT_NE(look.find("block 1 (red) in row 2, column 3 at "), std::string::npos) << look;
  EXPECT_NE(look.find(", selected"), std::string::npos) << look;
  EXPECT_NE(look.find("the left arrow at "), std::string::npos) << look;
  EXPECT_NE(look.find("the right arrow at "), std::string::npos) << look;
  EXPECT_EQ(look.find("spr_"), std::string::npos) << look;
}

}  // namespace
