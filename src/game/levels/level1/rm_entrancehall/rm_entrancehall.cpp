// The entrance hall itself: its close-ups, the statuette's hands, the couch
// and the touches that compute.
#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"

#include <string>
#include <utility>

#include "game/levels/not_built.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kWolfTouch = "anm_couch_touch_woolf";
constexpr std::string_view kWolfClip = "func_touch_wolf";

std::string Audio(std::string_view name) { return std::string(rm_entrancehall::kAudio) + std::string(name); }

// The takes of the statuette's hands; the close-up and its gate go with the last.
const std::vector<std::string>& HandTakes() {
  static const std::vector<std::string> t = {"get_flower", "get_mosaicpart1", "get_heartmedallion",
                                             "get_yarnspindle"};
  return t;
}

bool AllDone(const StorySteps& s, const std::vector<std::string>& steps) {
  for (const std::string& x : steps)
    if (!s.Done(x)) return false;
  return true;
}

void CloseSubRoom(plat::Platform& p) {
  if (auto* shell = p.modules().Get<common>("common")) shell->CloseSubRoom();
}

}  // namespace

rm_entrancehall::rm_entrancehall(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_entrancehall::RegisterOps() {
  for (const std::string& step : HandTakes()) Bind(step, [this, step] { get_statuette(step); });
  Bind("use_goldenring", [this] { use_ring("goldenring"); });
  Bind("use_silverring", [this] { use_ring("silverring"); });
  Bind("use_sharpfang", &rm_entrancehall::use_sharpfang);
  Bind("use_mosaicpart", &rm_entrancehall::use_mosaicpart);
  Bind("touch_coach_wolf", &rm_entrancehall::touch_coach_wolf);
  Bind("touch_statue_hand", &rm_entrancehall::touch_statue_hand);
  Bind("ring_look", &rm_entrancehall::ring_look);
  Bind("use_jug", &rm_entrancehall::use_jug);
  Bind("use_scoopnet", &rm_entrancehall::use_scoopnet);
  Bind("use_magnet", &rm_entrancehall::use_magnet);
  Bind("clk_assemblingscales", &rm_entrancehall::clk_assemblingscales);
  Bind("tank_look", &rm_entrancehall::tank_look);
  Bind("scales_look", &rm_entrancehall::scales_look);
  Bind("PlayOutro", &rm_entrancehall::PlayOutro);
}

void rm_entrancehall::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  DefineCloseUps();
  InitSteps();
}

void rm_entrancehall::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // The statuette's gate goes with the last take of its hands, whichever that was.
  for (const std::string& step : HandTakes())
    steps_.On(
        step,
        [self = steps_]() {
          if (AllDone(self, HandTakes())) StorySteps(self).Delete("gzz_entrancehall_princessstatuette");
        },
        true);
  // The star on a compound item in the bar: it has a part to take now.
  auto star = [this](std::string_view step, std::string light, std::string_view after) {
    steps_.On(
        step,
        [pp = &plat_, self = steps_, light, after = std::string(after)]() {
          if ((after.empty() || self.Done(after)) && pp->scene().Exists(light))
            pp->scene().Set(light, plat::Prop::Alpha, 1);
        },
        false);
  };
  star("get_yarnspindle", "inv_brokenscoopnet_star_light", "");
  // The medallion takes the wings only after the ruby heart.
  star("get_wings", "inv_heartmedallion_star_light", "use_rubyheart");
  steps_.On(kEnd, ctx::Again<rm_entrancehall>(plat_, [](rm_entrancehall& r) { r.EndLook(); }), true);
}

void rm_entrancehall::DefineCloseUps() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& statuette = sr->Define(kStatuette);
  statuette.Open = [this] { StatuetteOpen(); };
  DefineAquarium();
}

void rm_entrancehall::PreOpen() {
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
  if (plat_.scene().Exists("vid_entrancehall_tank_fish_1")) plat_.video().Loop("vid_entrancehall_tank_fish_1");
  // The minigame draws the magnets above the tank by its stage.
  if (!steps_.Done("win_key") && !IsNotBuilt("mg_key")) plat_.modules().Call("mg_key", "SetMagnetsPreLoc");
  if (steps_.Done(kEnd)) EndPreOpen();
}

void rm_entrancehall::Open() {
  if (steps_.OpenFirst("opn_entrancehall", "entrancehall_open"))
    if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
  if (steps_.Done(kEnd)) Outro(false);
}

void rm_entrancehall::StatuetteOpen() { steps_.OpenFirst("opn_princessstatuette", "princessstatuette_open"); }

// ---- the statuette ------------------------------------------------------------------------

