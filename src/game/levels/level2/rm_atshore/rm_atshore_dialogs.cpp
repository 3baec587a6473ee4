// Veronica's three conversations: after the bridge, after the crystal shoe
// and at the return. One timer per conversation, armed again by every
// phrase with its own time and next step, so a phrase ended by the continue
// button never comes back through its timer.
#include <array>
#include <span>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_atshore/rm_atshore.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level2/rm_atshore/audio/";
constexpr std::string_view kMenuClick = "assets/levels/common/audio/aud_menu_clk";
constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kSkipButton = "spr_character_dialog_skip";
constexpr std::array<std::string_view, 2> kContinue = {"spr_character_dialog_continue",
                                                       "obj_character_dialog_continue"};
constexpr std::string_view kHead1 = "anm_atshore_dialog_veronica_head";
constexpr std::string_view kHead3 = "anm_atshore_dialog_veronica3_head";
constexpr std::string_view kShoePlace = "obj_atshore_use_lvl2crystalshoe";
constexpr std::string_view kShoe = "anm_atshore_dialog_veronica_hand_shoe";
constexpr std::string_view kShoeEnd = "anm_atshore_dialog_veronica_hand_shoe_end";

using Phrase = rm_atshore::Phrase;
constexpr std::array<Phrase, 1> kConv1 = {{
    {"dlg_veronica1_phrase_1", "aud_veronica_dlg1_voc", "vid_atshore_dialog_veronica1_lipsync1", 7.2},
}};
constexpr std::array<Phrase, 3> kConv2 = {{
    {"dlg_veronica2_phrase_1", "aud_veronica_dlg2_1_voc", "vid_atshore_dialog_veronica1_lipsync2", 7.5},
    {"dlg_veronica2_phrase_2", "aud_veronica_dlg2_2_voc", "vid_atshore_dialog_veronica1_lipsync3", 10.7},
    {"dlg_veronica2_phrase_3", "aud_veronica_dlg2_3_voc", "vid_atshore_dialog_veronica1_lipsync4", 8.7},
}};
constexpr std::array<Phrase, 2> kConv3 = {{
    {"dlg_veronica3_phrase_1", "aud_veronica_dlg3_1_voc", "vid_atshore_dialog_veronica3_lipsync1", 7.5},
    {"dlg_veronica3_phrase_2", "aud_veronica_dlg3_2_voc", "vid_atshore_dialog_veronica3_lipsync2", 7.6},
}};

std::span<const Phrase> Phrases(int conv) {
  if (conv == 2) return kConv2;
  if (conv == 3) return kConv3;
  return kConv1;
}

// What each conversation's end shows and fires.
struct Ending {
  std::string_view dialog, timer, head, hand_in, hand_out, event;
};
const Ending& EndingOf(int conv) {
  static constexpr std::array<Ending, 3> kEndings = {{
      {rm_atshore::kDialog1, rm_atshore::kTimer1, kHead1, kShoePlace, "", "use_selfmadebridgre_end"},
      {rm_atshore::kDialog1, rm_atshore::kTimer1, kHead1, "obj_atshore_dialog_veronica_hand_2",
       "anm_atshore_dialog_veronica_hand_1", "use_lvl2crystalshoe_end"},
      {rm_atshore::kDialog3, rm_atshore::kTimer3, kHead3, "obj_atshore_dialog_veronica_hand_3",
       "anm_atshore_dialog_veronica3_hand_1", "opn_atshoremagicpage_loc"},
  }};
  return kEndings[static_cast<std::size_t>(conv == 2 ? 1 : conv == 3 ? 2 : 0)];
}

void InterfaceInput(plat::Platform& p, bool on) { p.modules().Call("interface", "InterfaceSetInput", Value::array({on})); }
void HideCaption(plat::Platform& p) { p.modules().Call("int_blackbartext", "Hide"); }

}  // namespace

std::size_t rm_atshore::PhraseCount(int conv) { return Phrases(conv).size(); }
const rm_atshore::Phrase& rm_atshore::PhraseOf(int conv, int n) {
  return Phrases(conv)[static_cast<std::size_t>(n - 1)];
}

void rm_atshore::StopVoice(double fade) {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, fade);
}

void rm_atshore::dialog_veronica_open(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  dlg_finished_ = false;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  const std::string_view dialog = num == 3 ? kDialog3 : kDialog1;
  plat_.scene().Attach(dialog, kRoom);
  plat_.scene().SetVisible(dialog, true);
  const int conv = num == 3 ? 3 : num == 2 ? 2 : 1;
  steps_.Fade(dialog, 0, 1, 0.5, ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) { r.Begin(conv); }));
}

// While Veronica speaks, her view covers the room: no gate leads away
// from a conversation under way.
void rm_atshore::Cover(int conv, bool on) {
  const std::string cover = std::string(EndingOf(conv).dialog) + "_cover";
  if (plat_.scene().Exists(cover)) plat_.scene().SetInput(cover, on);
}

