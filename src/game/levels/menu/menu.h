#pragma once
// The menu chapter: the widgets the menu rooms and replays need, then the shell's menu load.
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"

namespace game {

class menu : public ChapterModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/mod_menu";
  explicit menu(plat::Platform& p);
  void Start(const plat::Value& param) override;

  // The menu rooms in load order.
  static const std::vector<std::string>& Rooms();
  // The progress names of the replay type "secret" (56).
  static const std::vector<std::string>& SecretProgressNames();
};

}  // namespace game
