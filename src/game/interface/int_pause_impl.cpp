/*
 * Covers the game with the pause picture at once and fades it away on resume, while the alpha of
 * the Dimmed objects moves the opposite way. Show and hide work on the same alpha channels, so a
 * show first stops what a hide left running. Both report event_id to the core: the show before it
 * returns, the hide once the picture's fade ends.
 */
#include "game/interface/int_pause_impl.h"

#include <array>
#include <string>

#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

// What goes transparent under the overlay.
std::array<std::string_view, 2> Dimmed() {
  return {InterfaceWidget_Top_Name, plat::LayerName(plat::Layer::Flight)};
}

}  // namespace

int_pause_impl::int_pause_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("Init", &int_pause_impl::Init);
  Bind("ShowAnim", &int_pause_impl::ShowAnim);
  Bind("HideAnim", &int_pause_impl::HideAnim);
}

void int_pause_impl::ShowAnim(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  plat::Animator& anim = plat_.anim();
  // A pause during the fade-out of the last one: the fade must not finish.
  anim.Stop(kPicture, plat::Channel::Alpha);
  s.SetActive(kPicture, true);
  s.SetVisible(kPicture, true);
  s.SetInput(kPicture, true);
  s.Set(kPicture, plat::Prop::Alpha, 1);
  for (std::string_view o : Dimmed()) {
    // A fade back to 1 may still run from the last hide and would overwrite the 0 set next.
    anim.Stop(o, plat::Channel::Alpha);
    s.Set(o, plat::Prop::Alpha, 0);
  }
  ReportTo(std::string(kCore), std::string(event_id))();
}

void int_pause_impl::HideAnim(std::string_view event_id) {
  plat::Animator& anim = plat_.anim();
  for (std::string_view o : Dimmed()) anim.Start(o, plat::Channel::Alpha, {{0, 3, {}}, {kHideTime, 3, {1.0}}});
  plat::Platform* p = &plat_;
  anim.Start(kPicture, plat::Channel::Alpha, {{0, 3, {}}, {kHideTime, 3, {0.0}}},
             [p, report = ReportTo(std::string(kCore), std::string(event_id))] {
               plat::Scene& s = p->scene();
               s.SetActive(kPicture, false);
               s.SetVisible(kPicture, false);
               s.SetInput(kPicture, false);
               for (std::string_view o : Dimmed()) {
                 // These fades last as long as the picture's, so their last step may still be due.
                 // Stopping them and writing 1 gives the same result whichever track ends first.
                 p->anim().Stop(o, plat::Channel::Alpha);
                 s.Set(o, plat::Prop::Alpha, 1);
               }
               report();
             });
}

}  // namespace game
