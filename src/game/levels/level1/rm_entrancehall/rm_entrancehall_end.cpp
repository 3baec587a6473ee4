// The end of the chapter: the hall gate fades the room to black, the outro
// plays, and the game goes on to chapter 2. A start that finds the end under
// way plays the outro again and goes on.
#include <string>

#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/widget_ids.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kOutro = "assets/levels/level1/rm_entrancehall/vid_lvl1outro";
constexpr std::string_view kGates = "obj_entrancehall_gates";

}  // namespace

// The part of the end, live and at every load: the room black, its gates gone.
void rm_entrancehall::EndLook() {
  plat::Scene& s = plat_.scene();
  if (s.Exists(kGates)) {
    s.SetInput(kGates, false);
    s.SetActive(kGates, false);
    s.SetVisible(kGates, false);
  }
  if (s.Exists(kRoom)) s.SetColor(kRoom, 0, 0, 0);
}

void rm_entrancehall::PlayOutro() {
  if (steps_.Done(kEnd)) return;
  // Marked from the fade on: the outro never starts twice in one start.
  steps_.SetDone(kEnd);
  steps_.Lock(true);
  auto faded = ctx::Again<rm_entrancehall>(plat_, [](rm_entrancehall& r) { r.Outro(true); });
  if (!plat_.scene().Exists(kRoom) ||
      plat_.anim().Start(kRoom, plat::Channel::Color, {{0, 0, {1, 1, 1}}, {kFadeSeconds, 0, {0, 0, 0}}}, faded) == 0)
    faded();
}

// `live`: the end's part runs at the video's end, so the room stays black;
// a start that found the end done has run it already.
void rm_entrancehall::Outro(bool live) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kOutro,
                           [pp = &plat_, self = steps_, live]() mutable {
                             if (live) self.Call(kEnd);
                             ChapterSwitch(*pp);
                           },
                           std::string(kAudio) + "aud_outro_lvl1", std::string(kAudio) + "aud_outro_lvl1_voc");
}

// The switch is asked first; the two fields written after it are saved with
// the profile when the switch runs.
void rm_entrancehall::ChapterSwitch(plat::Platform& p) {
  CmnHub* cmn = Cmn(p);
  if (!cmn) return;
  cmn->LevelSwitch(kNextChapter, "2");
  plat::Value& common = progress::Common(p, "std");
  rec::Set(common, rec::chapter, std::string(kNextChapter));
  rec::Set(common, rec::currentroom, std::string(kNextRoom));
}

// Entering with the end under way: no bar, no buttons, no input until the outro.
void rm_entrancehall::EndPreOpen() {
  steps_.Lock(true);
  if (auto* ui = ctx::Ui(plat_))
    for (std::string_view w : {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                               InterfaceWidget_BtnMap, InterfaceWidget_BtnMenu})
      ui->WidgetSetVisible(w, false, false);
}

}  // namespace game
