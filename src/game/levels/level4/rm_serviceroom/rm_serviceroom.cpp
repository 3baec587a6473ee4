// The service room: the parts that wait for a second step, the drops that
// wait for another step, the cheque, the pullover and the touches that do more.
#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"

#include <string>
#include <utility>

#include "game/interface/interface_impl.h"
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

// Gives the service room its handlers and looks, on top of the step rows loaded in Init. The
// constructor binds names to handlers; Init then loads the rows, binds the live steps and attaches
// the looks and close-up hooks. Drops go through DropFor, and those that wait for something else
// test it when the item lands and answer with WrongApply if it is missing. The eyes and the stamps
// are pairs that may come in either order, so each handler asks whether its partner is done and
// plays the longer sequence if so. The code lock is left to card_.
constexpr std::string_view kGloves = "get_rubbergloves", kPatch = "get_tornoffpatch";
constexpr std::string_view kEye1 = "use_pandaseye1", kEye2 = "use_pandaseye2", kBothEyes = "use_pandaseye";
constexpr std::string_view kStamp1 = "use_collectionstamp1", kStamp2 = "use_collectionstamp2";
constexpr std::string_view kCheque = "get_donationcheque", kPullover = "get_sophiaspullover",
                           kSquare = "get_woodensquare";
constexpr std::string_view kFirstStuffOpening = "opn_volunteersstuff";
constexpr std::string_view kBagSound = "assets/levels/level2/rm_nearhospital/audio/aud_xx_bag2";
constexpr std::string_view kCasketSound = "assets/levels/level4/rm_serviceroom/audio/aud_opn_casket";
constexpr std::string_view kCasketOpening = "anm_volunteersstuff_casket_open";
constexpr std::string_view kCasket = "obj_volunteersstuff_casket_open";
constexpr int kChequeClue = 3;

}  // namespace

// Only names known beforehand are bound here; the live steps get theirs in Init, once the rows are
// loaded.
rm_serviceroom::rm_serviceroom(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), card_(p) {
  Bind("use_pandaseye1", &rm_serviceroom::use_pandaseye1);
  Bind("use_pandaseye2", &rm_serviceroom::use_pandaseye2);
  Bind("use_collectionstamp1", &rm_serviceroom::use_collectionstamp1);
  Bind("use_collectionstamp2", &rm_serviceroom::use_collectionstamp2);
  Bind("use_zipperrunner", &rm_serviceroom::use_zipperrunner);
  Bind("use_stetoscopeamulet", &rm_serviceroom::use_stetoscopeamulet);
  Bind("use_badgepart", &rm_serviceroom::use_badgepart);
  Bind("get_donationcheque", &rm_serviceroom::get_donationcheque);
  Bind("get_sophiaspullover", &rm_serviceroom::get_sophiaspullover);
  Bind("touch_panda_bag", &rm_serviceroom::touch_panda_bag);
  Bind("touch_carddrawer_2", &rm_serviceroom::touch_carddrawer_2);
  Bind("ViewState", &rm_serviceroom::ViewState);
  // Bound to card_ itself, so a wheel's click goes straight to the lock without a method of the
  // room between.
  Bind("zz_cardindex.ClickCode", &card_, &card_index::ClickCode);
}

