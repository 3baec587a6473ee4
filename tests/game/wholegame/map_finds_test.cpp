// The finds of the whole game against the chapters' maps: a map record's
// fifth number is what its room hides (flowers "spr_bonus_<n>" and
// collectables "obj_col_<n>" in the room's scene data, parts included), and
// the map marks the room until that many are found. A number off leaves the
// marker up forever or takes it down early. Each flower and collectable
// number stands once in the game and its click hands over its own number:
// the profile keeps one slot per number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/levels/not_built.h"
#include "game/register.h"
#include "harness/harness.h"
#include "platform/modules.h"

namespace {

namespace fs = std::filesystem;
using plat::Value;

struct MapRecord {
  std::string chapter, room;
  int finds = 0;
};

struct Finds {
  fs::path assets;
  std::vector<std::string> registered;              // module paths
  std::function<bool(std::string_view)> not_built;  // rooms without a module yet
};

Value Read(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return Value();
  try {
    return Value::parse(in);
  } catch (const std::exception&) {
    return Value();
  }
}

// The numbered finds of one scene data file and its parts: name -> the file.
void FindsIn(const fs::path& file, std::map<std::string, std::string>& out, std::set<fs::path>& seen) {
  if (!seen.insert(file).second) return;
  const Value doc = Read(file);
  if (!doc.is_object()) return;
  static const std::regex kFind("(spr_bonus|obj_col)_[0-9]+");
  if (doc.contains("objects") && doc["objects"].is_array())
    for (const Value& o : doc["objects"])
      if (o.is_object() && o.contains("name") && o["name"].is_string() &&
          std::regex_match(o["name"].get<std::string>(), kFind))
        out.emplace(o["name"].get<std::string>(), file.string());
  if (doc.contains("parts") && doc["parts"].is_array())
    for (const Value& part : doc["parts"])
      if (part.is_string()) FindsIn(file.parent_path() / (part.get<std::string>() + ".json"), out, seen);
}

// One line per fault.
std::vector<std::string> CheckMapFinds(const Finds& g, const std::vector<MapRecord>& map) {
  std::vector<std::string> faults;
  for (const MapRecord& r : map) {
    std::string module;
    for (const std::string& path : g.registered)
      if (path.find("/" + r.room + "/mod_") != std::string::npos) module = path;
    if (module.empty()) {
      if (!g.not_built(r.room)) faults.push_back(r.chapter + " map: " + r.room + " has no module");
      continue;
    }
    std::map<std::string, std::string> finds;
    std::set<fs::path> seen;
    FindsIn(g.assets / (module.substr(std::string("assets/").size()) + ".json"), finds, seen);
    if (static_cast<int>(finds.size()) != r.finds) {
      std::string names;
      for (const auto& [name, file] : finds) names += " " + name;
      faults.push_back(r.chapter + " map: " + r.room + " counts " + std::to_string(r.finds) + " finds, its scene data holds " +
                       std::to_string(finds.size()) + ":" + names);
    }
  }

  // Every scene data file of the game, built into a chapter or not.
  const std::map<std::string, std::pair<std::string, int>> kTake = {{"spr_bonus", {"interface_impl:GetBonus", 150}},
                                                                    {"obj_col", {"common_impl:GetCollectable", 12}}};
  std::map<std::string, std::string> first;
  const fs::path levels = g.assets / "levels";
  std::vector<fs::path> files;
  if (fs::exists(levels))
    for (const auto& e : fs::recursive_directory_iterator(levels))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  static const std::regex kFind("(spr_bonus|obj_col)_([0-9]+)");
  for (const fs::path& file : files) {
    const Value doc = Read(file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) continue;
    const std::string where = fs::relative(file, g.assets).string();
    for (const Value& o : doc["objects"]) {
      std::smatch m;
      const std::string name = o.is_object() ? o.value("name", std::string()) : std::string();
      if (!std::regex_match(name, m, kFind)) continue;
      if (const auto [at, fresh] = first.emplace(name, where); !fresh)
        faults.push_back(name + " stands in " + at->second + " and in " + where);
      const auto& [op, most] = kTake.at(m[1]);
      const int num = std::stoi(m[2]);
      if (num < 1 || num > most) faults.push_back(where + ": " + name + " is past the profile's " + std::to_string(most) + " slots");
      const Value click = o.contains("events") && o["events"].is_object() ? o["events"].value("click", Value()) : Value();
      const bool own = click.is_object() && click.value("call", std::string()) == op && click.contains("args") &&
                       click["args"].is_array() && !click["args"].empty() && click["args"][0] == num;
      if (!own) faults.push_back(where + ": " + name + "'s click does not hand " + std::to_string(num) + " to " + op);
    }
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += "  " + s + "\n";
  return out;
}

TEST(MapFinds, EveryChaptersMapCountsWhatItsRoomsHide) {
  hoatest::HarnessOptions o;
  o.assets = hoatest::RepoAssets();
  hoatest::Harness h(o);
  game::RegisterAll(h.P().modules());
  std::vector<MapRecord> map;
  for (const game::chapter::File* f : game::chapter::All(h.P()))
    for (const game::chapter::MapRoom& r : f->map) map.push_back({f->name, r.room, r.collectables});
  ASSERT_FALSE(map.empty());
  const std::vector<std::string> faults =
      CheckMapFinds({o.assets, h.P().modules().Registered(), game::IsNotBuilt}, map);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A small game with one fault of each kind, and a room that is right.
TEST(MapFinds, TheCheckNamesEachFault) {
  hoatest::Harness h;
  const fs::path assets = h.Assets();
  auto write = [&](const std::string& rel, const std::string& text) { h.WriteAssetText(rel, text); };
  auto flower = [](int name, int arg) {
    return "{\"name\": \"spr_bonus_" + std::to_string(name) +
           "\", \"events\": {\"click\": {\"call\": \"interface_impl:GetBonus\", \"args\": [" + std::to_string(arg) +
           ", 1]}}}";
  };
  const std::string col = R"({"name": "obj_col_2", "events": {"click": {"call": "common_impl:GetCollectable", "args": [2]}}})";
  // Right: a flower in the room, a collectable in a close-up part.
  write("levels/ch/rm_good/mod_good.json", R"({"parts": ["zz_box"], "objects": [)" + flower(1, 1) + "]}");
  write("levels/ch/rm_good/zz_box.json", R"({"objects": [)" + col + "]}");
  // Counted 2, holds 1; its flower hands over another number.
  write("levels/ch/rm_short/mod_short.json", R"({"objects": [)" + flower(3, 4) + "]}");
  // A flower already placed in rm_good, and one past the slots.
  write("levels/ch/rm_twice/mod_twice.json", R"({"objects": [)" + flower(1, 1) + ", " + flower(151, 151) + "]}");
  const std::vector<std::string> registered = {"assets/levels/ch/rm_good/mod_good",
                                               "assets/levels/ch/rm_short/mod_short",
                                               "assets/levels/ch/rm_twice/mod_twice"};
  auto not_built = [](std::string_view room) { return room == "rm_later"; };
  const std::vector<MapRecord> map = {
      {"ch", "rm_good", 2}, {"ch", "rm_short", 2}, {"ch", "rm_twice", 1}, {"ch", "rm_later", 5}, {"ch", "rm_lost", 1}};

  const std::vector<std::string> faults = CheckMapFinds({assets, registered, not_built}, map);
  const std::vector<std::string> expected = {
      "ch map: rm_short counts 2 finds, its scene data holds 1: spr_bonus_3",
      "ch map: rm_twice counts 1 finds, its scene data holds 2: spr_bonus_1 spr_bonus_151",
      "ch map: rm_lost has no module",
      "levels/ch/rm_short/mod_short.json: spr_bonus_3's click does not hand 3 to interface_impl:GetBonus",
      "spr_bonus_1 stands in levels/ch/rm_good/mod_good.json and in levels/ch/rm_twice/mod_twice.json",
      "levels/ch/rm_twice/mod_twice.json: spr_bonus_151 is past the profile's 150 slots",
  };
  EXPECT_EQ(std::multiset<std::string>(faults.begin(), faults.end()),
            std::multiset<std::string>(expected.begin(), expected.end()))
      << Lines(faults);
}

}  // namespace
