#pragma once
// The torn-off patch's view with its sewing puzzle. The yellow thread and
// the needle go in, in either order; with both in the patch is sewn in three
// stages, each by clicking its symbols in the right order (the rules in
// sewing_board.h). The puzzle is a minigame inside the view: its buttons
// while the view is open and the puzzle playable, its skip charge kept in
// the record across a close. The won patch gives the volunteer sign.
//
// The record "win_tornoffpatch" keeps `state` [stage, [four places]] and
// `skip`; every move is written at once (a row's last symbol with its
// judgement: saves keep the row before it until the stage has moved on or
// the row is cleared), and a saved state that does not fit is replaced by
// the start state at the next opening (one log line).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/level4/inventory4_group.h"
#include "game/levels/level4/sewing_board.h"

namespace game {

class PatchView : public Inventory4Group, public BoardView<PatchView> {
 public:
  static constexpr std::array<std::string_view, 1> kItems = {"tornoffpatch"};
  static constexpr std::string_view kRecord = "win_tornoffpatch";
  PatchView(inventory4& m, plat::Platform& p, CompoundViews& views);
  void Init() override;
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;

  // The press on the patch in the bar: the puzzle drawn from its record, then the view.
  void opn_tornoffpatch();
  void use_yellowthread();
  void use_needle();
  void get_volunteersign();
  // The puzzle's controls: the hover of symbol `num` of the stage on screen
  // (1 entering, 0 leaving), its click, the take-back of the last symbol.
  void FocusSymbol(int num, int inout);
  void ChooseSymbol(int num);
  void DeleteLast();
  // The core's reset and skip buttons for the open view.
  void Reset();
  void Skip();

  // The board as the record holds it.
  sewing::Board Board() const;

 private:
  // The thread's drop (`thread`), else the needle's.
  void PartIn(bool thread);
  // The look of the parts in, live and rebuilt alike.
  void PartsLook();
  void WinLook();
  bool Playable() const;
  bool OnScreen() const;
  void DrawScene();
  // Symbol `num` of `stage` back in its stage's container at home.
  void AtHome(int stage, int num);
  // Symbol `num` of the stage in the sewing layer at place `place`.
  void ToSewingLayer(int stage, int num, int place);
  void Fly(int stage, int num, sewing::Spot from, sewing::Spot to, double seconds, Part done = nullptr);
  void CheckWin();
  // The stage's symbols sent home after a wrong sequence or by the reset button.
  void SendHome();
  void AnimSewing(int stage);
  // The stage's sewing animation over: the next stage, the skip's next, or the win.
  void Sewn(int stage);
  void Skip_end(int stage);
  void Win();

  BoardRecord<sewing::Board> record_;
  bool skip_inprogress_ = false;
};

}  // namespace game
