#include "game/levels/menu/menu.h"

#include <optional>
#include <string>

#include "game/shared/common.h"
#include "platform/platform.h"

namespace game {

menu::menu(plat::Platform& p) : ChapterModule(p) {}

void menu::Start(const plat::Value& param) {
  common* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  std::optional<std::string> from_game;
  if (param.is_string()) from_game = param.get<std::string>();
  shell->MenuLoad(from_game, {"rm_intro", "rm_obb", "rm_menu", "rm_extra", "rm_achievements", "rm_collectable",
                              "rm_credits", "rm_moregames", "rm_sequel"});
  shell->ProjectSet();
}

}  // namespace game
