#pragma once
// The real game on a copy of the repository's assets, for the tests of the
// menu chapter and the story chapters. The copy lets a test add or change
// scene data of its own without touching the repository.
#include <filesystem>
#include <string>
#include <utility>

#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace gametest {

struct Options {
  plat::Device device{};
  // A listed, chosen profile "player" with nothing stored (the shell gives
  // it its defaults: a new game). Off: a fresh profile folder with none.
  bool with_profile = true;
};

class RealGame {
 public:
  explicit RealGame(Options o = {}) : h_(Make(o)) {
    namespace fs = std::filesystem;
    fs::copy(hoatest::RepoAssets(), h_.Assets(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    game::RegisterAll(h_.P().modules());
    if (o.with_profile) {
      h_.P().profiles().Add("player");
      h_.P().profiles().Choose("player");
    }
  }

  hoatest::Harness& H() { return h_; }
  plat::Platform& P() { return h_.P(); }
  plat::Scene& S() { return h_.S(); }
  game::common& Common() { return *h_.P().modules().Get<game::common>("common"); }
  game::Hubs& Hubs() { return *game::HubsOf(h_.P()); }

  // The room on screen ("" when none).
  std::string OnScreen() { return game::GetCurrentRoom(h_.P()); }

  template <class F>
  void Run(F&& f) {
    h_.P().Run(std::forward<F>(f));
  }

 private:
  static hoatest::HarnessOptions Make(const Options& o) {
    hoatest::HarnessOptions ho;
    ho.device = o.device;
    return ho;
  }
  hoatest::Harness h_;
};

}  // namespace gametest
