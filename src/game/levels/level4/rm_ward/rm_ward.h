#pragma once
// The ward, where Anna lies in bed: her four dialogs (anna_dialogs.h) start
// at the first click on her and each time the things she asked for lie on
// her bed; the food tray, the clock and the drawer unit open as close-ups
// once the first dialog has ended, and the drawer unit, with the four puzzle
// parts fitted, leads into the scales. The plain steps are rows of
// mod_ward.json; here what computes: the dialogs' openers, the bed's uses
// that wait for their companions, the puzzle parts' fitting, the gets and
// uses that take something along, and the tongs and the wrench, which also
// serve the bench of the nurse's house and the broken dog case.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_ward/anna_dialogs.h"
#include "game/module_base.h"

namespace game {

class rm_ward : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_ward/mod_ward";
  static constexpr std::string_view kRoom = "rm_ward";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_mermaidsward_env";
  static constexpr std::string_view kFirstEntry = "opn_ward";
  static constexpr std::string_view kFirstCaption = "ward_open";

  explicit rm_ward(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  anna_dialogs& Dialogs() { return dialogs_; }

  // Bound by scene data.
  void clk_wardfirst();
  void use_volunteersign();
  void use_woolball() { BedUse("use_woolball"); }
  void use_knittingneedles() { BedUse("use_knittingneedles"); }
  void use_unfinishedsocks() { BedUse("use_unfinishedsocks"); }
  void use_lvl4pen() { BedUse("use_lvl4pen"); }
  void use_lvl4notebook() { BedUse("use_lvl4notebook"); }

 private:
  // A thing on the bed: its sprite fades in; the last of its group opens
  // the next dialog, whose end runs this step's end part.
  void BedUse(std::string_view step);

  StorySteps steps_;
  anna_dialogs dialogs_;
};

}  // namespace game
