#pragma once
// Chapter 1: its file (assets/levels/level1/chapter.json) holds the widgets,
// rooms, map, close-ups, progress names, gates and tutorials; the module
// runs it and keeps what computes.
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class level1 : public ChapterModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_level1";
  static constexpr std::string_view kChapter = "level1";
  explicit level1(plat::Platform& p);
  void Start(const plat::Value& param) override;

  // The follow-ups of the tutorials whose OK computes where the next one goes.
  void TutorialNext(const std::string& tutorial);

  // Set at every start; the credits read it by name ("in_progress").
  bool in_progress = false;
};

}  // namespace game
