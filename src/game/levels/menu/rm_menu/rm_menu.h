#pragma once
// The main menu: play, options, profiles, extras, credits, a gear submenu
// with the support pages, and on phones the promotion and the sequel teaser.
// It plays the menu ambience and the main theme, offers the bonus chapter's
// dialogs once each and creates the replays' progress records.
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_menu : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr std::string_view kHoverSound = "assets/levels/common/audio/aud_mainmenu_menter";
  static constexpr std::string_view kAmbience = "assets/levels/common/audio/aud_mainmenu_env";
  static constexpr std::string_view kMainTheme = "assets/levels/common/audio/aud_maintheme1_mus";
  static constexpr std::string_view kSubMenu = "menu_port_hub_sub_menu";
  static constexpr std::string_view kGear = "spr_menu_but_gear";
  static constexpr std::string_view kGearTimer = "tmr_gear";
  static constexpr std::string_view kSave50Timer = "tmr_menu_save50";
  static constexpr std::string_view kSneakpeakTimer = "tmr_menu_sneakpeak";
  static constexpr std::string_view kProfileText = "txt_menu_but_profile";

  explicit rm_menu(plat::Platform& p);
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  void SetProfileText(std::string_view name);
  void ButtonSetPos();
  void openGearSubMenu();
  void closeGearSubMenu();
  void gearOverAngle();

  // The main theme was started in this run of the menu chapter (the extras
  // room clears it when it stops the theme).
  bool playing_main_theme = false;
  // The gear submenu is open.
  bool sub_menu_active = false;

 private:
  void RegisterOps();
  void Click() const;
  void PlayDown();
  void OptionsDown();
  void ProfileDown();
  void MoregamesDown();
  void ExtraDown();
  void SneakPeakDown();
  void Save50Down();
  void ForumDown();
  void ButtonMouseEnter(std::string_view name);
  void ButtonMouseLeave(std::string_view name);
  void ButMouseEnter(std::string_view name);
  void ButMouseLeave(std::string_view name);
  void Save50Timer();
  void SneakpeakTimer();
  void HideSubMenu();
  // The phones' promotion and sequel buttons, by the bridge's answers.
  void ShowMobileButton(std::string_view button, bool on);

  bool gear_wait_ = false;
};

}  // namespace game
