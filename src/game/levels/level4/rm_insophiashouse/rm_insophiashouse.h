#pragma once
// Inside Sophia's house, the last room of the real world: the fireplace
// with the birds' clock and its tile-swap puzzle (zz_abovefireplace.h), the
// phone table, the sofa with the dog under it, the chest with its
// falling-blocks puzzle (zz_lvl4chest.h) and the curtains before the dog
// area. The plain steps are rows of mod_insophiashouse.json; here what
// computes: the feathers and the ornaments, whose second one does more, the
// lock part and the square that wait for something else, the dog's cage
// and the take of the dog that ends the real world, and the fireplace's
// gate, which turns inactive rather than going.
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
  static constexpr std::string_view kDogEnv = "assets/levels/common/audio/audio4/aud_dog_env";
  static constexpr std::string_view kFirstEntry = "opn_insophiashouse";
  static constexpr std::string_view kFirstCaption = "insophiashouse_open";
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_insophiashouse/audio/";
  static constexpr std::string_view kChest = "zz_lvl4chest", kFireplace = "zz_abovefireplace";
  // The curtains' drop places, the room's own beside its close-ups.
  static std::vector<std::string> CurtainPlaces();
  static constexpr std::string_view kFireplaceGate = "gzz_insophiashouse_abovefireplace";
  static constexpr std::string_view kVideo = "assets/levels/level4/rm_insophiashouse/vid_lvl4totales";
  static constexpr std::string_view kVideoMusic = "assets/levels/level4/rm_ingingerbreadhouse/audio/aud_lvl4_toreality";
  static constexpr std::string_view kBack = "rm_ingingerbreadhouse", kBackStep = "opn_ingingerbreadhousewithclues";
  static constexpr int kDogClue = 4, kDogCaseTask = 28, kCollectable = 12;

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
  // The dog taken and the gingerbread house not entered since.
  bool ReturnPending() const;

  // Bound by scene data.
  void use_eaglefeather() { FeatherUse(true); }
  void use_crowfeather() { FeatherUse(false); }
  void use_ornament1() { OrnamentUse(1); }
  void use_ornament2() { OrnamentUse(2); }
  void use_lockpart();
  void use_woodensquare();
  void use_dogcage();
  void get_brokendogcase();
  void get_rescueddog();
  void touch_birds();
  void touch_sofa_dog();
  void touch_table_drawer(int num);
  // The clues panel done with the dog's clue: the video back to the fairy tale.
  void play_return();

 private:
  void InitSubroom();
  void ClockOpenLook();
  void ChestOpenLook();
  void CurtainsOpenLook();
  void FeatherUse(bool eagle);
  void OrnamentUse(int num);

  StorySteps steps_;
  lvl4_chest chest_;
  above_fireplace fireplace_;
};

}  // namespace game
