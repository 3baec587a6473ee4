#pragma once
// The hub `port` ("assets/levels/common/mod_port"): what the game does for
// touch screens. A short tap guard around transitions, popups that a tap
// opens and a timer closes, gate lights that pulse where a mouse would show
// a hover glow, doubled videos stored at half size, pinch zoom in
// hidden-object scenes and the analytics reports.
//
// The core loads it at every start of the logic, so every list and flag here
// starts afresh after each level switch. The touch variant is in force on
// every platform: isPortable answers 1 everywhere.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class port : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_port";
  // The tap cover: while its input is on it takes the taps aimed at the level.
  static constexpr std::string_view kCover = "obj_port_tap_down";
  static constexpr std::string_view kTapTimer = "tmr_port_tap_down";
  // The tap popups' own hide timer, so that a popup never cancels the end of
  // a guard (the cover would stay raised).
  static constexpr std::string_view kPopupTimer = "tmr_port_popup_hide";
  static constexpr double kTapDefault = 0.7;
  static constexpr double kPopupTime = 2.0;
  static constexpr double kPopupTimeHo = 0.5;

  // {scene with its prefix, gate highlight, lit 0 or 1}; the gate itself is
  // the highlight's name without "_focus".
  struct GateLight {
    std::string scene;
    std::string highlight;
    int lit = 0;
    std::string Gate() const { return highlight.substr(0, highlight.size() - 6); }
  };
  // {video object, expected horizontal scale as text}
  struct VideoResize {
    std::string room;  // short name
    std::vector<std::pair<std::string, std::string>> videos;
  };

  explicit port(plat::Platform& p);

  // The loaded hub, nullptr before the core's start loaded it.
  static port* Of(plat::Platform& p);

  // --- fields -------------------------------------------------------------------------
  std::vector<std::string> lang_array{"en", "ja", "ru", "de", "fr"};
  bool active_popup = false;  // a tap popup is up and its hide timer runs
  bool skip_mg = false;       // the skip button was pressed since the last reported win
  std::vector<std::string> logevent_array;  // keys reported since the start
  // Each chapter's gates, from its file.
  std::map<std::string, std::vector<GateLight>, std::less<>> list_gates;
  std::vector<VideoResize> list_video_resize;
  // The sequel teaser's enlarged screenshot: 0 until one is first enlarged in
  // this run, then 1 to 3, so a later visit finds the page it left.
  struct Sequel {
    int screen_curr = 0;
  } sequel;

  // --- platform tests -------------------------------------------------------------------
  int isPortable() const { return 1; }
  int isTablet() const;
  std::string ios_lang() const;

  // --- tap guard --------------------------------------------------------------------------
  // seconds: absent for 0.7 s. A call while the guard runs restarts it.
  void TapDown(std::optional<double> seconds = std::nullopt);
  void TapDownTimer(std::optional<double> seconds, std::function<void()> func_end);
  // 1 raises the cover, any other value lowers it; no timer.
  void TapDownLocker(int val);
  void TapDownEnd();
  // A duration as callers pass it: a number, else (the empty text) 0.7 s.
  static std::optional<double> TapTime(const plat::Value& tmr);

  // --- tap popups ---------------------------------------------------------------------------
  void ShowPopUp();
  // The shell ends a tap popup at room and close-up changes: its hide timer
  // goes with it, or it would later hide a popup shown since.
  void SetActivePopup(bool on);
  void ShowPopUpHO(std::string_view name);
  void InventoryPopupInit(std::string_view name);

  // --- gate lights --------------------------------------------------------------------------
  // The list of the chapter in play (the fallback's for one without gates),
  // nullptr when no progress type is in use.
  std::vector<GateLight>* GetCurListGates();
  void GrmLightOn(std::string_view room);
  void GrmEventLightOn(std::string_view gate);
  void GrmEventLightOff(std::string_view gate);

  // --- videos, zoom, analytics ----------------------------------------------------------------
  void VideoResizeInRoom(std::string_view room_object);
  // room_object absent: the shell's recorded current room, else none (no zoom).
  void Scale(int enable, std::optional<std::string_view> room_object = std::nullopt);
  // win absent (null) counts as the text "close".
  void LogEvent(std::string_view event_name, std::string_view status, const plat::Value& win = plat::Value());

 private:
  // An end action on the hub of the run it fires in.
  template <class F>
  plat::Action Later(F f) const;
  void PopupEnd();
  struct InventoryTap {
    std::string item;
    plat::Handler enter;
    plat::Handler press;
  };
  void RegisterOps();
  void Pulse(const std::string& highlight);
  void ClearHover(std::string_view object);
  void RunHandler(const plat::Handler& h, const std::string& sender);
  void Tap(std::string_view item);

  std::vector<InventoryTap> inventory_taps_;
};

}  // namespace game
