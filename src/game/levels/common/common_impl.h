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

  // ==== gates and scene popups ================================================
  // (common_impl_gates.cpp)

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
  // ---- private state: media --------------------------------------------------
  // ---- private state: captions -----------------------------------------------
  std::string note_;  // the open note, "" none
  // ---- private state: custom -------------------------------------------------
  // ---- private state: touch --------------------------------------------------
  bool android_back_enabled_ = true;  // on at every start
};

}  // namespace game
