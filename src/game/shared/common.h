#pragma once
// The game shell `common` ("assets/shared/mod_common"): the first logic the
// platform runs. Start loads the string tables, builds the hubs, loads the
// switchers, the widget manager and the gameplay core, then the chapter.
// It runs the story-event queue, the room and close-up entries with their
// bookkeeping, chapter loading and level switching, the profiles and their
// progress tables, and the small utilities the rest of the game leans on.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/dialogs.h"
#include "game/shared/hubs.h"
#include "platform/bus.h"
#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class common : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/mod_common";
  static constexpr std::string_view kLoadingPicture = "spr_common_loading";
  static constexpr std::string_view kTimers = "cmn_timers";
  static constexpr std::string_view kMenuPath = "assets/levels/menu/mod_menu";
  static constexpr std::string_view kCheaterPath = "assets/shared/cheater/mod_cheater";
  static constexpr std::string_view kCheaterIosPath = "assets/levels/common/cheater_ios/mod_cheater_ios";
  static constexpr std::string_view kNoSaveLine = "FATAL ERROR!!! Save doesn't exist!";
  // app_state key: the interface messages are defined once per application run.
  static constexpr std::string_view kFirstStartKey = "common_messages_defined";

  explicit common(plat::Platform& p);
  ~common() override;

  // --- start-up ---------------------------------------------------------------------
  // point: chapter name (absent at launch: "menu"); param: handed to the chapter.
  void Start(std::optional<std::string> point, std::optional<std::string> param);
  Hubs& hubs() { return *hubs_; }
  CmnHub& cmn() { return hubs_->cmn; }
  PrgHub& prg() { return hubs_->prg; }
  GameHub& game() { return hubs_->game; }

  // --- story-event subscribers and queue ----------------------------------------------
  // Without a place the subscriber is instant.
  void AddSubscriber(std::string_view event_name, EventFunc func);
  void AddSubscriber(std::string_view event_name, EventFunc func, std::string_view room_name);
  void AddSubscribersToQueue(std::string_view event_name);
  void CallRoomEventHandlers(std::string_view room_name);
  void CallEventHandler(std::string_view event_name);  // in the room on screen
  void CallEventHandler(std::string_view event_name, std::string_view current_room);

  // --- rooms ------------------------------------------------------------------------
  // need_fade changes nothing of the switch; dontsave makes it a side trip
  // (no bookkeeping, no saved room, no scan).
  void GotoRoom(std::string_view room_object, int need_fade = 1, bool dontsave = false);
  // The room the last recorded GotoRoom went to (absent before it).
  const std::optional<std::string>& GetCurrentRoom() const { return currentroom_; }
  const std::optional<std::string>& GetPrevRoom() const { return previousroom_; }
  void SetPreviousRoom(std::optional<std::string> room) { previousroom_ = std::move(room); }
  // The saved room of the progress type in use when it is one of the
  // chapter's loaded rooms, else `room_name`.
  void GotoStartRoom(std::string_view room_name);

  // --- close-ups ----------------------------------------------------------------------
  // pos_beg: default the pointer (zoom taken out); pos_end: the chapter's open
  // point wins, then the given one, then the centre.
  void GotoSubRoom(std::string_view zz_object, std::optional<plat::Point> pos_beg = std::nullopt,
                   std::optional<plat::Point> pos_end = std::nullopt);
  void CloseSubRoom();
  bool IsInSubRoom() const { return !hubs_->cmn.current_zz.empty(); }
  // The open close-up, else the room on screen.
  std::string CurrentPlace() const;
  const std::string& GetCurrentSubRoom() const { return hubs_->cmn.current_zz; }

  // --- chapters ------------------------------------------------------------------------
  void LevelSwitch(std::string_view level, std::optional<std::string> param = std::nullopt);
  void LevelLoad(std::string_view level, std::string_view prg_type, std::string_view start_room,
                 std::optional<std::string> key_f_id = std::nullopt);
  // Loads and initialises the room modules (default: game.room_names).
  void InitLevelModules(std::string_view level, const std::vector<std::string>* modules = nullptr);
  // Calls Load of each module (default: those InitLevelModules loaded).
  void LoadLevelModules(const std::vector<std::string>* modules = nullptr);
  static std::string LevelTrigger(std::string_view level, const std::optional<std::string>& param);

  // --- utilities -----------------------------------------------------------------------
  static std::optional<std::string_view> GetObjectName(std::string_view object) {
    return CmnHub::GetObjectName(object);
  }
  static std::optional<std::string_view> GetObjectPrefix(std::string_view object) {
    return CmnHub::GetObjectPrefix(object);
  }
  // value1 unless the condition is absent or false (the number 0 holds).
  static plat::Value ConditionChoose(const plat::Value& condition, plat::Value value1, plat::Value value2);
  // The object's full property record without its name; null when missing.
  plat::Value GetObjParamsForSet(std::string_view object) const;
  // One log line at a level 1-5, or a lone text at level 1.
  void LogTrace(int level, std::string_view text);
  void LogTrace(std::string_view text) { LogTrace(1, text); }
  static std::string LogLine(int level, std::string_view text);
  bool LoggingOn() const { return logtrace_enabled_.has_value(); }
  // Drop test within the open close-up, else the room on screen.
  bool ApplyObj(std::string_view objname, std::string_view toobjname) const;
  // Registers a cursor; returns its number (the counter, from 0).
  int CursorLoad(std::string_view cur_name, std::string_view cur_path, int cur_idx);
  struct StartPoint {
    std::string level;
    std::optional<std::string> prg_elem;
    std::optional<std::string> startroom;
  };
  void SetCheaterKeyF(std::string_view key_id, std::string_view level, std::optional<std::string> prg_elem = {},
                      std::optional<std::string> startroom = {});
  const StartPoint* FindStartPoint(std::string_view key) const;
  void ProjectSet();
  struct Project {
    std::string name, version;
  };
  const std::optional<Project>& project() const { return project_; }

  // --- profiles ------------------------------------------------------------------------
  void ProfileInit();
  // Chooses `name`, gives it the defaults, tests and loads it unless fresh, saves.
  void ProfileSet(std::string_view name, bool fresh);
  void ProfileSetIos(std::string_view name, bool fresh) { ProfileSet(name, fresh); }
  // A new, empty progress table for `type`; `kept` lends its gamewin.
  void ProgressReset(std::string_view type, const plat::Value* kept = nullptr);
  void ProfileCheck();
  static std::string ProfileNameTrim(std::string_view name);
  enum class NewProfile { kAdded, kEmpty, kExists, kNotWritten };
  // The add-profile rules: trim, refuse empty, refuse a listed name equal
  // with A-Z taken as a-z or one the store refuses; kNotWritten when the
  // store cannot write the list; otherwise the store has added it and it is
  // selected with the fresh flag. The caller opens the "emptyfield" /
  // "existprofile" / "profilenotwritten" messages.
  NewProfile ProfileAdd(std::string_view typed);
  // The same rules without adding: what ProfileAdd would say of `typed`
  // with `listed` in the store; `clash` gets the listed name it equals.
  static NewProfile CheckNewProfile(const std::vector<std::string>& listed, std::string_view typed,
                                    std::string* clash = nullptr);
  // Profile dialog's selected entry, counting from 1 (0: none).
  int profile_selected() const { return profile_selected_; }

  // --- game mode -------------------------------------------------------------------------
  void UpdateGameMode(int mode);

  // --- system dialogs (dialogs*.cpp) ----------------------------------------------------
  // Opens "wnd_dialog_<dlgname>" through the window stack; its record's Open
  // gets trgparam ("" when absent). showfromcursor: grows from the cursor.
  void DialogWindowShow(std::string_view dlgname, std::optional<std::string> trgparam = std::nullopt,
                        bool showfromcursor = false);
  void DialogWindowHide(std::string_view dlgname);
  // The back button's close: the record's Close when it has one (true), else false.
  bool DialogClose(std::string_view dlgname);
  // Options slider type -> the platform's channel name.
  static std::string_view GetSlideType(std::string_view type);
  // Raised only while the options ask the platform to switch wide screen.
  bool common_dialog_togglescreen_is_changed_widescreen = false;
  DialogMap dialog{plat_, *this};

  // The console reset of every chapter load and of the project set-up, in
  // developer builds only: the console is built afresh, hidden.
  void CheaterReset();

 private:
  // The dialogs use the shell's private steps (profile selection, flags).
  friend class DialogMap;
  friend class MessageDialog;
  friend class ProfileDialog;
  friend class OptionsDialog;
  friend class ToggleScreenDialog;

  void Init();
  void DownloadIsComplete();
  void ProjectVersion();
  // Loads a module by path, nullptr when it is not registered (no log).
  plat::Module* LoadIfRegistered(std::string_view path);
  void ApplyStartPoint(const StartPoint& sp);
  // Opens a system dialog through the dialog framework (absent: nothing).
  void OpenDialog(std::string_view name, std::string_view param);

  std::unique_ptr<Hubs> hubs_;
  std::optional<std::string> currentroom_;
  std::optional<std::string> previousroom_;
  std::optional<std::array<int, 5>> logtrace_enabled_;
  bool is_enabled_show_window_ = false;
  int cursors_count_ = 0;
  StringMap<StartPoint> cheater_key_f_;
  std::optional<Project> project_;
  int profile_selected_ = 0;
  // The room modules the last InitLevelModules loaded, in order; a saved
  // room must be one of them.
  std::vector<std::string> level_modules_;
  // Set by the menu load when the menu is entered from a chapter.
  bool menu_from_game_ = false;
  plat::SubscriptionId download_sub_ = 0;

  // --- interface messages, main-menu entries, game mode, start-up checks ---------------
  // (common_messages.cpp, common_menu.cpp)
 public:
  // The messages the widgets send; each id is its own name.
  static constexpr std::array<std::string_view, 14> kInterfaceMessages = {
      "Event_ButtonGuide_Click", "Event_ButtonHint_Click",   "Event_ButtonInfo_Click",
      "Event_ButtonReset_Click", "Event_ButtonSkip_Click",   "Event_ButtonLock_Click",
      "Event_ButtonMap_Click",   "Event_ButtonMenu_Click",   "Event_FrameSubroom_Click",
      "Event_Tutorial_Click",    "Event_HoHint_NoObjects",   "Event_DialogHo_Show",
      "Event_DialogHo_Hide",     "Event_PanelNotification_Click"};
  // The screen-mode message's payload: whether full screen and whether wide
  // screen changed; both false means the platform refused the change.
  static constexpr std::string_view kScreenFullChanged = "full_screen";
  static constexpr std::string_view kScreenWideChanged = "wide_screen";
  // app_state key: the subscriptions of the shell's message handlers.
  static constexpr std::string_view kSubscriptionsKey = "common_message_subscriptions";
  static constexpr std::string_view kFpsTimer = "tmr_common_fps";

  // Outside the main menu: the hint and skip charge and the bar's auto-hide
  // into profile_global. It saves nothing itself.
  void ApplicationClose();

  // The menu chapter's start: from_game is its start parameter (absent at launch).
  void MenuLoad(std::optional<std::string> from_game, const std::vector<std::string>& rooms);
  void MenuPlay();
  void MenuOptions();
  void MenuQuit();
  void MenuProfile();
  void MenuCredits();
  void MenuExtra();
  void MenuAchievements();
  void MenuSneakPeak();
  bool IsFromGame() const { return menu_from_game_; }

  // `gamemode` of the profile, 0 when unset.
  int GetGameMode() const;
  // The start-up checks, chained through the closing of their dialogs.
  void CheckForceFullScreen();
  void SoundDeviceCheck();
  bool IsSoundDeviceChecked() const { return is_sounddevicechecked_; }
  bool IsShowWindowEnabled() const { return is_enabled_show_window_; }
  void SetShowWindowEnabled(bool on) { is_enabled_show_window_ = on; }
  struct FpsRecord {
    bool is_checkdone = false;
    double time = 1;  // run time of the frame-rate timer
  };
  // Stops and removes the frame-rate timer; the flag changes nothing.
  void FpsCheck(bool show_again);
  const FpsRecord& fps() const { return fps_; }

 private:
  using Handler = void (common::*)(const plat::Value& payload);
  // Once per application run; the handlers find the shell of the run they are called in.
  void SubscribeEvents();
  void UnubscribeEvents();
  void Handle_Event_ButtonGuide_Click(const plat::Value& payload);
  void Handle_Event_ButtonHint_Click(const plat::Value& payload);
  void Handle_Event_ButtonInfo_Click(const plat::Value& payload);
  void Handle_Event_ButtonReset_Click(const plat::Value& payload);
  void Handle_Event_ButtonSkip_Click(const plat::Value& payload);
  void Handle_Event_ButtonLock_Click(const plat::Value& payload);
  void Handle_Event_ButtonMap_Click(const plat::Value& payload);
  void Handle_Event_ButtonMenu_Click(const plat::Value& payload);
  void Handle_Event_FrameSubroom_Click(const plat::Value& payload);
  void Handle_Event_Tutorial_Click(const plat::Value& payload);
  void Handle_Event_HoHint_NoObjects(const plat::Value& payload);
  void Handle_Event_DialogHo_Show(const plat::Value& payload);
  void Handle_Event_DialogHo_Hide(const plat::Value& payload);
  void Handle_Event_PanelNotification_Click(const plat::Value& payload);
  void HandleDeveloperKey(const plat::Value& payload);
  void HandleScreenMode(const plat::Value& payload);
  void HandleAppClosing(const plat::Value& payload);
  void HandleAppResumed(const plat::Value& payload);
  void HandleRuntimeError(const plat::Value& payload);
  void AndroidBackPressed(const plat::Value& payload);
  // A gameplay-core operation by name (nothing while the core lacks it).
  void Core(std::string_view op, const plat::Value& args = plat::Value::array());
  // Record -> text, one "key = value" line per entry, nested records indented.
  static std::string TableToString(const plat::Value& r, int depth = 0, std::string_view line_end = "\n",
                                   std::string_view indent = "\t");
  void SaveInterfaceTimers();
  // The start-up checks, run by the one-time wrapper of the main menu's Open.
  void MenuFirstOpen();
  void ShowSystemDialog(std::string_view name, std::string_view param, bool from_cursor);
  // The options dialog's full-screen and wide-screen lights from the platform.
  void OptionsCheckSet();
  void RegisterEntryOps();

  bool is_sounddevicechecked_ = false;
  // The error log is running (an error raised while logging is dropped).
  int bError_ = 0;
  FpsRecord fps_;
};

// Plays a sound file streamed on the effects channel (the music of a video).
void PlaySfxTrack(plat::Platform& p, std::string_view path, bool loop = false, double fade = 0);

}  // namespace game
