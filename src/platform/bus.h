#pragma once
// The message bus: named messages with a Value payload, delivered to
// subscribers in subscription order.
//
// Send delivers at once over a copy of the subscriber list, so a handler may
// subscribe, unsubscribe or switch rooms while others run (an unsubscribed
// handler that has not run yet is skipped). Post queues a message that the
// clock delivers at the end of the frame.
//
// A subscription belongs to the current run of the logic unless it is made
// persistent: the level switch drops every run subscription; persistent ones
// (the shell's interface-message handlers) outlive it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace plat {

// The platform's own notices.
namespace msg {
inline constexpr std::string_view kTexturesChanged = "Platform_TexturesChanged";
inline constexpr std::string_view kDeveloperKey = "Platform_DeveloperKey";        // {key}
inline constexpr std::string_view kAltF1 = "Platform_AltF1";                      // developer builds only
inline constexpr std::string_view kScreenshotSaved = "Platform_ScreenshotSaved";  // {file, saved}
inline constexpr std::string_view kGameModeChanged = "Platform_GameModeChanged";
inline constexpr std::string_view kScreenMode = "Platform_ScreenMode";            // {full_screen}
inline constexpr std::string_view kAppClosing = "Platform_AppClosing";
inline constexpr std::string_view kPaused = "Platform_Paused";
inline constexpr std::string_view kResumed = "Platform_Resumed";
inline constexpr std::string_view kRuntimeError = "Platform_RuntimeError";        // {text}
inline constexpr std::string_view kBackButton = "Platform_BackButton";
inline constexpr std::string_view kDownloadCompleted = "Platform_DownloadCompleted";
inline constexpr std::string_view kDownloadProgress = "Platform_DownloadProgress";  // {total, progress, remainingTime, speed}
inline constexpr std::string_view kDownloadState = "Platform_DownloadState";        // {stateCode, state}
inline constexpr std::string_view kSubtitle = "Platform_Subtitle";                // {video, id, show}
inline constexpr std::string_view kPauseCommand = "Platform_PauseCommand";        // {pause}
inline constexpr std::string_view kPauseShow = "Platform_PauseShow";              // show the pause overlay
inline constexpr std::string_view kPauseHide = "Platform_PauseHide";              // hide it
// From the logic: the loading screen may show at level switches ({visible}).
inline constexpr std::string_view kAllowLoadingScreen = "Platform_AllowLoadingScreen";
}  // namespace msg

using MessageHandler = std::function<void(const Value& payload)>;
using SubscriptionId = std::uint64_t;

class Bus {
 public:
  SubscriptionId Subscribe(std::string_view name, MessageHandler h, bool persistent = false);
  void Unsubscribe(SubscriptionId id);
  bool IsSubscribed(SubscriptionId id) const;
  std::size_t SubscriberCount(std::string_view name) const;

  void Send(std::string_view name, const Value& payload = Value());
  void Post(std::string_view name, Value payload = Value());
  // Delivers queued messages, including those posted while delivering.
  void DeliverQueued();
  std::size_t QueuedCount() const { return queue_.size(); }

  // Level switch: drop every non-persistent subscription and the queue.
  void DropRunSubscriptions();
  // Every message sent, in order, when recording is on (tests, front end).
  void SetRecorder(std::function<void(std::string_view, const Value&)> f) { recorder_ = std::move(f); }

 private:
  struct Sub {
    SubscriptionId id;
    std::string name;
    std::shared_ptr<MessageHandler> handler;
    bool persistent;
    bool alive;
  };
  std::vector<std::shared_ptr<Sub>> subs_;
  std::deque<std::pair<std::string, Value>> queue_;
  SubscriptionId next_id_ = 1;
  std::function<void(std::string_view, const Value&)> recorder_;
};

}  // namespace plat