void rm_serviceroom::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  card_.Init_Cardindex();
  // Has to come before LiveSteps, FindRow and ClosesList below, which draw on the loaded rows.
  steps_.Load(kPath);
  // The name is captured by copy, because the loop's reference does not outlive the loop.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // These three looks each wait for a pair of steps, whichever comes last: gloves and patch free
  // the stamps' places, both eyes give the open bag, and both stamps the open casket.
  ctx::WhenBoth(plat_, steps_, kGloves, kPatch, &rm_serviceroom::StampPlaces, {""});
  ctx::WhenBoth(plat_, steps_, kEye1, kEye2, &rm_serviceroom::BagOpenLook, {"", "_end"});
  ctx::WhenBoth(plat_, steps_, kStamp1, kStamp2, &rm_serviceroom::CasketOpenLook, {"", "_end"});
  // The burnt newspaper's star once its fourth piece is in.
  steps_.On(
      "get_newspaperpiece1",
      [pp = &plat_] {
        CmnHub* cmn = Cmn(*pp);
        if (!cmn || !cmn->CheckMultiObject("newspaperpiece", 4)) return;
        if (pp->scene().Exists("inv_burntnewspaper_star_light"))
          pp->scene().Set("inv_burntnewspaper_star_light", plat::Prop::Alpha, 1);
      },
      false);
  // A load replays the cheque's row whole; the live take runs its item and
  // its look alone, and the panel crosses the clue with its animation.
  if (const StorySteps::Row* row = steps_.FindRow(kCheque)) {
    // The names "get_donationcheque_inv" and "get_donationcheque_end" split the row in two;
    // get_donationcheque calls them in that order.
    const std::string inv = std::string(kCheque) + "_inv", end = std::string(kCheque) + "_end";
    steps_.Get(inv, {.item = row->item, .from = row->from});
    // The lambdas here copy the action list and the steps object, so they do not lean on the row
    // pointer, which is local to Init.
    steps_.On(inv, [st = steps_, list = row->instant]() mutable { st.RunActions(list); }, false);
    steps_.On(end, [st = steps_, list = row->room]() mutable { st.RunActions(list); }, true);
    for (const StorySteps::Closes& c : steps_.ClosesList()) {
      if (c.zz != kBox) continue;
      // The close-up goes only when everything to be taken from it is done: with two takes and one
      // still left, the loop returns and the gate stays.
      steps_.On(end,
                [st = steps_, pp = &plat_, c]() mutable {
                  for (const std::string& t : c.takes)
                    if (!st.Done(t)) return;
                  st.Delete(c.gate);
                  // Closes only if this close-up is the one on screen, so another one that happens
                  // to be open is left alone.
                  if (auto* shell = pp->modules().Get<common>("common"); shell && shell->GetCurrentSubRoom() == c.zz)
                    shell->CloseSubRoom();
                },
                true);
    }
  }
}

void rm_serviceroom::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& stuff = sr->Define(kStuff);
  stuff.Open = ctx::Again<rm_serviceroom>(plat_, [](rm_serviceroom& r) {
    // The step serves as a memory that the close-up has been opened, so the remark comes on the
    // first opening only.
    if (r.steps_.Done(kFirstStuffOpening)) return;
    r.steps_.SetDone(kFirstStuffOpening);
    if (CmnHub* cmn = Cmn(r.plat_)) cmn->ShowBbt("volunteersstuff_open");
  });
  CloseUp& cards = sr->Define(kCards);
  // The wheels are drawn before the close-up appears, and CheckWin follows in Open to switch off
  // the right wheels and point the hint at the first wrong one. Once the drawer is won both are
  // skipped, so neither works on a lock that WonLook has deleted.
  cards.PreOpen = ctx::Again<rm_serviceroom>(plat_, [](rm_serviceroom& r) {
    if (r.card_.Playable()) r.card_.DrawScene();
  });
  cards.Open = ctx::Again<rm_serviceroom>(plat_, [](rm_serviceroom& r) {
    if (r.card_.Playable()) r.card_.CheckWin();
  });
}

void rm_serviceroom::StampPlaces() {
  steps_.Input("obj_volunteersstuff_use_collectionstamp1");
  steps_.Input("obj_volunteersstuff_use_collectionstamp2");
}

// Sets the finished bag outright, without playing the opening that EyeUse animates.
void rm_serviceroom::BagOpenLook() {
  plat::Scene& s = plat_.scene();
  for (std::string_view o : {"anm_volunteersstuff_bag_open", "anm_volunteersstuff_bag_open_2"}) {
    steps_.Show(o, o == "anm_volunteersstuff_bag_open");
    if (s.Exists(o)) s.Set(o, plat::Prop::Frame, 300);
  }
  steps_.Show("spr_serviceroom_stuff_bag_2");
  // EyeUse merely sets the close-up's closed bag and eyes to alpha 0 while the opening plays; here
  // they are deleted, together with their counterparts in the room view.
  for (std::string_view o : {"anm_volunteersstuff_bag_touch", "spr_volunteersstuff_bag_sh", "anm_volunteersstuff_bag_eye_1",
                             "anm_volunteersstuff_bag_eye_2", "spr_serviceroom_stuff_bag_1",
                             "spr_serviceroom_stuff_bag_eye_1", "spr_serviceroom_stuff_bag_eye_2"})
    steps_.Delete(o);
}

