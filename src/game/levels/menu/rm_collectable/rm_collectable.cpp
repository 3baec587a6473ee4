/*
 * Shows which collectables the profile holds, in the menu or over a chapter. PreOpen rebuilds the
 * taken list from the profile, greets first appearances with particles and sets each picture and
 * mirror to match. From then on AreaEnter and Taken work from that list, not from the profile.
 * Hovering shows a popup, and also a faint mirror for a slot not taken, once a timer set in
 * PreOpen has run out.
 */
#include "game/levels/menu/rm_collectable/rm_collectable.h"

#include <cmath>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/menu_rooms.h"
#include "game/levels/menu/rm_achievements/over_game.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

std::string Picture(int n) { return menu_rooms::Numbered("spr_collectable_", n); }
std::string Mirror(int n) { return menu_rooms::Numbered("spr_collectable_", n, "_mirror"); }
std::string Fx(int n) { return menu_rooms::Numbered("fx_collectable_", n); }

interface_impl* Impl(plat::Platform& p) { return p.modules().Get<interface_impl>("interface_impl"); }

}  // namespace

rm_collectable::rm_collectable(plat::Platform& p) : RoomModule(p) {
  Bind("Exit", &rm_collectable::Exit);
  Bind("Hide", &rm_collectable::Hide);
  Bind("AreaEnter", &rm_collectable::AreaEnter);
  Bind("MouseEnterBack", &rm_collectable::MouseEnterBack);
  Bind("MouseLeaveBack", &rm_collectable::MouseLeaveBack);
  Bind("rm_collectable_state", [this] { return Value(rm_collectable_state); });
}

void rm_collectable::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  // Taken indexes this list without checking its size, so it must hold kCollectables entries from
  // the start.
  rm_collectable_state.assign(kCollectables, 0);
  popup_enabled_ = false;
}

bool rm_collectable::InChapter() const { return over_game::InChapter(plat_); }

bool rm_collectable::Taken(int num) const {
  // The range test comes first so that a number outside the slots never reaches the index.
  return num >= 1 && num <= kCollectables && rm_collectable_state[static_cast<std::size_t>(num - 1)] == 1;
}

void rm_collectable::PreOpen() {
  plat::Scene& s = plat_.scene();
  popup_enabled_ = false;
  // Hovering is ignored until this timer fires. The callback finds the module again by name
  // instead of capturing this object.
  s.TimerStart(kPopupTimer, kPopupDelay, [p = &plat_] {
    if (auto* r = p->modules().Get<rm_collectable>(kRoom)) r->popup_enabled_ = true;
  });
  if (interface_impl* impl = Impl(plat_)) impl->DialogHintHide();
  if (Hubs* h = HubsOf(plat_)) h->cmn.StopAllEnv();
  // Passing true leaves the flower counter its input while the room is up.
  if (InChapter()) over_game::Enter(plat_, true);

  for (int n = 1; n <= kCollectables; ++n) {
    // Nothing of the last visit's greetings survives.
    if (plat_.particles().Emitting(Fx(n))) plat_.particles().SetEmitting(Fx(n), false);
    s.SetActive(Fx(n), false);
  }
  // Starts from nothing taken, so an entry no longer in the profile does not linger from the last
  // visit.
  rm_collectable_state.assign(kCollectables, 0);
  Value& g = plat_.profile_global();
  // A profile that is not an object yields end(), which skips the loop and leaves every slot
  // untaken.
  auto taken = g.is_object() ? g.find("collectable") : g.end();
  if (taken != g.end() && taken->is_array()) {
    for (Value& entry : *taken) {
      const double num = plat::Num(plat::Member(entry, "num"));
      // Only the game's twelve numbers have a slot.
      if (num < 1 || num > kCollectables || num != std::floor(num)) continue;
      const int n = static_cast<int>(num);
      // Set before the greeting test, so a collectable already greeted still counts as taken.
      rm_collectable_state[static_cast<std::size_t>(n - 1)] = 1;
      if (!plat::Flag(plat::Member(entry, "first_appearance"))) continue;
      // The entry is a reference into the profile, so clearing the flag there keeps the greeting
      // from playing on the next visit.
      entry["first_appearance"] = false;
      s.SetActive(Fx(n), true);
      plat_.particles().SetEmitting(Fx(n), true);
    }
  }

  for (int n = 1; n <= kCollectables; ++n) {
    // Stops a hover fade left by AreaEnter, which could otherwise overwrite the alpha set next.
    plat_.anim().Stop(Mirror(n), plat::Channel::Alpha);
    const bool on = Taken(n);
    s.Set(Mirror(n), plat::Prop::Alpha, on ? 1 : 0);
    s.Set(Picture(n), plat::Prop::Alpha, on ? 1 : 0);
    // Only a taken picture accepts input.
    s.SetInput(Picture(n), on);
    if (n == kTwoPictures && on) {
      const std::string second = menu_rooms::Numbered("spr_collectable_", n, "_2");
      s.Set(second, plat::Prop::Alpha, 1);
      s.SetInput(second, true);
    }
  }
}

void rm_collectable::AreaEnter(int num, int inside) {
  // While the popup is held off, leaving an area is ignored too; the matching enter showed
  // nothing, so nothing needs hiding.
  if (!popup_enabled_ || num < 1 || num > kCollectables) return;
  Hubs* h = HubsOf(plat_);
  interface_impl* impl = Impl(plat_);
  if (inside == 1) {
    if (h) h->cmn.ShowCursor("CURSOR_QUESTION");
    // Slot 3 gives the header key qz_col_3. The description key qz_col_3_text is passed only when
    // the collectable is taken.
    const std::string header = menu_rooms::Numbered("qz_col_", num);
    if (impl)
      impl->PopupAchievementShow(Value::array({Value{{"str_1", header},
                                                     {"str_2", Taken(num) ? header + "_text" : std::string()},
                                                     {"color_r_1", 1},
                                                     {"color_g_1", 1},
                                                     {"color_b_1", 1},
                                                     {"color_r_2", 1},
                                                     {"color_g_2", 1},
                                                     {"color_b_2", 1}}}));
  } else {
    if (impl) impl->PopupAchievementHide();
    if (h) h->cmn.ShowCursor("CURSOR_DEFAULT");
  }
  // A taken slot's mirror stays at the full alpha PreOpen gave it. For the others it fades to
  // kMirrorHint on entering and to 0 on leaving.
  if (!Taken(num)) plat_.anim().To(Mirror(num), plat::Channel::Alpha, {kMirrorHint * (inside == 1 ? 1 : 0)}, kMirrorTime);
}

void rm_collectable::MouseEnterBack() { menu_rooms::BackGlow(plat_, kExitFocus, true); }

void rm_collectable::MouseLeaveBack() { menu_rooms::BackGlow(plat_, kExitFocus, false); }

void rm_collectable::PreClose() {
  // Hides a popup still open under the pointer, as no leave event need come before the room
  // closes.
  if (interface_impl* impl = Impl(plat_)) impl->PopupAchievementHide();
  if (Hubs* h = HubsOf(plat_)) h->cmn.StopAllMus();
  if (InChapter()) over_game::FadeBack(plat_);
}

void rm_collectable::Close() {
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->go_acievements = false;
  // Gives input back only here; PreClose has already started the fade, so the widgets return
  // before they can be used.
  if (InChapter()) over_game::Release(plat_);
}

void rm_collectable::Exit() { over_game::Leave(plat_); }

}  // namespace game
