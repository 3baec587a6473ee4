#pragma once
// The game's item panel skin `int_itempanel_impl`
// ("assets/interface/int_itempanel_impl"): the panel's sizes and timings,
// its two arrows, the show, hide and stage-change motions, the slot, drag,
// drop and hover animations, and the two flights of a find: a found object
// into its picture (HoItemContourFindAnim) and a found part into its
// colour-fill picture (HoItemColorFindAnim). Its header-mode slide values
// are the task header skin's, copied at Init (the header is added first).
#include <string>
#include <string_view>

#include "game/shared/interface/int_itempanel.h"

namespace game {

class int_itempanel;

class int_itempanel_impl : public ItemPanelSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_itempanel_impl";
  static constexpr std::string_view kRoot = "int_itempanel_impl";
  static constexpr std::string_view kCore = "int_itempanel";
  static constexpr std::string_view kFindEffect = "assets/interface/resources/fx/ho_get_obj";
  static constexpr std::string_view kFillSound = "assets/levels/level4/mg_trollrift/audio/aud_glow_crystall";

  explicit int_itempanel_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;

  bool HasArrowSetVisible() const override { return true; }
  void ArrowSetVisible(std::string_view arrow, bool visible) override;
  void SetNewItemAnim(std::string_view ho_name) override;
  void ItemSet(std::string_view hub, double x, bool visible) override;
  void ItemMoveAnim(std::string_view hub, int move_type, double x, double y, std::string_view event_id) override;
  void ItemDragAnim(std::string_view holder, std::string_view sub, std::string_view event_id) override;
  void ItemDropAnim(std::string_view holder, std::string_view sub, std::string_view event_id) override;
  void ItemMouseEnterAnim(std::string_view holder, std::string_view event_id) override;
  void ItemMouseLeaveAnim(std::string_view holder, std::string_view event_id) override;

  // A find in a plain or use-items scene: the found object and a particle fly
  // to the panel item; at the landing the object is deleted and the item is
  // made usable (use_ho_items) or taken off the panel with the countdown.
  void HoItemContourFindAnim(std::string_view item_object_name, std::string_view item_name, int countdown,
                             bool use_ho_items);
  // A found part of a colour-fill item: the part and a particle fly to the
  // item's picture; the landing colours in layer cur_fill, or ends the scene
  // at countdown 0.
  void HoItemColorFindAnim(std::string_view item_object_name, std::string_view item_name, int item_num,
                           int countdown, int cur_fill);

  // Pointer over an arrow ("left", "right").
  void ArrowEnter(std::string_view arrow);
  void ArrowLeave(std::string_view arrow);

  static std::string ArrowFocus(std::string_view arrow) {
    return "spr_int_itempanel_btn_" + std::string(arrow) + "_focus";
  }

  // Hover zoom and arrow highlight.
  double ITEM_SCALE_FOCUS = 0.72;
  double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  double ARROW_ANIM_TIME = 0.3;
  // Stage change by opacity: hold, then fully shown.
  double CHANGE_ITEM_ALP_TIME_BEG = 0.3;
  double CHANGE_ITEM_ALP_TIME_END = 0.5;
  // Header-mode slides, the task header skin's values.
  double MOVE_ANIM_TIME_BEG = 0.6;
  double MOVE_ANIM_TIME_END = 1.2;
  double MOVE_ANIM_POS_Y_TOP = 639;
  double MOVE_ANIM_POS_Y_BOT = 830;

 private:
  int_itempanel* Core() const;
  // Colours in one layer at the end of a part's flight.
  void ColorFill(std::string_view item_name, int countdown, int cur_fill);
};

}  // namespace game
