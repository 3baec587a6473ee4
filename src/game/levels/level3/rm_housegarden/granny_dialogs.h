#pragma once
// Granny's three dialogs in the house garden, on the character dialog
// routine (their phrases: the "dialogs" table of mod_housegarden.json). The
// first one ends in her flashback and the red hat page held out, the second
// in the amulet's recipe, the third in the magic onion. The room opens each
// one (music, figure, fade) and calls Begin at the end of the fade; the
// pick-ups from her hand and the subscribers of the end events are the
// room's. Her figure stays the core's current dialog after the end, skipped
// or not: the pick-up clears it.
//
// Wiring, in the owning room:
// - a member `granny_dialogs dialogs_{plat_, steps_};`
// - its constructor: dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
// - its Init: dialogs_.Init() first thing.
#include <string>
#include <string_view>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game {

class granny_dialogs {
 public:
  static constexpr std::string_view kRoom = "rm_housegarden";
  static constexpr std::string_view kPath = "assets/levels/level3/rm_housegarden/mod_housegarden";
  // The operation the timer and the continue buttons call: Phase(dialog, n).
  static constexpr std::string_view kPhaseOp = "granny_dialogs.Phase";
  static constexpr std::string_view kFlashback = "grannyflashback";

  explicit granny_dialogs(plat::Platform& p, StorySteps& steps);

  template <class Binder>
  void BindTo(Binder&& bind) {
    bind("skip_dlg_granny1", &granny_dialogs::skip_dlg_granny1);
    bind("skip_dlg_granny2", &granny_dialogs::skip_dlg_granny2);
    bind("skip_dlg_granny3", &granny_dialogs::skip_dlg_granny3);
    bind(std::string(kPhaseOp), &granny_dialogs::Phase);
  }

  void Init();          // dlg_lipsync = "" (the room's Init calls it first thing)
  void Begin(int num);  // dialog_granny1_beg / 2_beg / 3_beg, at the end of the figure's fade-in
  const std::string& Lipsync() const;

  // Phrase n (from 1) of the dialog "granny1" to "granny3"; past the last one its end.
  void Phase(std::string_view dialog, int n);
  void skip_dlg_granny1() { talk_.Skip("granny1"); }
  void skip_dlg_granny2() { talk_.Skip("granny2"); }
  void skip_dlg_granny3() { talk_.Skip("granny3"); }

  // The dialog that runs ("" none) and its table.
  const std::string& Running() const { return talk_.Running(); }
  const CharacterDialog& Talk() const { return talk_; }

 private:
  // Dialog 1: the flashback, played or skipped, then the give step.
  void Flashback();
  // Dialogs 2 and 3: the giving animation under the lock, then the end
  // events.
  void HandOver(int num);

  plat::Platform& plat_;
  StorySteps& steps_;
  CharacterDialog talk_;
};

}  // namespace game
