#pragma once
// The ward window's nuts played as a player does: a saved game of chapter 2
// with every step before the sharing done (the nuts poured on the sill),
// loaded in the mermaid's ward; the close-up opened by its gate, the nuts
// pressed, dragged and let go through the hit test, the flights played out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/levels/level2/rm_mermaidsward/wardwindow.h"
#include "game/levels/level2/rm_mermaidsward/wardwindow_nuts.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace wardwindowtest {

inline constexpr std::string_view kRoom = "rm_mermaidsward";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_mermaidsward/audio/";
inline constexpr std::string_view kZz = "zz_wardwindow";
inline constexpr std::string_view kRecord = "win_wardwindow";

// The chapter's progress names before `step`, in story order.
inline std::vector<std::string> StepsBefore(std::string_view step) {
  std::vector<std::string> out = level2test::Story(step);
  if (out.size() == level2test::Story(step, true).size()) ADD_FAILURE() << step << " is not in the chapter's progress list";
  return out;
}

class Driver : public hoatest::RoomDriver<level2test::Fixture, game::rm_mermaidsward> {
 public:
  using View = game::wardwindow_view;

  // Everything before `start` done; the default leaves the nuts on the sill.
  explicit Driver(std::string_view start = kRecord) : RoomDriver({}, kRoom, kAudio, {}), base_(StepsBefore(start)) {}

  // A saved game with the base steps and `done`, the record written by
  // `record` when given, saved in the ward so the load enters it.
  void LoadWith(const std::vector<std::string>& done = {},
                const std::function<void(plat::Value&)>& record = nullptr) {
    std::vector<std::string> steps = base_;
    steps.insert(steps.end(), done.begin(), done.end());
    plat::Value records = plat::Value::object();
    if (record) {
      plat::Value& r = records[std::string(kRecord)];
      r = plat::Value{{"done", 0}, {"start", 1}};
      record(r);
    }
    F().StartStored(kRoom, steps, records);
    Walk();
  }

  // The nut pressed where the pointer reaches it, dragged to the field
  // point `to` and let go there; nothing waited.
  void DragTo(int kind, int nut, plat::Point to) {
    const std::string n = View::Nut(kind, nut);
    const plat::Reach at = P().input().VisiblePoint(n);
    ASSERT_TRUE(at.ok()) << at.Why(n);
    F().Run([&] { P().input().PointerMove(at.at); });
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerMove({(at.at.x + to.x) / 2, (at.at.y + to.y) / 2}); });
    F().Run([&] { P().input().PointerMove(to); });
    F().Run([&] { P().input().PointerUp(to); });
  }
  // A field point of the close-up's own coordinates.
  plat::Point Field(game::wardwindow_nuts::Point local) { return S().ToField(View::kFly, {local.x, local.y}); }
  // Onto the middle of a leaf, then played out.
  void OntoLeaf(int kind, int nut, int leaf) {
    const std::optional<plat::Rect> r = S().FieldRect(View::Leaf(leaf));
    ASSERT_TRUE(r) << leaf;
    ASSERT_NO_FATAL_FAILURE(DragTo(kind, nut, {r->x + r->w / 2, r->y + r->h / 2}));
    Settle();
  }
  plat::Value Record() { return H().Progress(kRecord); }
  game::wardwindow_nuts::Layout Layout() {
    const std::optional<game::wardwindow_nuts::Saved> s = game::wardwindow_nuts::Read(Record());
    return s ? s->state : game::wardwindow_nuts::Layout{{{-1}}};
  }
  // Where a nut lies: its layer's place and its position there.
  int PlaceShown(int kind, int nut) {
    const std::string parent = S().ParentName(View::Nut(kind, nut));
    for (int p = 0; p <= 3; ++p)
      if (parent == View::Layer(p)) return p;
    return -1;
  }
  game::wardwindow_nuts::Point At(int kind, int nut) {
    const plat::Point p = S().GetPos(View::Nut(kind, nut));
    return {p.x, p.y};
  }
  void ExpectNoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }

 private:
  std::vector<std::string> base_;
};

}  // namespace wardwindowtest
