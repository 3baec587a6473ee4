#pragma once
// Before the gingerbread house: the window with the duster and, at last, the
// hot water that opens it; the well with the fire stone, the bucket, the
// watering can and a rune-stone piece; the spiked bush that the pegs, the
// duster and the pyramid open for the dirty torch, the cuffs and the
// feather. The plain steps are rows of mod_neargingerbreadhouse.json; here
// what computes: the first entry with its video, the drops that wait for an
// earlier step, the takes that bring a second item along, the touches that
// swap a resting animation for an action, and the rift's gate picture.
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_neargingerbreadhouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_neargingerbreadhouse/mod_neargingerbreadhouse";
  static constexpr std::string_view kRoom = "rm_neargingerbreadhouse";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_neargingerbreadhouse_env";
  static constexpr std::string_view kFirstEntry = "opn_neargingerbreadhouse";
  static constexpr std::string_view kVideo = "assets/levels/level4/rm_neargingerbreadhouse/vid_windowsilhouettes";
  static constexpr std::string_view kVideoMusic =
      "assets/levels/level4/rm_neargingerbreadhouse/audio/aud_windowsilhouettes";
  static constexpr std::string_view kFirstCaption = "neargingerbreadhouse_open";
  static constexpr int kCollectable = 11;

  explicit rm_neargingerbreadhouse(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // Bound by scene data.
  void use_duster() { UseAfter("use_duster"); }
  void use_pyramid() { UseAfter("use_pyramid"); }
  void get_fullwateringcan() { TakeAlong("get_fullwateringcan", "get_runestone2"); }
  void get_gargoylecuffs() { TakeAlong("get_gargoylecuffs", "get_eaglefeather"); }
  // 1 before the pegs (their caption), any other number after (the duster's).
  void touch_bush(int num);
  void touch_well_rope();

 private:
  // A drop whose place waits for earlier steps of the bush.
  void UseAfter(std::string_view step);
  // A take that brings `along` with it when that is still there.
  void TakeAlong(std::string_view step, std::string_view along);
  StorySteps steps_;
};

}  // namespace game
