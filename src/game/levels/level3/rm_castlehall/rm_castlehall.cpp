// The castle hall itself: its close-up tables, its entries, the queen's
// talk and departure, the twin pairs, the bow's two places and the touches.
#include "game/levels/level3/rm_castlehall/rm_castlehall.h"

#include <array>
#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/rm_relicstorage/rm_relicstorage.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;

// Runs the castle hall: scene data calls the bound operations, and these hand a dropped item to a
// StorySteps object, which plays the step and carries its state. Init wires everything once: the
// talk with its two end hooks, the close-ups, the note puzzle, then the parts that set the look of
// finished steps. Two step runners share the work, steps_ for the hall and guard_ for the relic
// storage, while notes_ holds the door's puzzle. After the won fight control runs in a fixed
// chain: Entry, the queen's talk, Flashback, the departure video and the release of the lock.
// Callbacks that outlive a call mostly carry the platform pointer and a copy of the step runner.
constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kFlashbackAnim = "assets/levels/level3/rm_castlehall/flashback_queen/anm_flashback_queen";
constexpr std::string_view kFlashbackMusic = "assets/levels/level3/rm_castlehall/audio/aud_queen_flashback";
constexpr std::string_view kFlashbackVoice = "assets/levels/level3/rm_castlehall/audio/aud_queen_flashback_voc";
constexpr std::string_view kDisappearSound = "assets/levels/level3/rm_castlehall/audio/aud_queen_disappearance";
constexpr std::string_view kDisappear = "vid_castlehall_queen_disappear";
constexpr std::string_view kFight = "mg_fightingqueen";
constexpr std::string_view kFightWon = "win_fightingqueen";
constexpr std::string_view kQueenPlace = "obj_castlehall_use_magiconion";
constexpr std::string_view kBow = "inv_magiconion";
constexpr std::string_view kHallBow = "use_magiconioncastle";

// The pairs whose second item opens: the throne's seat (crown and lily) and
// the door's face (horn and flute). `panel` plays when the first of the
// throne's pair is in; the door's second starts the puzzle.
struct Twin {
  std::string_view step, partner;
  bool door;
};
// Each pair is listed from both sides, so either item may come first: use_goldcrown names
// use_fleurdelis as its partner, and use_fleurdelis names use_goldcrown.
constexpr std::array<Twin, 4> kTwins = {{
    {"use_goldcrown", "use_fleurdelis", false},
    {"use_fleurdelis", "use_goldcrown", false},
    {"use_enchantedhorn", "use_lvl3enchantedflute", true},
    {"use_lvl3enchantedflute", "use_enchantedhorn", true},
}};
constexpr std::string_view kPanelSound = "assets/levels/level2/rm_corridor/audio/aud_xx_panel_metal";
constexpr std::string_view kSeatOpen = "seat_open";
constexpr std::string_view kFaceFalls = "face_falls";

// Null means the step belongs to no pair. The result points into the constant table, so a callback
// may keep it for as long as it likes.
const Twin* FindTwin(std::string_view step) {
  for (const Twin& t : kTwins)
    if (t.step == step) return &t;
  return nullptr;
}

// The relic storage's guard.
constexpr std::string_view kGuardStep = "use_magiconionguard";
constexpr std::string_view kGuardPlace = "obj_guard_use_magiconion";
constexpr std::string_view kGuardGate = "gzz_relicstorage_guard";
constexpr std::string_view kGuardZz = "zz_guard";
constexpr std::string_view kQuiver = "use_quiverofgoldarrows";
constexpr std::string_view kBowSound = "assets/levels/level3/rm_relicstorage/audio/aud_use_bow";
constexpr std::string_view kQuiverSound = "assets/levels/level3/rm_relicstorage/audio/aud_use_quiver";
constexpr std::string_view kArcherRest = "anm_guard_archer_touch";
constexpr std::string_view kArcherArmed = "anm_guard_archer_use";
constexpr std::string_view kFace = "anm_keytobook_face";

}  // namespace

