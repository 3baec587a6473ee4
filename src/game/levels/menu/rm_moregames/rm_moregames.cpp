/*
 * Runs a screen of picture links: hovering scales a picture between 1 and kMaxScale, and a click
 * opens its web address. The image handlers take a picture number, from which ImageName and
 * LinkKey build the scene object's name and the string key. No hover state is kept here; the
 * scene's own scale is the record, so PreOpen resets it before the room opens.
 */
#include "game/levels/menu/rm_moregames/rm_moregames.h"

#include <algorithm>

#include "game/levels/menu/menu_rooms.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;

}  // namespace

rm_moregames::rm_moregames(plat::Platform& p) : RoomModule(p) {
  Bind("ClickImage", &rm_moregames::ClickImage);
  Bind("MEnterImage", &rm_moregames::MEnterImage);
  Bind("MLeaveImage", &rm_moregames::MLeaveImage);
  Bind("MouseEnterBack", &rm_moregames::MouseEnterBack);
  Bind("MouseLeaveBack", &rm_moregames::MouseLeaveBack);
  Bind("Exit", &rm_moregames::Exit);
}

void rm_moregames::Init() {}

// Picture 3 gives "str_moregames_img_3_mac_qz" on platform "mac" and "str_moregames_img_3_pc_qz"
// on any other.
std::string rm_moregames::LinkKey(int n) const {
  // Phones take the "_pc" address too.
  const std::string_view part = plat_.device().platform == "mac" ? "_mac" : "_pc";
  return "str_moregames_img_" + std::to_string(n) + std::string(part) + "_qz";
}

void rm_moregames::PreOpen() {
  plat::Scene& s = plat_.scene();
  for (int n = 1; n <= kImages; ++n) {
    const std::string image = ImageName(n);
    // Stopped first, since a hover track still running from the last visit would overwrite the
    // scale set next.
    plat_.anim().Stop(image, Channel::Scale);
    s.SetScale(image, 1, 1);
  }
  s.Set(kBadge, plat::Prop::Alpha, 1);
  for (int n = 1; n <= kCaptions; ++n) s.Set(ImageName(n) + "_text_qz", plat::Prop::Alpha, 1);
}

void rm_moregames::MEnterImage(int n) {
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_HAND");
  const std::string image = ImageName(n);
  // Starting from the current scale avoids a jump when the pointer returns mid-shrink: at 1.05
  // half the way is left, so t is 0.05 / 0.1 * 0.3 = 0.15 s.
  const double s = plat_.scene().Get(image, plat::Prop::ScaleX);
  // One speed whatever the start.
  const double t = std::max(0.0, (kMaxScale - s) / (kMaxScale - 1) * kGrowTime);
  plat_.anim().Start(image, Channel::Scale, {{0, 0, {s, s}}, {t, 0, {kMaxScale, kMaxScale}}});
}

void rm_moregames::MLeaveImage(int n) {
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DEFAULT");
  const std::string image = ImageName(n);
  const double s = plat_.scene().Get(image, plat::Prop::ScaleX);
  // The same speed downwards: from 1.02 it takes 0.06 s, and a scale below 1 gives 0, not a
  // negative time.
  const double t = std::max(0.0, (s - 1) / (kMaxScale - 1) * kGrowTime);
  plat_.anim().Start(image, Channel::Scale, {{0, 0, {s, s}}, {t, 0, {1, 1}}});
}

void rm_moregames::ClickImage(int n) {
  const std::string key = LinkKey(n);
  // An unknown key would hand its own name to the browser as an address.
  if (!plat_.strings().Has(key)) {
    plat_.trace().Log("[rm_moregames] no address for " + key);
    return;
  }
  plat_.desktop().OpenWebPage(plat_.strings().Get(key));
}

void rm_moregames::MouseEnterBack() { menu_rooms::BackGlow(plat_, kExitFocus, true); }

void rm_moregames::MouseLeaveBack() { menu_rooms::BackGlow(plat_, kExitFocus, false); }

void rm_moregames::Exit() {
  // Straight through the switcher: no bookkeeping of the shell's GotoRoom.
  if (auto* switcher = plat_.modules().Get<room>("room")) switcher->Switch("rm_menu");
}

}  // namespace game
