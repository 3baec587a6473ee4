#pragma once
// The doctor's study, chapter 1's start room: the intro, the hanger fight,
// the three close-ups with their item steps, the card register puzzle, the
// dialog with the doctor and the escape.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_doctorstudy : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_doctorstudy/mod_doctorstudy";
  static constexpr std::string_view kRoom = "rm_doctorstudy";
  explicit rm_doctorstudy(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // ==== the room (rm_doctorstudy.cpp) ====

  // ==== close-ups and item steps (rm_doctorstudy_closeups.cpp) ====
  // Defines the three close-ups and registers their steps (Init, first).
  void InitCloseUps();

  // ==== card register puzzle (rm_doctorstudy_cardregister.cpp) ====
  // The puzzle's fixed data and its win subscriber (from InitCloseUps).
  void InitCardRegister();
  // Restores the puzzle from its record (Load).
  void LoadCardRegister();

 private:
  StorySteps steps_;
  // ---- private state: the room ----
  // ---- private state: close-ups ----
  // ---- private state: card register ----
};

}  // namespace game
