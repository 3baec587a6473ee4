#pragma once
// The hubs of one run of the logic: `cmn` (shared operations and run-time
// flags), `prg` (the progress type in use) and `game` (the chapter's
// run-time tables). The shell module `common` owns them and builds them anew
// at every start, so nothing of a chapter's hubs outlives a level switch.
//
// Any module reaches them with HubsOf(plat) (nullptr while no shell runs).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/base/math.h"
#include "game/shared/story_events.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

class common;
class common_impl;

template <class T>
using StringMap = std::unordered_map<std::string, T, plat::StringHash, std::equal_to<>>;

// Options of the input lock (`cmn.Lock`, `common_impl::Lock`).
struct LockParams {
  bool interface = false;  // the interface's input (wins over room)
  bool room = false;       // the cover, also inside hidden-object scenes
};

struct Size2 {
  double w = 0, h = 0;
  friend bool operator==(const Size2&, const Size2&) = default;
};

// Hub `cmn`. Operations forward to the modules that own them, so callers
// need only the hub; the gameplay core adds its operations here as it grows.
class CmnHub {
 public:
  CmnHub(plat::Platform& p, common& shell) : plat_(&p), shell_(&shell) {}

  // --- run-time flags -----------------------------------------------------------
  bool is_inmenunow = false;   // the main menu chapter runs
  std::string current_zz;      // the open close-up as the shell records it; "" none
  // Mode names indexed by game mode (the core widens the shell's three to four).
  std::vector<std::string> gamemode_types{"casual", "advanced", "hardcore"};

  // --- story-event subscribers --------------------------------------------------
  EventQueue event_queue;
  SubscriberTable subscribers{event_queue};
  // Without a place the subscriber is instant.
  void AddSubscriber(std::string_view event_name, EventFunc func);
  void AddSubscriber(std::string_view event_name, EventFunc func, std::string_view room_name);
  void AddSubscribersToQueue(std::string_view event_name);
  void ExecuteQueue(std::string_view room_name);  // CallRoomEventHandlers
  void CallEventHandler(std::string_view event_name);  // in the room on screen
  void CallEventHandler(std::string_view event_name, std::string_view current_room);

  // --- shell operations -------------------------------------------------------------
  void GotoRoom(std::string_view room_object, int need_fade = 1, bool dontsave = false);
  void GotoSubRoom(std::string_view zz_object, std::optional<plat::Point> pos_beg = std::nullopt,
                   std::optional<plat::Point> pos_end = std::nullopt);
  void LevelSwitch(std::string_view level, std::optional<std::string> param = std::nullopt);
  static std::optional<std::string_view> GetObjectPrefix(std::string_view object);
  static std::optional<std::string_view> GetObjectName(std::string_view object);

  // --- screen geometry (valid from the end of the shell's Init) ---------------------
  bool IsPC() const;
  Size2 GetScreenSize() const { return screen_size_; }
  Size2 GetGameFieldSize() const { return field_size_; }
  double GetInterfaceScale() const { return interface_scale_; }
  // Absent stays absent; a record {pos_x, pos_y} is scaled in place and
  // returned; a pair [x, y] gives a new pair.
  plat::Value CorrectCoords(plat::Value& params) const;
  plat::Point CorrectCoords(plat::Point p) const;
  plat::Point CorrectCoordsTutorial(plat::Point pos) const;
  // scale_x / kx and scale_y / ky, times the interface scale, in place.
  plat::Value& CorrectInterfaceScale(plat::Value& params) const;

  common& shell() const { return *shell_; }

  // --- gameplay core aliases ----------------------------------------------------------
  // The core's Init binds `core`; until then (and without a core) the aliases
  // below do nothing and answer neutrally. Each group is defined in the core's
  // file for it (src/game/levels/common/common_impl_*.cpp).
  common_impl* core = nullptr;

  // start-up, flags, geometry
  void SetEventDone(std::string_view name);
  bool IsEventDone(std::string_view name) const;
  void SetEventStart(std::string_view name);
  bool IsEventStart(std::string_view name) const;
  void DialogWindowShow(std::string_view dlgname, std::optional<std::string> trgparam = std::nullopt,
                        bool showfromcursor = false);
  bool IsSubscribersIncluded() const;
  static constexpr MathHelpers math{};
  void ShowCursor(std::string_view cur);
  bool IsFlowersTaken(int num) const;
  // The core's run-time achievement table; nullptr without a core.
  plat::Value* achiev() const;

