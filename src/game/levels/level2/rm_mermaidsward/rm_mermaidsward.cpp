// The ward itself: its entries, the close-ups' branches, the uses that wait
// for an earlier step or for the other poster pieces, the medallion and the
// pages' return to the shore.
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kAudio = "assets/levels/level2/rm_mermaidsward/audio/";
constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kReturnMusic = "assets/levels/level2/rm_mermaidsward/audio/aud_teleport2";
constexpr std::string_view kPiecesPlace = "obj_ecoposter_use_puzzlepieces";
constexpr std::string_view kPosterGame = "gmg_mermaidsward_onposter";
constexpr std::string_view kMedallion = "get_mermaidmedallion";
constexpr std::string_view kHand = "anm_wardwindow_squirrel_1_hand";
constexpr std::string_view kScratch = "anm_wardwindow_squirrel_2_scratch";

std::string Media(std::string_view dir, std::string_view name) {
  std::string s(dir);
  s += name;
  return s;
}

std::string Piece(int n) { return "use_puzzlepiece" + std::to_string(n); }

}  // namespace

rm_mermaidsward::rm_mermaidsward(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), nuts_(p) {
  RegisterOps();
  BindNuts();
}

void rm_mermaidsward::RegisterOps() {
  Bind("clk_mermaidswardfirst", &rm_mermaidsward::clk_mermaidswardfirst);
  Bind("get_mermaidmedallion", &rm_mermaidsward::get_mermaidmedallion);
  Bind("use_windowhandle", &rm_mermaidsward::use_windowhandle);
  Bind("use_nuts", &rm_mermaidsward::use_nuts);
  for (int n = 1; n <= 4; ++n) Bind(Piece(n), [this, n] { use_puzzlepiece(n); });
  Bind("use_magicpage", &rm_mermaidsward::use_magicpage);
  Bind("touch_squirrel", &rm_mermaidsward::touch_squirrel);
  Bind("skip_dlg_mermaid", &rm_mermaidsward::skip_dlg_mermaid);
  Bind("DialogPhase", [this](int n) { DialogPhase(n); });
  Bind(std::string(CharacterDialog::kPhaseOp), [this](std::string_view name, int n) { dialogs_.Phase(name, n); });
}

void rm_mermaidsward::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitDialog();
  InitSubroom();
  InitSteps();
  InitNuts();
}

void rm_mermaidsward::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& window = sr->Define(kWindow);
  window.PreOpen = [this] {
    if (steps_.Done("win_wardwindow") && plat_.scene().Exists("anm_wardwindow_squirrel_3_end")) {
      steps_.Show("anm_wardwindow_squirrel_3_end");
      plat_.anim().PlayClip("anm_wardwindow_squirrel_3_end", "play");
    }
    if (steps_.Done("use_windowhandle"))
      if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("env", kWindowEnv);
  };
  window.Open = [this] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    if (!steps_.Done("opn_wardwindow")) {
      steps_.SetDone("opn_wardwindow");
      cmn->ShowDlgBbt("wardwindow_open_voc");
      cmn->PlayAudio("voc", Media(kAudio, "aud_mermaid_dlg2_voc"));
    }
    if (steps_.Done("use_nuts") && !steps_.Done("win_wardwindow")) cmn->MiniGameShow();
  };
  // Leaving the window: its ambience stops, the ward's goes on.
  window.PreClose = [this] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    if (steps_.Done("use_nuts") && !steps_.Done("win_wardwindow")) cmn->MiniGameHide("wardwindow");
    if (steps_.Done("use_windowhandle")) {
      cmn->StopAllEnv(kEnv);
      cmn->PlayAudio("env", kEnv);
    }
  };
  // A note left open goes with the drawers at once, without its fade.
  CloseUp& drawers = sr->Define(kDrawers);
  drawers.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
}

void rm_mermaidsward::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The medallion's take fires its parts one at a time live; a chapter load
  // runs them all under the progress name.
  steps_.HandTake(kMedallion);

  // The pieces share one place on the poster: the fourth, whichever it is,
  // takes the place away and brings the poster game's gate.
  for (int n = 1; n <= 4; ++n) {
    const std::string s = Piece(n);
    steps_.On(s + "_beg", ctx::Again<rm_mermaidsward>(plat_, [n](rm_mermaidsward& r) {
                if (r.PiecesDone(n)) r.steps_.Delete(kPiecesPlace);
              }),
              true);
    steps_.On(s + "_end", ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
                if (r.PiecesDone()) r.steps_.Show(kPosterGame, true);
              }),
              true);
    steps_.On(s, ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
                if (!r.PiecesDone()) return;
                r.steps_.Delete(kPiecesPlace);
                r.steps_.Show(kPosterGame, true);
              }),
              true);
  }
}

bool rm_mermaidsward::PiecesDone(int except) const {
  for (int n = 1; n <= 4; ++n)
    if (n != except && !steps_.Done(Piece(n))) return false;
  return true;
}

// ---- entries -------------------------------------------------------------------------------

void rm_mermaidsward::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (steps_.Done("use_magicpage")) steps_.Lock(true);
  if (cmn->IsCollectableAvailible(6)) steps_.Morph("spr_col_6_1", "spr_col_6_2");
}

void rm_mermaidsward::Open() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.OpenFirst("opn_mermaidsward", "mermaidsward_open");
  // A game saved between the pages and the shore goes on with the video.
  if (steps_.Done("use_magicpage")) {
    steps_.Lock(false);
    cmn->StopAllEnv();
    cmn->PlayFullscreenVideo(kReturnVideo, ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
                               r.ReturnToShore(false);
                             }),
                             kReturnMusic);
    return;
  }
  // Until the medallion is taken she holds it out: drops wait for it.
  if (steps_.Done("clk_mermaidswardfirst") && !steps_.Done(kMedallion)) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    if (cmn->core) cmn->core->current_dialog = std::string(kDialog);
  }
}

