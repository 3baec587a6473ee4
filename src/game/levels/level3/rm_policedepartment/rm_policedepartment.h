#pragma once
// The police station: Red Riding Hood's two meetings, each ending with her
// holding something out (the backpack, then the last red hat page), the
// note with the safe's code, the gate to the safe and the way back out. The
// plain steps are rows of mod_policedepartment.json; here what computes:
// the first entry and its dialog, the second dialog's condition, the takes
// from her hand and the page's video back into the tale, with its re-entry
// for a game saved in between.
#include <array>
#include <string>
#include <string_view>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_policedepartment : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_policedepartment/mod_policedepartment";
  static constexpr std::string_view kRoom = "rm_policedepartment";
  static constexpr std::string_view kEnv = "assets/levels/level3/rm_policedepartment/audio/aud_policedepartment_env";
  static constexpr std::string_view kFigure = "obj_policedepartment_dialog_redhood";  // + 1 or 2
  static constexpr std::string_view kWaitCaption = "policedepartment_redhood_wait";
  // What the town holds that the way back would leave behind: the second
  // dialog, and with it the page and the return, waits for all of them.
  static constexpr std::array<std::string_view, 4> kBeforeReturn = {"get_redhatpage2", "get_redhatpage3",
                                                                    "get_wolffigurine", "get_oldpruners"};

  explicit rm_policedepartment(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  const CharacterDialog& Talk() const { return talk_; }

  // The figure (1 or 2) that holds its item out, 0 none: what the records say.
  int PendingFigure() const;
  // Everything the return needs from the town is taken.
  bool ReadyToReturn() const;

  // Bound by scene data.
  void get_redhatbackpack();
  void clk_redhood2();
  void get_redhatpage4();
  void skip_dlg_redhood1() { talk_.Skip("redhood1"); }
  void skip_dlg_redhood2() { talk_.Skip("redhood2"); }
  void Phase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }
  // The garden's map part of the return (the page's "then", at the video's end).
  void return_task();

  // Red Riding Hood's figure `num` fades in and her dialog begins.
  void dialog_redhood_open(int num);

 private:
  void Entry();
  // After the talk, played or skipped: the giving animation under the
  // lock, then the dialog's end part and the item held out.
  void HandOver(int num);
  // The video back into the tale; at its end `before_switch`, the garden's
  // map part, the station tinted black and the garden.
  void BackToTale(StorySteps::Part before_switch);

  StorySteps steps_;
  CharacterDialog talk_;
};

}  // namespace game
