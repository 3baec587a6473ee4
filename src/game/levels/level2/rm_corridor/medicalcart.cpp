// The medical cart's steps that compute (see medicalcart.h).
#include "game/levels/level2/rm_corridor/medicalcart.h"

#include <string>
#include <utility>

#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;
using Part = StorySteps::Part;

// Runs the medical cart's steps that need more than a table row: the drops of amulet, screwdriver,
// powder and brush, the cart's roll and the dusting of the keypad. A drop handler first tests
// where the item landed and which steps are done, then hands the room a lambda that plays the
// motion and passes on a done callback, which the last motion in the chain has to receive. The
// parts registered in Subscribe put the scene into the state the finished steps call for,
// whichever of powder and brush came first. Init must run before the handlers do anything, since
// they return while the room pointer is null.
constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";
constexpr std::string_view kClick = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kBrushSound = "assets/levels/level2/rm_corridor/audio/aud_use_brush";
constexpr std::string_view kBrushArea = "obj_medicalcart_use_powderbrush";
constexpr std::string_view kPowderOnSafe = "spr_medicalcart_powder";
// A place where the powder may be dropped; the object that is shown, faded and deleted is
// kLyingBrush, whose name differs only in its prefix.
constexpr std::string_view kBrushOnSafe = "spr_medicalcart_powder_brush";
constexpr std::string_view kLyingBrush = "obj_medicalcart_powder_brush";
constexpr std::string_view kBrushing = "anm_medicalcart_use_powder_brush";
constexpr std::string_view kCart = "obj_medicalcart_cart";
constexpr std::string_view kDrawer = "obj_medicalcart_brain_drawer";
constexpr std::string_view kClosetGate = "gzz_clothesroom_maidsclothes";
constexpr std::string_view kClosetZz = "zz_maidsclothes";

}  // namespace

medicalcart_view::medicalcart_view(plat::Platform& p)
    : plat_(p), store_(p, std::string(kStoreRoom)), st_(medicalcart_keypad::StartConditions()),
      self_(std::make_shared<medicalcart_view*>(this)) {}

// The parts made by Later hold a weak reference to this cell. One that is still running may keep
// the cell itself alive, so the pointer inside is cleared as well, and later parts find null and
// do nothing.
medicalcart_view::~medicalcart_view() { *self_ = nullptr; }

// Wraps a call on the view so that it can be stored or delayed: when it runs it looks the view up
// through the shared cell, and does nothing if the view has gone.
Part medicalcart_view::Later(std::function<void(medicalcart_view&)> f) const {
  return [w = std::weak_ptr<medicalcart_view*>(self_), f = std::move(f)] {
    if (auto s = w.lock(); s && *s) f(**s);
  };
}

// The room pointer is set first because Subscribe reaches the room through Room(), which
// dereferences it unchecked.
void medicalcart_view::Init(StorySteps& room, std::string_view path) {
  room_ = &room;
  st_ = medicalcart_keypad::StartConditions();
  // The screwdriver's use in the store room: its parts wait for that room.
  store_.LoadValue(StorySteps::SideTable(plat_, path, "clothesroom_steps"), std::string(path) + ".json (store room)");
  Subscribe();
  KeypadInit();
}

