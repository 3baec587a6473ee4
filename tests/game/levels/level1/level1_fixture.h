#pragma once
// The real game for chapter 1's tests (game/levels/real_game_fixture.h).
#include <optional>
#include <string>

#include "game/levels/real_game_fixture.h"

namespace level1test {

using Options = gametest::Options;

class Fixture : public gametest::RealGame {
 public:
  explicit Fixture(Options o = {}) : RealGame(o) {}

  // The chapter as a level switch starts it (a start key as its parameter).
  void Start(std::optional<std::string> param = std::nullopt) { H().Start("level1", std::move(param)); }
  // Saves the profile and starts the chapter again: a chapter load from the saved state.
  void Reload() {
    P().profiles().Save();
    Start();
  }
  // The open close-up ("" when none).
  std::string CloseUp() { return Hubs().cmn.current_zz; }
};

}  // namespace level1test
