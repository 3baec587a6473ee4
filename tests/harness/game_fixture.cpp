#include "harness/game_fixture.h"

namespace hoatest {

namespace {
HarnessOptions Make(const GameOptions& o) {
  HarnessOptions ho;
  ho.device = o.device;
  return ho;
}
}  // namespace

RealGame::RealGame(GameOptions o) : h_(Make(o)) {
  CopyTree(RepoAssets(), h_.Assets());
  game::RegisterAll(h_.P().modules());
  if (o.with_profile) AddPlayer(h_.P());
}

game::common& RealGame::Common() { return *h_.P().modules().Get<game::common>("common"); }
game::Hubs& RealGame::Hubs() { return *game::HubsOf(h_.P()); }
std::string RealGame::OnScreen() { return game::GetCurrentRoom(h_.P()); }

void ChapterGame::LoadWith(const std::vector<std::string>& done, std::optional<int> mode) {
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

}  // namespace hoatest
