// The aquarium: the jug and the scoop net in either order catch the fish,
// the scoop net's refusal at the pond, the scale pieces' flights and the
// magnet that leads into the key's maze.
#include <algorithm>
#include <string>
#include <utility>

#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kAquariumEnv = "assets/levels/common/audio/aud_aquarium_env";
constexpr std::string_view kFishInJug = "anm_aquarium_fish_injug";
constexpr std::string_view kCatchVideo = "vid_aquarium_use_scoopnet";
constexpr std::string_view kPondPlace = "obj_pond_use_yingyangfish";
constexpr std::string_view kPondTimer = "tmr_entrancehall_pond_refusal";
constexpr std::string_view kCarrier = "obj_aquarium_scales_fly";

std::string Audio(std::string_view name) { return std::string(rm_entrancehall::kAudio) + std::string(name); }

std::string Piece(int n) { return "clk_assemblingscales" + std::to_string(n); }

}  // namespace

void rm_entrancehall::DefineAquarium() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& aquarium = sr->Define(kAquarium);
  aquarium.PreOpen = [this] { AquariumPreOpen(); };
  aquarium.PreClose = [this] { AquariumPreClose(); };
}

void rm_entrancehall::AquariumPreOpen() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("env", kAquariumEnv);
  if (plat_.scene().Exists("vid_aquarium_fish_yingyang")) plat_.video().Loop("vid_aquarium_fish_yingyang");
  FishInJug();
}

void rm_entrancehall::AquariumPreClose() {
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    if (!plat_.sound().IsPlaying(kEnv)) cmn->PlayAudio("env", kEnv);
  }
  FishInJug();
}

// The caught fish moves in the jug until it is taken.
void rm_entrancehall::FishInJug() {
  if (steps_.Done("use_scoopnet") && !steps_.Done("get_yingyangfish")) steps_.PlayAnim(kFishInJug);
}

// ---- jug and scoop net ----------------------------------------------------------------------

// The second of the two starts the catch: the net goes in, the video plays,
// and its end ends the step.
void rm_entrancehall::Catch(StorySteps steps, StorySteps::Part done) {
  plat::Platform& p = plat_;
  plat::Scene& s = p.scene();
  if (!s.Exists(kCatchVideo)) {
    p.trace().Seam("no scene object " + std::string(kCatchVideo));
    done();
    return;
  }
  s.Attach(kCatchVideo, kAquarium);
  s.SetVisible(kCatchVideo, true);
  steps.PlaySequence("catch");
  if (!p.video().Play(kCatchVideo, done)) done();
}

void rm_entrancehall::use_jug() {
  const StorySteps::Row* row = steps_.FindRow("use_jug");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const bool net = steps_.Done("use_scoopnet");
    steps_.RunUse(
        "use_jug", Audio("aud_use_jug"),
        [self = steps_, net, pp = &plat_](StorySteps::Part done) mutable {
          if (!net) {
            self.PlaySequence("use_jug", std::move(done));
            return;
          }
          // The net's fade out starts the catch.
          self.PlaySequence("use_jug_second", ctx::Again<rm_entrancehall>(*pp, [self, done](rm_entrancehall& r) {
                              r.Catch(self, done);
                            }));
        },
        ctx::Again<rm_entrancehall>(plat_, [net](rm_entrancehall& r) { r.AfterTank(!net, "aquarium_after_use_jug"); }));
  });
}

