/*
 * Requests from the logic end as a counter, a flag or a list entry in Mobile, usually with a log
 * line through Note, so a test can read back what was asked. The three download reports also post
 * on the platform's bus, which is how listeners learn of them. The expansion state changes only
 * through SetExpansionState and CompleteDownload; progress and state reports leave it alone.
 */
#include "platform/mobile.h"

#include <string>
#include <utility>

#include "platform/platform.h"

namespace plat {

namespace {

// Searched by code, so the order of rows does not matter. Code 15 has no row and therefore gets
// the unknown name.
constexpr std::pair<int, std::string_view> kDownloadStates[] = {
    {1, "OBB_STATE_IDLE"},
    {2, "OBB_STATE_FETCHING_URL"},
    {3, "OBB_STATE_CONNECTING"},
    {4, "OBB_STATE_DOWNLOADING"},
    {5, "OBB_STATE_COMPLETED"},
    {6, "OBB_STATE_PAUSED_NETWORK_UNAVAILABLE"},
    {7, "OBB_STATE_PAUSED_BY_REQUEST"},
    {8, "OBB_STATE_PAUSED_WIFI_DISABLED_NEED_CELLULAR_PERMISSION"},
    {9, "OBB_STATE_PAUSED_NEED_CELLULAR_PERMISSION"},
    {10, "OBB_STATE_PAUSED_WIFI_DISABLED"},
    {11, "OBB_STATE_PAUSED_NEED_WIFI"},
    {12, "OBB_STATE_PAUSED_ROAMING"},
    {13, "OBB_STATE_PAUSED_NETWORK_SETUP_FAILURE"},
    {14, "OBB_STATE_PAUSED_SDCARD_UNAVAILABLE"},
    {16, "OBB_STATE_FAILED_FETCHING_URL"},
    {17, "OBB_STATE_FAILED_SDCARD_FULL"},
    {18, "OBB_STATE_FAILED_CANCELED"},
    {19, "OBB_STATE_FAILED"},
};

// Whole numbers without a fraction, for the log.
std::string NumText(double v) {
  // to_string writes fixed decimals: 12.500000 becomes "12.5", while 1024.000000 is cut to "1024."
  // and then loses its point. The point stops the search, so zeros of the whole part stay and 0
  // gives "0".
  std::string t = std::to_string(v);
  t.erase(t.find_last_not_of('0') + 1);
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

}  // namespace

std::string_view DownloadStateName(int state_code) {
  for (const auto& [code, name] : kDownloadStates)
    if (code == state_code) return name;
  return "OBB_STATE_UNKOWN";
}

std::string_view MobilePageName(MobilePage p) {
  switch (p) {
    case MobilePage::Terms: return "terms";
    case MobilePage::Support: return "support";
    case MobilePage::Policy: return "policy";
    case MobilePage::Rating: return "rating";
    case MobilePage::Feedback: return "feedback";
    case MobilePage::Forum: return "forum";
    case MobilePage::MoreGames: return "moregames";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "terms";
}

Mobile::Mobile(Platform& p) : Service(p.trace()), plat_(p) {}

std::string Mobile::PrepareExpansion() {
  ++prepares_;
  Note("[mobile] expansion file: " + expansion_);
  return expansion_;
}

void Mobile::SetExpansionState(std::string_view state) {
  expansion_ = std::string(state);
  Note("[mobile] expansion file state set to " + expansion_);
}

void Mobile::CompleteDownload() {
  // Set before the post, so a listener that asks for the state finds "ready".
  expansion_ = "ready";
  Note("[mobile] expansion download completed");
  plat_.bus().Post(msg::kDownloadCompleted);
}

// The log shows only progress and total, in the reverse of the parameter order: total 200 and
// progress 50 read "50 of 200". Remaining time and speed travel in the message alone.
void Mobile::ReportDownloadProgress(double total, double progress, double remaining_time, double speed) {
  Note("[mobile] download progress " + NumText(progress) + " of " + NumText(total));
  plat_.bus().Post(msg::kDownloadProgress,
                   Value{{"total", total}, {"progress", progress}, {"remainingTime", remaining_time}, {"speed", speed}});
}

// Code 5 reports a completed download but does not make the expansion state "ready"; that takes
// CompleteDownload.
void Mobile::ReportDownloadState(int state_code) {
  const std::string_view name = DownloadStateName(state_code);
  Note("[mobile] download state " + std::to_string(state_code) + " " + std::string(name));
  plat_.bus().Post(msg::kDownloadState, Value{{"stateCode", state_code}, {"state", name}});
}

// An empty text is stored with the event but adds no trailing space to the log line: number 7
// alone logs "analytics 7".
void Mobile::Analytics(int number, std::string_view text) {
  analytics_.push_back(AnalyticsEvent{number, std::string(text)});
  Note("[mobile] analytics " + std::to_string(number) + (text.empty() ? "" : " " + std::string(text)));
}

void Mobile::ReportGameplayProgress(std::string_view level) {
  progress_reports_.emplace_back(level);
  Note("[mobile] gameplay progress " + std::string(level));
}

void Mobile::OpenPage(MobilePage page) {
  pages_.push_back(page);
  Note("[mobile] page " + std::string(MobilePageName(page)));
}

void Mobile::Advertising(int arg) {
  adverts_.push_back(arg);
  Note("[mobile] advertising " + std::to_string(arg));
}

const std::string& Mobile::Language() const { return plat_.device().language; }

void Mobile::SetOnline(bool on) {
  online_ = on;
  Note(std::string("[mobile] ") + (on ? "online" : "offline"));
}

void Mobile::OpenPromotion() {
  promotion_pressed_ = true;
  Note("[mobile] promotion opened");
}

// Can also clear the flag, and writes no log line, unlike OpenPromotion.
void Mobile::SetPromotionPressed(bool on) { promotion_pressed_ = on; }

void Mobile::SetRated(bool on) {
  rated_ = on;
  if (on) Note("[mobile] rated");
}

void Mobile::OfferRating() {
  ++rating_offers_;
  Note("[mobile] rating offered");
}

// Only raises the flag that ExitRequested reads; nothing is shut down here, and no method lowers
// it again.
void Mobile::Exit() {
  exit_ = true;
  Note("[mobile] exit");
}

void Mobile::NoteBackButton() {
  ++back_presses_;
  Note("[mobile] back button");
}

// Keeps the name as given, repeats included; the scene is not consulted.
void Mobile::UnloadGraphics(std::string_view object) {
  unloaded_.emplace_back(object);
  Note("[mobile] graphics unloaded: " + std::string(object));
}

void Mobile::ReleaseUnusedResources() {
  ++releases_;
  Note("[mobile] unused resources released");
}

}  // namespace plat
