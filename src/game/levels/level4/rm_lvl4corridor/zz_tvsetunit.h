#pragma once
// The TV-set unit's figure puzzle in the corridor's close-up `zz_tvsetunit`:
// three small figures, bodies and heads mixed up in three slots, dragged
// until each slot holds its own figure and the cup opens, on the rules of
// tvset_board.h.
//
// The corridor owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_tvsetunit.<op>" (what scene data binds with a figure's
//   number and kind, and what the core's reset and skip reach);
// - its Init: Init_Tvsetunit (the record's hint, the reset and skip buttons;
//   the won cup's look becomes a room-bound subscriber of "win_tvsetunit"
//   run while the record is done, so a load draws it too);
// - its Load: Load (the start state for a record without one, a bad saved
//   state started over with one log line);
// - the close-up's PreOpen: DrawScene and then CheckWin (both do nothing
//   but unlock once won);
//   its Open: Opened; its PreClose: Closing (each tests playability itself,
//   so the corridor calls them unconditionally);
// - the second head placed (the later of use_jackshead and use_catshead),
//   inside the open close-up: SecondHead (a fresh start state, the figures
//   shown and taking input, the minigame's buttons);
// - its ViewState while the close-up is current: the view's lines.
//
// The puzzle's objects (the figures under the corridor's holder
// "obj_tvsetunit_figures", their shadows, the drag layer and the timer) lie
// in the part file zz_tvsetunit.json, listed after the close-up's own part
// that makes the holder, the cups and the cup's contents.
//
// From a drop to the end of its move (the flight, the displaced figure's
// pause and flight) input is locked, and the lock's cover lies over the
// reset and skip buttons; Reset and Skip refuse as well while a move runs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_lvl4corridor/tvset_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class tvset_unit : private BoardView<tvset_unit> {
  friend class BoardView<tvset_unit>;

 public:
  static constexpr std::string_view kRoom = "rm_lvl4corridor", kTable = "zz_tvsetunit", kRecord = "win_tvsetunit";
  // The close-up's name for the minigame's buttons and the info text "info_tvsetunit".
  static constexpr std::string_view kName = "tvsetunit";
  static constexpr std::string_view kGate = "gzz_lvl4corridor_tvsetunit";
  // Both heads on the cup: the puzzle is playable.
  static constexpr std::string_view kJacksHead = "use_jackshead", kCatsHead = "use_catshead";
  static constexpr std::string_view kFigures = "obj_tvsetunit_figures";
  static constexpr std::string_view kDrag = "obj_tvsetunit_figures_drag";
  static constexpr std::string_view kTimer = "tmr_tvsetunit_mg";
  static constexpr std::string_view kClosedCup = "obj_tvsetunit_closed_cup2";
  static constexpr std::string_view kOpenCup = "spr_tvsetunit_opened_cup";
  static constexpr std::string_view kItems = "obj_tvsetunit_casket_opn_items";
  static constexpr std::string_view kBoxClosed = "spr_lvl4corridor_tv_box_closed";
  static constexpr std::string_view kBoxOpen = "spr_lvl4corridor_tv_box_open";

  // "spr_tvsetunit_body" + n or "spr_tvsetunit_head" + n.
  static std::string Figure(tvset_board::Kind kind, int n);
  // Shown while figure n stands complete: "spr_tvsetunit_head_shadow" + n.
  static std::string Shadow(int n);

  explicit tvset_unit(plat::Platform& p);
  tvset_unit(const tvset_unit&) = delete;
  tvset_unit& operator=(const tvset_unit&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("StartDragFig"), &tvset_unit::StartDragFig);
    bind(op("DropDragFig"), &tvset_unit::DropDragFig);
    bind(op("Reset"), &tvset_unit::ResetButton);
    bind(op("Skip"), &tvset_unit::Skip);
  }

  // ---- the corridor's calls ----
  void Init_Tvsetunit();
  void Load();
  // The figures laid out from the saved state (a figure left carried goes
  // back into its row's empty place); all three shadows set from the state.
  // Nothing once won.
  void DrawScene();
  // The win test: a solved state plays the win, anything else unlocks input.
  void CheckWin();
  // The close-up on screen: while playable the minigame's buttons.
  void Opened();
  // The close-up leaving: a carried figure back home, the buttons gone.
  void Closing();
  // The second head set inside the open close-up.
  void SecondHead();
  std::vector<std::string> ViewState() const;

  // ---- bound by scene data and the buttons ----
  // kind "body" or "head"; an unknown kind or number writes a log line.
  void StartDragFig(int num, std::string kind);
  void DropDragFig(int num, std::string kind);
  // The reset button (no argument) and the second head's fresh start (true).
  void Reset(bool first_start = false);
  void ResetButton() { Reset(false); }
  void Skip();

  tvset_board::Board Board() const;
  // Both heads set and "win_tvsetunit" not done.
  bool Playable() const;
  // A drop's move under way (flight, pause, displaced flight) or a reset's
  // or skip's fade: reset and skip take no effect.
  bool Busy() const { return moving_ || fading_; }

 private:
  // A figure let go at `from` (holder units): its flight to where the board
  // puts it; the displaced figure's own flight comes here after its pause.
  void Fly(tvset_board::Kind kind, int num, tvset_board::Spot from);
  void Land(tvset_board::Kind kind, int num, int slot, int displaced);
  void Win();
  void WonLook();
  // Shadow n lit exactly while figure n stands whole in some slot.
  void Shadows();

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<tvset_board::Board> record_;
  // The figure on the drag layer: its kind and number, 0 for none.
  tvset_board::Kind carried_kind_ = tvset_board::Kind::body;
  int carried_ = 0;
  bool moving_ = false, fading_ = false;
  bool active_ = false;
};

}  // namespace game
