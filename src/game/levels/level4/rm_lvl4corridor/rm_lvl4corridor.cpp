// The hospital corridor: the first entry, the door's drops, the parts that
// wait for a second step, the gloves, the touches and the TV-set unit.
#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"

#include <string>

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

// Ties the corridor's door, TV-set close-up and touches to the story steps. The use handlers look
// up a step's row, pass its item and place to DropOn, and do the rest in the callback. The Done
// flags they leave decide what later touches and openings do: the crackle, for one, belongs to the
// close-up until the gloves step is done. The puzzle in the close-up is run by `tv_`, which the
// room draws, opens and closes.
constexpr std::string_view kJacksHead = "get_jackshead";
constexpr std::string_view kUmbrella = "get_umbrella";
constexpr std::string_view kWire = "use_lvl4wire", kButton = "use_lvl4button";
constexpr std::string_view kJackOnCup = "use_jackshead", kCatOnCup = "use_catshead";
constexpr std::string_view kGloves = "use_rubbergloves";
constexpr std::string_view kLockButton = "obj_serviceroomdoor_clk_lvl4button";
constexpr std::string_view kElectricity = "fx_tvsetunit_elecricity";

}  // namespace

rm_lvl4corridor::rm_lvl4corridor(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), tv_(p) {
  Bind("use_lvl4wire", &rm_lvl4corridor::use_lvl4wire);
  Bind("use_lvl4button", &rm_lvl4corridor::use_lvl4button);
  Bind("use_jackshead", &rm_lvl4corridor::use_jackshead);
  Bind("use_catshead", &rm_lvl4corridor::use_catshead);
  Bind("use_rubbergloves", &rm_lvl4corridor::use_rubbergloves);
  Bind("touch_serviceroom_door", &rm_lvl4corridor::touch_serviceroom_door);
  Bind("touch_closed_cup", &rm_lvl4corridor::touch_closed_cup);
  Bind("touch_web", &rm_lvl4corridor::touch_web);
  Bind("ViewState", &rm_lvl4corridor::ViewState);
  // Puts the handlers of `tv_` among this module's own bindings, but with `tv_` as the object they
  // are called on.
  tv_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &tv_, fn); });
}

void rm_lvl4corridor::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  tv_.Init_Tvsetunit();
  steps_.Load(kPath);
  // The live steps are asked for only after Load has read kPath. Each name is captured by value,
  // as the handler outlives the loop's reference.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  ctx::WhenBoth(plat_, steps_, kWire, kButton, &rm_lvl4corridor::LockReady);
  ctx::WhenBoth(plat_, steps_, kJackOnCup, kCatOnCup, &rm_lvl4corridor::FiguresReady);
}

void rm_lvl4corridor::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& tv = sr->Define(kTvSet);
  // The electricity crackles beside the corridor's loop while it is there.
  tv.PreOpen = ctx::Again<rm_lvl4corridor>(plat_, [](rm_lvl4corridor& r) {
    // The puzzle is drawn and checked before the gloves are looked at, so the early return below
    // skips the crackle alone.
    if (r.tv_.Playable()) {
      r.tv_.DrawScene();
      r.tv_.CheckWin();
    }
    if (r.steps_.Done(kGloves)) return;
    if (CmnHub* cmn = Cmn(r.plat_)) cmn->PlayAudio("env", kCrackle);
  });
  tv.Open = ctx::Again<rm_lvl4corridor>(plat_, [](rm_lvl4corridor& r) { r.tv_.Opened(); });
  tv.PreClose = ctx::Again<rm_lvl4corridor>(plat_, [](rm_lvl4corridor& r) {
    r.tv_.Closing();
    // Once the gloves are done their own handler has already restored the corridor's loop, so
    // there is nothing to switch off here.
    if (!r.steps_.Done(kGloves)) r.CrackleOff();
  });
}

void rm_lvl4corridor::LockReady() { steps_.Input(kLockButton); }

// Runs for the two heads together. It removes the cup object that touch_closed_cup animates and
// shows the figures in its place.
void rm_lvl4corridor::FiguresReady() {
  steps_.Delete("anm_tvsetunit_cup");
  steps_.Show("obj_tvsetunit_figures", true);
  steps_.Show("obj_tvsetunit_closed_cup2");
}

void rm_lvl4corridor::Load() { tv_.Load(); }

std::vector<std::string> rm_lvl4corridor::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  // Only the TV-set close-up has something to report; anywhere else, or without the shell module,
  // the list is empty.
  if (shell && shell->GetCurrentSubRoom() == kTvSet) return tv_.ViewState();
  return {};
}

void rm_lvl4corridor::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // Input stays locked through the fade-in until the news starts.
  if (!steps_.Done(kFirstEntry)) steps_.Lock(true);
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_10_1", "spr_col_10_2");
}

void rm_lvl4corridor::Open() {
  steps_.OpenFirstWithVideo(kFirstEntry, {.video = kVideo, .caption = kFirstCaption, .env = kEnv, .music = kVideoMusic,
                                          .voice = kVideoVoice});
}

