#pragma once
// The game's hint button skin `int_button_hint_impl`
// ("assets/interface/int_button_hint_impl") and what it shares with the skip
// button's (int_button_skip_impl.h): the ready look with its idle video, the
// "use" video when a whole charge starts, the charge dial (a video whose
// frame is set from the charge timer, never played), the charge-end video,
// the hard-mode look, the second look of the later chapters, the show and
// hide fades, the hover glow, and the pause of the button while the options
// dialog is open over the game.
#include <string>
#include <string_view>

#include "game/shared/interface/int_button_hint.h"

namespace game {

class ChargeButtonLook : public ChargeButtonSkin {
 public:
  struct Variant {
    std::string_view button;            // "hint" or "skip": every object name has it
    const std::string_view* skin_name;  // the skin's published name (static storage)
    bool mac_stills;                    // on "mac", still pictures stand for the idle and hard-mode videos
    bool hover_desktop_only;            // no glow on phones and tablets
  };

  static constexpr std::string_view kReadySound = "assets/levels/common/audio/aud_hint_reload";
  static constexpr std::string_view kUseSound = "assets/levels/common/audio/aud_clk_hint_cat";
  // The second look.
  static constexpr std::string_view kChargeVideo2 = "assets/interface/resources/vid_hint_charge2";
  static constexpr std::string_view kChargeEndVideo2 = "assets/interface/resources/vid_hint_charge_end2";
  static constexpr std::string_view kUseVideo2 = "assets/interface/resources/vid_hint_use2";
  static constexpr std::string_view kIdleVideo2 = "assets/interface/resources/vid_idle2";
  static constexpr plat::Point kVideoPos2{-47, -32};
  static constexpr plat::Point kChainPos2{130, 45};
  static constexpr double kChainScale2 = 0.79;
  static constexpr plat::Rect kButtonRect2{-18, -30, 113, 50};
  static constexpr plat::Rect kButton2Rect2{10, -127, 85, 97};

  ChargeButtonLook(plat::Platform& p, const Variant& variant);

  void Init() override;
  void WideScreenUpdate() override {}
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void ChangeToStatic() override;
  void ChangeToReload(bool is_begin) override;
  void SetHardcore(bool flag) override;
  // The second look, at once.
  void SetNewVid();
  // One step of the dial; the first also swaps the use video for the dial.
  void ReloadAnim(bool is_first);
  void MouseEnterAnim();
  void MouseLeaveAnim();
  void DisableActivityWhenOpenGameOptions();
  void EnableActivityWhenCloseGameOptions();

  int RELOAD_ANIM_FRAME_COUNT = 2700;
  double SHOW_ANIM_TIME = 0.3;
  double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  // The idle-look object.
  std::string BUTTON_SPRITE_NAME;
  // The root was active when the options dialog opened.
  bool active_state_before_open_options = false;

  // Object names.
  const std::string core_;            // "int_button_hint"
  const std::string impl_root_;       // "int_button_hint_impl"
  const std::string static_group_;    // "obj_int_button_hint_static"
  const std::string reload_group_;    // "obj_int_button_hint_reload"
  const std::string active_group_;    // "obj_int_button_hint_active"
  const std::string hardcore_group_;  // "obj_int_button_hint_hardcore"
  const std::string vid_static_;      // idle video
  const std::string vid_begin_;       // use video
  const std::string vid_reload_;      // dial
  const std::string vid_end_;         // charge-end video
  const std::string vid_hardcore_;
  const std::string spr_static_;  // "mac" stills
  const std::string spr_static_hardcore_;
  const std::string focus_;   // hover glow
  const std::string button_;  // input areas
  const std::string button2_;
  const std::string tick_;  // the dial's tick timer

 protected:
  bool IsMac() const;
  ChargeButtonCore* Core() const;
  void On(std::string_view object);
  void Off(std::string_view object);

  Variant variant_;
};

class int_button_hint_impl : public ChargeButtonLook {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_hint_impl";
  static constexpr std::string_view kName = "int_button_hint_impl";

  explicit int_button_hint_impl(plat::Platform& p);

  // The story step that brings the second look: the hint button fades out
  // and in around it, the skip button changes at once.
  void ChangeVidAnim();
};

}  // namespace game