  // items and the lock
  bool ObjIntersectCheck(std::string_view obj_to_apply, std::string_view obj_to_check,
                         std::optional<std::string_view> obj_complex_inv = std::nullopt) const;
  void GetMultyObject(std::string_view mult_name, int count_multobj);
  bool CheckMultiObject(std::string_view name_obj, int count) const;
  // params: null, or a record with `interface` and / or `room` set.
  void Lock(int state, std::optional<LockParams> params = std::nullopt);
  bool ApplyObj(std::string_view item, std::string_view area) const;

  // gates and popups
  void GotoRoomMDown(std::string_view sender);
  void GotoRoomMUp(std::string_view sender, std::string_view room_object);
  void GotoSubRoomMDown(std::string_view sender);
  void GotoSubRoomMUp(std::string_view sender, std::string_view subroom_object,
                      std::optional<plat::Point> pos_end = std::nullopt);
  void ShowPopupInv(std::string_view name_obj, std::optional<int> cursor_type = std::nullopt);
  void HidePopupInv();

  // videos and sound
  void PlayFullscreenVideo(std::string_view vidname, std::function<void()> trg = nullptr, std::string_view mus = {},
                           std::string_view voc = {}, int skipmus = 1, double skiptime = 3.5,
                           bool no_stripes = false, bool no_mus_after = false, bool dont_stop_mus = false);
  void PlayAudio(std::string_view type, std::string_view sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  void StopAllEnv(std::string_view sound = {});
  void StopAllMus(bool no_timer = false);
  void PauseAllEnv();
  void UnPauseAllEnv();
  void PlayCutScene(std::string_view name, std::string_view vidname, std::vector<double> timers = {},
                    std::function<void()> trg = nullptr, std::string_view mus = {}, std::string_view voc = {},
                    int skipmus = 1);

  // captions and notes
  void WrongApply();
  void ShowBbt(std::string_view bbt_text = {});
  void ShowDlgBbt(std::string_view bbt_text, std::optional<int> character = std::nullopt);
  void ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary = {},
                std::optional<std::string_view> sound = std::nullopt);
  void HideNote(int hide_anm = 1);
  std::string GetCurrentNote() const;  // "" when none (or no core)

  // cursors and custom mode

  // hidden-object scenes
  void InitHo(std::string_view ho_name);
  void HoTaskFind(std::string_view sender, std::string_view task, int show_name = 0);
  // sender: the found object, or in a colour-fill scene the item's number (with part).
  void HoItemFind(const plat::Value& sender, int show_name = 0, bool dont_set_ho_item_find = false, int part = 0);
  void SetHoItemFind(std::string_view ho_name, std::string_view item_object_name,
                     std::optional<std::string_view> item_name = std::nullopt);
  void HoItemUse(std::string_view sender);
  void SetMarkedTask(std::string_view ho_name, std::string_view task);
  void UnmarkTask(std::string_view ho_name, std::string_view task);
  void UnmarkItem(std::string_view ho_name, std::string_view item);
  bool IsUnmarkedTask(std::string_view ho_name, std::string_view task) const;

  // minigames
  bool MiniGameShow(std::optional<std::string_view> minigame_name = std::nullopt, double skip_multiplier = 1);
  bool MiniGameHide(std::optional<std::string_view> minigame_name = std::nullopt);

  // hints

  // hint effects

  // scrolling close-ups

  // tutorials
  void TutorialShow(std::string_view prg_name, int input = 0, double pos_x = 512, double pos_y = 384,
                    const plat::Value& arrows = plat::Value());

  // achievements and collectables
  bool IsCollectableAvailible(int num) const;
  void GetCollectable(int num);
  void RemoveCollectable(const std::vector<std::string>& places);

  // time passing
  void StartTimePassing(std::string_view room_name);
  void EndTimePassing(std::string_view room_name);

 private:
  friend class common;
  double Kx() const { return screen_size_.w / field_size_.w; }
  double Ky() const { return screen_size_.h / field_size_.h; }
  plat::Platform* plat_;
  common* shell_;
  Size2 field_size_{1024, 768};
  Size2 screen_size_{1024, 768};
  double interface_scale_ = 1;
};

// Hub `prg`.
struct PrgHub {
  std::string current;  // progress type in use: "std", "ext" or "secret"
};

