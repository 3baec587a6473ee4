#pragma once
// Granny's three dialogs in the house garden, on the character dialog
// routine: the first one ends in her flashback, the second in the amulet's
// recipe she holds out, the third in the magic onion. The room opens each
// one (music, figure, fade) and calls Begin at the end of the fade; the
// pick-ups from her hand and the subscribers of the end events are the
// room's.
//
// Wiring, in the owning room:
// - a member `granny_dialogs dialogs_{plat_, steps_};`
// - its constructor: dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
// - its Init: dialogs_.Init() first thing.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game {

class granny_dialogs {
 public:
  static constexpr std::string_view kRoom = "rm_housegarden";
  // The operation the continue buttons call: Phase(num, n).
  static constexpr std::string_view kPhaseOp = "granny_dialogs.Phase";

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

  // Phrase n (from 1) of dialog num (1 to 3); past the last one its end.
  void Phase(int num, int n);
  void skip_dlg_granny1() { Skip(1); }
  void skip_dlg_granny2() { Skip(2); }
  void skip_dlg_granny3() { Skip(3); }

 private:
  void Skip(int num);

  plat::Platform& plat_;
  StorySteps& steps_;
  std::string lipsync_;
};

}  // namespace game
