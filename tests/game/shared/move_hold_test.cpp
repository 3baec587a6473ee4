// A puzzle's move held through the real shell: a level left while a move is
// under way undoes it, and a move whose end never comes is let go, so a lost
// animation cannot keep every later step out of the saves.
#include <gtest/gtest.h>

#include "game/shared/progress.h"
#include "game/testchapter/testchapter.h"

namespace {

TEST(MoveHold, LeavingTheLevelUndoesAMoveAndAMoveWithoutAnEndIsLetGo) {
  testchapter::Fixture f;
  hoatest::Harness& h = f.H();
  plat::Platform& p = f.P();
  h.Start("testchapter");
  h.Advance(0.5);

  // Half a move, then the level is left: the switch's save and the live
  // record both hold the board before it.
  f.Run([&] {
    game::progress::MoveBegins(p);
    game::progress::RecordInUse(p, "win_board")["state"] = 1;
  });
  f.Run([&] { f.Common().LevelSwitch("testaway"); });
  EXPECT_FALSE(p.profiles().MoveUnderWay());
  EXPECT_TRUE(h.Progress("win_board").is_null());
  ASSERT_TRUE(p.profiles().Load());
  EXPECT_TRUE(h.Progress("win_board").is_null());

  // A move whose end was lost: after a minute the saves take the record as it stands.
  f.Run([&] { f.Common().LevelSwitch("testchapter"); });
  h.Advance(0.5);
  f.Run([&] {
    game::progress::MoveBegins(p);
    game::progress::RecordInUse(p, "win_board")["state"] = 2;
  });
  h.Advance(59);
  EXPECT_TRUE(p.profiles().MoveUnderWay());
  h.Advance(1.5);
  EXPECT_FALSE(p.profiles().MoveUnderWay());
  EXPECT_TRUE(h.TraceHas("[progress] a move has not come to rest in 60 s"));
  f.Run([&] { f.Common().LevelSwitch("testaway"); });
  ASSERT_TRUE(p.profiles().Load());
  EXPECT_EQ(h.Progress("win_board")["state"], 2);
}

}  // namespace