// A hint record of `game.hint`, written by the module that owns the step:
// where a pending step is done and what the hint points at. `type` and
// `room` are in every record; the others may be absent (std::nullopt), and
// owners may rewrite `use_place` and `inv_obj` as their puzzle advances.
// The defaults let an owner write only the fields its record has.
struct HintRecord {
  std::string type = {};                                // "get", "use", "click", "clk" or "win"
  std::optional<std::string> get_obj = std::nullopt;    // "get": the object to take
  std::optional<std::string> use_place = std::nullopt;  // where to use the thing, or what to click
  std::optional<std::string> inv_obj = std::nullopt;    // "use": "inv_<item>", "itm_<scene>_<item>" or a scene object
  std::string room = {};                                // the room of the step, or "int_complex_inv"
  std::optional<std::string> zz = std::nullopt;         // the place entered from `room` where the step is done
  std::optional<std::string> zz_gate = std::nullopt;    // what opens `zz`: a gate of `room`, or the item "inv_<x>"
};

// Hint prerequisites of the chapter data: {step, prerequisite step} and
// {use step, piece count}. The first entry naming a step counts.
struct HintPrerequisite {
  std::string name;
  std::string prerequisite;
};
struct HintPieces {
  std::string name;
  int count = 0;
};

// A room's entry on the map.
struct MapRoomRecord {
  bool open = false;
  int tasks_done = 0;
  int task_count = 0;
  bool blocked = false;
  int collectables = 0;
};

struct RelationRecord {
  std::string exitroom;  // where a finished hidden-object scene returns to
};

struct SecretRoomName {
  int chapter = 0;
  std::string room;  // the room object name
};

// The chapter's run-time table `game`, made by the gameplay core's Init and
// filled by the chapter module before it loads the chapter.
struct GameHub {
  std::vector<std::string> room_names;      // order of Init and Load
  std::vector<std::string> progress_names;  // story order
  StringMap<MapRoomRecord> map_rooms;
  StringMap<plat::Point> zz_end_pos;  // close-up -> open point (design coordinates)
  StringMap<HintRecord> hint;
  // The hint's prerequisite lists: a step offered only once another is done;
  // the step that hands a use step its item (instead of "get_" + the rest);
  // a use step whose item comes in N pieces "get_<rest>1" .. "get_<rest><N>".
  std::vector<HintPrerequisite> progress_blockeduse;
  std::vector<HintPrerequisite> progress_multyuse;
  std::vector<HintPieces> progress_multyobj;
  // Present only when the chapter keeps relations.
  std::optional<StringMap<RelationRecord>> relations;
  bool play_hint_aud = false;
  // Pair scenes: the scene's short name -> its pair list `double_hint`, plain
  // pairs [a, b] or boxed pairs [[item, box], [item, box]], set, replaced or
  // cleared by the scene module. Only a non-empty list makes a pair scene
  // (common_impl::HasDoubleHint).
  StringMap<plat::Value> double_hint;
  // Filled by the secret-room chapter: its modules in load order (chapter 0
  // is the folder "secretroom", n the folder "level<n>") and its progress names.
  std::vector<SecretRoomName> secret_room_names;
  std::vector<std::string> secret_progress_names;
  // Dialog objects that hand over items (their effects follow the game mode); often none.
  std::vector<std::string> dlg_witems_names;
  // ---- the menu chapter ----
  // The extras room's current picks (1-based), set by its Init; the shell's
  // save dialogs read the wallpaper, concept art and track.
  int wallp_scr = 1;
  int cart_scr = 1;
  int screen_scr = 1;
  int num_track = 1;
  int hop_scr = 1;
  int minigame_scr = 1;
  // The achievement names in the achievements room's display order (its Init
  // writes them; the core counts earned achievements over them).
  std::vector<std::string> rm_achievements_array;
};

struct Hubs {
  Hubs(plat::Platform& p, common& shell) : cmn(p, shell) {}
  CmnHub cmn;
  PrgHub prg;
  GameHub game;
};

// The hubs of the running shell; nullptr when no shell module is loaded.
Hubs* HubsOf(plat::Platform& p);
// Its `cmn` hub; nullptr as above.
inline CmnHub* CmnOf(plat::Platform& p) {
  Hubs* h = HubsOf(p);
  return h ? &h->cmn : nullptr;
}

}  // namespace game
