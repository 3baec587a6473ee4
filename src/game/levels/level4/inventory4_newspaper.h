#pragma once
// The burnt newspaper's view and its jigsaw (rules in newspaper_board.h).
//
// The four newspaper pieces and the tape go in, in either order; with both
// in, the jigsaw runs as a minigame inside the view: shown while playable at
// each opening, hidden when the view closes before the win, with the skip
// charge kept in the record. The won page gives up the dog's name, by click
// or at the close.
//
// The board lives in `state` of "win_burntnewspaper", looked up at each use,
// so every move is in the profile at once; a state that does not fit starts
// the jigsaw over at the next opening (one log line).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/level4/inventory4_group.h"
#include "game/levels/level4/newspaper_board.h"

namespace game {

class NewspaperView : public Inventory4Group, private BoardView<NewspaperView> {
  friend class BoardView<NewspaperView>;

 public:
  static constexpr std::array<std::string_view, 1> kItems = {"burntnewspaper"};
  static constexpr std::string_view kItem = "burntnewspaper";
  static constexpr std::string_view kRecord = "win_burntnewspaper";
  // The minigame's name for the core (its record is "win_" + this).
  static constexpr std::string_view kGame = "burntnewspaper";

  static std::string Piece(int n) { return "spr_complex_burntnewspaper_puzlle_" + std::to_string(n); }
  static std::string TraySlot(int t) { return "obj_complex_burntnewspaper_puzlle_" + std::to_string(t); }

  NewspaperView(inventory4& m, plat::Platform& p, CompoundViews& views);
  void Init() override;
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;

  // ---- the operations scene data binds ----
  // The press on the newspaper in the bar: the jigsaw drawn from its record, then the view.
  void opn_burntnewspaper();
  void use_newspaperpiece();
  void use_tape();
  void get_dogname();
  // The jigsaw ("complex_burntnewspaper.<op>"); Reset and Skip are the core's buttons'.
  void FocusPuzzle(int num, int inout);
  void ChoosePuzzle(int num);
  void DropPuzzle(int num);
  void Reset();
  void Skip();

  // The board as the record holds it (the start one without a record).
  newspaper::Board Board() const { return record_.Get(); }
  // Both parts in and the page not won yet.
  bool Playable() const;

 private:
  void DrawScene();
  void ChangeStage();
  void CheckWin();
  void Win();
  void WinLook();
  // The look once both parts are in, live and rebuilt.
  void BothInLook();
  // Piece n put into tray slot t at its middle, or into the board at slot s's centre.
  void PutInTray(int n, int t);
  void PutOnBoard(int n, int s);
  // The piece's glow of its own slot fading in, its input off.
  void Fixed(int n);
  // A piece's straight flight in the drag layer; `done` at its end.
  void Fly(int n, newspaper::Point from, newspaper::Point to, Part done);
  // Where tray slot t lies, in the board's frame (the screen centre as origin).
  newspaper::Point TrayPoint(int t) const;
  // The board's frame point as a player's screen point " at x,y".
  std::string AtBoard(newspaper::Point p) const;
  void SetBoard(const newspaper::Board& b) { record_.Store(b); }
  void Light(std::string_view star, double a);

  BoardRecord<newspaper::Board> record_;
  int chosen_ = 0;  // the piece being dragged, 0 none
};

}  // namespace game
