#include "game/levels/common/chapter_end.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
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

}  // namespace game::chapter_end
