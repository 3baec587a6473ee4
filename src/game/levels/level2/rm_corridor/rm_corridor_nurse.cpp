// The nurse's close-up: her first look, and the pills that put her to sleep
// and are done only once their video has run or been skipped.
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

// Names the step's record and row, and is also the stem of the calls ending in _inv, _beg and
// _end.
constexpr std::string_view kStep = "use_lvl2sleepingpills";
constexpr std::string_view kNurseAnim = "anm_nurse_nurse";
constexpr std::string_view kPills = "anm_nurse_sleepingpills";
constexpr double kAsleepFrame = 300;
constexpr std::string_view kPillsMusic = "assets/levels/level2/rm_corridor/audio/aud_mermaidsward_mus";
constexpr std::string_view kPillsTrack = "assets/levels/level2/rm_corridor/audio/aud_mermaidsward";
constexpr std::string_view kPillsVoice = "assets/levels/level2/rm_corridor/audio/aud_mermaidsward_voc";

}  // namespace

void rm_corridor::InitNurse() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  // Only looks the table up, so InitSubroom has to define the close-ups before it calls this.
  CloseUp* zz = sr->Find(kNurse);
  if (!zz) return;
  zz->PreOpen = [this] { NursePreOpen(); };
  zz->Open = [this] { NurseOpen(); };
  // Out of view she rests on the loop's first frame, as a load leaves her.
  zz->Close = [this] {
    // This handler takes the place of the one InitSubroom gave every close-up, so it has to hide
    // the note itself.
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
    if (!steps_.Done(kStep) || !plat_.scene().Exists(kNurseAnim)) return;
    // The running clip would move the frame on again, so it stops before the frame is set.
    plat_.anim().Stop(kNurseAnim, plat::Channel::Frame);
    plat_.scene().Set(kNurseAnim, plat::Prop::Frame, kAsleepFrame);
  };
}

void rm_corridor::NursePreOpen() {
  // Held from before the close-up is seen until `seen` runs in NurseOpen.
  if (!steps_.Done("opn_nurse")) steps_.Lock(true);
  if (steps_.Done(kStep) && plat_.scene().Exists(kNurseAnim)) plat_.anim().PlayClip(kNurseAnim, "func_nurse_anm");
}

// Her look plays once, the first time she is seen, with input locked.
void rm_corridor::NurseOpen() {
  if (steps_.Done("opn_nurse")) return;
  // Marked before the clip plays, so leaving during it does not bring the look back.
  steps_.SetDone("opn_nurse");
  auto seen = [self = steps_]() mutable {
    self.Lock(false);
    self.Call("opn_nurse");
  };
  // A result of 0 is taken as no clip to wait for. `seen` then runs directly, since otherwise the
  // lock from NursePreOpen would stay.
  if (!plat_.scene().Exists(kNurseAnim) || plat_.anim().PlayClip(kNurseAnim, "play", seen) == 0) seen();
}

void rm_corridor::use_lvl2sleepingpills() {
  const StorySteps::Row* row = steps_.FindRow(kStep);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const std::string name(kStep);
    steps_.Call(name + "_inv");
    steps_.Call(name + "_beg");
    // Stays locked through the pill sequence and the sleep clip; PillsVideo releases it.
    steps_.Lock(true);
    if (const StorySteps::Row* r = steps_.FindRow(kStep); r && r->sound) steps_.Sound(*r->sound);
    // While the pills go in she is cut to her upper half.
    plat::Scene& s = plat_.scene();
    // PillsFallAsleep puts only the crop width back to 0; the other three values stay as set here.
    if (s.Exists(kNurseAnim)) {
      s.Set(kNurseAnim, plat::Prop::CropX, -150);
      s.Set(kNurseAnim, plat::Prop::CropY, -350);
      s.Set(kNurseAnim, plat::Prop::CropW, 500);
      s.Set(kNurseAnim, plat::Prop::CropH, 500);
    }
    steps_.PlaySequence(kStep, ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.PillsFallAsleep(); }));
  });
}

void rm_corridor::PillsFallAsleep() {
  steps_.Delete(kPills);
  plat::Scene& s = plat_.scene();
  auto asleep = ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.PillsVideo(); });
  // With no nurse, or no clip to play, the chain goes straight on to the video, so the lock is
  // still released.
  if (!s.Exists(kNurseAnim)) {
    asleep();
    return;
  }
  s.Set(kNurseAnim, plat::Prop::CropW, 0);
  if (plat_.anim().PlayClip(kNurseAnim, "func_nurse_sleep", asleep) == 0) asleep();
}

void rm_corridor::PillsVideo() {
  // Unlocks before the hub test, so the early return cannot leave input locked.
  steps_.Lock(false);
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv();
  // Her sleeping loop starts along with the video, so she is already in it when the picture
  // returns.
  if (plat_.scene().Exists(kNurseAnim)) plat_.anim().PlayClip(kNurseAnim, "func_nurse_anm");
  cmn->PlayAudio("mus", kPillsMusic, 0, false, 15);
  cmn->PlayFullscreenVideo(kPillsVideo, ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.PillsDone(); }),
                           kPillsTrack, kPillsVoice, 1, 3.5, false, true, true);
}

void rm_corridor::PillsDone() {
  // The step counts as done only here, unlike the huntsman's, which is marked before his video. A
  // game left earlier in the chain still has the pills to give.
  steps_.SetDone(kStep);
  steps_.Call(std::string(kStep) + "_end");
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->ShowBbt("corridor_after_mermaidsward");
    // Brings back the corridor's ambience, which PillsVideo stopped.
    cmn->PlayAudio("env", kEnv);
  }
}

}  // namespace game
