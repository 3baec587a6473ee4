#pragma once
// The expansion-file download screen of the Android build. On entry it asks
// the platform for the expansion file: while the platform downloads it the
// screen shows a processing animation, a status text and a progress bar with
// a count; once the file is there it fades out to the intro screen. A failed
// download ends in the "downloaderror" message, whose buttons quit.
//
// The content is laid out in screen pixels: the room object cancels the
// scaling of the 1024 x 768 game field.
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "platform/bus.h"
#include "platform/value.h"

namespace game {

class rm_obb : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_obb/mod_obb";
  static constexpr std::string_view kRoom = "rm_obb";
  static constexpr std::string_view kBackground = "spr_obb_bg";
  static constexpr std::string_view kHub = "obj_obb_hub";
  static constexpr std::string_view kProgress = "obj_obb_progress";
  static constexpr std::string_view kProcess = "anm_obb_process";
  static constexpr std::string_view kStatus = "txt_obb_progress_download";
  static constexpr std::string_view kCount = "txt_obb_progress_bar";
  static constexpr std::string_view kFill = "grd_obb_progress_bar_fill";
  static constexpr std::string_view kBar = "obj_obb_progress_bar";
  // The fill's x with an empty and with a full bar.
  static constexpr double kFillEmpty = -393;
  static constexpr double kFillFull = -130;
  // The message the failure states open; its buttons run this handler.
  static constexpr std::string_view kErrorMessage = "downloaderror";
  static constexpr std::string_view kErrorHandler = "DownloadErrorQuit";

  explicit rm_obb(plat::Platform& p);
  ~rm_obb() override;

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // The platform's three messages.
  void OnProgress(const plat::Value& msg);
  void OnState(const plat::Value& msg);
  void OnCompleted();

 private:
  void ShowContent();
  void StartProcess();
  void HideProcess();
  void HideContent();
  void HideAtOnce();
  void LeaveScreen();
  void UpdateBar(double total, double progress);
  void DownloadError();
  // texts: the state's text and its code, as the message shows them.
  void ShowErrorDialog(std::vector<plat::Value> texts);
  void WaitingShow();
  void Subscribe(plat::SubscriptionId& id, std::string_view message, plat::MessageHandler h);
  void Unsubscribe(plat::SubscriptionId& id);
  void Trace(std::string_view what);

  // The expansion service's answer at the last entry ("ready" until the first).
  std::string answer_ = "ready";
  bool shown_ = false;
  plat::SubscriptionId state_sub_ = 0;
  plat::SubscriptionId completed_sub_ = 0;
  plat::SubscriptionId progress_sub_ = 0;
};

}  // namespace game
