/*
 * Runs the look of a charging button on the scene, video and animation services. ChangeToReload
 * leaves the ready look for the use video and then the dial, which ReloadAnim moves on by
 * re-arming its own timer from the core's charge times; ChangeToStatic plays the charge-end video
 * and brings the ready look back. BUTTON_SPRITE_NAME, set by Init and SetNewVid, tells which
 * object is the idle picture. Callbacks that run later find the skin again by its published name
 * and do nothing to it if it is gone.
 */
#include "game/interface/int_button_hint_impl.h"

#include <algorithm>
#include <cmath>

#include "game/interface/skin_anim.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace game {

using plat::Value;

namespace {

// "<prefix>int_button_<button><suffix>": obj_int_button_hint_static.
std::string N(std::string_view prefix, std::string_view button, std::string_view suffix = {}) {
  std::string s(prefix);
  s += "int_button_";
  s += button;
  s += suffix;
  return s;
}

// A dial frame computed from timer readings may lie a hair below the whole
// frame it stands for.
constexpr double kFrameSlack = 1e-7;

}  // namespace

// The names are built from the parameter, not from variant_: that member is declared last, so it
// is not yet set while they are initialised.
ChargeButtonLook::ChargeButtonLook(plat::Platform& p, const Variant& variant)
    : ChargeButtonSkin(p),
      core_(N("", variant.button)),
      impl_root_(N("", variant.button, "_impl")),
      static_group_(N("obj_", variant.button, "_static")),
      reload_group_(N("obj_", variant.button, "_reload")),
      active_group_(N("obj_", variant.button, "_active")),
      hardcore_group_(N("obj_", variant.button, "_hardcore")),
      vid_static_(N("vid_", variant.button, "_static")),
      vid_begin_(N("vid_", variant.button, "_reload_begin")),
      vid_reload_(N("vid_", variant.button, "_reload")),
      vid_end_(N("vid_", variant.button, "_reload_end")),
      vid_hardcore_(N("vid_", variant.button, "_hardcore")),
      spr_static_(N("spr_", variant.button, "_static")),
      spr_static_hardcore_(N("spr_", variant.button, "_static_hardcore")),
      focus_(N("spr_", variant.button, "_button_focus")),
      button_(N("obj_", variant.button, "_button")),
      button2_(N("obj_", variant.button, "_button2")),
      tick_(N("tmr_", variant.button, "_reload_anim")),
      variant_(variant) {
  Bind("ChangeToStatic", &ChargeButtonLook::ChangeToStatic);
  Bind("ChangeToReload", [this](bool is_begin) { ChangeToReload(is_begin); });
  Bind("SetHardcore", [this](bool flag) { SetHardcore(flag); });
  Bind("SetNewVid", &ChargeButtonLook::SetNewVid);
  Bind("MouseEnterAnim", &ChargeButtonLook::MouseEnterAnim);
  Bind("MouseLeaveAnim", &ChargeButtonLook::MouseLeaveAnim);
  Bind("DisableActivityWhenOpenGameOptions", &ChargeButtonLook::DisableActivityWhenOpenGameOptions);
  Bind("EnableActivityWhenCloseGameOptions", &ChargeButtonLook::EnableActivityWhenCloseGameOptions);
}

// Only the hint button has a "mac" variant.
bool ChargeButtonLook::IsMac() const { return variant_.mac_stills && plat_.device().platform == "mac"; }

// Looked up anew at each call, so no pointer to the core is kept; ReloadAnim takes null as the end
// of the dial.
ChargeButtonCore* ChargeButtonLook::Core() const { return plat_.modules().Get<ChargeButtonCore>(core_); }

void ChargeButtonLook::On(std::string_view object) {
  plat_.scene().SetVisible(object, true);
  plat_.scene().SetActive(object, true);
}

void ChargeButtonLook::Off(std::string_view object) {
  plat_.scene().SetVisible(object, false);
  plat_.scene().SetActive(object, false);
}

