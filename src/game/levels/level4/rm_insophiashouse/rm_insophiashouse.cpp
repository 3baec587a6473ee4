// Inside Sophia's house: the feathers, the ornaments, the lock part, the
// square, the cage, the dog's take and the way back, the touches that need
// more than a row, and the fireplace's gate.
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"

#include <string>
#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/level4/room_places.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kEagle = "use_eaglefeather", kCrow = "use_crowfeather";
constexpr std::string_view kOrnament1 = "use_ornament1", kOrnament2 = "use_ornament2";
constexpr std::string_view kTieback1 = "use_curtaintieback1", kTieback2 = "use_curtaintieback2";
constexpr std::string_view kDogCage = "use_dogcage", kDog = "get_rescueddog", kDogArea = "win_dogarea";
constexpr std::string_view kPiece4 = "get_newspaperpiece4", kTieback2Take = "get_curtaintieback2";
constexpr std::string_view kFireplaceWin = "win_abovefireplace", kChestWin = "win_lvl4chest";
constexpr std::string_view kSquare = "use_woodensquare";
constexpr std::string_view kBasketSound = "assets/levels/level4/rm_insophiashouse/audio/aud_opn_basket";
constexpr std::string_view kBirdsSound = "assets/levels/level3/inv_complex/inv_oldpruners/audio/aud_xx_clk_cutters";
constexpr std::string_view kDogTouchSound = "assets/levels/level4/rm_insophiashouse/audio/aud_xx_clk_dog";
constexpr std::string_view kBirdsTimer = "tmr_abovefireplace_timer";
constexpr double kBirdsWait = 0.3;
// The chest's back zooms towards the puzzle's panel.
constexpr double kZoom = 1, kZoomScale = 1.5, kZoomX = 25, kZoomY = -120, kPanelFade = 0.5;

// The views point at string literals, so a Drawer may be returned and kept freely.
struct Drawer {
  std::string_view caption, sound;
};
// Every number but 1 is the second drawer.
Drawer DrawerOf(int num) {
  if (num == 1) return {"obj_phonetable_use_nursekeys", "assets/levels/level3/rm_witchhouse/audio/aud_clk_xx_drawer"};
  return {"obj_phonetable_use_lockpart", "assets/levels/level2/rm_mermaidsward/audio/aud_xx_clk_drawer1"};
}

}  // namespace

// The names bound here are how the rest of the game calls in: get_rescueddog, for one, passes
// "play_return" to the clues panel as text, so a renamed method must keep its bound name.
rm_insophiashouse::rm_insophiashouse(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), chest_(p), fireplace_(p) {
  Bind("use_eaglefeather", &rm_insophiashouse::use_eaglefeather);
  Bind("use_crowfeather", &rm_insophiashouse::use_crowfeather);
  Bind("use_ornament1", &rm_insophiashouse::use_ornament1);
  Bind("use_ornament2", &rm_insophiashouse::use_ornament2);
  Bind("use_lockpart", &rm_insophiashouse::use_lockpart);
  Bind("use_woodensquare", &rm_insophiashouse::use_woodensquare);
  Bind("use_dogcage", &rm_insophiashouse::use_dogcage);
  Bind("get_brokendogcase", &rm_insophiashouse::get_brokendogcase);
  Bind("get_rescueddog", &rm_insophiashouse::get_rescueddog);
  Bind("touch_birds", &rm_insophiashouse::touch_birds);
  Bind("touch_sofa_dog", &rm_insophiashouse::touch_sofa_dog);
  Bind("touch_table_drawer", &rm_insophiashouse::touch_table_drawer);
  Bind("play_return", &rm_insophiashouse::play_return);
  Bind("ViewState", &rm_insophiashouse::ViewState);
  // Each puzzle passes its names and methods to this lambda, which binds them on the room's module
  // with the puzzle as the object they run on.
  chest_.BindTo([this](const std::string& name, auto fn) { Bind(name, &chest_, fn); });
  fireplace_.BindTo([this](const std::string& name, auto fn) { Bind(name, &fireplace_, fn); });
}

