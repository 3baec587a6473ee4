// The grounds themselves: the arrival, the bridge video, the pond and the
// morph of collectable 3.
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"

#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDir = "assets/levels/level1/rm_nearcastle/";
constexpr std::string_view kAudio = "assets/levels/level1/rm_nearcastle/audio/";
constexpr std::string_view kTrack4 = "assets/levels/common/audio/aud_track4_mus_env";
constexpr std::string_view kLook1 = "spr_col_3_1";
constexpr std::string_view kLook2 = "spr_col_3_2";
constexpr std::string_view kFishVideo = "vid_pond_use_fish";

std::string Audio(std::string_view name) { return std::string(kAudio) + std::string(name); }

}  // namespace

// The ops are bound at construction, while the rows they work from are loaded later, in InitSteps.
// Code that needs a row, such as Init_Gnome, therefore has to run after Load and not from here.
rm_nearcastle::rm_nearcastle(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_nearcastle::RegisterOps() {
  // The string is the name an op is called by, so it must stay as it is even if the method behind
  // it is renamed. The live steps are bound under their own names in InitSteps.
  Bind("clk_nearcastlefirst", &rm_nearcastle::clk_nearcastlefirst);
  Bind("use_coals", &rm_nearcastle::use_coals);
  Bind("use_yingyangfish", &rm_nearcastle::use_yingyangfish);
  Bind("touch_salamander_1", &rm_nearcastle::touch_salamander_1);
  Bind("show_note", &rm_nearcastle::show_note);
  Bind("hide_note", &rm_nearcastle::hide_note);
  Bind("gnome_open", &rm_nearcastle::gnome_open);
  Bind("use_gnomehat", &rm_nearcastle::use_gnomehat);
  Bind("use_woodenwolf", &rm_nearcastle::use_woodenwolf);
  Bind("use_gnomegirlfigurine", &rm_nearcastle::use_gnomegirlfigurine);
  Bind("get_magnet", &rm_nearcastle::get_magnet);
  Bind("get_gnomehammer", &rm_nearcastle::get_gnomehammer);
  Bind("touch_brokenscoopnet", &rm_nearcastle::touch_brokenscoopnet);
  Bind("touch_bracelet", &rm_nearcastle::touch_bracelet);
  Bind("touch_gnome", &rm_nearcastle::touch_gnome);
  Bind("kid_idle", &rm_nearcastle::kid_idle);
  Bind("gnome_giving", &rm_nearcastle::gnome_giving);
  Bind("use_flower", &rm_nearcastle::use_flower);
  Bind("use_lovesymbol", &rm_nearcastle::use_lovesymbol);
  Bind("touch_lianas", &rm_nearcastle::touch_lianas);
  Bind("touch_bird", &rm_nearcastle::touch_bird);
  Bind("box_look", &rm_nearcastle::box_look);
  // A close-up emptied for good: its gate unseen and switched off.
  Bind("gate_off", [this](const std::string& gate) {
    plat::Scene& s = plat_.scene();
    // An absent gate counts as already off, so the op can be repeated.
    if (!s.Exists(gate)) return;
    s.Set(gate, plat::Prop::Alpha, 0);
    s.SetActive(gate, false);
  });
  // An idle loop, when its object is still there (a take may have flown off with it).
  Bind("loop", [this](const std::string& anim) {
    if (plat_.scene().Exists(anim)) steps_.PlayAnim(anim);
  });
  Bind("offer_rating", [this] { plat_.mobile().OfferRating(); });
  Bind("set_picture", [this](const std::string& object, const std::string& path) {
    if (plat_.scene().Exists(object)) plat_.scene().SetResource(object, path);
  });
}

void rm_nearcastle::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  Init_Subroom();
  InitSteps();
}

void rm_nearcastle::InitSteps() {
  steps_.Load(kPath);
  // The rows must be loaded before LiveSteps can list them. Each lambda captures its step by
  // value, since the loop's reference does not outlive the pass.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // Comes after Load because it looks up the magnet's and the hammer's rows and skips a step whose
  // row it can't find.
  Init_Gnome();
}

