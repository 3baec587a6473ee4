#pragma once
// Chapter 1 of the real game in a developer build, with its console.
#include <string>
#include <vector>

#include "game/shared/cheater/cheater.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"

namespace cheatertest {

inline hoatest::GameOptions Developer(bool developer = true) {
  hoatest::GameOptions o;
  o.device.developer = developer;
  return o;
}

class Console : public hoatest::ChapterGame {
 public:
  explicit Console(bool developer = true) : ChapterGame("level1", Developer(developer)) {}
  // The chapter started and its first room on screen.
  void Begin() {
    Start();
    H().Advance(1);
  }
  game::cheater& C() { return *game::cheater::Of(P()); }
  void Key(int code) {
    Run([&] { P().DeveloperKey(code); });
  }
  void Show() { P().AltF1(); }
  // A click where a player's pointer reaches the object.
  void Tap(const std::string& name) {
    const plat::Reach r = P().input().VisiblePoint(name);
    ASSERT_TRUE(r.ok()) << r.Why(name);
    Run([&] {
      P().input().PointerMove(r.at);
      P().input().PointerDown(r.at);
      P().input().PointerUp(r.at);
    });
  }
  void TapAt(plat::Point at) {
    Run([&] {
      P().input().PointerMove(at);
      P().input().PointerDown(at);
      P().input().PointerUp(at);
    });
  }
  // Replaces the chapter's progress names with `names`, each with a fresh
  // record, those listed in `done` done.
  void Names(const std::vector<std::string>& names, const std::vector<std::string>& done = {}) {
    Hubs().game.progress_names = names;
    plat::Value& table = game::progress::CurrentTable(P());
    for (const std::string& n : names) table[n] = game::progress::NewRecord();
    for (const std::string& n : done) table[n]["done"] = 1;
  }
  bool Done(const std::string& name) {
    const plat::Value* r = game::progress::Find(P(), name);
    return r && game::progress::IsDone(*r);
  }
  // The shown text of a record that stands in the list now ("" when detached).
  std::string Record(const std::string& type, int n) {
    const std::string txt = "txt_cheater_" + type + "_" + std::to_string(n);
    if (!S().Exists(txt) || !S().IsAttached(S().IndexOf(txt))) return "";
    return S().ShownText(txt);
  }
};

}  // namespace cheatertest