void rm_insophiashouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  chest_.Init_Lvl4chest();
  fireplace_.Init_Abovefireplace();
  steps_.Load(kPath);
  // Asked for after Load, which brings in the rows. Each handler keeps its own copy of the step's
  // name, because the loop's reference is gone by the time it runs.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  steps_.HandTake(kDog);
  // Neither look tests its feathers on its own account: ClockOpenLook would open the clock at once
  // if it were called directly after the first feather.
  ctx::WhenBoth(plat_, steps_, kEagle, kCrow, &rm_insophiashouse::ClockOpenLook);
  ctx::WhenBoth(plat_, steps_, kTieback1, kTieback2, &rm_insophiashouse::CurtainsOpenLook);
  // The first ornament shows its own sprite; the second opens the chest, and
  // a load that finds both used draws only the open chest.
  for (int num : {1, 2})
    for (const std::string suffix : {"", "_end"})
      steps_.On(std::string(num == 1 ? kOrnament1 : kOrnament2) + suffix,
                ctx::Again<rm_insophiashouse>(plat_, [num](rm_insophiashouse& r) {
                  // The other ornament decides, so the order of use does not matter: when ornament
                  // 2 is used first, its own sprite shows, and ornament 1 then finds 2 done and
                  // opens the chest.
                  if (r.steps_.Done(num == 1 ? kOrnament2 : kOrnament1))
                    r.ChestOpenLook();
                  else
                    r.steps_.Show("spr_lvl4chest_ornament" + std::to_string(num));
                }),
                true);
  // The puzzles' wins open their compartments; what lies there is this
  // room's, in groups over the puzzles' own pictures. A load queues a
  // puzzle's record once started: only a won one opens.
  for (auto [win, group] : {std::pair{kFireplaceWin, "obj_abovefireplace_birds_things"}, {kChestWin, "obj_lvl4chest_niche_things"}})
    steps_.On(
        win,
        [st = steps_, win, group]() mutable {
          // The handler holds a copy of `steps_` instead of the room, and `win` and `group` by
          // value, so nothing in it refers to the loop once that is over.
          if (st.Done(win)) st.Show(group, true);
        },
        true);
  // The chest's panel stays up from the square on; the puzzle draws it.
  for (const std::string suffix : {"", "_end"})
    steps_.On(std::string(kSquare) + suffix, [st = steps_]() mutable { st.Show("obj_lvl4chest_game", true); }, true);
  // The fireplace's gate stays, inactive and unseen, once its last two takes
  // are in; the open close-up closes.
  for (std::string_view take : {kPiece4, kTieback2Take})
    steps_.On(take,
              [st = steps_, pp = &plat_]() mutable {
                // Hooked to both takes: the first one to come in stops here because the other is
                // not done, the second goes on, in whichever order they are taken.
                if (!st.Done(kPiece4) || !st.Done(kTieback2Take)) return;
                plat::Scene& s = pp->scene();
                if (s.Exists(kFireplaceGate)) {
                  s.SetActive(kFireplaceGate, false);
                  s.Set(kFireplaceGate, plat::Prop::Alpha, 0);
                }
                // Asks which close-up is open, so that another one, or none, is left alone.
                if (auto* shell = pp->modules().Get<common>("common"); shell && shell->GetCurrentSubRoom() == kFireplace)
                  shell->CloseSubRoom();
              },
              true);
  // The burnt newspaper's star once its fourth piece is in, whichever it is.
  for (std::string_view piece : {"get_newspaperpiece3", "get_newspaperpiece4"})
    steps_.On(
        piece,
        [pp = &plat_] {
          CmnHub* cmn = Cmn(*pp);
          // Either piece can be the last, so the count is tested each time; with fewer than four
          // pieces the star stays as it is.
          if (!cmn || !cmn->CheckMultiObject("newspaperpiece", 4)) return;
          if (pp->scene().Exists("inv_burntnewspaper_star_light"))
            pp->scene().Set("inv_burntnewspaper_star_light", plat::Prop::Alpha, 1);
        },
        false);
}

// Wires the puzzles into their close-ups. The hooks take the room as an argument when they run and
// capture nothing, and they pass each stage of opening and closing to the puzzle, which keeps its
// own state.
void rm_insophiashouse::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& fire = sr->Define(kFireplace);
  fire.PreOpen = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.DrawScene(); });
  fire.Open = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.Opened(); });
  fire.PreClose = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.Closing(); });
  // The puzzle's view stays hidden until its gate opens it again.
  fire.Close = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) {
    // Any note still up is hidden as the close-up goes, before the puzzle hears that it is closed.
    if (CmnHub* cmn = Cmn(r.plat_)) cmn->HideNote(0);
    r.fireplace_.Closed();
  });
  // The chest's board, buttons and what a restart cut short all come as the
  // zoom-in starts.
  CloseUp& chest = sr->Define(kChest);
  chest.PreOpen = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) {
    // Drawn first, so that Opened finds the board and buttons in place.
    r.chest_.DrawScene();
    r.chest_.Opened();
  });
  chest.PreClose = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.chest_.Closing(); });
  RoomPlacesWaitUnder(plat_, {"zz_phonetable", "zz_undersofa", kChest, kFireplace}, CurtainPlaces());
}

