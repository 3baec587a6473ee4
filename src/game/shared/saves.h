#pragma once
// Failed saves and profiles that do not load, as the player meets them.
// What must outlive a level switch is kept in the platform's app_state.
#include <string_view>

namespace plat {
class Platform;
}

namespace game {

// app_state keys: the listed profile whose load failed and not yet told; the
// profile told by "corrupt" until it loads again; a failed save not yet
// shown; a failed save shown since the last save that worked; settings reset
// from damage not yet shown.
inline constexpr std::string_view kProfileDamagedKey = "common_profile_damaged";
inline constexpr std::string_view kCorruptToldKey = "common_corrupt_told";
inline constexpr std::string_view kSaveFailurePendingKey = "common_save_failure_pending";
inline constexpr std::string_view kSaveFailureToldKey = "common_save_failure_told";
inline constexpr std::string_view kSaveFailureTimer = "tmr_common_savefailure";
inline constexpr std::string_view kSettingsResetPendingKey = "common_settings_reset_pending";

// Messages that wait until no other message is up: the message, the
// app_state key that is true while it waits, its timer.
struct WaitingMessage {
  std::string_view message, pending_key, timer;
};
inline constexpr WaitingMessage kWaitingMessages[] = {
    {"savefailed", kSaveFailurePendingKey, kSaveFailureTimer},
    {"settingsreset", kSettingsResetPendingKey, "tmr_common_settingsreset"},
};

// Saves the profile (and, asked, the settings). A save that works lets the
// next failure be told again.
bool SaveProfile(plat::Platform& p, bool with_settings = false);
// Loads the current profile; a listed one that fails is named in app_state
// so that the profile test tells the player, whichever start found it.
bool LoadProfile(plat::Platform& p);
// The store's observer: tells the player once until a save works again.
void SaveFailed(plat::Platform& p, std::string_view why);
// Shows each waiting message not yet shown on a later frame, once no
// message is up.
void ShowWaitingMessages(plat::Platform& p);

}  // namespace game
