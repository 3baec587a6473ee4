/*
 * Plays two inventory views: an alarm clock that is taken apart and a dog case that is filled part
 * by part. The constructor binds the click and drop handlers. A handler checks the recorded steps,
 * then refuses or runs a step, and the subscribers added in Init change the scene, the light and
 * the bar. What is in or taken is read from the recorded steps, not from members of the class, so
 * the same subscribers can rebuild a view at a load. Animations chain through a done action handed
 * to the last fade, and Case travels by value inside those callbacks.
 */
#include "game/levels/level4/inventory4_clock.h"

#include <algorithm>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/compound_views.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using Part = StorySteps::Part;

// ---- the broken alarm clock ----
constexpr std::string_view kClock = "brokenalarmclock";
constexpr std::string_view kHands = "get_lvl4clockhands";
constexpr std::string_view kBolt1 = "get_lvl4bolt1";
constexpr std::string_view kBody = "obj_complex_brokenalarmclock_alarmclock";
constexpr std::string_view kTouch = "anm_complex_brokenalarmclock_alarmclock_touch";
constexpr std::string_view kHandsSprite = "spr_complex_brokenalarmclock_lvl4clockhands";
constexpr std::string_view kHourHand = "spr_complex_brokenalarmclock_hour_arrow1";
constexpr std::string_view kBoltSprite = "spr_complex_brokenalarmclock_lvl4bolt1";
constexpr std::string_view kAlarmSound = "assets/levels/level4/inv_complex/inv_brokenalarmclock/audio/aud_xx_clk_alarm";
// The hands turn as they come off the clock (radians).
constexpr double kHourAngle = -0.7478;
// About -40 degrees, against about -42.8 for the hour hand above, so the two do not lie quite
// parallel.
constexpr double kHandsAngle = -0.6981;

// ---- the broken dog case ----
constexpr std::string_view kCase = "brokendogcase";
constexpr std::string_view kCaseStar = "inv_brokendogcase_star_light";
constexpr std::string_view kBolt = "lvl4bolt";
constexpr int kBoltPieces = 2;
constexpr std::string_view kBoltIn = "use_lvl4bolt";
constexpr std::string_view kWrenchIn = "use_wrenchdogcase";
constexpr std::string_view kNameIn = "use_dogname";
constexpr std::string_view kCage = "get_dogcage";
constexpr std::string_view kBoltPlace = "obj_complex_brokendogcase_use_lvl4bolt";
constexpr std::string_view kWrenchPlace = "obj_complex_brokendogcase_use_wrench";
constexpr std::string_view kNamePlace = "obj_complex_brokendogcase_use_dogname";
constexpr std::string_view kDoor = "spr_complex_brokendogcase_door_1";
constexpr std::string_view kWrenchAnim = "anm_complex_brokendogcase_use_wrench";
constexpr std::string_view kBoltsLoose = "obj_complex_brokendogcase_bolts_1";
constexpr std::string_view kBolt11 = "spr_complex_brokendogcase_bolt_1_1";
constexpr std::string_view kBolt12 = "spr_complex_brokendogcase_bolt_1_2";
constexpr std::string_view kBolt21 = "spr_complex_brokendogcase_bolt_2_1";
constexpr std::string_view kName = "spr_complex_brokendogcase_name";
constexpr std::string_view kName1 = "spr_complex_brokendogcase_name_1";
constexpr std::string_view kCageSprite = "spr_complex_brokendogcase_dogcage";
constexpr std::string_view kCageSpark = "gfx_complex_brokendogcase_dogcage";
constexpr std::string_view kDoorSound = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_stick2";
constexpr std::string_view kNutSound = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_nut4";
constexpr std::string_view kLooseSound = "assets/levels/level3/mg_darkroom/audio/aud_snowball1";
constexpr std::string_view kWrenchSound = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_wrench2";
constexpr std::string_view kNameSound = "assets/levels/level1/rm_doctorstudy/audio/aud_use_small_paper";
// The name's place once the door is open; the wrench's end pose.
constexpr double kNameX = -150;
constexpr double kNameY = -36;
constexpr double kWrenchEndFrame = 300;
constexpr double kPartFade = 0.3;
constexpr double kDoorFade = 0.5;

