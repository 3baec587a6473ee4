#pragma once
// The gameplay core `common_impl` ("assets/levels/common/mod_common_impl"):
// what the shell needs of it — the chapter table `game`, the cursors, the
// chapter start points, the core's profile defaults and resets, and the
// hooks the shell runs around room and close-up changes.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class common_impl : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_common_impl";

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

  // At every start of the logic, after the switchers and the widget manager.
  void Init();
  // The core's profile defaults (last step of the shell's profile initialisation).
  void ProfileInit();
  // The core's part of a progress reset: the profile-wide keys, then the type's own.
  void ProgressReset(std::string_view type, const plat::Value* kept);
  void UpdateGameMode(int mode);
  // Runs just before a room switch: an open map closes.
  void GotoRoom(std::string_view room_object, int need_fade, bool dontsave);
  void GotoSubRoom(std::string_view zz_object, plat::Point pos_beg, plat::Point pos_end);
  // The menu-to-game transition: this game has none, so func runs at once.
  void MenuMorph(const std::function<void()>& func) {
    if (func) func();
  }

  int is_in_map = 0;  // 1 while the map is open or opening

  // ---- run-time fields that several groups read ------------------------------
  double animtime = 0.3;               // full hover-fade time, seconds
  std::string current_dialog;          // the character dialog in progress, "" none
  plat::Value achiev = plat::Value::object();  // the core's run-time achievement table
  std::string progress_to_secretroom;  // the type in use before the secret room took over
  bool video_inprogress = false;       // a full-screen video plays (and 0.5 s after)

  // ==== start-up, story flags, developer keys, profile defaults, geometry ====
  // (common_impl.cpp, common_impl_flags.cpp)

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
  struct LockParams {
    bool interface = false;  // the interface's input (wins over room)
    bool room = false;       // the cover, also inside hidden-object scenes
  };
  // State 0 releases everything at once; locks do not nest.
  void Lock(int state, std::optional<LockParams> params = std::nullopt);
  // A record with `interface` / `room` flags; null: no params.
  static std::optional<LockParams> LockParamsFrom(const plat::Value& params);


  // ==== gates and scene popups ================================================
  // (common_impl_gates.cpp)
  // A gate leads on only when press and release hit the same gate: scene
  // data binds a gate's press to GotoRoomMDown / GotoSubRoomMDown and its
  // click (the platform's release over the pressed object) to the MUp
  // operations. The sender is the gate's name without its prefix.
  void GotoRm(std::string_view rm_name, int need_fade = 1);
  void GotoHo(std::string_view ho_name, int need_fade = 1);
  void GotoMg(std::string_view mg_name, int need_fade = 1);
  void GotoZz(std::string_view zz_name, std::optional<plat::Point> pos_beg = std::nullopt);
  void GotoRoomMDown(std::string_view sender);
  void GotoRoomMUp(std::string_view sender, std::string_view room_object);
  void GotoSubRoomMDown(std::string_view sender);
  void GotoSubRoomMUp(std::string_view sender, std::string_view subroom_object,
                      std::optional<plat::Point> pos_end = std::nullopt);
  // The pressed gate's sender until the next release, "" none.
  const std::string& Get_goto_objname() const { return goto_objname_; }
  void GateMouseEnter(std::string_view sender, std::optional<int> type_cursor = std::nullopt,
                      std::optional<std::string_view> roomto = std::nullopt);
  void GateMouseLeave(std::string_view sender);
  void PopupShow(std::string_view popup_text);
  void ShowPopupInv(std::string_view name_obj, std::optional<int> cursor_type = std::nullopt);
  void PopupHide();
  void HidePopupInv();


  // ==== videos, cut scenes, sound channels ====================================
  // (common_impl_media.cpp)

  // ==== character-dialog buttons, wrong use, captions, notes ==================
  // (common_impl_captions.cpp)
  // The open note's object name, "" when none.
  const std::string& GetCurrentNote() const { return note_; }

  // ==== cursors, dialog button hover, custom game mode, scene effects ==========
  // (common_impl_custom.cpp)

  // ==== touch devices and the back button (the hub `port` is its own module) ===
  // (common_impl_touch.cpp)
  // The phone back button: closes what is on top, else leaves the room the
  // way its own back control would, else opens the in-game menu.
  void AndroidBackPressed();
  void EnableAndroidBackButton(bool param) { android_back_enabled_ = param; }
  // The menu button's receiver: the shell opens the options dialog itself.
  void ButtonMenu_Click() {}
  // Position of the first element equal to elem, counting from 1; 0 when none.
  static std::size_t FindIndex(const std::vector<std::string>& arr, std::string_view elem);

 private:
  // Named operations (scene-data bindings and calls by name), one group per file.
  void RegisterStartupOps();
  void RegisterItemOps();
  void RegisterGateOps();
  void RegisterMediaOps();
  void RegisterCaptionOps();
  void RegisterCustomOps();
  void RegisterTouchOps();

  static plat::Value Achievements();
  static plat::Value CustomDefaults();

  // ---- private state: start-up -----------------------------------------------
  // ---- private state: items --------------------------------------------------
  // ---- private state: gates --------------------------------------------------
  std::string goto_objname_;
  // The inventory bar takes no input into a scene not yet won or with a stage left.
  void LockInventoryForHo(std::string_view ho_name);
  // ---- private state: media --------------------------------------------------
  // ---- private state: captions -----------------------------------------------
  std::string note_;  // the open note, "" none
  // ---- private state: custom -------------------------------------------------
  // ---- private state: touch --------------------------------------------------
  bool android_back_enabled_ = true;  // on at every start
};

}  // namespace game
