#pragma once
// A hidden-object scene of one stage whose things all stand on the panel at
// once, each found by a click on "spr_<short>_<task>": the fisherman's hut
// and the bas-relief. Its win is the room's task; a replay restores the
// scene as laid out at Init.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"

namespace game {

class ListScene : public RoomModule {
 public:
  struct Config {
    HoScene::Names names;
    std::string env;    // the ambience
    std::string words;  // the scene's name in the player's look ("fisherman's hut")
    std::string reward_words;  // the string of what the story's win gives, for the reward window's look
    std::vector<std::string_view> tasks;
    // The win's instant part, also at every chapter load; it must not hold the module.
    std::function<void(plat::Platform&)> reward;
  };

  ListScene(plat::Platform& p, Config c);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // A click on the object of `task`.
  void ItemFound(std::string_view task);
  void HoComplete();

  // What a player sees of the scene, in words: the things left and where.
  std::vector<std::string> ViewState();

  std::string Object(std::string_view task) const { return "spr_" + c_.names.short_name + "_" + std::string(task); }
  const HoScene& Scene() const { return ho_; }

 private:
  bool IsTask(std::string_view task) const;

  Config c_;
  HoScene ho_;
  // The things as laid out at Init, for each replay.
  HoSnapshots start_;
};

}  // namespace game