// talk_ is built from steps_, so steps_ has to stay declared ahead of it in the class. The phase
// operation's name given here must be the one RegisterOps binds, or the talk's phases would not
// reach DialogPhase.
rm_castlehall::rm_castlehall(plat::Platform& p)
    : RoomModule(p),
      steps_(p, std::string(kRoom)),
      guard_(p, std::string(kStorage)),
      talk_(p, steps_, std::string(kRoom), std::string(CharacterDialog::kPhaseOp)),
      notes_(p) {
  RegisterOps();
  // The puzzle's operations go into this room's table but run on notes_, so scene data calls them
  // like the room's own.
  notes_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &notes_, fn); });
}

void rm_castlehall::RegisterOps() {
  Bind("use_goldcrown", &rm_castlehall::use_goldcrown);
  Bind("use_fleurdelis", &rm_castlehall::use_fleurdelis);
  Bind("use_enchantedhorn", &rm_castlehall::use_enchantedhorn);
  Bind("use_lvl3enchantedflute", &rm_castlehall::use_lvl3enchantedflute);
  Bind("use_basreliefpart", &rm_castlehall::use_basreliefpart);
  Bind("use_magiconion", &rm_castlehall::use_magiconion);
  Bind("touch_throne", &rm_castlehall::touch_throne);
  Bind("touch_face", &rm_castlehall::touch_face);
  Bind("skip_dlg_queen", &rm_castlehall::skip_dlg_queen);
  Bind(std::string(CharacterDialog::kPhaseOp), &rm_castlehall::DialogPhase);
  Bind("ViewState", &rm_castlehall::ViewState);
}

void rm_castlehall::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  talk_.Reset();
  talk_.Load(kPath);
  // Both ends of the talk lead to the same flashback. The flag tells them apart, since after a
  // skip the interface is already on.
  talk_.SetHooks({[this](const CharacterDialog::Dialog&) { Flashback(false); },
                  [this](const CharacterDialog::Dialog&) { Flashback(true); }});
  InitSubroom();
  notes_.Init_Keytobook();
  InitSteps();
  InitGuard();
}

void rm_castlehall::Load() { notes_.Load(); }

void rm_castlehall::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  // Without the subroom module no close-up is defined here, and the puzzle gets neither its
  // PreOpen nor its PreClose call.
  if (!sr) return;
  CloseUp& door = sr->Define(kDoor);
  door.PreOpen = [this] { notes_.PreOpen(); };
  door.PreClose = [this] { notes_.PreClose(); };
  CloseUp& throne = sr->Define(kThrone);
  throne.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
}

void rm_castlehall::InitSteps() {
  steps_.Load(kPath);
  // Steps that LiveSteps lists need no method of their own: one lambda passes the name back to
  // steps_. The name is captured by copy because the loop's reference is gone when the operation
  // is called.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  for (const Twin& t : kTwins) {
    const std::string step(t.step);
    // One part serves both the step and its "_end" event. TwinEnd just sets a final look, so
    // running it again for the same step leaves the same picture.
    const StorySteps::Part end = ctx::Again<rm_castlehall>(plat_, [step](rm_castlehall& r) { r.TwinEnd(step); });
    steps_.On(step, end, true);
    steps_.On(step + "_end", end, true);
  }
  // The departure's end: live at the video's end, at a load with the rest
  // of the step (the room part of the row). The diary page comes with it, so
  // that a game saved during the talk or the flashback still gets it.
  if (const StorySteps::Row* row = steps_.FindRow(kAfterFight))
    steps_.On(std::string(kAfterFight) + "_end", [steps = steps_, actions = row->room]() mutable {
      steps.RunActions(actions);
    }, true);
}

// The guard's parts wait for the relic storage; the bow leaves the bar there.
void rm_castlehall::InitGuard() {
  // How the guard looks once he has the bow. With the quiver already given he is the drawn archer;
  // otherwise the bow and its string are shown on him at rest.
  const StorySteps::Part end = [steps = guard_]() mutable {
    steps.Show("spr_relicstorage_guard_bow");
    if (steps.Done(kQuiver)) {
      // The storage's own look of the drawn archer, live and at a load alike.
      rm_relicstorage::ArcherDrawn(steps);
    } else {
      steps.Show("spr_guard_bow_string");
      steps.Show("spr_guard_bow");
    }
  };
  // Deleting the drop place at the start keeps a second drop from reaching the guard while the
  // first is still playing.
  guard_.Use(kGuardStep, {.item = std::string(kBow),
                          .beg = [steps = guard_]() mutable { steps.Delete(kGuardPlace); },
                          .end = end});
  guard_.Hint(kGuardStep, {.type = "use",
                           .use_place = std::string(kGuardPlace),
                           .inv_obj = std::string(kBow),
                           .room = std::string(kStorage),
                           .zz = std::string(kGuardZz),
                           .zz_gate = std::string(kGuardGate)});
}

