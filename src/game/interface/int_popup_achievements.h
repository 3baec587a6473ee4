#pragma once
// The achievements popup `int_popup_achievements`
// ("assets/interface/int_popup_achievements"): in the achievements and
// collectables rooms, a small framed popup beside the pointer with the
// title and description of the entry under it. interface_impl's
// PopupAchievementShow stores the entry list and starts the delay; its end
// runs Show. One of the game's own widgets, without a skin.
//
// An entry is {str_1, str_2, color_r_1, color_g_1, color_b_1, color_r_2,
// color_g_2, color_b_2}: title and description (absent or "" for none)
// with their colours; the lines of all entries stand one under the other
// and are made anew at every show.
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class int_popup_achievements : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_popup_achievements";
  static constexpr std::string_view kTimer = "tmr_int_popup_achievements_show";
  static constexpr std::string_view kFrame = "grd_int_popup_achievements";
  static constexpr std::string_view kHub = "obj_int_popup_achievements_hub";
  static constexpr std::string_view kTitleTemplate = "txt_int_popup_achievements_1_default";
  static constexpr std::string_view kTextTemplate = "txt_int_popup_achievements_2_default";
  // The achievements room shows every popup from here.
  static constexpr plat::Point kRoomPoint{512, 645};
  static constexpr double kMargin = 20;
  static constexpr double kCursorWidth = 32;
  static constexpr double kAnimTime = 0.2;

  explicit int_popup_achievements(plat::Platform& p);

  void Init(int pos_z) override;
  // The end of the delay: lays out event_tmr_end and opens the popup; does
  // nothing while enable_popup_achivements is false.
  void Show();
  void ShowAnim(plat::Point pos_beg, plat::Point pos_end, std::string_view event_id);
  void HideAnim(std::string_view event_id);
  void EventAnimEnd(std::string_view event_id) override;

  // Where the popup of size (w, h) that opens at start comes to rest: kept
  // on the screen (x from `left` to `right`), above the pointer, or below
  // and beside it near the top edge.
  static plat::Point EndPoint(plat::Point start, double w, double h, double left, double right);

  // True while a hide runs (from its start to the start of the next show).
  bool ishideanim = false;
  double SHOW_TIME = 0.35;
  plat::Value event_tmr_end = plat::Value::array();
  bool enable_popup_achivements = true;
  double CORNER_W = 56;
  double CORNER_H = 22;
  double MID_W = 2;
  double MID_H = 2;
};

}  // namespace game
