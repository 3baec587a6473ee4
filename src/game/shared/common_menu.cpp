// The main menu's entry points, the game mode, the interface timers and the
// start-up checks that run on the main menu's first opening after launch.
#include <string>
#include <vector>

#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/saves.h"
#include "platform/cursors.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace game {

namespace {

using plat::Value;

std::optional<std::string> OptText(const Value& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return v.get<std::string>();
  return plat::DumpSafe(v);
}

}  // namespace

void common::RegisterEntryOps() {
  Bind("MenuLoad", [this](const Value& from_game, const Value& room_list) {
    std::vector<std::string> rooms;
    for (const Value& r : room_list)
      if (r.is_string()) rooms.push_back(r.get<std::string>());
    MenuLoad(OptText(from_game), rooms);
  });
  auto entry = [this](std::string name, void (common::*fn)()) { Bind(std::move(name), fn); };
  entry("MenuPlay", &common::MenuPlay);
  entry("MenuOptions", &common::MenuOptions);
  entry("MenuQuit", &common::MenuQuit);
  entry("MenuProfile", &common::MenuProfile);
  entry("MenuCredits", &common::MenuCredits);
  entry("MenuExtra", &common::MenuExtra);
  entry("MenuAchievements", &common::MenuAchievements);
  entry("MenuSneakPeak", &common::MenuSneakPeak);
  entry("ApplicationClose", &common::ApplicationClose);
  entry("ProjectSet", &common::ProjectSet);
  Bind("GetGameMode", &common::GetGameMode);
  Bind("UpdateGameMode", &common::UpdateGameMode);
  Bind("FpsCheck", &common::FpsCheck);
  Bind("ProfileSetIos", &common::ProfileSetIos);
}

void common::ShowSystemDialog(std::string_view name, std::string_view param, bool from_cursor) {
  DialogWindowShow(name, std::string(param), from_cursor);
}

void common::OptionsCheckSet() { dialog.options.CheckSet({"fullscreen", "widescreen"}); }

// --- the menu chapter ------------------------------------------------------------------

void common::MenuLoad(std::optional<std::string> from_game, const std::vector<std::string>& rooms) {
  plat::ProfileStore& store = plat_.profiles();
  if (!LoadProfile(plat_) || plat_.profile_global().is_null()) {
    // The store keeps a damaged file aside, so the defaults destroy nothing;
    // the profile test on the main menu's first opening tells the player.
    const std::string current = store.Current();
    LogTrace("MenuLoad: the current profile does not load");
    if (current != plat::ProfileStore::kNoProfiles) ProfileSet(current, true);
  }
  menu_from_game_ = from_game.has_value();
  InitLevelModules("menu", &rooms);
  if (plat_.cursors().Number("CURSOR_DEFAULT") >= 0) plat_.cursors().SetCurrent("CURSOR_DEFAULT");
  hubs_->cmn.is_inmenunow = true;
  is_enabled_show_window_ = false;
  if (!menu_from_game_) {
    // At launch the intro comes first; the checks wait for the main menu's
    // first opening and run before its own Open.
    if (auto* menu = plat_.modules().Get<RoomModule>("rm_menu"))
      menu->WrapNextOpen([this, menu] {
        MenuFirstOpen();
        menu->Open();
      });
    else
      plat_.trace().Seam("the menu chapter has no room rm_menu: the start-up checks do not run");
  }
  GotoRoom(menu_from_game_ ? "rm_menu" : "rm_intro", 0);
}

void common::MenuFirstOpen() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kFpsTimer)) s.CreateTimer(kFpsTimer);
  s.Attach(kFpsTimer, kTimers);
  is_enabled_show_window_ = true;
  CheckForceFullScreen();
}

void common::MenuPlay() {
  const Value& std_common =
      plat::Member(plat::Member(rec::Raw(plat_.profile_global(), rec::progress), "std"), "common");
  if (rec::Get(std_common, rec::gamestart))
    ShowSystemDialog("playchoice", "", true);
  else
    ShowSystemDialog("gamemode", "newgame", true);
}

void common::MenuOptions() { ShowSystemDialog("options", "menu", true); }
void common::MenuQuit() { ShowSystemDialog("common", "quit", true); }
void common::MenuProfile() { ShowSystemDialog("profile", "", true); }
void common::MenuCredits() { GotoRoom("rm_credits"); }
void common::MenuExtra() { GotoRoom("rm_extra"); }
void common::MenuAchievements() { GotoRoom("rm_achievements"); }
void common::MenuSneakPeak() { GotoRoom("rm_sequel"); }

// --- game mode and the start-up checks -------------------------------------------------

int common::GetGameMode() const {
  return rec::Get(plat_, rec::gamemode, 0);
}

void common::CheckForceFullScreen() {
  // Full screen though the settings ask for a window: the platform chose it.
  const bool forced = plat_.device().full_screen && !plat_.settings().Data().full_screen;
  LogTrace(std::string("CheckForceFullScreen: forced ") + (forced ? "yes" : "no"));
  if (forced && !menu_from_game_)
    ShowSystemDialog("togglescreen", "", false);
  else
    SoundDeviceCheck();
}

void common::SoundDeviceCheck() {
  const bool no_device = !plat_.sound().HasDevice();
  LogTrace(std::string("SoundDeviceCheck: no sound device ") + (no_device ? "yes" : "no"));
  is_sounddevicechecked_ = true;
  if (no_device && !menu_from_game_) {
    is_enabled_show_window_ = false;
    ShowSystemDialog("common", "noaudio", false);
    ProfileInit();
    return;
  }
  ProfileSet(plat_.profiles().Current(), false);
}

void common::FpsCheck(bool /*show_again*/) {
  // The timer goes with the first check; later calls (the options' switch,
  // a screen change) find nothing left to stop.
  plat::Scene& s = plat_.scene();
  if (s.Exists(kFpsTimer)) {
    s.TimerStop(kFpsTimer);
    s.Delete(kFpsTimer);
  }
  fps_.is_checkdone = true;
}

void PlaySfxTrack(plat::Platform& p, std::string_view path, bool loop, double fade) {
  p.sound().PlayStream(path, loop, fade > 0 ? fade : 0);
}

}  // namespace game
