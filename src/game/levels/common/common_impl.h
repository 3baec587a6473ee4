#pragma once
// The gameplay core `common_impl` ("assets/levels/common/mod_common_impl"):
// the rules of play that every room, close-up, scene and inventory module
// calls, mostly through the `cmn` aliases. One module in several files, one
// per area (the sections below name them).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/math.h"
#include "game/interface/core_hooks.h"
#include "game/levels/common/captions.h"
#include "game/levels/common/hints.h"
#include "game/shared/above.h"
#include "game/shared/hubs.h"
#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

#include "game/levels/common/back_button.h"
#include "game/levels/common/gates.h"
#include "game/levels/common/tutorials.h"

namespace game {

class common_impl : public plat::Module, public ShellCore, public InterfaceCore {
 public:
  static constexpr std::string_view kPath = ShellCore::kPath;

  // The achievements and their thresholds; an achievement is {count, seen, threshold}.
  static constexpr std::array<std::pair<std::string_view, int>, 26> kAchievements = {{
      {"collect_1_flower", 1},      {"collect_5_flowers", 1},      {"collect_15_flowers", 1},
      {"collect_30_flowers", 1},    {"collect_100_flowers", 1},    {"collect_200_flowers", 1},
      {"collector", 1},             {"one_mg_without_skip", 1},    {"three_mg_without_skip", 3},
      {"seven_mg_without_skip", 5}, {"fifteen_mg_without_skip", 10}, {"all_mg_without_skip", 35},
      {"one_ho_without_hint", 1},   {"three_ho_without_hint", 3},  {"five_ho_without_hint", 5},
      {"ten_ho_without_hint", 10},  {"all_ho_without_hint", 15},   {"three_ho_three_min", 1},
      {"five_ho_three_min", 1},     {"ten_ho_three_min", 1},       {"one_mg_less_one_min", 1},
      {"one_ho_less_one_min", 1},   {"one_ho_more_ten_min", 1},    {"three_item_ho", 1},
      {"five_item_ho", 1},          {"ten_item_ho", 1},
  }};

  explicit common_impl(plat::Platform& p);
  static common_impl* Of(plat::Platform& p) { return p.modules().Get<common_impl>(ShellCore::kName); }

  // At every start of the logic, after the switchers and the widget manager.
  void Init() override;
  // The core's profile defaults (last step of the shell's profile initialisation).
  void ProfileInit() override;
  // The core's part of a progress reset: the profile-wide keys, then the type's own.
  void ProgressReset(std::string_view type, const plat::Value* kept) override;
  void UpdateGameMode(int mode) override;
  // Runs just before a room switch: an open map closes.
  void GotoRoom(std::string_view room_object, int need_fade, bool dontsave) override;
  void GotoSubRoom(std::string_view zz_object, plat::Point pos_beg, plat::Point pos_end) override;
  // The menu-to-game transition: this game has none, so func runs at once.
  void MenuMorph(const std::function<void()>& func) override {
    if (func) func();
  }

  int is_in_map = 0;  // 1 while the map is open or opening
  int MapState() const override { return is_in_map; }
  void SetMapState(int state) override { is_in_map = state; }

  // ---- run-time fields that several groups read ------------------------------
  double animtime = 0.3;               // full hover-fade time, seconds
  std::string current_dialog;          // the character dialog in progress, "" none
  plat::Value achiev = plat::Value::object();  // the core's run-time achievement table
  std::string progress_to_secretroom;  // the type in use before the secret room took over
  bool video_inprogress = false;       // a full-screen video plays (and 0.5 s after)
  // The hint's own marks, afresh at every start: the progress name the
  // teleport hint dialog was opened for (none while it is not up), and the
  // inventory items whose hint particles are running.
  using ShowHint = Hints::Marks;

 private:
  friend class Hints;
  Hints hints_{plat_, *this};

 public:
  ShowHint& show_hint = hints_.marks;
  void ForgetHintDialog() override { show_hint.dialog.reset(); }
  // Whether the game mode in play has hints ("use_hint") or skips
  // ("use_skip"): casual and advanced have both, Hardcore neither, the
  // custom mode as its switches say.
  bool ModeHas(std::string_view use_key);

