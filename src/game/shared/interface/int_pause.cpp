/*
 * Turns bus messages into the pause picture and, on a phone, into a freeze of the running game.
 * Show raises phone_pause_; a PhonePause with pause 0 that finds it raised stops what is running
 * and notes it in frozen_. Hide, which a press on the picture also reaches, has Unfreeze give the
 * noted things back on Android. In the editor Show and Hide do nothing, so the flag stays down
 * there and no freeze can follow.
 */
#include "game/shared/interface/int_pause.h"

#include <string>
#include <utility>

#include "game/shared/interface/int_dialog_video.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

int_pause::int_pause(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_pause::Show);
  Bind("Hide", &int_pause::Hide);
  Bind("MouseDown", [this] { Hide(); });
  Bind("Destroy", &int_pause::Destroy);
}

void int_pause::Init(int /*pos_z*/) {
  LoadImplementation("pause");
  AttachRoot(kZ);
  phone_pause_ = false;
  frozen_ = Frozen{};
  auto show = [this](const plat::Value&) { Show(); };
  Subscribe(kShowCommand, show);
  Subscribe(plat::msg::kPaused, show);
  Subscribe(kHideCommand, [this](const plat::Value&) { Hide(); });
  Subscribe(plat::msg::kPauseCommand, [this](const plat::Value& payload) { PhonePause(payload); });
  plat_.input().SetHandler(kPicture, plat::Event::Press, {Name(), "MouseDown"});
}

void int_pause::Show() {
  if (plat_.device().editor) return;
  phone_pause_ = true;
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("pause_show");
}

void int_pause::Hide() {
  if (plat_.device().editor) return;
  if (WidgetImpl* impl = Impl()) impl->HideAnim("pause_hide");
  if (plat_.device().platform == "android") Unfreeze();
}

void int_pause::PhonePause(const plat::Value& payload) {
  const plat::Value& pause = plat::Member(payload, "pause");
  plat_.trace().Log("[int_pause] " + std::string(plat::msg::kPauseCommand) + " pause " + plat::DumpSafe(pause) +
                    " phone pause " + (phone_pause_ ? "1" : "0"));
  // A missing or non-numeric pause does not count as a return: {pause: 0} and {pause: false} pass,
  // {pause: 1} and {} do not.
  const bool back = (pause.is_number() || pause.is_boolean()) && !plat::Flag(pause);
  if (!phone_pause_ || !back) return;
  plat::Scene& s = plat_.scene();
  s.SetInput(kPicture, true);
  // Only what this pause freezes is given back at the tap: a level already
  // paused (an open map or window) stays paused.
  if (!plat_.LevelPaused()) {
    plat_.SetLevelPause(true);
    frozen_.level = true;
  }
  plat_.sound().PauseAll();
  if (auto* video = plat_.modules().Get<int_dialog_video>("int_dialog_video")) {
    const auto& playing = video->GetDialogVideoActive();
    // A video that stands still already is not noted, so the tap will not start it.
    if (playing && plat_.video().IsPlaying(*playing) && !plat_.video().IsPaused(*playing)) {
      plat_.video().Pause(*playing);
      frozen_.video = *playing;
    }
  }
  for (auto [dialog, flag] : {std::pair{kCharacterDialog, &frozen_.character}, std::pair{kStoryDialog, &frozen_.story}}) {
    // Only a dialog active now is switched off and flagged; Unfreeze turns on no other.
    if (s.Exists(dialog) && s.Active(dialog)) {
      *flag = true;
      s.SetActive(dialog, false);
    }
  }
  // Until the next Show a repeated return message freezes nothing more.
  phone_pause_ = false;
}

void int_pause::Unfreeze() {
  if (frozen_.level) plat_.SetLevelPause(false);
  plat_.sound().ResumeAll();
  if (!frozen_.video.empty()) plat_.video().Resume(frozen_.video);
  plat::Scene& s = plat_.scene();
  for (auto [dialog, flag] : {std::pair{kCharacterDialog, &frozen_.character}, std::pair{kStoryDialog, &frozen_.story}}) {
    if (*flag && s.Exists(dialog)) s.SetActive(dialog, true);
    *flag = false;
  }
  frozen_ = Frozen{};
}

}  // namespace game
