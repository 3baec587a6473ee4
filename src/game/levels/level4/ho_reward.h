#pragma once
// The bonus chapter's hidden-object scenes end in the reward window, which
// shows only the picture of what it hands over: while the window is up, a
// scene's end line names that reward in words, from the string
// "str_<scene>_reward". A replay's results window hands over nothing.
#include <string>
#include <string_view>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/shared/progress.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/strings.h"

namespace game {

inline std::string WithReward(plat::Platform& p, std::string line, std::string_view scene) {
  const plat::Scene& s = p.scene();
  if (progress::InReplay(p) || !s.Exists(int_dialog_ho_impl::kGet) || !s.Seen(int_dialog_ho_impl::kGet)) return line;
  const std::string id = "str_" + std::string(scene) + "_reward";
  if (!p.strings().Has(id)) {
    s.Seam("no text for " + id);
    return line;
  }
  return line + "; the search's reward: " + p.strings().Get(id);
}

}  // namespace game
