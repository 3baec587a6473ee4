#pragma once
// The words `look` finds for a chapter's things: a label for every object of
// a room's scene data that answers a click, a drag or a drop, every drop
// place, every room and close-up root, and every place a hint record of the
// room points at, looked up as the front end looks it up (a numbered name
// falls back to the name without its number).
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/view.h"
#include "game/shared/hubs.h"
#include "harness/harness.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace hoatest {

class Labels {
 public:
  Labels() : strings_(trace_) { strings_.LoadFile((RepoAssets() / "strings.json").string(), "strings"); }

  // The label's text, "" when there is none.
  std::string Of(std::string_view name) const {
    const std::string id = app::LabelId(strings_, name);
    return id.empty() ? std::string() : strings_.Get(id);
  }

  // "file: object" for each thing of the rooms' scene data (under
  // assets/levels/<chapter>/<room>/) that needs a label and has none.
  std::vector<std::string> MissingInSceneData(const std::string& chapter, const std::vector<std::string>& rooms) const {
    std::vector<std::string> missing;
    for (const std::string& room : rooms)
      for (const auto& entry : std::filesystem::directory_iterator(RepoAssets() / "levels" / chapter / room)) {
        if (entry.path().extension() != ".json") continue;
        const plat::Value data = Read(entry.path());
        for (const plat::Value& o : plat::Member(data, "objects")) {
          const std::string name = plat::Str(plat::Member(o, "name"));
          const bool root = name == room || (name.starts_with("zz_") && !o.contains("parent"));
          const bool answers = o.contains("events") || name.find("_use_") != std::string::npos ||
                               (o.contains("draggable") && o["draggable"].is_boolean() && o["draggable"].get<bool>());
          if ((root || answers) && Of(name).empty()) missing.push_back(entry.path().filename().string() + ": " + name);
        }
      }
    return missing;
  }

  // "step: place" for each hint record of the rooms whose place has no label;
  // `seen` counts the records with a place.
  std::vector<std::string> MissingAtHints(const game::StringMap<game::HintRecord>& hint,
                                          const std::vector<std::string>& rooms, int& seen) const {
    const std::set<std::string> in(rooms.begin(), rooms.end());
    std::vector<std::string> missing;
    seen = 0;
    for (const auto& [step, record] : hint) {
      if (!in.contains(record.room) || !record.use_place) continue;
      ++seen;
      if (Of(*record.use_place).empty()) missing.push_back(step + ": " + *record.use_place);
    }
    return missing;
  }

 private:
  static plat::Value Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return plat::Value::parse(in);
  }

  plat::Trace trace_;
  plat::Strings strings_;
};

}  // namespace hoatest
