#pragma once
// The real game on a copy of the repository's assets, and one of its
// chapters started as a level switch starts it. The copy lets a test add or
// change scene data of its own without touching the repository.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace hoatest {

struct GameOptions {
  plat::Device device{};
  // A listed, chosen profile "player" with nothing stored (the shell gives
  // it its defaults: a new game). Off: a fresh profile folder with none.
  bool with_profile = true;
};

class RealGame {
 public:
  explicit RealGame(GameOptions o = {});

  Harness& H() { return h_; }
  plat::Platform& P() { return h_.P(); }
  plat::Scene& S() { return h_.S(); }
  game::common& Common();
  game::Hubs& Hubs();

  // The room on screen ("" when none).
  std::string OnScreen();

  template <class F>
  void Run(F&& f) {
    h_.P().Run(std::forward<F>(f));
  }

 private:
  Harness h_;
};

class ChapterGame : public RealGame {
 public:
  explicit ChapterGame(std::string chapter, GameOptions o = {}) : RealGame(o), chapter_(std::move(chapter)) {}

  // The chapter as a level switch starts it (a start key as its parameter).
  void Start(std::optional<std::string> param = std::nullopt) { H().Start(chapter_, std::move(param)); }
  // Saves the profile and starts the chapter again: a chapter load from the saved state.
  void Reload() {
    P().profiles().Save();
    Start();
  }
  // A saved game with the steps `done` (and game mode `mode` when given),
  // loaded. The chapter starts first when nothing runs yet; the caller
  // waits for the load to settle.
  void LoadWith(const std::vector<std::string>& done, std::optional<int> mode = std::nullopt);

 private:
  std::string chapter_;
};

}  // namespace hoatest
