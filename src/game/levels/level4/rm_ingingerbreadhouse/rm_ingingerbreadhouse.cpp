// The gingerbread house itself: its entries, the fairies' and Sophia's talks
// and what follows them, the cage key, the journey into the real world and
// the return with the four things.
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"

#include <string>
#include <utility>

#include "game/interface/int_clues_panel.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/float_loop.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/value.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kFire = "vid_ingingerbreadhouse_fire";
constexpr std::string_view kCribStep = "opn_magiccrib";
constexpr std::string_view kStone = "get_runestone3";
constexpr std::string_view kCageKey = "use_cagekey";
constexpr std::string_view kHand = "anm_ingingerbreadhouse_dialog_faerie1_hand_1";
constexpr std::string_view kGive = "anm_ingingerbreadhouse_dialog_faerie1_hand_1_give";
constexpr std::string_view kGive2 = "anm_ingingerbreadhouse_dialog_faerie1_hand_1_give_2";
constexpr std::string_view kAfterFairy1 = "ingingerbreadhouse_after_dialog_1";
constexpr std::string_view kAfterSophia = "ingingerbreadhouse_after_dialog_3";
constexpr std::string_view kSophiaUses = "obj_ingingerbreadhouse_dialog_sophia1_uses";
constexpr double kFade = 0.5;

std::string ClueSprite(int slot) { return "spr_ingingerbreadhouse_clue_" + std::to_string(slot); }

}  // namespace

rm_ingingerbreadhouse::rm_ingingerbreadhouse(plat::Platform& p)
    : RoomModule(p),
      steps_(p, std::string(kRoom)),
      talk_(p, steps_, std::string(kRoom), std::string(CharacterDialog::kPhaseOp)) {
  Bind("opn_magiccrib", &rm_ingingerbreadhouse::opn_magiccrib);
  Bind("get_runestone3", &rm_ingingerbreadhouse::get_runestone3);
  Bind("get_keybunch", &rm_ingingerbreadhouse::get_keybunch);
  Bind("use_cagekey", &rm_ingingerbreadhouse::use_cagekey);
  Bind("skip_dlg_faerie1", &rm_ingingerbreadhouse::skip_dlg_faerie1);
  Bind("skip_dlg_faerie2", &rm_ingingerbreadhouse::skip_dlg_faerie2);
  Bind("skip_dlg_sophia1", &rm_ingingerbreadhouse::skip_dlg_sophia1);
  Bind(std::string(CharacterDialog::kPhaseOp), &rm_ingingerbreadhouse::DialogPhase);
  Bind("dialog_faerie_open", &rm_ingingerbreadhouse::dialog_faerie_open);
  Bind("clues_shown", &rm_ingingerbreadhouse::clues_shown);
  Bind("world_switch", &rm_ingingerbreadhouse::world_switch);
  Bind("gifts_given", &rm_ingingerbreadhouse::gifts_given);
  Bind("block_real_world", &rm_ingingerbreadhouse::block_real_world);
  for (const Thing& t : kThings) Bind(std::string(t.gift), [this, gift = t.gift] { Gift(gift); });
}

void rm_ingingerbreadhouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  talk_.Reset();
  talk_.Load(kPath);
  // Ran out or skipped, each talk closes the same way.
  const auto closed = [this](const CharacterDialog::Dialog& d) {
    if (d.name == "faerie2") {
      HandOutClues();
    } else if (d.name == "sophia1") {
      SophiaClosed();
    } else {
      Give();
    }
  };
  talk_.SetHooks({closed, closed});
  InitSubroom();
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  steps_.HandTake(kStone);
  // The four things are taken in rooms of the real world: whichever take is
  // the last after the return blocks those rooms (live and at a load).
  for (const Thing& t : kThings)
    steps_.On(t.take, ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) { r.block_real_world(); }), false);
}

// The crib's close-up, closed after the cage key: the second fairy comes.
void rm_ingingerbreadhouse::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& crib = sr->Define(kCrib);
  crib.Close = [pp = &plat_] {
    auto* self = pp->modules().Get<rm_ingingerbreadhouse>(kRoom);
    if (!self || !self->JourneyDue() || !self->talk_.Running().empty()) return;
    // Once only: her figure comes in once, and goes with the journey.
    if (!pp->scene().Exists(kFairy2) || pp->scene().Visible(kFairy2)) return;
    self->dialog_faerie_open(2);
  };
}

bool rm_ingingerbreadhouse::StoneHeldOut() const { return steps_.Done(kCribStep) && !steps_.Done(kStone); }

bool rm_ingingerbreadhouse::JourneyDue() const { return steps_.Done(kCageKey) && !steps_.Done(kGroundsEntered); }

bool rm_ingingerbreadhouse::ReturnDue() const { return steps_.Done(kRescuedDog) && !steps_.Done(kReturn); }

bool rm_ingingerbreadhouse::SophiaStands() const { return steps_.Done(kReturn) && !AllGiven(); }

