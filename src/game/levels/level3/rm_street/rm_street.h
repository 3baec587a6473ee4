#pragma once
// The street, where the real world begins: the gateway with the eagle and a
// face part, the police car with the glue and the other face part, the
// barrier's wire, the shop window's old pruners, the fisherman's hut and,
// once its list is found, the way on to the police station. The plain steps
// are rows of mod_street.json; here what computes: the first entry, the
// face part's star (lit only with both pieces) and the hut's win.
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_street : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_street/mod_street";
  static constexpr std::string_view kRoom = "rm_street";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_street_env";
  static constexpr std::string_view kFirstEntry = "opn_street";
  static constexpr std::string_view kHutWin = "win_fishermans";
  static constexpr std::string_view kWayOn = "grm_street_nearpolicedepartment";
  static constexpr int kCollectable = 8;
  static constexpr int kDiaryPage = 8;

  explicit rm_street(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

 private:
  StorySteps steps_;
};

}  // namespace game
