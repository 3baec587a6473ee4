#pragma once
// The forest thicket, the hub of chapter 2's forest: the path with the
// lianas (the way to the shore), the stone of tales (the way into the
// magic-stone ring), the signpost with its boards, skull and wolf's head,
// and the fence gates whose lock is the wolf puzzle (the way to the forest
// house). The plain steps are rows of mod_forestthicket.json; here what
// computes: the hammer's one drop for the signpost and the bridge base, the
// takes that happen only while their item is still there, the emblem's
// opening of the lock, the stones that need all three pieces, the boards'
// touch and the fence gates' ambience.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_forestthicket/fencegates.h"
#include "game/module_base.h"

namespace game {

class rm_forestthicket : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_forestthicket/mod_forestthicket";
  static constexpr std::string_view kRoom = "rm_forestthicket";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_forestthicket_env";
  static constexpr std::string_view kFenceEnv = "assets/levels/common/audio/audio2/aud_fencegates_env";
  static constexpr std::string_view kBridgeView = "inv_complex_bridgebase";

  explicit rm_forestthicket(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  // The table that holds the row `step`: the room's, or the bridge base's
  // view's, where the hammer's last strike is done.
  StorySteps* StepsOf(std::string_view step);

  // The hammer wherever it is dropped: the signpost's two places and the
  // bridge base's nails.
  void use_gnomeshammer();
  void use_wolffaceemblem();
  void use_shiningstone();
  // Taken by a click, by the first strike or by the fence door's touch.
  void get_scull();
  void get_shiningstone1();
  void touch_boards();
  void touch_fencedoor();

 private:
  void RegisterOps();
  void InitSteps();
  void DefineCloseUps();
  void FencegatesPreOpen();
  void FencegatesPreClose();
  // The thicket's loop alone, whatever played beside it.
  void ThicketEnv();
  // The wolf puzzle's first opening, at the end of the emblem step.
  void OpenPuzzle();
  // The way to the forest house once the wolves are done with.
  void win_fencegates_loc();
  void win_fencegates_task();

  // The hammer's strikes on the signpost.
  void FirstStrike();
  void SecondStrike();
  void DoubleStrike();
  void BridgeStrike();

  StorySteps steps_;
  StorySteps bridge_;
  // The wolf puzzle in the fence gates (fencegates.h).
  fencegates_view fence_;
};

}  // namespace game
