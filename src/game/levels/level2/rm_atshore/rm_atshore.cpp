// The shore itself: its entries, the wreck, the takes that close the wreck
// or come from Veronica's hands, and the touch reactions.
#include "game/levels/level2/rm_atshore/rm_atshore.h"

#include <array>
#include <string>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDir = "assets/levels/level2/rm_atshore/";
constexpr std::string_view kAudio = "assets/levels/level2/rm_atshore/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_atshore_env";
constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kMermaid = "anm_atshore_mermaid";
constexpr std::string_view kShadow = "vid_shipwreck_shadow";
constexpr std::string_view kStaffVideo = "vid_shipwreck_use_staff";
constexpr std::string_view kShipGate = "gzz_atshore_shipwreck";
constexpr std::string_view kShark = "anm_shore_shark";
constexpr std::string_view kSharkTouch = "anm_shore_shark_touch";
constexpr std::string_view kShoe = "anm_atshore_dialog_veronica_hand_shoe";
constexpr std::array<std::string_view, 3> kWreckTakes = {"get_bell3", "get_nails", "get_graplinghook"};

std::string MediaPath(std::string_view dir, std::string_view name) {
  std::string s(dir);
  s += name;
  return s;
}

}  // namespace

rm_atshore::rm_atshore(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_atshore::RegisterOps() {
  Bind("use_staff", &rm_atshore::use_staff);
  Bind("use_selfmadebridgre", &rm_atshore::use_selfmadebridgre);
  Bind("use_lvl2crystalshoe", &rm_atshore::use_lvl2crystalshoe);
  Bind("get_bell3", &rm_atshore::get_bell3);
  Bind("get_nails", &rm_atshore::get_nails);
  Bind("get_bridgefounding", [this] { steps_.Live("get_bridgebase"); });
  Bind("get_magicpage1", &rm_atshore::get_magicpage1);
  Bind("get_bellknot", &rm_atshore::get_bellknot);
  Bind("touch_crabs", &rm_atshore::touch_crabs);
  Bind("touch_shark", &rm_atshore::touch_shark);
  Bind("skip_dlg_veronica1", &rm_atshore::skip_dlg_veronica1);
  Bind("skip_dlg_veronica2", &rm_atshore::skip_dlg_veronica2);
  Bind("skip_dlg_veronica3", &rm_atshore::skip_dlg_veronica3);
  Bind("DialogPhase", [this](int conv, int n) { DialogPhase(conv, n); });
  Bind(std::string(CharacterDialog::kPhaseOp), [this](std::string_view name, int n) { dialogs_.Phase(name, n); });
}

void rm_atshore::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  dlg_finished_ = true;
  InitDialogs();
  InitSteps();
}

void rm_atshore::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kShipwreck);
  zz.PreOpen = [this] {
    if (!steps_.Done("opn_shipwreck")) steps_.Lock(true);
  };
  // The gull's shadow crosses the wreck once.
  zz.Open = [this] {
    if (steps_.Done("opn_shipwreck")) return;
    steps_.SetDone("opn_shipwreck");
    steps_.Sound(MediaPath(kAudio, "aud_shadowgull"));
    auto faded = [self = steps_]() mutable {
      self.Lock(false);
      self.Call("opn_shipwreck");
    };
    auto ended = [self = steps_, faded]() mutable { self.Fade(kShadow, 1, 0, 0.3, faded); };
    // A missing video is a seam line of the video's, and the wreck opens.
    if (!plat_.video().Play(kShadow, ended)) faded();
  };
}

void rm_atshore::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The wreck's gate goes once bell 3, the nails and the hook are all taken,
  // whichever came last; the file may still lie there.
  for (std::string_view take : kWreckTakes)
    steps_.On(
        take,
        [self = steps_]() mutable {
          for (std::string_view t : kWreckTakes)
            if (!self.Done(t)) return;
          self.Delete(kShipGate);
        },
        true);

  // The nails after the planks: the bridge base has its next step ready.
  steps_.On(
      "get_nails",
      [self = steps_, pp = &plat_] {
        if (self.Done("use_bridgeplanks") && pp->scene().Exists("inv_bridgebase_star_light"))
          pp->scene().Set("inv_bridgebase_star_light", plat::Prop::Alpha, 1);
      },
      false);

  // The takes from Veronica's hands fire their parts one at a time live; a
  // chapter load runs them all under the progress name.
  for (std::string_view step : {"get_magicpage1", "get_bellknot"}) steps_.HandTake(step);

  // The return's two parts: the map and the goal wherever the player is,
  // Veronica with the bell knot on the shore.
  if (const StorySteps::Row* row = steps_.FindRow("opn_atshoremagicpage")) {
    steps_.On("opn_atshoremagicpage_loc", [self = steps_, part = row->room]() mutable { self.RunActions(part); },
              true);
    steps_.On("opn_atshoremagicpage_task", [self = steps_, part = row->instant]() mutable { self.RunActions(part); },
              false);
  }
}

