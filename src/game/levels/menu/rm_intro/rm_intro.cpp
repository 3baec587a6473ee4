#include "game/levels/menu/rm_intro/rm_intro.h"

#include <array>
#include <string>
#include <utility>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

namespace {

// The logos in the order they show, with the size of each background picture
// (the background is stretched over the whole 1024 x 768 field).
struct Logo {
  std::string_view name;
  double back_w, back_h;
};
constexpr std::array<Logo, 2> kLogos = {{{"tqm", 256, 192}, {"vq", 2, 2}}};
constexpr std::string_view kPictures = "assets/levels/menu/rm_intro/";

constexpr double kFadeIn = 0.8;
constexpr double kHold = 1.5;
constexpr double kFadeOut = 0.8;
constexpr double kVoiceFade = 0.5;
constexpr double kMenuDelay = 0.6;  // the video dialog's fade-out

// An end action on the intro of the run it fires in.
template <class F>
plat::Action OnIntro(plat::Platform& p, F f) {
  return [pp = &p, f = std::move(f)] {
    if (auto* r = pp->modules().Get<rm_intro>("rm_intro")) f(*r);
  };
}

}  // namespace

rm_intro::rm_intro(plat::Platform& p) : RoomModule(p) {
  Bind("IntroLogoHide", &rm_intro::IntroLogoHide);
  Bind("IntroVideoEnd", &rm_intro::IntroVideoEnd);
}

void rm_intro::Init() {
  plat::Scene& s = plat_.scene();
  const plat::Device& d = plat_.device();
  if (d.platform == "android") plat_.device().performance_mode = true;

  s.Attach(kEmpty, plat::LayerName(plat::Layer::Interface));
  s.Set(kEmpty, plat::Prop::Y, -50);
  // A tap anywhere on the field reaches the logo.
  s.SetInputRect(kLogo, plat::Rect{-512, -384, 1024, 768});

  if (d.platform == "ios") {
    screen_w_ = d.AppWidth();
    screen_h_ = 768;
  } else {
    screen_w_ = d.screen_w;
    screen_h_ = d.screen_h;
  }

  if (auto* r = plat_.modules().Get<room>("room")) r->Define("rm_intro");
  UpdateLogoToNextRes();

  plat_.LevelLoaded();
  plat_.trace().Log("[intro] the menu chapter has loaded");
}

void rm_intro::Open() { IntroLogoShow(); }

void rm_intro::UpdateLogoToNextRes() {
  plat::Scene& s = plat_.scene();
  ++counter_;
  if (counter_ < 1 || counter_ > static_cast<int>(kLogos.size())) return;
  const Logo& logo = kLogos[static_cast<std::size_t>(counter_ - 1)];

  s.SetResource(kLogoBack, std::string(kPictures) + "back_" + std::string(logo.name));
  s.Set(kLogoBack, plat::Prop::Width, logo.back_w);
  s.Set(kLogoBack, plat::Prop::Height, logo.back_h);
  s.SetScale(kLogoBack, 1024 / logo.back_w, 768 / logo.back_h);
  s.SetResource(kLogoPicture, std::string(kPictures) + "logo_" + std::string(logo.name));

  // The measure is always taken landscape.
  double w = screen_w_, h = screen_h_;
  if (h > w) std::swap(w, h);
  s.Set(kLogoPicture, plat::Prop::ScaleX, (h / 768) / (w / 1024));

  s.SetInput(kLogo, false);
  plat_.input().SetHandler(kLogo, plat::Event::Press, plat::Handler{"rm_intro", "IntroLogoHide"});
  s.Set(kLogo, plat::Prop::Alpha, 0);
  s.SetActive(kLogo, true);
}

void rm_intro::IntroLogoShow() {
  plat_.anim().Start(kLogo, plat::Channel::Alpha, {{0, 0, {0.0}}, {kFadeIn, 0, {1.0}}},
                     OnIntro(plat_, [](rm_intro& r) { r.IntroLogoActivate(); }));
}

void rm_intro::IntroLogoActivate() {
  plat_.scene().SetInput(kLogo, true);
  plat_.anim().Stop(kLogo, plat::Channel::Alpha);
  plat_.anim().Start(kLogo, plat::Channel::Alpha, {{0, 0, {1.0}}, {kHold, 0, {1.0}}},
                     OnIntro(plat_, [](rm_intro& r) { r.IntroLogoHide(); }));
}

void rm_intro::IntroLogoHide() {
  // Only a logo fully shown takes the tap; a tap during a fade changes nothing.
  if (!plat_.scene().InputOn(kLogo)) return;
  plat_.scene().SetInput(kLogo, false);
  // The interrupted hold must not end a second time.
  plat_.anim().Stop(kLogo, plat::Channel::Alpha);
  plat_.anim().Start(kLogo, plat::Channel::Alpha, {{0, 0, {1.0}}, {kFadeOut, 0, {0.0}}},
                     OnIntro(plat_, [](rm_intro& r) {
                       if (r.counter_ >= static_cast<int>(kLogos.size())) {
                         r.IntroVideoPlay();
                       } else {
                         r.UpdateLogoToNextRes();
                         r.IntroLogoShow();
                       }
                     }));
}

void rm_intro::IntroVideoPlay() {
  if (auto* ui = plat_.modules().Get<interface>("interface"))
    ui->DialogVideoShow(kVideo, true, plat::Value{{"call", "rm_intro:IntroVideoEnd"}, {"args", plat::Value::array({"skip"})}}, 0);
  plat_.video().Play(kVideo, OnIntro(plat_, [](rm_intro& r) { r.IntroVideoEnd(""); }));

  plat::Animator& a = plat_.anim();
  a.Start("spr_int_dialog_video_top", plat::Channel::Y, {{0, 2, {-416.0}}, {1, 2, {-352.0}}});
  a.Start("spr_int_dialog_video_bot", plat::Channel::Y, {{0, 2, {417.0}}, {1, 2, {353.0}}});

  if (Hubs* h = HubsOf(plat_)) {
    h->cmn.PlayAudio("vid_mus", kMusic);
    h->cmn.PlayAudio("voc", kVoice);
  }
}

void rm_intro::IntroVideoEnd(std::string_view /*skip*/) {
  // The video may still report its end after a skip.
  if (video_ended_) return;
  video_ended_ = true;
  plat::Scene& s = plat_.scene();
  if (auto* ui = plat_.modules().Get<interface>("interface")) ui->DialogVideoHide();
  s.Attach(kVideoEndTimer, common::kTimers);
  plat_.sound().Stop(kVoice, kVoiceFade);
  s.TimerStart(kVideoEndTimer, kMenuDelay, [p = &plat_] {
    if (Hubs* h = HubsOf(*p)) h->cmn.GotoRoom("rm_menu");
    p->scene().Delete(kVideoEndTimer);
  });
  // The music goes on until the main menu's theme takes over.
  if (plat_.device().IsMobile()) {
    plat_.trace().Log("[intro] the loading screen may show");
    plat_.bus().Send(plat::msg::kAllowLoadingScreen, plat::Value{{"visible", true}});
  }
}

}  // namespace game
