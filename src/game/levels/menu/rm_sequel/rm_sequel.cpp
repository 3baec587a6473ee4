/*
 * Enlarges, pages and lays back three screenshots by starting timed tracks on scene objects.
 * ScreenDown toggles one picture between its resting place and the centre, and ArrowDown swaps the
 * enlarged one for its neighbour. Both share enlarged_, rest_ and the page number behind
 * Current(), and both set slide_lock_, which refuses further taps until an end action clears it.
 * End actions hold the platform and copied values or look the module up again, because they may
 * outlive it.
 */
#include "game/levels/menu/rm_sequel/rm_sequel.h"

#include <array>

#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Channel;
using plat::Prop;
using plat::Value;

// Each row is x, y, depth, angle. The depths stay below kBigZ, which an enlarged screenshot gets.
constexpr std::array<rm_sequel::Place, rm_sequel::kScreens> kRest = {{
    {230, 640, 3, 0},
    {230, 400, 2, 0},
    {230, 160, 1, 0},
}};
constexpr std::array<double, rm_sequel::kScreens> kMarkerX = {-48, 0, 47};
constexpr double kCentreX = 512, kCentreY = 384;

}  // namespace

// n counts from 1 and is not checked here, so callers must keep it within 1 to kScreens.
rm_sequel::Place rm_sequel::Rest(int n) { return kRest[static_cast<std::size_t>(n - 1)]; }
double rm_sequel::MarkerX(int n) { return kMarkerX[static_cast<std::size_t>(n - 1)]; }

rm_sequel::rm_sequel(plat::Platform& p) : RoomModule(p) {
  Bind("ScreenDown", &rm_sequel::ScreenDown);
  Bind("ArrowDown", &rm_sequel::ArrowDown);
  Bind("BackDown", &rm_sequel::BackDown);
  Bind("SequelDown", &rm_sequel::SequelDown);
  Bind("SequelFeedbackDown", &rm_sequel::SequelFeedbackDown);
}

// Returns a reference, so callers write the page through it. 0 means nothing has been enlarged
// since Init; a lay-back leaves the last number in place.
int& rm_sequel::Current() {
  port* hub = port::Of(plat_);
  return hub ? hub->sequel.screen_curr : no_port_page_;
}

void rm_sequel::Init() {
  if (auto* switcher = plat_.modules().Get<room>("room")) switcher->Define(kRoom);
  Current() = 0;
  if (port* hub = port::Of(plat_); hub && hub->ios_lang() == "ja") plat_.scene().Set(kText, Prop::FontSize, 22);
}

void rm_sequel::PreClose() { plat_.mobile().Analytics(0); }

void rm_sequel::Click() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.PlayAudio("snd", kClick);
}

// Calls share one timer name. The slide lock keeps them apart: the delays of 0.1 and 0.9 s run out
// before the lock opens at 0.3 and 1.3 s.
void rm_sequel::DepthLater(std::string_view object, double depth, double seconds) {
  plat_.scene().TimerStart(kDepthTimer, seconds,
                           [pp = &plat_, name = std::string(object), depth] { pp->scene().Set(name, Prop::Z, depth); });
}

void rm_sequel::ScreenDown(std::optional<int> number) {
  if (slide_lock_) return;
  const int n = number.value_or(Current());
  // No number and nothing enlarged yet: there is no screenshot to lay back.
  if (n < 1 || n > kScreens) return;
  Click();
  if (port* hub = port::Of(plat_)) hub->TapDown(0.7);

  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  const std::string shot = ScreenName(n);
  auto unlock = ctx::Again<rm_sequel>(plat_, [](rm_sequel& r) { r.slide_lock_ = false; });

  // The scale decides the direction: 1 is enlarged, kRestScale is at rest. The lock rules out a
  // value from mid-flight, and the small margin absorbs rounding.
  if (s.Get(shot, Prop::ScaleX) >= 1 - 1e-9) {
    // Lay it back.
    s.SetInput(kBlack, false);
    s.SetVisible(kControls, false);
    s.SetActive(kControls, false);
    s.SetInput(kControls, false);
    a.Start(kBlack, Channel::Alpha, {{0, 0, {0.6}}, {0.2, 0, {0}}});
    a.Start(shot, Channel::Pos, {{0, 0, {kCentreX, kCentreY}}, {0.3, 3, {rest_.x, rest_.y}}});
    a.Start(shot, Channel::Angle, {{0, 0, {0}}, {0.3, 3, {rest_.angle}}});
    a.Start(shot, Channel::Scale, {{0, 0, {1, 1}}, {0.3, 3, {kRestScale, kRestScale}}});
    DepthLater(shot, rest_.depth, 0.1);
    // This track lasts as long as the picture's flight, so its end action opens the lock when the
    // picture has landed.
    a.Start(kCircles, Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}}, unlock);
    rest_ = {};
    enlarged_.clear();
  } else {
    Current() = n;
    // The place must be read before the tracks below move the picture; the lay-back flies to
    // exactly these values.
    const plat::Point at = s.GetPos(shot);
    rest_ = {at.x, at.y, s.Get(shot, Prop::Z), s.Get(shot, Prop::Angle)};
    enlarged_ = shot;
    s.SetInput(kBlack, true);
    s.SetVisible(kControls, true);
    s.SetActive(kControls, true);
    s.SetInput(kControls, true);
    a.Start(kBlack, Channel::Alpha, {{0, 0, {0}}, {0.2, 0, {0.6}}});
    a.Start(kControls, Channel::Alpha, {{0, 0, {0}}, {0.1, 0, {0}}, {0.4, 0, {1}}});
    a.Start(shot, Channel::Pos, {{0, 0, {rest_.x, rest_.y}}, {0.3, 3, {kCentreX, kCentreY}}});
    a.Start(shot, Channel::Angle, {{0, 0, {rest_.angle}}, {0.3, 3, {0}}});
    a.Start(shot, Channel::Scale, {{0, 0, {kRestScale, kRestScale}}, {0.3, 3, {1, 1}}});
    DepthLater(shot, kBigZ, 0.1);
    a.Start(kCircles, Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, unlock);
    s.Set(kCircle, Prop::X, MarkerX(n));
  }
  slide_lock_ = true;
}

