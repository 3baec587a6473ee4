// The hospital grounds: the arrival, the doctor video, the motorcycle, the
// vending machine and the window.
#include "game/levels/level2/rm_nearhospital/rm_nearhospital.h"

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
#include "platform/sound.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDir = "assets/levels/level2/rm_nearhospital/";
constexpr std::string_view kAudio = "assets/levels/level2/rm_nearhospital/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_nearhospital_env";
constexpr std::string_view kDollarPlace = "obj_vendingmachine_use_dollars";
constexpr std::string_view kDollarAnim = "anm_vendingmachine_dollar_use";
constexpr std::string_view kOverlap = "spr_vendingmachine_overlap";
constexpr std::string_view kVendingGate = "gzz_nearhospital_vendingmachine";
constexpr std::string_view kMinigameGate = "gmg_nearhospital_invendingmachine";
constexpr std::string_view kGlass = "anm_vendingmachine_glass_touch";

std::string Media(std::string_view dir, std::string_view name) {
  std::string s(dir);
  s += name;
  return s;
}

std::string Dollar(int n) { return "use_dollar" + std::to_string(n); }

}  // namespace

rm_nearhospital::rm_nearhospital(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_nearhospital::RegisterOps() {
  Bind("clk_nearhospitalfirst", &rm_nearhospital::clk_nearhospitalfirst);
  Bind("get_screwdriver", &rm_nearhospital::get_screwdriver);
  Bind("get_scarf", &rm_nearhospital::get_scarf);
  Bind("use_scarf", &rm_nearhospital::use_scarf);
  Bind("use_dollar1", &rm_nearhospital::use_dollar1);
  Bind("use_dollar2", &rm_nearhospital::use_dollar2);
  Bind("use_bulldogkey", &rm_nearhospital::use_bulldogkey);
  Bind("use_spider", &rm_nearhospital::use_spider);
  Bind("touch_vendingmachine", &rm_nearhospital::touch_vendingmachine);
}

void rm_nearhospital::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  InitSteps();
}

void rm_nearhospital::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kMotorcycle);
  zz.Open = [this] {
    if (steps_.Done("opn_motorcycle")) return;
    steps_.SetDone("opn_motorcycle");
    if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("motorcycle_open");
  };
}

void rm_nearhospital::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The scarf's parts one at a time live: the flight and the machine's
  // picture at once, the glass after it has closed. A load runs them all
  // under the progress name.
  if (const StorySteps::Row* row = steps_.FindRow("get_scarf")) {
    auto run = [self = steps_](plat::Value part) {
      return [self, part = std::move(part)]() mutable { self.RunActions(part); };
    };
    steps_.On("get_scarf", run(row->end), true);
    steps_.Get("get_scarf_inv", {.item = row->item, .from = row->from});
    steps_.On("get_scarf_mid", run(row->room), true);
    steps_.On("get_scarf_end", run(row->end), true);
  }

  // A dollar's parts depend on its twin: the slot goes with the second, and
  // the second's end opens the minigame's gate in place of the close-up's.
  for (int n : {1, 2}) {
    const std::string step = Dollar(n), twin = Dollar(3 - n);
    auto beg = [self = steps_, twin]() mutable {
      if (self.Done(twin)) self.Delete(kDollarPlace);
    };
    auto end = [self = steps_, twin, pp = &plat_]() mutable {
      if (self.Done(twin)) {
        self.Show(kMinigameGate, true);
        self.Delete(kVendingGate);
        self.Show("spr_vendingmachine_green_1");
        self.Show("spr_vendingmachine_green_2");
        return;
      }
      self.Show("spr_vendingmachine_green_1");
      if (pp->scene().Exists(kDollarAnim)) pp->scene().Set(kDollarAnim, plat::Prop::Frame, 0);
    };
    steps_.On(step, beg, true);
    steps_.On(step + "_beg", beg, true);
    steps_.On(step, end, true);
    steps_.On(step + "_end", end, true);
  }
}

