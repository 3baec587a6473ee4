// The relic storage itself: its entries, the drops that wait, the quiver,
// the watch, the mirror's close-up and its two clicks.
#include "game/levels/level3/rm_relicstorage/rm_relicstorage.h"

#include <array>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/level3/town.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kQuiver = "use_quiverofgoldarrows";
constexpr std::string_view kWatch = "get_pocketwatch";
constexpr std::string_view kArcherTouch = "anm_guard_archer_touch";
constexpr std::string_view kArcherDraws = "anm_guard_archer_use";
constexpr std::string_view kArcherMoves = "anm_guard_archer_move";
constexpr std::string_view kTableMoves = "anm_guard_table_move";
constexpr std::string_view kWatchSprite = "spr_guard_pocketwatch";
constexpr std::string_view kWatchHolder = "obj_guard_pocketwatch";
constexpr std::string_view kGuardTimer = "tmr_guard_timer";
constexpr std::string_view kShimmer = "anm_magicmirror_mirror_effect";
constexpr std::string_view kMirrorTimer = "tmr_magicmirror_timer";
constexpr double kTableZ = 7;
constexpr double kTableZAfter = 0.6;

// The drops whose place waits: the step and what it waits for ("" the three
// mirror shards).
struct Waits {
  std::string_view step, needs;
};
constexpr std::array<Waits, 3> kWaits = {{
    {"use_crystalkey", "get_pocketwatch"},
    {"use_lvl3crystalshoe", "use_crystalkey"},
    {"use_mirrorshard", ""},
}};

std::string Sound(std::string_view name) { return std::string(rm_relicstorage::kAudio) + std::string(name); }

// A wait on the guard's timer, then `then`; at once when the timer is gone.
void AfterGuardTimer(plat::Platform& p, double seconds, StorySteps::Part then) {
  plat::Scene& s = p.scene();
  if (!s.Exists(kGuardTimer)) {
    s.Seam("no scene object " + std::string(kGuardTimer));
    then();
    return;
  }
  s.TimerStart(kGuardTimer, seconds, std::move(then));
}

}  // namespace

rm_relicstorage::rm_relicstorage(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), mirror_(p) {
  Bind("use_quiverofgoldarrows", &rm_relicstorage::use_quiverofgoldarrows);
  Bind("use_crystalkey", &rm_relicstorage::use_crystalkey);
  Bind("use_lvl3crystalshoe", &rm_relicstorage::use_lvl3crystalshoe);
  Bind("use_mirrorshard", &rm_relicstorage::use_mirrorshard);
  Bind("get_pocketwatch", &rm_relicstorage::get_pocketwatch);
  Bind("clk_mirrorchange", &rm_relicstorage::clk_mirrorchange);
  Bind("ViewState", &rm_relicstorage::ViewState);
  mirror_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &mirror_, fn); });
}

void rm_relicstorage::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  mirror_.Init_Magicmirror();
  InitSteps();
}

void rm_relicstorage::Load() { mirror_.Load(); }

void rm_relicstorage::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kMirror);
  zz.PreOpen = [this] { mirror_.PreOpen(); };
  zz.Open = [this] {
    if (!steps_.Done("opn_magicmirror")) {
      steps_.SetDone("opn_magicmirror");
      if (CmnHub* cmn = Cmn(plat_)) {
        cmn->ShowDlgBbt("magicmirror_open_voice", 1);
        cmn->PlayAudio("voc", Sound("aud_cheshire_dlg_lvl3_2_voc"));
      }
    }
    mirror_.Open();
  };
  zz.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
}

void rm_relicstorage::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // The watch's parts stand alone: the take fires them one at a time.
  steps_.HandTake(kWatch);
  // The quiver's end: the archer draws when he holds the bow already, else
  // the quiver waits beside him. The bow's step, the twin of this one, does
  // the same from its side.
  for (std::string_view event : {kQuiver, std::string_view("use_quiverofgoldarrows_end")})
    steps_.On(
        event,
        [self = steps_]() mutable {
          if (!self.Done(kQuiver)) return;
          if (self.Done(kBow))
            ArcherDrawn(self);
          else
            self.Show("spr_guard_quiver");
        },
        true);
  // The second mirror click opens the way into the dark room, its light on.
  steps_.On(
      "clk_mirrorchange2",
      [pp = &plat_] {
        if (port* hub = port::Of(*pp); hub && hub->isPortable())
          hub->GrmEventLightOn("grm_relicstorage_darkroom_focus");
      },
      true);
}

void rm_relicstorage::ArcherDrawn(StorySteps& steps) {
  // The drawing carries bow and quiver in the archer's hands; its last frame
  // holds the watch out. Once the watch is taken the drawing is gone, and
  // what names it does nothing.
  steps.RunActions(plat::Value::array({
      {{"hide", "spr_guard_quiver"}},
      {{"hide", "spr_guard_bow"}},
      {{"hide", "spr_guard_bow_string"}},
      {{"delete", std::string(kArcherTouch)}},
      {{"delete", "spr_relicstorage_guard_bowstring_1"}},
      {{"show", "spr_relicstorage_guard_bowstring_2"}},
      {{"show", std::string(kArcherDraws)}, {"input", true}},
      {{"set", std::string(kArcherDraws)}, {"frame", 400}},
  }));
}

// ---- entries -------------------------------------------------------------------------------

void rm_relicstorage::PreOpen() {
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
  // The black of the way into the dark room is not kept.
  if (plat_.scene().Exists(kRoom)) plat_.scene().SetColor(kRoom, 1, 1, 1);
}

