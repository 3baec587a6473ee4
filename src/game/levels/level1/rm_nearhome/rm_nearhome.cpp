// The street itself: its close-ups, the steps whose live part computes, the
// touches, the car and the first arrival.
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level1/rm_nearhome/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_nearhome_env";

constexpr std::string_view kWindow = "zz_coinciergeroomwindow";
constexpr std::string_view kWindowGate = "gzz_nearhome_coinciergeroomwindow";
constexpr std::string_view kCarGate = "gzz_nearhome_carinterior";
constexpr std::string_view kClockGate = "gzz_nearhome_clockatentrace";
constexpr std::string_view kDoorGate = "grm_nearhome_apartmentlivingroom";
// The same gate without its grm_ prefix, which is the form compared with Get_goto_objname and
// passed to GotoRoomMUp.
constexpr std::string_view kDoorGateName = "nearhome_apartmentlivingroom";

// Where the clock hands may be dropped depends on the glass: here while it is closed, on
// kHandsPlace once it is open.
constexpr std::string_view kGlassPlace = "obj_clockatentrace_clk_openglass";
constexpr std::string_view kHandsPlace = "obj_clockatentrace_use_clockhand";
constexpr std::string_view kHands = "obj_clockatentrace_clock_hands";
constexpr std::string_view kAfterWin = "obj_clockatentrace_after_win";
constexpr std::string_view kWinMgAnim = "anm_clockatentrace_win_mg";

constexpr std::string_view kGridTouch = "anm_coinciergeroomwindow_grid_touch";
constexpr std::string_view kPlateTouch = "anm_coinciergeroomwindow_plate_touch";
constexpr std::string_view kPlateBreak = "anm_coinciergeroomwindow_plate_break";
constexpr std::string_view kCrow = "anm_nearhome_crow";
constexpr std::string_view kCrowTouch = "anm_nearhome_crow_touch";
constexpr std::string_view kPrincess = "spr_nearhome_easternprincess";

constexpr int kCarWaitMin = 10;
constexpr int kCarWaitMax = 50;

std::string Audio(std::string_view name) {
  std::string s(kAudio);
  s += name;
  return s;
}

using ctx::Cmn;

// A gate whose close-up is empty: unseen and switched off, or gone.
void GateOff(plat::Scene& s, std::string_view gate) {
  s.Set(gate, plat::Prop::Alpha, 0);
  s.SetActive(gate, false);
  s.SetInput(gate, false);
}

}  // namespace

