#pragma once
// The hospital's store room behind the corridor's symbol lock: the cabinet
// (two number plates, the bag with its crab pocket and mermaid box, the
// nurse's note), the maid's clothes (the trunk box opened by the hairpin,
// the cart wheel the corridor's screwdriver frees) and the chest of drawers
// with the four-part lamp that reveals the medical scene's gate. The plain
// steps are rows of mod_clothesroom.json; here what computes: the plates'
// and the lamp's shared drop areas, the uses that wait for an earlier
// step, the hairpin that takes the seashell along, the doors' touch and the
// medical scene's box on entry.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_clothesroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_clothesroom/mod_clothesroom";
  static constexpr std::string_view kRoom = "rm_clothesroom";
  static constexpr std::string_view kCabinet = "zz_cabinet";
  static constexpr std::string_view kDrawers = "zz_cabinetwithdrawers";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_hospitalroom_env";
  static constexpr std::string_view kMedical = "win_medical";
  // The four lamp parts, any order, all onto one area.
  static constexpr std::string_view kLampArea = "obj_cabinetwithdrawers_use_bulb";
  static const std::vector<std::string_view>& LampParts();

  explicit rm_clothesroom(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // Bound by scene data.
  void use_lamp_part(std::string_view step);
  void use_crabamulet();
  void use_mermaidfigurine();
  void get_sharphairpin();
  void touch_cabinet_doors();
  void touch_lamp();
  void show_note(const std::string& note);
  void hide_note();

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  // A use that the row's place takes only once `after` is done.
  void UseAfter(std::string_view step, std::string_view after);
  // Every lamp part done, or the three besides `except`.
  bool LampDone(std::string_view except = {}) const;
  void LampBeg();
  void LampLit();
  void PlatesBeg();
  void PlatesEnd();

  StorySteps steps_;
};

}  // namespace game
