/*
 * Sets up a playable game and brings a chapter to a chosen point in one of two ways. LoadWith
 * marks steps in the running chapter and reloads it through a save, while StartStored writes the
 * profile first and starts the chapter from it. Story supplies step names that either one takes as
 * `done`.
 */
#include "harness/game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "harness/chapter_lists.h"

namespace hoatest {

namespace {
HarnessOptions Make(const GameOptions& o) {
  HarnessOptions ho;
  ho.device = o.device;
  return ho;
}
}  // namespace

RealGame::RealGame(GameOptions o) : h_(Make(o)) {
  // Make leaves the assets option empty, so this target is the harness's temporary folder, not the
  // repository.
  CopyTree(RepoAssets(), h_.Assets());
  game::RegisterAll(h_.P().modules());
  if (o.with_profile) AddPlayer(h_.P());
}

game::common& RealGame::Common() { return *h_.P().modules().Get<game::common>("common"); }
game::Hubs& RealGame::Hubs() { return *game::HubsOf(h_.P()); }
std::string RealGame::OnScreen() { return game::GetCurrentRoom(h_.P()); }

void ChapterGame::LoadWith(const std::vector<std::string>& done, std::optional<int> mode) {
  // Hubs() dereferences what HubsOf returns, so a chapter must be running before steps can be
  // marked.
  if (game::HubsOf(P()) == nullptr) {
    Start();
    H().Advance(0.1);
  }
  Run([&] {
    for (const std::string& step : done) Hubs().cmn.SetEventDone(step);
  });
  if (mode) P().profile_global()["gamemode"] = *mode;
  Reload();
}

void ChapterGame::StoreProfile(const plat::Value& records, std::string_view room, int mode, plat::Value fields) {
  plat::Value g = std::move(fields);
  g["gamemode"] = mode;
  // The chapter's own progress type: the bonus chapter plays on "ext".
  std::string type = ChapterFile(chapter_).type;
  if (type.empty()) type = "std";
  g["currentprogress"] = type;
  g["progress"][type] = records;
  // Set after `records`, so a "common" entry among them is replaced.
  g["progress"][type]["common"] = {{"chapter", chapter_}, {"gamestart", true}, {"currentroom", std::string(room)}};
  P().profile_global() = g;
  ASSERT_TRUE(P().profiles().Save());
  P().profile_global() = plat::Value();
}

void ChapterGame::StartStored(std::string_view room, const std::vector<std::string>& done,
                              const plat::Value& records, int mode) {
  plat::Value progress = plat::Value::object();
  for (const std::string& step : done) progress[step] = DoneRecord();
  // A record named like a done step replaces it whole: {"start": 1} leaves that step without
  // "done".
  for (const auto& [name, record] : records.items()) progress[name] = record;
  StoreProfile(progress, room, mode);
  // A failed ASSERT in StoreProfile leaves only that function, so the failure is checked again
  // here.
  if (::testing::Test::HasFatalFailure()) return;
  Start();
  H().Advance(2);
}

plat::Value DoneRecord() { return plat::Value{{"done", 1}, {"start", 1}}; }

std::vector<std::string> Story(std::string_view chapter, std::string_view step, bool through) {
  std::ifstream in(RepoAssets() / "levels" / std::string(chapter) / "chapter.json");
  const plat::Value file = plat::Value::parse(in, nullptr, false);
  std::vector<std::string> out;
  for (const plat::Value& group : plat::Member(file, "progress"))
    for (const plat::Value& name : plat::Member(group, "names")) {
      const std::string n = plat::Str(name);
      // With names a, b, c and step b, this returns a; with `through` it returns a, b. A step not
      // listed gives every name.
      if (n == step && !through) return out;
      out.push_back(n);
      if (n == step) return out;
    }
  return out;
}

}  // namespace hoatest