void medicalcart_view::Subscribe() {
  StorySteps& s = Room();
  // The screwdriver stays in the bar until both its uses are done; at a
  // load both run, and the second finds it gone already.
  const auto remove = [this](std::string_view other) {
    // The name is copied into a string because the stored part outlives this call and must not
    // depend on the caller's view.
    return Later([other = std::string(other)](medicalcart_view& v) { v.RemoveScrewdriver(other); });
  };
  // Each use checks the opposite one: the cart's use asks whether the closet's is done, and the
  // closet's asks about the cart's, so whichever is done second removes the item.
  s.On(kAtCart, remove(kAtCloset), false);
  s.On("use_screwdriver_inv1", remove(kAtCloset), false);
  store_.On(kAtCloset, remove(kAtCart), false);
  store_.On("use_screwdriver_inv2", remove(kAtCart), false);

  // Whichever of powder and brush comes second dusts the keypad.
  const Part powder_beg = Later([](medicalcart_view& v) { v.PowderBeg(); });
  const Part brush_beg = Later([](medicalcart_view& v) { v.BrushBeg(); });
  const Part brush_end = Later([](medicalcart_view& v) { v.BrushEnd(); });
  const Part dusted = Later([](medicalcart_view& v) { v.Dusted(); });
  s.On(kPowder, powder_beg, true);
  s.On(std::string(kPowder) + "_beg", powder_beg, true);
  s.On(kBrush, brush_beg, true);
  s.On(std::string(kBrush) + "_beg", brush_beg, true);
  s.On(kBrush, brush_end, true);
  s.On(std::string(kBrush) + "_end", brush_end, true);
  // Registered for both steps because either may be the second; Dusted itself returns until both
  // are done.
  for (std::string_view step : {kPowder, kBrush}) {
    s.On(step, dusted, true);
    s.On(std::string(step) + "_end", dusted, true);
  }

  // The third leg lights the broken spider's star, unless the legs are on it already.
  s.On(
      "get_spiderleg3",
      [pp = &plat_] {
        // Works from the platform pointer alone, so it needs no Later guard. A missing hub, a
        // failed leg check or legs already used leave the star as it is.
        Hubs* h = HubsOf(*pp);
        if (!h || !h->cmn.CheckMultiObject("spiderleg", 3) || h->cmn.IsEventDone("use_spiderleg")) return;
        if (pp->scene().Exists("inv_brokenspider_star_light"))
          pp->scene().Set("inv_brokenspider_star_light", plat::Prop::Alpha, 1);
      },
      false);
}

bool medicalcart_view::Playable() const {
  return room_ && room_->Done(kPowder) && room_->Done(kBrush) && !room_->Done(kRecord);
}

// ---- pieces ---------------------------------------------------------------------------------

void medicalcart_view::Fade(std::string_view o, double from, double to, double seconds, Part done) {
  // Two keys make the fade: from 0 to 1 in 0.3 seconds becomes {0, 0} and {0.3, 1}.
  Keys(o, {{0, from}, {seconds, to}}, 0, std::move(done));
}

// A chain whose track cannot start (its object missing) goes on at once,
// so nothing stays locked.
void medicalcart_view::Keys(std::string_view o, std::vector<std::pair<double, double>> keys, int ease, Part done) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(o)) {
    plat_.trace().Seam("no scene object " + std::string(o));
    if (done) done();
    return;
  }
  std::vector<plat::Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, ease, {v}});
  // Sets the first key's value at once, so the object does not show its old alpha until the track
  // takes over. The list must not be empty, as front() is read unchecked.
  s.Set(o, plat::Prop::Alpha, keys.front().second);
  // A result of 0 means no track was started, so done is called here instead. It is passed as a
  // copy for that reason; moving it would leave nothing to call.
  if (plat_.anim().Start(o, plat::Channel::Alpha, std::move(k), done) == 0 && done) done();
}

void medicalcart_view::Move(std::string_view o, plat::Point from, plat::Point to, double seconds, int ease,
                            Part done) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(o)) {
    plat_.trace().Seam("no scene object " + std::string(o));
    if (done) done();
    return;
  }
  // Puts the object at the starting point before the track begins, so that it does not show at its
  // old place first.
  s.SetPos(o, from.x, from.y);
  if (plat_.anim().Start(o, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, ease, {to.x, to.y}}}, done) ==
          0 &&
      done)
    done();
}

// ---- the brain drawer -----------------------------------------------------------------------------

void medicalcart_view::use_brainamulet() {
  if (!room_) return;
  const StorySteps::Row* row = Room().FindRow("use_brainamulet");
  if (!row) {
    plat_.trace().Seam("no step use_brainamulet in the corridor's table");
    return;
  }
  Room().DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    // Looks the row up again instead of holding the outer pointer; a missing row or sound gives an
    // empty name.
    const StorySteps::Row* r = Room().FindRow("use_brainamulet");
    const std::string sound = r && r->sound ? *r->sound : std::string();
    // The amulet glows in the lock, then the drawer slides out with what it holds.
    Room().RunUse("use_brainamulet", sound, [this](Part done) {
      // done is handed on to the drawer's slide, so the use is not reported finished while the
      // drawer still has to move.
      Room().PlaySequence("use_brainamulet", Later([done](medicalcart_view& v) {
                            v.Room().Show("obj_medicalcart_switch");
                            v.Move(kDrawer, {0, 0}, {60, 27}, 1, 0, done);
                          }));
    });
  });
}