// Where the variant has stills, one of the two sets of objects is deleted here, so later code must
// ask IsMac or Exists before it uses a video or a still.
void ChargeButtonLook::Init() {
  DIRECTION = 0;
  RELOAD_ANIM_FRAME_COUNT = 2700;
  SHOW_ANIM_TIME = 0.3;
  BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  BUTTON_SPRITE_NAME = vid_static_;
  active_state_before_open_options = false;
  if (!variant_.mac_stills) return;
  plat::Scene& s = plat_.scene();
  if (IsMac()) {
    s.Delete(vid_static_);
    s.Delete(vid_hardcore_);
    // With new_hint already in the profile the stills are the idle picture from the start;
    // otherwise SetNewVid makes them so when the second look comes.
    if (rec::Get(plat_.profile_global(), rec::new_hint)) {
      On(spr_static_);
      On(spr_static_hardcore_);
      BUTTON_SPRITE_NAME = spr_static_;
    }
  } else {
    s.Delete(spr_static_);
    s.Delete(spr_static_hardcore_);
  }
}

// The fade starts from alpha 0, whatever the alpha is now, and HideAnim likewise starts from 1; a
// call in the middle of the other fade makes the button jump.
void ChargeButtonLook::ShowAnim(std::string_view event_id) {
  plat_.anim().Start(core_, plat::Channel::Alpha, {{0, 3, {0.0}}, {SHOW_ANIM_TIME, 3, {1.0}}},
                     ReportTo(core_, std::string(event_id)));
}

void ChargeButtonLook::HideAnim(std::string_view event_id) {
  plat_.anim().Start(core_, plat::Channel::Alpha, {{0, 3, {1.0}}, {SHOW_ANIM_TIME, 3, {0.0}}},
                     ReportTo(core_, std::string(event_id)));
}

void ChargeButtonLook::ChangeToStatic() {
  if (const Hubs* h = HubsOf(plat_); h && h->game.play_hint_aud) skin_anim::PlayAudio(plat_, kReadySound);
  plat::Video& v = plat_.video();
  Off(reload_group_);
  On(vid_end_);
  v.SetFrame(vid_end_, 1);
  // The idle picture stays off while the rest of the static group comes on, and the callback below
  // turns it on once the charge-end video is over.
  Off(BUTTON_SPRITE_NAME);
  On(static_group_);
  plat::Platform* p = &plat_;
  // The callback holds the platform and a pointer to the name instead of this, so it may outlive
  // the skin. That is why skin_name must point to static storage.
  const std::string_view* self = variant_.skin_name;
  v.Play(vid_end_, [p, self] {
    auto* look = p->modules().Get<ChargeButtonLook>(*self);
    if (!look) return;
    look->Off(look->vid_end_);
    look->On(look->BUTTON_SPRITE_NAME);
  });
  // The idle video runs hidden until the charge-end video is over.
  if (!IsMac()) v.Loop(vid_static_);
}

// With is_begin false the dial appears at once, without use video or sound, at the frame the
// charge has reached.
void ChargeButtonLook::ChangeToReload(bool is_begin) {
  plat::Video& v = plat_.video();
  if (!IsMac()) v.Stop(vid_static_);
  Off(static_group_);
  On(reload_group_);
  v.Stop(vid_begin_);
  if (!is_begin) {
    ReloadAnim(true);
    return;
  }
  if (rec::Get(plat_.profile_global(), rec::new_hint)) skin_anim::PlayAudio(plat_, kUseSound);
  // The dial is hidden while the use video runs; ReloadAnim(true) swaps the two when it ends.
  Off(vid_reload_);
  On(vid_begin_);
  v.SetFrame(vid_begin_, 0);
  plat::Platform* p = &plat_;
  const std::string_view* self = variant_.skin_name;
  v.Play(vid_begin_, [p, self] {
    if (auto* look = p->modules().Get<ChargeButtonLook>(*self)) look->ReloadAnim(true);
  });
}

