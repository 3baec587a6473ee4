#pragma once
// The flowerbed's pearls played as a player does: a saved game of chapter 3
// with every step before the puzzle done, loaded in the house garden; the
// close-up opened, pearls dragged where the pointer reaches them, the
// flights played out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_housegarden/flowerbed_board.h"
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/levels/level3/rm_housegarden/zz_flowerbed.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace flowerbedtest {

inline constexpr std::string_view kRoom = "rm_housegarden";
inline constexpr std::string_view kZz = "zz_flowerbed";
inline constexpr std::string_view kAudio = "assets/levels/level3/rm_housegarden/audio/";

// The real garden, which owns and wires the view.
using Garden = game::rm_housegarden;

class Driver : public hoatest::RoomDriver<level3test::Fixture, Garden> {
 public:
  explicit Driver(hoatest::GameOptions o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A saved game with the story before the puzzle (less `undone`) and
  // `record` (when given) written into the puzzle's record; in the garden.
  void Load(const std::function<void(plat::Value&)>& record = nullptr, const std::vector<std::string>& undone = {}) {
    std::vector<std::string> steps;
    for (const std::string& s : level3test::Story("win_flowerbed"))
      if (std::find(undone.begin(), undone.end(), s) == undone.end()) steps.push_back(s);
    plat::Value records = plat::Value::object();
    if (record) {
      plat::Value& r = records["win_flowerbed"];
      r = plat::Value{{"done", 0}, {"start", 1}};
      record(r);
    }
    F().StartStored(kRoom, steps, records);
    Walk();
  }
  // Through its gate in the garden, as a player opens it.
  void OpenBed() { Open(kZz); }

  // Pressed where the pointer reaches it, moved to the field point `to`
  // and let go there.
  void DragTo(std::string_view o, plat::Point to) {
    const plat::Reach at = P().input().VisiblePoint(o);
    ASSERT_TRUE(at.ok()) << at.Why(o);
    F().Run([&] { P().input().PointerMove(at.at); });
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerMove({(at.at.x + to.x) / 2, (at.at.y + to.y) / 2}); });
    F().Run([&] { P().input().PointerMove(to); });
    F().Run([&] { P().input().PointerUp(to); });
  }
  // A point of the close-up's own frame in the field.
  plat::Point Field(game::flowerbed_board::Spot s) { return S().ToField(kZz, {s.x, s.y}); }
  plat::Value Record() { return H().Progress("win_flowerbed"); }
  std::optional<game::flowerbed_board::Arrangement> Saved() {
    return game::flowerbed_board::Read(plat::Member(Record(), "state"));
  }
  plat::Value& NoSkipGames() {
    plat::Value& g = P().profile_global();
    if (!g.is_object()) g = plat::Value::object();
    if (!g["noskipgames"].is_object()) g["noskipgames"] = plat::Value::object();
    return g["noskipgames"];
  }
  const plat::Value& NoSkip() {
    return plat::Member(plat::Member(P().profile_global(), "noskipgames"), "win_flowerbed");
  }
  int LogLines(std::string_view needle) {
    int n = 0;
    for (const std::string& l : P().trace().Lines()) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  void ExpectNoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }
};

}  // namespace flowerbedtest