// One list for two users: InitSubroom passes it on with the close-ups, and PreOpen shows the
// places again. A curtain place added here reaches both.
std::vector<std::string> rm_insophiashouse::CurtainPlaces() {
  return {"obj_insophiashouse_use_curtaintieback1", "obj_insophiashouse_use_curtaintieback2"};
}

// The finished look, without a sequence: the clock's closed sprite goes, and the open birds, the
// open clock and the puzzle's gate come up.
void rm_insophiashouse::ClockOpenLook() {
  steps_.Delete("spr_insophiashouse_abovefireplace_clock");
  steps_.Show("obj_abovefireplace_birds_open");
  steps_.Show("spr_insophiashouse_abovefireplace_clock_opn");
  steps_.Show("gzz_abovefireplace_mmg", true);
  steps_.Show("spr_insophiashouse_abovefireplace_clock_game");
}

// The touch and opening animations are deleted along with the closed box and lock, so this needs
// nothing to have played before it and also serves a load.
void rm_insophiashouse::ChestOpenLook() {
  for (std::string_view o : {"anm_lvl4chest_chest_touch", "anm_lvl4chest_chest_open", "spr_insophiashouse_lvl4chest_lock",
                             "spr_insophiashouse_lvl4chest_boxclosed"})
    steps_.Delete(o);
  steps_.Show("obj_lvl4chest_inside_chest", true);
  steps_.Show("spr_insophiashouse_lvl4chest_box_opn");
}

// A load may replay the tiebacks after the dog area's win took the gate.
void rm_insophiashouse::CurtainsOpenLook() {
  if (!steps_.Done(kDogArea)) steps_.Show("gho_insophiashouse_dogarea", true);
}

// The first feather ends at once; the second zooms into the puzzle, which
// then ends it and starts the minigame.
void rm_insophiashouse::FeatherUse(bool eagle) {
  // Copies as strings, since the sequence ends long after this call has returned. With the eagle
  // feather, `step` is use_eaglefeather and `other` use_crowfeather.
  const std::string step(eagle ? kEagle : kCrow), other(eagle ? kCrow : kEagle);
  steps_.DropFor(step, [this, step, other] {
    const StorySteps::Row* row = steps_.FindRow(step);
    // Without a row nothing has been called or locked yet, so the step can be left here.
    if (!row) return;
    steps_.Call(step + "_inv");
    steps_.Call(step + "_beg");
    steps_.Lock(true);
    steps_.Sound(row->sound.value_or(""));
    steps_.PlaySequence(step, ctx::Again<rm_insophiashouse>(plat_, [step, other](rm_insophiashouse& r) {
      StorySteps& st = r.steps_;
      // The step is recorded before the puzzle opens, so both feathers count as used from the zoom
      // on.
      st.SetDone(step);
      if (st.Done(other)) {
        // Returns with input still locked and the end part not called: both are left to the
        // puzzle, which gets the part's name, such as "use_crowfeather_end".
        r.fireplace_.OpenMg(1, step + "_end");
        return;
      }
      st.Lock(false);
      st.Call(step + "_end");
    }));
  });
}

// The second ornament holds its sprite a moment, then the lid opens.
void rm_insophiashouse::OrnamentUse(int num) {
  const std::string step(num == 1 ? kOrnament1 : kOrnament2), other(num == 1 ? kOrnament2 : kOrnament1);
  steps_.DropFor(step, [this, step, other, num] {
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    // Settled before the use starts and carried along, so the sequence played and the lid's
    // opening rest on the same answer. Ornament 2 plays "ornament2" if it is the first and
    // "ornament2_last" if it is the second.
    const bool second = steps_.Done(other);
    steps_.RunUse(step, row->sound.value_or(""),
                  [st = steps_, pp = &plat_, second, num](StorySteps::Part done) mutable {
                    const std::string seq = "ornament" + std::to_string(num);
                    if (!second) return st.PlaySequence(seq, std::move(done));
                    st.PlaySequence(seq + "_last", [st, pp, done]() mutable {
                      st.Sound(kBasketSound);
                      // `done` goes to the lid's animation and not to the sequence before it, so
                      // the use is not reported finished while the lid is still opening.
                      st.PlayAnim("anm_lvl4chest_chest_open", done);
                      plat::Scene& s = pp->scene();
                      // Runs as soon as the lid's animation has been started, not at its end: the
                      // inside must already be visible behind the opening lid.
                      for (auto [o, alpha] : {std::pair{"anm_lvl4chest_chest_touch", 0}, {"obj_lvl4chest_inside_chest", 1}})
                        if (s.Exists(o)) s.Set(o, plat::Prop::Alpha, alpha);
                    });
                  });
  });
}

