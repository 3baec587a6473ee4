#pragma once
// A plain picture list of a hidden-object scene: its items on the item
// panel, their shadows, the snapshots a replay lays the scene out from, and
// what `look` tells of it. The scene module keeps its own entry, reward and
// find; the objects are "spr_<scene>_<item>", their shadows
// "spr_<scene>_<item>_shadow" and their panel pictures "itm_<scene>_<item>".
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"

namespace plat {
class Platform;
}

namespace game {

class PictureList {
 public:
  // `shadows` says, item by item, which cast a shadow.
  PictureList(plat::Platform& p, std::string_view scene, std::vector<std::string> items, std::vector<int> shadows);

  std::string Object(std::string_view item) const;
  std::string Entry(std::string_view item) const;
  std::string Shadow(std::string_view item) const;
  const std::vector<std::string>& Items() const { return items_; }

  // The tasks and the snapshots of the scene as it is laid out now (Init).
  void Take();
  // The item panel with the list, the found ones marked by the panel.
  void ShowPanel();
  // A find of `item`: its shadow goes; false (one seam line naming `module`)
  // for a name that is no item of the list.
  bool Found(std::string_view module, std::string_view item);
  // A replay's layout: the objects and their panel pictures back; every
  // shadow, or only the missing ones.
  void Restore(bool missing_shadows_only);
  // "<title>: won", or how many are left and where each one in reach lies.
  std::vector<std::string> ViewState(std::string_view title, bool won) const;

 private:
  struct Task {
    std::string name;
    int count = 1;
    int marked = 0;
    std::vector<std::string> list;
  };
  plat::Platform& plat_;
  std::string scene_;
  std::vector<std::string> items_;
  std::vector<int> shadows_;
  std::vector<Task> tasks_;
  HoSnapshots start_;        // the objects to find
  HoSnapshots start_items_;  // their panel pictures
  HoSnapshots start_sh_;     // the shadows
};

}  // namespace game