  // ==== start-up, story flags, developer keys, profile defaults, geometry ====
  // (common_impl.cpp, common_impl_flags.cpp)
  // The secret-room chapter's load: the modules of `secret_room_names` of
  // `game`, the profile with prg_type in use, then its saved room or start_room.
  void SecretLevelLoad(std::string_view level, std::string_view prg_type, std::string_view start_room);
  // The run-time progress type (`current` of `prg`); the profile is untouched.
  void SetCurrentProgress(std::string_view prg_type);
  // A record {done 0, start 0} in the table of prg for every listed progress
  // name that has none.
  void CreateMenuProgress(std::string_view prg);
  // The pointer look, except that hardcore mode, and custom mode without
  // icons, keep the default cursor.
  void ShowCursor(std::string_view cur);
  // Flower slot num, counting from 1.
  bool IsFlowersTaken(int num) const;
  // The developer console asks; every subscriber is always included.
  static bool IsSubscribersIncluded() { return true; }

  // Story flags in the table of the run-time progress type. A name without a
  // record, or no type in use, reads false; a set makes the missing record
  // (logged); with no type in use a set writes nothing (logged).
  void SetEventDone(std::string_view name);
  bool IsEventDone(std::string_view name) const override;
  void SetEventStart(std::string_view name);
  bool IsEventStart(std::string_view name) const;
  // A developer key: a number, or a text holding one.
  void CheaterKeyPress(const plat::Value& keycode);
  void PanelNotification_Click(std::string_view notification_type);

  static constexpr MathHelpers math{};

  // ==== item use, compound items, multi-piece items, the input lock ==========
  // (common_impl_items.cpp)
  // The drop of `item` on `area` counts: a hit within the current place, and
  // no room change, compound item, note, character dialog or full-screen
  // video in the way.
  bool ApplyObj(std::string_view item, std::string_view area) const;
  // A drop inside the open compound item; the view defaults to
  // "inv_complex_" + the third "_" field of obj_to_check.
  bool ObjIntersectCheck(std::string_view obj_to_apply, std::string_view obj_to_check,
                         std::optional<std::string_view> obj_complex_inv = std::nullopt) const;
  // Tries the use handlers in order until one answers true.
  static void UseItem(const std::vector<std::function<bool()>>& funcs);
  // Opens "inv_complex_" + inv_name, or closes the compound item that is open.
  void ShowComplexItem(std::string_view inv_name);
  void HideComplexItem();
  // Into the bar like any item, but undraggable: a press opens it.
  void InventoryComplexItemAdd(std::string_view inv_objname, std::string_view scene_objname,
                               std::function<void()> func = nullptr);
  // Piece k of N is collected when "get_" + N + k is done.
  void GetMultyObject(std::string_view mult_name, int count_multobj);
  bool CheckMultiObject(std::string_view name_obj, int count) const;
  using LockParams = game::LockParams;
  // State 0 releases everything at once; locks do not nest.
  void Lock(int state, std::optional<LockParams> params = std::nullopt);
  void LockRoom() override { Lock(1, LockParams{.room = true}); }
  void Unlock() override { Lock(0); }
  void TapDown(double seconds) override;
  // A record with `interface` / `room` flags; null: no params.
  static std::optional<LockParams> LockParamsFrom(const plat::Value& params);

  // ==== gates and scene popups (gates.h; operations in common_impl_gates.cpp) ==
  Gates gates{plat_, *this};
  void PopupShow(std::string_view popup_text) { gates.PopupShow(popup_text); }
  void PopupHide() { gates.PopupHide(); }

