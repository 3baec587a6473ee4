#pragma once
// The game's notification panel skin `int_panel_notification_impl`
// ("assets/interface/int_panel_notification_impl"): a panel at the left
// screen edge that slides in with a notice and its go-to button, in two
// kinds, "achievement" and "coin". Nothing in this game asks for a notice,
// so the panel stays off screen; it works when asked.
#include <string>
#include <string_view>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/int_panel_notification.h"

namespace game {

class int_panel_notification_impl : public NotificationSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_panel_notification_impl";
  static constexpr std::string_view kCore = "int_panel_notification";
  static constexpr std::string_view kSlider = "int_panel_notification_impl_root";
  static constexpr std::string_view kKinds[] = {"achievement", "coin"};

  explicit int_panel_notification_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void WideScreenUpdate() override {}
  void SetExtended(std::string_view notification_type, const plat::Value& notification_params) override;

  // "btn_int_panel_notification_<kind>_goto" and its glow.
  static std::string Button(std::string_view kind);
  static std::string Glow(std::string_view button);

  void MouseEnterAnim(std::string_view button);
  void MouseLeaveAnim(std::string_view button);

 private:
  double shown_x_ = 128;
  double hidden_x_ = -128;
  double slide_time_ = 0.6;
  skin_anim::HoverFade focus_{0.3, 3, 3, true};
};

}  // namespace game
