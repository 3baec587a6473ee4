// The whole game at once: every chapter the registry holds, read from its
// modules, scene data and tables (see whole_game_check.h), and the list of
// rooms not built yet kept true against the registry and the README.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/levels/not_built.h"
#include "game/register.h"
#include "whole_game_check.h"

namespace {

namespace fs = std::filesystem;

wholegame::Game RealGame() {
  return {hoatest::RepoAssets(), game::RegisterAll, game::IsNotBuilt, {fs::path(HOA_SOURCE_DIR) / "src" / "game"}};
}

std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += "  " + s + "\n";
  return out;
}

TEST(WholeGame, EveryChapterIsSound) {
  wholegame::Checker check(RealGame());
  const std::vector<std::string> findings = check.Run();
  // The registry, not a list kept here, says which chapters there are.
  const std::set<std::string> chapters(check.chapters.begin(), check.chapters.end());
  EXPECT_TRUE(chapters.contains("menu") && chapters.contains("level1")) << Lines(check.chapters);
  EXPECT_TRUE(findings.empty()) << findings.size() << " faults:\n" << Lines(findings);
}

// Everything a player uses in a built room can be named in words: the list,
// by room, is the labels still to write.
TEST(WholeGame, EverythingAPlayerUsesHasALabel) {
  wholegame::Checker check(RealGame());
  check.Run();
  std::string list;
  std::size_t count = 0;
  for (const auto& [room, names] : check.unlabelled) {
    list += room + ":\n";
    for (const std::string& n : names) list += "  " + n + "\n";
    count += names.size();
  }
  EXPECT_TRUE(check.unlabelled.empty()) << count << " objects without a label (lbl_<name> in strings.json):\n" << list;
}

// The README's "What it does not do" names, in backticks, exactly the rooms
// of the list, and no listed room has a module.
TEST(WholeGame, TheRoomsNotBuiltAreTheREADMEsAndHaveNoModule) {
  std::ifstream in(fs::path(HOA_SOURCE_DIR) / "README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string readme = ss.str();
  const auto at = readme.find("## What it does not do");
  ASSERT_NE(at, std::string::npos);
  const std::string section = readme.substr(at, readme.find("\n## ", at + 1) - at);
  std::set<std::string> named;
  static const std::regex kName("`((?:rm|ho|mg)_[a-z0-9_]+)`");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), kName); it != std::sregex_iterator(); ++it)
    named.insert((*it)[1]);
  const std::set<std::string> listed(game::kNotBuiltRooms.begin(), game::kNotBuiltRooms.end());
  EXPECT_EQ(named, listed);

  hoatest::Harness h;
  game::RegisterAll(h.P().modules());
  for (const std::string& path : h.P().modules().Registered())
    for (std::string_view room : game::kNotBuiltRooms)
      EXPECT_EQ(path.find("/" + std::string(room) + "/"), std::string::npos) << room << " is registered at " << path;
}

}  // namespace