  // ==== videos, cut scenes, sound channels ====================================
  // (common_impl_media.cpp)
  // trg runs at the end or skip, at once: the video still fades out and item
  // use stays refused for 0.5 s more.
  void PlayFullscreenVideo(std::string_view vidname, std::function<void()> trg = nullptr, std::string_view mus = {},
                           std::string_view voc = {}, int skipmus = 1, double skiptime = 3.5,
                           bool no_stripes = false, bool no_mus_after = false, bool dont_stop_mus = false);
  // The animation vidname as "cs_<name>" in the video dialog; subtitle i
  // ("s_cs_<name>_<i>") comes timers[i - 1] seconds after the start.
  void PlayCutScene(std::string_view name, std::string_view vidname, std::vector<double> timers = {},
                    std::function<void()> trg = nullptr, std::string_view mus = {}, std::string_view voc = {},
                    int skipmus = 1);
  // type "snd", "env", "mus", "vid_mus" or "voc"; any other does nothing.
  // need_loop and mus_time (150 s when absent) are the "mus" channel's.
  void PlayAudio(std::string_view type, std::string_view sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  // Stops and forgets every ambient loop but `sound`.
  void StopAllEnv(std::string_view sound = {});
  // Stops every music stream still tracked; no_timer keeps the rotation timer.
  void StopAllMus(bool no_timer = false);
  void PauseAllEnv();
  void UnPauseAllEnv();
  // The next track of the background rotation.
  void PlayBackgroundMusic();
  void AddAvailibleMusic(int num);
  // "assets/levels/common/audio/aud_track<n>_mus_env".
  static std::string TrackPath(int n);
  struct Audio {
    // Ambient path -> 1 playing, 0 paused. A room that stops a loop itself
    // erases its entry, so the loop counts as not playing.
    std::map<std::string, int, std::less<>> env;
    std::string voc;  // the last voice line started
  };
  Audio audio;

  // ==== character-dialog buttons, wrong use, captions, notes ==================
  // (common_impl_captions.cpp)
  // The bar beside "obj_<loc>_dialog_<dlg>", which becomes current_dialog;
  // buttons 1: skip only, else skip and continue. The skip button calls
  // "skip_dlg_<dlg>" of "rm_<loc>".
  void CharacterDialogButtonsShow(std::string_view loc, std::string_view dlg, int buttons);
  // current_dialog is left to the room.
  void CharacterDialogButtonsHide();
  void CharacterDialogButtonMouseEnter(std::string_view butt_name);
  void CharacterDialogButtonMouseLeave(std::string_view butt_name);
  // The wrong-use caption (which holds plain captions back for 0.3 s) and sound.
  void WrongApply();
  // "bbt_<bbt_text>", unless the custom mode has texts off or a wrong use just showed.
  void ShowBbt(std::string_view bbt_text = {}) override;
  // Always shown; character: the portrait to show beside it.
  void ShowDlgBbt(std::string_view bbt_text, std::optional<int> character = std::nullopt);
  // in_diary: diary notes the note adds; sound: default the paper click.
  void ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary = {},
                std::optional<std::string_view> sound = std::nullopt);
  // hide_anm 1: a 0.3 s fade, during which the note stays open; 0: at once.
  void HideNote(int hide_anm = 1);
  // The open note's object name, "" when none.
  const std::string& GetCurrentNote() const override;
  Captions& captions() { return captions_; }

  // ==== cursors, dialog button hover, custom game mode, scene effects ==========
  // (common_impl_custom.cpp)
  // The shell's dialog map: the thanks dialog's handler, the "custom" and
  // "help" entries and the options' slider length.
  void InstallDialogHooks();
  // Every system-dialog button clicks before its own action runs.
  void DialogButtonMouseDown(std::string_view dialog_name, std::string_view dialog_button, const plat::Value& param);
  void DialogButtonCreditsMouseDown();
  // Hover glows fade at one full fade per `animtime`, from wherever they stand.
  void DialogButtonMouseEnter(std::string_view dialog_name, std::string_view but_side);
  void DialogButtonMouseLeave(std::string_view dialog_name, std::string_view but_side);
  void DialogCheckMouseEnter(std::string_view sender_name);
  void DialogCheckMouseLeave(std::string_view sender_name);
  // The custom game-mode dialog: each change goes into `custom_gamemode` at once.
  static constexpr std::array<std::string_view, 9> kCustomSwitches = {
      "item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"};
  static constexpr double dialog_custom_slider_width = 210;
  // Knob position (0 .. 210) of a time in whole seconds (15 .. 90), and back.
  static double CustomSliderPos(double seconds);
  static int CustomSliderSeconds(double x);
  void DialogCustomOpen();
  void DialogCustomCheckDown(std::string_view name);
  void DialogCustomClose();
  // Each mode's charge times in words, in the game-mode dialog.
  void DialogGameModeAbout();
  void DialogCustomScrollDown(std::string_view scroll_name);
  void DialogCustomScrollDrag(std::string_view scroll_name);
  void DialogCustomScrollDrop(std::string_view scroll_name);
  void DialogCustomScrollMouseEnter(std::string_view scroll_name);
  void DialogCustomScrollMouseLeave(std::string_view scroll_name);
  // Sparkles on gates and interactive spots as the game mode has them.
  void DialogCustomUpdate();
  void DialogOptionsScrollMouseEnter(std::string_view scroll_name);
  void DialogOptionsScrollMouseLeave(std::string_view scroll_name);
  void DialogOptionsScrollDown(std::string_view snd_type);
  // The help dialog shows its scene content as it stands.
  void DialogHelpOpen() {}
  void DialogCommonThxPlaying();

