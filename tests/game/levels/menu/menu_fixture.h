#pragma once
// The real game on a copy of the repository's assets, for the menu chapter's
// tests. The copy lets a test add scene data of its own (a replayed test
// scene) without touching the repository.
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

namespace menutest {

struct Options {
  plat::Device device{};
  // A listed, chosen profile "player" (nothing stored: the shell gives it
  // its defaults). Off: a fresh profile folder with no profile at all.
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

  // Launch: the shell starts without a chapter, as the platform does (intro first).
  void Launch() { h_.Boot(); }
  // Back from a chapter: the menu chapter with "game" (straight to the main menu).
  void FromGame() { h_.Start("menu", "game"); }
  // Launch and wait until the main menu is on screen (logos and video run out).
  void LaunchToMainMenu(double max_seconds = 60) {
    Launch();
    for (double t = 0; t < max_seconds && OnScreen() != "rm_menu"; t += 0.5) h_.Advance(0.5);
  }

  // The room on screen ("" when none).
  std::string OnScreen() { return game::GetCurrentRoom(h_.P()); }

  template <class F>
  void Run(F&& f) {
    h_.P().Run(std::forward<F>(f));
  }

 private:
  static hoatest::HarnessOptions Make(const Options& o) {
    hoatest::HarnessOptions ho;
    ho.assets = std::filesystem::path();  // a temporary folder, filled above
    ho.device = o.device;
    return ho;
  }
  hoatest::Harness h_;
};

}  // namespace menutest