bool rm_ingingerbreadhouse::AllTaken() const {
  for (const Thing& t : kThings)
    if (!steps_.Done(t.take)) return false;
  return true;
}

bool rm_ingingerbreadhouse::AllGiven() const {
  for (const Thing& t : kThings)
    if (!steps_.Done(t.gift)) return false;
  return true;
}

// ---- entries -------------------------------------------------------------------------------

void rm_ingingerbreadhouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The journey left the house black.
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (plat_.scene().Exists(kFire)) plat_.video().Loop(kFire);
  // A talk left by the menu goes on where it stood; what follows it waits
  // for its end.
  if (DialogCurrent()) return;
  // A journey cut short goes on at once: nothing is clicked before it.
  if (JourneyDue()) steps_.Lock(true);
  // The same for Sophia's talk, whose start unlocks.
  if (ReturnDue()) steps_.Lock(true);
}

void rm_ingingerbreadhouse::Open() {
  Entry();
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Her talk, entered again mid-way, ends in the hand-out and the slots itself.
  if (!talk_.Running().empty()) return;
  if (StoneHeldOut()) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    if (cmn->core) cmn->core->current_dialog = std::string(kFairy1);
    steps_.PlayAnim(kHandOut);
  }
  // Sophia waits for the four things: her theme, drops taken, the slots afloat.
  if (SophiaStands()) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    if (cmn->core) cmn->core->current_dialog.clear();
    for (int slot = 1; slot <= 4; ++slot) AnimateDlgClues(slot);
  }
}

bool rm_ingingerbreadhouse::DialogCurrent() const {
  const common_impl* core = ctx::Core(plat_);
  return core && !core->current_dialog.empty();
}

void rm_ingingerbreadhouse::Entry() {
  steps_.OpenFirst("opn_ingingerbreadhouse", "ingingerbreadhouse_open");
  // The second fairy's talk, entered again mid-way, leads into the journey at
  // its end; her clues first.
  if (DialogCurrent()) return;
  // Back from the real world: the step is marked before her talk, whose end
  // runs its parts, so a load during the talk shows its after-look.
  if (ReturnDue()) {
    steps_.SetDone(kReturn);
    if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("mus", kDialogMusic, 1);
    steps_.ShowFigure(kSophia, kRoom, kFade,
                      ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) { r.talk_.Begin("sophia1"); }));
    // Her talk's cover takes input through her; the places for the things
    // stay off until her uses fade in.
    steps_.Input(kSophia, true);
  }
  if (JourneyDue()) world_switch();
}

// ---- the first fairy -----------------------------------------------------------------------

void rm_ingingerbreadhouse::opn_magiccrib() {
  // From the talk on the gate opens the close-up (the step's room part binds it).
  if (steps_.Done(kCribStep)) return;
  steps_.SetDone(kCribStep);
  dialog_faerie_open(1);
}

void rm_ingingerbreadhouse::dialog_faerie_open(int n) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  const bool second = n == 2;
  steps_.ShowFigure(second ? kFairy2 : kFairy1, kRoom, kFade,
                    ctx::Again<rm_ingingerbreadhouse>(plat_, [second](rm_ingingerbreadhouse& r) {
                      r.talk_.Begin(second ? "faerie2" : "faerie1");
                    }));
}

// Her two give animations, the second ending the talk. The room stays locked
// through them however the talk ended: the interface is still off then, and
// a way out taken during the give would leave it off in the next room.
void rm_ingingerbreadhouse::Give() {
  steps_.Lock(true);
  steps_.PlayAnim(kGive);
  steps_.HandGive(kHand, kGive2, ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) {
                    r.steps_.Lock(false);
                    r.talk_.InterfaceInput(true);
                    // The fairy stays holding the stone out, the crib's gate opens
                    // the close-up, the chapter's goal moves on.
                    r.steps_.Call(kCribStep);
                    CmnHub* cmn = Cmn(r.plat_);
                    if (!cmn) return;
                    cmn->ShowBbt(kAfterFairy1);
                    if (interface_impl* panels = ctx::Panels(r.plat_)) panels->ShowGlobalTask();
                    r.steps_.PlayAnim(kHandOut);
                  }));
}

void rm_ingingerbreadhouse::get_runestone3() {
  if (!StoneHeldOut() || !talk_.Running().empty()) return;
  steps_.TakeFromHand(kStone);
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->core) cmn->core->current_dialog.clear();
  steps_.Lock(true);
  steps_.Input(kHandOut, false);
  steps_.Fade(kFairy1, 1, 0, kFade, ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) {
                r.steps_.Lock(false);
                r.steps_.Call(std::string(kStone) + "_end");
                if (common_impl* core = ctx::Core(r.plat_)) core->PlayBackgroundMusic();
              }));
}

// ---- the gargoyle's key bunch ----------------------------------------------------------------

