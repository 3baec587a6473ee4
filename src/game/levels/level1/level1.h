#pragma once
// Chapter 1: its widgets, rooms, map rooms, close-up open points and
// progress lists, then the shell's chapter load.
#include <string_view>

#include "game/module_base.h"

namespace game {

struct GameHub;

class level1 : public ChapterModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_level1";
  static constexpr std::string_view kStartRoom = "rm_doctorstudy";
  explicit level1(plat::Platform& p);
  void Start(const plat::Value& param) override;

  // Set at every start; the credits read it by name ("in_progress").
  bool in_progress = false;

 private:
  // The chapter's tables: rooms, map rooms, open points, progress lists.
  void Init();
};

// Chapter 1's progress names and the hint's prerequisite lists
// (level1_progress.cpp).
void Level1ProgressLists(GameHub& g);

}  // namespace game
