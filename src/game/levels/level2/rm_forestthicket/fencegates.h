#pragma once
// The fence gates' wolf puzzle in its close-up: the wolves, the arrows of a
// chosen wolf, the jumps and their flights, undo, reset, the board change,
// the dead end's restart, skip and the win, on the rules of
// fencegates_board.h.
//
// The thicket owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_fencegates.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Fencegates (the
//   hint record, the close-up table's Reset and Skip for the minigame
//   buttons);
// - its Load: Load (the saved boards, a fresh record when there is none);
// - the close-up's PreOpen, PreClose and Close: the view's;
// - the emblem step's end: OpenMg(1).
// What the win opens in the thicket is the room's, on "win_fencegates".
//
// The view keeps the boards as a fencegates_board::State read at the
// chapter's load and writes `state` and `moves_made` of "win_fencegates"
// back at every change, so each jump is in the profile at once; till the
// jumper lands and the board is judged, a save keeps the board before the
// jump. The chosen wolf is the view's alone and none is chosen after a load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_forestthicket/fencegates_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class fencegates_view : private BoardView<fencegates_view> {
  friend class BoardView<fencegates_view>;

 public:
  static constexpr std::string_view kRoom = "rm_forestthicket";
  static constexpr std::string_view kTable = "zz_fencegates";
  static constexpr std::string_view kRecord = "win_fencegates";
  static constexpr std::string_view kName = "fencegates";
  static constexpr std::string_view kEmblem = "use_wolffaceemblem";
  static constexpr std::string_view kGate = "gzz_fencegates_mmg";
  static constexpr std::string_view kRoomGate = "gzz_forestthicket_fencegates";
  static constexpr std::string_view kGame = "obj_fencegates_game";
  static constexpr std::string_view kBack = "obj_fencegates_back";
  static constexpr std::string_view kStages = "obj_fencegates_stages";
  static constexpr std::string_view kMove = "obj_fencegates_game_move";
  static constexpr std::string_view kUndo = "obj_fencegates_game_reset_move";
  static constexpr std::string_view kGear = "anm_fencegates_gear";
  static constexpr std::string_view kTimer = "tmr_fencegates_timer";

  static std::string Stage(int s) { return "obj_fencegates_stage_" + std::to_string(s); }
  static std::string Fly(int s) { return "obj_fencegates_game_fly_" + std::to_string(s); }
  static std::string Wolf(int s, int i) { return "spr_fencegates_wolf_" + std::to_string(s) + "_" + std::to_string(i); }
  static std::string Eaten(int s, int k) { return "spr_fencegates_eaten_" + std::to_string(s) + "_" + std::to_string(k); }
  static std::string Arrow(int d) { return std::string(kMove) + "_" + std::to_string(d); }
  static std::string Picture(int s) { return "spr_fencegates_mmg_stage_" + std::to_string(s); }
  static std::string Round(int s) { return "spr_fencegates_round_" + std::to_string(s); }
  static std::string Lamp(int s) { return "spr_fencegates_stage_num_" + std::to_string(s); }

  explicit fencegates_view(plat::Platform& p);
  fencegates_view(const fencegates_view&) = delete;
  fencegates_view& operator=(const fencegates_view&) = delete;

  // ---- the room's calls ----
  void Init_Fencegates();
  // The saved boards; a record without them, or with boards that cannot be
  // read, starts the puzzle over (the latter with a log line).
  void Load();
  // The close-up's own parts while the puzzle is playable.
  void PreOpen();
  void PreClose();
  void Close();

  // ---- the operations scene data and the buttons call ----
  void OpenMg(int num);
  void Reset();
  void Skip();
  void FocusWolf(int s, int i, int inout);
  void ChooseWolf(int s, int i);
  void FocusMove(int d, int inout);
  void ChooseMove(int d);
  void FocusReset(int inout);
  void ResetMove();

  // What the view tells of the open puzzle: the board, each wolf's cell, the
  // chosen wolf and its arrows, the undo button.
  std::vector<std::string> ViewState() const;

  const fencegates_board::State& Boards() const { return st_; }
  int ChosenWolf() const { return cur_wolf_; }
  // "use_wolffaceemblem" done and "win_fencegates" not.
  bool Playable() const;

  // The operations as the room's "zz_fencegates.<op>", and the room's
  // `ViewState` as the view's lines (a room with lines of its own binds its
  // ViewState after this). In the room's constructor:
  // view.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &view_, fn); });
  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("OpenMg"), &fencegates_view::OpenMg);
    bind(op("Reset"), &fencegates_view::Reset);
    bind(op("Skip"), &fencegates_view::Skip);
    bind(op("FocusWolf"), &fencegates_view::FocusWolf);
    bind(op("ChooseWolf"), &fencegates_view::ChooseWolf);
    bind(op("FocusMove"), &fencegates_view::FocusMove);
    bind(op("ChooseMove"), &fencegates_view::ChooseMove);
    bind(op("FocusReset"), &fencegates_view::FocusReset);
    bind(op("ResetMove"), &fencegates_view::ResetMove);
    bind(std::string("ViewState"), &fencegates_view::ViewState);
  }

 private:
  // The board drawn and played: the current one, board 3 once all are solved.
  int Board() const;
  void Store();
  void StartConditions();
  void DrawScene();
  // The layer faded in: the first opening's gear, or the check of a saved board.
  void Opened(int num);
  void CheckOpening();
  void CheckBoard(int s);
  void AfterJump(int s, int w);
  void Judge(const fencegates_board::Check& c, int s);
  // Board s back on its start cells: eaten_before markers go out.
  void Restart(int s, const fencegates_board::Restart& r, int eaten_before);
  // Board changes: new board and old one; new 0 is the final gear, old 0 the first board.
  void AnimStage(int next, int old);
  // The last board solved or the skip's end on board s: the buttons go, the gear, Win.
  void WinEnd(int s);
  void Win();
  // The chosen wolf of board s let go; `done`, else the unlock, at the highlight's end.
  void Deselect(int s, Part done = nullptr);
  void WolvesInput(int s, bool on);
  void ArrowsOff();
  void Place(int s, int i, fencegates_board::Cell c);
  void Glow(std::string_view glow, int inout, bool sound);
  void Input(std::string_view o, bool on);
  void SlideX(std::string_view o, double from, double to, double seconds, Part done = nullptr);
  void Clip(std::string_view o, std::string_view clip, Part done = nullptr);

  plat::Platform& plat_;
  StorySteps steps_;
  fencegates_board::State st_;
  int cur_wolf_ = 0;
  // Set from OpenMg until the close-up closes: only then does the closing
  // store the skip charge.
  bool active_ = false;
};

}  // namespace game
