#include "game/levels/menu/rm_obb/rm_obb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

using plat::Value;

namespace {

constexpr double kFadeTime = 0.6;
constexpr double kTextFadeTime = 0.4;
constexpr double kBarMoveTime = 0.1;
constexpr double kAtOnceTime = 0.2;
constexpr std::string_view kStateTextPrefix = "str_rm_obb_progress_";
constexpr std::string_view kDownloadText = "str_rm_obb_progress_download";
// The shell's message dialog: its window and its text.
constexpr std::string_view kMessageDialog = "common";
constexpr std::string_view kMessageText = "txt_dialog_common";

// End actions find the module by name: the module may be gone when they run.
plat::Action Later(plat::Platform& p, void (rm_obb::*fn)()) {
  return [pl = &p, fn] {
    if (auto* m = pl->modules().Get<rm_obb>(rm_obb::kRoom)) (m->*fn)();
  };
}

bool IsFailure(double state_code) { return state_code >= 16 && state_code <= 19 && state_code == std::floor(state_code); }

}  // namespace

rm_obb::rm_obb(plat::Platform& p) : RoomModule(p) {}

rm_obb::~rm_obb() {
  Unsubscribe(state_sub_);
  Unsubscribe(completed_sub_);
  Unsubscribe(progress_sub_);
}

void rm_obb::Trace(std::string_view what) { plat_.trace().Log("[menu::obb] " + std::string(what)); }

void rm_obb::Init() {
  Trace("Init");
  if (auto* sw = plat_.modules().Get<room>("room")) sw->Define(kRoom);
  answer_ = "ready";
  shown_ = false;

  if (Hubs* hubs = HubsOf(plat_)) {
    const CmnHub& cmn = hubs->cmn;
    plat::Scene& s = plat_.scene();
    const Size2 screen = cmn.GetScreenSize();
    const Size2 field = cmn.GetGameFieldSize();
    const plat::Point centre = cmn.CorrectCoords(plat::Point{field.w / 2, field.h / 2});
    const double scale = cmn.GetInterfaceScale();
    const plat::Rect whole{0, 0, screen.w, screen.h};
    s.SetScale(kRoom, field.w / screen.w, field.h / screen.h);
    s.SetInputRect(kRoom, whole);
    s.SetPos(kBackground, centre.x, centre.y);
    s.SetScale(kBackground, screen.w / field.w, screen.h / field.h);
    s.SetInputRect(kHub, whole);
    s.Set(kHub, plat::Prop::Alpha, 0);
    s.SetPos(kProgress, centre.x, screen.h);
    s.SetScale(kProgress, scale, scale);
  }

  // Both buttons of the download-error message close it and quit. The
  // handler lives in the shell's table, so it reaches the shell by name.
  if (auto* shell = plat_.modules().Get<common>("common")) {
    plat::Platform* p = &plat_;
    shell->dialog.message.handlers[std::string(kErrorHandler)] = [p] {
      auto* sh = p->modules().Get<common>("common");
      if (!sh) return;
      sh->dialog.message.Close();
      sh->dialog.message.CallHandler("Quit");
    };
  }
}

void rm_obb::PreOpen() {
  answer_ = plat_.mobile().PrepareExpansion();
  Trace("PreOpen: expansion file " + answer_);
  if (answer_ == "download") {
    ShowContent();
    UpdateBar(0, 0);
    Subscribe(state_sub_, plat::msg::kDownloadState, [this](const Value& v) { OnState(v); });
    Subscribe(completed_sub_, plat::msg::kDownloadCompleted, [this](const Value&) { OnCompleted(); });
    Subscribe(progress_sub_, plat::msg::kDownloadProgress, [this](const Value& v) { OnProgress(v); });
  } else if (answer_ == "ready") {
    shown_ = true;
    HideAtOnce();
  } else if (answer_ == "error") {
    ShowContent();
    DownloadError();
  } else {
    shown_ = true;
    HideContent();
  }
}

void rm_obb::Open() { Trace("Open"); }

void rm_obb::PreClose() {
  Trace("PreClose");
  Unsubscribe(state_sub_);
  Unsubscribe(completed_sub_);
  Unsubscribe(progress_sub_);
}

void rm_obb::Close() { Trace("Close"); }

// --- show and hide ---------------------------------------------------------------------------

void rm_obb::ShowContent() {
  Trace("show");
  shown_ = true;
  plat::Platform* p = &plat_;
  plat_.anim().Start(kHub, plat::Channel::Alpha, {{0, 0, {0.0}}, {kFadeTime, 0, {1.0}}},
                     [p] { p->scene().SetInput(kHub, true); });
  StartProcess();
}

void rm_obb::StartProcess() {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  const bool was_active = s.Active(kProcess);
  s.SetActive(kProcess, true);
  s.SetVisible(kProcess, true);
  if (was_active) {
    a.PlayClip(kProcess, "loading_edle");
    return;
  }
  plat::Platform* p = &plat_;
  a.PlayClip(kProcess, "loading_start", [p] { p->anim().PlayClip(kProcess, "loading_edle"); });
  a.Start(kStatus, plat::Channel::Alpha, {{0, 0, {0.0}}, {kTextFadeTime, 0, {1.0}}});
}

void rm_obb::HideProcess() {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  auto finish = [](plat::Platform& p) {
    p.scene().SetActive(kProcess, false);
    p.scene().SetVisible(kProcess, false);
  };
  if (!s.Active(kProcess)) {
    finish(plat_);
    HideContent();
    return;
  }
  plat::Platform* p = &plat_;
  a.PlayClip(kProcess, "loading_end", [p, finish, hide = Later(plat_, &rm_obb::HideContent)] {
    finish(*p);
    hide();
  });
  for (std::string_view faded : {kStatus, kBar})
    a.Start(faded, plat::Channel::Alpha, {{0, 0, {1.0}}, {kTextFadeTime, 0, {0.0}}});
}

