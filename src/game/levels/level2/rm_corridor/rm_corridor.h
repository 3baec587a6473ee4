#pragma once
// The hospital corridor, the hub of the hospital: the nurse at her desk, the
// medical cart, the store-room door with its card reader and symbol lock,
// the ward door of room 13 and the lift with its emergency panel. The plain
// steps are rows of mod_corridor.json; here what computes: the first entry
// and the huntsman's arrival, the floor indicator's blink (once per start of
// the chapter), the emergency key that the panel takes only after the
// huntsman, the card that takes spider leg 2 along, the puzzles' wins as the
// room shows them, and the nurse (rm_corridor_nurse.cpp): her first look,
// the pills and their video.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_corridor/medicalcart.h"
#include "game/levels/level2/rm_corridor/clothesroomdoor.h"
#include "game/levels/level2/rm_corridor/liftpanel.h"
#include "game/module_base.h"

namespace game {

class rm_corridor : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_corridor/mod_corridor";
  static constexpr std::string_view kRoom = "rm_corridor";
  static constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_corridor_env";
  static constexpr std::string_view kHunterEnv = "assets/levels/common/audio/audio2/aud_hunter_env";
  static constexpr std::string_view kNurse = "zz_nurse";
  static constexpr std::string_view kMedicalCart = "zz_medicalcart";
  static constexpr std::string_view kClothesRoomDoor = "zz_clothesroomdoor";
  static constexpr std::string_view kLiftPanel = "zz_liftpanel";
  static constexpr std::string_view kFloorBlink = "spr_corridor_elevator_floor_2";
  static constexpr std::string_view kHuntsmanVideo = "assets/levels/level2/rm_corridor/vid_huntsmaninelevator";
  static constexpr std::string_view kPillsVideo = "assets/levels/level2/rm_corridor/vid_mermaidsward";

  explicit rm_corridor(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  // The medical cart's close-up (medicalcart.h).
  medicalcart_view& Cart() { return cart_; }
  std::vector<std::string> ViewState() const;

  // Bound by scene data: the drops whose live part computes.
  void use_lvl2sleepingpills();
  void use_accesscard();
  void use_emergencykey();

  // The lock and the switch board start once the card is in and the cover
  // is off.
  void StartDoorLock();
  void StartLiftPanel();

  // Whether the floor indicator's blink has been started since the chapter
  // was loaded.
  bool FloorBlinking() const { return floor_blinking_; }

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  void InitWins();

  // The first entry, then the huntsman when the emergency key has just been
  // taken.
  void EntryBranch();
  void HuntsmanArrives();
  void HuntsmanGone();
  void StartFloorBlink();

  // ---- the nurse (rm_corridor_nurse.cpp) ----
  void InitNurse();
  void NursePreOpen();
  void NurseOpen();
  void PillsFallAsleep();
  void PillsVideo();
  void PillsDone();

  StorySteps steps_;
  medicalcart_view cart_;
  bool floor_blinking_ = false;
  // The lift panel's and the door lock's boards (rm_corridor_panels.cpp).
  void BindPanels();
  void InitPanels();
  liftpanel_view lift_;
  clothesroomdoor_view lock_;
};

}  // namespace game