void rm_entrancehall::use_scoopnet() {
  const StorySteps::Row* row = steps_.FindRow("use_scoopnet");
  if (!row) return;
  steps_.DropOn(
      {.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
      [this] {
        const bool jug = steps_.Done("use_jug");
        steps_.RunUse(
            "use_scoopnet", jug ? "" : Audio("aud_use_net"),
            [this, jug](StorySteps::Part done) {
              if (!jug) {
                steps_.PlaySequence("use_scoopnet", std::move(done));
                return;
              }
              Catch(steps_, std::move(done));
            },
            ctx::Again<rm_entrancehall>(plat_,
                                        [jug](rm_entrancehall& r) { r.AfterTank(!jug, "aquarium_after_use_scoopnet"); }));
      },
      [this] { return PondRefusal(); });
}

// The first of the two tells what is still missing; the second leaves the
// fish moving in the jug.
void rm_entrancehall::AfterTank(bool first, std::string_view caption) {
  if (first) {
    if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(caption);
    return;
  }
  steps_.PlayAnim(kFishInJug);
}

// The net is no use at the pond: a caption and a short lock, no wrong-use sound.
bool rm_entrancehall::PondRefusal() {
  CmnHub* cmn = Cmn(plat_);
  plat::Scene& s = plat_.scene();
  if (!cmn || !s.Exists(kPondPlace) || !cmn->ApplyObj("inv_scoopnet", kPondPlace)) return false;
  cmn->Lock(1);
  cmn->ShowBbt("pond_scoopnet_wrongapply");
  if (!s.Exists(kPondTimer)) s.CreateTimer(kPondTimer, common::kTimers);
  s.TimerStart(kPondTimer, kPondLock, [pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->Lock(0);
  });
  return true;
}

// The tank as the two steps leave it (the end part of both).
void rm_entrancehall::tank_look() {
  const bool jug = steps_.Done("use_jug"), net = steps_.Done("use_scoopnet");
  if (jug && net) {
    for (std::string_view o : {"obj_aquarium_jug", "spr_aquarium_scoopnet", "spr_entrancehall_tank_net",
                               "vid_aquarium_use_scoopnet", "vid_aquarium_fish_yingyang", "vid_entrancehall_tank_fish_1"})
      steps_.Delete(o);
    steps_.Show("obj_aquarium_yingyangfish_get", true);
    steps_.Show("obj_aquarium_tank");
    steps_.Show("spr_entrancehall_tank_fish_2");
    return;
  }
  if (jug) steps_.Input("obj_aquarium_use_scoopnet");
  if (net) {
    steps_.Show("spr_aquarium_scoopnet");
    steps_.Show("spr_entrancehall_tank_net");
  }
}

// ---- the scales ------------------------------------------------------------------------------

double rm_entrancehall::FlightTime(int num) {
  if (num < 1 || num > static_cast<int>(kScales.size())) return 0;
  const ScalePiece& p = kScales[static_cast<std::size_t>(num - 1)];
  return kSecondsPerUnit * CmnHub::math.FindSegmentLength({p.start_x, p.start_y}, {p.end_x, p.end_y});
}

bool rm_entrancehall::AllScalesPlaced() const {
  for (int n = 1; n <= static_cast<int>(kScales.size()); ++n)
    if (!steps_.Done(Piece(n))) return false;
  return true;
}

// One piece flies from where it lies into the scales; the last one makes
// them sparkle as it lands.
void rm_entrancehall::clk_assemblingscales(int num) {
  if (num < 1 || num > static_cast<int>(kScales.size())) return;
  const std::string step = Piece(num);
  if (steps_.Done(step)) return;
  bool last = true;
  for (int n = 1; n <= static_cast<int>(kScales.size()); ++n)
    if (n != num && !steps_.Done(Piece(n))) last = false;
  const ScalePiece p = kScales[static_cast<std::size_t>(num - 1)];
  const double t = FlightTime(num);
  const std::string piece = "obj_aquarium_" + step;
  steps_.RunClick(
      step, Audio("aud_scale1"),
      [pp = &plat_, piece, p, t, last, num](StorySteps::Part done) {
        plat::Scene& s = pp->scene();
        plat::Animator& a = pp->anim();
        if (!s.Exists(piece)) {
          done();
          return;
        }
        s.Attach(piece, kCarrier);
        if (last && s.Exists("gfx_aquarium_scales")) {
          const double lead = std::max(0.0, t - kSparkleLead);
          a.Start("gfx_aquarium_scales", plat::Channel::Alpha, {{0, 0, {0}}, {lead, 0, {0}}, {t, 0, {1}}});
        }
        const std::string shadow = "spr_aquarium_scales_" + std::to_string(num) + "_sh";
        if (num >= 2 && s.Exists(shadow)) a.Start(shadow, plat::Channel::Alpha, {{0, 0, {1}}, {0.15, 0, {0}}});
        if (p.start_angle != p.end_angle)
          a.Start(piece, plat::Channel::Angle, {{0, 0, {p.start_angle}}, {t, 0, {p.end_angle}}});
        if (a.Start(piece, plat::Channel::Pos, {{0, 0, {p.start_x, p.start_y}}, {t, 0, {p.end_x, p.end_y}}}, done) == 0)
          done();
      },
      [self = steps_]() mutable { self.Sound(Audio("aud_scale2")); });
}

// The end part of every piece: once all five are in, the scales can be taken.
void rm_entrancehall::scales_look() {
  if (!AllScalesPlaced()) return;
  steps_.Input("obj_aquarium_scales");
  if (plat_.scene().Exists("gfx_aquarium_scales")) plat_.scene().Set("gfx_aquarium_scales", plat::Prop::Alpha, 1);
  steps_.Delete(kCarrier);
}

// ---- the magnet --------------------------------------------------------------------------------

// The magnet closes the aquarium for good and goes straight on to the key's maze.
void rm_entrancehall::use_magnet() {
  const StorySteps::Row* row = steps_.FindRow("use_magnet");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.PlayStep("use_magnet", [pp = &plat_] {
      CmnHub* cmn = Cmn(*pp);
      if (!cmn) return;
      cmn->shell().CloseSubRoom();
      cmn->GotoRoom("mg_key");
    });
  });
}

}  // namespace game