void rm_serviceroom::CasketOpenLook() {
  plat::Scene& s = plat_.scene();
  for (std::string_view o : {"spr_volunteersstuff_mark_1", "spr_volunteersstuff_mark_2", "spr_serviceroom_stuff_mark_1",
                             "spr_serviceroom_stuff_mark_2"})
    steps_.Delete(o);
  steps_.Show(kCasket, true);
  if (s.Exists(kCasketOpening) && s.Exists(kCasket)) {
    // StampUse may already have attached the opening to the casket in live play, so the parent is
    // checked first. The position is set after attaching, in the same order as there.
    if (s.ParentName(kCasketOpening) != kCasket) s.Attach(kCasketOpening, kCasket);
    s.SetPos(kCasketOpening, 0, 0);
  }
  steps_.Show(kCasketOpening, true);
  if (s.Exists(kCasketOpening)) s.Set(kCasketOpening, plat::Prop::Frame, 300);
  steps_.Show("spr_serviceroom_stuff_box_open");
}

void rm_serviceroom::UseOnceDone(std::string_view step, std::string_view needs) {
  // Both names are copied into strings, since the drop's callback may run after the views passed
  // in have gone. The needed step is tested at the drop, not when the handler is set up.
  steps_.DropFor(step, [this, name = std::string(step), needs = std::string(needs)] {
    if (!steps_.Done(needs)) {
      if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
      return;
    }
    steps_.PlayStep(name);
  });
}

void rm_serviceroom::use_badgepart() {
  steps_.DropFor("use_badgepart", [this] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    // Here the condition is a count of collected parts instead of a single step: with one badge
    // part the drop is refused, with both the step plays.
    if (!cmn->CheckMultiObject("badgepart", 2)) {
      cmn->WrongApply();
      return;
    }
    steps_.PlayStep("use_badgepart");
  });
}

// The first eye only fades in; the second holds until 0.6 s, then the bag
// opens, and both eyes' step is done after its end part.
void rm_serviceroom::EyeUse(int n) {
  // For n = 1 the step is "use_pandaseye1" and the other "use_pandaseye2"; for 2 it is the
  // reverse. The rest is written once for either order.
  const std::string step = std::string(n == 1 ? kEye1 : kEye2);
  const std::string other = std::string(n == 1 ? kEye2 : kEye1);
  steps_.DropFor(step, [this, step, other] {
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    // Asks about the other eye alone, before this use runs, and the answer is kept by value for
    // the sequence: false for the first eye placed, true for the second.
    const bool second = steps_.Done(other);
    steps_.RunUse(
        step, row->sound.value_or(""),
        [st = steps_, pp = &plat_, step, second](StorySteps::Part done) mutable {
          if (!second) return st.PlaySequence(step, std::move(done));
          // The sequence is named after the eye that comes last, so eye 1 placed after eye 2 plays
          // "use_pandaseye1_second".
          st.PlaySequence(step + "_second", [st, pp, done]() mutable {
            st.Sound(kBagSound);
            plat::Scene& s = pp->scene();
            // The closed bag and its eyes are hidden before the opening starts, or they would show
            // along with it.
            for (std::string_view o : {"anm_volunteersstuff_bag_touch", "anm_volunteersstuff_bag_eye_1",
                                       "anm_volunteersstuff_bag_eye_2", "spr_volunteersstuff_bag_sh"})
              if (s.Exists(o)) s.Set(o, plat::Prop::Alpha, 0);
            st.PlayAnim("anm_volunteersstuff_bag_open_2");
            // Of the two animations only this one carries `done`, so the use ends once, with it.
            st.PlayAnim("anm_volunteersstuff_bag_open", done);
          });
        },
        [st = steps_]() mutable {
          // Runs after either eye, so both are tested: after the first eye the test fails, and
          // after the second the shared step is set.
          if (st.Done(kEye1) && st.Done(kEye2)) st.SetDone(kBothEyes);
        });
  });
}