// ---- the mermaid ---------------------------------------------------------------------------

// Marked at the click: a load after it never plays the talk again.
void rm_mermaidsward::clk_mermaidswardfirst() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || steps_.Done("clk_mermaidswardfirst")) return;
  steps_.SetDone("clk_mermaidswardfirst");
  steps_.Lock(true);
  cmn->PlayAudio("mus", kDialogMusic, 1);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kDialog)) {
    plat_.trace().Seam("no scene object " + std::string(kDialog));
    return;
  }
  s.Attach(kDialog, kRoom);
  s.SetVisible(kDialog, true);
  s.SetActive(kDialog, true);
  steps_.Fade(kDialog, 0, 1, 0.5, ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) { r.dialog_mermaid_beg(); }));
}

void rm_mermaidsward::get_mermaidmedallion() {
  steps_.TakeFromHand(kMedallion);
  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) cmn->core->current_dialog.clear();
  steps_.Lock(true);
  steps_.Fade(kDialog, 1, 0, 0.5, ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
                r.steps_.Lock(false);
                r.steps_.Call(std::string(kMedallion) + "_end");
                if (common_impl* core = ctx::Core(r.plat_)) core->PlayBackgroundMusic();
              }));
}

// ---- the ward window -----------------------------------------------------------------------

void rm_mermaidsward::use_windowhandle() {
  const StorySteps::Row* row = steps_.FindRow("use_windowhandle");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [self = steps_, pp = &plat_]() mutable {
                  self.PlayStep("use_windowhandle", [pp] {
                    if (CmnHub* cmn = Cmn(*pp)) cmn->PlayAudio("env", kWindowEnv);
                  });
                });
}

// The sill takes the nuts only once the window is open; before, the gate
// still opens the close-up and the sill is no place.
void rm_mermaidsward::use_nuts() {
  const StorySteps::Row* row = steps_.FindRow("use_nuts");
  if (!row) return;
  const std::string place = steps_.Done("use_windowhandle") ? row->place : std::string();
  steps_.DropOn({.item = row->item, .place = place, .gate = row->gate, .zz = row->zz},
                [self = steps_, pp = &plat_]() mutable {
                  self.PlayStep("use_nuts", [pp] {
                    if (CmnHub* cmn = Cmn(*pp)) cmn->MiniGameShow();
                  });
                });
}

void rm_mermaidsward::touch_squirrel() {
  const StorySteps::Row* row = steps_.FindRow("touch_squirrel");
  if (!row) return;
  plat::Scene& s = plat_.scene();
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(row->caption);
  steps_.Lock(true);
  if (row->sound) steps_.Sound(*row->sound);
  if (s.Exists(kHand)) {
    s.SetVisible(kHand, false);
    plat_.anim().Stop(kHand, plat::Channel::Frame);
  }
  if (s.Exists(kScratch)) plat_.anim().PlayClip(kScratch, "play");
  steps_.PlayAnim(row->anim, ctx::Again<rm_mermaidsward>(plat_, [anim = row->anim](rm_mermaidsward& r) {
                    plat::Scene& sc = r.plat_.scene();
                    r.steps_.Lock(false);
                    if (sc.Exists(anim)) sc.Set(anim, plat::Prop::Alpha, 0);
                    if (sc.Exists(kHand)) {
                      r.steps_.Show(kHand);
                      r.plat_.anim().PlayClip(kHand, "play");
                    }
                  }));
}

// ---- the poster ----------------------------------------------------------------------------

// The fourth piece, whichever it is, goes on to the poster game once the
// close-up has closed.
void rm_mermaidsward::use_puzzlepiece(int piece) {
  const std::string name = Piece(piece);
  const StorySteps::Row* row = steps_.FindRow(name);
  if (!row) {
    plat_.trace().Seam("no step " + name + " in " + std::string(kPath) + ".json");
    return;
  }
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, name, piece] {
                  const bool fourth = PiecesDone(piece);
                  steps_.PlayStep(name, [pp = &plat_, fourth] {
                    if (!fourth) return;
                    if (CmnHub* cmn = Cmn(*pp)) cmn->GotoRoom("mg_onposter");
                  });
                });
}

// ---- the pages -----------------------------------------------------------------------------

// All six pages or none: with fewer the mermaid is no place to drop them.
void rm_mermaidsward::use_magicpage() {
  CmnHub* cmn = Cmn(plat_);
  const StorySteps::Row* row = steps_.FindRow("use_magicpage");
  if (!cmn || !row) return;
  const std::string place = cmn->CheckMultiObject("magicpage", 6) ? row->place : std::string();
  steps_.DropOn({.item = row->item, .place = place}, [this, instant = row->instant] {
    CmnHub* c = Cmn(plat_);
    if (!c) return;
    steps_.Call("use_magicpage_inv");
    // The ward's map task, which a load counts again under the step's name.
    steps_.RunActions(instant);
    steps_.Call("use_magicpage_beg");
    steps_.SetDone("use_magicpage");
    c->StopAllEnv();
    c->PlayFullscreenVideo(kReturnVideo, ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
                             r.ReturnToShore(true);
                           }),
                           kReturnMusic);
  });
}

void rm_mermaidsward::ReturnToShore(bool raise_end) {
  if (raise_end) steps_.Call("use_magicpage_end");
  if (plat_.scene().Exists(kRoom)) plat_.scene().SetColor(kRoom, 0, 0, 0);
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // The shore's entry marks the return and runs its map and goal part.
  cmn->GotoRoom("rm_atshore");
}

}  // namespace game
