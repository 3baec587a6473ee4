#pragma once
// The mobile bridge: what the logic asks of a phone's or tablet's system.
// Headless, everything is recorded; the expansion file's state is set by the
// front end and the tests.
//
// - PrepareExpansion answers the expansion file's state: "ready" by default,
//   or what SetExpansionState set ("download", "error" or any other text).
//   CompleteDownload makes it "ready" and posts msg::kDownloadCompleted.
//   While it downloads, the front end and the tests report its progress
//   (msg::kDownloadProgress) and its states (msg::kDownloadState, the state
//   named by DownloadStateName).
// - Analytics events (number, text), pages opened, advertising calls, exit
//   requests, back-button presses, graphics unloading and gameplay-progress
//   reports are recorded in order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

enum class MobilePage : std::uint8_t { Terms, Support, Policy, Rating, Feedback, Forum, MoreGames };
// "terms", "support", "policy", "rating", "feedback", "forum", "moregames".
std::string_view MobilePageName(MobilePage p);

// The downloader's name of a state code ("OBB_STATE_DOWNLOADING" for 4);
// "OBB_STATE_UNKOWN" for a code it does not know.
std::string_view DownloadStateName(int state_code);

struct AnalyticsEvent {
  int number = 0;
  std::string text;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Mobile : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  explicit Mobile(Platform& p);

  // --- expansion file --------------------------------------------------------------
  std::string PrepareExpansion();
  void SetExpansionState(std::string_view state);
  const std::string& ExpansionState() const { return expansion_; }
  int PrepareCount() const { return prepares_; }
  // The download has ended: state "ready", and the completion message is
  // posted (delivered at the end of the frame, or the next one).
  void CompleteDownload();
  // Posts the download's progress {total, progress, remainingTime, speed}.
  void ReportDownloadProgress(double total, double progress, double remaining_time = 0, double speed = 0);
  // Posts the download's state {stateCode, state}.
  void ReportDownloadState(int state_code);

  // --- reports and pages ---------------------------------------------------------
  void Analytics(int number, std::string_view text = {});
  const std::vector<AnalyticsEvent>& AnalyticsEvents() const { return analytics_; }
  void OpenPage(MobilePage page);
  const std::vector<MobilePage>& PagesOpened() const { return pages_; }
  void Advertising(int arg);
  const std::vector<int>& AdvertisingCalls() const { return adverts_; }
  // How far the player has come ("level_4": the main story ended); nothing
  // waits for an answer.
  void ReportGameplayProgress(std::string_view level);
  const std::vector<std::string>& ProgressReports() const { return progress_reports_; }

  // The device language (the bridge's answer).
  const std::string& Language() const;

  // --- online state, promotion, rating (set by the front end and the tests) ------
  // Online unless set otherwise.
  bool IsOnline() const { return online_; }
  void SetOnline(bool on);
  // Opening the promotion counts as its press.
  void OpenPromotion();
  bool PromotionPressed() const { return promotion_pressed_; }
  void SetPromotionPressed(bool on);
  bool Rated() const { return rated_; }
  void SetRated(bool on);
  // The store's own prompt to rate the game, offered at a good moment; the
  // store decides whether it shows.
  void OfferRating();
  int RatingOffers() const { return rating_offers_; }

  // --- application ---------------------------------------------------------------
  void Exit();
  bool ExitRequested() const { return exit_; }
  // The platform tells the bridge of each back-button press.
  void NoteBackButton();
  int BackButtonCount() const { return back_presses_; }
  // Graphics of an object unloaded, and resources nothing uses released.
  void UnloadGraphics(std::string_view object);
  void ReleaseUnusedResources();
  const std::vector<std::string>& Unloaded() const { return unloaded_; }
  int ReleaseCount() const { return releases_; }


 private:

  Platform& plat_;
  std::string expansion_ = "ready";
  int prepares_ = 0;
  std::vector<AnalyticsEvent> analytics_;
  std::vector<MobilePage> pages_;
  std::vector<int> adverts_;
  std::vector<std::string> progress_reports_;
  bool exit_ = false;
  int back_presses_ = 0;
  std::vector<std::string> unloaded_;
  int releases_ = 0;
  bool online_ = true;
  bool promotion_pressed_ = false;
  bool rated_ = false;
  int rating_offers_ = 0;
};

}  // namespace plat
