// The gnome close-up: the kid who trades the scoop net for the hat and the
// bracelet for the wooden wolf, and the stone gnome who, given the figurine,
// holds out the magnet and the hammer; both taken, the gnomes leave.
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

// The kid and the stone gnome are two objects with a set of named clips each; the methods below
// choose a clip by which steps are done.
constexpr std::string_view kKid = "anm_gnome_gnome_kid";
constexpr std::string_view kStone = "anm_gnome_gnome";
constexpr std::string_view kGate = "gzz_nearcastle_gnome";
constexpr std::string_view kHammer = "spr_gnome_gnomehammer";
constexpr double kHammerAngle = 1.9326;
// The frame of the stone gnome at which gnome_giving holds him still.
constexpr double kGivingFrame = 31;

std::string Audio(std::string_view name) {
  return std::string("assets/levels/level1/rm_nearcastle/audio/") + std::string(name);
}

// Plays `clip` of `anim` once or in a loop as its clip says; `done` at its
// end, at once when the object or the clip is missing.
void PlayClip(plat::Platform& p, std::string_view anim, std::string_view clip, StorySteps::Part done = nullptr) {
  plat::Scene& s = p.scene();
  if (!s.Exists(anim)) {
    if (done) done();
    return;
  }
  // The object may have been hidden or faded out, so it is made visible and opaque before its clip
  // starts.
  s.SetVisible(anim, true);
  s.Set(anim, plat::Prop::Alpha, 1);
  // A return of 0 means that nothing was started, so `done` is called here instead. It is passed
  // as a copy for that reason: moved into the call, it would be empty when the fallback needs it.
  // Callers can hold a lock across the clip and rely on `done` to release it.
  if (p.anim().PlayClip(anim, clip, done) == 0 && done) done();
}

}  // namespace

void rm_nearcastle::Init_Gnome() {
  // The magnet and the hammer: each part also under its own name, and a
  // second end part (the gnomes gone) once both are taken.
  for (const auto& [step, other] : {std::pair<std::string, std::string>{"get_magnet", "get_gnomehammer"},
                                    std::pair<std::string, std::string>{"get_gnomehammer", "get_magnet"}}) {
    // A step without a row gets no parts at all. What the parts need from the row is copied into
    // them, so they do not hold on to this pointer.
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) continue;
    steps_.On(
        step + "_inv",
        [self = steps_, pp = &plat_, item = row->item, from = row->from, instant = row->instant]() mutable {
          // The item is added to the inventory before the row's instant actions run.
          if (auto* ui = ctx::Ui(*pp)) ui->InventoryItemAdd(item, from, nullptr);
          self.RunActions(instant);
        },
        true);
    steps_.On(
        step + "_end", [self = steps_, room = row->room]() mutable { self.RunActions(room); }, true);
    auto gone = [self = steps_, pp = &plat_, other = other]() mutable {
      // Both takes have to be done. With the hammer taken first, this returns because the magnet
      // is missing; when the magnet follows, both tests pass and the gnomes are removed.
      if (!self.Done("get_magnet") || !self.Done("get_gnomehammer")) return;
      for (std::string_view o : {"anm_gnome_gnome", "spr_nearcastle_gnome_2", "spr_nearcastle_gnome_girl",
                                 "anm_nearcastle_gnome_kid3"})
        self.Delete(o);
      self.Input("spr_gnome_note_small");
      plat::Scene& s = pp->scene();
      // The gate may be absent, and by then the objects above are already deleted, so leaving here
      // skips nothing but the gate.
      if (!s.Exists(kGate)) return;
      s.Set(kGate, plat::Prop::Alpha, 0);
      s.SetActive(kGate, false);
    };
    // Hung on the bare step as well as on _end2. The take methods call _inv and _end but not the
    // bare step, because this part would delete the stone gnome before his leaving clip could
    // play. GnomesLeave calls _end2 after that clip.
    steps_.On(step, gone, true);
    steps_.On(step + "_end2", gone, true);
  }
}

std::string rm_nearcastle::KidIdle() const {
  // Two steps give four tracks, and the pair has to be tested first. With the hat given and the
  // wolf not, the result is func_kid_gnome_02; once the wolf is given too, it is
  // func_kid_gnome_03.
  const bool hat = steps_.Done("use_gnomehat"), wolf = steps_.Done("use_woodenwolf");
  if (hat && wolf) return "func_kid_gnome_03";
  if (hat) return "func_kid_gnome_02";
  if (wolf) return "func_kid_gnome_plaing_on_scoopnet";
  return "func_kid_gnome_01";
}

