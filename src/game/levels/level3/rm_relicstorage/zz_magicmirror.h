#pragma once
// The magic-mirror jigsaw in the close-up `zz_magicmirror`: five loose
// pieces dragged from the tray into the broken frame, on the rules of
// mirror_board.h. It has no reset, skip or info text; the hint follows the
// first missing piece.
//
// The relic storage owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_magicmirror.<op>" (what scene data binds);
// - its Init: Init_Magicmirror; its Load: Load;
// - the close-up's PreOpen and Open: the view's;
// - its ViewState: the view's lines.
//
// The flags live in `state` of "win_magicmirror", looked up at each use, so
// a piece placed is in the profile at once.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_relicstorage/mirror_board.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class mirror_view : private BoardView<mirror_view> {
  friend class BoardView<mirror_view>;

 public:
  static constexpr std::string_view kRoom = "rm_relicstorage", kTable = "zz_magicmirror", kRecord = "win_magicmirror";
  static constexpr std::string_view kShards = "use_mirrorshard";
  static constexpr std::string_view kGate = "gzz_relicstorage_magicmirror";
  static constexpr std::string_view kFrame = "obj_magicmirror_mirror";
  static constexpr std::string_view kTray = "obj_magicmirror_mirrorshards";
  static constexpr std::string_view kFly = "obj_magicmirror_mirrorshards_fly";
  static constexpr std::string_view kDrag = "obj_magicmirror_mirrorshards_drag";
  static constexpr std::string_view kFixed = "spr_magicmirror_mirror_fixed";
  static constexpr std::string_view kEffect = "anm_magicmirror_mirror_effect";
  static constexpr std::string_view kTimer = "tmr_magicmirror_timer";

  static std::string Piece(int n) { return "spr_magicmirror_mirrorshard_" + std::to_string(n); }
  static std::string Outline(int n) { return "obj_magicmirror_mirror_hint_" + std::to_string(n); }

  explicit mirror_view(plat::Platform& p);
  mirror_view(const mirror_view&) = delete;
  mirror_view& operator=(const mirror_view&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("ChooseMirror"), &mirror_view::ChooseMirror);
    bind(op("DragMirror"), &mirror_view::DragMirror);
    bind(op("DropMirror"), &mirror_view::DropMirror);
  }

  // ---- the room's calls ----
  // The hint record and the two subscribers of the win.
  void Init_Magicmirror();
  // Five empty places for a record without a state; one that cannot be
  // read starts over (one log line).
  void Load();
  // The pieces already in drawn in the frame, while the puzzle runs.
  void PreOpen();
  // The hint on the first missing piece and the lock off, or the win when
  // all five are in (a win cut short plays again here).
  void Open();
  // The open puzzle in words: where each piece lies and where it belongs.
  std::vector<std::string> ViewState() const;

  // ---- the operations scene data binds ----
  // A press on piece `num` in the tray: it is taken up.
  void ChooseMirror(int num);
  // The pointer moves while the piece is carried.
  void DragMirror();
  // The carried piece is let go.
  void DropMirror();

  mirror_board::State Pieces() const;
  // The shards set in the frame and the mirror not mended yet.
  bool Playable() const;
  int Chosen() const { return chosen_; }

 private:
  void DrawScene();
  void CheckWin();
  void Win();
  // The cursor in the close-up's frame, floored and clamped; `lift` taken off y.
  mirror_board::Spot Pointer(double lift) const;

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<mirror_board::State> record_;
  int chosen_ = 0;
};

}  // namespace game
