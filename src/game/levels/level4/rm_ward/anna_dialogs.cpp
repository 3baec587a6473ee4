#include "game/levels/level4/rm_ward/anna_dialogs.h"

#include "platform/platform.h"

namespace game {

anna_dialogs::anna_dialogs(plat::Platform& p, StorySteps& steps)
    : plat_(p), steps_(steps), talk_(p, steps, std::string(kRoom), std::string(kPhaseOp)) {}

void anna_dialogs::Init() {
  talk_.Reset();
  start_func_.clear();
}

void anna_dialogs::Open(int) {}

void anna_dialogs::Begin(int) {}

void anna_dialogs::SetStartFunc(std::string item) { start_func_ = std::move(item); }

const std::string& anna_dialogs::Lipsync() const { return talk_.Lipsync(); }

void anna_dialogs::PreOpen() {}

void anna_dialogs::Open() {}

void anna_dialogs::Phase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }

void anna_dialogs::get_pandaseye2() {}

void anna_dialogs::get_puzzlepart4() {}

void anna_dialogs::get_socksforsophia() {}

void anna_dialogs::get_sophiasaddress() {}

}  // namespace game
