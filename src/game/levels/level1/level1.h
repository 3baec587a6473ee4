#pragma once
// Chapter 1: its widgets, rooms, map rooms, close-up open points and
// progress lists, then the shell's chapter load.
#include <string_view>

#include "game/module_base.h"

namespace game {

class level1 : public ChapterModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_level1";
  explicit level1(plat::Platform& p);
  void Start(const plat::Value& param) override;

  // Set at every start; the credits read it by name ("in_progress").
  bool in_progress = false;
};

}  // namespace game