// Stamps wait for both eyes; the second opens the casket, which passes into
// its open object 0.3 s into the opening.
void rm_serviceroom::StampUse(int n) {
  const std::string step = std::string(n == 1 ? kStamp1 : kStamp2);
  const std::string other = std::string(n == 1 ? kStamp2 : kStamp1);
  steps_.DropFor(step, [this, step, other] {
    // Tests each eye's own step rather than the shared one, which is set only in the end part of
    // EyeUse.
    if (!steps_.Done(kEye1) || !steps_.Done(kEye2)) {
      if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
      return;
    }
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    const bool second = steps_.Done(other);
    // No end part is passed, unlike in EyeUse; the lasting look comes from CasketOpenLook, which
    // Init ties to both stamps.
    steps_.RunUse(step, row->sound.value_or(""), [st = steps_, pp = &plat_, step, second](StorySteps::Part done) mutable {
      if (!second) return st.PlaySequence(step, std::move(done));
      st.PlaySequence(step + "_second", [st, pp, done]() mutable {
        st.Sound(kCasketSound);
        // The opening carries `done`, so the use lasts as long as this animation. The sequence
        // started next runs beside it and ends nothing.
        st.PlayAnim(kCasketOpening, done);
        st.PlaySequence("casket_into_its_place", [pp] {
          plat::Scene& s = pp->scene();
          // Both objects are needed for the hand-over; with either one gone, nothing is changed.
          if (!s.Exists(kCasketOpening) || !s.Exists(kCasket)) return;
          s.SetVisible(kCasket, true);
          s.Attach(kCasketOpening, kCasket);
          s.SetPos(kCasketOpening, 0, 0);
        });
      });
    });
  });
}

void rm_serviceroom::get_donationcheque() {
  if (steps_.Done(kCheque)) return;
  // Marked done before the parts are called, because the "_end" part asks whether each take of the
  // close-up is done, and the cheque must count there if it is listed.
  steps_.SetDone(kCheque);
  steps_.Call(std::string(kCheque) + "_inv");
  steps_.Call(std::string(kCheque) + "_end");
  if (interface_impl* panels = ctx::Panels(plat_)) panels->CompleteClues(plat::Value::array({kChequeClue}));
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("serviceroom_after_get_check");
  steps_.Sound(StorySteps::kGetSound);
}

// The square under the pullover comes along, with one pick-up sound for both.
void rm_serviceroom::get_sophiaspullover() {
  if (steps_.Done(kPullover)) return;
  // The pullover is taken silently here. The square's own take then brings the sound, or, if the
  // square was already taken, the sound is played by hand.
  steps_.Take(kPullover, false);
  if (!steps_.Done(kSquare))
    steps_.Take(kSquare);
  else
    steps_.Sound(StorySteps::kGetSound);
}

void rm_serviceroom::touch_panda_bag() {
  steps_.Touch("obj_volunteersstuff_use_pandaseye", "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth",
               "anm_volunteersstuff_bag_touch");
  // The eyes shake with the bag, in or not.
  for (std::string_view eye : {"anm_volunteersstuff_bag_eye_1", "anm_volunteersstuff_bag_eye_2"})
    if (plat_.scene().Exists(eye)) plat_.anim().PlayClip(eye, "play");
}

void rm_serviceroom::touch_carddrawer_2() {
  steps_.Touch("cardindex_need_code", "assets/levels/level2/ho_medical/audio/aud_opn_box", "anm_cardindex_drawer2_touch");
  const std::string_view lock = card_index::kLock;
  // The lock is deleted once the drawer is won, and then there is nothing left to shake.
  if (!plat_.scene().Exists(lock)) return;
  // Shifts the lock by (-2, 1) at the middle key and back to (0, 0) at the last, so it moves along
  // with the touched drawer. If Start returns 0, the lock is put at its resting place directly.
  if (plat_.anim().Start(lock, plat::Channel::Pos, {{0, 0, {0, 0}}, {0.25, 0, {-2, 1}}, {0.5, 0, {0, 0}}}) == 0)
    plat_.scene().SetPos(lock, 0, 0);
}

void rm_serviceroom::Load() { card_.Load(); }

std::vector<std::string> rm_serviceroom::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  // Only the card index has anything to report; in any other close-up, or in the room itself, the
  // list is empty.
  if (shell && shell->GetCurrentSubRoom() == kCards) return card_.ViewState();
  return {};
}

void rm_serviceroom::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

void rm_serviceroom::Open() { steps_.OpenFirst(kFirstEntry, kFirstCaption); }

}  // namespace game
