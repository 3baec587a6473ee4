#pragma once
// The place before the police station: the window with the star, Themis's
// statuette with her broken face, the badge base by the door, the scroll on
// the wall and the station door, which opens once the scroll has given up
// its page. The plain steps are rows of mod_nearpolicedepartment.json; here
// the first entry and the scroll's two map tasks.
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_nearpolicedepartment : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_nearpolicedepartment/mod_nearpolicedepartment";
  static constexpr std::string_view kRoom = "rm_nearpolicedepartment";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_nearpolicedepartment_env";
  static constexpr std::string_view kFirstEntry = "opn_nearpolicedepartment";
  static constexpr std::string_view kScrollWin = "win_onscroll";
  static constexpr std::string_view kPage = "get_redhatpage3";
  static constexpr std::string_view kStationDoor = "grm_nearpolicedepartment_policedepartment";

  explicit rm_nearpolicedepartment(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

 private:
  StorySteps steps_;
};

}  // namespace game
