#include "game/levels/level3/rm_housegarden/granny_dialogs.h"

namespace game {

granny_dialogs::granny_dialogs(plat::Platform& p, StorySteps& steps) : plat_(p), steps_(steps) {}

void granny_dialogs::Init() { lipsync_.clear(); }

void granny_dialogs::Begin(int num) { (void)num; }

void granny_dialogs::Phase(int num, int n) {
  (void)num;
  (void)n;
}

void granny_dialogs::Skip(int num) { (void)num; }

const std::string& granny_dialogs::Lipsync() const { return lipsync_; }

}  // namespace game
