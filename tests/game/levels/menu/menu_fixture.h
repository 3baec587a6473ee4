#pragma once
// The real game for the menu chapter's tests (harness/game_fixture.h).
#include "harness/game_fixture.h"

namespace menutest {

using Options = hoatest::GameOptions;

class Fixture : public hoatest::RealGame {
 public:
  explicit Fixture(Options o = {}) : RealGame(o) {}

  // Launch: the shell starts without a chapter, as the platform does (intro first).
  void Launch() { H().Boot(); }
  // Back from a chapter: the menu chapter with "game" (straight to the main menu).
  void FromGame() { H().Start("menu", "game"); }
  // Launch and wait until the main menu is on screen (logos and video run out).
  void LaunchToMainMenu(double max_seconds = 60) {
    Launch();
    for (double t = 0; t < max_seconds && OnScreen() != "rm_menu"; t += 0.5) H().Advance(0.5);
  }
};

}  // namespace menutest
