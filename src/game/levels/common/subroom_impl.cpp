/*
 * Plays a close-up's opening and closing zoom: Show and Hide build keys with mirrored values, and
 * Zoom starts them on the close-up and the dimming object, then hands the frame the close-up's
 * keys. Nothing is remembered between calls, so Hide needs the points in Show's order.
 */
#include "game/levels/common/subroom_impl.h"

#include <string>
#include <vector>

#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using Keys = std::vector<plat::Key>;

// Flattens each key into one list: {0.5, 1, {640, 360}} becomes [0.5, 1, 640, 360].
plat::Value TrackValue(const Keys& keys) {
  plat::Value track = plat::Value::array();
  for (const plat::Key& k : keys) {
    plat::Value key = plat::Value::array({k.t, k.mode});
    for (double v : k.v) key.push_back(v);
    track.push_back(std::move(key));
  }
  return track;
}

// Runs the three close-up tracks and the dimming track, and hands the
// close-up's tracks to the frame widget so that it zooms along.
void Zoom(plat::Platform& p, std::string_view event_id, std::string_view name, const Keys& alpha, const Keys& pos,
          const Keys& scale, const Keys& dim, std::string_view frame_op) {
  plat::Animator& a = p.anim();
  // Only the alpha track carries the end action, so one zoom reports one end; the id is copied
  // because the view may not outlive the animation.
  a.Start(name, plat::Channel::Alpha, alpha, [&p, id = std::string(event_id)] {
    if (auto* s = p.modules().Get<subroom>("subroom")) s->EventAnimEnd(id);
  });
  a.Start(name, plat::Channel::Pos, pos);
  a.Start(name, plat::Channel::Scale, scale);
  a.Start(subroom_impl::BLACK, plat::Channel::Alpha, dim);
  p.modules().Call("interface", frame_op, plat::Value::array({TrackValue(alpha), TrackValue(pos), TrackValue(scale)}));
}

}  // namespace

subroom_impl::subroom_impl(plat::Platform& p) : plat::Module(p) {}

void subroom_impl::Init() {}

void subroom_impl::Show(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) {
  const double t = SHOW_TIME;
  // The dimming runs linearly while the close-up accelerates: at 0.25 s it stands at 0.4.
  Zoom(plat_, event_id, name, {{0, 0, {0}}, {t, 1, {1}}}, {{0, 0, {pos_beg.x, pos_beg.y}}, {t, 1, {pos_end.x, pos_end.y}}},
       {{0, 0, {0, 0}}, {t, 1, {1, 1}}}, {{0, 0, {0}}, {t, 0, {BLACK_ALP}}}, "ShowFrameSubroom");
}

void subroom_impl::Hide(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) {
  const double t = HIDE_TIME;
  // Starts from the values Show ends on, so a finished zoom closes without a jump.
  Zoom(plat_, event_id, name, {{0, 0, {1}}, {t, 0, {0}}}, {{0, 0, {pos_end.x, pos_end.y}}, {t, 0, {pos_beg.x, pos_beg.y}}},
       {{0, 0, {1, 1}}, {t, 0, {0, 0}}}, {{0, 0, {BLACK_ALP}}, {t, 0, {0}}}, "HideFrameSubroom");
}

}  // namespace game
