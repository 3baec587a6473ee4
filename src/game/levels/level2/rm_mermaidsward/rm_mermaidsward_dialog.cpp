// The mermaid's talk with Cindy: four phrases of hers, two answers, then
// the hand held out with the medallion. One timer, armed again by every
// step with its own time and next step, so a step left by the continue
// button never comes back through its timer.
#include <array>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level2/rm_mermaidsward/audio/";
constexpr std::string_view kMenuClick = "assets/levels/common/audio/aud_menu_clk";
constexpr std::array<std::string_view, 2> kContinue = {"spr_character_dialog_continue",
                                                       "obj_character_dialog_continue"};
constexpr std::string_view kHead = "anm_mermaidsward_dialog_mermaid_head";
constexpr std::string_view kHand = "obj_mermaidsward_dialog_mermaid_hand";
constexpr std::string_view kMedallionAnim = "anm_mermaidsward_dialog_mermaid_medalion";
constexpr std::string_view kCover = "obj_mermaidsward_dialog_mermaid_cover";

using Phrase = rm_mermaidsward::Phrase;
constexpr double kKeep = -1;
constexpr std::array<Phrase, 6> kTalk = {{
    {"dlg_mermaid_phrase_1", "aud_mermaid_dlg1_1_voc", "vid_mermaidsward_dialog_mermaid_lipsync1", kKeep, 3},
    {"dlg_mermaid_answer_1", "aud_mermaid_dlg1_2_voc", "", 1, 2},
    {"dlg_mermaid_phrase_2", "aud_mermaid_dlg1_3_voc", "vid_mermaidsward_dialog_mermaid_lipsync2", 0, 7.2},
    {"dlg_mermaid_answer_2", "aud_mermaid_dlg1_4_voc", "", 1, 7.2},
    {"dlg_mermaid_phrase_3", "aud_mermaid_dlg1_5_voc", "vid_mermaidsward_dialog_mermaid_lipsync3", 0, 8.8},
    {"dlg_mermaid_phrase_4", "aud_mermaid_dlg1_6_voc", "vid_mermaidsward_dialog_mermaid_lipsync4", kKeep, 7},
}};

void InterfaceInput(plat::Platform& p, bool on) { p.modules().Call("interface", "InterfaceSetInput", Value::array({on})); }
void HideCaption(plat::Platform& p) { p.modules().Call("int_blackbartext", "Hide"); }

// While she speaks her view covers the ward: no gate leads away from the
// talk under way.
void Cover(plat::Platform& p, bool on) {
  if (p.scene().Exists(kCover)) p.scene().SetInput(kCover, on);
}

void HeadAlpha(plat::Platform& p, double alpha) {
  if (p.scene().Exists(kHead)) p.scene().Set(kHead, plat::Prop::Alpha, alpha);
}

}  // namespace

std::size_t rm_mermaidsward::PhraseCount() { return kTalk.size(); }
const rm_mermaidsward::Phrase& rm_mermaidsward::PhraseOf(int n) { return kTalk[static_cast<std::size_t>(n - 1)]; }

void rm_mermaidsward::StopVoice(double fade) {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, fade);
}

void rm_mermaidsward::dialog_mermaid_beg() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  steps_.Lock(false);
  InterfaceInput(plat_, false);
  Cover(plat_, true);
  cmn->core->CharacterDialogButtonsShow("mermaidsward", "mermaid", 2);
  DialogPhase(1);
}

void rm_mermaidsward::DialogPhase(int n) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core || n < 1) return;
  if (n > static_cast<int>(kTalk.size())) {
    // The hand-over: the medallion stays refused to drops until it is taken.
    dlg_lipsync_.clear();
    steps_.Delete(kTalk.back().video);
    HideCaption(plat_);
    cmn->core->CharacterDialogButtonsHide();
    StopVoice(0.5);
    plat_.scene().TimerStop(kTimer);
    HeadAlpha(plat_, 1);
    HandOver(ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
      InterfaceInput(r.plat_, true);
      r.Finished();
    }));
    return;
  }
  plat::Scene& s = plat_.scene();
  const Phrase& ph = kTalk[static_cast<std::size_t>(n - 1)];
  if (n >= 2) {
    if (!dlg_lipsync_.empty()) steps_.Delete(dlg_lipsync_);
    if (!ph.video.empty() && s.Exists(ph.video)) s.Attach(ph.video, kDialog);
  }
  cmn->ShowDlgBbt(ph.caption);
  if (n >= 2) StopVoice(0.5);
  cmn->PlayAudio("voc", std::string(kAudio) + std::string(ph.voice));
  dlg_lipsync_ = std::string(ph.video);
  const int next = n + 1;
  s.TimerStart(kTimer, ph.seconds, ctx::Again<rm_mermaidsward>(plat_, [next](rm_mermaidsward& r) { r.DialogPhase(next); }));
  for (std::string_view button : kContinue)
    plat_.input().SetHandler(button, plat::Event::Release, {std::string(kRoom), "DialogPhase", Value::array({next})});
  if (!ph.video.empty()) {
    if (s.Exists(ph.video)) {
      s.SetVisible(ph.video, true);
      plat_.video().Loop(ph.video);
    } else {
      plat_.trace().Seam("no scene object " + std::string(ph.video));
    }
  }
  if (ph.head >= 0) HeadAlpha(plat_, ph.head);
}

void rm_mermaidsward::skip_dlg_mermaid() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  steps_.Sound(kMenuClick);
  InterfaceInput(plat_, true);
  steps_.Lock(true);
  // Skipped, she lets drops through at once.
  cmn->core->current_dialog.clear();
  HideCaption(plat_);
  StopVoice(1);
  if (!dlg_lipsync_.empty()) {
    steps_.Delete(dlg_lipsync_);
    dlg_lipsync_.clear();
  }
  plat_.scene().TimerStop(kTimer);
  HeadAlpha(plat_, 1);
  cmn->core->CharacterDialogButtonsHide();
  HandOver(ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
    r.steps_.Lock(false);
    r.Finished();
  }));
}

void rm_mermaidsward::HandOver(StorySteps::Part done) {
  Cover(plat_, false);
  steps_.Fade(kMedallionAnim, 1, 0, 0.5);
  steps_.Fade(kHand, 0, 1, 0.5, std::move(done));
}

void rm_mermaidsward::Finished() {
  steps_.Call("clk_mermaidswardfirst");
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("mermaidsward_after_dialog");
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

}  // namespace game