// The lock takes both of its parts at once: with fewer than two in hand the drop counts as a wrong
// use, and the step stays open.
void rm_insophiashouse::use_lockpart() {
  const std::string step = "use_lockpart";
  steps_.DropFor(step, [this, step] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    if (!cmn->CheckMultiObject("lockpart", 2)) return cmn->WrongApply();
    steps_.PlayStep(step);
  });
}

// Both ornaments first; then the back zooms in and the puzzle's panel fades in.
void rm_insophiashouse::use_woodensquare() {
  const std::string step(kSquare);
  steps_.DropFor(step, [this, step] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    // The square is refused until both ornaments are used, because the puzzle lies inside the
    // chest that they open.
    if (!steps_.Done(kOrnament1) || !steps_.Done(kOrnament2)) return cmn->WrongApply();
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    steps_.RunUse(
        step, row->sound.value_or(""),
        [st = steps_, pp = &plat_](StorySteps::Part done) mutable {
          st.PlaySequence("use_woodensquare", [st, pp, done]() mutable {
            // The last leg of the use, reached from three places below. The board is drawn before
            // the panel shows, and `done` goes to the fade, so the use ends once the panel is
            // fully visible. Every way through the zoom must call this once, or the step would not
            // finish.
            StorySteps::Part panel = ctx::Again<rm_insophiashouse>(*pp, [done](rm_insophiashouse& r) {
              r.chest_.DrawScene();
              r.steps_.Show("obj_lvl4chest_game");
              r.steps_.Fade("obj_lvl4chest_game", 0, 1, kPanelFade, done);
            });
            plat::Scene& s = pp->scene();
            constexpr std::string_view back = "obj_lvl4chest_back";
            // With no back to zoom, the gap is noted and the panel comes at once, so the step
            // still finishes.
            if (!s.Exists(back)) {
              s.Seam("no scene object " + std::string(back));
              return panel();
            }
            plat::Animator& a = pp->anim();
            // No callback here: position and scale both run for kZoom, and the scale alone brings
            // on the panel. A callback on both would call `done` twice.
            a.Start(back, plat::Channel::Pos, {{0, 0, {0, 0}}, {kZoom, 0, {kZoomX, kZoomY}}});
            // A result of 0 means no animation was started, so its callback cannot be counted on:
            // the end values, scale 1.5 at 25, -120, are set directly and the panel follows.
            if (a.Start(back, plat::Channel::Scale, {{0, 0, {1, 1}}, {kZoom, 0, {kZoomScale, kZoomScale}}}, panel) == 0) {
              s.SetScale(back, kZoomScale, kZoomScale);
              s.SetPos(back, kZoomX, kZoomY);
              panel();
            }
          });
        },
        [pp = &plat_] {
          // The minigame's controls come up in the use's last part, after the panel has faded in.
          if (CmnHub* c = Cmn(*pp)) c->MiniGameShow();
        });
  });
}

// The cage goes under the sofa, the dog walks in; its whimper stops.
void rm_insophiashouse::use_dogcage() {
  const std::string step(kDogCage);
  steps_.DropFor(step, [this, step] {
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    steps_.RunUse(
        step, row->sound.value_or(""),
        [st = steps_](StorySteps::Part done) mutable {
          st.PlaySequence("use_dogcage", [st, done]() mutable {
            // The cage and both dog pictures must be gone before "dog_go" plays, or the dog would
            // be seen twice.
            for (std::string_view o : {"anm_undersofa_use_cage", "anm_undersofa_dog", "anm_undersofa_dog_touch"}) st.Delete(o);
            st.PlaySequence("dog_go", done);
            // Shown as soon as the walk has been started, without waiting for its end; `done`
            // follows the walk.
            st.Show("spr_undersofa_rescueddog");
          });
        },
        [pp = &plat_] {
          if (CmnHub* cmn = Cmn(*pp)) {
            // Stopping and restarting the room's own sound is the same pair as in PreOpen, this
            // time without the dog's sound added.
            cmn->StopAllEnv(kEnv);
            cmn->PlayAudio("env", kEnv);
          }
        });
  });
}

void rm_insophiashouse::get_brokendogcase() {
  const std::string step = "get_brokendogcase";
  // A repeated call does nothing, so the task panel is not shown a second time.
  if (steps_.Done(step)) return;
  steps_.Take(step);
  if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
}