void rm_sequel::ArrowDown(int way) {
  if (slide_lock_) return;
  way = way < 0 ? -1 : 1;
  // The number alone cannot tell whether a picture is enlarged, as it survives a lay-back; hence
  // the test of enlarged_ as well.
  int& cur = Current();
  // The arrows are shown only with an enlarged screenshot.
  if (cur < 1 || cur > kScreens || enlarged_.empty()) return;
  Click();
  if (port* hub = port::Of(plat_)) hub->TapDown(1.3);

  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();

  // The enlarged one flies out to the side it pages to and lands at rest.
  const std::string old_shot = enlarged_;
  // A copy, because rest_ is overwritten below while the end action still needs the old place.
  const Place back = rest_;
  // From x 512 the picture flies to 1612 for way 1 or to -588 for way -1, and is then put back in
  // the column.
  a.Start(old_shot, Channel::Pos, {{0, 0, {kCentreX, kCentreY}}, {1, 3, {kCentreX + 1100 * way, kCentreY}}},
          [pp = &plat_, old_shot, back] { pp->scene().SetPos(old_shot, back.x, back.y); });
  a.Start(old_shot, Channel::Angle, {{0, 0, {0}}, {1, 3, {back.angle}}});
  a.Start(old_shot, Channel::Scale, {{0, 0, {1, 1}}, {1, 3, {kRestScale, kRestScale}}});
  DepthLater(old_shot, back.depth, 0.9);

  const double marker_from = s.Get(kCircle, Prop::X);
  cur += way;
  // Wraps round: 3 forward gives 4 and becomes 1, 1 back gives 0 and becomes 3.
  if (cur > kScreens) cur = 1;
  if (cur < 1) cur = kScreens;
  const Place next = Rest(cur);
  const std::string new_shot = ScreenName(cur);
  const double marker_to = MarkerX(cur);

  // The marker does not slide. This track only waits 0.3 s, until the alpha track below has faded
  // it to 0, and then the marker jumps unseen to its new dot.
  a.Start(kCircle, Channel::X, {{0, 0, {marker_from}}, {0.3, 3, {marker_from}}},
          [pp = &plat_, marker_to] { pp->scene().Set(kCircle, Prop::X, marker_to); });
  a.Start(kCircle, Channel::Alpha, {{0, 0, {1}}, {0.3, 3, {0}}, {1, 3, {1}}});
  a.Start(kControls, Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}, {1, 0, {0}}, {1.3, 0, {1}}});

  a.Start(new_shot, Channel::Pos, {{0, 0, {next.x, next.y}}, {0.3, 3, {kCentreX, kCentreY}}});
  s.Set(new_shot, Prop::Z, kBigZ);
  a.Start(new_shot, Channel::Angle, {{0, 0, {0}}, {1, 3, {next.angle}}});
  // One of the longest tracks of the swap at 1.3 s, so the lock opens from its end action.
  a.Start(new_shot, Channel::Scale, {{0, 0, {0.4, 0.4}}, {1.3, 3, {1, 1}}},
          ctx::Again<rm_sequel>(plat_, [](rm_sequel& r) { r.slide_lock_ = false; }));

  // From here the members describe the new picture, so a later ScreenDown lays it back to its
  // place from kRest.
  rest_ = next;
  enlarged_ = new_shot;
  slide_lock_ = true;
}

// Unlike the screenshot and arrow handlers, this one ignores slide_lock_, so leaving works during
// a slide too.
void rm_sequel::BackDown() {
  Click();
  plat_.mobile().Analytics(0);
  if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom("rm_menu");
}

void rm_sequel::SequelDown() {
  Click();
  plat_.mobile().OpenPage(plat::MobilePage::Rating);
  if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom("rm_menu");
}

void rm_sequel::SequelFeedbackDown() {
  Click();
  plat_.mobile().OpenPage(plat::MobilePage::Feedback);
  if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom("rm_menu");
}

}  // namespace game
