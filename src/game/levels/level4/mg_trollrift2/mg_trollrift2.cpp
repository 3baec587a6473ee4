// The light rays' replay: the entry that starts over, the replay's buttons,
// the win with the results window.
#include "game/levels/level4/mg_trollrift2/mg_trollrift2.h"

#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_trollrift_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kDefeat = "assets/levels/level4/mg_trollrift/vid_defeatingtroll";
constexpr std::string_view kDefeatMusic = "assets/levels/level4/mg_trollrift/audio/aud_defeatingtroll";

// The room and record constants are views, so they are copied into owned strings for the shared
// crystal view. The record name is the same one the rest of this class tests and sets.
light_view::Names ReplayNames() {
  return {.room = std::string(mg_trollrift2::kRoom),
          .prefix = "spr_trollrift2_",
          .timer = "tmr_trollrift2_timer",
          .record = std::string(mg_trollrift2::kRecord),
          .story = false};
}

}  // namespace

// The bindings for the crystals hold the address of rays_, so the module must stay in place while
// they are in use.
mg_trollrift2::mg_trollrift2(plat::Platform& p)
    : RoomModule(p), rays_(p, ReplayNames(), ctx::Again<mg_trollrift2>(p, [](mg_trollrift2& m) { m.Win(); })) {
  Bind("Reset", &mg_trollrift2::Reset);
  Bind("Skip", &mg_trollrift2::Skip);
  Bind("touch_troll_loc", &mg_trollrift2::touch_troll_loc);
  Bind("FocusCrystal", &rays_, &light_view::FocusCrystal);
  Bind("ClickCrystal", &rays_, &light_view::ClickCrystal);
  Bind("ViewState", &mg_trollrift2::ViewState);
}

void mg_trollrift2::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  // The win calls no subscribers; the one here keeps the record's name known.
  if (CmnHub* cmn = ctx::Cmn(plat_)) cmn->AddSubscriber(kRecord, [] {}, kRoom);
}

// Whatever a profile holds, a replay starts afresh.
void mg_trollrift2::Load() { rays_.StartConditions(); }

// Puts back the unsolved look: stones hidden, troll opaque. WinEnd leaves the two the other way
// round, so an entry after a win would otherwise show the stones.
void mg_trollrift2::PreOpen() {
  plat::Scene& s = plat_.scene();
  minigame::Enter(plat_, kEnv, false, "", [this] { rays_.StartOver(); }, kExit);
  if (s.Exists(kStones)) s.Set(kStones, plat::Prop::Alpha, 0);
  if (s.Exists(kTroll)) s.Set(kTroll, plat::Prop::Alpha, 1);
  rays_.DrawScene();
}

// The minigame panel is shown only while the record is not done, and PreClose hides it under the
// same test.
void mg_trollrift2::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("mus", kMusic, 1);
  if (!cmn->IsEventDone(kRecord)) plat_.modules().Call("rm_extra", "MiniGameShow");
}

void mg_trollrift2::PreClose() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllMus();
  if (!cmn->IsEventDone(kRecord)) plat_.modules().Call("rm_extra", "MiniGameHide");
}

// Swaps the idle troll for its touched figure by alpha, under a lock that stops a second touch
// from starting over the first. Once the record is done the troll is gone, so the touch is
// ignored.
void mg_trollrift2::touch_troll_loc() {
  CmnHub* cmn = ctx::Cmn(plat_);
  plat::Scene& s = plat_.scene();
  if (!cmn || !s.Exists(kTroll) || !s.Exists(kTrollTouch) || cmn->IsEventDone(kRecord)) return;
  cmn->Lock(1);
  cmn->PlayAudio("snd", std::string(light_view::kAudio) + "aud_xx_troll");
  plat_.anim().StopAll(kTroll);
  s.Set(kTroll, plat::Prop::Alpha, 0);
  s.SetVisible(kTrollTouch, true);
  s.Set(kTrollTouch, plat::Prop::Alpha, 1);
  // Holds only the platform and looks the rest up again, as the scene may have changed by the time
  // the clip ends. The lock is released before the figures are checked, so a missing figure can't
  // leave input locked.
  const auto back = [pp = &plat_] {
    if (CmnHub* c = ctx::Cmn(*pp)) c->Lock(0);
    plat::Scene& sc = pp->scene();
    if (!sc.Exists(kTroll) || !sc.Exists(kTrollTouch)) return;
    sc.Set(kTrollTouch, plat::Prop::Alpha, 0);
    sc.Set(kTroll, plat::Prop::Alpha, 1);
    pp->anim().PlayClip(kTroll, "play");
  };
  // A result of 0 is taken as no clip started, so the way back runs at once; otherwise nothing
  // here would release the lock or bring the troll back.
  if (plat_.anim().PlayClip(kTrollTouch, "play", back) == 0) back();
}

// Hides the panel here because PreClose skips that step once WinEnd has marked the record.
void mg_trollrift2::Win() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  plat_.modules().Call("rm_extra", "MiniGameHide");
  plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  cmn->Lock(0);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kDefeat, ctx::Again<mg_trollrift2>(plat_, [](mg_trollrift2& m) { m.WinEnd(); }),
                           kDefeatMusic);
}

// Runs after the defeat video. The record is set before the stars window is asked for.
void mg_trollrift2::WinEnd() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  cmn->SetEventDone(kRecord);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kStones)) s.Set(kStones, plat::Prop::Alpha, 1);
  if (s.Exists(kTroll)) s.Set(kTroll, plat::Prop::Alpha, 0);
  cmn->Lock(0);
  plat_.modules().Call("interface_impl", "ShowStarsWindow");
}

// After the win a fixed line stands in for the state of the crystals.
std::vector<std::string> mg_trollrift2::ViewState() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (cmn && cmn->IsEventDone(kRecord)) return {"crystals: all set, the troll is stones"};
  return rays_.ViewState();
}

}  // namespace game