// Each call sets one frame from the core's times instead of counting ticks, so a late or lost tick
// does not put the dial behind the charge.
void ChargeButtonLook::ReloadAnim(bool is_first) {
  if (is_first) {
    Off(vid_begin_);
    On(vid_reload_);
  }
  const ChargeButtonCore* core = Core();
  // After a level switch the charge timer is gone: the dial stops.
  if (!core || !plat_.scene().Exists(core->TimerName())) return;
  const double tick = core->GetTimeMin();
  const double remaining = core->GetTimeRemain();
  const double full = core->GetTimeFull().value_or(0);
  // A missing or zero full time ends the dial here, before the division below and with no new tick
  // armed.
  if (full <= 0) return;
  // With a full time of 60 and 45 remaining, elapsed is 15 and the frame is 15 * 2700 / 60 = 675.
  // Should rounding give 674.99999999, the slack lifts it over 675 before floor, which would
  // otherwise show 674.
  const double elapsed = full - remaining;
  // The charge read from a profile is mended into a whole one at most; the
  // dial keeps to its frames all the same.
  const int frame = std::clamp(plat::ToInt(std::floor(elapsed * RELOAD_ANIM_FRAME_COUNT / full + kFrameSlack)), 0,
                               RELOAD_ANIM_FRAME_COUNT);
  plat_.video().SetFrame(vid_reload_, frame);
  // Tested after the frame is set, so the dial still shows its last frame, 2700, before the ticks
  // stop.
  if (elapsed >= full) return;
  // Two pointers: small enough that re-arming every tick allocates nothing.
  plat::Platform* p = &plat_;
  const std::string_view* self = variant_.skin_name;
  plat_.scene().TimerStart(tick_, tick, [p, self] {
    if (auto* look = p->modules().Get<ChargeButtonLook>(*self)) look->ReloadAnim(false);
  });
}

void ChargeButtonLook::SetHardcore(bool /*flag*/) {
  // The look follows the profile: in the custom mode its switches decide,
  // whatever mode the notice names.
  const Value& g = plat_.profile_global();
  const int mode = rec::Get(plat_, rec::gamemode, 0);
  const std::string use_key = std::string("use_") + std::string(variant_.button);
  // Mode 2 is hard for both buttons. In mode 3 each button has its own switch: "use_hint" set
  // gives the hint button its normal look, not set the hard one. Other modes, and a profile
  // without a mode, give the normal look.
  const bool hardcore =
      mode == 2 || (mode == 3 && !plat::Flag(plat::Member(rec::Raw(g, rec::custom_gamemode), use_key)));
  plat::Scene& s = plat_.scene();
  if (hardcore) {
    // Only the visibility changes here, unlike with Off, so the group keeps its active flag.
    s.SetVisible(active_group_, false);
    On(hardcore_group_);
    // Init deletes this video on "mac", hence the check here and below.
    if (s.Exists(vid_hardcore_)) plat_.video().Loop(vid_hardcore_);
  } else {
    Off(hardcore_group_);
    s.SetVisible(active_group_, true);
    if (s.Exists(vid_hardcore_)) plat_.video().Stop(vid_hardcore_);
  }
}

