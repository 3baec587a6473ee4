#pragma once
// The real game on a copy of the repository's assets, for chapter 1's
// tests. The copy lets a test add or change scene data of its own without
// touching the repository.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace level1test {

struct Options {
  plat::Device device{};
  // A listed, chosen profile "player" with nothing stored (a new game).
  bool with_profile = true;
};

class Fixture {
 public:
  explicit Fixture(Options o = {}) : h_(Make(o)) {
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

  // The chapter as a level switch starts it (a start key as its parameter).
  void Start(std::optional<std::string> param = std::nullopt) { h_.Start("level1", std::move(param)); }
  // Saves the profile and starts the chapter again: a chapter load from the saved state.
  void Reload() {
    h_.P().profiles().Save();
    Start();
  }

  // The room on screen ("" when none) and the open close-up ("" when none).
  std::string OnScreen() { return game::GetCurrentRoom(h_.P()); }
  std::string CloseUp() { return Hubs().cmn.current_zz; }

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

}  // namespace level1test