void rm_lvl4corridor::Close() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
}

// Leaves the corridor's own loop as the environment sound, with the same two calls PreOpen makes.
void rm_lvl4corridor::CrackleOff() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

// The jack's head never stays behind the door's new parts: it is taken, with
// its pick-up sound, before the wire's or the button's sound.
void rm_lvl4corridor::DoorUse(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, name = std::string(step)] {
                  // The row is looked up again by name when the drop succeeds, so no pointer into
                  // the step table is held in the callback.
                  const StorySteps::Row* r = steps_.FindRow(name);
                  if (!r) return;
                  steps_.Raise(name, "_inv");
                  steps_.Raise(name, "_beg");
                  if (!steps_.Done(kJacksHead)) steps_.Take(kJacksHead);
                  steps_.Lock(true);
                  steps_.Sound(r->sound.value_or(""));
                  // The callback owns a copy of `steps_` and of the name and doesn't use `this`;
                  // it is mutable because it calls changing methods on that copy.
                  steps_.PlaySequence(r->sequence, [st = steps_, name]() mutable {
                    st.Lock(false);
                    // Set before "_end" is raised, so whatever listens to that event already finds
                    // the step done.
                    st.SetDone(name);
                    st.Raise(name, "_end");
                    st.RaiseAfterEnd(name);
                  });
                });
}

void rm_lvl4corridor::HeadUse(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  // The other head's step: for the cat's head this is the jack's, and the other way round.
  const std::string other(step == kJackOnCup ? kCatOnCup : kJackOnCup);
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, name = std::string(step), other] {
                  steps_.PlayStep(name, ctx::Again<rm_lvl4corridor>(plat_, [other](rm_lvl4corridor& r) {
                                    // Whichever head comes second triggers this. With the cat's
                                    // head first, the jack's step is not yet done and nothing
                                    // happens; when the jack's head follows, the cat's step is
                                    // done and SecondHead runs.
                                    if (r.steps_.Done(other)) r.tv_.SecondHead();
                                  }));
                });
}

// At the gloves' end the crackle stops and the electricity fades out.
void rm_lvl4corridor::use_rubbergloves() {
  const StorySteps::Row* row = steps_.FindRow(kGloves);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const StorySteps::Row* r = steps_.FindRow(kGloves);
    if (!r) return;
    steps_.RunUse(kGloves, r->sound.value_or(""), [st = steps_, pp = &plat_](StorySteps::Part done) mutable {
      // `done` travels through the animation into the fade, so this part of the step is finished
      // only when the electricity has gone, 0.3 s after the animation. Dropping it on any path
      // would leave the step hanging.
      st.PlayAnim("anm_tvsetunit_use_gloves", [st, pp, done]() mutable {
        if (CmnHub* cmn = Cmn(*pp)) {
          cmn->StopAllEnv(kEnv);
          cmn->PlayAudio("env", kEnv);
        }
        st.Fade(kElectricity, 1, 0, 0.3, done);
      });
    });
  });
}

void rm_lvl4corridor::touch_serviceroom_door(int num) {
  steps_.Touch(num == 1 ? "obj_serviceroomdoor_use_lvl4wire" : "obj_serviceroomdoor_use_lvl4button",
               "assets/levels/level2/rm_corridor/audio/aud_xx_clk_beep", "anm_serviceroomdoor_lock_touch");
  // Until the wire is in place, the touch also clicks and moves the loose wire, on top of the
  // lock's own reaction.
  if (steps_.Done(kWire)) return;
  steps_.Sound("assets/levels/level2/mg_invendingmachine/audio/aud_xx_button2");
  steps_.PlayAnim("anm_serviceroomdoor_wire_touch");
}

void rm_lvl4corridor::touch_closed_cup(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt(num == 1 ? "obj_tvsetunit_use_jackshead" : "obj_tvsetunit_use_catshead");
  // Held until the cup's own animation ends; the clips of the heads have no part in unlocking.
  steps_.Lock(true);
  steps_.Sound("assets/levels/level2/rm_clothesroom/audio/aud_xx_clk_wood4");
  // The heads shake with the cup, seen or not yet set.
  for (std::string_view head : {"anm_tvsetunit_cats_head", "anm_tvsetunit_jacks_head"})
    if (plat_.scene().Exists(head)) plat_.anim().PlayClip(head, "play");
  steps_.PlayAnim("anm_tvsetunit_cup", [st = steps_]() mutable { st.Lock(false); });
}

// Before the umbrella is taken the web only says what it needs.
void rm_lvl4corridor::touch_web() {
  // Both branches show the same text; the sound and the web's movement are added only once the
  // umbrella step is done.
  if (!steps_.Done(kUmbrella)) {
    if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_walloffame_use_smallkey");
    return;
  }
  steps_.Touch("obj_walloffame_use_smallkey", "assets/levels/level4/rm_lvl4corridor/audio/aud_xx_clk_rope4",
               "anm_walloffame_web_touch");
}

}  // namespace game