// The three parts that open the door, whichever goes in last.
struct CasePart {
  // The step is both the name the drop handler is bound under and the recorded step, while name is
  // the bare word Held joins with get_ and use_. A drop is checked with item and place, placed is
  // the object that fades in, and words go into the state text.
  std::string_view name, step, item, place, placed, sound, words;
};
constexpr std::array<CasePart, 3> kParts = {{
    {"longrod", "use_longrod", "inv_longrod", "obj_complex_brokendogcase_use_longrod",
     "spr_complex_brokendogcase_rod_1", "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_stick",
     "the long rod"},
    {"sophiaspullover", "use_sophiaspullover", "inv_sophiaspullover", "obj_complex_brokendogcase_use_sophiaspullover",
     "spr_complex_brokendogcase_clothes", "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth",
     "Sophia's pullover"},
    {"bone", "use_bone", "inv_bone", "obj_complex_brokendogcase_use_bone", "obj_complex_brokendogcase_bone",
     kLooseSound, "the bone"},
}};

// The parts the light rule looks at, in its order.
constexpr std::array<std::string_view, 4> kHeld = {"longrod", "sophiaspullover", "bone", "dogname"};

// The hour hand flies with the hands into the bar.
void ReadyHands(plat::Scene& s) {
  if (s.Exists(kHourHand) && s.Exists(kHandsSprite)) s.Attach(kHourHand, kHandsSprite, true);
}

