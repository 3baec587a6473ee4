#pragma once
// The pearl puzzle in the flowerbed's close-up `zz_flowerbed`: six pearls
// dragged between six places until each lies on its own, the reset, the skip
// and the win, on the rules of flowerbed_board.h.
//
// The house garden owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_flowerbed.<op>" (what scene data binds);
// - its Init: Init_Flowerbed;
// - its Load: Load;
// - the close-up's PreOpen, Open and PreClose: the view's;
// - use_pruners' chain, ended inside the open close-up: Start;
// - its ViewState: the view's lines.
//
// The arrangement lives in `state` of "win_flowerbed", looked up at each use,
// so every move is in the profile at once. A move runs from the press on a
// pearl (ChosePearl) through the drag to the release (DropPearl); a swap
// ends with the displaced pearl's own flight back, under the lock.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_housegarden/flowerbed_board.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class flowerbed_view : private BoardView<flowerbed_view> {
  friend class BoardView<flowerbed_view>;

 public:
  static constexpr std::string_view kRoom = "rm_housegarden", kTable = "zz_flowerbed", kRecord = "win_flowerbed";
  static constexpr std::string_view kName = "flowerbed";
  static constexpr std::string_view kPruners = "use_pruners";
  static constexpr std::string_view kGate = "gzz_housegarden_flowerbed";
  static constexpr std::string_view kGame = "obj_flowerbed_game";
  static constexpr std::string_view kFly = "obj_flowerbed_game_fly";
  static constexpr std::string_view kDrag = "obj_flowerbed_game_drag";
  static constexpr std::string_view kTimer = "tmr_flowerbed_timer";
  static constexpr std::string_view kSecondTimer = "tmr_zz_flowerbed";
  static constexpr std::string_view kPicture = "spr_housegarden_flowerbed_mmg";

  static std::string Branch(int place) { return "obj_flowerbed_game_branch_" + std::to_string(place); }
  static std::string Marker(int place) { return "spr_flowerbed_game_branch_" + std::to_string(place) + "_win"; }
  static std::string Pearl(int n) { return "spr_flowerbed_game_pearl_" + std::to_string(n); }
  static std::string Shadow(int n) { return Pearl(n) + "_sh"; }
  static std::string Glow(int n) { return Pearl(n) + "_on"; }

  explicit flowerbed_view(plat::Platform& p);
  flowerbed_view(const flowerbed_view&) = delete;
  flowerbed_view& operator=(const flowerbed_view&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("Reset"), &flowerbed_view::Reset);
    bind(op("Skip"), &flowerbed_view::Skip);
    bind(op("FocusPearl"), &flowerbed_view::FocusPearl);
    bind(op("ChosePearl"), &flowerbed_view::ChosePearl);
    bind(op("DragPearl"), &flowerbed_view::DragPearl);
    bind(op("DropPearl"), &flowerbed_view::DropPearl);
  }

  // ---- the room's calls ----
  // The constants' record hint and the room-bound subscriber of the win.
  void Init_Flowerbed();
  // The start arrangement for a record without one; a saved state that
  // cannot be read starts over (one log line).
  void Load();
  // The pearls laid out while the puzzle is not won.
  void PreOpen();
  // Playable: the minigame's buttons, then the win test (a board saved in
  // order wins here).
  void Open();
  void PreClose();
  // use_pruners' chain just ended inside the open close-up.
  void Start();
  // The open puzzle in words: which pearl lies on which place, which places
  // hold their own, where to drop.
  std::vector<std::string> ViewState() const;

  // ---- the operations scene data and the buttons call ----
  void Reset();
  void Skip();
  // inout 1: the pointer enters the pearl, 0: it leaves.
  void FocusPearl(int pearl, int inout);
  // A press on the pearl: it is taken up.
  void ChosePearl(int pearl);
  // The pointer moves while the pearl is held.
  void DragPearl(int pearl);
  // The release of the held pearl.
  void DropPearl(int pearl);

  flowerbed_board::Arrangement Pearls() const;
  // "use_pruners" done and "win_flowerbed" not.
  bool Playable() const;

 private:
  void DrawScene();
  // `second`: the displaced pearl's automatic move of a swap.
  void Pick(int pearl, bool second);
  void Drop(bool second);
  void Land(int pearl, int displaced, int place, bool second);
  void CheckWin();
  void Win();
  // The pearls of `moves` flown from place to place in the reset's and the
  // skip's 0.3 s; `then` after the redraw.
  void MoveAll(const std::vector<flowerbed_board::Move>& moves, Part then);
  void Fly(int pearl, flowerbed_board::Spot from, flowerbed_board::Spot to, double seconds, Part done);
  // The pearl and its shadow laid on the place's container.
  void Lay(int pearl, int place);

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<flowerbed_board::Arrangement> record_;
  // Set while the minigame is shown: only then do the pearls and buttons act.
  bool active_ = false;
  // The pearl held (0 none) and the place it was taken from (0 none).
  int current_ = 0;
  int vacant_ = 0;
};

}  // namespace game
