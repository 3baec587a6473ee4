#include "game/levels/level3/rm_housegarden/granny_dialogs.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_housegarden_env";
constexpr std::string_view kFlashbackAnim = "assets/levels/level3/rm_housegarden/flashback_granny/anm_flashback_granny";
constexpr std::string_view kFlashbackMusic = "assets/levels/level3/rm_housegarden/audio/aud_flashback3";
constexpr std::string_view kFlashbackVoice = "assets/levels/level3/rm_housegarden/audio/aud_flashback3_voc";
constexpr std::string_view kRedhoodHead = "anm_housegarden_dialog_granny2_redhood_head";

std::string Part(int num, std::string_view what) {
  return "anm_housegarden_dialog_granny" + std::to_string(num) + "_" + std::string(what);
}

int NumOf(std::string_view name) {
  if (name == "granny2") return 2;
  if (name == "granny3") return 3;
  return 1;
}

// Granny's hand stops resting: the giving animation, `done` at its end.
void Give(StorySteps& steps, int num, StorySteps::Part done) {
  steps.HandGive(Part(num, "hand_1"), Part(num, "hand_give"), std::move(done));
}

// Dialog 1's give step, at the flashback's end or skip: granny's theme and
// the garden again, the page held out under the lock.
void GiveStep(plat::Platform& p, StorySteps steps) {
  CmnHub* cmn = Cmn(p);
  if (!cmn) return;
  steps.Lock(true);
  cmn->PlayAudio("mus", kDialogMusic, 1);
  cmn->PlayAudio("env", kEnv);
  Give(steps, 1, [pp = &p, steps]() mutable {
    steps.Lock(false);
    if (CmnHub* c = Cmn(*pp)) c->ShowBbt("housegarden_after_flashback");
    steps.Call("clk_housegardenfirst");
    steps.PlayAnim(Part(1, "hand_2"));
  });
}

}  // namespace

granny_dialogs::granny_dialogs(plat::Platform& p, StorySteps& steps)
    : plat_(p), steps_(steps), talk_(p, steps, std::string(kRoom), std::string(kPhaseOp)) {}

void granny_dialogs::Init() {
  talk_.Reset();
  talk_.Load(kPath);
  talk_.SetHooks({[this](const CharacterDialog::Dialog& d) {
                    const int num = NumOf(d.name);
                    if (num == 1) {
                      talk_.InterfaceInput(true);
                      Flashback();
                    } else {
                      HandOver(num);
                    }
                  },
                  [this](const CharacterDialog::Dialog& d) {
                    // Skipping the talk is not skipping the flashback: it has its own skip.
                    const int num = NumOf(d.name);
                    if (num == 1) {
                      Flashback();
                      return;
                    }
                    // A skip before phrase 3 ends with both heads as the whole dialog does.
                    if (num == 2 && plat_.scene().Exists(kRedhoodHead))
                      plat_.scene().Set(kRedhoodHead, plat::Prop::Alpha, 1);
                    HandOver(num);
                  }});
}

void granny_dialogs::Begin(int num) { talk_.Begin("granny" + std::to_string(num == 2 || num == 3 ? num : 1)); }

void granny_dialogs::Phase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }

const std::string& granny_dialogs::Lipsync() const { return talk_.Lipsync(); }

void granny_dialogs::Flashback() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv();
  cmn->PlayCutScene(
      kFlashback, kFlashbackAnim, {0, 7.8, 20.4, 34.4}, [pp = &plat_, steps = steps_] { GiveStep(*pp, steps); },
      kFlashbackMusic, kFlashbackVoice);
}

// The giving runs under the lock however the talk ended: with the
// interface still off, a close-up opened over the garden now would freeze
// the hand with no button left to close it.
void granny_dialogs::HandOver(int num) {
  steps_.Lock(true);
  Give(steps_, num, [pp = &plat_, steps = steps_, num]() mutable {
    steps.Lock(false);
    pp->modules().Call("interface", "InterfaceSetInput", Value::array({true}));
    if (num == 2) {
      steps.Call("opn_housegardenwithred_loc");
      if (auto* ii = ctx::Panels(*pp)) ii->ShowGlobalTask();
      pp->modules().Call("int_map_impl", "AddDiarypage", Value::array({9}));
    } else {
      steps.Call("use_teleportamulet_end");
    }
    steps.PlayAnim(Part(num, "hand_2"));
  });
}

}  // namespace game
