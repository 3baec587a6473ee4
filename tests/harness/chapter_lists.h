#pragma once
// Checks of a chapter's progress list as data, for the chapters' tests: each
// name once, a step after what it needs, and every step the chapter's
// modules give a hint record or a step row listed. Each chapter's test keeps
// its own cases; these are the rules they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/shared/hubs.h"
#include "harness/harness.h"
#include "platform/value.h"

namespace hoatest {

// `chapter`'s file as the game reads it, read once.
inline const game::chapter::File& ChapterFile(const std::string& chapter) {
  static std::map<std::string, game::chapter::File> files;
  auto it = files.find(chapter);
  if (it == files.end()) {
    std::ifstream in(RepoAssets() / "levels" / chapter / "chapter.json");
    it = files.emplace(chapter, game::chapter::Parse(chapter, "chapter.json", plat::Value::parse(in, nullptr, false)))
             .first;
  }
  return it->second;
}

// Where `name` stands in `names`; names.size() when it is not there.
inline std::size_t At(const std::vector<std::string>& names, std::string_view name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}
inline bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return At(names, name) < names.size();
}

// Both listed, `a` ahead of `b`.
inline void ExpectBefore(const std::vector<std::string>& names, std::string_view a, std::string_view b) {
  SCOPED_TRACE(std::string(a) + " before " + std::string(b));
  ASSERT_TRUE(Listed(names, a));
  ASSERT_TRUE(Listed(names, b));
  EXPECT_LT(At(names, a), At(names, b));
}

// No name twice.
inline void ExpectEachOnce(const std::vector<std::string>& names) {
  std::map<std::string, int> seen;
  for (const std::string& n : names) ++seen[n];
  for (const auto& [n, count] : seen) EXPECT_EQ(count, 1) << n;
}

// Whatever the running chapter gives a hint record, and every step row of
// the module files in its asset folder (a touch is no progress step), is
// `listed`, so the hint and a chapter load find it.
inline void ExpectModuleStepsListed(const game::GameHub& g, const std::string& chapter,
                                    const std::function<bool(std::string_view)>& listed) {
  namespace fs = std::filesystem;
  for (const auto& [step, record] : g.hint) EXPECT_TRUE(listed(step)) << step << " has a hint record";
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOA_SOURCE_DIR) / "assets/levels" / chapter)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "chapter.json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::Value v;
    if (!plat::ParseValue(text, v) || !v.is_object()) continue;
    for (const auto& [key, table] : v.items()) {
      if (key != "steps" && !key.ends_with("_steps")) continue;
      for (const plat::Value& row : table) {
        const std::string name = plat::Str(plat::Member(row, "name"));
        if (plat::Str(plat::Member(row, "kind")) == "touch") continue;
        EXPECT_TRUE(listed(name)) << entry.path().filename() << ": " << name;
      }
    }
  }
}

}  // namespace hoatest