void rm_nearcastle::Init_Subroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& pond = sr->Define("zz_pond");
  pond.PreOpen = [this] { PondPreOpen(); };
  CloseUp& gnome = sr->Define("zz_gnome");
  gnome.PreOpen = [this] { GnomePreOpen(); };
  gnome.Open = [this] { GnomeOpen(); };
  // A note left open must not outlast its close-up, so closing hides it. The lambda needs no more
  // than the platform pointer and looks the hub up when it runs.
  gnome.Close = [pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->HideNote(0);
  };
  CloseUp& summer = sr->Define("zz_summerhouse");
  summer.Open = [this] { SummerhouseOpen(); };
  summer.PreClose = [this] { SummerhousePreClose(); };
  summer.Close = [pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->HideNote(0);
  };
}

void rm_nearcastle::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // On the first entry the room is locked before it is shown, and opn_nearcastle lets go of the
  // lock. The two tests must stay on the same step, or the lock would be taken with nothing to
  // release it.
  if (!steps_.Done("opn_nearcastle")) steps_.Lock(true);
  // The morph runs while collectable 3 can still be taken; once it can't, the two pictures are
  // left alone.
  if (cmn->IsCollectableAvailible(3)) AnimMorphObject();
}

void rm_nearcastle::Open() { opn_nearcastle(); }

// The first entry only: the teleport ran the arrival's instant part already
// (and every chapter load runs it again once this is marked).
void rm_nearcastle::opn_nearcastle() {
  if (steps_.Done("opn_nearcastle")) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  // Marked before the caption, the voice and the diary page, so a second Open returns at the top
  // and adds none of them again.
  steps_.SetDone("opn_nearcastle");
  cmn->ShowDlgBbt("nearcastle_open_voice", 1);
  cmn->PlayAudio("voc", Audio("aud_cat_dlg_3_1_voc"));
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(4);
}

// ---- the man on the bridge ------------------------------------------------------------------

void rm_nearcastle::clk_nearcastlefirst() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // The arrival's voice may still be speaking when the man is clicked. It is stopped here so that
  // it does not talk over the video's own voice track.
  if (cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, 0.5);
  // The click place goes first, so the video can't be started a second time from it.
  steps_.Delete("obj_nearcastle_clk_nearcastlefirst");
  cmn->StopAllEnv();
  // The step is marked before the video starts, but its parts are called when the video ends.
  // Progress is thus on record while the film runs, and the grounds change after it.
  steps_.SetDone("clk_nearcastlefirst");
  cmn->PlayFullscreenVideo(std::string(kDir) + "vid_manonbridge",
                           ctx::Again<rm_nearcastle>(plat_,
                                                     [](rm_nearcastle& r) {
                                                       CmnHub* c = Cmn(r.plat_);
                                                       if (!c) return;
                                                       // Runs after the video: the step's parts, the
                                                       // caption, then the music and the environment loop.
                                                       // The loop has to be started again here because
                                                       // StopAllEnv ended it before the film.
                                                       r.steps_.Call("clk_nearcastlefirst");
                                                       c->ShowBbt("castlegate_open");
                                                       c->PlayAudio("mus", kTrack4);
                                                       c->PlayAudio("env", kEnv);
                                                     }),
                           Audio("aud_manonbridge"), Audio("aud_manonbridge_voc"));
}

// ---- the pond ---------------------------------------------------------------------------------

void rm_nearcastle::PondPreOpen() {
  // Once the salamander is taken there is nothing to animate. Before that the two tests add up:
  // after the rod alone the second salamander track plays, and after the coals the fire plays as
  // well.
  if (steps_.Done("get_salamander")) return;
  if (steps_.Done("use_fishingrod")) steps_.PlayAnim("anm_pond_salamander_2");
  if (steps_.Done("use_coals")) steps_.PlayAnim("anm_pond_salamander_fire");
}

// Shared path of the use ops. It looks up the row, wraps `play` and `after` in a call to RunUse,
// and gives that to DropOn with the row's item, place, gate and close-up. Without a row the drop
// is ignored. `condition` is worked out by the caller at the moment of the drop, so it reflects
// the steps done so far.
void rm_nearcastle::UseRow(std::string_view step, StorySteps::Play play, StorySteps::Part after, bool condition) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  const std::string name(step);
  const std::string sound = row->sound.value_or("");
  // The run owns copies of the name, the sound and steps_, because `step` is a view and the row
  // pointer is not kept. A row without a sound passes an empty string.
  StorySteps::Part run = [self = steps_, name, sound, play = std::move(play), after = std::move(after)]() mutable {
    self.RunUse(name, sound, play, after);
  };
  // Before its condition the place takes the item as any other wrong place does.
  if (!condition)
    run = [pp = &plat_] {
      if (CmnHub* c = Cmn(*pp)) c->WrongApply();
    };
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, run);
}