// ---- entries -------------------------------------------------------------------------------

void rm_atshore::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (!steps_.Done("opn_atshore")) steps_.Lock(true);
  if (steps_.Done("get_magicpage1") && dlg_finished_ && !steps_.Done("use_magicpage")) {
    if (cmn->core) cmn->core->current_dialog.clear();
    steps_.Lock(true);
  }
  if (steps_.Done("use_magicpage") && !steps_.Done("opn_atshoremagicpage")) {
    steps_.Lock(true);
    steps_.Show(kMermaid);
  }
  // The videos that leave the shore colour it black.
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (cmn->IsCollectableAvailible(5)) steps_.Morph("spr_col_5_1", "spr_col_5_2");
}

void rm_atshore::Open() {
  EntryBranch();
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Veronica's dialog view stays open between the conversations; while she
  // holds out her item, drops are refused.
  if (steps_.Done("use_selfmadebridgre") && !steps_.Done("use_lvl2crystalshoe")) cmn->PlayAudio("mus", kDialogMusic, 1);
  if (steps_.Done("use_lvl2crystalshoe") && !steps_.Done("get_magicpage1")) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    if (cmn->core) cmn->core->current_dialog = "obj_atshore_dialog_veronica2";
  }
  if (steps_.Done("opn_atshoremagicpage") && !steps_.Done("get_bellknot")) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    if (cmn->core) cmn->core->current_dialog = std::string(kDialog3);
  }
}

void rm_atshore::EntryBranch() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (!steps_.Done("opn_atshore")) {
    // Marked before the video; its instant part, which the chapter load
    // runs again, holds the diary page, so a game left during the video
    // keeps it.
    steps_.SetDone("opn_atshore");
    steps_.Lock(false);
    cmn->StopAllEnv();
    cmn->PlayFullscreenVideo(MediaPath(kDir, "vid_mermaid_splash"), ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                               CmnHub* c = Cmn(r.plat_);
                               if (!c) return;
                               c->ShowBbt("atshore_open");
                               r.steps_.Call("opn_atshore");
                               if (auto* ii = ctx::Panels(r.plat_)) ii->ShowGlobalTask();
                               c->PlayAudio("env", kEnv);
                             }),
                             MediaPath(kAudio, "aud_appearance_mermaid"));
    return;
  }
  if (steps_.Done("get_magicpage1") && dlg_finished_ && !steps_.Done("use_magicpage")) {
    steps_.Lock(false);
    cmn->StopAllEnv();
    cmn->PlayFullscreenVideo(MediaPath(kDir, "vid_backtoreality"), ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                               r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                               if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom("rm_nearhospital");
                             }),
                             MediaPath(kAudio, "aud_backtoreality"));
    return;
  }
  // The return, whether the ward's video has just played or a save from
  // before it was loaded: the map and the goal go with the step, so a game
  // closed during conversation 3 does not keep the hospital's goal.
  if (steps_.Done("use_magicpage") && !steps_.Done("opn_atshoremagicpage")) {
    steps_.SetDone("opn_atshoremagicpage");
    steps_.Call("opn_atshoremagicpage_task");
    dialog_veronica_open(3);
  }
}

// ---- the wreck ---------------------------------------------------------------------------

void rm_atshore::use_staff() {
  const StorySteps::Row* row = steps_.FindRow("use_staff");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, sound = row->sound] {
    steps_.RunUse("use_staff", sound.value_or(""), [pp = &plat_, self = steps_](StorySteps::Part done) mutable {
      plat::Scene& s = pp->scene();
      if (!s.Exists(kStaffVideo)) {
        pp->trace().Seam("no scene object " + std::string(kStaffVideo));
        done();
        return;
      }
      s.Attach(kStaffVideo, kShipwreck);
      self.Show(kStaffVideo);
      self.Fade(kStaffVideo, 0, 1, 0.2);
      if (!pp->video().Play(kStaffVideo, done)) done();
    });
  });
}

// The second of bell 3 and the nails empties the wreck: the close-up closes
// and the hook comes along when it is still there.
void rm_atshore::get_bell3() {
  steps_.PlayStep("get_bell3", ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                    if (!r.steps_.Done("get_nails")) return;
                    if (auto* shell = r.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
                    if (!r.steps_.Done("get_graplinghook")) r.steps_.Take("get_graplinghook", false);
                  }));
}

void rm_atshore::get_nails() {
  steps_.PlayStep("get_nails", ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                    if (!r.steps_.Done("get_bell3")) return;
                    if (auto* shell = r.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
                    if (!r.steps_.Done("get_graplinghook")) r.steps_.Take("get_graplinghook", false);
                  }));
}

