#pragma once
// What the close-up boards inside the rooms share: end actions that reach the
// board only while it lives, alpha keys and fades that never leave a chain
// waiting, the board's own timer object, and the close-up's reset and skip
// buttons wired to the board's own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

template <class V>
class BoardView {
 protected:
  using Part = StorySteps::Part;

  BoardView(plat::Platform& p, std::string_view timer)
      : board_plat_(p), timer_(timer), self_(std::make_shared<BoardView*>(this)) {}
  ~BoardView() { *self_ = nullptr; }
  BoardView(const BoardView&) = delete;
  BoardView& operator=(const BoardView&) = delete;

  // An end action for later: it does nothing once the board is gone.
  Part Later(std::function<void(V&)> f) const {
    return [w = std::weak_ptr<BoardView*>(self_), f = std::move(f)] {
      if (auto s = w.lock(); s && *s) f(static_cast<V&>(**s));
    };
  }

  // Missing objects write their seam line through the scene and the animator;
  // a chain whose track could not start goes on at once, so nothing stays locked.
  void Alpha(std::string_view o, double a) { board_plat_.scene().Set(o, plat::Prop::Alpha, a); }
  void Keys(std::string_view o, std::vector<std::pair<double, double>> keys, int ease, Part done = nullptr) {
    std::vector<plat::Key> k;
    for (const auto& [t, v] : keys) k.push_back({t, ease, {v}});
    if (board_plat_.anim().Start(o, plat::Channel::Alpha, std::move(k), done) == 0 && done) done();
  }
  void Keys(std::string_view o, std::vector<std::pair<double, double>> keys, Part done = nullptr) {
    Keys(o, std::move(keys), 0, std::move(done));
  }
  void Fade(std::string_view o, double from, double to, double seconds, Part done = nullptr) {
    Keys(o, {{0, from}, {seconds, to}}, 0, std::move(done));
  }
  void Timer(double seconds, Part done) {
    plat::Scene& s = board_plat_.scene();
    if (!s.Exists(timer_)) {
      s.Seam("no scene object " + timer_);
      if (done) done();
      return;
    }
    s.TimerStart(timer_, seconds, std::move(done));
  }

  // The core's reset and skip of the open close-up `table` reach the board's
  // Reset and Skip while the board lives; `what` names the board in the seam.
  void WireButtons(std::string_view table, std::string_view what) {
    auto* sr = board_plat_.modules().Get<subroom>("subroom");
    CloseUp* zz = sr ? sr->Find(table) : nullptr;
    if (!zz) {
      board_plat_.trace().Seam("no close-up table " + std::string(table) + " for " + std::string(what));
      return;
    }
    zz->PuzzleButtons(Later([](V& v) { v.Reset(); }), Later([](V& v) { v.Skip(); }));
  }

 private:
  plat::Platform& board_plat_;
  std::string timer_;
  std::shared_ptr<BoardView*> self_;
};

}  // namespace game
