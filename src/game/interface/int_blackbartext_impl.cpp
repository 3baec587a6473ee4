/*
 * Lays out the caption, alone or beside a portrait, and fades the whole bar through its root.
 * ShowAnim uses up character_shown, so the request must be made before each caption that needs a
 * portrait. Both fades report their end to the core widget.
 */
#include "game/interface/int_blackbartext_impl.h"

#include <cmath>

#include "platform/platform.h"

namespace game {

int_blackbartext_impl::int_blackbartext_impl(plat::Platform& p) : WidgetImpl(p) {}

std::string int_blackbartext_impl::Portrait(int n) { return "spr_int_blackbartext_character_" + std::to_string(n); }

void int_blackbartext_impl::Init() {
  DIRECTION = 0;
  show_anim_time_ = 0.3;
  hide_anim_time_ = 0.3;
  characters = 1;
  character_shown.reset();
  plat_.input().SetHandler(kClickZone, plat::Event::Press, {std::string(kCore), "MouseDown"});
}

void int_blackbartext_impl::ShowAnim(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  const std::string_view text = "txt_int_blackbartext";
  if (character_shown) {
    // The portrait and the text share the bar, centred together.
    const std::string portrait = Portrait(*character_shown);
    character_shown.reset();
    const double p = s.DrawnSize(portrait).x;
    // The limit comes before the measuring below, since it can change how wide the text is drawn.
    s.Set(text, plat::Prop::WidthLimit, kLineWidth - p);
    const double t = s.DrawnSize(text).x;
    s.Set(portrait, plat::Prop::Alpha, 1);
    // Each part moves by half the other's width. With p = 200 and t = 600 the portrait goes to
    // -300 and the text to 100; placed by their centres, they span -400 to 400.
    s.Set(portrait, plat::Prop::X, -std::floor(t / 2));
    s.Set(text, plat::Prop::X, std::floor(p / 2));
  } else {
    // Hides what an earlier caption may have left visible, for portraits 1 up to characters.
    for (int n = 1; n <= characters; ++n) s.Set(Portrait(n), plat::Prop::Alpha, 0);
    s.Set(text, plat::Prop::WidthLimit, kLineWidth);
    s.Set(text, plat::Prop::X, 0);
  }
  plat_.anim().Start(kRoot, plat::Channel::Alpha, {{0, 3, {0.0}}, {show_anim_time_, 3, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_blackbartext_impl::HideAnim(std::string_view event_id) {
  plat_.anim().Start(kRoot, plat::Channel::Alpha, {{0, 3, {1.0}}, {hide_anim_time_, 3, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