// Its row has a handler of its own: the step-rows check plays it before the
// amulet is used, where no row of the chapter's list stands.
void medicalcart_view::touch_brain_drawer() {
  if (room_) Room().PlayStep("touch_brain_drawer");
}

// ---- the screwdriver ----------------------------------------------------------------------------

void medicalcart_view::RemoveScrewdriver(std::string_view other) {
  if (!room_ || !Room().Done(other)) return;
  if (auto* in = plat_.modules().Get<interface>("interface")) in->InventoryItemRemove(kScrewdriver);
}

void medicalcart_view::use_screwdriver() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !room_) return;
  const StorySteps::Row* cart = Room().FindRow(kAtCart);
  const StorySteps::Row* closet = store_.FindRow(kAtCloset);
  // Only traced, not a reason to stop: both gates still work without the rows, and the tests below
  // check each row before using its place.
  if (!cart || !closet) plat_.trace().Seam("no step of the screwdriver's two uses in the corridor's tables");
  const std::string item(kScrewdriver);
  // A drop on the gate just opens the close-up; no step is played and the item still has to be
  // used inside.
  if (cmn->ApplyObj(item, kGate)) {
    cmn->GotoSubRoom(kZz);
    return;
  }
  // The place is tested last, so the wheel takes the screwdriver only after the screw is in and
  // while this use is still open.
  if (cart && Room().Done("use_screw") && !Room().Done(kAtCart) && cmn->ApplyObj(item, cart->place)) {
    Room().PlayStep(kAtCart);
    return;
  }
  if (cmn->ApplyObj(item, kClosetGate)) {
    cmn->GotoSubRoom(kClosetZz);
    return;
  }
  // This step belongs to the store room's table, so it is checked and played through store_ and
  // not through the corridor's steps.
  if (closet && !store_.Done(kAtCloset) && cmn->ApplyObj(item, closet->place)) {
    store_.PlayStep(kAtCloset);
    return;
  }
  cmn->WrongApply();
}

// ---- the cart rolled aside ------------------------------------------------------------------------

void medicalcart_view::clk_cartrollsaway() {
  if (!room_ || !Room().Done(kAtCart) || Room().Done("clk_cartrollsaway")) return;
  const StorySteps::Row* row = Room().FindRow("clk_cartrollsaway");
  const std::string sound = row && row->sound ? *row->sound : std::string();
  Room().RunClick("clk_cartrollsaway", sound, [this](Part done) {
    // The wheels turn while it rolls.
    Keys("spr_medicalcart_wheel_1", {{0, 1}, {0.5, 0}, {1, 1}, {1.5, 0}}, 0);
    // Runs opposite to the first wheel picture: at 0.5 seconds the first is at 0 and this one at
    // 1, at 1 second the reverse. Both end at 1.5 seconds, together with the roll.
    Keys("spr_medicalcart_wheel_2", {{0, 0}, {0.5, 1}, {1, 0}, {1.5, 1}}, 0);
    // The roll alone carries done; giving it to the wheels as well would finish the click more
    // than once.
    Move(kCart, {0, 0}, {140, -47}, 1.5, 3, std::move(done));
  });
}

// ---- the powder and the brush ---------------------------------------------------------------------

void medicalcart_view::PowderBeg() {
  // With the brush already used, the powder is the second item and the shared drop area has no
  // more to take. Otherwise it must stay for the brush.
  if (Room().Done(kBrush)) Room().Delete(kBrushArea);
}

void medicalcart_view::BrushBeg() {
  if (Room().Done(kPowder)) Room().Delete(kBrushArea);
}