std::string Str(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// The dog case's looks and animations. End actions hold a copy: the view's
// step helper and the platform, never the module.
struct Case {
  // A copy of the step helper, so a Case kept by a running animation does not refer back to the
  // one it was made from.
  StorySteps st;
  // Not owned: the platform has to outlive the callbacks that carry this Case.
  plat::Platform* p;

  bool Has(std::string_view step) const { return st.Done(step); }
  // Worked out from the three recorded steps each time, so no separate door flag can fall out of
  // line with them.
  bool DoorOpen() const {
    return std::ranges::all_of(kParts, [this](const CasePart& c) { return Has(c.step); });
  }
  // Every part of the three but `part` in already.
  bool Third(const CasePart& part) const {
    // The part is recognised by its address, so it must be a reference into kParts; a copy would
    // be treated as one more part whose own step has to be done. With the rod and the bone in, the
    // answer for the pullover is true whether or not its own step is recorded yet.
    return std::ranges::all_of(kParts, [&](const CasePart& c) { return &c == &part || Has(c.step); });
  }
  bool BothBoltPieces() const {
    // Without the hub the answer is false, so the bolt is refused and the light rules count the
    // pieces as not found.
    CmnHub* cmn = CmnOf(*p);
    return cmn && cmn->CheckMultiObject(kBolt, kBoltPieces);
  }
  bool Held(std::string_view name) const {
    // Held means taken and not yet put in: get_longrod done with use_longrod not done makes
    // Held("bone") true. The bolt and the wrench are not in kHeld, so the light rules have to ask
    // about them separately.
    for (std::string_view part : kHeld)
      if (part != name && Has(Str("get_", part)) && !Has(Str("use_", part))) return true;
    return false;
  }
  void Alpha(std::string_view o, double a) const {
    // An object that is not in the scene is passed over, so light and look changes can run without
    // it.
    if (p->scene().Exists(o)) p->scene().Set(o, plat::Prop::Alpha, a);
  }
  void StarOut() const { Alpha(kCaseStar, 0); }
  void CageReady() {
    // Reached from WrenchLook and from NameLook, each after checking that the other step is done,
    // so the cage opens up with whichever comes second.
    st.Input(kCageSprite);
    Alpha(kCageSpark, 1);
  }

  // The open door, rebuilt by whichever of the three ends.
  void DoorLook() {
    // A bolt put in before the door opened ends up in its holes here, and the wrench can come
    // next. Otherwise the bolt's place is made ready and the wrench has to wait.
    if (Has(kBoltIn)) {
      for (std::string_view o : {kBolt11, kBolt12, kBolt21}) Alpha(o, 1);
      st.Input(kWrenchPlace);
      st.Delete(kBoltsLoose);
    } else {
      st.Input(kBoltPlace);
    }
    st.Delete(kDoor);
    // The wrench animation shows as soon as the door is open, long before the wrench is used:
    // OpenDoor fades it in while the door fades out.
    Alpha(kWrenchAnim, 1);
    if (p->scene().Exists(kNamePlace)) p->scene().SetPos(kNamePlace, kNameX, kNameY);
  }
  void BoltLook() {
    // Behind a shut door the bolts just lie there, and the wrench's place stays as it is. DoorLook
    // does the rest when the third part goes in.
    if (!DoorOpen()) {
      Alpha(kBoltsLoose, 1);
      return;
    }
    for (std::string_view o : {kBolt11, kBolt12, kBolt21}) Alpha(o, 1);
    st.Input(kWrenchPlace);
    // The same look as the door's opening gives a lying bolt.
    st.Delete(kBoltsLoose);
  }
  void WrenchLook() {
    Alpha(kWrenchAnim, 1);
    // At a load no animation has played, so the end pose is set outright; in the live run this
    // follows the played animation.
    if (p->scene().Exists(kWrenchAnim)) p->scene().Set(kWrenchAnim, plat::Prop::Frame, kWrenchEndFrame);
    if (Has(kNameIn))
      CageReady();
    else
      st.Input(kNamePlace);
  }
  void NameLook() {
    // With the wrench still to come nothing changes here; WrenchLook finds the name recorded later
    // and readies the cage itself.
    if (Has(kWrenchIn)) CageReady();
  }

  // The door opens once the third part shows; the bolts lying on the case
  // go into their holes after it.
  void OpenDoor(Part done) {
    // The two door fades start together and last 0.5 each. The done action goes to exactly one of
    // them, or on to ScrewBolts when the bolt is in, so the step is not finished while the bolts
    // are still moving.
    st.Sound(kDoorSound);
    st.Fade(kDoor, 1, 0, kDoorFade);
    if (!Has(kBoltIn)) {
      st.Fade(kWrenchAnim, 0, 1, kDoorFade, std::move(done));
      return;
    }
    // The continuation holds its own copy of the Case, because the one running now may be gone by
    // the time the fade ends.
    st.Fade(kWrenchAnim, 0, 1, kDoorFade, [self = *this, done]() mutable { self.ScrewBolts(done, true); });
  }
  void ScrewBolts(Part done, bool lying) {
    // Bolts that were lying loose need the nut sound and have to fade from the case. When the bolt
    // is dropped with the door open, use_lvl4bolt has already given that sound to RunUse and there
    // is nothing loose to remove.
    if (lying) {
      st.Sound(kNutSound);
      st.Fade(kBoltsLoose, 1, 0, kPartFade);
    }
    st.Fade(kBolt21, 0, 1, kPartFade);
    st.Fade(kBolt11, 0, 1, kPartFade, std::move(done));
  }
  void PartIn(const CasePart& part, Part done) {
    // The first and second part simply fade in; the third also has to bring the door open before
    // its step may end.
    if (!Third(part)) {
      st.Fade(part.placed, 0, 1, kPartFade, std::move(done));
      return;
    }
    Part door = [self = *this, done]() mutable { self.OpenDoor(done); };
    // The keys fade the part in by 0.3 and hold it until 0.6, and then the door starts. With the
    // bolt lying on the case the whole run takes 0.6 + 0.5 + 0.3 = 1.4. If the object is missing
    // or Start returns 0, the door opens at once, so done is still passed on.
    if (!p->scene().Exists(part.placed) ||
        p->anim().Start(part.placed, plat::Channel::Alpha,
                        {{0, 0, {0}}, {kPartFade, 0, {1}}, {2 * kPartFade, 0, {1}}}, door) == 0)
      door();
  }
};

}  // namespace