// ---- entries -------------------------------------------------------------------------------

void rm_nearhospital::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

// The arrival, once: a later entry, also one before the first click, shows
// nothing of it again.
void rm_nearhospital::Open() {
  if (steps_.Done("opn_nearhospital")) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.SetDone("opn_nearhospital");
  steps_.Call("opn_nearhospital");
  cmn->ShowDlgBbt("nearhospital_open_voice", 1);
  cmn->PlayAudio("voc", Media(kAudio, "aud_cheshire_dlg_lvl2_voc"));
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

// Marked before the video; its room part, which a chapter load runs again,
// opens the grounds and holds the diary page, so a game left during the
// video keeps both.
void rm_nearhospital::clk_nearhospitalfirst() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, 0.5);
  steps_.SetDone("clk_nearhospitalfirst");
  // A second click while the video starts finds nothing.
  steps_.Input("obj_nearhospital_clk_nearhospitalfirst", false);
  cmn->StopAllEnv();
  cmn->PlayAudio("mus", Media(kAudio, "aud_doctor_mus"), 0, false, 18);
  cmn->PlayFullscreenVideo(Media(kDir, "vid_doctor"), ctx::Again<rm_nearhospital>(plat_, [](rm_nearhospital& r) {
                             r.steps_.Call("clk_nearhospitalfirst");
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             c->ShowBbt("nearhospital_after_doctor");
                             c->PlayAudio("env", kEnv);
                           }),
                           Media(kAudio, "aud_doctor"), "", 1, 3.5, false, true, true);
}

// ---- the motorcycle ------------------------------------------------------------------------

// The token lies on the screwdriver: taken with it, one sound for both.
void rm_nearhospital::get_screwdriver() {
  steps_.PlayStep("get_screwdriver", ctx::Again<rm_nearhospital>(plat_, [](rm_nearhospital& r) {
                    if (!r.steps_.Done("get_token")) r.steps_.Take("get_token", false);
                  }));
}

void rm_nearhospital::UseWithMoves(std::string_view step, StorySteps::Part moves) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [self = steps_, name = row->name, moves = std::move(moves)]() mutable {
                  self.PlayStep(name);
                  if (moves) moves();
                });
}

// The bulldog key in the skull; its jaw drops open once the key has shown.
void rm_nearhospital::use_bulldogkey() {
  UseWithMoves("use_bulldogkey", [pp = &plat_] {
    plat::Animator& a = pp->anim();
    a.Start("spr_motorcycle_skull_jaw", plat::Channel::Pos,
            {{0, 0, {-147, -53}}, {0.6, 0, {-147, -53}}, {1.1, 0, {-149, -49}}});
    a.Start("spr_motorcycle_skull_jaw", plat::Channel::Angle, {{0, 0, {0.0}}, {0.6, 0, {0.0}}, {1.1, 0, {0.39}}});
    a.Start("spr_motorcycle_skull_sh", plat::Channel::Pos, {{0, 0, {-96, -42}}, {0.6, 0, {-96, -42}}, {1.1, 0, {-97, -57}}});
    a.Start("spr_motorcycle_skull_sh", plat::Channel::Angle, {{0, 0, {0.0}}, {0.6, 0, {0.0}}, {1.1, 0, {0.39}}});
  });
}

// The spider on the bag's clasp presses it once, and the bag opens.
void rm_nearhospital::use_spider() {
  UseWithMoves("use_spider", [pp = &plat_] {
    pp->anim().Start("spr_motorcycle_spider", plat::Channel::Scale,
                     {{0, 0, {1, 1}}, {0.3, 0, {1, 1}}, {0.45, 0, {0.8, 0.8}}, {0.6, 0, {1, 1}}});
  });
}

// ---- the vending machine -------------------------------------------------------------------

