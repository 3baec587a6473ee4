#pragma once
// The real game on a copy of the repository's assets, and one of its
// chapters started as a level switch starts it. The copy lets a test add or
// change scene data of its own without touching the repository.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "harness/harness.h"
#include "platform/platform.h"
#include "platform/value.h"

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

  // The open close-up ("" when none).
  std::string CloseUp() { return Hubs().cmn.current_zz; }

  // A profile for "player" stored with this chapter begun in game mode
  // `mode` (1, advanced, shows no tutorials), `records` as its progress
  // records in the chapter's progress type ("ext" for the bonus chapter,
  // else "std"), `room` the saved room, and `fields` of the caller's
  // choice at its top; the profile in memory is left empty.
  void StoreProfile(const plat::Value& records, std::string_view room, int mode,
                    plat::Value fields = plat::Value::object());
  // A game stored in `room` with `done` done and `records` laid over the
  // progress records, then started as the main menu's play starts it, the
  // load left to settle for 2 s.
  void StartStored(std::string_view room, const std::vector<std::string>& done,
                   const plat::Value& records = plat::Value::object(), int mode = 1);

 private:
  std::string chapter_;
};

// A step's record as a stored profile keeps it once the step is done.
plat::Value DoneRecord();

// `chapter`'s progress names in story order up to `step`: before it, or with
// it when `through`.
std::vector<std::string> Story(std::string_view chapter, std::string_view step, bool through = false);

}  // namespace hoatest