// The ops are bound at construction; the rows and the steps' extra parts follow in Init.
rm_nearhome::rm_nearhome(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_nearhome::RegisterOps() {
  Bind("get_silversnake", &rm_nearhome::get_silversnake);
  Bind("get_pin", &rm_nearhome::get_pin);
  Bind("get_cleanhanky", &rm_nearhome::get_cleanhanky);
  Bind("get_antiseptic", &rm_nearhome::get_antiseptic);
  Bind("get_woodenring", &rm_nearhome::get_woodenring);
  Bind("get_unicornhorn", &rm_nearhome::get_unicornhorn);
  Bind("get_magicpagepiece2", &rm_nearhome::get_magicpagepiece2);
  Bind("get_easternprincess", &rm_nearhome::get_easternprincess);
  Bind("clk_openglass", &rm_nearhome::clk_openglass);
  Bind("use_clockhand", &rm_nearhome::use_clockhand);
  Bind("touch_grid", &rm_nearhome::touch_grid);
  Bind("touch_crow", &rm_nearhome::touch_crow);
  Bind("go_to_appartment", &rm_nearhome::go_to_appartment);
  Bind("show_note", &rm_nearhome::show_note);
  Bind("go_to_memories", &rm_nearhome::go_to_memories);
  Bind("hide_note", &rm_nearhome::hide_note);
  Bind("ViewState", &rm_nearhome::ViewState);
}

void rm_nearhome::Init() {
  // The side decides both the animation and the sound of the next car, so the first one to pass is
  // anm_nearhome_car_1 with aud_car_left.
  car_side_ = 1;
  curent_ = 0;
  start_ang_ = ang_tmp_ = 0;
  if (port* hub = port::Of(plat_)) {
    const std::string lang = hub->ios_lang();
    // For these three languages the concierge's name is set at size 16; with any other its size is
    // left as the scene has it.
    if (lang == "ja" || lang == "ru" || lang == "de") plat_.scene().Set(kConciergeName, plat::Prop::FontSize, 16);
  }
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  DefineCloseUps();
  InitClock();
  InitSteps();
}

void rm_nearhome::InitSteps() {
  steps_.Load(kPath);
  // Load has to come first, as LiveSteps lists what was loaded. The step's name is captured by
  // value because the lambda outlives the loop.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // A close-up's gate goes once every take in it is taken, whichever was last.
  auto gate_when = [this](std::string_view step, std::vector<std::string> all, std::string gate, bool remove) {
    steps_.On(
        step,
        [self = steps_, pp = &plat_, all = std::move(all), gate = std::move(gate), remove]() {
          for (const std::string& s : all)
            if (!self.Done(s)) return;
          // The lambda is not mutable, so its `self` is const, and the deletion goes through a
          // temporary copy.
          if (remove)
            StorySteps(self).Delete(gate);
          else
            GateOff(pp->scene(), gate);
        },
        true);
  };
  // The window's gate is switched off but stays in the scene, while the car's and the clock's
  // below are deleted.
  for (std::string_view s : {"get_silversnake", "get_pin"})
    gate_when(s, {"get_silversnake", "get_pin"}, std::string(kWindowGate), false);
  // The sleeping pills need no entry here, because get_antiseptic takes them in the same click.
  for (std::string_view s : {"get_cleanhanky", "get_antiseptic", "get_woodenring"})
    gate_when(s, {"get_cleanhanky", "get_antiseptic", "get_woodenring"}, std::string(kCarGate), true);
  for (std::string_view s : {"get_magicpagepiece2", "get_unicornhorn"})
    gate_when(s, {"get_magicpagepiece2", "get_unicornhorn"}, std::string(kClockGate), true);

  // The memories won: the minigame's own subscribers open the clock; the
  // horn and the page it holds show on the street's clock too.
  steps_.On(
      "win_memories",
      [self = steps_]() mutable {
        if (!self.Done("win_memories")) return;  // a started minigame is queued too
        self.Show("spr_nearhome_clock_paper");
        self.Show("spr_nearhome_clock_horn");
      },
      true);
}

void rm_nearhome::DefineCloseUps() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& window = sr->Define(kWindow);
  // Hides a note that is still open, so it does not stay on the street after the window has
  // closed.
  window.Close = [pp = &plat_] {
    if (CmnHub* cmn = Cmn(*pp)) cmn->HideNote(0);
  };
  CloseUp& clock = sr->Define(kClock);
  clock.PreOpen = [this] { ClockPreOpen(); };
  clock.Open = [this] { ClockOpen(); };
  // The clock's minigame is shown by HandPlacement and must be hidden before its close-up goes.
  clock.PreClose = [pp = &plat_] {
    if (CmnHub* cmn = Cmn(*pp)) cmn->MiniGameHide("clockatentrace");
  };
}

void rm_nearhome::Load() { LoadClock(); }

void rm_nearhome::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Loops left from elsewhere are stopped before this room's own is started.
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The idle loops.
  if (!steps_.Done("use_toygun")) steps_.PlayAnim(kCrow);
  if (!steps_.Done("use_coin")) steps_.PlayAnim(kPlateBreak);
}

void rm_nearhome::Open() {
  FirstArrival();
  CarTurn();
}

void rm_nearhome::FirstArrival() {
  // OpenFirst tells whether this is the first entry. On later ones the global task is not shown
  // again and diary page 1 is not added again.
  if (!steps_.OpenFirst("opn_nearhome", "nearhome_open")) return;
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(1);
}

// ---- the car ----------------------------------------------------------------------------

// One turn: a wait of 10 to 50 whole seconds, then the car goes by on this side.
void rm_nearhome::CarTurn() {
  plat::Scene& s = plat_.scene();
  // Without the timer object no car is scheduled, and the chain of turns ends here.
  if (!s.Exists(kCarTimer)) return;
  const int wait = plat_.random().Int(kCarWaitMin, kCarWaitMax);
  // CarTurn and CarPass call each other by way of the timer and the end of the animation, so the
  // next wait begins after the car has passed and two waits of one chain do not overlap.
  s.TimerStart(kCarTimer, wait, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) { r.CarPass(); }));
}

void rm_nearhome::CarPass() {
  const int side = car_side_;
  steps_.Sound(Audio(side == 1 ? "aud_car_left" : "aud_car_right"));
  const std::string anim = "anm_nearhome_car_" + std::to_string(side);
  // The name is captured by value so that the callback hides the car that has just passed,
  // whatever car_side_ holds by then.
  steps_.PlayAnim(anim, ctx::Again<rm_nearhome>(plat_, [anim](rm_nearhome& r) {
    r.plat_.scene().SetVisible(anim, false);
    // The sides alternate: after car 1 the value is 2, and after car 2 it is 1 again. It has to
    // change before CarTurn sets up the next pass.
    r.car_side_ = r.car_side_ == 1 ? 2 : 1;
    r.CarTurn();
  }));
}

