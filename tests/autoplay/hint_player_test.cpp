// The game played by the hint button alone, from the main menu's new game
// through every chapter to the story's end, in each game mode that shows hints.
#include <gtest/gtest.h>

#include <iostream>

#include "autoplay/hint_player.h"
#include "harness/harness.h"

namespace {

// Game time a chapter may take: a recharge is a wait, cheap in game time;
// some 400 hints at the custom mode's 90 s charge fit with room to spare.
constexpr double kChapterGameSeconds = 16 * 3600;

class HintPlayerTest : public ::testing::TestWithParam<autoplay::Mode> {};

TEST_P(HintPlayerTest, PlaysEveryChapterByHints) {
  hoatest::TempDir profiles("hintplayer");
  autoplay::HintPlayer player(hoatest::RepoAssets().string(), profiles.path().string());
  ASSERT_TRUE(player.NewGame(GetParam())) << player.failure();
  for (const autoplay::Chapter& chapter : autoplay::Chapters()) {
    ASSERT_TRUE(player.PlayChapter(chapter, kChapterGameSeconds)) << chapter.name << ": " << player.failure();
  }
  for (const auto& t : player.times())
    std::cout << autoplay::ModeName(GetParam()) << " " << t.chapter << ": " << t.hints << " hints, " << t.game_seconds
              << " s of game time, " << t.wall_seconds << " s of wall time\n";
}

INSTANTIATE_TEST_SUITE_P(Modes, HintPlayerTest,
                         ::testing::Values(autoplay::Mode::kCasual, autoplay::Mode::kAdvanced,
                                           autoplay::Mode::kCustomWithHints),
                         [](const auto& info) {
                           switch (info.param) {
                             case autoplay::Mode::kCasual: return std::string("Casual");
                             case autoplay::Mode::kAdvanced: return std::string("Advanced");
                             case autoplay::Mode::kCustomWithHints: return std::string("CustomWithHints");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