// ---- entries -------------------------------------------------------------------------------

void rm_castlehall::PreOpen() {
  // Prepares the sound and the lock before the hall is seen. The test for the won fight is the
  // same as in Entry, which then starts the talk; the departure takes the lock again and its end
  // releases it.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // Back from the won fight: nothing is clicked before the queen speaks.
  if (steps_.Done(kFightWon) && !steps_.Done(kAfterFight)) steps_.Lock(true);
  // The morph pair is set up just while the collectable can still be taken.
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_9_1", "spr_col_9_2");
}

void rm_castlehall::Open() { Entry(); }

void rm_castlehall::Entry() {
  steps_.OpenFirst("opn_castlehall", "castlehall_open");
  // The talk starts on one entry alone: kAfterFight is set done below, so a later entry stops at
  // this line.
  if (!steps_.Done(kFightWon) || steps_.Done(kAfterFight)) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  // The step is done as the talk starts; what only its end gives comes with
  // its room part, at the video's end or at the next entry after a load.
  steps_.SetDone(kAfterFight);
  steps_.Raise(kAfterFight, "_task");
  // The talk begins from the figure's callback, so the queen is on the scene before her first
  // phrase.
  steps_.ShowFigure(kQueen, kRoom, 0.5, ctx::Again<rm_castlehall>(plat_, [](rm_castlehall& r) {
                      r.talk_.Begin("queen");
                    }));
}

// ---- the queen's talk, the flashback and the departure --------------------------------------

void rm_castlehall::Flashback(bool skipped) {
  // The story events of kAfterFight are spread over the whole scene: "_task" as the talk is
  // prepared, "_mid" and "_loc" here, and "_end" when the departure is over. Anything tied to one
  // of them depends on this order.
  steps_.Raise(kAfterFight, "_mid");
  steps_.Raise(kAfterFight, "_loc");
  if (common_impl* core = ctx::Core(plat_)) {
    core->current_dialog.clear();
    core->PlayBackgroundMusic();
  }
  // The skip turned the interface on already.
  if (!skipped) talk_.InterfaceInput(true);
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv();
  // Runs after the cut scene. It locks the hall, takes the queen's figure away and shows the video
  // in her place, then leaves the rest to gone.
  StorySteps::Part departure = [pp = &plat_, steps = steps_]() mutable {
    CmnHub* c = Cmn(*pp);
    steps.Lock(true);
    steps.Sound(kDisappearSound);
    if (c) c->PlayAudio("env", kEnv);
    steps.Delete(kQueen);
    // The one place where the departure's lock is released and the interface comes back, so each
    // way out of the video has to pass through it.
    StorySteps::Part gone = [pp, steps]() mutable {
      steps.Lock(false);
      if (auto* ui = ctx::Ui(*pp)) ui->InterfaceSetInput(true);
      steps.Raise(kAfterFight, "_end");
      if (CmnHub* c2 = Cmn(*pp)) c2->ShowBbt("castlehall_after_dialog");
      if (interface_impl* panels = ctx::Panels(*pp)) panels->ShowGlobalTask();
    };
    steps.Show(kDisappear);
    // If the video object is missing or does not start, gone is called directly. Without this the
    // hall would stay locked and "_end" would not be raised.
    if (!pp->scene().Exists(kDisappear) || !pp->video().Play(kDisappear, gone)) {
      pp->trace().Seam("no video " + std::string(kDisappear));
      gone();
    }
  };
  cmn->PlayCutScene(kFlashback, kFlashbackAnim, {std::begin(kFlashbackSubtitles), std::end(kFlashbackSubtitles)},
                    std::move(departure), kFlashbackMusic, kFlashbackVoice);
}

// ---- the twin pairs -------------------------------------------------------------------------

