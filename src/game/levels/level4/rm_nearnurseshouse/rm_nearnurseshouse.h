#pragma once
// The street before the nurse's house in the real world: the postbox (the
// mailbox the cross key opens, the ship the nail puller frees), the bench
// with the hungry cat and the box that two bows open, the jack-o'-lantern
// with its carving puzzle (zz_jackpumpkin.h), the house door and the niche
// of the two figurines that leads into the loops. The plain steps are rows
// of mod_nearnurseshouse.json; here what computes: the bows and the
// figurines, whose second one does more, the knife that shows the puzzle's
// buttons, the door's touch that takes the wire along, and the keyholder's
// star that waits for all three shell parts.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_nearnurseshouse/zz_jackpumpkin.h"
#include "game/module_base.h"

namespace game {

class rm_nearnurseshouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_nearnurseshouse/mod_nearnurseshouse";
  static constexpr std::string_view kRoom = "rm_nearnurseshouse";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_lvl4nearhospital_env";
  static constexpr std::string_view kFirstEntry = "opn_nearnurseshouse";
  static constexpr std::string_view kFirstCaption = "nearnurseshouse_open";
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_nearnurseshouse/audio/";
  static constexpr std::string_view kJack = "zz_jackpumpkin";

  explicit rm_nearnurseshouse(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  jack_pumpkin& Jack() { return jack_; }
  // The open jack-o'-lantern's face in words.
  std::vector<std::string> ViewState();

  // Bound by scene data.
  void use_pinkbow() { BowUse(true); }
  void use_bluebow() { BowUse(false); }
  void use_angelfigurine() { FigurineUse(true); }
  void use_devilfigurine() { FigurineUse(false); }
  void use_kitchenknife();
  void touch_lvl4housedoor();
  void touch_figurines_cover();

 private:
  void InitSubroom();
  void BoxOpenLook();
  void NicheOpenLook();
  // The first figurine alone: its own picture in the room's view.
  void FigurineLook(bool angel);
  void BowUse(bool pink);
  void FigurineUse(bool angel);
  // The second figurine: the covers slide apart, then into the loops.
  void OpenNiche(bool angel);

  StorySteps steps_;
  jack_pumpkin jack_;
};

}  // namespace game
