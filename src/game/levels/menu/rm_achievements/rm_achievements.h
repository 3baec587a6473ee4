#pragma once
// The achievements room, in the menu chapter and over a chapter: the 25
// achievements of the profile in their earned or not-earned look, the ones
// earned since the last visit lit up, and a popup with the name and
// description of the slot under the pointer. The flower counter stands over
// it while it is open.
//
// Named operations: Exit, Hide, AreaEnter (num, inside), AreaTap (num), MouseEnterBack,
// MouseLeaveBack; SetFromIntBonus [flag]; the fields in_rm_acievements (no
// args: the value; [flag] sets it) and from_int_bonus (no args).
#include <array>
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_achievements : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr std::string_view kRoom = "rm_achievements";
  static constexpr int kSlots = 25;
  // Slots 20 to 25: the flower achievements, in rising order of flowers.
  static constexpr int kFirstFlowerSlot = 20;
  static constexpr std::string_view kEnvSound = "assets/levels/common/audio/aud_achivementsroom_env";
  static constexpr std::string_view kNewSound = "assets/levels/common/audio/aud_achive_new";
  static constexpr std::string_view kInputTimer = "tmr_achievements_input";
  static constexpr std::string_view kExitFocus = "spr_achievements_exit_focus";
  static constexpr double kPopupHold = 3;
  // The achievement names in display order: slot n shows entry n - 1.
  static constexpr std::array<std::string_view, kSlots> kNames = {
      "one_ho_without_hint",   "three_ho_without_hint", "five_ho_without_hint",    "ten_ho_without_hint",
      "all_ho_without_hint",   "three_ho_three_min",    "five_ho_three_min",       "ten_ho_three_min",
      "three_item_ho",         "five_item_ho",          "ten_item_ho",             "one_ho_less_one_min",
      "one_ho_more_ten_min",   "one_mg_without_skip",   "three_mg_without_skip",   "seven_mg_without_skip",
      "fifteen_mg_without_skip", "all_mg_without_skip", "one_mg_less_one_min",     "collect_1_flower",
      "collect_5_flowers",     "collect_15_flowers",    "collect_30_flowers",      "collect_100_flowers",
      "collect_200_flowers"};

  explicit rm_achievements(plat::Platform& p);
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // Back to the extras room in the menu chapter, else to the game room.
  void Exit();
  void Hide() { Exit(); }
  void AreaEnter(int num, int inside);
  // A finger cannot hover: on a touch device a tap asks for the popup.
  void AreaTap(int num);
  void MouseEnterBack();
  void MouseLeaveBack();

  // True while the room is shown; the extras room reads and clears it.
  bool in_rm_acievements = false;
  // Set by the flower counter before it enters the room.
  bool from_int_bonus = false;

 private:
  bool InChapter() const;
  // The slot's achievement record {count, seen, threshold}; nullptr when the profile has none.
  plat::Value* Record(int slot) const;
  bool Earned(int slot) const;
  void SetPopupEnabled(bool on);
  void StartFx(int slot);
};

}  // namespace game