void rm_entrancehall::get_statuette(std::string_view step) {
  steps_.PlayStep(step);
  if (AllDone(steps_, HandTakes())) CloseSubRoom(plat_);
}

// Either ring first: the first shows on the hand, the second opens it. Both
// go on the clenched hand, one drop area that stays until the hand opens (the
// silver ring's own place is an unseen marker, so the spot is listed once).
void rm_entrancehall::use_ring(std::string_view ring) {
  const std::string step = "use_" + std::string(ring);
  const std::string other = ring == "goldenring" ? "use_silverring" : "use_goldenring";
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  const StorySteps::Drop use{.item = row->item, .place = "obj_princessstatuette_use_goldenring", .gate = row->gate, .zz = row->zz};
  steps_.DropOn(use, [this, step, other] {
    const StorySteps::Row* r = steps_.FindRow(step);
    const std::string sound = r && r->sound ? *r->sound : std::string();
    // The hand's place goes with the second ring.
    if (steps_.Done(other)) steps_.Delete("obj_princessstatuette_use_goldenring");
    const std::string seq = steps_.Done(other) ? step + "_second" : step;
    steps_.RunUse(step, sound, [self = steps_, seq](StorySteps::Part done) mutable {
      self.PlaySequence(seq, std::move(done));
    });
  });
}

// The rings' pictures hang in the closed hand, so they go when it opens.
void rm_entrancehall::ring_look() {
  const bool gold = steps_.Done("use_goldenring"), silver = steps_.Done("use_silverring");
  if (gold && silver) {
    steps_.Delete("obj_princessstatuette_use_goldenring");
    steps_.Show("obj_princessstatuette_hand_1", true);
    steps_.Show("spr_entrancehall_statue_hand_1_open");
    steps_.Delete("anm_princessstatuette_touch_hand_1");
    steps_.Delete("spr_entrancehall_statue_hand_1_closed");
    return;
  }
  if (gold) {
    steps_.Show("spr_princessstatuette_goldrring");
    steps_.Show("spr_entrancehall_statue_gold_ring");
  }
  if (silver) {
    steps_.Show("spr_princessstatuette_silverring");
    steps_.Show("spr_entrancehall_statue_silver_ring");
  }
}

void rm_entrancehall::touch_statue_hand(int num) {
  if (num != 1 && num != 2) return;
  steps_.PlayStep("touch_statue_hand" + std::to_string(num));
}

// ---- the couch -------------------------------------------------------------------------------

// A wolf never touched gets its first touch before the fang goes in.
void rm_entrancehall::use_sharpfang() {
  const StorySteps::Row* row = steps_.FindRow("use_sharpfang");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.RunUse("use_sharpfang", "", [self = steps_](StorySteps::Part done) mutable {
      auto fang = [self, done]() mutable {
        self.Delete(kWolfTouch);
        self.PlaySequence("use_sharpfang", std::move(done));
      };
      if (self.Done("clk_sharpfang")) {
        fang();
        return;
      }
      self.Sound(Audio("aud_single_clk_wood1"));
      self.SetDone("clk_sharpfang");
      self.PlayAnim(kWolfTouch, std::move(fang));
    });
  });
}

// The box opens only with all three pieces; fewer are a wrong use.
void rm_entrancehall::use_mosaicpart() {
  const StorySteps::Row* row = steps_.FindRow("use_mosaicpart");
  CmnHub* cmn = Cmn(plat_);
  if (!row || !cmn) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    CmnHub* c = Cmn(plat_);
    if (c && !c->CheckMultiObject("mosaicpart", 3)) {
      c->WrongApply();
      return;
    }
    steps_.PlayStep("use_mosaicpart");
  });
}

// The first touch has a sound of its own and leaves the wolf on its second clip.
void rm_entrancehall::touch_coach_wolf() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_couch_use_sharpfang");
  steps_.Lock(true);
  const bool first = !steps_.Done("clk_sharpfang");
  steps_.Sound(Audio(first ? "aud_single_clk_wood1" : "aud_xx_clk_box"));
  auto unlock = [self = steps_]() mutable { self.Lock(false); };
  if (first) {
    steps_.SetDone("clk_sharpfang");
    steps_.PlayAnim(kWolfTouch, [self = steps_]() mutable {
      self.Lock(false);
      self.Call("clk_sharpfang");
    });
    return;
  }
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kWolfTouch)) {
    unlock();
    return;
  }
  s.SetVisible(kWolfTouch, true);
  s.Set(kWolfTouch, plat::Prop::Alpha, 1);
  if (plat_.anim().PlayClip(kWolfTouch, kWolfClip, unlock) == 0) unlock();
}

}  // namespace game
