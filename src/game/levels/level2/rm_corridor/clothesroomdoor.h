#pragma once
// The store-room door's symbol lock in its close-up `zz_clothesroomdoor`:
// the places' selection fades, the symbol row, the press looks of the
// buttons, the clear button, the enter test with its lights, the
// interface's reset, the skip and the win, on the rules of
// clothesroomdoor_lock.h.
//
// The corridor owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_clothesroomdoor.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Closetdoor (the
//   hint record, the close-up table's Reset and Skip for the minigame
//   buttons);
// - its Load: Load (the saved code, a fresh record when there is none);
// - the close-up's PreOpen, Open and PreClose: the view's;
// - the access card's end, inside the open close-up: Start;
// - its ViewState: the view's lines.
// What the win opens in the corridor (the door, the way into the store
// room) and the close-up's closing are the room's subscriber of
// "win_clothesroomdoor".
//
// The view keeps the code as a clothesroomdoor_lock::Lock read at the
// chapter's load and writes `state` and `skip` of "win_clothesroomdoor"
// back at every change. The selected place is the view's alone: it stays
// over a closing and reopening, not over a load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_corridor/clothesroomdoor_lock.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class clothesroomdoor_view : private BoardView<clothesroomdoor_view> {
  friend class BoardView<clothesroomdoor_view>;

 public:
  static constexpr std::string_view kRoom = "rm_corridor";
  static constexpr std::string_view kTable = "zz_clothesroomdoor";
  static constexpr std::string_view kRecord = "win_clothesroomdoor";
  static constexpr std::string_view kName = "clothesroomdoor";
  static constexpr std::string_view kCard = "use_accesscard";
  static constexpr std::string_view kGate = "gzz_corridor_clothesroomdoor";
  static constexpr std::string_view kGame = "obj_clothesroomdoor_game";
  static constexpr std::string_view kSymbols = "obj_clothesroomdoor_symbols";
  static constexpr std::string_view kClear = "spr_clothesroomdoor_reset";
  static constexpr std::string_view kEnter = "spr_clothesroomdoor_enter";
  static constexpr std::string_view kGreen = "spr_clothesroomdoor_screen_green";
  static constexpr std::string_view kRed = "spr_clothesroomdoor_screen_red";
  static constexpr std::string_view kTimer = "tmr_clothesroomdoor_timer";

  // The picture of slot 1 to 4 (places 1 and 2, the double place's slots).
  static std::string Code(int slot) {
    return "spr_clothesroomdoor_code_" + std::string(clothesroomdoor_lock::SlotName(slot));
  }
  // A place's click area and its highlight (selection and hover share it).
  static std::string Place(int place) { return "obj_clothesroomdoor_place_" + std::to_string(place); }
  static std::string PlaceGlow(int place) { return "spr_clothesroomdoor_code_" + std::to_string(place) + "_focus"; }
  static std::string Symbol(int k) { return "spr_clothesroomdoor_symbol_" + std::to_string(k); }

  explicit clothesroomdoor_view(plat::Platform& p);
  clothesroomdoor_view(const clothesroomdoor_view&) = delete;
  clothesroomdoor_view& operator=(const clothesroomdoor_view&) = delete;

  // ---- the room's calls ----
  void Init_Closetdoor();
  // The saved code; a record without one, or with one that cannot be read,
  // starts the lock over (the latter with a log line).
  void Load();
  // The close-up's own parts while the lock is playable.
  void PreOpen();
  void Open();
  void PreClose();
  // The card just went in inside the open close-up: the lock begins on the
  // look the scene data or the last opening left.
  void Start();

  // ---- the operations scene data and the buttons call ----
  void ChoosePlace(int num);
  void ChooseSymbol(int num);
  void ResetCode();
  void CheckWin();
  // `name` is the button's: "code_1" to "code_3" for the places,
  // "symbol_1" to "symbol_10", "reset" (the clear button), "enter".
  void FocusButton(const std::string& name, int inout);
  void Reset();
  void Skip();

  // What the view tells of the open lock: the code shown, the selected
  // place, whether the symbol row listens.
  std::vector<std::string> ViewState() const;

  const clothesroomdoor_lock::Lock& Current() const { return lock_; }
  // "use_accesscard" done and "win_clothesroomdoor" not.
  bool Playable() const;

  // The operations as the room's "zz_clothesroomdoor.<op>". In the room's
  // constructor:
  // view.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &view_, fn); });
  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("ChoosePlace"), &clothesroomdoor_view::ChoosePlace);
    bind(op("ChooseSymbol"), &clothesroomdoor_view::ChooseSymbol);
    bind(op("ResetCode"), &clothesroomdoor_view::ResetCode);
    bind(op("CheckWin"), &clothesroomdoor_view::CheckWin);
    bind(op("FocusButton"), &clothesroomdoor_view::FocusButton);
    bind(op("Reset"), &clothesroomdoor_view::Reset);
    bind(op("Skip"), &clothesroomdoor_view::Skip);
    bind(op("Start"), &clothesroomdoor_view::Start);
  }

 private:
  void Store();
  void StartConditions();
  void DrawScene();
  // A place's highlight to `inout`; without `no_after` under the lock, and
  // its end gives the symbol row its input as `inout`.
  void SelectAnim(int place, int inout, bool no_after);
  // A deselection that leaves the symbol row's input to the caller: off.
  void Deselected(int place);
  // Slot's picture out, then `symbol`'s in (none: it stays out).
  void Swap(int slot, int symbol);
  void Press(std::string_view button);
  void Win();

  plat::Platform& plat_;
  StorySteps steps_;
  clothesroomdoor_lock::Lock lock_;
  // A selection fade with its end step, or the clear button's press, runs.
  bool in_progress_ = false;
  // Set while the minigame is shown: only then does the closing store the
  // skip charge, and only then do the buttons act.
  bool active_ = false;
};

}  // namespace game
