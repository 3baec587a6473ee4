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
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "harness/harness.h"
#include "platform/scene.h"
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

// A widget the chapter loads, with the z order of its root.
struct WidgetZ {
  std::string_view type;
  int z;
};

// Each of `widgets` loaded with its z order; the character and story
// dialogs, no chapter's own, not loaded.
inline void ExpectWidgets(game::interface& m, plat::Scene& s, std::initializer_list<WidgetZ> widgets) {
  for (const WidgetZ& w : widgets) {
    SCOPED_TRACE(std::string(w.type));
    const std::string root = m.WidgetName(w.type);
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(m.IsWidgetLoaded(w.type));
    EXPECT_EQ(s.Get(root, plat::Prop::Z), w.z);
  }
  EXPECT_FALSE(m.IsWidgetLoaded(game::InterfaceWidget_DialogCharacter));
  EXPECT_FALSE(m.IsWidgetLoaded(game::InterfaceWidget_DialogStory));
}

// Every pair of `file` names listed names and stands after what it needs
// (a step has one pair: the hint reads the first only); every piece count
// is the number of numbered takes; a take comes before the use of its item,
// and a use without a take has its item from pieces or a replacement, or is
// one of `later` (handed out where nothing is built yet).
inline void ExpectPrerequisitesAhead(const game::chapter::File& file, const std::set<std::string>& later = {}) {
  const std::vector<std::string>& names = file.progress;
  std::set<std::string> blocked;
  for (const auto& p : file.blocked_by) {
    ExpectBefore(names, p.other, p.step);
    EXPECT_TRUE(blocked.insert(p.step).second) << p.step << " has two pairs";
  }
  for (const auto& p : file.item_from) ExpectBefore(names, p.other, p.step);
  std::set<std::string> pieced;
  for (const auto& [use, count] : file.pieces) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(use.starts_with("use_"));
    pieced.insert(use);
    const std::string get = "get_" + use.substr(4);
    for (int i = 1; i <= count; ++i) ExpectBefore(names, get + std::to_string(i), use);
    EXPECT_FALSE(Listed(names, get + std::to_string(count + 1)));
    EXPECT_FALSE(Listed(names, get));
  }
  std::set<std::string> from;
  for (const auto& p : file.item_from) from.insert(p.step);
  for (const std::string& name : names) {
    if (!name.starts_with("use_")) continue;
    SCOPED_TRACE(name);
    const std::string get = "get_" + name.substr(4);
    if (Listed(names, get)) {
      ExpectBefore(names, get, name);
      EXPECT_FALSE(from.contains(name)) << "its own take gives the item";
    } else {
      EXPECT_TRUE(pieced.contains(name) || from.contains(name) || later.contains(name)) << "no item for it";
    }
  }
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