// The fire takes two seconds to catch, while the coals glow.
void rm_nearcastle::use_coals() {
  UseRow("use_coals",
         [self = steps_, pp = &plat_](StorySteps::Part done) mutable {
           // The timer and the sequence start together, and `done` belongs to the sequence alone.
           // The fire starts at 2 seconds and its fade takes 0.5, so it is fully seen at 2.5
           // seconds, whether or not the step has ended by then.
           pp->scene().TimerStart("tmr_pond_timer", 2, [self]() mutable {
             self.PlayAnim("anm_pond_salamander_fire");
             self.Fade("anm_pond_salamander_fire", 0, 1, 0.5);
           });
           self.PlaySequence("use_coals", std::move(done));
         },
         nullptr, steps_.Done("use_fishingrod"));
}

// The fish goes back into the pond and the ruby heart comes up.
void rm_nearcastle::use_yingyangfish() {
  const StorySteps::Row* row = steps_.FindRow("use_yingyangfish");
  if (!row) return;
  // UseRow is not used here because a video stands where the animation would be. The callback does
  // the stages by hand: the _inv and _beg parts, lock, sound, video, then `end`.
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const StorySteps::Row* r = steps_.FindRow("use_yingyangfish");
    steps_.Call("use_yingyangfish_inv");
    steps_.Call("use_yingyangfish_beg");
    steps_.Lock(true);
    if (r && r->sound) steps_.Sound(*r->sound);
    plat::Scene& s = plat_.scene();
    // The one way out of the lock. It hands out the ruby heart, marks the fish as used and calls
    // the _end part, so each path below has to reach it.
    auto end = ctx::Again<rm_nearcastle>(plat_, [](rm_nearcastle& m) {
      m.steps_.Lock(false);
      m.steps_.PlayStep("get_rubyheart");
      m.steps_.SetDone("use_yingyangfish");
      m.steps_.Call("use_yingyangfish_end");
    });
    // With no video object the step still finishes: the player gets the heart without the film and
    // the lock is released.
    if (!s.Exists(kFishVideo)) {
      end();
      return;
    }
    s.Attach(kFishVideo, "zz_pond");
    s.SetVisible(kFishVideo, true);
    steps_.Fade(kFishVideo, 0, 1, 0.2);
    // If the video does not start, `end` is called directly, since otherwise the room would stay
    // locked and the heart would not come up.
    if (!plat_.video().Play(kFishVideo, end)) end();
  });
}

// ---- touches ------------------------------------------------------------------------------------

void rm_nearcastle::TouchSwap(std::string_view caption, std::string_view sound, std::string_view idle,
                              std::string_view touch) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  cmn->ShowBbt(caption);
  steps_.Lock(true);
  steps_.Sound(sound);
  // The idle is stopped as well as made transparent, so the two animations do not run over each
  // other.
  plat_.anim().StopAll(idle);
  s.Set(idle, plat::Prop::Alpha, 0);
  // The names are copied into strings because the views may be gone by the time the touch ends.
  // Both objects are looked up again then, as either may have been deleted meanwhile.
  steps_.PlayAnim(touch, [self = steps_, pp = &plat_, idle = std::string(idle), touch = std::string(touch)]() mutable {
    self.Lock(false);
    if (pp->scene().Exists(touch)) pp->scene().Set(touch, plat::Prop::Alpha, 0);
    if (pp->scene().Exists(idle)) self.PlayAnim(idle);
  });
}

void rm_nearcastle::touch_salamander_1() {
  TouchSwap("obj_pond_use_fishingrod", Audio("aud_xx_lizard"), "anm_pond_salamander_1", "anm_pond_salamander_1_touch");
}

// ---- the notes ------------------------------------------------------------------------------------

void rm_nearcastle::show_note(const std::string& note) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowNote(note);
}

void rm_nearcastle::hide_note() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(1);
}

// ---- collectable 3 ------------------------------------------------------------------------------

void rm_nearcastle::AnimMorphObject() { steps_.Morph(kLook1, kLook2); }

}  // namespace game
