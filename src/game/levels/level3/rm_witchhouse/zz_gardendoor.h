#pragma once
// The light rays on the garden door in its close-up `zz_gardendoor`: the
// ten mirrors dragged between the grid's points, the rays and the gems they
// light, the lock bars, the reset, the skip and the win, on the rules of
// gardendoor_board.h.
//
// The witch's house owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_gardendoor.<op>" (what scene data binds);
// - its Init, right after Init_Table: Init_Gardendoor;
// - its Load: Load;
// - the close-up's PreOpen, Open and PreClose: the view's;
// - the petals' door sequence, inside the open close-up: Start;
// - its ViewState: the view's lines.
// What the win opens in the room (the way into the garden) is the view's
// subscriber of "win_gardendoor", bound to the room.
//
// The mirrors and gems live in `state` of "win_gardendoor", looked up at
// each use, so every move is in the profile at once.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "platform/value.h"
#include "game/levels/level3/rm_witchhouse/gardendoor_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class gardendoor_view : private BoardView<gardendoor_view> {
  friend class BoardView<gardendoor_view>;

 public:
  static constexpr std::string_view kRoom = "rm_witchhouse", kTable = "zz_gardendoor", kRecord = "win_gardendoor";
  static constexpr std::string_view kName = "gardendoor";
  static constexpr std::string_view kPetal = "use_petal";
  static constexpr std::string_view kGate = "gzz_witchhouse_gardendoor";
  static constexpr std::string_view kGame = "obj_gardendoor_game";
  static constexpr std::string_view kLocks = "obj_gardendoor_locks";
  static constexpr std::string_view kRays = "obj_gardendoor_rays";
  static constexpr std::string_view kTimer = "tmr_gardendoor_timer";

  static std::string Mirror(int n) { return "spr_gardendoor_mirror_" + std::to_string(n); }
  static std::string Gem(int n) { return "spr_gardendoor_gem_" + std::to_string(n); }
  static std::string GemLight(int n) { return Gem(n) + "_light"; }
  static std::string Bar(int n) { return "spr_gardendoor_lock_" + std::to_string(n); }
  static std::string Ray(int n) { return "spr_gardendoor_ray_" + std::to_string(n); }
  // A mirror's two sides can each turn the ray once: at most 21 stretches.
  static constexpr int kRaySegments = 2 * gardendoor_board::kMirrors + 1;

  explicit gardendoor_view(plat::Platform& p);
  gardendoor_view(const gardendoor_view&) = delete;
  gardendoor_view& operator=(const gardendoor_view&) = delete;

  // ---- the room's calls ----
  void Init_Gardendoor();
  // A saved state that cannot be read starts the board over (one log line).
  void Load();
  void PreOpen();
  void Open();
  void PreClose();
  // The petals' door sequence just ended inside the open close-up.
  void Start();

  // ---- the operations scene data and the buttons call ----
  void StartDrag(int mirror);
  // Mirror 1 to 10 dropped where the pointer is.
  void DropMirror(int mirror);
  void Reset();
  void Skip();

  // The open board in words: the mirrors, the free points, the ray, the gems.
  std::vector<std::string> ViewState() const;

  gardendoor_board::Board Board() const;
  // "use_petal" done and "win_gardendoor" not.
  bool Playable() const;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("StartDrag"), &gardendoor_view::StartDrag);
    bind(op("DropMirror"), &gardendoor_view::DropMirror);
    bind(op("Reset"), &gardendoor_view::Reset);
    bind(op("Skip"), &gardendoor_view::Skip);
    bind(op("Start"), &gardendoor_view::Start);
  }

 private:
  // `rew`: draw only, leave the gems' flags as saved.
  void DrawScene(bool rew = false);
  void CheckWin();
  void Win();

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<gardendoor_board::Board> record_;
  // Set while the minigame is shown: only then do the drags and buttons act.
  bool active_ = false;
};

}  // namespace game