  // ==== hidden-object scenes ==================================================
  // (common_impl_ho.cpp)
  // A scene "ho_<name>" keeps its progress in "win_<name>" of the current
  // progress table. Its module answers its table's fields as named operations
  // without arguments ("use_ho_items", "items", "tasks_img", "task_count_show",
  // "ho_hint_progress_names") and has the operations "HoComplete", "win" and
  // "stage_<n>" as it needs them. Operations without a scene name work on the
  // current room.
  //
  // Every find takes the found object's input away first, so a second click
  // while it flies cannot count it again.
  void InitHo(std::string_view ho_name);
  // Re-entry after a chapter load: what was found before leaves the scene.
  void ProcessHoStart(std::string_view ho_name, bool delete_shadows = false);
  // show_name 1 floats "tsk_<object>", 2 "tsk_<object>_name".
  void HoTaskFind(std::string_view sender, std::string_view task, int show_name = 0);
  // sender: the found object; in a colour-fill scene the item's number in
  // `items` (from 1) with part the part's number.
  void HoItemFind(const plat::Value& sender, int show_name = 0, bool dont_set_ho_item_find = false, int part = 0);
  // item_name: default "itm_" + the object's short name.
  void SetHoItemFind(std::string_view ho_name, std::string_view item_object_name,
                     std::optional<std::string_view> item_name = std::nullopt);
  // sender: the step's item ("glove" for "itm_<scene>_glove").
  void HoItemUse(std::string_view sender);
  // Appends the colour-fill entry of "spr_<scene>_<item_name>", complete or
  // not, and lights its fill layer for the parts found.
  void ItemPanelColorItemAdd(plat::Value& ho_items, std::string_view item_name, int item_parts, int item_marked,
                             plat::Value ho_hint);
  // Right after the panel's show: the items found complete leave the count-down.
  void HoItemCountColor();
  void SetMarkedTask(std::string_view ho_name, std::string_view task);
  void UnmarkTask(std::string_view ho_name, std::string_view task);
  void UnmarkItem(std::string_view ho_name, std::string_view item);
  bool IsUnmarkedTask(std::string_view ho_name, std::string_view task) const;
  // The end of a stage or of the scene; the skip (developer key) ends it at once.
  void DialogHo_Show(bool cheater_skip_ho = false);
  // The completion dialog was closed: the scene's subscribers, then its exit room.
  void DialogHo_Hide();
  // The name of a found object floats up from it for 2 s ("obj_<short>_name"
  // holding "txt_<short>_name"); up to five of one object at once, a sixth
  // is not shown.
  void ShowFoundName(std::string_view object, std::string_view text_id);