void rm_relicstorage::Open() { town::FirstEntry(plat_, steps_, kFirstEntry, "relicstorage_open"); }

// ---- the guard ------------------------------------------------------------------------------

void rm_relicstorage::use_quiverofgoldarrows() {
  const StorySteps::Row* row = steps_.FindRow(kQuiver);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.RunUse(kQuiver, Sound("aud_use_bow"), [pp = &plat_](StorySteps::Part done) {
      auto* r = pp->modules().Get<rm_relicstorage>(kRoom);
      if (!r) {
        done();
        return;
      }
      StorySteps& steps = r->steps_;
      if (!steps.Done(kBow)) {
        steps.Fade("spr_guard_quiver", 0, 1, 0.3, std::move(done));
        return;
      }
      // With the bow in his hands already the archer draws.
      steps.Fade("spr_guard_quiver", 0, 1, 0.3);
      AfterGuardTimer(*pp, 0.6, [pp, done]() mutable {
        auto* rr = pp->modules().Get<rm_relicstorage>(kRoom);
        if (!rr) {
          done();
          return;
        }
        rr->steps_.Sound(Sound("aud_use_quiver"));
        if (pp->scene().Exists(kArcherTouch)) pp->scene().Set(kArcherTouch, plat::Prop::Alpha, 0);
        rr->steps_.PlayAnim(kArcherDraws, std::move(done));
      });
    });
  });
}

void rm_relicstorage::get_pocketwatch() {
  if (steps_.Done(kWatch)) return;
  plat::Scene& s = plat_.scene();
  // The watch leaves from its holder's origin, not from the drawing that the
  // middle part takes away.
  if (s.Exists(kWatchSprite) && s.Exists(kWatchHolder)) {
    s.Attach(kWatchSprite, kWatchHolder);
    s.SetPos(kWatchSprite, 0, 0);
    s.Set(kWatchSprite, plat::Prop::OffsetX, 0);
    s.Set(kWatchSprite, plat::Prop::OffsetY, 0);
  }
  steps_.TakeFromHand(kWatch);
  steps_.Lock(true);
  steps_.Sound(Sound("aud_robin_move"));
  steps_.PlayAnim(kTableMoves);
  AfterGuardTimer(plat_, kTableZAfter, [pp = &plat_] {
    if (pp->scene().Exists(kTableMoves)) pp->scene().Set(kTableMoves, plat::Prop::Z, kTableZ);
  });
  steps_.PlayAnim(kArcherMoves, [self = steps_]() mutable {
    self.Lock(false);
    self.Call("get_pocketwatch_end");
  });
}

// ---- drops that wait -----------------------------------------------------------------------

void rm_relicstorage::UseAfter(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const Waits* waits = nullptr;
  for (const Waits& w : kWaits)
    if (w.step == step) waits = &w;
  if (!row || !waits) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, waits] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    const bool ready = waits->needs.empty() ? cmn->CheckMultiObject("mirrorshard", 3) : steps_.Done(waits->needs);
    if (!ready) {
      cmn->WrongApply();
      return;
    }
    steps_.PlayStep(waits->step);
  });
}

// ---- the mended mirror ---------------------------------------------------------------------

void rm_relicstorage::clk_mirrorchange(int num) {
  if (num != 1 && num != 2) return;
  const std::string step = "clk_mirrorchange" + std::to_string(num);
  if (!steps_.Done("win_magicmirror") || steps_.Done(step)) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(true);
  steps_.Sound(Sound("aud_mirror_clk"));
  const std::string view = num == 1 ? "spr_magicmirror_loc_2" : "spr_magicmirror_loc_3";
  plat::Scene& s = plat_.scene();
  if (s.Exists(view)) {
    s.Set(view, plat::Prop::Alpha, 0);
    s.SetVisible(view, true);
    s.SetActive(view, true);
  }
  if (plat_.anim().Start(view, plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {1, 0, {1}}}) == 0 && s.Exists(view))
    s.Set(view, plat::Prop::Alpha, 1);
  if (num == 1) {
    steps_.PlayAnim(kShimmer, ctx::Again<rm_relicstorage>(plat_, [](rm_relicstorage& r) { r.MirrorChanged(1); }));
    return;
  }
  steps_.PlayAnim(kShimmer, [pp = &plat_] {
    StorySteps::Part through = [pp] {
      CmnHub* c = Cmn(*pp);
      if (!c) return;
      c->shell().CloseSubRoom();
      c->StopAllEnv();
      c->PlayFullscreenVideo(kVideo, ctx::Again<rm_relicstorage>(*pp, [](rm_relicstorage& r) { r.MirrorChanged(2); }),
                             kVideoMusic);
    };
    plat::Scene& sc = pp->scene();
    if (!sc.Exists(kMirrorTimer)) {
      sc.Seam("no scene object " + std::string(kMirrorTimer));
      through();
      return;
    }
    sc.TimerStart(kMirrorTimer, 0.5, through);
  });
}

void rm_relicstorage::MirrorChanged(int num) {
  const std::string step = "clk_mirrorchange" + std::to_string(num);
  if (!steps_.Done(step)) {
    steps_.SetDone(step);
    steps_.Call(step);
  }
  steps_.Lock(false);
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (num == 1) {
    cmn->ShowBbt("magicmirror_world_2");
    return;
  }
  if (plat_.scene().Exists(kRoom)) plat_.scene().SetColor(kRoom, 0, 0, 0);
  cmn->GotoRoom(kDarkRoom);
}

}  // namespace game
