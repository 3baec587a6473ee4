#pragma once
// The plain inventory bar skin `int_inventory_impl`
// ("assets/interface/int_inventory_impl"): a bar that slides up from the
// bottom edge while the pointer is on it, with two fairies that fly while it
// moves. It has no header mode; the bar loads it only when no task header
// is there (the task-header variant derives from it).
#include <string>
#include <string_view>

#include "game/shared/interface/int_inventory.h"

namespace game {

class int_inventory_impl : public InventorySkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_inventory_impl";
  static constexpr std::string_view kRoot = "int_inventory_impl";
  static constexpr std::string_view kCore = "int_inventory";
  static constexpr std::string_view kFairies = "obj_int_inventory_fairy";
  static constexpr std::string_view kFairyLeft = "anm_int_inventory_fairy_left";
  static constexpr std::string_view kFairyRight = "anm_int_inventory_fairy_right";
  static constexpr std::string_view kFairyClip = "DoAnim";

  explicit int_inventory_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void ForceShow() override;
  void ItemMoveAnim(std::string_view hub, int move_type, double x, double y, std::string_view event_id) override;
  void ItemFlyAnim(std::string_view fly, std::string_view sub, int count, std::string_view event_id) override;
  void ItemDragAnim(std::string_view itm, std::string_view sub, std::string_view event_id) override;
  void ItemDropAnim(std::string_view itm, std::string_view sub, std::string_view event_id) override;
  void ItemMouseEnterAnim(std::string_view itm, std::string_view event_id) override;
  void ItemMouseLeaveAnim(std::string_view itm, std::string_view event_id) override;

  // Controls: an arrow ("left" or "right") and the bar's own pictures.
  virtual void ArrowEnter(std::string_view arrow);
  virtual void ArrowLeave(std::string_view arrow);
  void BarEnter();
  void BarLeave();

  bool FairiesFlying() const { return is_flying_; }

  double ITEM_SCALE_FOCUS = 0.8;
  double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  double SHOW_ANIM_TIME = 0.6;
  double SHOW_POS_Y = 705;
  double HIDE_POS_Y = 778;
  double ARROW_ANIM_TIME = 0.3;

  static std::string ArrowObject(std::string_view arrow) { return "obj_int_inventory_btn_" + std::string(arrow); }
  static std::string Focus(std::string_view control) { return "spr_int_inventory_btn_" + std::string(control) + "_focus"; }

 protected:
  int_inventory* Core() const;
  // Every item object of the bar scales to `scale` in `seconds` (mode 3).
  void ScaleItems(double scale, double seconds);
  // Binds enter and leave of `object` to the named operations (with args).
  void BindHover(std::string_view object, std::string_view enter_op, std::string_view leave_op,
                 const plat::Value& args = plat::Value::array());
  void HoverIn(std::string_view glow);
  void HoverOut(std::string_view glow);

 private:
  void StartFairies();
  void FairyTurn();

  bool is_flying_ = false;
};

}  // namespace game
