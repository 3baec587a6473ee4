#include "platform/mobile.h"

#include "platform/platform.h"

namespace plat {

namespace {
}  // namespace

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
  expansion_ = "ready";
  Note("[mobile] expansion download completed");
  plat_.bus().Post(msg::kDownloadCompleted);
}

void Mobile::Analytics(int number, std::string_view text) {
  analytics_.push_back(AnalyticsEvent{number, std::string(text)});
  Note("[mobile] analytics " + std::to_string(number) + (text.empty() ? "" : " " + std::string(text)));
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

void Mobile::SetPromotionPressed(bool on) { promotion_pressed_ = on; }

void Mobile::SetRated(bool on) {
  rated_ = on;
  if (on) Note("[mobile] rated");
}

void Mobile::Exit() {
  exit_ = true;
  Note("[mobile] exit");
}

void Mobile::NoteBackButton() {
  ++back_presses_;
  Note("[mobile] back button");
}

void Mobile::UnloadGraphics(std::string_view object) {
  unloaded_.emplace_back(object);
  Note("[mobile] graphics unloaded: " + std::string(object));
}

void Mobile::ReleaseUnusedResources() {
  ++releases_;
  Note("[mobile] unused resources released");
}

}  // namespace plat
