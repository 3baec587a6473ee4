#pragma once
// The seven-note door in the hall's close-up `zz_keytobook`: notes dragged
// from the floor into the door's slots until each stands in its own, the
// reset, the skip and the win that opens the door to the relic storage, on
// the rules of keytobook_board.h.
//
// The castle hall owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_keytobook.<op>" (what scene data binds);
// - its Init: Init_Keytobook;
// - its Load: Load;
// - the close-up's PreOpen and PreClose: the view's (each tests the horn,
//   the flute and the win itself, so the hall calls them unconditionally);
// - the second instrument's finish, inside the open close-up: Start;
// - its ViewState: the view's lines.
//
// The placement lives in `state` of "win_keytobook", looked up at each use,
// so every move is in the profile at once.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_castlehall/keytobook_board.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class keytobook_view : private BoardView<keytobook_view> {
  friend class BoardView<keytobook_view>;

 public:
  static constexpr std::string_view kRoom = "rm_castlehall", kTable = "zz_keytobook", kRecord = "win_keytobook";
  static constexpr std::string_view kName = "keytobook";
  static constexpr std::string_view kHorn = "use_enchantedhorn", kFlute = "use_lvl3enchantedflute";
  static constexpr std::string_view kGate = "gzz_castlehall_keytobook";
  static constexpr std::string_view kNotes = "obj_keytobook_notes";
  static constexpr std::string_view kDoor = "obj_keytobook_door";
  static constexpr std::string_view kDoorOpen = "anm_keytobook_door_open";
  static constexpr std::string_view kTimer = "tmr_keytobook_animlock";
  static constexpr std::string_view kHallDoor = "grm_castlehall_relicstorage";
  static constexpr std::string_view kHallDoorLight = "grm_castlehall_relicstorage_focus";
  static constexpr std::string_view kHallDoorOpen = "spr_castlehall_door_open";

  static std::string Note(int n) { return "spr_keytobook_note_" + std::to_string(n); }
  static std::string Light(int slot) { return "spr_keytobook_note_light_" + std::to_string(slot); }
  static std::string Focus(int n) { return "spr_keytobook_note_focus_" + std::to_string(n); }

  explicit keytobook_view(plat::Platform& p);
  keytobook_view(const keytobook_view&) = delete;
  keytobook_view& operator=(const keytobook_view&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("Reset"), &keytobook_view::Reset);
    bind(op("Skip"), &keytobook_view::Skip);
    bind(op("FocusNote"), &keytobook_view::FocusNote);
    bind(op("StartDragNote"), &keytobook_view::StartDragNote);
    bind(op("DropDragNote"), &keytobook_view::DropDragNote);
  }

  // ---- the room's calls ----
  // The record's hint and the room-bound subscriber of the win.
  void Init_Keytobook();
  // The start placement for a record without one; a saved state that cannot
  // be read starts over (one log line).
  void Load();
  // With both instruments in and no win: the minigame's buttons, the saved
  // placement drawn, then the win test (a placement saved solved wins here).
  void PreOpen();
  void PreClose();
  // The second instrument's finish inside the open close-up: the puzzle's
  // buttons come up.
  void Start();
  // The open puzzle in words: which note stands in which slot, which are
  // lit, which lie on the floor, how to drop.
  std::vector<std::string> ViewState() const;

  // ---- the operations scene data and the buttons call ----
  void Reset();
  void Skip();
  // inout 1: the pointer enters the note, 0: it leaves.
  void FocusNote(int note, int inout);
  void StartDragNote(int note);
  void DropDragNote(int note);

  keytobook_board::Placement Slots() const;
  // Both instruments in and "win_keytobook" not done.
  bool Playable() const;

 private:
  void DrawScene();
  void CheckWin();
  void Win();
  // The note moved in a straight line, turned; `done` at the move's end (at
  // once for no time).
  void Move(int note, keytobook_board::Spot from, keytobook_board::Spot to, double seconds, Part done);
  void Turn(int note, double from, double to, double seconds);
  // One of the three note sounds, at random.
  void NoteSound();
  // The end of a dropped note's move.
  void Landed(int note, keytobook_board::Drop drop);

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<keytobook_board::Placement> record_;
  // Set while the minigame is shown: only then do the notes and buttons act.
  bool active_ = false;
};

}  // namespace game
