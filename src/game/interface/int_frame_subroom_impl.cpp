/*
 * Gives the subroom frame its measures, its closing controls and its hover glows. The close
 * button's events run through this skin, which adds sound and glow and then calls the core, while
 * the four fields around the frame call the core directly. Gates have no handlers here; their
 * hover methods are bound by name for callers elsewhere. All glows share one duration and one
 * naming scheme, built by Glow.
 */
#include "game/interface/int_frame_subroom_impl.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {
// Init gives all four fields the same three handlers; a further field needs only an entry here.
constexpr std::string_view kFields[] = {int_frame_subroom::kFieldTop, int_frame_subroom::kFieldBot,
                                        int_frame_subroom::kFieldLeft, int_frame_subroom::kFieldRight};
}

int_frame_subroom_impl::int_frame_subroom_impl(plat::Platform& p) : WidgetImpl(p) {
  using plat::At;
  Bind("ButtonClick", &int_frame_subroom_impl::ButtonClick);
  Bind("ButtonCloseMouseEnterAnim", [this](std::string_view butt, std::string_view butt2) {
    ButtonCloseMouseEnterAnim(butt, butt2);
  });
  Bind("ButtonCloseMouseLeaveAnim", [this](std::string_view butt, std::string_view butt2) {
    ButtonCloseMouseLeaveAnim(butt, butt2);
  });
  Bind("GateMouseEnterAnim", [this](std::string_view butt, std::string_view cursor) { GateMouseEnterAnim(butt, cursor); });
  Bind("GateMouseLeaveAnim", &int_frame_subroom_impl::GateMouseLeaveAnim);
}

// Takes the bare name, not the scene name: "button" becomes "spr_int_frame_subroom_button_focus".
std::string int_frame_subroom_impl::Glow(std::string_view name) {
  return "spr_int_frame_subroom_" + std::string(name) + "_focus";
}

void int_frame_subroom_impl::Init() {
  grid.CORNER_W = 118;
  grid.CORNER_H = 123;
  grid.MID_W = 4;
  grid.MID_H = 4;
  grid.BORDER_W = 10;
  grid.BORDER_H = 10;
  BUTTON_CLOSE_MOUSE_OVER_TIME = 0.3;

  plat::Input& in = plat_.input();
  const std::string core(kCore);
  // The argument handed to both hover methods, which Glow turns into the sprite name; the handlers
  // name no second glow.
  const Value button = Value::array({"button"});
  in.SetHandler(int_frame_subroom::kButton, plat::Event::Click, {Name(), "ButtonClick"});
  in.SetHandler(int_frame_subroom::kButton, plat::Event::Enter, {Name(), "ButtonCloseMouseEnterAnim", button});
  in.SetHandler(int_frame_subroom::kButton, plat::Event::Leave, {Name(), "ButtonCloseMouseLeaveAnim", button});
  // The fields close silently.
  for (std::string_view field : kFields) {
    in.SetHandler(field, plat::Event::Click, {core, "ButtonCloseClick"});
    in.SetHandler(field, plat::Event::Enter, {core, "FieldCloseMouseEnter"});
    in.SetHandler(field, plat::Event::Leave, {core, "FieldCloseMouseLeave"});
  }
}

void int_frame_subroom_impl::ButtonClick() {
  // The core is looked up at each click. If it is not found nothing closes, but the click sound
  // still plays.
  if (auto* core = plat_.modules().Get<int_frame_subroom>(kCore)) core->ButtonCloseClick();
  skin_anim::PlayAudio(plat_, kClickSound);
}

void int_frame_subroom_impl::ButtonCloseMouseEnterAnim(std::string_view butt, std::string_view butt2) {
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  skin_anim::FadeIn(plat_, Glow(butt), BUTTON_CLOSE_MOUSE_OVER_TIME, 2);
  // An empty second name means a single glow; without this test Glow would build the name of a
  // sprite with nothing in the middle.
  if (!butt2.empty()) skin_anim::FadeIn(plat_, Glow(butt2), BUTTON_CLOSE_MOUSE_OVER_TIME, 2);
}

void int_frame_subroom_impl::ButtonCloseMouseLeaveAnim(std::string_view butt, std::string_view butt2) {
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  skin_anim::FadeOut(plat_, Glow(butt), BUTTON_CLOSE_MOUSE_OVER_TIME, 1);
  if (!butt2.empty()) skin_anim::FadeOut(plat_, Glow(butt2), BUTTON_CLOSE_MOUSE_OVER_TIME, 1);
}

void int_frame_subroom_impl::GateMouseEnterAnim(std::string_view butt, std::string_view cursor) {
  // The caller chooses the cursor, unlike the close button's fixed hand. GateMouseLeaveAnim always
  // goes back to the default one, so it needs no cursor argument.
  skin_anim::SetCursor(plat_, cursor);
  skin_anim::FadeIn(plat_, Glow(butt), BUTTON_CLOSE_MOUSE_OVER_TIME, 2);
}

void int_frame_subroom_impl::GateMouseLeaveAnim(std::string_view butt) {
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  skin_anim::FadeOut(plat_, Glow(butt), BUTTON_CLOSE_MOUSE_OVER_TIME, 1);
}

}  // namespace game
