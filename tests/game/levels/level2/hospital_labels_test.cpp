// The hospital's words for `look`: every object of the hospital's scene data
// that answers a click, a drag or a drop, every drop place, every room and
// close-up root and every place a hint record of the hospital points at has
// a label with a text, found as the front end finds it (a numbered name
// falls back to the name without its number).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/shared/hubs.h"
#include "harness/game_fixture.h"
#include "level2_fixture.h"
#include "platform/value.h"

namespace {

const std::vector<std::string> kHospital = {"rm_nearhospital", "rm_corridor",  "rm_mermaidsward", "ho_hospitalroom",
                                            "ho_medical",      "mg_invendingmachine", "mg_onposter"};

plat::Value Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return plat::Value::parse(in);
}

class HospitalLabels : public ::testing::Test {
 protected:
  HospitalLabels() : strings_(Read(hoatest::RepoAssets() / "strings.json")) {}

  // The label's text as `look` finds it, "" when there is none.
  std::string Label(std::string name) const {
    static const std::regex numbered("(.*)_[0-9]+");
    for (;;) {
      const std::string id = "lbl_" + name;
      if (strings_.contains(id)) return plat::Str(strings_[id]);
      std::smatch m;
      if (!std::regex_match(name, m, numbered)) return {};
      name = m[1];
    }
  }

  plat::Value strings_;
};

TEST_F(HospitalLabels, EveryThingAPlayerCanReachInTheHospitalHasOne) {
  std::vector<std::string> missing;
  for (const std::string& room : kHospital)
    for (const auto& entry : std::filesystem::directory_iterator(hoatest::RepoAssets() / "levels/level2" / room)) {
      if (entry.path().extension() != ".json") continue;
      const plat::Value data = Read(entry.path());
      for (const plat::Value& o : plat::Member(data, "objects")) {
        const std::string name = plat::Str(plat::Member(o, "name"));
        const bool root = name == room || (name.starts_with("zz_") && !o.contains("parent"));
        const bool answers = o.contains("events") || name.find("_use_") != std::string::npos ||
                             (o.contains("draggable") && o["draggable"].is_boolean() && o["draggable"].get<bool>());
        if ((root || answers) && Label(name).empty()) missing.push_back(entry.path().filename().string() + ": " + name);
      }
    }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(HospitalLabels, EveryPlaceTheHintPointsAtInTheHospitalHasOne) {
  level2test::Fixture f;
  f.Start();
  f.H().Advance(1);
  const std::set<std::string> rooms(kHospital.begin(), kHospital.end());
  std::vector<std::string> missing;
  int seen = 0;
  for (const auto& [step, record] : f.Hubs().game.hint) {
    if (!rooms.contains(record.room) || !record.use_place) continue;
    ++seen;
    if (Label(*record.use_place).empty()) missing.push_back(step + ": " + *record.use_place);
  }
  EXPECT_GT(seen, 30) << "the hospital's hint records are registered at the chapter's start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
