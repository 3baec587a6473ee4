#pragma once
// The bonus chapter's inventory: the bar items of both worlds and the views
// of its thirteen compound items. The fairy-tale world's three (the
// travelers' bag, the dirty torch and the key bunch with its pair puzzle)
// are here; the real world's ten are in groups of their own
// (inventory4_group.h), which the module asks in turn.
//
// The module keeps no state between chapter starts: the story flags, the
// key bunch's saved record and the views' objects tell where each item
// stands. The steps inside the views are rows of the scene data's table,
// each done in the view its `zz` names; C++ holds the drop tests, the parts
// that depend on the item's other part (the sharp stone serves two items,
// the torch takes its stones in either order), the takes, which close the
// view, and the close functions, which hand out what is finished but was
// left in the view.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/compound_views.h"
#include "game/levels/level4/inventory4_group.h"
#include "game/levels/level4/keybunch_board.h"
#include "game/module_base.h"

namespace game {

class inventory4 : public plat::Module {
  // The groups bind their operations on the module.
  friend class Inventory4Group;

 public:
  static constexpr std::string_view kPath = "assets/levels/level4/mod_inventory4";
  static constexpr std::string_view kName = "inventory4";
  static constexpr std::string_view kRoom = kName;
  static constexpr std::string_view kHub = "inventory4_hub";
  // The record of the key bunch's puzzle (its flag and its saved board).
  static constexpr std::string_view kKeybunchWin = "win_keybunch";
  explicit inventory4(plat::Platform& p);
  ~inventory4() override;
  // Registers the frame and the views' steps; the chapter calls it once per
  // start, before the chapter load.
  void Init();

  // ---- drops ----
  // The sharp stone: the bag's cut first, else the torch's stone.
  void use_sharpstone();
  void use_firestone();

  // ---- the travelers' bag ----
  void touch_travelers_bag();
  void get_sculptorsset();

  // ---- the dirty torch ----
  // num 1 the player's click; 2 the flint's drop, 3 the sharp stone's, each
  // opening the closed torch before its own sequence under the same lock.
  void clk_dirtytorchopen(int num);
  void get_lvl4torch();

  // ---- the key bunch ----
  // The press on the key bunch in the bar: the puzzle drawn from its record, then the view.
  void OpenKeybunch();
  // A click on key `ind` (1..9) that carries pair number `num`.
  void Choosekey(int ind, int num);
  // The hover of key `ind`: 1 entering, 0 leaving.
  void FocusKey(int ind, int inout);
  void get_cagekey();
  // The cage key's cursor once it can be taken: 1 the cursor over it, 0 off it.
  void CageKeyCursor(int inout);

  // The close function of view "inv_complex_<x>", called as the view begins to close.
  void Close(std::string_view x);

  StorySteps* StepsOf(std::string_view step) { return views_.StepsOf(step); }
  StorySteps& Steps(std::string_view x) { return views_.Steps(x); }
  // The key bunch's board as it stands (read from the record at the last opening).
  const keybunch::Board& KeyBoard() const { return board_; }

  // The open view's state in words, for the player's look.
  std::vector<std::string> ViewItemState(std::string_view item) const;

  // A product's take: marked, its parts here, the sound, the view closed.
  void TakeProduct(std::string_view x, std::string_view step);

 private:
  void RegisterOps();
  void RegisterBag();
  void RegisterTorch();
  void Init_Keybunch();
  // A stone's sequence in the torch (`sharp`: the sharp stone, else the flint).
  void StoneSequence(bool sharp);
  void StoneDrop(bool sharp);
  void Alpha(std::string_view object, double a);

  // ---- the key bunch ----
  // The board from its record; `opening` starts a missing or unreadable one over.
  void ReadBoard(bool opening);
  void WriteBoard();
  void DrawKeys();
  void CheckWin();
  void WinLook();
  void FoundPair(int ind1, int ind2);
  // The shadows of key `key` whose other key is on the ring, on alpha keys {seconds, alpha}.
  void ShadowFade(int key, const std::vector<std::pair<double, double>>& keys);
  // Key `ind` lifted above the ring, or hung back on it.
  void Lift(int ind, bool up);

  mutable CompoundViews views_;
  std::vector<std::unique_ptr<Inventory4Group>> groups_;
  BoardRecord<keybunch::Board> record_;
  keybunch::Board board_{};
};

}  // namespace game