void rm_castlehall::UseTwin(std::string_view step) {
  // A step without a row or without a twin does nothing. Otherwise DropOn tests the drop against
  // the row's item, place, gate and close-up, and its callback builds the animation and hands it
  // to RunUse.
  const StorySteps::Row* row = steps_.FindRow(step);
  const Twin* twin = FindTwin(step);
  if (!row || !twin) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, twin, sound = row->sound.value_or(""), seq = row->sequence] {
                  // Whether the partner is in is read at the drop.
                  const bool second = steps_.Done(twin->partner);
                  // The first item of a pair plays its own sequence and is finished. The second
                  // plays its own and then the opening one, passing done along so that the step
                  // ends after both. With the crown in, the lily plays its row's sequence, then
                  // seat_open, then done.
                  StorySteps::Play play = [steps = steps_, seq, second, door = twin->door](StorySteps::Part done) mutable {
                    if (!second) {
                      steps.PlaySequence(seq, std::move(done));
                      return;
                    }
                    steps.PlaySequence(seq, [steps, door, done = std::move(done)]() mutable {
                      // The closed seat's touch animation must go before the open one plays, or
                      // both would be on the scene together.
                      if (!door) steps.Delete("anm_throne_seat_touch");
                      steps.PlaySequence(door ? kFaceFalls : kSeatOpen, std::move(done));
                    });
                  };
                  steps_.RunUse(twin->step, sound, std::move(play),
                                [pp = &plat_, steps = steps_, second, door = twin->door]() mutable {
                                  // What follows depends on the pair and the order. The throne's
                                  // first item gives the panel sound and its second nothing more;
                                  // the door's first gives nothing and its second starts the
                                  // puzzle.
                                  if (!door) {
                                    if (!second) steps.Sound(kPanelSound);
                                    return;
                                  }
                                  if (!second) return;
                                  // Start tests Playable, which needs both instruments done, so a
                                  // call made before that would have no effect.
                                  if (auto* r = pp->modules().Get<rm_castlehall>(kRoom)) r->notes_.Start();
                                  if (!steps.Done("get_foxfigurine")) steps.Live("get_foxfigurine");
                                });
                });
}

void rm_castlehall::TwinEnd(std::string_view step) {
  const Twin* twin = FindTwin(step);
  // The first item of a pair leaves the look alone. At a load with both in, either step finds its
  // partner done and sets the same open look, so the order in which they are restored does not
  // matter.
  if (!twin || !steps_.Done(twin->partner)) return;
  plat::Scene& s = plat_.scene();
  if (twin->door) {
    steps_.Delete("anm_keytobook_face");
    steps_.Delete("anm_keytobook_notes_fall");
    steps_.Delete("obj_keytobook_door_bbt");
    steps_.Show(keytobook_view::kNotes, true);
    return;
  }
  steps_.Delete("anm_throne_seat_touch");
  steps_.Delete("obj_throne_seat_touch");
  steps_.Show("anm_throne_seat_open", true);
  // The frame is set directly, without playing the animation, so the seat stands open at once
  // after a load.
  if (s.Exists("anm_throne_seat_open")) s.Set("anm_throne_seat_open", plat::Prop::Frame, 300);
  steps_.Show("spr_castlehall_throne_open");
  // The prefix chooses the second argument of Show: spr_throne_crystalkey gets true,
  // gfx_throne_crystalkey gets false.
  for (std::string_view o : {"spr_throne_mirrorshard1", "gfx_throne_mirrorshard1", "spr_throne_crystalkey",
                             "gfx_throne_crystalkey"})
    steps_.Show(o, o.starts_with("spr_"));
}

// ---- the bas-relief -------------------------------------------------------------------------

void rm_castlehall::use_basreliefpart() {
  const StorySteps::Row* row = steps_.FindRow("use_basreliefpart");
  if (!row) return;
  // The count of pieces is tested inside the drop callback, so a single piece dropped on the right
  // place counts as a wrong use and the step stays undone.
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, sound = row->sound.value_or(""), seq = row->sequence] {
                  CmnHub* cmn = Cmn(plat_);
                  if (!cmn) return;
                  // One piece alone does not fit.
                  if (!cmn->CheckMultiObject("basreliefpart", 2)) {
                    cmn->WrongApply();
                    return;
                  }
                  StorySteps::Play play = [steps = steps_, seq](StorySteps::Part done) mutable {
                    steps.PlaySequence(seq, std::move(done));
                  };
                  // The close-up closes as the last part of the step, after the sequence has been
                  // played.
                  steps_.RunUse("use_basreliefpart", sound, std::move(play), [pp = &plat_] {
                    if (auto* shell = pp->modules().Get<common>("common")) shell->CloseSubRoom();
                  });
                });
}