// The dog in the bar, the clue crossed out, then the way back.
void rm_insophiashouse::get_rescueddog() {
  // Guards against a second click: the way back must not start twice.
  if (steps_.Done(kDog)) return;
  // Recorded before anything that takes time. From here ReturnPending is true, so if the game is
  // left during the clues or the video, the next Open still plays the return.
  steps_.SetDone(kDog);
  steps_.Call(std::string(kDog) + "_inv");
  steps_.Call(std::string(kDog) + "_end");
  steps_.Sound(StorySteps::kGetSound);
  // Input stays locked through the clue's crossing out, until play_return releases it.
  steps_.Lock(true);
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  interface_impl* panels = ctx::Panels(plat_);
  // Without the panel nothing would call play_return later, so it is called directly and the
  // player is not left behind a locked screen.
  if (!panels) {
    plat_.trace().Seam("no clues panel for the dog's clue");
    return play_return();
  }
  panels->CompleteClues(plat::Value::array({kDogClue}), plat::Value(std::string(kRoom) + ":play_return"));
}

// Reached from the clues panel, from get_rescueddog when there is no panel, and from Open after an
// interrupted return. It sets no step itself, so running it again is possible until kBackStep is
// done.
void rm_insophiashouse::play_return() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kVideo, ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) {
                             // The room is turned black before the change, so that it does not
                             // flash up between the video's end and the next room.
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom(kBack);
                           }),
                           kVideoMusic);
}

// True from the dog's take until kBackStep is done. PreOpen uses it to lock input, Open to play
// the way back.
bool rm_insophiashouse::ReturnPending() const { return steps_.Done(kDog) && !steps_.Done(kBackStep); }

// Each bird still bare shakes; input comes back on the timer, however many moved.
void rm_insophiashouse::touch_birds() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_abovefireplace_use_crowfeather");
  steps_.Sound(kBirdsSound);
  for (auto [step, anim] : {std::pair{kEagle, "anm_abovefireplace_eagle_touch"}, {kCrow, "anm_abovefireplace_crow_touch"}})
    if (!steps_.Done(step)) steps_.PlayAnim(anim);
  // The puzzle's scene data may hold the timer; else it is made here.
  plat::Scene& s = plat_.scene();
  // Made only if missing and if its parent is there, so repeated touches share one timer.
  if (!s.Exists(kBirdsTimer) && s.Exists(common::kTimers)) s.CreateTimer(kBirdsTimer, common::kTimers);
  // The lock rests on the timer and not on the shakes, which may be two, one or none: with both
  // feathers used no animation runs, yet input still returns after 0.3 seconds.
  steps_.LockFor(kBirdsTimer, kBirdsWait);
}

void rm_insophiashouse::touch_sofa_dog() {
  steps_.SwapTouch("obj_undersofa_use_dogcage", kDogTouchSound, "anm_undersofa_dog", "play", "anm_undersofa_dog_touch", "play");
}

// `num` goes straight into the animation's name, so 2 plays "anm_phonetable_drawer_2_touch";
// DrawerOf chooses the caption and sound to match.
void rm_insophiashouse::touch_table_drawer(int num) {
  const Drawer d = DrawerOf(num);
  steps_.Touch(d.caption, d.sound, "anm_phonetable_drawer_" + std::to_string(num) + "_touch");
}

void rm_insophiashouse::Load() {
  chest_.Load();
  fireplace_.Load();
}

// Answers for the puzzle whose close-up is open; in the room itself or in another close-up the
// list is empty.
std::vector<std::string> rm_insophiashouse::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return {};
  if (shell->GetCurrentSubRoom() == kChest) return chest_.ViewState();
  if (shell->GetCurrentSubRoom() == kFireplace) return fireplace_.ViewState();
  return {};
}

void rm_insophiashouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // Locked already here so that no click gets in before Open starts the return; play_return lifts
  // the lock again.
  if (ReturnPending()) steps_.Lock(true);
  ShowRoomPlaces(plat_, CurtainPlaces(), true);
  // Until the cage is used the dog is still under the sofa: its sound joins the room's, and it
  // moves both in the close-up and in the room.
  if (!steps_.Done(kDogCage)) {
    cmn->PlayAudio("env", kDogEnv);
    for (std::string_view dog : {"anm_undersofa_dog", "anm_insophiashouse_dog"})
      if (plat_.scene().Exists(dog)) plat_.anim().PlayClip(dog, "play");
  }
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_12_1", "spr_col_12_2");
}

// The first entry's step comes before the return. A return still due is taken up here, once the
// room is open, and leads straight out again.
void rm_insophiashouse::Open() {
  steps_.OpenFirst(kFirstEntry, kFirstCaption);
  if (ReturnPending()) play_return();
}

}  // namespace game
