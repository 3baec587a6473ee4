#pragma once
// Drop places of a room itself (not of a close-up) that lie outside the
// close-ups' frames: while a close-up is open over the room a drop there is
// refused, so they wait hidden (they draw nothing) from the close-up's
// opening to the end of its closing. The room's own PreOpen shows them too,
// for a close-up left by a room change.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

inline void ShowRoomPlaces(plat::Platform& p, const std::vector<std::string>& places, bool on) {
  plat::Scene& s = p.scene();
  for (const std::string& o : places)
    if (s.Exists(o)) s.SetVisible(o, on);
}

// Call after the room has defined its close-ups' own tables.
inline void RoomPlacesWaitUnder(plat::Platform& p, std::initializer_list<std::string_view> closeups,
                                std::vector<std::string> places) {
  auto* sr = p.modules().Get<subroom>("subroom");
  if (!sr) return;
  for (std::string_view zz : closeups) {
    CloseUp* c = sr->Find(zz);
    if (!c) c = &sr->Define(zz);
    c->PreOpen = [pre = std::move(c->PreOpen), pp = &p, places] {
      ShowRoomPlaces(*pp, places, false);
      if (pre) pre();
    };
    c->Close = [post = std::move(c->Close), pp = &p, places] {
      if (post) post();
      ShowRoomPlaces(*pp, places, true);
    };
  }
}

}  // namespace game
