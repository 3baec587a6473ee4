#pragma once
// The fridge scene: thirteen pictures on the item panel, seven in view at a
// time, each found by a click in the fridge. The win gives the hook. Also
// replayed from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/picture_list.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_infridge : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/ho_infridge/mod_infridge";
  static constexpr std::string_view kRoom = "ho_infridge";
  static constexpr std::string_view kWin = "win_infridge";
  static constexpr std::string_view kGate = "gho_kitchen_infridge";
  static constexpr std::string_view kExit = "grm_infridge_kitchen";
  // The panel's order; `kShadows` says which of them cast a shadow.
  static constexpr std::array<std::string_view, 13> kItems = {"shrimp",      "ginger", "cheese", "iceform", "coconut",
                                                              "thermometer", "corn",   "donut",  "icefigure", "cake",
                                                              "spoon",       "lemon",  "hook"};
  static constexpr std::array<int, 13> kShadows = {0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0};
  explicit ho_infridge(plat::Platform& p);

  void Init() override;
  void Load() override {}
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // A click on the object of `item` ("shrimp" to "hook").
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
