// The game played by the hint button alone, in each game mode that shows
// hints: from the main menu's new game through every chapter to the story's
// end, and each stretch that starts from a prepared profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "autoplay/hint_player.h"
#include "harness/harness.h"

namespace {

// Game time a chapter may take: a recharge is a wait, cheap in game time;
// some 400 hints at the custom mode's 90 s charge fit with room to spare.
constexpr double kChapterGameSeconds = 16 * 3600;

class HintPlayerTest : public ::testing::TestWithParam<autoplay::Mode> {};

void PrintTimes(const autoplay::HintPlayer& player, autoplay::Mode mode) {
  for (const auto& t : player.times())
    std::cout << autoplay::ModeName(mode) << " " << t.chapter << ": " << t.hints << " hints, " << t.game_seconds
              << " s of game time, " << t.wall_seconds << " s of wall time\n";
}

// A copy of the prepared profile folder `name` in `to`, its profile set to
// play in `mode` (the folder keeps the casual mode).
::testing::AssertionResult CopyPreparedProfile(const std::string& name, autoplay::Mode mode,
                                               const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const fs::path from = hoatest::RepoAssets().parent_path() / "tests" / "playthrough" / "profiles" / name;
  std::error_code ec;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) return ::testing::AssertionFailure() << "copying " << from << ": " << ec.message();
  const fs::path file = to / "p1.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string kept = "\"gamemode\": 0,";
  const auto at = text.find(kept);
  if (at == std::string::npos || text.find(kept, at + 1) != std::string::npos)
    return ::testing::AssertionFailure() << file << " does not keep the casual mode once";
  text.replace(at, kept.size(), "\"gamemode\": " + std::to_string(static_cast<int>(mode)) + ",");
  std::ofstream(file) << text;
  return ::testing::AssertionSuccess();
}

TEST_P(HintPlayerTest, PlaysEveryChapterByHints) {
  hoatest::TempDir profiles("hintplayer");
  autoplay::HintPlayer player(hoatest::RepoAssets().string(), profiles.path().string());
  ASSERT_TRUE(player.NewGame(GetParam())) << player.failure();
  for (const autoplay::Chapter& chapter : autoplay::Chapters()) {
    if (!chapter.profile.empty()) continue;
    ASSERT_TRUE(player.PlayChapter(chapter, kChapterGameSeconds)) << chapter.name << ": " << player.failure();
  }
  PrintTimes(player, GetParam());
}

// The stretches that start from a prepared profile, each on a copy of its own.
TEST_P(HintPlayerTest, PlaysEveryStretchFromItsPreparedProfile) {
  for (const autoplay::Chapter& chapter : autoplay::Chapters()) {
    if (chapter.profile.empty()) continue;
    SCOPED_TRACE(chapter.name + " from " + chapter.profile);
    hoatest::TempDir profiles("hintplayer");
    ASSERT_TRUE(CopyPreparedProfile(chapter.profile, GetParam(), profiles.path()));
    autoplay::HintPlayer player(hoatest::RepoAssets().string(), profiles.path().string());
    ASSERT_TRUE(player.Resume(GetParam())) << player.failure();
    ASSERT_TRUE(player.PlayChapter(chapter, kChapterGameSeconds)) << chapter.name << ": " << player.failure();
    PrintTimes(player, GetParam());
  }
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
