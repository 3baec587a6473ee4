#pragma once
// Hints of the gameplay core: what the hint button points at and whether the
// press spends the charge, the comet, glows and particles that point, and the
// pair hints of pair scenes. Owned by `common_impl`, which keeps the public
// operations and hands them here.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace game {

class common_impl;

class Hints {
 public:
  Hints(plat::Platform& p, common_impl& core) : plat_(p), core_(core) {}

  // The hint's own marks, afresh at every start: the progress name the
  // teleport hint dialog was opened for (none while it is not up), and the
  // inventory items whose hint particles are running.
  struct Marks {
    std::optional<std::string> dialog;
    std::set<std::string, std::less<>> items;
  };
  Marks marks;

  void ButtonHint_Click(bool hint_state);
  void HoHint_NoObjects();
  std::optional<std::string> FindCurrentHintPlace(std::string_view place);
  void CheckRoomState(std::string_view prg_name, std::string_view place, bool scroll = false);
  void CheckHintType(std::string_view prg_name, bool scroll = false);
  std::optional<std::string> CheckScrollSubroomHintPos(std::string_view zz_name, int orient, std::string_view place);
  void HintShowPlace(std::string_view place, std::string_view prg_name = {}, bool double_hint = false,
                     bool no_sound = false);
  void HintShowAnim(std::string_view item);
  void HoDoubleHintShow();
  bool HasDoubleHint(std::string_view ho_short_name) const;
  // What the effects still on screen point at, for the view: each a pair of
  // the object and "place" (a comet's or a glow's target) or "item" (a bar
  // item in particles).
  std::vector<std::pair<std::string, std::string>> Pointed() const;

 private:
  plat::Platform& plat_;
  common_impl& core_;
  // Effect holder -> the place it points at; an entry counts while its
  // holder exists.
  std::map<std::string, std::string, std::less<>> pointing_;
};

}  // namespace game
