#pragma once
// What the shell and its interface framework ask of the layers above them.
// Includes only point down: the interface module and the gameplay core
// derive from these and fill them in; the shell finds them by public name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// The widget manager `interface`, as the shell sees it.
class ShellUi {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/mod_interface";
  static constexpr std::string_view kName = "interface";
  static ShellUi* Of(plat::Platform& p) { return p.modules().Get<ShellUi>(kName); }

  virtual void Init() = 0;
  virtual bool IsWidgetLoaded(std::string_view widget_type) const = 0;
  virtual void WindowShow(std::string_view module_path, std::string_view module_name, std::string_view objname,
                          plat::Value func = plat::Value(), std::optional<plat::Point> pos_beg = std::nullopt,
                          std::optional<plat::Point> pos_end = std::nullopt) = 0;
  virtual void WindowHide(std::string_view name) = 0;
  // The names of the open windows, lowest first (none without the window stack).
  virtual std::optional<std::vector<std::string>> WindowStack() const = 0;
  // The video the video dialog shows ("" when none or no dialog).
  virtual std::string DialogVideoShown() const = 0;
  virtual void InventoryAutoHideSet(bool autohide, bool force = false) = 0;
  virtual bool InventoryAutoHideGet() const = 0;
  virtual void InventoryAutoHideSave() = 0;
  virtual double ButtonHintGetTime() const = 0;
  virtual void ButtonSkipReload(double reload_time, double reload_multiplier = 1) = 0;
  virtual double ButtonSkipGetTime() const = 0;
  virtual void StrategyGuideShow(std::optional<int> strguide_page = std::nullopt) = 0;
  virtual void CheaterUpdateSubroom(std::string_view subroom_name) = 0;

 protected:
  ~ShellUi() = default;
};

// The gameplay core `common_impl`, as the shell and the interface framework see it.
class ShellCore {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_common_impl";
  static constexpr std::string_view kName = "common_impl";
  static ShellCore* Of(plat::Platform& p) { return p.modules().Get<ShellCore>(kName); }

  // At every start of the logic, after the switchers and the widget manager.
  virtual void Init() = 0;
  // The core's profile defaults (last step of the shell's profile initialisation).
  virtual void ProfileInit() = 0;
  // The core's part of a progress reset: the profile-wide keys, then the type's own.
  virtual void ProgressReset(std::string_view type, const plat::Value* kept) = 0;
  virtual void UpdateGameMode(int mode) = 0;
  virtual void GotoRoom(std::string_view room_object, int need_fade, bool dontsave) = 0;
  virtual void GotoSubRoom(std::string_view zz_object, plat::Point pos_beg, plat::Point pos_end) = 0;
  virtual void MenuMorph(const std::function<void()>& func) = 0;
  // 1 while the map is open or opening.
  virtual int MapState() const = 0;
  virtual void SetMapState(int state) = 0;
  // The chapter a progress type resumes in, from the chapter files: the saved
  // one when the type plays it, else the type's first.
  virtual std::string ResumeChapter(std::string_view type, std::string_view saved) const = 0;

 protected:
  ~ShellCore() = default;
};

// The room switch's black fades `room_impl`.
class RoomFade {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_room_impl";
  static constexpr std::string_view kName = "room_impl";
  static constexpr std::string_view BLACK_NAME = "spr_room_black_screen";
  static RoomFade* Of(plat::Platform& p) { return p.modules().Get<RoomFade>(kName); }

  virtual void Init() = 0;
  // Fade to black of step `event_id`; the end goes to room's EventAnimEnd.
  virtual void ShowBlack(std::string_view event_id) = 0;
  virtual void HideBlack(std::string_view event_id) = 0;

 protected:
  ~RoomFade() = default;
};

// The close-up zoom `subroom_impl`.
class SubroomZoom {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_subroom_impl";
  static constexpr std::string_view kName = "subroom_impl";
  static constexpr std::string_view BLACK = "spr_subroom_black_screen";
  static SubroomZoom* Of(plat::Platform& p) { return p.modules().Get<SubroomZoom>(kName); }

  virtual void Init() = 0;
  // The end goes to subroom's EventAnimEnd(event_id).
  virtual void Show(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) = 0;
  virtual void Hide(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) = 0;

 protected:
  ~SubroomZoom() = default;
};

}  // namespace game
