/*
 * Shows notices one at a time, each passing through the states "showing", "show", "hiding" and
 * back to "hide". Show and Hide start the skin's animations, and their ends, reported to
 * EventAnimEnd, move the state on. A notice's object hangs under the skin's root while on screen
 * and goes back to the storage afterwards.
 */
#include "game/shared/interface/int_panel_notification.h"

#include <utility>

#include "platform/platform.h"

namespace game {

int_panel_notification::int_panel_notification(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view notification_type, const plat::Value& notification_data) {
    Show(notification_type, notification_data);
  });
  Bind("Hide", &int_panel_notification::Hide);
  Bind("MouseDown", &int_panel_notification::MouseDown);
  Bind("Destroy", &int_panel_notification::Destroy);
}

NotificationSkin* int_panel_notification::Skin() const { return dynamic_cast<NotificationSkin*>(Impl()); }

void int_panel_notification::Init(int pos_z) {
  LoadImplementation("panel_notification");
  AttachRoot(pos_z);
  plat_.scene().Attach(kSkinStorage, kStorage);
  SubscribeTexturesChanged();
  event_anim_end.clear();
  queue_.clear();
  state_ = "hide";
  current_.clear();
}

void int_panel_notification::Show(std::string_view notification_type, plat::Value notification_data) {
  Notice notice{std::string(notification_type), std::move(notification_data)};
  // With A on screen, B and C wait here in order; B starts when A's hide animation ends.
  if (state_ != "hide") {
    queue_.push_back(std::move(notice));
    return;
  }
  ShowNow(std::move(notice));
}

void int_panel_notification::ShowNow(Notice notice) {
  plat::Scene& s = plat_.scene();
  state_ = "showing";
  current_ = std::move(notice.type);
  s.Attach(NoticeObject(current_), kSkinRoot);
  NotificationSkin* skin = Skin();
  if (skin) skin->SetExtended(current_, notice.data);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  // Input stays off until the show animation ends, as Hide ignores a notice still in "showing".
  s.SetInput(Root(), false);
  if (skin) skin->ShowAnim("show");
}

void int_panel_notification::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show" && state_ == "showing") {
    state_ = "show";
    s.SetInput(Root(), true);
    if (!s.TimerRunning(kTimer)) {
      const NotificationSkin* skin = Skin();
      plat::Platform* p = &plat_;
      // The timer looks the panel up by name when it fires, so it holds no pointer to a panel that
      // may be gone.
      s.TimerStart(kTimer, skin ? skin->DELAY_TIME : 0, [p, name = Name()] {
        if (auto* panel = p->modules().Get<int_panel_notification>(name)) panel->Hide();
      });
    }
  } else if (event_id == "hide" && state_ == "hiding") {
    state_ = "hide";
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
    // Must come before ShowNow, which overwrites current_ with the next notice's type.
    s.Attach(NoticeObject(current_), kSkinStorage);
    if (!queue_.empty()) {
      Notice next = std::move(queue_.front());
      queue_.pop_front();
      ShowNow(std::move(next));
    }
  }
}

void int_panel_notification::Hide() {
  // Only a fully shown notice can be hidden, so a repeated call does not restart the animation.
  if (state_ != "show") return;
  state_ = "hiding";
  // The next notice gets its full time on screen.
  plat_.scene().TimerStop(kTimer);
  plat_.scene().SetInput(Root(), false);
  if (NotificationSkin* skin = Skin()) skin->HideAnim("hide");
}

void int_panel_notification::MouseDown() {
  plat_.scene().TimerStop(kTimer);
  Hide();
  plat_.bus().Send(kMessage, plat::Value{{"notification_type", current_}});
}

}  // namespace game
