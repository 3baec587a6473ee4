#include "game/levels/menu/menu.h"

#include "game/levels/common/chapter_file.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

menu::menu(plat::Platform& p) : ChapterModule(p) {}

void menu::Start(const plat::Value& param) {
  if (!plat_.modules().Get<common>("common") || !plat_.modules().Get<interface>("interface")) return;
  // No inventory bar, skip button, map, guide or menu button here (a replayed
  // minigame has no skip); the hint button waits, unseen, for a replayed
  // hidden-object scene.
  chapter::Start(plat_, kChapter, param);
}

}  // namespace game
