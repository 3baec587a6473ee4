#pragma once
// The witch's house's two puzzles played as a player does: a saved game of
// chapter 3 with every step before the puzzle's done, loaded in the house;
// the close-up opened by its gate, things dragged and clicked where the
// pointer reaches them, the animations played out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace puzzlestest {

inline constexpr std::string_view kRoom = "rm_witchhouse";
inline constexpr std::string_view kAudio = "assets/levels/level3/rm_witchhouse/audio/";

class Driver : public hoatest::RoomDriver<level3test::Fixture, game::rm_witchhouse> {
 public:
  // `record` names the puzzle's progress record; every step of the story
  // before it is done.
  explicit Driver(std::string_view record) : RoomDriver({}, kRoom, kAudio, {}), record_(record) {}

  // A saved game with the story before the puzzle (less `undone`) and
  // `record` (when given) written into the puzzle's record; in the house.
  void Load(const std::function<void(plat::Value&)>& record = nullptr, const std::vector<std::string>& undone = {}) {
    std::vector<std::string> steps;
    for (const std::string& s : level3test::Story(record_))
      if (std::find(undone.begin(), undone.end(), s) == undone.end()) steps.push_back(s);
    plat::Value records = plat::Value::object();
    if (record) {
      plat::Value& r = records[record_];
      r = plat::Value{{"done", 0}, {"start", 1}};
      record(r);
    }
    F().StartStored(kRoom, steps, records);
    Walk();
  }
  void Reload() {
    RoomDriver::Reload();
  }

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
  // Onto the middle of `target`'s picture.
  void DragOnto(std::string_view o, std::string_view target) {
    const std::optional<plat::Rect> r = S().FieldRect(target);
    ASSERT_TRUE(r) << target;
    ASSERT_NO_FATAL_FAILURE(DragTo(o, {r->x + r->w / 2, r->y + r->h / 2}));
  }
  void Tap(std::string_view o) {
    const plat::Reach at = P().input().VisiblePoint(o);
    ASSERT_TRUE(at.ok()) << at.Why(o);
    F().Run([&] { P().input().PointerMove(at.at); });
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerUp(at.at); });
  }
  plat::Value Record() { return H().Progress(record_); }
  const plat::Value& NoSkip() {
    return plat::Member(plat::Member(P().profile_global(), "noskipgames"), record_);
  }
  int LogLines(std::string_view needle) {
    int n = 0;
    for (const std::string& l : P().trace().Lines()) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  void ExpectNoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }

 private:
  std::string record_;
};

}  // namespace puzzlestest