// The brush laid on the safe, waiting for the powder.
void medicalcart_view::BrushEnd() {
  // With the powder already there, Dusted sets the final look, and a lying brush must not appear.
  if (Room().Done(kPowder) || !Room().Done(kBrush)) return;
  Room().Show(kLyingBrush);
  Room().Show("spr_corridor_medcart_powder_brush");
}

// Both on the safe: the keypad shows the dust and takes clicks.
void medicalcart_view::Dusted() {
  if (!Room().Done(kPowder) || !Room().Done(kBrush)) return;
  StorySteps& s = Room();
  s.Delete(kLyingBrush);
  s.Delete("spr_corridor_medcart_powder_brush");
  s.Delete(kBrushArea);
  s.Show(kBrushing);
  // The frame track is stopped before the frame is set, since a running one would move the picture
  // on from it.
  plat_.anim().Stop(kBrushing, plat::Channel::Frame);
  if (plat_.scene().Exists(kBrushing)) plat_.scene().Set(kBrushing, plat::Prop::Frame, 400);
  s.Input(kGame);
  s.Show("spr_corridor_medcart_safe_powder");
}

// The brushing: the animation fades in, then plays with its sound.
void medicalcart_view::Brush(Part done) {
  // Made visible before the fade, because alpha alone does not show a hidden object. done goes to
  // the animation and not to the fade, so the use lasts until the brushing has played.
  if (plat_.scene().Exists(kBrushing)) plat_.scene().SetVisible(kBrushing, true);
  Fade(kBrushing, 0, 1, 0.3, Later([done](medicalcart_view& v) {
         v.Room().Sound(kBrushSound);
         v.Room().PlayAnim(kBrushing, done);
       }));
}

void medicalcart_view::Dust(bool brush_first, Part done) {
  if (!brush_first) {
    Fade(kPowderOnSafe, 0, 1, 0.3, std::move(done));
    return;
  }
  // The powder first settles, then the lying brush gives way to the brushing.
  Keys(kPowderOnSafe, {{0, 0}, {0.3, 1}, {0.6, 1}}, 0, Later([done](medicalcart_view& v) {
         // This fade carries no callback and runs beside the 0.3 second fade-in of the brushing,
         // so one picture replaces the other.
         v.Fade(kLyingBrush, 1, 0, 0.3);
         v.Brush(done);
       }));
}

void medicalcart_view::use_powder() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !room_) return;
  const std::string item = "inv_powder";
  if (cmn->ApplyObj(item, kGate)) {
    cmn->GotoSubRoom(kZz);
    return;
  }
  // The powder may land on the empty area or on the brush already lying there; a second use or
  // another place counts as a wrong drop.
  if (Room().Done(kPowder) || !(cmn->ApplyObj(item, kBrushArea) || cmn->ApplyObj(item, kBrushOnSafe))) {
    cmn->WrongApply();
    return;
  }
  // Read before the use starts and captured by value, so the order is settled for the whole
  // motion.
  const bool brush_first = Room().Done(kBrush);
  Room().RunUse(kPowder, kClick, [this, brush_first](Part done) { Dust(brush_first, std::move(done)); });
}

void medicalcart_view::use_powderbrush() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !room_) return;
  const std::string item = "inv_powderbrush";
  if (cmn->ApplyObj(item, kGate)) {
    cmn->GotoSubRoom(kZz);
    return;
  }
  if (Room().Done(kBrush) || !(cmn->ApplyObj(item, kBrushArea) || cmn->ApplyObj(item, kPowderOnSafe))) {
    cmn->WrongApply();
    return;
  }
  // With the powder down, the brush goes straight to the brushing; otherwise it is only laid on
  // the safe, and Dust plays the brushing when the powder follows.
  if (Room().Done(kPowder)) {
    Room().RunUse(kBrush, "", [this](Part done) { Brush(std::move(done)); });
    return;
  }
  Room().RunUse(kBrush, kClick, [this](Part done) {
    if (plat_.scene().Exists(kLyingBrush)) plat_.scene().SetVisible(kLyingBrush, true);
    Fade(kLyingBrush, 0, 1, 0.3, std::move(done));
  });
}

}  // namespace game
