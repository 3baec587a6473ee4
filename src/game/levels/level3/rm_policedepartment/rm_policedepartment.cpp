#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"

#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kBackToTale = "assets/levels/level3/rm_policedepartment/vid_backtotale";
constexpr std::string_view kBackToTaleMusic = "assets/levels/level2/rm_mermaidsward/audio/aud_teleport2";
constexpr std::string_view kRedhood = "anm_policedepartment_redhood";
constexpr double kFade = 0.5;

std::string Figure(int n) { return std::string(rm_policedepartment::kFigure) + std::to_string(n); }
std::string Part(int n, std::string_view what) {
  return "anm_policedepartment_dialog_redhood" + std::to_string(n) + "_" + std::string(what);
}
int NumOf(std::string_view dialog) { return dialog == "redhood2" ? 2 : 1; }

}  // namespace

rm_policedepartment::rm_policedepartment(plat::Platform& p)
    : RoomModule(p),
      steps_(p, std::string(kRoom)),
      talk_(p, steps_, std::string(kRoom), std::string(CharacterDialog::kPhaseOp)) {
  Bind("get_redhatbackpack", &rm_policedepartment::get_redhatbackpack);
  Bind("clk_redhood2", &rm_policedepartment::clk_redhood2);
  Bind("get_redhatpage4", &rm_policedepartment::get_redhatpage4);
  Bind("skip_dlg_redhood1", &rm_policedepartment::skip_dlg_redhood1);
  Bind("skip_dlg_redhood2", &rm_policedepartment::skip_dlg_redhood2);
  Bind(std::string(CharacterDialog::kPhaseOp), &rm_policedepartment::Phase);
  Bind("dialog_redhood_open", &rm_policedepartment::dialog_redhood_open);
  Bind("return_task", &rm_policedepartment::return_task);
}

void rm_policedepartment::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  talk_.Reset();
  talk_.Load(kPath);
  talk_.SetHooks({[this](const CharacterDialog::Dialog& d) { HandOver(NumOf(d.name)); },
                  [this](const CharacterDialog::Dialog& d) { HandOver(NumOf(d.name)); }});
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  for (std::string_view step : {"get_redhatbackpack", "get_redhatpage4"}) steps_.HandTake(step);
  // With the figurine out the safe holds nothing more: its gate goes, as
  // the scroll's does before the station.
  steps_.On(
      "get_wolffigurine",
      [self = steps_]() mutable {
        if (!self.Done("get_wolffigurine")) return;
        self.Delete("gmg_policedepartment_safe");
        self.Delete("gmg_policedepartment_safe_focus");
      },
      true);
}

// ---- entries -------------------------------------------------------------------------------

int rm_policedepartment::PendingFigure() const {
  if (steps_.Done("opn_policedepartment") && !steps_.Done("get_redhatbackpack")) return 1;
  if (steps_.Done("clk_redhood2") && !steps_.Done("get_redhatpage4")) return 2;
  return 0;
}

bool rm_policedepartment::ReadyToReturn() const {
  for (std::string_view step : kBeforeReturn)
    if (!steps_.Done(step)) return false;
  return true;
}

void rm_policedepartment::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The way back leaves the station black.
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (steps_.Done("get_redhatpage4") && !steps_.Done("opn_housegardenwithred")) steps_.Lock(true);
  // Entered again during her talk (left by the menu), the talk goes on and
  // its end holds the thing out.
  if (const int n = PendingFigure(); n > 0 && talk_.Running().empty()) {
    if (cmn->core) cmn->core->current_dialog = Figure(n);
    if (plat_.scene().Exists(Part(n, "hand_2"))) steps_.PlayAnim(Part(n, "hand_2"));
  }
  // Between her two dialogs she stands waiting.
  if (steps_.Done("get_redhatbackpack") && !steps_.Done("clk_redhood2") && plat_.scene().Exists(kRedhood))
    plat_.anim().PlayClip(kRedhood, "play");
}

