#pragma once
// The notification panel `int_panel_notification`: slides in from the left
// edge with one short notice of a type ("achievement", "coin"), stays
// DELAY_TIME and slides out; notices that come meanwhile wait and follow in
// order of arrival. A click on the notice's button takes it away at once
// and sends "Event_PanelNotification_Click" with the notice's type.
#include <deque>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace game {

// What the panel asks of its skin beyond the contract.
class NotificationSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Puts the notice's settings (any settings of a text object) on the
  // text "txt_int_panel_notification_<type>".
  virtual void SetExtended(std::string_view notification_type, const plat::Value& notification_params) = 0;

  double DELAY_TIME = 0;  // seconds a notice stays on screen
};

class int_panel_notification : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_panel_notification";
  static constexpr std::string_view kMessage = "Event_PanelNotification_Click";
  static constexpr std::string_view kTimer = "tmr_int_panel_notification";
  static constexpr std::string_view kStorage = "int_panel_notification_storage";
  static constexpr std::string_view kSkinStorage = "int_panel_notification_storage_impl";
  // The skin's sliding part, where the notice on screen hangs.
  static constexpr std::string_view kSkinRoot = "int_panel_notification_impl_root";

  explicit int_panel_notification(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  // Now when the panel is hidden, else after the notices before it.
  void Show(std::string_view notification_type, plat::Value notification_data = plat::Value());
  void MouseDown();

  // "hide", "showing", "show" or "hiding".
  const std::string& State() const { return state_; }
  const std::string& CurrentType() const { return current_; }
  std::size_t Waiting() const { return queue_.size(); }

  static std::string NoticeObject(std::string_view type) { return "obj_int_panel_notification_" + std::string(type); }

 private:
  struct Notice {
    std::string type;
    plat::Value data;
  };
  void ShowNow(Notice notice);
  NotificationSkin* Skin() const;

  std::string state_ = "hide";
  std::string current_;
  std::deque<Notice> queue_;
};

}  // namespace game
