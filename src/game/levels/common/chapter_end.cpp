/*
 * Ends a chapter or a whole story by driving the scene, the common hub and the profile records.
 * For a chapter, Play runs the outro video, and its end handler calls Switch, which asks for the
 * next level and records where it continues. For a story, PlayOutro hands control back through
 * `after`, and FinishStory sets the end look, marks the win, reports progress and leaves through
 * ToCredits. The functions that need the hub fetch it themselves and do nothing without one.
 */
#include "game/levels/common/chapter_end.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/room.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/widget_ids.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game::chapter_end {

void Look(plat::Platform& p, std::string_view room, std::string_view gates) {
  plat::Scene& s = p.scene();
  if (s.Exists(gates)) {
    s.SetInput(gates, false);
    s.SetActive(gates, false);
    s.SetVisible(gates, false);
  }
  if (s.Exists(room)) s.SetColor(room, 0, 0, 0);
}

void Play(plat::Platform& p, StorySteps steps, std::string_view end, const Outro& o, bool live) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  steps.Lock(false);
  cmn->StopAllEnv();
  // The handler can outlive `o` and the string views, so it holds its own copies of the steps and
  // names; the platform is held by pointer and must still exist when the video ends.
  cmn->PlayFullscreenVideo(o.video,
                           [pp = &p, steps, end = std::string(end), next = o.next_chapter, room = o.next_room,
                            live]() mutable {
                             if (live) steps.Call(end);
                             Switch(*pp, next, room);
                           },
                           o.audio, o.voice);
}

void Switch(plat::Platform& p, std::string_view next_chapter, std::string_view next_room) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  cmn->LevelSwitch(next_chapter, "2");
  plat::Value& common = progress::Common(p, "std");
  rec::Set(common, rec::chapter, std::string(next_chapter));
  rec::Set(common, rec::currentroom, std::string(next_room));
}

void StoryEndLook(plat::Platform& p, std::string_view type) {
  plat::Scene& s = p.scene();
  // The room on screen, wherever the story ended.
  const std::string on_screen = game::GetCurrentRoom(p);
  if (!on_screen.empty() && s.Exists(on_screen)) s.SetColor(on_screen, 0, 0, 0);
  if (interface* ui = interface::Of(p)) {
    constexpr std::string_view kWidgets[] = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                             InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,
                                             InterfaceWidget_BtnMenu};
    for (std::string_view w : kWidgets) ui->WidgetSetInput(w, false);
    for (std::string_view w : kWidgets) ui->WidgetSetVisible(w, false, false);
  }
  rec::Set(progress::Common(p, type), rec::gamewin, true);
}

void PlayOutro(plat::Platform& p, const Outro& o, std::function<void()> after) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(o.video, std::move(after), o.audio, o.voice);
}

void FinishStory(plat::Platform& p, std::string_view report, std::string_view continue_room) {
  // Both this call and ToCredits below fall back to type "std", so the win and the continue room
  // land in the same record; a story of another type would have to pass its type to both.
  StoryEndLook(p);
  // Made on every platform; nothing waits for an answer.
  p.mobile().ReportGameplayProgress(report);
  ToCredits(p, continue_room);
}

void ToCredits(plat::Platform& p, std::string_view continue_room, std::string_view type) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  rec::Set(progress::Common(p, type), rec::currentroom, std::string(continue_room));
  cmn->GotoRoom("rm_credits", 0, true);
}

}  // namespace game::chapter_end
