#pragma once
// The collectables room, in the menu chapter and over a chapter: the twelve
// collectables, taken ones in full with their mirror image, the others as
// empty slots; one taken since the last visit is greeted by its effect, and
// a popup names the collectable under the pointer (and describes it once
// it is taken).
//
// Named operations: Exit, Hide, AreaEnter (num, inside), MouseEnterBack,
// MouseLeaveBack, and rm_collectable_state (no args: the list).
#include <string_view>
#include <vector>

#include "game/module_base.h"

namespace game {

class rm_collectable : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_collectable/mod_collectable";
  static constexpr std::string_view kRoom = "rm_collectable";
  static constexpr int kCollectables = 12;
  // Collectable 8 has a second picture.
  static constexpr int kTwoPictures = 8;
  static constexpr std::string_view kPopupTimer = "tmr_rm_collectable";
  static constexpr std::string_view kExitFocus = "spr_collectable_exit_focus";
  static constexpr double kPopupDelay = 1;
  static constexpr double kMirrorHint = 0.5;
  static constexpr double kMirrorTime = 1.2;

  explicit rm_collectable(plat::Platform& p);
  void Init() override;
  void PreOpen() override;
  void PreClose() override;
  void Close() override;

  // Back to the extras room in the menu chapter, else to the game room.
  void Exit();
  void Hide() { Exit(); }
  void AreaEnter(int num, int inside);
  void MouseEnterBack();
  void MouseLeaveBack();

  // One entry per collectable 1..12: 1 taken, 0 not.
  std::vector<int> rm_collectable_state;

 private:
  bool InChapter() const;
  bool Taken(int num) const;
  // Off for the first second of a visit.
  bool popup_enabled_ = false;
};

}  // namespace game
