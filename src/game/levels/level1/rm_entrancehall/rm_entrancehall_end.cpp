// The end of the chapter: the hall gate fades the room to black, the outro
// plays, and the game goes on to chapter 2. A start that finds the end under
// way plays the outro again and goes on.
#include <string>

#include "game/levels/common/chapter_end.h"
#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/widget_ids.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kOutro = "assets/levels/level1/rm_entrancehall/vid_lvl1outro";
constexpr std::string_view kGates = "obj_entrancehall_gates";

}  // namespace

void rm_entrancehall::EndLook() { chapter_end::Look(plat_, kRoom, kGates); }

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

void rm_entrancehall::Outro(bool live) {
  chapter_end::Play(plat_, steps_, kEnd,
                    {std::string(kOutro), std::string(kAudio) + "aud_outro_lvl1",
                     std::string(kAudio) + "aud_outro_lvl1_voc", std::string(kNextChapter), std::string(kNextRoom)},
                    live);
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
