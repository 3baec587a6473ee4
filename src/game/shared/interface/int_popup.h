#pragma once
// The tooltip popup `int_popup`: names what lies under the pointer (a
// passage, an item, the global task, the way back to the menu). It comes up
// only once the pointer has rested for DELAY_TIME, sizes its frame to the
// text, stands above the pointer (below it near the top of the screen) and
// stays inside the wide screen. It never takes input.
#include <array>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// What the popup asks of its skin beyond the contract: the distances it
// keeps and the grow from the pointer to the popup's place.
class PopupSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Grows "int_popup" from pos_beg to pos_end; reports event_id at the end.
  virtual void ShowAnim(plat::Point pos_beg, plat::Point pos_end, std::string_view event_id) = 0;
  using WidgetImpl::ShowAnim;

  double OFFSET_POS_X = 0;  // from the screen edges and beside the pointer
  double OFFSET_POS_Y = 0;  // above or below the pointer
};

class int_popup : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_popup";
  static constexpr std::string_view kText = "txt_int_popup";
  static constexpr std::string_view kTimer = "tmr_int_popup_show";
  static constexpr double DELAY_TIME = 0.35;
  static constexpr double CURSOR_WIDTH = 32;
  // Items and passages name themselves just above the inventory bar.
  static constexpr plat::Point kBarPoint{512, 645};

  using Params = std::array<plat::Value, 5>;

  explicit int_popup(plat::Platform& p);

  void Init(int pos_z) override;
  void Destroy() override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  // Asks for a popup with the text `text` (its five parameters fill the
  // placeholders); it comes up DELAY_TIME after the last request.
  void Show(std::string_view text, const Params& params = {});

  // True while no popup is placed or once its hide has begun.
  bool PendingHide() const { return pending_hide_; }
  // The popup's size from its last placement.
  Size2 PopupSize() const { return size_; }

  // Where a popup of size `size` for the pointer at `start` stands, on a
  // screen running from -offset to 1024 + offset.
  static plat::Point EndPoint(plat::Point start, Size2 size, double offset, double offset_x, double offset_y);

 private:
  // The delay's end: places the popup with the latest request.
  void Place(const std::string& text, const Params& params);
  PopupSkin* Skin() const;

  bool pending_hide_ = true;
  Size2 size_;
};

}  // namespace game
