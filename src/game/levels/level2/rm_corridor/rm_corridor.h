#pragma once
// The hospital corridor, the hub of the hospital: the nurse at her desk, the
// medical cart, the store-room door with its card reader and symbol lock,
// the ward door of room 13 and the lift with its emergency panel. The plain
// steps are rows of mod_corridor.json; here what computes: the first entry,
// the huntsman's arrival, the floor indicator and the close-ups' tables.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_corridor/medicalcart.h"
#include "game/module_base.h"

namespace game {

class rm_corridor : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_corridor/mod_corridor";
  static constexpr std::string_view kRoom = "rm_corridor";
  static constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_corridor_env";
  static constexpr std::string_view kNurse = "zz_nurse";
  static constexpr std::string_view kMedicalCart = "zz_medicalcart";
  static constexpr std::string_view kClothesRoomDoor = "zz_clothesroomdoor";
  static constexpr std::string_view kLiftPanel = "zz_liftpanel";

  explicit rm_corridor(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  // The medical cart's close-up (medicalcart.h).
  medicalcart_view& Cart() { return cart_; }

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();

  StorySteps steps_;
  medicalcart_view cart_;
};

}  // namespace game
