/*
 * Builds keyframe tracks for slides and glow fades and hands them to the animator, returning its
 * track id. SlideTo is a Slide with two keys, and the hover pair adds a cursor change to FadeIn
 * and FadeOut. Fades and SlideTo begin at the value the scene holds at the call, so turning back
 * half-way makes no jump.
 */
#include "game/interface/skin_anim.h"

#include <algorithm>
#include <vector>

#include "platform/cursors.h"

namespace game::skin_anim {

namespace {

plat::Channel ChannelOf(Axis axis) { return axis == Axis::X ? plat::Channel::X : plat::Channel::Y; }

double Clamp01(double a) { return std::clamp(a, 0.0, 1.0); }

}  // namespace

plat::TrackId Slide(plat::Platform& p, std::string_view object, Axis axis, std::initializer_list<SlideKey> keys,
                    plat::Action on_end) {
  // Read once, so a later key without a value also gets the position at the call.
  const double present = p.scene().Get(object, axis == Axis::X ? plat::Prop::X : plat::Prop::Y);
  std::vector<plat::Key> track;
  track.reserve(keys.size());
  for (const SlideKey& k : keys) track.push_back({k.t, k.mode, {k.v.value_or(present)}});
  return p.anim().Start(object, ChannelOf(axis), std::move(track), std::move(on_end));
}

plat::TrackId SlideTo(plat::Platform& p, std::string_view object, Axis axis, double to, double seconds, int mode,
                      plat::Action on_end) {
  // A negative time becomes 0, which keeps the second key from lying before the first.
  return Slide(p, object, axis, {{0, 0, std::nullopt}, {std::max(seconds, 0.0), mode, to}}, std::move(on_end));
}

// At opacity 0.25 and a full time of 0.4, fading in takes 0.3 and fading out 0.1. The clamp keeps
// both times between 0 and full_time.
double FadeInTime(double glow_alpha, double full_time) { return (1.0 - Clamp01(glow_alpha)) * full_time; }
double FadeOutTime(double glow_alpha, double full_time) { return Clamp01(glow_alpha) * full_time; }

plat::TrackId FadeIn(plat::Platform& p, std::string_view glow, double full_time, int mode, plat::Action on_end) {
  const double a = p.scene().Get(glow, plat::Prop::Alpha);
  return p.anim().Start(glow, plat::Channel::Alpha, {{0, mode, {a}}, {FadeInTime(a, full_time), mode, {1.0}}},
                        std::move(on_end));
}

plat::TrackId FadeOut(plat::Platform& p, std::string_view glow, double full_time, int mode, plat::Action on_end) {
  const double a = p.scene().Get(glow, plat::Prop::Alpha);
  return p.anim().Start(glow, plat::Channel::Alpha, {{0, mode, {a}}, {FadeOutTime(a, full_time), mode, {0.0}}},
                        std::move(on_end));
}

void HoverEnter(plat::Platform& p, std::string_view glow, const HoverFade& fade) {
  if (fade.set_cursor) SetCursor(p, "CURSOR_HAND");
  FadeIn(p, glow, fade.time, fade.enter_mode);
}

void HoverLeave(plat::Platform& p, std::string_view glow, const HoverFade& fade) {
  if (fade.set_cursor) SetCursor(p, "CURSOR_DEFAULT");
  FadeOut(p, glow, fade.time, fade.leave_mode);
}

void SetCursor(plat::Platform& p, std::string_view cursor) {
  if (p.cursors().Number(cursor) >= 0) p.cursors().SetCurrent(cursor);
}

void PlayAudio(plat::Platform& p, std::string_view path) {
  p.modules().Call("common_impl", "PlayAudio", plat::Value::array({"snd", std::string(path)}));
}

}  // namespace game::skin_anim
