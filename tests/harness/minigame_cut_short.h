#pragma once
// A minigame's win cut short by the player (the in-game menu, then the main
// menu, while the win still plays) and the next entry, for any chapter's
// minigame. The cut leaves a solved state without the win, its timing ended
// at the win's start: the next entry wins at once and must earn no timed
// achievement and leave no timing entry behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace hoatest {

template <class F>
struct CutShortCase {
  std::string room;    // the minigame's scene
  std::string record;  // its win
  std::vector<std::string> done;
  // Writes the saved state one move short of the win.
  std::function<void(F&)> seed;
  // The player's winning move in the minigame on screen.
  std::function<void(F&)> last_move;
};

// A pointer's press at `from`, moves in steps and release at `to` (field points).
inline void PointerDrag(ChapterGame& f, plat::Point from, plat::Point to) {
  f.Run([&] {
    plat::Input& in = f.P().input();
    in.PointerMove(from);
    in.PointerDown(from);
    for (int i = 1; i <= 5; ++i) in.PointerMove({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5});
    in.PointerUp(to);
  });
}

inline bool InTiming(ChapterGame& f, std::string_view room) {
  for (const plat::Value& pair : plat::Member(f.P().profile_global(), "start_room"))
    if (plat::Str(plat::At(pair, 0)) == room) return true;
  return false;
}

inline int AchievCount(ChapterGame& f, std::string_view name) {
  return plat::ToInt(plat::At(plat::Member(plat::Member(f.P().profile_global(), "achiev"), name), 0));
}

inline bool Locked(ChapterGame& f) { return f.S().InputOn(game::interface_impl::kLock); }

inline void Settle(ChapterGame& f, double most = 10) {
  for (double t = 0; t < most && (Locked(f) || f.P().video().IsPlaying("vid_fullscreen_video")); t += 0.05)
    f.H().Advance(0.05);
  f.H().Advance(0.05);
}

inline void GoInto(ChapterGame& f, std::string_view room) {
  if (f.OnScreen() != room) f.Run([&] { f.Common().GotoRoom(std::string(room)); });
  for (double t = 0; t < 5 && f.OnScreen() != room; t += 0.1) f.H().Advance(0.1);
  ASSERT_EQ(f.OnScreen(), room);
  f.H().Advance(1.5);
  Settle(f);
}

template <class F>
void WinCutShortThenEnterAgain(F& f, const CutShortCase<F>& c) {
  const auto won = [&] { return game::progress::IsDone(f.H().Progress(c.record)); };
  f.LoadWith(c.done);
  for (double t = 0; t < 90 && f.P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) f.H().Advance(0.5);
  f.H().Advance(1);
  f.Run([&] { c.seed(f); });
  GoInto(f, c.room);
  ASSERT_TRUE(InTiming(f, c.room)) << "the first entry is timed";
  // Over a minute: the first win earns no under-a-minute achievement.
  f.H().Advance(61);
  c.last_move(f);
  for (double t = 0; t < 10 && InTiming(f, c.room); t += 0.05) f.H().Advance(0.05);
  ASSERT_FALSE(InTiming(f, c.room)) << "the win has started";
  ASSERT_FALSE(won()) << "its animation still plays";
  EXPECT_EQ(AchievCount(f, "one_mg_less_one_min"), 0) << "the first entry took over a minute";

  ASSERT_TRUE(f.H().Click("obj_int_button_menu"));
  f.H().Advance(1);
  ASSERT_FALSE(won()) << "the in-game menu holds the win";
  ASSERT_TRUE(f.H().Click("dialog_options_button_left"));
  f.H().Advance(2);
  ASSERT_EQ(f.OnScreen(), "rm_menu");

  // The menu's continue: a game saved in the minigame loads into it.
  f.Start();
  f.H().Advance(2);
  if (!won()) GoInto(f, c.room);
  for (double t = 0; t < 30 && !won(); t += 0.05) f.H().Advance(0.05);
  ASSERT_TRUE(won()) << "the next entry wins at once";
  f.H().Advance(2);
  EXPECT_EQ(AchievCount(f, "one_mg_less_one_min"), 0) << "a scene entered again earns no timed achievement";
  EXPECT_FALSE(InTiming(f, c.room)) << "no timing entry left";
  for (const std::string& seam : f.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace hoatest