// The scarf is taken through the flap, which closes behind it under the lock.
void rm_nearhospital::get_scarf() {
  steps_.Show("spr_vendingmachine_scarf");
  steps_.SetDone("get_scarf");
  steps_.Call("get_scarf_inv");
  steps_.Call("get_scarf_mid");
  steps_.Sound(StorySteps::kGetSound);
  steps_.Lock(true);
  steps_.PlayAnim("anm_vendingmachine_glass_close", [self = steps_]() mutable {
    self.Lock(false);
    self.Call("get_scarf_end");
  });
}

// The machine shakes and its glass rattles with it; the glass goes back to
// rest as it was, seen or not.
void rm_nearhospital::touch_vendingmachine() {
  const StorySteps::Row* row = steps_.FindRow("touch_vendingmachine");
  if (!row) return;
  steps_.Touch(row->caption, row->sound.value_or(""), row->anim);
  const bool seen = plat_.scene().Exists(kGlass) && plat_.scene().Visible(kGlass);
  steps_.PlayAnim(kGlass, [pp = &plat_, seen] {
    plat::Scene& s = pp->scene();
    if (!s.Exists(kGlass)) return;
    s.Set(kGlass, plat::Prop::Frame, 0);
    s.SetVisible(kGlass, seen);
  });
}

void rm_nearhospital::UseDollar(int n) {
  const StorySteps::Row* row = steps_.FindRow(Dollar(n));
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                ctx::Again<rm_nearhospital>(plat_, [n](rm_nearhospital& r) { r.InsertDollar(n); }));
}

// Either dollar may go first: the first lights lamp 1; the second lamp 2,
// takes the scarf along when it is still in the machine and leads into the
// minigame. The step is marked before the animation.
void rm_nearhospital::InsertDollar(int n) {
  const std::string step = Dollar(n);
  const bool second = steps_.Done(Dollar(3 - n));
  steps_.Call(step + "_inv");
  steps_.Call(step + "_beg");
  if (second && !steps_.Done("get_scarf")) get_scarf();
  steps_.Lock(true);
  steps_.SetDone(step);
  const StorySteps::Row* row = steps_.FindRow(step);
  if (row && row->sound) steps_.Sound(*row->sound);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kOverlap)) s.SetVisible(kOverlap, false);
  const std::string lamp = second ? "spr_vendingmachine_green_2" : "spr_vendingmachine_green_1";
  auto lit = ctx::Again<rm_nearhospital>(plat_, [step, second](rm_nearhospital& r) {
    r.steps_.Lock(false);
    plat::Scene& sc = r.plat_.scene();
    if (sc.Exists(kDollarAnim)) sc.SetVisible(kDollarAnim, false);
    r.steps_.Call(step + "_end");
    if (!second) return;
    if (auto* shell = r.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
    if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom("mg_invendingmachine");
  });
  steps_.PlayAnim(kDollarAnim, [pp = &plat_, lamp, lit = std::move(lit)] {
    plat::Scene& sc = pp->scene();
    if (sc.Exists(kDollarAnim)) sc.SetVisible(kDollarAnim, false);
    if (sc.Exists(kOverlap)) sc.SetVisible(kOverlap, true);
    if (!sc.Exists(lamp)) {
      lit();
      return;
    }
    sc.SetVisible(lamp, true);
    sc.Set(lamp, plat::Prop::Alpha, 0);
    if (pp->anim().Start(lamp, plat::Channel::Alpha, {{0, 0, {0.0}}, {0.3, 0, {1.0}}, {0.5, 0, {1.0}}}, lit) == 0)
      lit();
  });
}

// ---- the window ----------------------------------------------------------------------------

// The scarf around the hand breaks the glass; a broken spider still lying
// there comes along, and the close-up closes on the open window.
void rm_nearhospital::use_scarf() {
  const StorySteps::Row* row = steps_.FindRow("use_scarf");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [self = steps_]() mutable {
    if (!self.Done("get_brokenspider")) self.PlayStep("get_brokenspider");
    self.PlayStep("use_scarf");
  });
}

}  // namespace game