// Both buttons take the same resources, places and input areas from here, although the resource
// names say hint. Only object names differ by button.
void ChargeButtonLook::SetNewVid() {
  plat::Scene& s = plat_.scene();
  plat::Video& v = plat_.video();
  const std::string_view b = variant_.button;
  // Objects the "mac" variant removed are skipped.
  auto video = [&](const std::string& name, std::string_view resource, bool place) {
    if (!s.Exists(name)) return;
    // The three charge videos move to a new place; the idle video changes its resource and stays
    // where it is.
    if (place) s.SetPos(name, kVideoPos2.x, kVideoPos2.y);
    v.SetResource(name, resource);
  };
  video(vid_reload_, kChargeVideo2, true);
  video(vid_end_, kChargeEndVideo2, true);
  video(vid_begin_, kUseVideo2, true);
  video(vid_static_, kIdleVideo2, false);
  On(vid_hardcore_);
  // The stills exist only where Init kept them (the "mac" variant).
  if (IsMac()) {
    On(spr_static_);
    On(spr_static_hardcore_);
  }
  // The ready and the hard-mode look have the same parts, such as
  // "spr_int_button_hint_static_chain" and "spr_int_button_hint_hardcore_chain", and both are
  // changed so that a later SetHardcore shows the second look too.
  for (std::string_view look : {"_static", "_hardcore"}) {
    const std::string puf = N("spr_", b, std::string(look) + "_puf");
    const std::string chain = N("spr_", b, std::string(look) + "_chain");
    s.Set(puf, plat::Prop::Alpha, 1);
    s.SetPos(chain, kChainPos2.x, kChainPos2.y);
    s.SetScale(chain, kChainScale2, kChainScale2);
    s.Delete(N("spr_", b, std::string(look) + "_clock"));
  }
  s.SetInputRect(button_, kButtonRect2);
  s.SetInputRect(button2_, kButton2Rect2);
  if (IsMac()) BUTTON_SPRITE_NAME = spr_static_;
}

void ChargeButtonLook::MouseEnterAnim() {
  if (variant_.hover_desktop_only) {
    const Hubs* h = HubsOf(plat_);
    // The hubs' own platform answer goes first; the device is asked only while there are no hubs.
    if (h ? !h->cmn.IsPC() : plat_.device().IsMobile()) return;
  }
  skin_anim::HoverEnter(plat_, focus_, {BUTTON_MOUSE_OVER_ANIM_TIME, 2, 1});
}

void ChargeButtonLook::MouseLeaveAnim() {
  // The same test as in MouseEnterAnim, so a glow is faded out only where it could be faded in.
  if (variant_.hover_desktop_only) {
    const Hubs* h = HubsOf(plat_);
    if (h ? !h->cmn.IsPC() : plat_.device().IsMobile()) return;
  }
  skin_anim::HoverLeave(plat_, focus_, {BUTTON_MOUSE_OVER_ANIM_TIME, 2, 1});
}

void ChargeButtonLook::DisableActivityWhenOpenGameOptions() {
  plat::Scene& s = plat_.scene();
  // A button that was already inactive is not noted, so closing the options does not wake it. A
  // second call while the dialog is open also ends here and keeps the note.
  if (!s.Active(core_)) return;
  active_state_before_open_options = true;
  s.SetActive(core_, false);
}

void ChargeButtonLook::EnableActivityWhenCloseGameOptions() {
  if (!active_state_before_open_options) return;
  // Cleared at once, so a second close without an open does not activate the root again.
  active_state_before_open_options = false;
  plat_.scene().SetActive(core_, true);
}

// --- the hint button's skin -------------------------------------------------------------------

int_button_hint_impl::int_button_hint_impl(plat::Platform& p) : ChargeButtonLook(p, {"hint", &kName, true, true}) {
  Bind("ChangeVidAnim", &int_button_hint_impl::ChangeVidAnim);
}

void int_button_hint_impl::ChangeVidAnim() {
  // Set before the fade, so a later Init finds the second look in the profile even if the swap
  // below has not run.
  rec::Set(plat_.profile_global(), rec::new_hint, true);
  plat::Platform* p = &plat_;
  const std::string root = impl_root_;
  const double t = SHOW_ANIM_TIME;
  // The look is swapped at alpha 0, where the change cannot be seen.
  plat_.anim().Start(impl_root_, plat::Channel::Alpha, {{0, 0, {1.0}}, {t, 0, {0.0}}}, [p, root, t] {
    if (auto* hint = p->modules().Get<int_button_hint_impl>(kName)) hint->SetNewVid();
    // The skip button is not on screen here: it changes without a fade.
    if (auto* skip = p->modules().Get<ChargeButtonLook>("int_button_skip_impl")) skip->SetNewVid();
    // Runs even when the skin was not found, so the root is not left transparent.
    p->anim().Start(root, plat::Channel::Alpha, {{0, 0, {0.0}}, {t, 0, {1.0}}});
  });
}

}  // namespace game
