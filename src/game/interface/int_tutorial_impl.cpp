/*
 * Drives the look of the tutorial window: Init sets the frame's measures and wires the buttons,
 * and the window and its arrows fade through alpha tracks. Presses are passed on to the core
 * module as answers, while hovering only changes a button's focus sprite. Each arrow is a sprite
 * created when shown and deleted once its fade-out ends, and it bobs on a separate position track
 * meanwhile.
 */
#include "game/interface/int_tutorial_impl.h"

#include <cmath>
#include <numbers>

#include "game/interface/skin_anim.h"
#include "platform/platform.h"

namespace game {

int_tutorial_impl::int_tutorial_impl(plat::Platform& p) : TutorialSkin(p) {
  // The input handlers set in Init name their methods as strings, so the names bound here and the
  // names used there must stay the same.
  Bind("ShowAnim", &int_tutorial_impl::ShowAnim);
  Bind("HideAnim", &int_tutorial_impl::HideAnim);
  Bind("ArrowShow", [this](int arrow_id, const plat::Value& arrow_params) { ArrowShow(arrow_id, arrow_params); });
  Bind("ArrowHide", [this](int arrow_id) { ArrowHide(arrow_id); });
  // Without a name: the first arrow.
  Bind("ArrowAnim", [this](const plat::Value& name) { ArrowAnim(plat::Str(name, kArrow)); });
  Bind("ButtonClick", &int_tutorial_impl::ButtonClick);
  Bind("ButtonMouseEnter", &int_tutorial_impl::ButtonMouseEnter);
  Bind("ButtonMouseLeave", &int_tutorial_impl::ButtonMouseLeave);
}

void int_tutorial_impl::Init() {
  grid = GridConstants{};
  grid.CORNER_W = 84;
  grid.CORNER_H = 60;
  grid.MID_W = 4;
  grid.MID_H = 4;
  grid.FIXED_W = 500;
  grid.BORDER_H = 20;
  grid.MIN_H = 100;
  FADE_TIME = 0.3;
  FOCUS_TIME = 0.3;

  plat::Input& in = plat_.input();
  const std::pair<std::string_view, std::string_view> answers[] = {
      {kButtonLeft, "yes"}, {kButtonRight, "no"}, {kButtonCenter, "some"}};
  for (const auto& [button, answer] : answers) {
    // A press carries a fixed answer, so the left button calls ButtonClick with "yes". The hover
    // handlers below have no fixed argument, although their methods take the button's name.
    in.SetHandler(button, plat::Event::Press, {Name(), "ButtonClick", plat::Value::array({answer})});
    in.SetHandler(button, plat::Event::Enter, {Name(), "ButtonMouseEnter", plat::Value::array(), true});
    in.SetHandler(button, plat::Event::Leave, {Name(), "ButtonMouseLeave", plat::Value::array(), true});
  }
  // This press goes straight to the core, so it plays no click sound.
  in.SetHandler(kCatcher, plat::Event::Press, {std::string(kCore), "MouseDown", plat::Value::array({"empty"})});
}

void int_tutorial_impl::ShowAnim(std::string_view event_id) {
  // Unseen from this very frame on, also over a window still fading out.
  plat_.scene().Set(kCore, plat::Prop::Alpha, 0);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 2, {0.0}}, {FADE_TIME, 2, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_tutorial_impl::HideAnim(std::string_view event_id) {
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 2, {1.0}}, {FADE_TIME, 2, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

// The two conversions undo each other: pi/2 becomes -90 degrees, and -90 becomes pi/2 again.
double int_tutorial_impl::SceneAngle(double ang) { return -ang * 180.0 / std::numbers::pi; }
double int_tutorial_impl::ArrowAngle(double scene_angle) { return -scene_angle * std::numbers::pi / 180.0; }

void int_tutorial_impl::ArrowShow(int arrow_id, const plat::Value& arrow_params) {
  plat::Scene& s = plat_.scene();
  const std::string name = ArrowName(arrow_id);
  // An arrow of a bubble closed by force may still be fading out: its
  // pending delete must not take the new one with it.
  if (s.Exists(name)) s.Delete(name);
  s.Create(name, plat::Kind::Sprite, kRoot);
  s.SetResource(name, kArrowPicture);
  s.SetInput(name, false);
  s.Set(name, plat::Prop::Alpha, 0);
  s.SetPos(name, plat::Num(plat::Member(arrow_params, "pos_x")), plat::Num(plat::Member(arrow_params, "pos_y")));
  s.Set(name, plat::Prop::Angle, SceneAngle(plat::Num(plat::Member(arrow_params, "ang"))));
  // Position and angle must be set before this call, because the bob reads both back from the
  // sprite.
  ArrowAnim(name);
  plat_.anim().Start(name, plat::Channel::Alpha, {{0, 3, {0.0}}, {ARROW_FADE_TIME, 3, {1.0}}});
}

// The resting point is wherever the arrow stands now, so call this before it starts to move. With
// an angle of pi/2, an arrow at (100, 50) goes to (120, 50) by 0.7 and is back by 1.4; ending
// where it began lets the loop repeat without a jump.
void int_tutorial_impl::ArrowAnim(std::string_view arrow) {
  const plat::Scene& s = plat_.scene();
  const plat::Point at = s.GetPos(arrow);
  const double a = ArrowAngle(s.Get(arrow, plat::Prop::Angle));
  const double dx = ARROW_MOVE * std::sin(a);
  const double dy = ARROW_MOVE * std::cos(a);
  plat_.anim().Start(arrow, plat::Channel::Pos,
                     {{0, 3, {at.x, at.y}},
                      {ARROW_MOVE_TIME, 3, {at.x + dx, at.y + dy}},
                      {2 * ARROW_MOVE_TIME, 3, {at.x, at.y}}},
                     nullptr, true);
}

void int_tutorial_impl::ArrowHide(int arrow_id) {
  // The bob goes on while the arrow fades.
  plat::Platform* p = &plat_;
  // The callback runs after this method has returned, so it keeps its own copy of the name.
  const std::string name = ArrowName(arrow_id);
  plat_.anim().Start(name, plat::Channel::Alpha, {{0, 2, {1.0}}, {ARROW_FADE_TIME, 2, {0.0}}},
                     [p, name] { p->scene().Delete(name); });
}

void int_tutorial_impl::ButtonClick(std::string_view button_id) {
  plat_.modules().Call(kCore, "MouseDown", plat::Value::array({std::string(button_id)}));
  skin_anim::PlayAudio(plat_, kClickSound);
}

// For example, "obj_int_tutorial_buttons_left" gives "spr_int_tutorial_buttons_left_focus". A name
// without an underscore is used whole.
std::string int_tutorial_impl::FocusOf(std::string_view button) {
  const std::size_t cut = button.find('_');
  const std::string_view rest = cut == std::string_view::npos ? button : button.substr(cut + 1);
  return "spr_" + std::string(rest) + "_focus";
}

void int_tutorial_impl::ButtonMouseEnter(std::string_view button) {
  skin_anim::HoverEnter(plat_, FocusOf(button), {FOCUS_TIME, 0, 0, true});
}

// Uses the same sprite and timing as the enter handler, so that the leave undoes the same
// highlight.
void int_tutorial_impl::ButtonMouseLeave(std::string_view button) {
  skin_anim::HoverLeave(plat_, FocusOf(button), {FOCUS_TIME, 0, 0, true});
}

}  // namespace game