// ---- takes --------------------------------------------------------------------------------

void rm_nearhome::CloseWhenDone(std::initializer_list<std::string_view> others) {
  // The caller names the takes other than its own, which it has just played. One that is not done
  // keeps the close-up open: after the ring, for example, both the hanky and the antiseptic must
  // be gone for it to close.
  for (std::string_view s : others)
    if (!steps_.Done(s)) return;
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

void rm_nearhome::get_silversnake() {
  steps_.PlayStep("get_silversnake");
  CloseWhenDone({"get_pin"});
}

void rm_nearhome::get_pin() {
  steps_.PlayStep("get_pin");
  CloseWhenDone({"get_silversnake"});
}

void rm_nearhome::get_cleanhanky() {
  steps_.PlayStep("get_cleanhanky");
  CloseWhenDone({"get_antiseptic", "get_woodenring"});
}

// The pills lie under the antiseptic: one click takes both, with one sound.
void rm_nearhome::get_antiseptic() {
  const bool pills = !steps_.Done("get_sleepingpills");
  if (pills) {
    // Taken without PlayStep, so that the sound comes from the pills alone. The mark goes before
    // Call because the part hung on this step by InitSteps asks whether it is done, and would
    // otherwise leave the car's gate in place.
    steps_.SetDone("get_antiseptic");
    steps_.Call("get_antiseptic");
    steps_.PlayStep("get_sleepingpills");
  } else {
    // With the pills already taken the antiseptic is an ordinary take with its own sound.
    steps_.PlayStep("get_antiseptic");
  }
  CloseWhenDone({"get_cleanhanky", "get_woodenring"});
}

void rm_nearhome::get_woodenring() {
  steps_.PlayStep("get_woodenring");
  CloseWhenDone({"get_cleanhanky", "get_antiseptic"});
}

// The horn empties the clock; the page behind it comes along, silently.
void rm_nearhome::get_unicornhorn() {
  steps_.PlayStep("get_unicornhorn");
  // Closes without asking about the page, since the lines below take it if it is still there.
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  if (!steps_.Done("get_magicpagepiece2")) {
    // Marked before Call: the part that deletes the clock's gate tests both takes, and it would
    // return early if the page were not yet done.
    steps_.SetDone("get_magicpagepiece2");
    steps_.Call("get_magicpagepiece2");
  }
}

void rm_nearhome::get_magicpagepiece2() {
  steps_.PlayStep("get_magicpagepiece2");
  // If the page is taken first the clock stays open for the horn; get_unicornhorn then closes it.
  CloseWhenDone({"get_unicornhorn"});
}

// Shot down from the crow's nest, the figurine lies tilted.
void rm_nearhome::get_easternprincess() {
  // Set before the take is played, so the figurine already lies at this angle when it begins.
  plat_.scene().Set(kPrincess, plat::Prop::Angle, 2.7925);
  steps_.PlayStep("get_easternprincess");
}

// ---- the clock's glass and hands ------------------------------------------------------------

void rm_nearhome::clk_openglass(int num) {
  // 1 is the plain opening of the glass. use_clockhand passes 2, which opens the glass and goes on
  // to place the hands.
  if (num == 1) {
    steps_.PlayStep("clk_openglass");
    return;
  }
  // The hands wait for the glass: one lock over both.
  const StorySteps::Row* row = steps_.FindRow("clk_openglass");
  // Without a row the sequence name is empty, yet the _beg part and the lock below still run.
  const std::string seq = row ? row->sequence : std::string();
  steps_.Call("clk_openglass_beg");
  steps_.Lock(true);
  if (row && row->sound) steps_.Sound(*row->sound);
  // The callback does not unlock. It marks the glass as open and goes straight into HandPlacement,
  // whose own ending releases the lock, so no click can come between the two animations.
  steps_.PlaySequence(seq, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) {
    r.steps_.SetDone("clk_openglass");
    r.steps_.Call("clk_openglass_end");
    r.HandPlacement();
  }));
}

void rm_nearhome::use_clockhand() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const std::string item = "inv_clockhand";
  // All three hands are needed to go on. This is read early but tested after the gate, so a drop
  // on the gate opens the close-up even with fewer.
  const bool all = cmn->CheckMultiObject("clockhand", 3);
  const bool glass = steps_.Done("clk_openglass");
  // Before the glass is open the hands are dropped on the glass.
  if (cmn->ApplyObj(item, kClockGate)) {
    cmn->GotoSubRoom(kClock);
    return;
  }
  // With two hands, or with three dropped on the wrong place, the drop is refused and the _inv
  // part is not reached.
  if (!all || !cmn->ApplyObj(item, glass ? kHandsPlace : kGlassPlace)) {
    cmn->WrongApply();
    return;
  }
  // Called once for both routes, before the glass is considered; neither clk_openglass nor
  // HandPlacement calls it.
  steps_.Call("use_clockhand_inv");
  if (!glass) {
    clk_openglass(2);
    return;
  }
  HandPlacement();
}