// At the end of the cuffs' use: the key bunch flies in without a click.
void rm_ingingerbreadhouse::get_keybunch() {
  if (steps_.Done("get_keybunch")) return;
  steps_.Take("get_keybunch");
}

// ---- the cage key, the second fairy and the journey -------------------------------------------

void rm_ingingerbreadhouse::use_cagekey() {
  const StorySteps::Row* row = steps_.FindRow(kCageKey);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [pp = &plat_, self = steps_, sound = row->sound.value_or(""), seq = row->sequence]() mutable {
                  const std::string name(kCageKey);
                  self.Raise(name, "_inv");
                  self.Raise(name, "_beg");
                  self.Lock(true);
                  self.Sound(sound);
                  // The clues and the end come later, with the second fairy.
                  self.PlaySequence(seq, [pp, self]() mutable {
                    self.Lock(false);
                    self.SetDone(std::string(kCageKey));
                    self.Raise(std::string(kCageKey), "_mid");
                    if (auto* shell = pp->modules().Get<common>("common")) shell->CloseSubRoom();
                  });
                });
}

// After her last phrase or the skip: no give, the clues come onto the panel.
void rm_ingingerbreadhouse::HandOutClues() {
  // Her last lip-sync video stays in her figure, stopped (the dialog's
  // "keep_video"), until the journey's end takes the figure away.
  if (common_impl* core = ctx::Core(plat_)) core->current_dialog.clear();
  talk_.InterfaceInput(true);
  steps_.Lock(true);
  // Without the panel nothing would ever call back: the journey goes on.
  interface_impl* panels = ctx::Panels(plat_);
  if (!panels || !plat_.modules().Get<int_clues_panel>("int_clues_panel")) {
    plat_.trace().Seam("no clues panel for the fairy's clues");
    steps_.Raise(kCageKey, "_clues");
    world_switch();
    return;
  }
  panels->CluesPanelActivate(Value(std::string(kRoom) + ":clues_shown"));
}

void rm_ingingerbreadhouse::clues_shown() {
  if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowNewClues(Value(std::string(kRoom) + ":world_switch"));
  steps_.Raise(kCageKey, "_clues");
}

void rm_ingingerbreadhouse::world_switch() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kToReality, ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) {
                             r.steps_.Raise(kCageKey, "_end");
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom(kGrounds);
                           }),
                           kToRealityMusic);
}

// ---- the return: Sophia and the four things ----------------------------------------------

// Her slots float and the things' places fade in, under the lock however the
// talk ended, as the first fairy's give: a way out taken while the interface
// is still off would leave it off in the next room.
void rm_ingingerbreadhouse::SophiaClosed() {
  if (common_impl* core = ctx::Core(plat_)) core->current_dialog.clear();
  steps_.Lock(true);
  for (int slot = 1; slot <= 4; ++slot) AnimateDlgClues(slot);
  steps_.Fade(kSophiaUses, 0, 1, kFade, ctx::Again<rm_ingingerbreadhouse>(plat_, [](rm_ingingerbreadhouse& r) {
                r.steps_.Lock(false);
                r.talk_.InterfaceInput(true);
                r.steps_.Call(kReturn);
                if (CmnHub* cmn = Cmn(r.plat_)) cmn->ShowBbt(kAfterSophia);
                if (interface_impl* panels = ctx::Panels(r.plat_)) panels->ShowGlobalTask();
              }));
}

void rm_ingingerbreadhouse::AnimateDlgClues(int slot) {
  if (slot < 1 || slot > 4) return;
  const Thing& t = kThings[slot - 1];
  FloatAbout(plat_, ClueSprite(slot), t.x, t.y);
}

void rm_ingingerbreadhouse::Gift(std::string_view gift) {
  const StorySteps::Row* row = steps_.FindRow(gift);
  if (!row) {
    plat_.trace().Seam("no step " + std::string(gift) + " in the gingerbread house");
    return;
  }
  steps_.DropOn({.item = row->item, .place = row->place}, [pp = &plat_, self = steps_, name = row->name]() mutable {
    self.PlayStep(name, ctx::Again<rm_ingingerbreadhouse>(*pp, [](rm_ingingerbreadhouse& r) {
                    if (!r.AllGiven()) return;
                    if (common_impl* core = ctx::Core(r.plat_)) core->PlayBackgroundMusic();
                    if (CmnHub* cmn = Cmn(r.plat_)) cmn->GotoRoom(kMemories);
                  }));
  });
}

void rm_ingingerbreadhouse::gifts_given() {
  if (!AllGiven()) return;
  steps_.Delete(kSophia);
  steps_.Show(kMemoriesGate, true);
}

// Without all four things in hand the player must still be able to fetch
// the one left behind; the take of that last one blocks the rooms then.
void rm_ingingerbreadhouse::block_real_world() {
  if (!steps_.Done(kReturn) || !AllTaken()) return;
  for (std::string_view room : kRealWorld) plat_.modules().Call("int_map_impl", "BlockRoom", Value::array({std::string(room)}));
}

}  // namespace game
