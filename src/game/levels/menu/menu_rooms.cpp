/*
 * Builds numbered widget names and drives a back button's hover feedback; the glow animates even
 * when no Hubs is found, in which case the cursor is left alone.
 */
#include "game/levels/menu/menu_rooms.h"

#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game::menu_rooms {

std::string Numbered(std::string_view prefix, int n, std::string_view suffix) {
  std::string out(prefix);
  out += std::to_string(n);
  out += suffix;
  return out;
}

void BackGlow(plat::Platform& p, std::string_view glow, bool hovered) {
  p.anim().To(glow, plat::Channel::Alpha, {hovered ? 1.0 : 0.0}, 0.3);
  if (Hubs* h = HubsOf(p)) h->cmn.ShowCursor(hovered ? "CURSOR_HAND" : "CURSOR_DEFAULT");
}

}  // namespace game::menu_rooms