void rm_nearhome::HandPlacement() {
  const StorySteps::Row* row = steps_.FindRow("use_clockhand");
  steps_.Call("use_clockhand_beg");
  steps_.Lock(true);
  if (row && row->sound) steps_.Sound(*row->sound);
  // A missing row gives an empty sequence name; the ending below is still what lifts the lock.
  steps_.PlaySequence(row ? row->sequence : std::string(), ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) {
    r.steps_.Lock(false);
    // The step is marked and its _end part called before the minigame is shown and the count
    // starts, so the clock has its hands in place by then.
    r.steps_.SetDone("use_clockhand");
    r.steps_.Call("use_clockhand_end");
    if (CmnHub* c = Cmn(r.plat_)) c->MiniGameShow("clockatentrace");
    r.StartClockCount();
  }));
}

// ---- touches ------------------------------------------------------------------------------------

void rm_nearhome::touch_grid() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  cmn->ShowBbt("obj_coinciergeroomwindow_use_coin");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_grill"));
  // The plate's idle loop is stopped and hidden while its touch version plays in the same place.
  plat_.anim().StopAll(kPlateBreak);
  s.SetVisible(kPlateBreak, false);
  steps_.PlayAnim(kPlateTouch);
  // Two animations start together, and the grid's has the callback. Its end cuts the plate's touch
  // short if that is still running and brings the idle loop back.
  steps_.PlayAnim(kGridTouch, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) {
    r.steps_.Lock(false);
    r.plat_.scene().SetVisible(kPlateTouch, false);
    r.plat_.anim().StopAll(kPlateTouch);
    r.steps_.PlayAnim(kPlateBreak);
  }));
}

void rm_nearhome::touch_crow() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_nearhome_use_toygun");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_crow"));
  plat_.anim().StopAll(kCrow);
  plat_.scene().SetVisible(kCrow, false);
  // The lock holds until the touch ends, so a second click can't start it again. Then the idle
  // crow returns and the touch picture is hidden.
  steps_.PlayAnim(kCrowTouch, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) {
    r.steps_.Lock(false);
    r.steps_.PlayAnim(kCrow);
    r.plat_.scene().SetVisible(kCrowTouch, false);
  }));
}

// ---- the memories --------------------------------------------------------------------------------

void rm_nearhome::go_to_memories() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Without the minigame's module there is no room to go to, so the click leaves a line in the
  // trace and the player stays in the street.
  if (!plat_.modules().Find("mg_memories")) {
    plat_.trace().Log("[rm_nearhome] the memories minigame is not in this build");
    return;
  }
  cmn->GotoRoom("mg_memories");
}

// ---- the concierge's note ------------------------------------------------------------------------

void rm_nearhome::show_note() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowNote("obj_coinciergeroomwindow_note");
}

void rm_nearhome::hide_note() {
  // Here the call passes 1, while the window's Close passes 0; the two should be kept apart when
  // either is changed.
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(1);
}

// ---- the house door ------------------------------------------------------------------------------

void rm_nearhome::go_to_appartment() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = ctx::Core(plat_);
  if (!cmn || !core) return;
  // The living room's first visit lets go of the lock; without its module
  // nothing would. Locked only once the way is taken: the lock would hide
  // the gate from the release's own hit test.
  const plat::EventInfo& e = plat_.input().Current();
  // Stays true unless the current event is a release with a known sender, so a call from any other
  // event is not held back by the hit test.
  bool over = true;
  if (e.event == plat::Event::Release && !e.sender.empty()) {
    const std::string hit = plat_.input().HitTest(e.field);
    // The release may land on a child of the gate, which counts as being over it. If the pointer
    // was dragged off before letting go, the hit is neither the gate nor its child, and no lock is
    // taken.
    over = hit == e.sender || plat_.scene().IsDescendantOf(hit, e.sender);
  }
  // Worked out before GotoRoomMUp but applied after it. All four conditions must hold: over the
  // gate, living room not yet opened, this door being the chosen way, and its module present. On a
  // later visit the second one fails and the door is used without a lock.
  const bool lock = over && !steps_.Done("opn_apartmentlivingroom") && core->gates.Get_goto_objname() == kDoorGateName &&
                    plat_.modules().Find("rm_apartmentlivingroom");
  cmn->GotoRoomMUp(kDoorGateName, "rm_apartmentlivingroom");
  if (lock) cmn->Lock(1);
}

}  // namespace game