void rm_nearcastle::PlayKid(std::string_view track, StorySteps::Part done) { PlayClip(plat_, kKid, track, std::move(done)); }

void rm_nearcastle::kid_idle() { PlayKid(KidIdle()); }

std::string rm_nearcastle::StoneTrack() const {
  return steps_.Done("get_stick") ? "func_clk_stone_gnome" : "idle";
}

void rm_nearcastle::gnome_giving() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kStone)) return;
  // The frame channel is stopped first, or a track still running would overwrite the frame set on
  // the next line.
  plat_.anim().Stop(kStone, plat::Channel::Frame);
  s.Set(kStone, plat::Prop::Frame, kGivingFrame);
  s.SetInput(kStone, true);
}

void rm_nearcastle::GnomePreOpen() {
  // Before the first opening GnomeOpen plays its own scene, so no idle is started. After the
  // figurine the kid has been deleted, so there is none to start either.
  if (steps_.Done("opn_gnome") && !steps_.Done("use_gnomegirlfigurine")) kid_idle();
}

// The first opening: the kid plays for the visitor, then the wolf spot shows.
void rm_nearcastle::GnomeOpen() {
  if (steps_.Done("opn_gnome")) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("gnome_open");
  // The lock is held through the scene and released by gnome_open. PlayClip calls its callback
  // even when the kid or the clip is missing, so the release is still reached.
  steps_.Lock(true);
  PlayKid("scene", ctx::Again<rm_nearcastle>(plat_, [](rm_nearcastle& r) { r.gnome_open(); }));
}

void rm_nearcastle::gnome_open() {
  // Marked before the step's parts are called, so that a part which asks finds the opening done.
  steps_.SetDone("opn_gnome");
  steps_.Call("opn_gnome");
  kid_idle();
  steps_.Lock(false);
}

// ---- the kid ---------------------------------------------------------------------------------------

// Once the figurine has freed the stone gnome the kid is gone: its places
// still take drops, and refuse them.
void rm_nearcastle::use_gnomehat() {
  // Read when the hat is dropped. It decides between the clip with the wolf toy and the one with
  // the bracelet, so the kid keeps in his hands what he already has.
  const bool wolf = steps_.Done("use_woodenwolf");
  UseRow(
      "use_gnomehat",
      [this, wolf](StorySteps::Part done) {
        if (wolf) plat_.scene().Set(kKid, plat::Prop::Z, 7);
        PlayKid(wolf ? "func_kid_taking_off_scoopnet_wolftoy" : "func_kid_taking_off_scoopnet_braslet", std::move(done));
      },
      nullptr, steps_.Done("opn_gnome") && !steps_.Done("use_gnomegirlfigurine"));
}

void rm_nearcastle::use_woodenwolf() {
  CmnHub* cmn = Cmn(plat_);
  // UseRow takes one place, while the wolf has two: the row's own and obj_gnome_wolf. The drop is
  // therefore tested by hand here, and RunUse does the rest.
  const StorySteps::Row* row = steps_.FindRow("use_woodenwolf");
  if (!cmn || !row) return;
  const std::string& item = row->item;
  // A wolf dropped on the gate from outside opens the close-up and is not used up. This test comes
  // before the refusal, so such a drop is not counted as wrong.
  if (cmn->ApplyObj(item, row->gate)) {
    cmn->GotoSubRoom(row->zz);
    return;
  }
  const bool on = cmn->ApplyObj(item, row->place) || cmn->ApplyObj(item, "obj_gnome_wolf");
  if (!on || !steps_.Done("opn_gnome") || steps_.Done("use_gnomegirlfigurine")) {
    cmn->WrongApply();
    return;
  }
  const bool hat = steps_.Done("use_gnomehat");
  // The clip depends on whether the kid wears the hat or still has the scoop net.
  steps_.RunUse("use_woodenwolf", row->sound.value_or(""), [this, hat](StorySteps::Part done) {
    PlayKid(hat ? "func_kid_taking_wolfy_hat" : "func_kid_taking_wolfy_scoopnet", std::move(done));
  });
}

void rm_nearcastle::touch_brokenscoopnet() {
  // After the figurine the kid no longer exists, so the touch does nothing, not even its caption.
  if (steps_.Done("use_gnomegirlfigurine")) return;
  const bool wolf = steps_.Done("use_woodenwolf");
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_gnome_use_gnomehat");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_boy1"));
  // The idle is chosen afresh when the clip ends, through KidIdle, and the lock is released after
  // it has started.
  PlayKid(wolf ? "func_clk_kid_gnome_wolf" : "func_kid_gnome_scoopnet", ctx::Again<rm_nearcastle>(plat_, [](rm_nearcastle& r) {
            r.kid_idle();
            r.steps_.Lock(false);
          }));
}

