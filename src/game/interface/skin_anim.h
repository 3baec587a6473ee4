#pragma once
// Motions that many skins share: slides of an object along x or y, and the
// hover fade of a glow. Skins keep their own times and modes; this only
// builds the tracks.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/anim.h"
#include "platform/platform.h"

namespace game::skin_anim {

enum class Axis { X, Y };

// One key of a slide; no value means "where the object stands at the start".
struct SlideKey {
  double t = 0;
  int mode = 0;
  std::optional<double> v;
};

// A slide through the given keys; on_end runs at the last key.
plat::TrackId Slide(plat::Platform& p, std::string_view object, Axis axis, std::initializer_list<SlideKey> keys,
                    plat::Action on_end = nullptr);
// From the present position to `to` in `seconds` with `mode`.
plat::TrackId SlideTo(plat::Platform& p, std::string_view object, Axis axis, double to, double seconds, int mode,
                      plat::Action on_end = nullptr);

// A glow's fade: a full fade (0 to 1 or back) takes `time`; a fade from a
// half-way opacity takes the matching share of it.
struct HoverFade {
  double time = 0.3;
  int enter_mode = 0;
  int leave_mode = 0;
  bool set_cursor = true;  // enter: hand cursor, leave: default cursor
};

// Time of a fade of `glow_alpha` up to 1 and down to 0.
double FadeInTime(double glow_alpha, double full_time);
double FadeOutTime(double glow_alpha, double full_time);

// From the glow's present opacity to 1 (FadeIn) or 0 (FadeOut); the track
// replaces a running fade of the same glow.
plat::TrackId FadeIn(plat::Platform& p, std::string_view glow, double full_time, int mode = 0,
                     plat::Action on_end = nullptr);
plat::TrackId FadeOut(plat::Platform& p, std::string_view glow, double full_time, int mode = 0,
                      plat::Action on_end = nullptr);

// Pointer enter and leave of a control with a glow.
void HoverEnter(plat::Platform& p, std::string_view glow, const HoverFade& fade = {});
void HoverLeave(plat::Platform& p, std::string_view glow, const HoverFade& fade = {});

// Sets a registered cursor by name; an unknown name leaves the cursor alone.
void SetCursor(plat::Platform& p, std::string_view cursor);

// An interface sound: played once on the effects channel "snd" through the
// gameplay core's PlayAudio; nothing while the core has none.
void PlayAudio(plat::Platform& p, std::string_view path);

}  // namespace game::skin_anim