// Op runs a handler only while the hubs exist, which is why the handlers below use HubsOf without
// a null check. The bindings hold this object's address, so it must stay in place for as long as
// they can be called.
ClockViews::ClockViews(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {
  Op("touch_alarmclock", [this] { touch_alarmclock(); });
  Op("get_lvl4clockhands", [this] { TakeFromClock(kHands); });
  Op("get_lvl4bolt1", [this] { TakeFromClock(kBolt1); });
  // The index is captured by value, since the loop variable is gone when the drop comes.
  for (std::size_t i = 0; i < kParts.size(); ++i) Op(std::string(kParts[i].step), [this, i] { UsePart(i); });
  Op("use_lvl4bolt", [this] { use_lvl4bolt(); });
  Op("use_wrenchdogcase", [this] { use_wrenchdogcase(); });
  Op("use_dogname", [this] { use_dogname(); });
  Op("get_dogcage", [this] { get_dogcage(); });
}

// The same rule the subscribers in Init use. A name outside the four leaves nothing out, so the
// answer is then true if any of the four is held.
bool ClockViews::check_brokendogcase_for_action(std::string_view name) const {
  return Case{Steps(kCase), &plat_}.Held(name);
}

// ---- registration ---------------------------------------------------------------

void ClockViews::Init() {
  StorySteps& clock = Steps(kClock);
  // The clock leaves the bar with the second of its two products.
  for (auto [step, other] : {std::pair{kHands, kBolt1}, std::pair{kBolt1, kHands}}) {
    // Each product's subscriber looks at the other product. Taking the hands first finds the bolt
    // piece not done and leaves the clock in the bar; taking the bolt piece afterwards finds the
    // hands done and removes it.
    clock.On(
        step,
        [st = clock, pp = &plat_, other] {
          interface* ui = ctx::Ui(*pp);
          if (ui && st.Done(other)) ui->InventoryItemRemove(CompoundViews::Item(kClock));
        },
        false);
  }
  // Bolt piece 1 lights the case once piece 2 is in the bar as well.
  Case look{Steps(kCase), &plat_};
  clock.On(
      kBolt1,
      [look] {
        if (look.BothBoltPieces()) look.Alpha(kCaseStar, 1);
      },
      false);

  StorySteps& box = Steps(kCase);
  // Under the step for the replay at a load, under its part for the live run.
  auto both = [&box](std::string_view step, std::string_view part, const Part& fn, bool view) {
    box.On(step, fn, view);
    box.On(part, fn, view);
  };
  for (const CasePart& part : kParts) {
    const std::string step(part.step);
    // The light stays on while another part of the case is held, or once
    // both bolt pieces have been picked up (even after the bolt is in).
    both(step, step + "_inv", [look, &part] {
      // With the bone still in the bar, putting in the rod leaves the light on, because Held skips
      // only the rod itself.
      if (!look.Held(part.name) && !look.BothBoltPieces()) look.StarOut();
    }, false);
    both(step, step + "_end", [look]() mutable {
      // All three parts carry this check, so the door is rebuilt by the last one in, whatever the
      // order.
      if (look.DoorOpen()) look.DoorLook();
    }, true);
  }
  const std::string bolt(kBoltIn);
  // The bolt's light looks at no held part: only the wrench keeps it on.
  both(bolt, bolt + "_inv", [look] {
    if (!look.Has("get_wrench")) look.StarOut();
  }, false);
  both(bolt, bolt + "_end", [look]() mutable { look.BoltLook(); }, true);

  // The wrench's step is the ward's; its parts change the case.
  both(kWrenchIn, "use_wrench_inv2", [look] {
    // The wrench has a second use, so it leaves the bar from here only when use_wrenchclock is
    // already done.
    if (look.Has("use_wrenchclock"))
      if (interface* ui = ctx::Ui(*look.p)) ui->InventoryItemRemove("inv_wrench");
    // Once the wrench is turned, only the name and the cage are left. If the name has been taken,
    // there is still something to do in the case: put it in, or take the cage if it is in already.
    if (!look.Has("get_dogname")) look.StarOut();
  }, false);
  // The place goes as the turning begins, not when it ends.
  both(kWrenchIn, "use_wrench_beg2", [look]() mutable { look.st.Delete(kWrenchPlace); }, true);
  both(kWrenchIn, "use_wrench_end2", [look]() mutable { look.WrenchLook(); }, true);

  const std::string name(kNameIn);
  both(name, name + "_inv", [look] {
    // A wrench that has been taken keeps the light on here: it is either still to be used, or
    // already turned, and then the cage is waiting.
    if (!look.Held("dogname") && !look.Has("get_wrench")) look.StarOut();
  }, false);
  both(name, name + "_end", [look]() mutable { look.NameLook(); }, true);

  box.On(
      kCage,
      [pp = &plat_] {
        if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove(CompoundViews::Item(kCase));
      },
      false);
}

// ---- the broken alarm clock -------------------------------------------------------

void ClockViews::touch_alarmclock() {
  StorySteps& st = Steps(kClock);
  // Built on the clock's steps, not the case's; it serves here for its Alpha helper and as a copy
  // the end action can keep.
  Case look{st, &plat_};
  // The lock is released only in the end action below, so any new way out of this method has to
  // release it too.
  st.Lock(true);
  st.Sound(kAlarmSound);
  look.Alpha(kBody, 0);
  look.Alpha(kTouch, 1);
  st.PlayAnim(kTouch, [look]() mutable {
    look.Alpha(kBody, 1);
    look.Alpha(kTouch, 0);
    // Both are put back to frame 0 after the touch has played, if they are in the scene.
    for (std::string_view o : {"anm_complex_brokenalarmclock_bolt", "anm_complex_brokenalarmclock_arrow"})
      if (look.p->scene().Exists(o)) look.p->scene().Set(o, plat::Prop::Frame, 0);
    look.st.Lock(false);
  });
}

// A product by click: the clock stays open until the other is taken too.
void ClockViews::TakeFromClock(std::string_view step) {
  StorySteps& st = Steps(kClock);
  // A second click on the same product does nothing.
  if (st.Done(step)) return;
  plat::Scene& s = plat_.scene();
  if (step == kHands) {
    // The angles and the attachment are set before Take runs, so the hands are already turned and
    // joined when they start to move.
    if (s.Exists(kHourHand)) s.Set(kHourHand, plat::Prop::Angle, kHourAngle);
    if (s.Exists(kHandsSprite)) s.Set(kHandsSprite, plat::Prop::Angle, kHandsAngle);
    ReadyHands(s);
  }
  st.Take(step);
  // Asks for the product that was not clicked: after the hands it looks for the bolt piece, and
  // the view is hidden only if that one is gone too.
  if (st.Done(step == kHands ? kBolt1 : kHands))
    if (common_impl* core = ctx::Core(plat_)) core->HideComplexItem();
}

// ---- the broken dog case ----------------------------------------------------------

void ClockViews::UsePart(std::size_t i) {
  const CasePart& part = kParts[i];
  StorySteps& st = Steps(kCase);
  // A part already in, or a drop off its place, is answered as a wrong use and records nothing.
  // The order of the parts is not checked.
  if (st.Done(part.step) || !views_.DropsOn(part.item, part.place)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  // The part is passed on by reference into kParts because Third compares addresses.
  st.RunUse(part.step, part.sound, [look = Case{st, &plat_}, &part](Part done) mutable {
    look.PartIn(part, std::move(done));
  });
}

// Both pieces, on its place; lying loose while the door is shut.
void ClockViews::use_lvl4bolt() {
  StorySteps& st = Steps(kCase);
  Case look{st, &plat_};
  // One piece of the bolt alone is refused, even on the right place.
  if (st.Done(kBoltIn) || !views_.DropsOn("inv_lvl4bolt", kBoltPlace) || !look.BothBoltPieces()) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  // Read once before the step runs, so the sound and the animation follow the same state of the
  // door.
  const bool open = look.DoorOpen();
  st.RunUse(kBoltIn, open ? kNutSound : kLooseSound, [look, open](Part done) mutable {
    if (open)
      look.ScrewBolts(std::move(done), false);
    else
      look.st.Fade(kBoltsLoose, 0, 1, kPartFade, std::move(done));
  });
}

// Only with the bolt, the rod, the pullover and the bone in.
void ClockViews::use_wrenchdogcase() {
  StorySteps& st = Steps(kCase);
  Case look{st, &plat_};
  // DoorOpen stands for the rod, the pullover and the bone together, so a recorded wrench step
  // implies all four earlier ones. get_dogcage and the close rely on that.
  if (st.Done(kWrenchIn) || !st.Done(kBoltIn) || !look.DoorOpen() || !views_.DropsOn("inv_wrench", kWrenchPlace)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  st.RunUse(kWrenchIn, kWrenchSound, [look](Part done) mutable {
    look.Alpha(kWrenchAnim, 1);
    look.st.PlayAnim(kWrenchAnim, std::move(done));
  });
}

void ClockViews::use_dogname() {
  StorySteps& st = Steps(kCase);
  // Neither the door nor the wrench is checked here, so the name may go in before or after the
  // wrench as long as the drop lands.
  if (st.Done(kNameIn) || !views_.DropsOn("inv_dogname", kNamePlace)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  st.RunUse(kNameIn, kNameSound, [st](Part done) mutable {
    st.Fade(kName1, 0, 1, kPartFade);
    st.Fade(kName, 0, 1, kPartFade, std::move(done));
  });
}

void ClockViews::get_dogcage() {
  const StorySteps& st = Steps(kCase);
  // This is a click and not a drop, so an early one is ignored without a wrong-use answer.
  if (!st.Done(kWrenchIn) || !st.Done(kNameIn)) return;
  TakeProduct(kCase, kCage);
}

// ---- closes -----------------------------------------------------------------------

bool ClockViews::Close(std::string_view x) {
  if (x == kClock) {
    // No condition: the first close hands out whatever is left, the hands
    // first, without the turn a click gives them.
    StorySteps& st = Steps(kClock);
    // Tracks whether this close handed out anything: two grants share one pick-up sound, and a
    // later close with nothing left stays silent.
    bool granted = false;
    for (std::string_view step : {kHands, kBolt1}) {
      if (st.Done(step)) continue;
      if (step == kHands) ReadyHands(plat_.scene());
      Grant(kClock, step);
      granted = true;
    }
    if (granted) st.Sound(StorySteps::kGetSound);
    return true;
  }
  if (x == kCase) {
    // The bolt is implied by the wrench.
    const Case look{Steps(kCase), &plat_};
    // A cage already taken is not granted again. The result is true either way, as it only says
    // that the view belongs to this group.
    if (look.Has(kNameIn) && look.DoorOpen() && look.Has(kWrenchIn) && !look.Has(kCage)) {
      Grant(kCase, kCage);
      Steps(kCase).Sound(StorySteps::kGetSound);
    }
    return true;
  }
  return false;
}

// ---- the views in words -----------------------------------------------------------

bool ClockViews::State(std::string_view x, std::vector<std::string>& out) const {
  if (x == kClock) {
    ClockState(out);
    return true;
  }
  if (x == kCase) {
    CaseState(out);
    return true;
  }
  return false;
}

void ClockViews::ClockState(std::vector<std::string>& out) const {
  const StorySteps& st = Steps(kClock);
  std::string ready;
  if (!st.Done(kHands)) ready = "its hands" + AtScreenPoint(plat_, kHandsSprite);
  // With both products left the line joins them with "and"; with one left it names that one alone,
  // and an empty text means the clock is taken apart.
  if (!st.Done(kBolt1)) ready += (ready.empty() ? "" : " and ") + Str("a bolt piece", AtScreenPoint(plat_, kBoltSprite));
  out.push_back(ready.empty() ? std::string("broken alarm clock: taken apart")
                              : "broken alarm clock: " + ready + " can be taken");
}

void ClockViews::CaseState(std::vector<std::string>& out) const {
  const Case look{Steps(kCase), &plat_};
  const bool open = look.DoorOpen();
  std::string in;
  auto add = [&in](std::string_view words) { in += (in.empty() ? "" : ", ") + std::string(words); };
  for (const CasePart& part : kParts)
    if (look.Has(part.step)) add(part.words);
  if (look.Has(kBoltIn)) add(open ? "the bolt, screwed in" : "the bolt, lying loose until the door opens");
  if (look.Has(kWrenchIn)) add("the bolts tightened with the wrench");
  if (look.Has(kNameIn)) add("the dog's name");
  out.push_back(Str("broken dog case: door ", open ? "open" : "closed") +
                ", in: " + (in.empty() ? std::string("nothing yet") : in));
  // With the cage gone the view has nothing more to offer, so the text ends after the first line.
  if (look.Has(kCage)) return;
  if (look.Has(kWrenchIn) && look.Has(kNameIn)) {
    out.push_back("the dog cage is ready and can be taken" + AtScreenPoint(plat_, kCageSprite));
    return;
  }
  std::string takes;
  auto wants = [&takes](const std::string& what) { takes += (takes.empty() ? "" : "; ") + what; };
  for (const CasePart& part : kParts)
    if (!look.Has(part.step)) wants(Str(part.words, AtScreenPoint(plat_, part.place)));
  if (!look.Has(kBoltIn)) wants("the bolt, both pieces" + AtScreenPoint(plat_, kBoltPlace));
  // The wrench's place is given only when use_wrenchdogcase would accept the drop; before that the
  // text names what is still needed.
  if (!look.Has(kWrenchIn))
    wants(look.Has(kBoltIn) && open ? "the wrench" + AtScreenPoint(plat_, kWrenchPlace)
                                    : std::string("the wrench, once the bolt, the rod, the pullover and the bone are in"));
  if (!look.Has(kNameIn)) wants("the dog's name" + AtScreenPoint(plat_, kNamePlace));
  // The list cannot be empty here: the return above covers the wrench and the name both being in,
  // so at least one of them is still wanted.
  out.push_back("it still takes: " + takes);
}

}  // namespace game
