#pragma once
// The corridor's two panels played as a player does: a saved game of
// chapter 2 with every step before the panel's done, loaded and walked into
// the corridor; the close-up opened by its gate, the buttons clicked where
// the pointer reaches them, the animations played out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace panelstest {

inline constexpr std::string_view kRoom = "rm_corridor";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";

// The chapter's progress names before `step`, in story order.
inline std::vector<std::string> StepsBefore(std::string_view step) {
  std::vector<std::string> out = level2test::Story(step);
  if (out.size() == level2test::Story(step, true).size()) ADD_FAILURE() << step << " is not in the chapter's progress list";
  return out;
}

class Driver : public hoatest::RoomDriver<level2test::Fixture, game::rm_corridor> {
 public:
  // `start` names the step that begins the panel: everything before it is done.
  explicit Driver(std::string_view start) : RoomDriver({}, kRoom, kAudio, {}), base_(StepsBefore(start)) {}

  // A saved game with the base and `done`; `record` (when given) written
  // into the puzzle's record `name` before a reload; in the corridor.
  // Saved in the corridor (advanced mode: no tutorials), so the load enters it.
  void LoadWith(const std::vector<std::string>& done, std::string_view name = {},
                const std::function<void(plat::Value&)>& record = nullptr) {
    std::vector<std::string> steps = base_;
    steps.insert(steps.end(), done.begin(), done.end());
    plat::Value records = plat::Value::object();
    if (record) {
      plat::Value& r = records[std::string(name)];
      r = plat::Value{{"done", 0}, {"start", 1}};
      record(r);
    }
    F().StartStored(kRoom, steps, records);
    Walk();
  }

  // An item dragged from the bar onto a place.
  bool Drop(std::string_view item, std::string_view place) {
    const bool ok = H().Drag(item, place);
    H().Advance(0.1);
    return ok;
  }

  // A player's click where the pointer reaches the object; false (with the
  // reason) when no point of it can be clicked.
  bool Tap(std::string_view o) {
    const plat::Reach at = P().input().VisiblePoint(o);
    if (!at.ok()) {
      ADD_FAILURE() << at.Why(o);
      return false;
    }
    Press(at.at);
    return true;
  }
  bool Reachable(std::string_view o) { return P().input().VisiblePoint(o).ok(); }
  // A click on the middle of where the object is drawn, whatever takes it.
  void ClickOver(std::string_view o) {
    const std::optional<plat::Rect> r = S().FieldRect(o);
    ASSERT_TRUE(r) << o;
    Press({r->x + r->w / 2, r->y + r->h / 2});
  }
  void Hover(std::string_view o) {
    const plat::Reach at = P().input().VisiblePoint(o);
    ASSERT_TRUE(at.ok()) << at.Why(o);
    F().Run([&] { P().input().PointerMove(at.at); });
  }
  plat::Value Record(std::string_view name) { return H().Progress(name); }
  void ExpectNoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }

 private:
  std::vector<std::string> base_;
  void Press(plat::Point at) {
    F().Run([&] { P().input().PointerMove(at); });
    F().Run([&] { P().input().PointerDown(at); });
    F().Run([&] { P().input().PointerUp(at); });
  }
};

}  // namespace panelstest
