#pragma once
// The house garden: granny's three meetings, the way into the real world and
// back, the flowerbed (the pearl puzzle, then the tree grown from the
// poisoned seeds) and the robin statuette with its two copper feathers. The
// plain steps are rows of mod_housegarden.json; here what computes: the
// entries and their world switches, the dialog opener, the three takes from
// granny's hand (their parts one at a time), the recipe's hand-over, the
// drops that wait for an earlier step, the tree's growth, the touches with
// an argument or a draw, and the flowerbed's entry operations.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_housegarden/granny_dialogs.h"
#include "game/levels/level3/rm_housegarden/zz_flowerbed.h"
#include "game/module_base.h"

namespace game {

class rm_housegarden : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_housegarden/mod_housegarden";
  static constexpr std::string_view kRoom = "rm_housegarden";
  static constexpr std::string_view kAudio = "assets/levels/level3/rm_housegarden/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_housegarden_env";
  static constexpr std::string_view kFlowerbed = "zz_flowerbed";
  static constexpr std::string_view kStatuette = "zz_robinstatuette";
  static constexpr std::string_view kFigure = "obj_housegarden_dialog_granny";  // + 1, 2 or 3

  explicit rm_housegarden(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  flowerbed_view& Flowerbed() { return flowerbed_; }
  granny_dialogs& Dialogs() { return dialogs_; }
  std::vector<std::string> ViewState() const;

  // The figure (1 to 3) that holds an item out, 0 none: what the records say.
  int PendingFigure() const;

  // Bound by scene data.
  void clk_housegardenfirst();
  void get_redhatpage1();
  void get_magicamuletrecipe();
  void get_magiconion();
  void use_runescoop() { UseAfter("use_runescoop"); }
  void use_poisonedseeds() { UseAfter("use_poisonedseeds"); }
  void use_cauldronwtihfertilizer() { UseAfter("use_cauldronwtihfertilizer"); }
  void use_copperfeather() { UseAfter("use_copperfeather"); }
  void use_teleportamulet();
  void touch_bush();
  // 1 the untouched ground, any other number the dug hole.
  void touch_ground(int num);
  void touch_robin();
  void touch_housegarden_wolf();
  // The bush is cut inside the open close-up: the pearls can be played.
  void FlowerbedStart() { flowerbed_.Start(); }

  // Granny's figure `num` comes into the garden and her dialog begins.
  void dialog_granny_open(int num);

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  void Entry();
  // The video into the real world; at its end `before_switch`, the garden
  // tinted black and the street.
  void GoToReality(StorySteps::Part before_switch);
  // A use whose place waits for an earlier step (or both feathers).
  void UseAfter(std::string_view step);
  void GrowTree(StorySteps::Part done);
  void RecipeHandOver();

  StorySteps steps_;
  flowerbed_view flowerbed_;
  granny_dialogs dialogs_;
};

}  // namespace game
