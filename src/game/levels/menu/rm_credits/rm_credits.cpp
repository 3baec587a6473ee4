#include "game/levels/menu/rm_credits/rm_credits.h"

#include <algorithm>
#include <array>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Channel;
using plat::Prop;
using plat::Value;

// The first line of each block gets one empty line above it; the gaps alone
// make the blocks.
constexpr std::array<int, 55> kBlockStarts = {1,   3,   6,   7,   9,   11,  13,  15,  17,  18,  20,  22,  24,  29,
                                              42,  44,  49,  50,  52,  54,  56,  58,  61,  65,  66,  68,  70,  72,
                                              74,  91,  93,  95,  101, 107, 112, 117, 119, 121, 123, 125, 127, 129,
                                              131, 138, 142, 144, 146, 148, 152, 154, 162, 165, 169, 185, 186};

double GapBefore(int i) {
  if (i == 2) return 330;  // room for the logo
  if (i == 116) return 210;
  return std::binary_search(kBlockStarts.begin(), kBlockStarts.end(), i) ? rm_credits::kLineStep : 0;
}

// An end action that finds the credits of the run it fires in.
plat::Action CallLater(plat::Platform& p, std::string_view op) {
  return [&p, op = std::string(op)] { p.modules().Call(std::string(rm_credits::kRoom), op); };
}

}  // namespace

rm_credits::rm_credits(plat::Platform& p) : RoomModule(p) {
  Bind("Exit", &rm_credits::Exit);
  Bind("ExitEnter", &rm_credits::ExitEnter);
  Bind("ExitLeave", &rm_credits::ExitLeave);
  Bind("SkipMouseEnterAnim", &rm_credits::SkipMouseEnterAnim);
  Bind("SkipMouseLeaveAnim", &rm_credits::SkipMouseLeaveAnim);
  Bind("MouseEnter", &rm_credits::MouseEnter);
  Bind("MouseLeave", &rm_credits::MouseLeave);
  Bind("WideScreenUpdate", &rm_credits::WideScreenUpdate);
  Bind("credits_loaded", [this] { return credits_loaded; });
}

double rm_credits::LineY(int i) {
  double y = 0;
  for (int k = 1; k <= i; ++k) y += GapBefore(k) + kLineStep;
  return y;
}

void rm_credits::Init() {
  if (auto* switcher = plat_.modules().Get<room>("room")) switcher->Define(kRoom);
  credits_loaded = true;
}

void rm_credits::PlaceLines() {
  plat::Scene& s = plat_.scene();
  double y = 0;
  for (int i = 1; i <= kLines; ++i) {
    y += GapBefore(i) + kLineStep;
    const std::string line = LineName(i);
    s.SetPos(line, kLineX, y);
    // The headless text has no outline to draw; font and size are the style.
    s.SetFont(line, kFont, kFontSize);
  }
}

void rm_credits::ResetPositions() {
  plat::Scene& s = plat_.scene();
  s.Set(kTexts, Prop::Y, kTextsY);
  s.Set(kLogo, Prop::Alpha, 0);
  s.Set(kLogo, Prop::Y, kLogoY);
}

void rm_credits::PreOpen() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  CmnHub& cmn = h->cmn;
  plat::Scene& s = plat_.scene();
  cmn.StopAllEnv();
  if (cmn.shell().IsInSubRoom()) cmn.shell().CloseSubRoom();
  if (auto* in = plat_.modules().Get<interface>("interface")) {
    // Whatever held the interface's input (a character's talk) still holds
    // it when the credits give the game back.
    interface_input_ = s.Exists(in->originhub) && s.InputOn(in->originhub);
    in->InterfaceSetVisible(false, true);
    in->InterfaceSetInput(false);
  }
  s.Set(kBadge, Prop::Alpha, 1);
  PlaceLines();
  ResetPositions();
  WideScreenUpdate();

  plat::Animator& a = plat_.anim();
  a.Start(kTexts, Channel::Y, {{0, 0, {kTextsY}}, {kRunTime, 0, {-9420}}});
  a.Start(kLogo, Channel::Y, {{0, 0, {kLogoY}}, {4, 0, {kLogoY}}, {kRunTime, 0, {-9600}}}, CallLater(plat_, "Exit"));
  a.Start(kLogo, Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}, {59, 0, {1}}, {90, 0, {0}}});
}

void rm_credits::Open() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.StopAllEnv();
  h->cmn.StopAllMus();
  // Looped: no return to the background music is timed.
  h->cmn.PlayAudio("mus", kMusic, 1);
}