// ---- Veronica -----------------------------------------------------------------------------

void rm_atshore::use_selfmadebridgre() {
  const StorySteps::Row* row = steps_.FindRow("use_selfmadebridgre");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, sound = row->sound] {
    steps_.Call("use_selfmadebridgre_inv");
    steps_.Call("use_selfmadebridgre_beg");
    steps_.Lock(true);
    steps_.Sound(sound.value_or(""));
    // Its end event waits for the end of the first conversation. Input
    // stays locked through the closing and the view's fade, until the first
    // phrase: a gate taken meanwhile would leave the conversation pending.
    steps_.PlaySequence("use_selfmadebridgre", ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                          r.steps_.SetDone("use_selfmadebridgre");
                          if (auto* shell = r.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
                          r.dialog_veronica_open(1);
                        }));
  });
}

void rm_atshore::use_lvl2crystalshoe() {
  const StorySteps::Row* row = steps_.FindRow("use_lvl2crystalshoe");
  if (!row) return;
  // Veronica takes the shoe only once the bridge is laid.
  const std::string place = steps_.Done("use_selfmadebridgre") ? row->place : std::string();
  steps_.DropOn({.item = row->item, .place = place}, [this] {
    steps_.Call("use_lvl2crystalshoe_beg");
    steps_.Lock(true);
    steps_.Show(kShoe);
    auto held = ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
      r.steps_.SetDone("use_lvl2crystalshoe");
      r.dialogs_.Begin("veronica2");
    });
    if (plat_.anim().PlayClip(kShoe, "func_shoe", held) == 0) held();
  });
}

void rm_atshore::TakeInParts(std::string_view step) {
  steps_.TakeFromHand(step);
  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) cmn->core->current_dialog.clear();
}

void rm_atshore::get_magicpage1() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  TakeInParts("get_magicpage1");
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(MediaPath(kDir, "vid_backtoreality"), ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                             r.steps_.Call("get_magicpage1_end");
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom("rm_nearhospital");
                           }),
                           MediaPath(kAudio, "aud_backtoreality"));
}

void rm_atshore::get_bellknot() {
  TakeInParts("get_bellknot");
  steps_.Lock(true);
  steps_.Fade(kDialog3, 1, 0, 0.5, ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                r.steps_.Lock(false);
                r.steps_.Call("get_bellknot_end");
                if (common_impl* core = ctx::Core(r.plat_)) core->PlayBackgroundMusic();
              }));
}

// ---- touch reactions ---------------------------------------------------------------------

void rm_atshore::touch_crabs() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  cmn->ShowBbt("obj_shipwreck_use_staff");
  steps_.Lock(true);
  steps_.Sound(MediaPath(kAudio, "aud_xx_clk_crab"));
  for (int i = 3; i >= 1; --i) {
    const std::string crab = "anm_shipwreck_crab_" + std::to_string(i);
    if (s.Exists(crab)) {
      s.SetVisible(crab, false);
      plat_.anim().Stop(crab, plat::Channel::Frame);
    }
    StorySteps::Part back = nullptr;
    // The first crab's reaction ends them all.
    if (i == 1)
      back = ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
        plat::Scene& sc = r.plat_.scene();
        for (int k = 1; k <= 3; ++k) {
          const std::string c = "anm_shipwreck_crab_" + std::to_string(k);
          if (sc.Exists(c + "_touch")) sc.SetVisible(c + "_touch", false);
          r.steps_.PlayAnim(c);
        }
        r.steps_.Lock(false);
      });
    steps_.PlayAnim(crab + "_touch", back);
  }
}

void rm_atshore::touch_shark() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_shore_use_selfmadebridgre");
  steps_.Lock(true);
  steps_.Sound(MediaPath(kAudio, "aud_xx_clk_shark"));
  steps_.Fade(kShark, 1, 0, 0.3);
  steps_.Fade(kSharkTouch, 0, 1, 0.3, ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
                plat::Scene& s = r.plat_.scene();
                if (s.Exists(kShark)) r.plat_.anim().Stop(kShark, plat::Channel::Frame);
                r.steps_.PlayAnim(kSharkTouch, ctx::Again<rm_atshore>(r.plat_, [](rm_atshore& q) {
                                    plat::Scene& sc = q.plat_.scene();
                                    if (sc.Exists(kSharkTouch)) sc.SetVisible(kSharkTouch, false);
                                    if (sc.Exists(kShark)) sc.Set(kShark, plat::Prop::Frame, 0);
                                    q.steps_.PlayAnim(kShark);
                                    q.steps_.Lock(false);
                                  }));
              }));
}

}  // namespace game
