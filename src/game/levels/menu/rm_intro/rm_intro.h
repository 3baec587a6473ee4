#pragma once
// The intro screen: two logos, then the intro video, then the main menu.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_intro : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr std::string_view kLogo = "obj_intro_logo";
  static constexpr std::string_view kLogoBack = "spr_intro_logo_back";
  static constexpr std::string_view kLogoPicture = "spr_intro_logo";
  static constexpr std::string_view kEmpty = "empty_obj";
  static constexpr std::string_view kVideo = "vid_intro_video";
  static constexpr std::string_view kVideoEndTimer = "tmr_intro_videoend";
  static constexpr std::string_view kMusic = "assets/levels/menu/rm_intro/audio/aud_preintro";
  static constexpr std::string_view kVoice = "assets/levels/menu/rm_intro/audio/aud_preintro_voc";

  explicit rm_intro(plat::Platform& p);
  void Init() override;
  void Open() override;

  void UpdateLogoToNextRes();
  void IntroLogoShow();
  void IntroLogoActivate();
  void IntroLogoHide();
  void IntroVideoPlay();
  // skip: "skip" from the video dialog's button, "" from the video's end.
  void IntroVideoEnd(std::string_view skip);

  // The logo on screen, counting from 1 (0 before the first).
  int logo_counter() const { return counter_; }

 private:
  int counter_ = 0;
  double screen_w_ = 1024;
  double screen_h_ = 768;
  // The skip and the video's own end may both come: the menu follows once.
  bool video_ended_ = false;
};

}  // namespace game
