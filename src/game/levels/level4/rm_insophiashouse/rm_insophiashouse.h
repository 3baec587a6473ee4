#pragma once
// Inside Sophia's house, the last room of the real world: the fireplace
// with its tile-swap puzzle (zz_abovefireplace.h), the phone table, the
// sofa with the dog under it, the chest with its falling-blocks puzzle
// (zz_lvl4chest.h) and the curtains before the dog area. The plain steps
// are rows of mod_insophiashouse.json; here what computes.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_insophiashouse/zz_abovefireplace.h"
#include "game/levels/level4/rm_insophiashouse/zz_lvl4chest.h"
#include "game/module_base.h"

namespace game {

class rm_insophiashouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_insophiashouse/mod_insophiashouse";
  static constexpr std::string_view kRoom = "rm_insophiashouse";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/aud_bedroom_env";
  static constexpr std::string_view kFirstEntry = "opn_insophiashouse";
  static constexpr std::string_view kFirstCaption = "insophiashouse_open";
  static constexpr std::string_view kChest = "zz_lvl4chest", kFireplace = "zz_abovefireplace";

  explicit rm_insophiashouse(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  lvl4_chest& Chest() { return chest_; }
  above_fireplace& Fireplace() { return fireplace_; }
  // The open puzzle in words.
  std::vector<std::string> ViewState();

 private:
  void InitSubroom();

  StorySteps steps_;
  lvl4_chest chest_;
  above_fireplace fireplace_;
};

}  // namespace game