void rm_policedepartment::Open() {
  Entry();
  if (PendingFigure() > 0)
    if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("mus", kDialogMusic, 1);
}

void rm_policedepartment::Entry() {
  if (!steps_.Done("opn_policedepartment")) {
    // Marked before the talk: its end part shows her holding the backpack
    // at every load, and the talk is not played again.
    steps_.SetDone("opn_policedepartment");
    steps_.Raise("opn_policedepartment", "_task");
    dialog_redhood_open(1);
    return;
  }
  // A game saved inside the video back: the video again, into the garden.
  if (steps_.Done("get_redhatpage4") && !steps_.Done("opn_housegardenwithred")) {
    steps_.Lock(false);
    BackToTale(nullptr);
  }
}

// ---- Red Riding Hood ---------------------------------------------------------------------

void rm_policedepartment::dialog_redhood_open(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  const int n = num == 2 ? 2 : 1;
  steps_.ShowFigure(Figure(n), kRoom, kFade, ctx::Again<rm_policedepartment>(plat_, [n](rm_policedepartment& r) {
                // Her figure stands where she stood.
                if (r.plat_.scene().Exists(kRedhood)) {
                  r.plat_.anim().Stop(kRedhood, plat::Channel::Frame);
                  r.plat_.scene().Set(kRedhood, plat::Prop::Alpha, 0);
                }
                r.talk_.Begin(n == 2 ? "redhood2" : "redhood1");
              }));
}

// The giving runs under the lock however the talk ended: the interface is
// still off, and a way out taken now would leave it off in the next room.
void rm_policedepartment::HandOver(int num) {
  steps_.Lock(true);
  steps_.HandGive(Part(num, "hand_1"), Part(num, "hand_give"), ctx::Again<rm_policedepartment>(plat_, [num](rm_policedepartment& r) {
                    r.steps_.Lock(false);
                    r.talk_.InterfaceInput(true);
                    r.steps_.Raise(num == 2 ? "clk_redhood2" : "opn_policedepartment", "_mid");
                    r.steps_.PlayAnim(Part(num, "hand_2"));
                  }));
}

void rm_policedepartment::get_redhatbackpack() {
  steps_.TakeFromHand("get_redhatbackpack");
  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) {
    cmn->core->current_dialog.clear();
    cmn->core->PlayBackgroundMusic();
  }
  // She lowers her hand and stands as before; input waits for the fade.
  steps_.Lock(true);
  steps_.Fade(Figure(1), 1, 0, kFade, ctx::Again<rm_policedepartment>(plat_, [](rm_policedepartment& r) {
                r.steps_.Lock(false);
                r.steps_.Call("get_redhatbackpack_end");
              }));
}

void rm_policedepartment::clk_redhood2() {
  if (!ReadyToReturn()) {
    if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(kWaitCaption);
    return;
  }
  steps_.SetDone("clk_redhood2");
  dialog_redhood_open(2);
}

void rm_policedepartment::get_redhatpage4() {
  steps_.TakeFromHand("get_redhatpage4");
  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) cmn->core->current_dialog.clear();
  BackToTale([pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) {
      c->CallEventHandler("get_redhatpage4_end");
      c->CallEventHandler("get_redhatpage4_loc");
    }
  });
}

void rm_policedepartment::return_task() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->CallEventHandler("opn_housegardenwithred_task");
}

void rm_policedepartment::BackToTale(StorySteps::Part before_switch) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kBackToTale, ctx::Again<rm_policedepartment>(plat_, [before_switch](rm_policedepartment& r) {
                             if (before_switch) before_switch();
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             // What follows the page: the row's "then", the garden's map part.
                             if (const StorySteps::Row* row = r.steps_.FindRow("get_redhatpage4"))
                               r.steps_.RunActions(row->then);
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             c->GotoRoom("rm_housegarden");
                           }),
                           kBackToTaleMusic);
}

}  // namespace game
