#pragma once
// The menu chapter: its file (assets/levels/menu/chapter.json) holds the
// widgets the menu rooms and replays need, the rooms, the progress names of
// the replays and the back button's way out of each menu room.
#include <string_view>

#include "game/module_base.h"

namespace game {

class menu : public ChapterModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/mod_menu";
  static constexpr std::string_view kChapter = "menu";
  explicit menu(plat::Platform& p);
  void Start(const plat::Value& param) override;
};

}  // namespace game
