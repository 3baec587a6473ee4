// Includes only point down the order of layers written in docs/ARCHITECTURE.md
// ("Layers"). A file in a folder the order does not place fails too, so a new
// folder is placed before it is used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
  int rank;
  std::string name;
  std::vector<std::string> prefixes;  // relative to src/, longest match wins
};

// Lowest first. Chapters share a rank and must not include each other.
const std::vector<Layer>& Order() {
  static const std::vector<Layer> order = {
      {0, "platform", {"platform/"}},
      {1, "base", {"game/base/", "game/module_base.h", "game/register_module.h"}},
      {2, "shell", {"game/shared/"}},
      {3, "interface framework", {"game/shared/interface/"}},
      {4, "game interface", {"game/interface/"}},
      {5, "core", {"game/levels/common/"}},
      {6, "chapter support", {"game/levels/room_context.h", "game/levels/not_built.h"}},
      {7, "chapter", {"game/levels/"}},
      {8, "game registry", {"game/register.h", "game/register.cpp"}},
      {9, "front end", {"app/"}},
  };
  return order;
}

struct Placed {
  const Layer* layer;
  std::string unit;  // the chapter's folder for chapters, else the layer name
};

std::optional<Placed> Place(const std::string& rel) {
  const Layer* best = nullptr;
  size_t best_len = 0;
  for (const Layer& l : Order())
    for (const std::string& p : l.prefixes)
      if (rel.starts_with(p) && p.size() > best_len) {
        best = &l;
        best_len = p.size();
      }
  if (!best) return std::nullopt;
  std::string unit = best->name;
  if (best->name == "chapter") {
    const size_t start = std::string("game/levels/").size();
    const size_t slash = rel.find('/', start);
    if (slash == std::string::npos) return std::nullopt;  // a loose file among the chapters
    unit = rel.substr(start, slash - start);
  }
  return Placed{best, unit};
}

// One line per include that points up or sideways between chapters, and per
// file the order does not place.
std::vector<std::string> Faults(const fs::path& src) {
  std::vector<std::string> faults;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(e.path(), src).generic_string();
    const auto from = Place(rel);
    if (!from) {
      faults.push_back(rel + ": in no layer");
      continue;
    }
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1].str();
      const auto to = Place(target);
      if (!to) {
        if (fs::exists(src / target)) faults.push_back(rel + ":" + std::to_string(n) + ": " + target + " is in no layer");
        continue;  // a header beside the file, not a layer's
      }
      const std::string where = rel + ":" + std::to_string(n) + ": " + from->unit + " includes " + target;
      if (to->layer->rank > from->layer->rank)
        faults.push_back(where + " (" + to->layer->name + ", above it)");
      else if (to->layer->rank == from->layer->rank && to->unit != from->unit)
        faults.push_back(where + " (another chapter)");
    }
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(Layers, EveryIncludeOfTheSourcesPointsDown) {
  const auto faults = Faults(fs::path(HOA_SOURCE_DIR) / "src");
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The shell, the interfaces and the core name no chapter, room or scene
// object in their texts: those live in the chapter files and the chapters'
// modules. What must stay is listed with its reason.
TEST(Layers, TheLayersBelowTheChaptersNameNoChapterObject) {
  static const std::map<std::string, std::string, std::less<>> kAllowed = {
      // Names of the core's own, not of a chapter.
      {"ho_count", "a profile field"}, {"ho_effect", "the shared find effect"},
      {"ho_get_obj", "the shared flight effect"}, {"ho_item_list", "the shared list effect"},
      {"ho_items", "the item panel's part"}, {"ho_hint_progress_names", "a scene module's field"},
      {"ho_hint_show", "the hint effect's objects"}, {"ho_hint_show_", "the hint effect's objects"},
      {"ho_honorary", "a text id"}, {"zz_gate", "a step row's field"},
      // The menu chapter's fixed rooms, opened from the shell, the options
      // dialog and the notices in every chapter.
      {"rm_menu", "menu"}, {"rm_credits", "menu"}, {"rm_intro", "menu"}, {"rm_achievements", "menu"},
      {"rm_collectable", "menu"}, {"rm_collectable_state", "menu"}, {"rm_extra", "menu"},
      {"rm_secretroom", "menu"}, {"rm_sequel", "menu"},
      // The item panel's glow sound is filed under that minigame's folder.
      {"level4", "a sound's path"}, {"mg_trollrift", "a sound's path"},
  };
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  const std::regex name(R"re(\b(level[0-9]+|(?:rm|ho|mg|zz)_[a-z][a-z0-9_]*))re");
  std::vector<std::string> faults;
  const fs::path src = fs::path(HOA_SOURCE_DIR) / "src";
  for (const char* dir : {"game/levels/common", "game/shared", "game/interface"})
    for (const auto& e : fs::recursive_directory_iterator(src / dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.find_first_not_of(" \t") != std::string::npos && line.substr(line.find_first_not_of(" \t")).starts_with("//"))
          continue;
        for (std::sregex_iterator l(line.begin(), line.end(), literal), end; l != end; ++l) {
          const std::string text = (*l)[1].str();
          for (std::sregex_iterator m(text.begin(), text.end(), name); m != end; ++m)
            if (!kAllowed.contains((*m)[1].str()))
              faults.push_back(fs::relative(e.path(), src).generic_string() + ":" + std::to_string(n) + ": " +
                               (*m)[1].str());
        }
      }
    }
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The check itself finds what it is there for, on a small tree of its own.
TEST(Layers, TheCheckFindsUpwardSidewaysAndUnplacedIncludes) {
  const fs::path root = fs::temp_directory_path() / ("hoa_layers_" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("platform/scene.h", "#pragma once\n");
  write("game/shared/hubs.h", "#include \"platform/scene.h\"\n#include <vector>\n");
  write("game/shared/room.cpp", "#include \"game/levels/common/room_impl.h\"\n");
  write("game/levels/common/room_impl.h", "#include \"game/shared/hubs.h\"\n#include \"game/interface/skin.h\"\n");
  write("game/interface/skin.h", "#include \"game/shared/interface/widget.h\"\n");
  write("game/shared/interface/widget.h", "  #  include \"game/interface/skin.h\"\n");
  write("game/levels/level1/rm_a.cpp", "#include \"game/levels/menu/rm_b.h\"\n#include \"game/levels/room_context.h\"\n");
  write("game/levels/menu/rm_b.h", "#include \"game/levels/common/room_impl.h\"\n");
  write("game/levels/room_context.h", "#include \"game/levels/common/room_impl.h\"\n");
  write("game/extra/thing.h", "#pragma once\n");
  write("game/levels/loose.h", "#pragma once\n");
  const auto faults = Faults(root);
  fs::remove_all(root);

  const std::vector<std::string> expected = {
      "game/shared/room.cpp:1: shell includes game/levels/common/room_impl.h (core, above it)",
      "game/shared/interface/widget.h:1: interface framework includes game/interface/skin.h (game interface, above it)",
      "game/levels/level1/rm_a.cpp:1: level1 includes game/levels/menu/rm_b.h (another chapter)",
      "game/extra/thing.h: in no layer",
      "game/levels/loose.h: in no layer",
  };
  for (const auto& e : expected)
    EXPECT_NE(std::find(faults.begin(), faults.end(), e), faults.end()) << "missing: " << e << "\nfound:\n"
                                                                           << Joined(faults);
  EXPECT_EQ(faults.size(), expected.size()) << Joined(faults);
}

}  // namespace