  // ==== minigames and the minigame buttons =====================================
  // (common_impl_mg.cpp)
  // A minigame's record is "win_" + its name in the table of the progress type
  // in use. Its place is the open close-up, else the open compound item, else
  // the current room; Reset and Skip live there.
  //
  // Entering an unsolved minigame: the record is started (true the first time,
  // with `skiptimer` 1), the hint button gives way to the info, reset and skip
  // buttons, and the skip charge restarts from `skiptimer` (a whole charge when
  // the record has none). No name: the open close-up's, else the current room's.
  bool MiniGameShow(std::optional<std::string_view> minigame_name = std::nullopt, double skip_multiplier = 1);
  // Leaving a started, unsolved minigame (or reaching its win): the skip charge
  // goes back into `skiptimer` and the hint button returns. No name: the
  // current room's. False, changing nothing, for any other record.
  bool MiniGameHide(std::optional<std::string_view> minigame_name = std::nullopt);
  // "info_<name>" in the plain dialog; close-ups and compound items add "_<stage>".
  void ButtonInfo_Click();
  void ButtonReset_Click();
  // Casual, advanced and custom mode with `use_skip` ask "skip_confirmation"
  // once charged; its yes is the shell's and calls the place's Skip.
  void ButtonSkip_Click(bool skip_ready);
  void ButtonMap_Click();
  // The shell has toggled the bar's auto-hide already.
  void ButtonLock_Click() {}
  // The shell has closed the close-up already.
  void FrameSubroom_Click() {}
  // At a minigame's win: a win without the skip enters progress_name into
  // `noskipgames` once and advances the minigame achievements (true then).
  bool RecordNoSkipWin(std::string_view progress_name);

  // ==== hints: selection =======================================================
  // (common_impl_hint.cpp)
  void ButtonHint_Click(bool hint_state);
  void HoHint_NoObjects();
  // The progress name of an available step at place (a room, close-up,
  // minigame room, scene or compound-item view), or none.
  std::optional<std::string> FindCurrentHintPlace(std::string_view place) override;
  void CheckRoomState(std::string_view prg_name, std::string_view place, bool scroll = false);
  void CheckHintType(std::string_view prg_name, bool scroll = false);
  // The scroll button that reveals place in a scrolling close-up, or none
  // when place is in view.
  std::optional<std::string> CheckScrollSubroomHintPos(std::string_view zz_name, int orient, std::string_view place);

  // ==== hints: effects and pair hints ===========================================
  // (common_impl_hint_fx.cpp)
  // The comet from the hint button to place, or the glow on a navigation
  // button. One main and one pair slot (double_hint) per place; a busy slot
  // or a missing place shows nothing and plays nothing. prg_name only picks
  // the slot: a step inside the open compound item uses its own.
  void HintShowPlace(std::string_view place, std::string_view prg_name = {}, bool double_hint = false,
                     bool no_sound = false);
  // Particles on an inventory-bar item for 3 s; the bar is then asked to close.
  void HintShowAnim(std::string_view item);
  // The pair hint of the current scene: one pair, the main pointer on one
  // object and the pair pointer on the other.
  void HoDoubleHintShow();
  // The scene (short name) has a pair list to hint from.
  bool HasDoubleHint(std::string_view ho_short_name) const;

  // ==== scrolling close-ups =====================================================
  // (common_impl_scroll.cpp)
  int GetScrollSubroomOrient(std::string_view zz_name);
  void SubroomScrollButtSet(int orient, std::string_view zz_name);
  void ScrollSubroom();

  // ==== tutorials ==============================================================
  // (common_impl_tutor.cpp)
  // The tutorials' state and answers (tutorials.h); the operations below are theirs.
  Tutorials tutorials{plat_, *this};
  const std::string& CurrentTutorial() const override { return tutorials.Current(); }
  // The chapter files' tutorials and loading clips, for the interface and the shell.
  std::string FlowerTutorial(std::string_view chapter) const override;
  bool IsFlowerTutorial(std::string_view name) const override;
  int NoticeTutorial(std::string_view chapter, bool collectable) const override;
  std::string LoadingClip(std::string_view chapter) const override;
  std::optional<MapTutor> MapTutorial(std::string_view chapter) const override;
  std::string ResumeChapter(std::string_view type, std::string_view saved) const override;
  // On the way to (or in) the achievements or collectables room; those rooms clear it.
  bool go_acievements = false;
  bool GoingToAchievements() const override { return go_acievements; }
  void SetGoingToAchievements(bool on) override { go_acievements = on; }
  // Shown in casual mode and in custom mode with tutorials on, else marked
  // done unseen; a done one never shows. input is not used: every bubble
  // blocks all other input. arrows: null or a list of {pos_x, pos_y, ang}.
  void TutorialShow(std::string_view prg_name, int input = 0, double pos_x = 512, double pos_y = 384,
                    const plat::Value& arrows = plat::Value()) override;
  // The answer to `current`: "yes", "no", "some", "ok", "skip" or "empty".
  void Tutorial_Click(std::string_view button_id);
  // The achievement and collectable tutorials' own buttons: close and go to that room.
  void Tutorial11_Click();
  // A room switch under an open bubble: the bubble belongs to the room it
  // points into, so it closes unanswered and is offered again when that room
  // next asks for it; a show still waiting for its turn is dropped.
  void TutorialLeaveRoom();
  void Tutorial15_Click();

