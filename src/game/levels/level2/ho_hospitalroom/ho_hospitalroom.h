#pragma once
// The hospital-room scene: twelve pictures on the item panel, seven in view
// at a time, each found by a click in the room. The win gives the pile of
// sheets. Also replayed from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/picture_list.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_hospitalroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/ho_hospitalroom/mod_hospitalroom";
  static constexpr std::string_view kRoom = "ho_hospitalroom";
  static constexpr std::string_view kWin = "win_hospitalroom";
  static constexpr std::string_view kGate = "gho_nearhospital_hospitalroom";
  static constexpr std::string_view kExit = "grm_hospitalroom_nearhospital";
  static constexpr std::string_view kReward = "inv_pileofsheets";
  // The panel's order; `kShadows` says which of them cast a shadow.
  static constexpr std::array<std::string_view, 12> kItems = {"caduceus", "crutch", "funnel",      "glasses",
                                                              "glove",    "pills",  "sheets",      "skull",
                                                              "slipper",  "stethoscope", "syringe", "thermometer"};
  static constexpr std::array<int, 12> kShadows = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  // These start their flight to the panel this far to the right of where they lie.
  static constexpr double kFlightShift = 171;
  explicit ho_hospitalroom(plat::Platform& p);

  void Init() override;
  void Load() override {}
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // A click on the object of `item` ("caduceus" to "thermometer").
  void ItemFound(std::string_view item);
  void HoComplete();

  // What a player sees of the scene, in words: the panel's entries in view
  // and where each is to be found.
  std::vector<std::string> ViewState();

 private:
  void CreateNewObjects();

  HoScene ho_;
  PictureList list_;
};

}  // namespace game
