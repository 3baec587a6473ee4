#pragma once
// The rune puzzle in the troll statue's close-up `zz_trollstatue` of the
// rift: symbol pieces dragged from around the board into the runes' slots
// until all six are filled, the reset, the skip and the win that opens the
// statue's niche, on the rules of rune_board.h.
//
// The rift owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_trollstatue.<op>" (what scene data binds and what the
//   core's reset and skip reach);
// - its Init: Init_Trollstatue (the record's hint, the reset and skip
//   buttons; `on_win`, the room's look of the won statue, becomes a
//   room-bound subscriber of "win_trollstatue" run while the record is done,
//   so a load draws it too);
// - its Load: Load;
// - the close-up's PreOpen: DrawScene while "win_trollstatue" is not done;
// - the close-up's Open: Opened; its PreClose: Closing (each tests
//   playability itself, so the rift calls them unconditionally);
// - the rune stone's last piece set inside the open close-up: Opened again;
// - its ViewState: the view's lines.
//
// The filled slots live in `state` of "win_trollstatue", looked up at each
// use, so every placed piece is in the profile at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/mg_trollrift/rune_board.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class trollstatue_runes : private BoardView<trollstatue_runes> {
  friend class BoardView<trollstatue_runes>;

 public:
  static constexpr std::string_view kRoom = "mg_trollrift", kTable = "zz_trollstatue", kRecord = "win_trollstatue";
  // The close-up's name for the minigame's buttons and the info text "info_trollstatue".
  static constexpr std::string_view kName = "trollstatue";
  static constexpr std::string_view kGate = "gzz_trollrift_trollstatue";
  // The rune stone's three pieces set: the puzzle is playable.
  static constexpr std::string_view kRunestone = "use_runestone";
  static constexpr std::string_view kBoard = "obj_trollstatue_game";
  static constexpr std::string_view kFly = "obj_trollstatue_game_fly";
  static constexpr std::string_view kDrag = "obj_trollstatue_drag";
  static constexpr std::string_view kStoneWin = "obj_trollstatue_runestone_win";
  static constexpr std::string_view kNicheOpen = "obj_trollstatue_niche_open";
  static constexpr std::string_view kTimer = "tmr_trollstatue_timer";

  static std::string Piece(int n) { return "spr_trollstatue_part_" + std::to_string(n); }
  static std::string SlotOn(int rune, int slot) {
    return "spr_trollstatue_rune_" + std::to_string(rune) + "_" + std::to_string(slot) + "_on";
  }
  static std::string Area(int rune) { return "obj_trollstatue_rune_" + std::to_string(rune) + "_use"; }

  explicit trollstatue_runes(plat::Platform& p);
  trollstatue_runes(const trollstatue_runes&) = delete;
  trollstatue_runes& operator=(const trollstatue_runes&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("Reset"), &trollstatue_runes::Reset);
    bind(op("Skip"), &trollstatue_runes::Skip);
    bind(op("FocusSymbol"), &trollstatue_runes::FocusSymbol);
    bind(op("ChooseSymbol"), &trollstatue_runes::ChooseSymbol);
    bind(op("OnDrag"), &trollstatue_runes::OnDrag);
    bind(op("OnDrop"), &trollstatue_runes::OnDrop);
  }

  // ---- the room's calls ----
  // The record's hint and the room's handler of the win.
  void Init_Trollstatue(std::function<void()> on_win);
  // The start state for a record without one; a saved state that cannot be
  // read starts over (one log line).
  void Load();
  // Before each opening while not won: the saved slots drawn, the drop areas
  // opened or closed, the floating started once per chapter start. Before
  // the rune stone is set the board stays hidden without input.
  void DrawScene();
  // The close-up on screen: while playable the minigame's buttons, then the
  // win test (a state saved solved wins here).
  void Opened();
  // The close-up leaving: while playable the minigame's buttons go.
  void Closing();
  // The open puzzle in words: which slots are filled, which pieces float,
  // how to drop.
  std::vector<std::string> ViewState() const;

  // ---- the operations scene data and the buttons call ----
  void Reset();
  void Skip();
  // inout 1: the pointer enters the piece, 0: it leaves.
  void FocusSymbol(int piece, int inout);
  void ChooseSymbol(int piece);
  void OnDrag();
  void OnDrop();

  rune_board::Slots Slots() const;
  // The rune stone set and "win_trollstatue" not done.
  bool Playable() const;
  // The piece on the drag layer, 0 for none.
  int Chosen() const { return chosen_; }

 private:
  void CheckWin();
  void Win();
  void Float(int piece);
  void StopFloat(int piece);
  // The pointer around the close-up's centre, clamped; `raise` subtracted
  // from its vertical coordinate first.
  rune_board::Spot Pointer(double raise) const;
  // The end of a flight home: input back, floating again.
  void Landed(int piece);

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<rune_board::Slots> record_;
  std::function<void()> on_win_;
  int chosen_ = 0;
  // The floating started once after each start of the chapter.
  bool in_progress_ = false;
  // Set while the minigame is shown: only then do the pieces and buttons act.
  bool active_ = false;
};

}  // namespace game