  // ==== achievements and collectables ==========================================
  // (common_impl_achiev.cpp)
  // One step of an achievement of `achiev` of the profile; the interface
  // judges at the announcement whether the count has just reached the
  // threshold, so a held step is judged at its release. A name that is not
  // an achievement changes nothing.
  void CompleteAchiev(std::string_view name);
  // "mg": the five no-skip achievements, "ho": the five no-hint ones, one step each.
  void CheckAchiev(std::string_view name);
  // Any number but 0 holds announcements (holding does not nest); 0 releases
  // the held ones in the order of their steps.
  void PauseAchiev(int num);
  // Collectables (1 to 12) belong to the profile: a progress reset keeps them.
  bool IsCollectableAvailible(int num) const;
  // Records and announces collectable num at once (held notices do not hold
  // it) and plays its take, which deletes "obj_col_<num>" after 1.3 s.
  void GetCollectable(int num);
  // Deletes the object of every collectable taken that lies in `places` (the
  // running chapter's rooms and close-ups).
  void RemoveCollectable(const std::vector<std::string>& places);

  // ==== time passing and the stopwatch =========================================
  // (common_impl_time.cpp)
  // The clocks of the timed achievements, in the story only: under the
  // progress type "secret" the time passing does nothing (the finds skip the
  // stopwatch themselves). A scene ("ho_" or "mg_" object name) is measured
  // from its first entry to its win on the one countdown "tmr_common_achiev"
  // (600 s); `start_room` of the profile counts its entries meanwhile, and a
  // scene entered twice earns no timed achievement.
  static constexpr double kTimePassingSeconds = 600;
  void StartTimePassing(std::string_view room_name);
  // Whether `start_room` still holds the scene's entries: entered, not yet won.
  bool InTimePassing(std::string_view room_name) const;
  // At the win, right after PauseAchiev(1): the analytics "close", then the
  // under-one-minute, over-ten-minutes and quick-scene streak rules.
  void EndTimePassing(std::string_view room_name);
  // The fast-find stopwatch of the current scene: its timer
  // "tmr_<short name>_object_achiev" counts up from the last find; each find
  // appends the interval to `stopwatch` of `achiev` and looks for 3, 5 or 10
  // consecutive intervals within 3, 5 or 10 s.
  void StopwatchHoStart();
  void StopwatchHoEnd();
  void StopwatchHoClose();

  // ==== touch devices and the back button (the hub `port` is its own module) ===
  // (common_impl_touch.cpp)
  // The phone back button (back_button.h).
  BackButton back{plat_};
  // The menu button's receiver: the shell opens the options dialog itself.
  void ButtonMenu_Click() {}

 private:
  // Named operations (scene-data bindings and calls by name), one group per file.
  void RegisterStartupOps();
  void RegisterItemOps();
  void RegisterGateOps();
  void RegisterMediaOps();
  void RegisterCaptionOps();
  void RegisterCustomOps();
  void RegisterTouchOps();
  void RegisterHoOps();
  void RegisterMgOps();
  void RegisterHintOps();
  void RegisterHintFxOps();
  void RegisterScrollOps();
  void RegisterTutorOps();
  void RegisterAchievOps();
  void RegisterTimeOps();