void rm_obb::HideContent() {
  if (!shown_) {
    LeaveScreen();
    return;
  }
  Trace("hide");
  shown_ = false;
  plat_.scene().SetInput(kHub, false);
  plat_.anim().Stop(kHub, plat::Channel::Alpha);
  // Full at once: the room may stand frozen under the switch's black, and
  // the content must not wait there unseen.
  plat_.scene().Set(kHub, plat::Prop::Alpha, 1);
  plat_.anim().Start(kHub, plat::Channel::Alpha, {{0, 0, {1.0}}, {kFadeTime, 0, {0.0}}},
                     Later(plat_, &rm_obb::LeaveScreen));
}

void rm_obb::HideAtOnce() {
  if (!shown_) {
    LeaveScreen();
    return;
  }
  Trace("hide at once");
  shown_ = false;
  plat::Scene& s = plat_.scene();
  s.SetInput(kHub, false);
  s.SetVisible(kHub, false);
  plat_.anim().Stop(kHub, plat::Channel::Alpha);
  plat_.anim().Start(kHub, plat::Channel::Alpha, {{0, 0, {0.2}}, {kAtOnceTime, 0, {0.0}}},
                     Later(plat_, &rm_obb::LeaveScreen));
}

void rm_obb::LeaveScreen() {
  Trace("leave for rm_intro");
  plat::Scene& s = plat_.scene();
  plat_.anim().Stop(kHub, plat::Channel::Alpha);
  s.SetInput(kHub, false);
  s.Set(kHub, plat::Prop::Alpha, 0);
  // Back as Init left it: a later entry fades the content in again, so it
  // must not stay invisible after an entry that found the file, nor keep the
  // bar that the last completion faded out.
  s.SetVisible(kHub, true);
  s.Set(kBar, plat::Prop::Alpha, 1);
  if (Hubs* hubs = HubsOf(plat_)) hubs->cmn.GotoRoom("rm_intro");
}

// --- the platform's messages -----------------------------------------------------------------

void rm_obb::OnProgress(const Value& msg) {
  if (!msg.is_object() || msg.empty()) return;
  const double total = plat::Num(plat::Member(msg, "total"));
  const double progress = plat::Num(plat::Member(msg, "progress"));
  if (progress > 0) plat_.scene().SetText(kStatus, plat_.strings().Get(kDownloadText) + "...");
  UpdateBar(total, progress);
}

void rm_obb::UpdateBar(double total, double progress) {
  if (progress > total) return;
  plat::Scene& s = plat_.scene();
  s.SetText(kCount, s.GetText(kCount), {Value(progress), Value(total)});
  double fraction = progress != 0 && total != 0 ? progress / total : 0;
  if (!std::isfinite(fraction)) fraction = 0;
  const double x = std::clamp(kFillEmpty + (kFillFull - kFillEmpty) * fraction, kFillEmpty, kFillFull);
  plat_.anim().Start(kFill, plat::Channel::X, {{0, 2, {}}, {kBarMoveTime, 2, {x}}});
}

void rm_obb::OnState(const Value& msg) {
  if (!msg.is_object() || msg.empty()) return;
  const double code = plat::Num(plat::Member(msg, "stateCode"));
  const std::string state_text = std::string(kStateTextPrefix) + plat::Str(plat::Member(msg, "state"));
  const plat::Device& d = plat_.device();
  if (d.developer || d.editor) plat_.scene().SetText(kStatus, state_text);
  if (!IsFailure(code)) return;
  Trace("download failed: state " + plat::DumpSafe(plat::Member(msg, "stateCode")));
  // Only a developer build run in the editor tells the player which state failed.
  if (d.developer && d.editor)
    ShowErrorDialog({Value(plat_.strings().Get(state_text)), Value(code)});
  else
    ShowErrorDialog({Value(""), Value("")});
}

void rm_obb::OnCompleted() {
  Trace("download completed");
  HideProcess();
  Unsubscribe(progress_sub_);
  Unsubscribe(completed_sub_);
}

// --- the download error ----------------------------------------------------------------------

// The answer "error" listens to no message: the same message as a failed
// download ends the screen, with nothing to tell about a state.
void rm_obb::DownloadError() {
  Trace("expansion file cannot be obtained");
  ShowErrorDialog({Value(""), Value("")});
}

void rm_obb::ShowErrorDialog(std::vector<Value> texts) {
  WaitingShow();
  plat::Scene& s = plat_.scene();
  // Above everything the interface shows: the widgets' origin, and the
  // windows within the window stack.
  if (auto* in = plat_.modules().Get<interface>("interface")) s.Set(in->originhub, plat::Prop::Z, 1000000);
  s.Set(int_window::kHub, plat::Prop::Z, 1000);
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  shell->DialogWindowShow(kMessageDialog, std::string(kErrorMessage));
  s.SetText(kMessageText, s.GetText(kMessageText), std::move(texts));
}

// Nothing here draws a waiting indicator of its own; the line marks the wait.
void rm_obb::WaitingShow() { Trace("waiting"); }

// --- subscriptions ---------------------------------------------------------------------------

void rm_obb::Subscribe(plat::SubscriptionId& id, std::string_view message, plat::MessageHandler h) {
  if (id != 0 && plat_.bus().IsSubscribed(id)) return;
  id = plat_.bus().Subscribe(message, std::move(h));
}

void rm_obb::Unsubscribe(plat::SubscriptionId& id) {
  if (id != 0) plat_.bus().Unsubscribe(id);
  id = 0;
}

}  // namespace game