void rm_atshore::Begin(int conv) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  Cover(conv, true);
  steps_.Lock(false);
  InterfaceInput(plat_, false);
  // The second conversation goes on in the first one's view and bar.
  cmn->core->CharacterDialogButtonsShow("atshore", conv == 3 ? "veronica3" : "veronica1", 2);
  DialogPhase(conv, 1);
}

void rm_atshore::DialogPhase(int conv, int n) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || conv < 1 || conv > 3 || n < 1) return;
  const std::span<const Phrase> phrases = Phrases(conv);
  if (n > static_cast<int>(phrases.size())) {
    End(conv);
    return;
  }
  plat::Scene& s = plat_.scene();
  const Ending& e = EndingOf(conv);
  const Phrase& ph = phrases[static_cast<std::size_t>(n - 1)];
  if (n >= 2) steps_.Delete(phrases[static_cast<std::size_t>(n - 2)].video);
  if ((n >= 2 || conv == 2) && s.Exists(ph.video)) s.Attach(ph.video, e.dialog);
  dlg_lipsync_ = std::string(ph.video);
  cmn->ShowDlgBbt(ph.caption);
  if (n >= 2) StopVoice(0.5);
  std::string voice(kAudio);
  voice += ph.voice;
  cmn->PlayAudio("voc", voice);
  const int next = n + 1;
  s.TimerStart(e.timer, ph.seconds, ctx::Again<rm_atshore>(plat_, [conv, next](rm_atshore& r) { r.DialogPhase(conv, next); }));
  if (s.Exists(ph.video)) {
    s.SetVisible(ph.video, true);
    plat_.video().Loop(ph.video);
  } else {
    plat_.trace().Seam("no scene object " + std::string(ph.video));
  }
  for (std::string_view button : kContinue)
    plat_.input().SetHandler(button, plat::Event::Release, {std::string(kRoom), "DialogPhase", Value::array({conv, next})});

  if (conv == 2 && n == 1) {
    if (s.Exists(kHead1)) s.Set(kHead1, plat::Prop::Alpha, 0);
    // The bar was opened as the first conversation's.
    plat_.input().SetHandler(kSkipButton, plat::Event::Release, {std::string(kRoom), "skip_dlg_veronica2"});
  }
  if (conv == 2 && n == 2) {
    if (s.Exists(kShoeEnd)) {
      steps_.Show(kShoeEnd);
      plat_.anim().PlayClip(kShoeEnd, "func_shoe_2");
    }
    if (s.Exists(kShoe)) s.SetVisible(kShoe, false);
  }
}

void rm_atshore::End(int conv) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  plat::Scene& s = plat_.scene();
  const Ending& e = EndingOf(conv);
  const std::string last(Phrases(conv).back().video);
  Cover(conv, false);
  if (conv == 1) {
    steps_.Delete(last);
    dlg_lipsync_.clear();
    InterfaceInput(plat_, true);
    HideCaption(plat_);
    steps_.Lock(true);
    cmn->core->current_dialog.clear();
    cmn->core->CharacterDialogButtonsHide();
    StopVoice(0.5);
    s.TimerStop(e.timer);
    steps_.Show(e.head);
    EndFade(1, 0.3, ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
              r.steps_.Lock(false);
              r.Finished(1);
            }));
    return;
  }
  // Veronica holds out her item: drops stay refused until it is taken.
  dlg_lipsync_.clear();
  steps_.Delete(last);
  HideCaption(plat_);
  cmn->core->CharacterDialogButtonsHide();
  StopVoice(0.5);
  s.TimerStop(e.timer);
  steps_.Show(e.head);
  EndFade(conv, 0.5, ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) {
            r.dlg_lipsync_.clear();
            InterfaceInput(r.plat_, true);
            r.Finished(conv);
          }));
}

void rm_atshore::Skip(int conv) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  plat::Scene& s = plat_.scene();
  const Ending& e = EndingOf(conv);
  steps_.Sound(kMenuClick);
  Cover(conv, false);
  InterfaceInput(plat_, true);
  steps_.Lock(true);
  cmn->core->current_dialog.clear();
  dlg_finished_ = true;
  HideCaption(plat_);
  StopVoice(1);
  if (!dlg_lipsync_.empty()) {
    steps_.Delete(dlg_lipsync_);
    dlg_lipsync_.clear();
  }
  s.TimerStop(e.timer);
  steps_.Show(e.head);
  cmn->core->CharacterDialogButtonsHide();
  EndFade(conv, 0.5, ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) {
            r.steps_.Lock(false);
            r.Finished(conv);
          }));
}

void rm_atshore::EndFade(int conv, double seconds, StorySteps::Part done) {
  const Ending& e = EndingOf(conv);
  if (!e.hand_out.empty()) steps_.Fade(e.hand_out, 1, 0, seconds);
  steps_.Fade(e.hand_in, 0, 1, seconds, std::move(done));
}

void rm_atshore::Finished(int conv) {
  steps_.Call(EndingOf(conv).event);
  dlg_finished_ = true;
  if (conv != 3) return;
  // The diary's page 7 comes with the event's room part.
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("atshore_after_return");
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

}  // namespace game