void rm_nearcastle::touch_bracelet() {
  if (steps_.Done("use_gnomegirlfigurine")) return;
  const bool hat = steps_.Done("use_gnomehat");
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_gnome_use_woodenwolf");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_boy"));
  PlayKid(hat ? "func_clk_kid_gnome_05" : "func_clk_kid_gnome_04", ctx::Again<rm_nearcastle>(plat_, [](rm_nearcastle& r) {
            r.kid_idle();
            r.steps_.Lock(false);
          }));
}

// ---- the stone gnome -------------------------------------------------------------------------------

void rm_nearcastle::touch_gnome() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_gnome_use_gnomegirlfigurine");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_stone"));
  // Its current track once, then that track goes on.
  const auto back = ctx::Again<rm_nearcastle>(plat_, [](rm_nearcastle& r) {
    r.steps_.Lock(false);
    PlayClip(r.plat_, kStone, r.StoneTrack());
  });
  const plat::Object* o = plat_.scene().Find(kStone);
  const auto it = o ? o->clips.find(StoneTrack()) : decltype(o->clips.end()){};
  // Without the object, the clip or a positive frame rate there is nothing to time. The last test
  // also keeps a zero out of the division below.
  if (!o || it == o->clips.end() || it->second.fps <= 0) {
    back();
    return;
  }
  const plat::Clip& c = it->second;
  // Both end frames count, hence the 1. A clip from frame 0 to frame 29 at 30 frames a second has
  // 30 frames and lasts 1 second.
  const double seconds = (c.last - c.first + 1) / c.fps;
  if (plat_.anim().Start(kStone, plat::Channel::Frame, {{0, 0, {double(c.first)}}, {seconds, 0, {double(c.last)}}},
                         back) == 0)
    back();
}

void rm_nearcastle::use_gnomegirlfigurine() {
  UseRow("use_gnomegirlfigurine", [this](StorySteps::Part done) {
    // Two clips in a chain: he breaks out of the stone, then holds out his hands. `done` goes to
    // the second, so the use does not end between them.
    PlayClip(plat_, kStone, "func_breaking_stones",
             [self = steps_, pp = &plat_, done = std::move(done)]() mutable {
               // The kid goes between the two clips. From here on the figurine's step being done
               // is what keeps the other methods from playing him.
               self.Delete(kKid);
               PlayClip(*pp, kStone, "func_gnome_giving_hands", std::move(done));
             });
  });
}

// ---- the magnet and the hammer ---------------------------------------------------------------------

void rm_nearcastle::get_magnet() {
  // Marked before anything else, since get_gnomehammer tests this step to decide whether the
  // gnomes leave. If the hammer is still there, the call below takes it silently and starts the
  // leaving; if it was taken earlier, the leaving starts from here. Either order leads to one
  // departure.
  steps_.SetDone("get_magnet");
  steps_.Call("get_magnet_inv");
  steps_.Call("get_magnet_end");
  steps_.Sound(StorySteps::kGetSound);
  if (steps_.Done("get_gnomehammer"))
    GnomesLeave("get_magnet");
  else
    get_gnomehammer(true);
}

void rm_nearcastle::get_gnomehammer(std::optional<bool> silent) {
  plat::Scene& s = plat_.scene();
  // Turned before the _inv part adds the item, so the hammer has its angle by the time it is
  // taken.
  if (s.Exists(kHammer)) s.Set(kHammer, plat::Prop::Angle, kHammerAngle);
  steps_.SetDone("get_gnomehammer");
  steps_.Call("get_gnomehammer_inv");
  steps_.Call("get_gnomehammer_end");
  // An empty `silent` counts as false, so a hammer taken by itself has its sound.
  if (!silent.value_or(false)) steps_.Sound(StorySteps::kGetSound);
  if (steps_.Done("get_magnet")) GnomesLeave("get_gnomehammer");
}

void rm_nearcastle::GnomesLeave(std::string_view step) {
  steps_.Lock(true);
  // The suffix is joined to `step` now, because the view may not last until the clip ends. The
  // lambda carries a copy of steps_ and the platform pointer.
  PlayClip(plat_, kStone, "func_gnomes_leaving_us",
           [self = steps_, pp = &plat_, end2 = std::string(step) + "_end2"]() mutable {
             // The gnomes are removed and the gate switched off while the close-up is still open;
             // then it closes, and the lock goes last.
             self.Call(end2);
             if (auto* shell = pp->modules().Get<common>("common")) shell->CloseSubRoom();
             self.Lock(false);
           });
}

}  // namespace game