  static plat::Value Achievements();
  static plat::Value CustomDefaults();
  // The defaults that both the start of the logic and a new profile write.
  static void WriteCommonDefaults(plat::Value& g);

  // ---- private state: start-up -----------------------------------------------
  // Sets `flag` ("done" or "start") of the record of name; op names the caller in the log.
  void SetFlag(std::string_view name, std::string_view flag, std::string_view op);
  // The phone and tablet look of the shell's dialogs.
  void AdjustDialogsForTouch();
  // ---- private state: items --------------------------------------------------
  // ---- private state: media --------------------------------------------------
  // A full-screen video or cut scene until its end runs (once: the natural
  // end and the skip may both come).
  struct MediaRun {
    bool cutscene = false;
    std::string object;  // the video object or the cut scene's animation
    std::string voc;
    int skipmus = 1;
    bool no_mus_after = false;
    std::function<void()> trg;
  };
  void EndMedia(std::uint64_t serial, bool skipped);
  void CutSceneSubtitle(std::size_t i);
  // Remembers a music stream so that StopAllMus reaches it.
  void TrackMusic(std::string_view sound, std::uint64_t sound_id);
  void ArmMusicTimer(double seconds);
  std::map<std::uint64_t, MediaRun> media_runs_;
  std::uint64_t media_serial_ = 0;
  std::uint64_t video_serial_ = 0;  // the latest full-screen video
  std::vector<double> cs_sub_timers_;
  std::string cs_name_;
  std::string mus_;                     // the current music, "" none
  std::vector<std::uint64_t> mus_ids_;  // every music stream started since the last stop
  std::vector<int> full_ost_{1, 2, 3, 5, 6, 7, 8};
  std::vector<int> availible_{1, 2, 3, 5, 6, 7, 8};
  double ost_time_ = 150;
  // ---- private state: captions -----------------------------------------------
  Captions captions_{plat_, *this};
  // ---- private state: custom -------------------------------------------------
  double dialog_custom_slider_offx_ = 0;            // grab offset of the drag in progress
  bool dialog_custom_is_slider_startdrag_ = false;  // a slider drag is in progress
  std::vector<std::string> dialog_custom_items_;    // interactive-spot effects of the last update
  // The profile's custom settings, a missing one at its default.
  plat::Value& CustomRecord();
  void DialogCustomRowsRefresh();
  void DialogCustomSliderSet(std::string_view scroll_name, double x);
  void HoverEnter(std::string_view glow);
  void HoverLeave(std::string_view glow);
  // ---- private state: hidden-object scenes ----------------------------------
  // The scene record "win_<ho_name>" in the table of `current` of prg (made
  // when absent); nullptr when no progress type is in use.
  plat::Value* HoRecord(std::string_view ho_name);
  // A field of the scene module's table (null when it has none).
  plat::Value HoModuleField(std::string_view ho_name, std::string_view field);
  // After each find outside replays: the fast-find stopwatch.
  void HoStopwatchStep(std::string_view ho_name);
  // Per colour-fill item of color_scene_ (its number in `items` - 1): complete
  // when last listed for the panel.
  std::vector<bool> color_item_complete_;
  std::string color_scene_;
  // ---- private state: minigames ----------------------------------------------
  // The record in the table of the type in use; nullptr when absent or no type is in use.
  plat::Value* MinigameRecord(std::string_view progress_name);
  // Runs op (Reset or Skip) of the place on screen; with only_test, just
  // tells whether the place has it. False when it has not.
  bool CallMinigameOp(std::string_view op, bool only_test = false);
  // ---- private state: hints -------------------------------------------------
  // ---- private state: hint effects ------------------------------------------
  // ---- private state: scrolling close-ups -----------------------------------
  // ---- private state: tutorials ---------------------------------------------
  // ---- private state: achievements and collectables -------------------------
  int pause_achiev_ = 0;
  std::vector<std::string> paused_achiev_tab_;  // held announcements, in step order
  // ---- private state: time passing ------------------------------------------
  // The count of an achievement in the profile (0 when absent).
  int AchievCount(std::string_view name) const;
  // CompleteAchiev, only while the achievement's count is 0.
  void CompleteFirst(std::string_view name);
};

}  // namespace game