void rm_credits::Close() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.StopAllMus();
  // The back gate's popup goes with the credits however they were left.
  if (auto* in = plat_.modules().Get<interface>("interface")) in->PopupHide();
  plat::Animator& a = plat_.anim();
  a.Stop(kTexts, Channel::Y);
  a.Stop(kLogo, Channel::Y);
  a.Stop(kLogo, Channel::Alpha);
  ResetPositions();
}

void rm_credits::Exit() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The gate's hover never gets its leave once the credits are gone.
  if (auto* in = plat_.modules().Get<interface>("interface")) in->PopupHide();
  CmnHub& cmn = h->cmn;
  if (cmn.is_inmenunow) {
    cmn.LevelSwitch("menu", "game");
    return;
  }
  // Read only: the credits change nothing in the profile.
  const Value& record =
      plat::Member(plat::Member(rec::Get(rec::Game(plat_), rec::progress), progress::TypeInUse(plat_)), "common");
  const bool won = rec::Get(record, rec::gamewin);
  const std::string chapter = rec::Get(record, rec::chapter);
  // A chapter module that is not there is not in progress.
  Value in_progress;
  const bool playing =
      !chapter.empty() && plat_.modules().Call(chapter, "in_progress", Value::array(), &in_progress) &&
      plat::Flag(in_progress);
  const std::optional<std::string>& game_room = cmn.shell().GetCurrentRoom();
  // Without a recorded game room there is nothing to go back to.
  if ((!won || playing) && game_room && !game_room->empty()) {
    if (auto* in = plat_.modules().Get<interface>("interface")) {
      in->InterfaceSetVisible(true, true);
      in->InterfaceSetInput(interface_input_);
    }
    cmn.GotoRoom(*game_room);
    return;
  }
  cmn.LevelSwitch("menu", "game");
}

void rm_credits::ExitEnter() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const double a = s.Get(kBackFocus, Prop::Alpha);
  const double t = std::max(0.0, 1.5 * (1 - a));
  an.To(kBackFxClose, Channel::Alpha, {1}, 0.3);
  an.Start(kBackFocus, Channel::Alpha, {{0, 0, {a}}, {t, 0, {0.5}}});
  an.Start(kBackFx, Channel::Alpha, {{0, 0, {a}}, {t, 0, {0.7}}});
  an.Start(kBackFx2, Channel::Alpha, {{0, 0, {a}}, {t, 0, {0.7}}});
  if (auto* in = plat_.modules().Get<interface>("interface")) in->PopupShow("menu");
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DOWN");
}

void rm_credits::ExitLeave() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const double a = s.Get(kBackFocus, Prop::Alpha);
  an.To(kBackFxClose, Channel::Alpha, {0}, 0.3);
  for (std::string_view glow : {kBackFocus, kBackFx, kBackFx2})
    an.Start(glow, Channel::Alpha, {{0, 0, {a}}, {1, 0, {0}}});
  if (auto* in = plat_.modules().Get<interface>("interface")) in->PopupHide();
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DEFAULT");
}

void rm_credits::SkipMouseEnterAnim() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_HAND");
  const double a = plat_.scene().Get(kSkipFocus, Prop::Alpha);
  plat_.anim().To(kSkipFocus, Channel::Alpha, {1}, std::max(0.0, (1 - a) * 0.5), 2);
}

void rm_credits::SkipMouseLeaveAnim() {
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DEFAULT");
  const double a = plat_.scene().Get(kSkipFocus, Prop::Alpha);
  plat_.anim().To(kSkipFocus, Channel::Alpha, {0}, std::max(0.0, a * 0.5), 1);
}

namespace {

// "obj_<x>" -> "spr_<x>_focus"; "" for a name of another kind.
std::string GlowOf(std::string_view sender) {
  constexpr std::string_view kButton = "obj_";
  if (sender.substr(0, kButton.size()) != kButton) return {};
  return "spr_" + std::string(sender.substr(kButton.size())) + "_focus";
}

}  // namespace

void rm_credits::MouseEnter(std::string_view sender) {
  const std::string glow = GlowOf(sender);
  if (glow.empty()) return;
  plat_.anim().To(glow, Channel::Alpha, {1}, 0.5);
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_HAND");
}

void rm_credits::MouseLeave(std::string_view sender) {
  const std::string glow = GlowOf(sender);
  if (glow.empty()) return;
  plat_.anim().To(glow, Channel::Alpha, {0}, 0.5);
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DEFAULT");
}

void rm_credits::WideScreenUpdate() {
  // 0 on a 4:3 screen.
  const double offset = (plat_.device().AppWidth() - 1024) / 2.0;
  plat_.scene().Set(kSkip, Prop::X, 1011 + offset);
}

}  // namespace game
