#include "game/shared/chapter_jump.h"

#include "game/shared/common.h"

namespace game {
namespace {

bool Built(plat::Platform& p, const std::string& chapter) {
  const std::string path = "assets/levels/" + chapter + "/mod_" + chapter;
  if (!chapter.empty() && chapter.find('/') == std::string::npos && p.modules().IsRegistered(path)) return true;
  // Today a switch there would leave an empty screen.
  p.trace().Log("[common] no chapter module for " + chapter + ": the jump is refused");
  return false;
}

}  // namespace

bool JumpToChapter(plat::Platform& p, const std::string& chapter) {
  if (!Built(p, chapter)) return false;
  auto* shell = p.modules().Get<common>("common");
  if (!shell) {
    p.trace().Log("[common] no shell: the jump to " + chapter + " is refused");
    return false;
  }
  // The chapter load clears the progress and the saved room for a start
  // named by a function key; the jump takes the key that starts it plainly.
  for (int n = 1; n <= 12; ++n) {
    const common::StartPoint* sp = shell->FindStartPoint("F" + std::to_string(n));
    if (sp && sp->level == chapter && !sp->prg_elem && !sp->startroom) {
      shell->LevelSwitch(chapter, std::to_string(n));
      return true;
    }
  }
  p.trace().Log("[common] no function key starts " + chapter + " afresh: the jump is refused");
  return false;
}

bool JumpByFunctionKey(plat::Platform& p, int n) {
  auto* shell = p.modules().Get<common>("common");
  if (!shell) return false;
  const common::StartPoint* sp = shell->FindStartPoint("F" + std::to_string(n));
  if (!sp || !Built(p, sp->level)) return false;
  shell->LevelSwitch(sp->level, std::to_string(n));
  return true;
}

}  // namespace game
