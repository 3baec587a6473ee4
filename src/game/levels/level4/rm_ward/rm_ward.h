#pragma once
// The ward, where Anna lies in bed: her four dialogs (anna_dialogs.h) start
// at the first click on her and each time the things she asked for lie on
// her bed; the food tray, the clock and the drawer unit open as close-ups
// once the first dialog has ended, and the drawer unit, with the four puzzle
// parts fitted, leads into the scales. The plain steps are rows of
// mod_ward.json; here what computes: the dialogs' openers, the bed's uses
// that wait for their companions, the puzzle parts' fitting, the takes that
// turn their sprite first, and the tongs and the wrench, whose one drop
// serves places outside the ward too (the bench of the nurse's house, the
// broken dog case).
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_ward/anna_dialogs.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class rm_ward : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_ward/mod_ward";
  static constexpr std::string_view kRoom = "rm_ward";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_mermaidsward_env";
  static constexpr std::string_view kFirstEntry = "opn_ward";
  static constexpr std::string_view kFirstCaption = "ward_open";
  static constexpr std::string_view kFoodTray = "zz_foodtray";
  static constexpr std::string_view kScales = "mg_boxdoors";
  // The nurse's house, where the tongs' second place is.
  static constexpr std::string_view kNurseHouse = "rm_nearnurseshouse";
  // The flying sprites' turn before their take, in radians.
  static constexpr double kKnifeAngle = 0.8185;
  static constexpr double kForkAngle = 1.073;
  static constexpr double kRodAngle = -2.6235;

  explicit rm_ward(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  StorySteps& BenchSteps() { return bench_; }
  anna_dialogs& Dialogs() { return dialogs_; }

  // Bound by scene data.
  void clk_wardfirst();
  void use_volunteersign();
  void use_woolball() { BedUse("use_woolball"); }
  void use_knittingneedles() { BedUse("use_knittingneedles"); }
  void use_unfinishedsocks() { BedUse("use_unfinishedsocks"); }
  void use_lvl4pen() { BedUse("use_lvl4pen"); }
  void use_lvl4notebook() { BedUse("use_lvl4notebook"); }
  void use_puzzlepart();
  // The tray's rod and the bench of the nurse's house.
  void use_tongs();
  // The clock's bolt and, inside the broken dog case, its bolts.
  void use_wrench();
  void get_kitchenknife() { TurnAndTake("get_kitchenknife", "spr_foodtray_kitchenknife", kKnifeAngle); }
  void get_twotoothedfork() { TurnAndTake("get_twotoothedfork", "spr_foodtray_twotoothedfork", kForkAngle); }
  void get_longrod() { TurnAndTake("get_longrod", "spr_foodtray_longrod", kRodAngle); }

 private:
  void InitSubroom();
  // A thing on the bed: its sprite fades in; the last of its group opens
  // the next dialog, whose end runs this step's end part.
  void BedUse(std::string_view step);
  // Dialog 3's or 4's give pose, once every use of its group is done.
  void GivePoseAfter(int dialog);
  void TurnAndTake(std::string_view step, std::string_view sprite, double angle);
  void TongsOnBench();

  StorySteps steps_;
  // The parts the tongs' bench step plays in the nurse's house.
  StorySteps bench_;
  anna_dialogs dialogs_;
  // Dialog 3's and 4's give poses ("give_poses" of mod_ward.json).
  plat::Value poses_;
};

}  // namespace game