// ---- the magic bow --------------------------------------------------------------------------

void rm_castlehall::use_magiconion() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // The queen is tried first. If the bow was not applied to her, the same drop is tested against
  // the guard in the relic storage.
  if (cmn->ApplyObj(kBow, kQueenPlace)) {
    // Straight into the fight; the bow stays in the bar.
    steps_.Raise(kHallBow, "_beg");
    // This step does not go through RunUse, so its events and its done mark are set by hand. They
    // have to come before GotoRoom, because PreOpen and Entry will look at the story's state on
    // the way back.
    steps_.SetDone(kHallBow);
    steps_.Raise(kHallBow, "_end");
    cmn->GotoRoom(kFight);
    return;
  }
  guard_.DropOn({.item = std::string(kBow), .place = std::string(kGuardPlace), .gate = std::string(kGuardGate),
                 .zz = std::string(kGuardZz)},
                ctx::Again<rm_castlehall>(plat_, [](rm_castlehall& r) { r.GuardDrop(); }));
}

// Plays the bow's arrival on the guard. Each branch passes done to exactly one last animation, so
// RunUse can finish the step whether or not the quiver came first.
void rm_castlehall::GuardDrop() {
  StorySteps::Play play = [pp = &plat_, steps = guard_](StorySteps::Part done) mutable {
    steps.Fade("spr_guard_bow_string", 0, 1, 0.3);
    if (!steps.Done(kQuiver)) {
      steps.Fade("spr_guard_bow", 0, 1, 0.3, std::move(done));
      return;
    }
    // With the quiver already there the archer takes the bow and draws.
    steps.Fade("spr_guard_bow", 0, 1, 0.3, [pp, steps, done = std::move(done)]() mutable {
      // A fade from 1 to 1 changes nothing to see and serves as a pause: the bow takes 0.3 to
      // appear, stands for another 0.3, and the archer draws 0.6 after the start.
      steps.Fade("spr_guard_bow", 1, 1, 0.3, [pp, steps, done = std::move(done)]() mutable {
        steps.Sound(kQuiverSound);
        // The resting archer is hidden before the armed one plays, so that the two figures do not
        // overlap.
        if (pp->scene().Exists(kArcherRest)) pp->scene().SetVisible(kArcherRest, false);
        steps.PlayAnim(kArcherArmed, std::move(done));
      });
    });
  };
  guard_.RunUse(kGuardStep, kBowSound, std::move(play));
}

// ---- touches --------------------------------------------------------------------------------

// The seat answers with the crown's place; the apple comes with the first touch.
void rm_castlehall::touch_throne() {
  steps_.Touch("obj_throne_use_goldcrown", "assets/levels/level2/rm_atshore/audio/aud_xx_wood_sand",
               "anm_throne_seat_touch");
  // Further touches still move the seat, but the apple is offered only until it has been taken.
  if (!steps_.Done("get_juicyapple")) steps_.Live("get_juicyapple");
}

void rm_castlehall::touch_face() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(true);
  cmn->ShowBbt("keytobook_door");
  steps_.Sound(std::string(kAudio) + "aud_xx_head_laugh");
  // Puts the face back to its idle clip and releases the lock taken above.
  StorySteps::Part rest = [pp = &plat_, steps = steps_]() mutable {
    if (pp->scene().Exists(kFace)) pp->anim().PlayClip(kFace, "func_face");
    steps.Lock(false);
  };
  // PlayClip returning 0 means the clip did not start and its callback will not come. Calling rest
  // here keeps the hall from staying locked, also when the face has already fallen and is gone
  // from the scene.
  if (!plat_.scene().Exists(kFace) || plat_.anim().PlayClip(kFace, "func_touch_face", rest) == 0) rest();
}

std::vector<std::string> rm_castlehall::ViewState() const { return notes_.ViewState(); }

}  // namespace game
